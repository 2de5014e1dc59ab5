/*
 * Hands a request to open a dashboard section from its writer to its reader through two preference
 * keys. request() stores the section's raw name and an id, pendingRequest() turns the two texts
 * back into a value, and consumePending() reads the pair once and removes it. A pair counts as
 * pending only when both texts parse. dashboardSection() maps a destination to the section it
 * selects.
 */
#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchRequestStore.h"

#include "CleanerCore/Foundation/UUID.h"

#include <charconv>

namespace ZireviDU {

MacDashboardSection dashboardSection(RedozuDashboardLaunchDestination destination)
{
    switch (destination) {
    case RedozuDashboardLaunchDestination::dashboard: return MacDashboardSection::dashboard;
    case RedozuDashboardLaunchDestination::cleanupReview: return MacDashboardSection::cleanup;
    case RedozuDashboardLaunchDestination::memoryReview: return MacDashboardSection::memoryAnalysis;
    case RedozuDashboardLaunchDestination::systemReview: return MacDashboardSection::system;
    }
    return MacDashboardSection::dashboard;
}

std::string RedozuDashboardLaunchRequestStore::makeRequestID(Platform::Date now)
{
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, now.unixSeconds(), std::chars_format::fixed);
    std::string text(digits, result.ptr);
    // A whole number of seconds is printed without a point, so 1700000000 becomes 1700000000.0 and
    // the first part of the id has a fraction either way.
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    return text + "-" + CleanerCore::UUID::make().uuidString();
}

std::string RedozuDashboardLaunchRequestStore::request(RedozuDashboardLaunchDestination destination,
                                                       Platform::Preferences& defaults,
                                                       std::optional<std::string> requestID, const Clock& now)
{
    std::string id = requestID ? std::move(*requestID) : makeRequestID(now ? now() : Platform::Date::now());
    defaults.setString(destinationDefaultsKey, std::string(CleanerCore::rawValue(destination)));
    // The id goes last, so a reader that reacts to a change of this key finds the new destination
    // already stored.
    defaults.setString(requestIDDefaultsKey, id);
    return id;
}

std::optional<RedozuDashboardLaunchRequest> RedozuDashboardLaunchRequestStore::pendingRequest(
    const Platform::Preferences& defaults)
{
    const auto destination =
        Platform::parsedText(defaults, destinationDefaultsKey, redozuDashboardLaunchDestinationFromRawValue);
    if (!destination) {
        return std::nullopt;
    }
    auto id = Platform::parsedText(defaults, requestIDDefaultsKey, [](std::string_view text) {
        return text.empty() ? std::nullopt : std::optional<std::string>(text);
    });
    if (!id) {
        return std::nullopt;
    }
    return RedozuDashboardLaunchRequest{*destination, std::move(*id)};
}

std::optional<RedozuDashboardLaunchDestination> RedozuDashboardLaunchRequestStore::consumePending(
    Platform::Preferences& defaults)
{
    // Read before clearing, since clear() removes both keys. Clearing even when nothing parsed
    // keeps a malformed pair from being read again.
    const auto pending = pendingRequest(defaults);
    clear(defaults);
    if (!pending) {
        return std::nullopt;
    }
    return pending->destination;
}

void RedozuDashboardLaunchRequestStore::clear(Platform::Preferences& defaults)
{
    defaults.remove(destinationDefaultsKey);
    defaults.remove(requestIDDefaultsKey);
}

}  // namespace ZireviDU
