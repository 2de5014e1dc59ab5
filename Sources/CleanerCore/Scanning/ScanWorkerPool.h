#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace CleanerCore {

// A few threads that work ahead of the thread deciding a location's children in order. The
// children come in runs of consecutive ones: each thread starts the next run, and walks shares of
// runs whose walks are big. Shares of earlier runs are taken first, so the deciding thread waits
// as little as it can. The run to be decided next always starts; later ones only while they are
// at most `lookahead` runs past it and `hasRoomAhead` says what was read ahead may grow. A share
// or a start that throws stops the pool and the exception goes to `onFailure`.
class ScanWorkerPool {
public:
    using Task = std::function<void()>;

    struct Limits {
        std::size_t lookahead = 1;
        std::function<bool()> hasRoomAhead;
    };

    ScanWorkerPool(std::size_t workerCount, std::size_t runCount, Limits limits,
                   std::function<void(ScanWorkerPool&, std::size_t run)> startRun,
                   std::function<void(std::exception_ptr)> onFailure);
    // Stops taking work, drops shares nobody took, and waits for every thread.
    ~ScanWorkerPool();
    ScanWorkerPool(const ScanWorkerPool&) = delete;
    ScanWorkerPool& operator=(const ScanWorkerPool&) = delete;

    // Some thread is idle and no share waits for one.
    bool wantsWork() const { return wanted_.load(std::memory_order_relaxed) > 0; }
    void share(std::size_t run, Task task);
    // Every run up to `run` has been decided: more may start.
    void decided(std::size_t run);

private:
    void work();
    bool canStartRun() const;

    const std::size_t runCount_;
    const Limits limits_;
    const std::function<void(ScanWorkerPool&, std::size_t)> startRun_;
    const std::function<void(std::exception_ptr)> onFailure_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::multimap<std::size_t, Task> shares_;  // by run, each run's in the order shared
    std::size_t nextRun_ = 0;
    std::size_t decidedRuns_ = 0;
    std::size_t idleWorkers_ = 0;
    std::atomic<std::ptrdiff_t> wanted_{0};  // idle threads less waiting shares
    bool halted_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace CleanerCore
