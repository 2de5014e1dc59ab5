/*
 * Spreads the indices of a loop over the calling thread and its helpers, which claim them one by
 * one from a shared atomic counter. run publishes the loop under the mutex, works on it as worker
 * 0, then withdraws it and waits for the helpers that joined. Each helper stays in help between
 * loops and joins a loop at most once, by comparing loop numbers.
 */
#include "CleanerCore/Foundation/HelpingThreads.h"

#include "CleanerCore/Foundation/Watching.h"

#include <utility>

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

void HelpingThreads::work(std::size_t count, const Job& each, std::size_t worker)
{
    try {
        for (auto index = next_.fetch_add(1); index < count; index = next_.fetch_add(1))
            each(index, worker);
    } catch (...) {
        // Later claims now get count or more, so every thread stops after its current job: with
        // count 10, the next claim returns 10.
        next_ = count;
        const std::lock_guard lock(mutex_);
        if (!failure_)
            failure_ = std::current_exception();
    }
}

void HelpingThreads::run(std::size_t count, const std::function<void(std::size_t)>& each)
{
    run(count, [&each](std::size_t index, std::size_t) { each(index); });
}

void HelpingThreads::run(std::size_t count, const Job& each)
{
    if (helperCount_ == 0 || count < 2) {
        for (std::size_t index = 0; index < count; ++index)
            each(index, 0);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        if (threads_.empty())
            for (std::size_t helper = 1; helper <= helperCount_; ++helper)
                threads_.emplace_back([this, helper] { help(helper); });
        // No helper is still claiming indices, because the previous run returned only once
        // working_ was 0.
        next_ = 0;
        count_ = count;
        each_ = &each;
        failure_ = nullptr;
        ++loop_;
        startedLoop_.store(loop_, std::memory_order_release);
    }
    wake_.notify_all();
    work(count, each, 0);
    std::unique_lock lock(mutex_);
    each_ = nullptr;  // a helper that wakes from now on has nothing to join
    // Joined helpers still use the caller's job through a pointer, so run must not return before
    // they finish.
    done_.wait(lock, [this] { return working_ == 0; });
    if (auto failure = std::exchange(failure_, nullptr))
        std::rethrow_exception(failure);
}

void HelpingThreads::watchForLoopAfter(std::uint64_t joined) const
{
    watchWhile([&] { return startedLoop_.load(std::memory_order_acquire) == joined; }, watchBeforeSleeping_);
}

void HelpingThreads::help(std::size_t worker)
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
        // Counted under the same lock that saw each_ set, so run cannot miss this helper when it
        // waits.
        ++working_;
        lock.unlock();
        work(count, *each, worker);
        lock.lock();
        if (--working_ == 0)
            done_.notify_all();
    }
}

}  // namespace CleanerCore
