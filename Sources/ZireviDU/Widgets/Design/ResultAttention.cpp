/*
 * Carries two states from a card being replaced to its successor: `release()` reads them from the
 * old card and clears its heading's focus, and `handTo()` applies them to the new one.
 */
#include "ZireviDU/Widgets/Design/ResultAttention.h"

#include "ZireviDU/Widgets/Design/FocusLanding.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"

namespace ZireviDU {

ResultAttention ResultAttention::release(PanelCard* card)
{
    ResultAttention attention;
    if (card == nullptr) {
        return attention;
    }
    attention.keptInView_ = RedozuScrollArea::isKeptWholeInView(*card);
    // Read before `clearFocus()`, after which the answer would be false.
    attention.focused_ = card->titleLabel()->hasFocus();
    if (attention.focused_) {
        card->titleLabel()->clearFocus();
    }
    return attention;
}

void ResultAttention::handTo(PanelCard* card) const
{
    if (card == nullptr) {
        return;
    }
    if (focused_) {
        FocusLanding::land(*card->titleLabel());
    }
    if (keptInView_) {
        RedozuScrollArea::keepWholeInView(*card);
    }
}

}  // namespace ZireviDU
