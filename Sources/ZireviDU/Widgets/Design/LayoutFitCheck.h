#pragma once

#include <QStringList>

class QWidget;

namespace ZireviDU {

// Delivers posted events (layout requests, coalesced refreshes, and what they post in turn)
// until none is left, at most a dozen rounds: a layout whose heights follow its widths takes a few
// rounds to settle, and a check between two rounds would report a half-finished layout.
void settleLayouts();

// Every widget of `window` (a top-level window or popup) whose text does not fit or which does
// not fit the window, one line each: "<reason>: <class> <object name>: <text>". Empty when all
// fits. Reasons:
// - "outside window": the widget reaches past the window's edges;
// - "cut by parent": a part of it lies outside a parent that is no scrolling viewport;
// - "clipped text": a label, button or menu is given less room than its text needs;
// - "shortened without tooltip": a secondary text (a path, an explanation) cut where its design
//   allows it (one line, a line limit) whose whole text is neither its tooltip nor its
//   accessible name;
// - "cut primary text": an item's name, a button's title, a heading (see TextRole) shown cut,
//   whatever its tooltip holds;
// - "narrower than its first character": a label squeezed to an ellipsis or to nothing;
// - "elided text": a title, button, heading, badge, reason or explanation shown with an ellipsis,
//   whatever its tooltip holds (only a path may be shortened, in its middle), and a cut prompt;
// - "word broken inside": a wrapped text or button title with a word wider than its line, or a
//   wrapped text in Chinese or Japanese whose lines part a word (ICU's dictionary words and the
//   program's own Chinese words, see ChineseWordList.h);
// - "number parted from its unit": a wrapped text with a line ending in a number and the next
//   beginning with its size unit ("30 / MB") or with what it counts ("12 / items", "9 / 个项目");
// - "line-limited text cut without a mark": a label limited to some lines whose text goes on past
//   them while its last line ends without an ellipsis, or whose whole text is not both its
//   tooltip and its accessible name;
// - "selected item out of view": the sidebar's selected entry, a checked button of an exclusive
//   set, or a view's current or selected item outside the visible part of its scroll area, view
//   or window;
// - "card without text": a design card whose texts are all hidden or squeezed to no area;
// - "covered by a sibling": a text, button or list under a widget stacked above it (a later
//   sibling of it or of an ancestor) where both show;
// - "cut by a scroll area's edge where no scroll bar shows": a text, button or list reaching past
//   the top or bottom of a scroll area's visible part while the area shows no vertical bar (and
//   "rows cut by …" for a list that hides rows that way);
// - "sidebar section out of view at the default window": at the window's default size or larger
//   and a text size up to large, a sidebar row not wholly in view.
// Rows a delegate paints are checked through the delegate's
//     Q_INVOKABLE QVariantList rowTexts(const QModelIndex& index, const QRect& rowRect) const;
// one map per painted text: "text" (the whole text), "shown" (as painted, after eliding), "rect"
// (where it is painted), "primary" (bool), "name" (bool: the item's name among the primary
// texts; without it every primary text counts as a name), "path" (bool), "badge" (bool) and, for
// a text wrapped onto lines, "lines" (see TextRole::paintedText). For every row in a view's
// visible part: "elided name" (an item's name shown cut: a name shows whole, on as many lines as
// it needs), "cut primary text" (a title or a button's title shown cut), "row overlaps its
// neighbour" (a row shorter than the delegate's height for it at its width, or whose texts reach
// into the next row), "dropped badge" (a badge the row does not show), "elided row text" (any
// other text but a path shown cut), "word broken inside" (a wrapped text broken between two
// letters of a word, a Chinese or Japanese word by the dictionary), "number parted from its
// unit" (or from what it counts), "row text
// narrower than its first character", "row text outside its row" and "row text cut by its view".
// The screenshot tour writes these lines beside each picture; layout tests expect none.
QStringList layoutFitProblems(QWidget* window);
// A widget with this property true floats over the page by design until the person puts it away
// (a notice in a corner): what lies under it does not count as covered.
inline constexpr const char* floatsOverPageProperty = "redozuFloatsOverPage";
// The same, only for `within` and the widgets inside it (positions still checked against the
// whole window).
QStringList layoutFitProblems(QWidget* window, const QWidget* within);

// Every text a person can meet in `window` as it is shown: label and button texts, menu entries
// shown, field texts and placeholders, tooltips, accessible names and the texts of list rows in
// view. Each once, in widget order.
QStringList visibleTexts(QWidget* window);

}  // namespace ZireviDU
