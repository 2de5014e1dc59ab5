/*
 * A pending flag guards a zero-delay timer: the timer that finds it set clears it and runs the
 * work, later ones do nothing.
 */
#include "ZireviDU/Widgets/Design/CoalescedCall.h"

#include <QTimer>

#include <utility>

namespace ZireviDU {

CoalescedCall::CoalescedCall(QObject* context, std::function<void()> work)
    : context_(context), work_(std::move(work))
{
}

void CoalescedCall::schedule()
{
    if (pending_)
        return;
    pending_ = true;
    QTimer::singleShot(0, context_, [this] {
        if (!pending_)
            return;
        pending_ = false;
        work_();
    });
}

}  // namespace ZireviDU
