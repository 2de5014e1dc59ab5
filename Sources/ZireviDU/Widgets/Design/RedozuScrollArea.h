#pragma once

class QScrollArea;
class QWidget;

namespace ZireviDU {

// Scrolling regions of the dashboard are see-through: the backdrop and the cards behind them show,
// never the style's window colour (which differs from the backdrop in both appearances).
namespace RedozuScrollArea {

// Frameless, vertical only, content resized to the viewport, nothing painted behind the content;
// the controls inside are the focus stops, not the area.
void makeClear(QScrollArea& area);
// Puts `content` into `area` without a background of its own. QScrollArea::setWidget() switches
// the content's background fill on, so it is switched off again after it.
void setClearContent(QScrollArea& area, QWidget* content);

}  // namespace RedozuScrollArea

}  // namespace ZireviDU
