#include "CleanerCore/Model/ScanReport.h"

#include "Platform/Foundation/Json.h"

#include <algorithm>
#include <cstdint>

namespace CleanerCore {

namespace Json = Platform::Json;

namespace {

// Safety first, then largest first.
bool goesBefore(const CleanupCandidate& a, const CleanupCandidate& b)
{
    if (a.safety != b.safety)
        return sortPriority(a.safety) < sortPriority(b.safety);
    return a.sizeBytes > b.sizeBytes;
}

// A candidate's place in the report order, with its position: sorting these small keys reads each
// candidate once, where comparing candidates would reach into two large records per comparison.
struct OrderKey {
    std::int64_t sizeBytes;
    int priority;
    std::size_t position;

    // The position keeps equal candidates as they came.
    friend bool operator<(const OrderKey& a, const OrderKey& b)
    {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        if (a.sizeBytes != b.sizeBytes)
            return a.sizeBytes > b.sizeBytes;
        return a.position < b.position;
    }
};

// The positions of the candidates in report order: order[i] is the position whose candidate
// belongs at i.
std::vector<std::size_t> reportOrder(const std::vector<CleanupCandidate>& candidates)
{
    std::vector<std::size_t> order(candidates.size());
    std::vector<OrderKey> keys;
    keys.reserve(candidates.size());
    for (std::size_t position = 0; position < candidates.size(); ++position)
        keys.push_back({candidates[position].sizeBytes, sortPriority(candidates[position].safety),
                        position});
    std::sort(keys.begin(), keys.end());
    std::transform(keys.begin(), keys.end(), order.begin(), [](const OrderKey& key) { return key.position; });
    return order;
}

// Orders the candidates stably by safety, then largest first. A candidate is a large record, so the
// order is found over keys and each candidate then moved once, along the cycles of that order; a
// list already in order (a folder of equal files, say) is left as it is.
void sortIntoReportOrder(std::vector<CleanupCandidate>& candidates)
{
    const auto firstOutOfOrder = std::adjacent_find(candidates.begin(), candidates.end(),
                                            [](const auto& a, const auto& b) { return goesBefore(b, a); });
    if (firstOutOfOrder == candidates.end())
        return;
    auto order = reportOrder(candidates);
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
