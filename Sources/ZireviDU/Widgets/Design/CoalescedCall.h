#pragma once

#include <QObject>

#include <functional>

namespace ZireviDU {

// Runs a piece of work once on the next turn of the event loop, however often it is asked for
// before then, so a burst of change signals costs one refresh. The work is dropped with
// `context`. Once the queued run has started, a new request queues another run (the work itself
// may ask for one). When the owner runs the work itself in between, it calls `settle()` first
// and the queued run does not happen.
class CoalescedCall {
public:
    CoalescedCall(QObject* context, std::function<void()> work);

    void schedule();
    void settle() { pending_ = false; }

private:
    QObject* context_;
    std::function<void()> work_;
    bool pending_ = false;
};

}  // namespace ZireviDU
