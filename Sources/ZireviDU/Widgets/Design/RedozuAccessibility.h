#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

#include <optional>

class QAbstractButton;

// Accessibility roles the design gives its widgets beyond what Qt infers. Every drop-down is read
// by its accessible name (its label's text), with the chosen entry as its value: Qt names a
// drop-down by its chosen entry on Linux, so "Deutsch" would stand for "Language".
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

// A button that opens and closes what follows it (a disclosure): read as a button whose state
// says whether it is expanded, and whose action presses it, opening or closing. Call again with
// the new state after each change.
void setExpandable(QAbstractButton* button, bool expanded);

// `state` as a disclosure's: expandable, and expanded or collapsed. For the interfaces that read
// a disclosure of their own (a painted row's action, the button standing over it).
void markDisclosureState(QAccessible::State& state, bool expanded);

// One choice of an exclusive set (ExclusiveChoices): read as a radio button whose state says
// whether it is checked, and whose one action chooses it.
void markChoice(QAbstractButton* button);

// A button whose work is under way: read as a button whose state says it is busy. Call again
// with false once the work has ended.
void setBusy(QAbstractButton* button, bool busy);

// Registers the interfaces above with Qt; every function here calls it, so callers never need to.
void installFactory();

}  // namespace ZireviDU::RedozuAccessibility
