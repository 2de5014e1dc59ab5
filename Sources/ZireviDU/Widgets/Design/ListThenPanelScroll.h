#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace ZireviDU {

class NoticeSlot;

// Holds a page whose list under review and its panel stand side by side, or, in a window narrow
// for its text, one under the other. Side by side, the page fills the visible part and never
// scrolls: the list and the panel scroll on their own. One under the other, each is as tall as the
// visible part and the page scrolls from the list down to its panel: the list keeps the height
// its rows need instead of sharing it with the panel, and the panel still shows a screen of its
// cards.
class ListThenPanelScroll final : public QScrollArea {
    Q_OBJECT

public:
    ListThenPanelScroll(QWidget* page, QWidget* parent = nullptr);

    // Sets the list and the panel one under the other (or back side by side), each the visible
    // part's height. Called again after the visible part changes height.
    void setStacked(bool stacked, QWidget& list, QWidget& panel);
    bool isStacked() const { return stacked_; }

    // Places the page's notices above the list, at the top of what scrolls while the panel stands
    // under the list (the panel's own scroll is then nested in this one).
    void holdNotices(NoticeSlot& notices);

private:
    QVBoxLayout* column_;
    bool stacked_ = false;
};

}  // namespace ZireviDU
