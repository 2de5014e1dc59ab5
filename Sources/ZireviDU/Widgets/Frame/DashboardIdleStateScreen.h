#pragma once

#include "ZireviDU/Core/Dashboard/DashboardRouting.h"

#include <functional>
#include <optional>

namespace ZireviDU {

// A section screen with something of its own to show before the section's first work (the
// Cleanup section's history, its Restore Center and the notices about stored data): the router
// then shows the screen instead of the bare empty state, and the screen puts the empty state
// beside what it holds, never over it.
class DashboardIdleStateScreen {
public:
    virtual ~DashboardIdleStateScreen() = default;

    // Whether the screen has anything to show beside the empty state right now.
    virtual bool hasIdleContent() const = 0;
    // Shows `state` beside the idle content, its button starting `scan`; no state: the screen
    // goes back to its own content (the work has begun).
    virtual void showIdleState(const std::optional<DashboardEmptyState>& state,
                               std::function<void(DashboardScanAction)> scan) = 0;
    // Told whenever `hasIdleContent()` may have changed (the history finished loading).
    void onIdleContentChanged(std::function<void()> changed) { idleContentChanged_ = std::move(changed); }

protected:
    void idleContentMayHaveChanged() const
    {
        if (idleContentChanged_) {
            idleContentChanged_();
        }
    }

private:
    std::function<void()> idleContentChanged_;
};

}  // namespace ZireviDU
