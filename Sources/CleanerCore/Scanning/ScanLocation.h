#pragma once

#include "CleanerCore/Model/AppCacheContext.h"
#include "CleanerCore/Model/CleanupCategory.h"
#include "CleanerCore/Model/CleanupSafety.h"
#include "CleanerCore/Model/RawValueEnum.h"
#include "CleanerCore/Model/RecordFields.h"
#include "Platform/Foundation/FileURL.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace CleanerCore {

// Which items under a scan root are examined: each immediate child, or the root as a whole
// (which the scanner never proposes).
enum class ScanDepth { immediateChildren, directoryItself };

template <>
struct RawValues<ScanDepth> {
    static constexpr std::array<std::string_view, 2> names{"immediateChildren", "directoryItself"};
};

inline std::optional<ScanDepth> scanDepthFromRawValue(std::string_view text)
{
    return fromRawValue<ScanDepth>(text);
}

// One root folder a cleanup scan examines, with the rules for what is found under it.
struct ScanLocation {
    Platform::FileURL rootURL;
    CleanupCategory category = CleanupCategory::userCaches;
    std::string displayName;
    ScanDepth depth = ScanDepth::immediateChildren;
    bool isSelectedByDefault = false;
    CleanupSafety safety = CleanupSafety::safe;
    // Seconds; an item modified more recently than this before the scan is not proposed; 0 turns
    // the test off.
    double minimumModificationAge = 0;
    bool includesHiddenFiles = false;
    bool includesPackageDescendants = false;
    std::optional<AppCacheContext> appCacheContext;

    // Standardizes the root, defaults the display name to its last component (an empty name is
    // kept) and turns a negative or not-a-number age into 0.
    static ScanLocation make(const Platform::FileURL& rootURL, CleanupCategory category,
                             const std::optional<std::string>& displayName, ScanDepth depth, bool isSelectedByDefault,
                             CleanupSafety safety, double minimumModificationAge, bool includesHiddenFiles,
                             bool includesPackageDescendants, const std::optional<AppCacheContext>& appCacheContext);

    auto fields() const
    {
        return std::tie(rootURL, category, displayName, depth, isSelectedByDefault, safety, minimumModificationAge,
                        includesHiddenFiles, includesPackageDescendants, appCacheContext);
    }
    friend bool operator==(const ScanLocation& a, const ScanLocation& b) { return fieldsEqual(a.fields(), b.fields()); }
};

void to_json(nlohmann::json& json, const ScanLocation& location);
void from_json(const nlohmann::json& json, ScanLocation& location);

}  // namespace CleanerCore
