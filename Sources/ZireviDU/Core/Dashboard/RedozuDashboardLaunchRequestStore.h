#pragma once

#include "Platform/Foundation/Date.h"
#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"
#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchDestination.h"

#include <functional>
#include <optional>
#include <string>

namespace ZireviDU {

// The section a destination selects.
MacDashboardSection dashboardSection(RedozuDashboardLaunchDestination destination);

struct RedozuDashboardLaunchRequest {
    RedozuDashboardLaunchDestination destination = RedozuDashboardLaunchDestination::dashboard;
    std::string requestID;

    friend bool operator==(const RedozuDashboardLaunchRequest&, const RedozuDashboardLaunchRequest&) = default;
};

// A request to show the dashboard at a destination, handed over through two preference keys so
// that whoever writes it (the delegate, the tray popover, a second launch) needs no reference to
// the window: the window reads it when it first shows and whenever the keys change.
struct RedozuDashboardLaunchRequestStore {
    static constexpr std::string_view destinationDefaultsKey = "redozu.dashboardLaunch.destination";
    static constexpr std::string_view requestIDDefaultsKey = "redozu.dashboardLaunch.requestID";

    using Clock = std::function<Platform::Date()>;

    // Writes the destination, then the id (made from `now` when none is given); returns the id.
    static std::string request(RedozuDashboardLaunchDestination destination, Platform::Preferences& defaults,
                               std::optional<std::string> requestID = std::nullopt, const Clock& now = {});
    // The stored request when the destination is one of the four and the id is not empty.
    static std::optional<RedozuDashboardLaunchRequest> pendingRequest(const Platform::Preferences& defaults);
    // The pending destination; both keys are removed whatever was found.
    static std::optional<RedozuDashboardLaunchDestination> consumePending(Platform::Preferences& defaults);
    static void clear(Platform::Preferences& defaults);

    // Seconds since 1970 in the shortest form that reads back the same, "-", a new upper-case UUID.
    static std::string makeRequestID(Platform::Date now);
};

}  // namespace ZireviDU
