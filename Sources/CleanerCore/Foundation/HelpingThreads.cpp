#include "CleanerCore/Foundation/HelpingThreads.h"

#include "CleanerCore/Foundation/Watching.h"

namespace CleanerCore {

HelpingThreads::~HelpingThreads()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_)
        thread.join();
}

void HelpingThreads::work(std::size_t count, const std::function<void(std::size_t)>& each)
{
    for (auto index = next_.fetch_add(1); index < count; index = next_.fetch_add(1))
        each(index);
}

void HelpingThreads::run(std::size_t count, const std::function<void(std::size_t)>& each)
{
    if (helperCount_ == 0 || count < 2) {
        for (std::size_t index = 0; index < count; ++index)
            each(index);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        if (threads_.empty())
            for (std::size_t helper = 0; helper < helperCount_; ++helper)
                threads_.emplace_back([this] { help(); });
        next_ = 0;
        count_ = count;
        each_ = &each;
        ++loop_;
        startedLoop_.store(loop_, std::memory_order_release);
    }
    wake_.notify_all();
    work(count, each);
    std::unique_lock lock(mutex_);
    each_ = nullptr;  // a helper that wakes from now on has nothing to join
    done_.wait(lock, [this] { return working_ == 0; });
}

void HelpingThreads::watchForLoopAfter(std::uint64_t joined) const
{
    watchWhile([&] { return startedLoop_.load(std::memory_order_acquire) == joined; }, watchBeforeSleeping_);
}

void HelpingThreads::help()
{
    std::uint64_t joined = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (watchBeforeSleeping_.count() > 0 && joined != 0) {
            lock.unlock();
            watchForLoopAfter(joined);
            lock.lock();
        }
        wake_.wait(lock, [&] { return stopping_ || (each_ != nullptr && loop_ != joined); });
        if (stopping_)
            return;
        joined = loop_;
        const auto* each = each_;
        const auto count = count_;
        ++working_;
        lock.unlock();
        work(count, *each);
        lock.lock();
        if (--working_ == 0)
            done_.notify_all();
    }
}

}  // namespace CleanerCore
