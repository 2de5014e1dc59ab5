#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace CleanerCore {

// A few threads that help the calling thread through many short loops. The caller always works
// on the loop itself and waits only for the jobs a helper has already taken, never for a helper
// that has not started: on a busy machine, where helpers may wait long for a core, a loop takes
// about as long as doing it alone. The threads start with the first loop and live as long as the
// object; `each` must not throw, and one loop runs at a time.
// A caller that runs short loops in quick succession can have its helpers watch for the next
// loop a while before they sleep (yielding their processor to anything else ready meanwhile):
// waking a sleeping thread costs more than a short loop.
class HelpingThreads {
public:
    explicit HelpingThreads(std::size_t helperCount, std::chrono::microseconds watchBeforeSleeping = {})
        : helperCount_(helperCount), watchBeforeSleeping_(watchBeforeSleeping)
    {
    }
    ~HelpingThreads();

    HelpingThreads(const HelpingThreads&) = delete;
    HelpingThreads& operator=(const HelpingThreads&) = delete;

    // Runs `each(0)` … `each(count - 1)` and returns when all have run.
    void run(std::size_t count, const std::function<void(std::size_t)>& each);

private:
    void help();
    void work(std::size_t count, const std::function<void(std::size_t)>& each);
    void watchForLoopAfter(std::uint64_t joined) const;

    std::size_t helperCount_;
    std::chrono::microseconds watchBeforeSleeping_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(std::size_t)>* each_ = nullptr;  // the loop helpers may join
    std::size_t count_ = 0;
    std::uint64_t loop_ = 0;
    std::atomic<std::uint64_t> startedLoop_{0};  // loop_, for helpers watching without the lock
    std::size_t working_ = 0;  // helpers inside the current loop
    bool stopping_ = false;
    std::atomic<std::size_t> next_{0};
    std::vector<std::thread> threads_;
};

}  // namespace CleanerCore
