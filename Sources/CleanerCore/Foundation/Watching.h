#pragma once

#include <chrono>
#include <thread>

namespace CleanerCore {

// Waits for another thread by watching: yields the processor while `nothingYet()` holds, for at
// most `limit`, and tells whether the wait ended because something happened. For short waits,
// where waking a sleeping thread would cost more than the wait itself.
template <typename Condition>
bool watchWhile(const Condition& nothingYet, std::chrono::microseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (nothingYet()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace CleanerCore
