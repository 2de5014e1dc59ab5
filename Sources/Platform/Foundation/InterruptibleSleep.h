#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace Platform {

// Waits for `duration`, or less when `token` is raised meanwhile. Returns false when it ended
// early because of the token.
inline bool sleepUnlessStopped(std::chrono::nanoseconds duration, std::stop_token token)
{
    std::mutex mutex;
    std::condition_variable_any wakeUp;
    std::unique_lock lock(mutex);
    return !wakeUp.wait_for(lock, token, duration, [] { return false; }) && !token.stop_requested();
}

}  // namespace Platform
