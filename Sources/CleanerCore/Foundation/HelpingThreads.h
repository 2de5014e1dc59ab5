#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace CleanerCore {

// A few threads that help the calling thread through many short loops. The caller always works
// on the loop itself and waits only for the jobs a helper has already taken, never for a helper
// that has not started: on a busy machine, where helpers may wait long for a core, a loop takes
// about as long as doing it alone. The threads start with the first loop and live as long as the
// object, and one loop runs at a time. A job that throws ends the loop: no job is started after
// it, and its error is rethrown to the caller once the jobs already taken have run.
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

    // `worker` names the thread that runs a job: 0 the caller, 1 … helperCount the helpers, so that
    // a job can use that thread's own scratch memory.
    using Job = std::function<void(std::size_t index, std::size_t worker)>;

    // Runs `each(0)` … `each(count - 1)` and returns when all have run.
    void run(std::size_t count, const std::function<void(std::size_t)>& each);
    void run(std::size_t count, const Job& each);

private:
    void help(std::size_t worker);
    void work(std::size_t count, const Job& each, std::size_t worker);
    void watchForLoopAfter(std::uint64_t joined) const;

    std::size_t helperCount_;
    std::chrono::microseconds watchBeforeSleeping_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const Job* each_ = nullptr;  // the loop helpers may join
    std::size_t count_ = 0;
    std::uint64_t loop_ = 0;
    std::atomic<std::uint64_t> startedLoop_{0};  // loop_, for helpers watching without the lock
    std::size_t working_ = 0;  // helpers inside the current loop
    bool stopping_ = false;
    std::atomic<std::size_t> next_{0};
    std::exception_ptr failure_;  // the loop's first error, under the lock
    std::vector<std::thread> threads_;
};

}  // namespace CleanerCore
