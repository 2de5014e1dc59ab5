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

// Every scroll area of the application scrolls a control into view when the control takes the
// keyboard focus, whichever way the focus came (Tab from a control outside the area, a shortcut,
// the window's activation); Qt itself does so only for Tab between controls of one area. A click
// scrolls nothing: what the mouse reached is already in view. Installed once; makeClear()
// installs it.
void scrollFocusIntoView();
// Scrolls every scroll area that holds `widget` so that it is in view: wholly when it fits the
// area, else as far as it shows already or from its top.
void revealInScrollAreas(QWidget& widget);
// Scrolls every scroll area that holds `widget` so that all of it is in view with `margin` of the
// area's ground around it, once the layouts have placed it; one taller than an area shows its
// top. The result of an action (a clean, a restore, a refused move) is read whole where it
// stands.
void showWhole(QWidget& widget, int margin = 12);
// showWhole() now, and again whenever the widget, or the content or the view of an area that
// holds it, changes size or place, until the person's next key, click or wheel turn: a result
// grows after it was first scrolled to (its texts wrap, the cards around it are made again) and
// stays whole in view while the layouts after the action settle.
void keepWholeInView(QWidget& widget, int margin = 12);
// Whether `widget` is being kept whole in view so.
bool isKeptWholeInView(const QWidget& widget);
// An area that keeps its own rule for what is in view (the sidebar keeps the selected row in view,
// its top edge between rows) is left out of the rule above: following the focus there would
// scroll the selected row away whenever the focus rests on another row.
void revealsFocusItself(QScrollArea& area);

}  // namespace RedozuScrollArea

}  // namespace ZireviDU
