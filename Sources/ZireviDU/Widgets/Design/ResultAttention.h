#pragma once

class QWidget;

namespace ZireviDU {

class PanelCard;

// What a result card (a clean's, a restore's) holds of the person's attention while the column
// around it is made again, as the history entry or the error of the action arrive after the
// result: the keyboard focus on its heading, and being kept whole in view. The new card takes
// both over, so the result stays read where the person acted.
class ResultAttention {
public:
    // Taken from `card` (null: nothing). The focus leaves its heading now: hidden with the old
    // column, the heading would hand it on to the next control, scrolling to it.
    static ResultAttention release(PanelCard* card);
    // Given to the card made in its place (null: nothing).
    void handTo(PanelCard* card) const;

private:
    bool focused_ = false;
    bool keptInView_ = false;
};

}  // namespace ZireviDU
