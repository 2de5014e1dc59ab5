#pragma once

#include "ZireviDU/State/Cleanup/CleanerViewModel.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// What every unit of CleanerViewModel shares: the collection of change signals and the release of
// what a step let go.
namespace ZireviDU {

// Collects the change signals of one main-thread step and emits them, each once, when the
// outermost step ends, so that screens never see half of an operation's changes.
class CleanerViewModel::Publication {
public:
    explicit Publication(CleanerViewModel& model) : model_(model) { ++model_.publicationDepth_; }
    ~Publication()
    {
        if (--model_.publicationDepth_ > 0)
            return;
        // Let go only after the signals: a screen drops what it points into (the rows into the
        // last report) as it hears that the report changed.
        auto retired = std::exchange(model_.retired_, {});
        while (!model_.pendingSignals_.empty()) {
            auto queued = std::move(model_.pendingSignals_);
            model_.pendingSignals_.clear();
            std::vector<Signal> emitted;
            for (const auto signal : queued) {
                if (std::find(emitted.begin(), emitted.end(), signal) != emitted.end())
                    continue;
                emitted.push_back(signal);
                (model_.*signal)();
            }
        }
        model_.release(std::move(retired));
    }
    Publication(const Publication&) = delete;
    Publication& operator=(const Publication&) = delete;

private:
    CleanerViewModel& model_;
};

template <typename T>
void CleanerViewModel::publish(T& field, T value, Signal signal)
{
    if (field == value)
        return;
    field = std::move(value);
    pendingSignals_.push_back(signal);
}

template <typename... Values>
void CleanerViewModel::releaseOnWorker(Values&&... values)
{
    retired_.push_back(std::make_shared<std::tuple<std::decay_t<Values>...>>(std::forward<Values>(values)...));
}

}  // namespace ZireviDU
