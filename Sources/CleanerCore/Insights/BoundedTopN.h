#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace CleanerCore {

// Keeps the `limit` most preferred elements offered so far, in an array heap whose first element
// is the least preferred one kept, so that memory stays at `limit` elements and each offer costs
// O(log limit). `prefers(a, b)` is true when a is preferred over b.
template <typename Element>
class BoundedTopN {
public:
    using Prefers = std::function<bool(const Element&, const Element&)>;

    BoundedTopN(std::int64_t limit, Prefers prefers) : limit_(std::max<std::int64_t>(limit, 0)), prefers_(std::move(prefers))
    {
    }

    // An element that is not kept is never copied.
    void insert(const Element& element) { offer(element); }
    void insert(Element&& element) { offer(std::move(element)); }

    // The kept elements, most preferred first; equal elements keep their heap order.
    std::vector<Element> sortedElements() const&
    {
        auto elements = heap_;
        std::stable_sort(elements.begin(), elements.end(), prefers_);
        return elements;
    }
    std::vector<Element> sortedElements() &&
    {
        std::stable_sort(heap_.begin(), heap_.end(), prefers_);
        return std::move(heap_);
    }

    const std::vector<Element>& heap() const { return heap_; }
    std::size_t size() const { return heap_.size(); }

private:
    template <typename Offered>
    void offer(Offered&& element)
    {
        if (limit_ < 1)
            return;
        if (static_cast<std::int64_t>(heap_.size()) < limit_) {
            heap_.push_back(std::forward<Offered>(element));
            siftUp(heap_.size() - 1);
        } else if (prefers_(element, heap_.front())) {
            heap_.front() = std::forward<Offered>(element);
            siftDown(0);
        }
    }

    void siftUp(std::size_t index)
    {
        while (index > 0) {
            const auto parent = (index - 1) / 2;
            if (!prefers_(heap_[parent], heap_[index]))
                return;
            std::swap(heap_[parent], heap_[index]);
            index = parent;
        }
    }

    void siftDown(std::size_t index)
    {
        for (;;) {
            auto pick = index;
            for (const auto child : {2 * index + 1, 2 * index + 2})
                if (child < heap_.size() && prefers_(heap_[pick], heap_[child]))
                    pick = child;
            if (pick == index)
                return;
            std::swap(heap_[pick], heap_[index]);
            index = pick;
        }
    }

    std::int64_t limit_;
    Prefers prefers_;
    std::vector<Element> heap_;
};

}  // namespace CleanerCore
