#pragma once

class QVBoxLayout;
class QWidget;

namespace ZireviDU {

class RedozuCard;

// Fills a level-1 card with a vertical scroll area whose see-through content column is returned
// (the card draws the background; the scroll bar stays inside its rounded corners), under the
// page's notices (a NoticeSlot). `content` receives the scrolled widget.
QVBoxLayout* insightScrollingColumn(RedozuCard& card, int margin, int spacing, QWidget*& content);

}  // namespace ZireviDU
