#pragma once

#include <QString>
#include <QWidget>

#include <optional>

// Accessibility roles the design gives its widgets beyond what Qt infers.
namespace ZireviDU::RedozuAccessibility {

// Makes the widget invisible to assistive technology (decorations: tiles, dots, brand mark).
void hide(QWidget* widget);
bool isHidden(const QWidget* widget);

// With a label, the widget becomes one labelled grouping element that contains its children;
// without one nothing changes.
void group(QWidget* widget, const std::optional<QString>& label);

// The widget and everything in it become one element read once as `text` (a card of several
// lines that says one thing): assistive technology meets none of its children.
void combine(QWidget* widget, const QString& text);

// A widget whose selected state assistive technology reads (cards, check rows).
void setSelected(QWidget* widget, bool selected);

// The value assistive technology reads ("50%"), with the role it belongs to.
void setValue(QWidget* widget, const QString& value);

// A title read as a heading.
void markHeading(QWidget* widget);

// Registers the interfaces above with Qt; every function here calls it, so callers never need to.
void installFactory();

}  // namespace ZireviDU::RedozuAccessibility
