#pragma once

#include "CleanerCore/Foundation/UUID.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"
#include "ZireviDU/Core/Access/FolderAccessContext.h"

#include <nlohmann/json.hpp>

#include <string>

namespace ZireviDU {

struct ResolvedCustomScanFolder;

// A folder the user added to the cleanup scan, kept as a bookmark so every scan checks it again.
struct CustomScanFolder {
    CleanerCore::UUID id;     // new each time a folder is added
    std::string displayName;  // last path component when added (the path when that is empty)
    std::string fallbackPath; // standardized path when added; names the folder when it cannot be resolved
    std::string bookmarkData; // bytes
    Platform::Date createdAt;

    // Checks the picked folder and bookmarks it. Throws CustomScanFolderError when it is not a
    // folder or the scan-root rule refuses it ("/", the home itself, links, system and protected
    // folders); Platform::BookmarkError when the bookmark cannot be made.
    static CustomScanFolder make(const Platform::FileURL& picked, const FolderAccessContext& context,
                                 Platform::Date now = Platform::Date::now());

    // Finds the folder again and re-checks the scan-root rule, so a folder changed on disk or by
    // hand in the preferences never becomes a scan root. Throws Platform::BookmarkError when the
    // bookmark no longer resolves, CustomScanFolderError::unsafeRoot when the rule refuses it.
    ResolvedCustomScanFolder resolve(const FolderAccessContext& context) const;

    friend bool operator==(const CustomScanFolder&, const CustomScanFolder&) = default;
};

// All five keys are required; unknown keys are ignored.
void to_json(nlohmann::json& json, const CustomScanFolder& folder);
void from_json(const nlohmann::json& json, CustomScanFolder& folder);

// A stored folder resolved for one scan.
struct ResolvedCustomScanFolder {
    CustomScanFolder folder;
    Platform::FileURL url;  // standardized; the scan root and where access is opened
    bool bookmarkWasStale = false;

    // Immediate children, manual review, never selected by default, nothing modified within the
    // last day.
    CleanerCore::ScanLocation location() const;

    friend bool operator==(const ResolvedCustomScanFolder&, const ResolvedCustomScanFolder&) = default;
};

}  // namespace ZireviDU
