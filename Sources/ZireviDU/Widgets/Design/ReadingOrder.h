#pragma once

#include <QList>

class QWidget;

// The keyboard's way through a window follows reading order, whatever order its widgets were
// made in: a page that builds a button before the rows it acts on (and inserts the rows above
// it) still has Tab reach the rows first. Reading order is the order of the layouts: a widget
// before what it holds, what it holds in the order of its layout (nested layouts in place), then
// anything no layout places (a splitter's panes, a scroll area's content, controls laid over a
// list's rows) in the order it is drawn: top before bottom, left before right.
namespace ZireviDU::ReadingOrder {

// Every widget of `root`, `root` first, in reading order.
QList<QWidget*> widgets(QWidget& root);

// The control Tab (`forward`) or Shift+Tab moves the focus to from `from` within `window`,
// wrapping round at the ends; null when the window has no other control that takes the focus
// with Tab. `from` may be null or outside the chain (the focus rests on a container).
QWidget* nextTabStop(QWidget& window, QWidget* from, bool forward);

}  // namespace ZireviDU::ReadingOrder
