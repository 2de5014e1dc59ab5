#include "CleanerCore/Scanning/ScanWorkerPool.h"

#include <algorithm>

namespace CleanerCore {

ScanWorkerPool::ScanWorkerPool(std::size_t workerCount, std::size_t childCount, Limits limits,
                               std::function<void(ScanWorkerPool&, std::size_t)> startChild,
                               std::function<void(std::exception_ptr)> onFailure)
    : childCount_(childCount), limits_(std::move(limits)), startChild_(std::move(startChild)),
      onFailure_(std::move(onFailure))
{
    threads_.reserve(workerCount);
    for (std::size_t worker = 0; worker < workerCount; ++worker)
        threads_.emplace_back([this] { work(); });
}

ScanWorkerPool::~ScanWorkerPool()
{
    {
        const std::lock_guard lock(mutex_);
        halted_ = true;
    }
    available_.notify_all();
    for (auto& thread : threads_)
        thread.join();
}

void ScanWorkerPool::share(std::size_t child, Task task)
{
    {
        const std::lock_guard lock(mutex_);
        shares_.emplace(child, std::move(task));
        wanted_.store(static_cast<std::ptrdiff_t>(idleWorkers_) - static_cast<std::ptrdiff_t>(shares_.size()));
    }
    available_.notify_one();
}

void ScanWorkerPool::decided(std::size_t child)
{
    {
        const std::lock_guard lock(mutex_);
        decidedChildren_ = std::max(decidedChildren_, child + 1);
    }
    available_.notify_all();
}

// The next child to decide starts whatever is held: the deciding thread waits for it, and once it
// is decided, what was read of the children before it has been let go.
bool ScanWorkerPool::canStartChild() const
{
    if (nextChild_ >= childCount_)
        return false;
    return nextChild_ == decidedChildren_ ||
           (nextChild_ < decidedChildren_ + limits_.lookahead && limits_.hasRoomAhead());
}

void ScanWorkerPool::work()
{
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            ++idleWorkers_;
            wanted_.store(static_cast<std::ptrdiff_t>(idleWorkers_) - static_cast<std::ptrdiff_t>(shares_.size()));
            available_.wait(lock, [&] { return halted_ || !shares_.empty() || canStartChild(); });
            --idleWorkers_;
            if (halted_)
                return;
            if (!shares_.empty()) {
                task = std::move(shares_.begin()->second);
                shares_.erase(shares_.begin());
            } else {
                task = [this, child = nextChild_++] { startChild_(*this, child); };
            }
            wanted_.store(static_cast<std::ptrdiff_t>(idleWorkers_) - static_cast<std::ptrdiff_t>(shares_.size()));
        }
        try {
            task();
        } catch (...) {
            {
                const std::lock_guard lock(mutex_);
                halted_ = true;
            }
            available_.notify_all();
            onFailure_(std::current_exception());
            return;
        }
    }
}

}  // namespace CleanerCore
