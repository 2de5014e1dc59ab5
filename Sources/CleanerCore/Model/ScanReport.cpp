#include "CleanerCore/Model/ScanReport.h"

#include "Platform/Foundation/Json.h"

#include <algorithm>
#include <numeric>

namespace CleanerCore {

namespace Json = Platform::Json;

namespace {

// Orders the candidates stably by safety, then largest first. A candidate is a large record, so the
// order is found over positions and each candidate then moved once, along the cycles of that order.
void sortIntoReportOrder(std::vector<CleanupCandidate>& candidates)
{
    std::vector<std::size_t> order(candidates.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&candidates](std::size_t left, std::size_t right) {
        const auto& a = candidates[left];
        const auto& b = candidates[right];
        if (a.safety != b.safety)
            return sortPriority(a.safety) < sortPriority(b.safety);
        return a.sizeBytes > b.sizeBytes;
    });
    // order[i] is the position whose candidate belongs at i.
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        auto held = std::move(candidates[start]);
        std::size_t at = start;
        while (order[at] != start) {
            const std::size_t from = order[at];
            candidates[at] = std::move(candidates[from]);
            order[at] = at;
            at = from;
        }
        candidates[at] = std::move(held);
        order[at] = at;
    }
}

}  // namespace

ScanReport ScanReport::make(Platform::Date scannedAt, std::vector<CleanupCandidate> candidates,
                            std::vector<SkippedItem> skippedItems)
{
    sortIntoReportOrder(candidates);
    return ScanReport{scannedAt, std::move(candidates), std::move(skippedItems)};
}

ScanReport ScanReport::remaking(std::vector<CleanupCandidate> candidates, std::vector<SkippedItem> skippedItems) const
{
    ScanReport report = make(scannedAt, std::move(candidates), std::move(skippedItems));
    report.rootsInProtectedSystemFolders = rootsInProtectedSystemFolders;
    return report;
}

ScanReport ScanReport::empty()
{
    return ScanReport{Platform::Date::now(), {}, {}};
}

std::int64_t ScanReport::reclaimableBytes() const
{
    std::int64_t total = 0;
    for (const auto& candidate : candidates)
        total = addingBytes(total, candidate.sizeBytes);
    return total;
}

void to_json(nlohmann::json& json, const ScanReport& report)
{
    json = {
        {"scannedAt", Json::date(report.scannedAt)},
        {"candidates", report.candidates},
        {"skippedItems", report.skippedItems},
    };
    // Written only when set, so reports stored before the flag existed read as they were.
    if (report.rootsInProtectedSystemFolders)
        json["rootsInProtectedSystemFolders"] = true;
}

void from_json(const nlohmann::json& json, ScanReport& report)
{
    Json::requireObject(json, "a scan report");
    const auto& candidates = Json::require(json, "candidates");
    const auto& skippedItems = Json::require(json, "skippedItems");
    if (!candidates.is_array() || !skippedItems.is_array())
        throw Json::DecodingError("Expected arrays of candidates and skipped items");
    report = ScanReport{
        .scannedAt = Json::required<Platform::Date>(json, "scannedAt", Json::asDate),
        .candidates = candidates.get<std::vector<CleanupCandidate>>(),
        .skippedItems = skippedItems.get<std::vector<SkippedItem>>(),
        .rootsInProtectedSystemFolders =
            Json::optional<bool>(json, "rootsInProtectedSystemFolders", Json::asBool).value_or(false),
    };
}

}  // namespace CleanerCore
