/*
 * Groups skipped items by the permission problem their reason text suggests, and turns the groups
 * into an ordered list of steps for the user. A reason is lower-cased and searched for the markers
 * of each table row; the first hit decides the kind, and a reason without a hit is not
 * permission-related. wizardSteps takes groups of the form diagnoses returns, so that call comes
 * first. The cache of matched reasons lives inside a single call.
 */
#include "ZireviDU/Core/Advice/StoragePermissionAdvisor.h"

#include "Platform/Foundation/Text.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace ZireviDU::StoragePermissionAdvisor {
namespace {

using Kind = StoragePermissionIssueKind;

// Markers in these lists must be lower-case, because they are searched for in lower-cased text.
constexpr std::array<std::string_view, 3> securityScopedMarkers{"security-scoped access", "stale bookmark",
                                                                 "security scoped"};
constexpr std::array<std::string_view, 1> fullDiskAccessMarkers{"full disk access"};
constexpr std::array<std::string_view, 2> filesAndFoldersMarkers{"files & folders", "folder access"};
constexpr std::array<std::string_view, 2> authorizationMarkers{"not authorized", "unauthorized"};
constexpr std::array<std::string_view, 3> unreadableAttributesMarkers{"could not verify file attributes safely",
                                                                      "inaccessible", "unreadable"};
// "permission" and "not permitted" also catch the Linux descriptions "Permission denied" and
// "Operation not permitted". The last marker has the typographic apostrophe of system messages.
constexpr std::array<std::string_view, 8> readOrEnumerateMarkers{
    "permission",   "operation not permitted", "not permitted",  "denied",
    "could not read", "could not enumerate",   "could not open", "couldn\u2019t be opened"};

// The row with the broadest words stands last: "Full disk access denied" also contains "denied",
// but is reported as full disk access. This order differs from the enum's, which sets the listing
// order, so neither should be rearranged to match the other.
constexpr std::array<IssueMarkers, 6> markerTable{{
    {Kind::securityScopedAccess, securityScopedMarkers},
    {Kind::fullDiskAccess, fullDiskAccessMarkers},
    {Kind::filesAndFolders, filesAndFoldersMarkers},
    {Kind::authorization, authorizationMarkers},
    {Kind::unreadableAttributes, unreadableAttributesMarkers},
    {Kind::readOrEnumerateAccess, readOrEnumerateMarkers},
}};

// Scans repeat the same few reasons many times; each of the first distinct texts is matched once
// per call. Reasons that are all different (messages that name their item) are not worth keeping.
class KindCache {
public:
    std::optional<Kind> operator()(std::string_view reason)
    {
        // A stored nullopt is a hit too, so repeated reasons unrelated to permissions are not
        // searched again either.
        if (const auto known = kinds_.find(reason); known != kinds_.end()) {
            return known->second;
        }
        const auto kind = issueKind(reason);
        // A full cache still answers for the 256 texts it holds; other texts are classified each
        // time they occur.
        if (kinds_.size() < capacity) {
            kinds_.emplace(reason, kind);
        }
        return kind;
    }

private:
    static constexpr std::size_t capacity = 256;
    // The keys are views into the callers' reason strings, so a cache must not outlive the items
    // it was used on.
    std::unordered_map<std::string_view, std::optional<Kind>> kinds_;
};

constexpr std::size_t samplePathLimit = 3;

}  // namespace

std::span<const IssueMarkers> issueMarkers()
{
    return markerTable;
}

std::optional<StoragePermissionIssueKind> issueKind(std::string_view reason)
{
    const std::string lowered = Platform::Text::lowercased(reason);
    for (const IssueMarkers& row : markerTable) {
        for (std::string_view marker : row.markers) {
            if (lowered.find(marker) != std::string::npos) {
                return row.kind;
            }
        }
    }
    return std::nullopt;
}

bool isPermissionRelated(std::string_view reason)
{
    return issueKind(reason).has_value();
}

std::vector<CleanerCore::SkippedItem> permissionRelatedSkippedItems(std::span<const CleanerCore::SkippedItem> items)
{
    KindCache kindOf;
    std::vector<CleanerCore::SkippedItem> related;
    // The lambda captures the cache by reference, since the algorithm takes its predicate by value
    // and may copy it.
    std::copy_if(items.begin(), items.end(), std::back_inserter(related),
                 [&](const CleanerCore::SkippedItem& item) { return kindOf(item.reason).has_value(); });
    return related;
}

std::vector<StoragePermissionDiagnosis> diagnoses(std::span<const CleanerCore::SkippedItem> items)
{
    constexpr auto kinds = CleanerCore::allCases<Kind>();
    std::array<std::vector<CleanerCore::SkippedItem>, kinds.size()> groups;
    KindCache kindOf;
    for (const CleanerCore::SkippedItem& item : items) {
        if (const auto kind = kindOf(item.reason)) {
            // The enumerator's value is the index, which requires enumerators numbered from 0
            // without gaps.
            groups[static_cast<std::size_t>(*kind)].push_back(item);
        }
    }
    std::vector<StoragePermissionDiagnosis> result;
    for (Kind kind : kinds) {
        auto& group = groups[static_cast<std::size_t>(kind)];
        if (!group.empty()) {
            result.push_back({kind, std::move(group)});
        }
    }
    return result;
}

std::vector<StoragePermissionWizardStep> wizardSteps(std::span<const StoragePermissionDiagnosis> diagnoses,
                                                     bool includesCustomFolders)
{
    using Role = StoragePermissionWizardStepRole;
    std::vector<StoragePermissionWizardStep> steps;
    // Without this exit an empty list would still get the grant and rescan steps.
    if (diagnoses.empty()) {
        return steps;
    }
    bool needsRefresh = includesCustomFolders;
    for (const StoragePermissionDiagnosis& diagnosis : diagnoses) {
        std::vector<std::string> samplePaths;
        // Twelve items give three sample paths, while the step still carries the full count of 12.
        const std::size_t sampleCount = std::min(diagnosis.items.size(), samplePathLimit);
        for (std::size_t index = 0; index < sampleCount; ++index) {
            samplePaths.push_back(diagnosis.items[index].url.path());
        }
        steps.push_back(StoragePermissionWizardStep::make(Role::reviewBlockedItems, diagnosis.kind, diagnosis.count(),
                                                          std::move(samplePaths)));
        needsRefresh = needsRefresh || diagnosis.kind == Kind::securityScopedAccess;
    }
    // Two diagnoses, one of them security-scoped, give two review steps, then refresh, grant and
    // rescan: five in all, even when includesCustomFolders is false.
    if (needsRefresh) {
        steps.push_back(StoragePermissionWizardStep::make(Role::refreshCustomFolders, std::nullopt, 0, {}));
    }
    steps.push_back(StoragePermissionWizardStep::make(Role::grantSystemAccess, std::nullopt, 0, {}));
    steps.push_back(StoragePermissionWizardStep::make(Role::rescan, std::nullopt, 0, {}));
    return steps;
}

}  // namespace ZireviDU::StoragePermissionAdvisor
