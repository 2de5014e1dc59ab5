#pragma once

#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuFontSpec.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/RedozuTint.h"

#include <QString>

#include <string>
#include <string_view>

class QBoxLayout;
class QWidget;

namespace ZireviDU {

class RedozuCard;
class RedozuLabel;
class VezaVeziveToolbarButton;

// Small builders the home, onboarding, banner, settings and guide screens share.
namespace HomeWidgets {

// A wrapping plain-text label.
RedozuLabel* text(const QString& text, RedozuFontSpec spec, RedozuTint color, QWidget* parent = nullptr);
// A vertical or horizontal layout without margins.
QBoxLayout* column(QWidget* owner, int spacing);
QBoxLayout* row(QWidget* owner, int spacing);
// A card of the design with the given inset and a column layout.
RedozuCard* card(qreal radius, int fillLevel, int inset, int spacing, QWidget* parent = nullptr);
// A symbol on a rounded tile, hidden from assistive technology.
QWidget* iconTile(std::string_view symbol, int symbolSize, RedozuTint color, int side, qreal radius,
                  RedozuTint fill, QWidget* parent = nullptr);
// A filled circle of `size`, `top` points below the top of its box.
QWidget* dot(int size, RedozuTint color, int top = 0, QWidget* parent = nullptr);
// A one-point line in the palette's soft line colour.
QWidget* divider(QWidget* parent = nullptr);
// The dashboard button (symbol in its "symbol" property); named for screen readers by its title.
VezaVeziveToolbarButton* button(const QString& title, std::string_view symbol, bool primary,
                                QWidget* parent = nullptr);

}  // namespace HomeWidgets

}  // namespace ZireviDU
