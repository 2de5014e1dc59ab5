#pragma once

#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuFontSpec.h"
#include "ZireviDU/Widgets/Design/RedozuTint.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"

#include <QString>

#include <string>

class QBoxLayout;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace ZireviDU {
class RedozuLabel;
}

// Small building blocks the cleanup panels share.
namespace ZireviDU::CleanupWidgets {

// A plain-text label that wraps onto as many lines as it needs.
QWidget* wrappingLabel(const QString& text, RedozuFontSpec spec, RedozuTint color, QWidget* parent);
// An icon before a wrapping text, both in `color` unless `iconColor` is given.
QWidget* iconLabel(const std::string& symbol, const QString& text, RedozuFontSpec spec, RedozuTint color,
                   QWidget* parent, int iconSize = 14);
// A vertical layout without margins.
QVBoxLayout* column(QWidget* owner, int spacing);
// Deletes every item of the layout and the widgets they hold.
void clear(QLayout* layout);
// The dashboard's secondary button with a symbol before its title, stretched to the width it is
// given, named for assistive technology by its title.
VezaVeziveToolbarButton* symbolButton(const QString& title, const std::string& symbol, QWidget* parent);
// A heading in a narrow column: on one line it shrinks down to three quarters of its size before
// it wraps, and it asks for the width of its longest unbreakable run at that size, so a long
// German compound never runs past the edge.
void shrinkBeforeWrapping(RedozuLabel& label);

}  // namespace ZireviDU::CleanupWidgets
