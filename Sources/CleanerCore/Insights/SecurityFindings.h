#pragma once

#include "CleanerCore/Insights/FileInsight.h"
#include "CleanerCore/Insights/FileRecord.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FileURL.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files worth a careful look before they are opened or left in place, recognised from their name
// alone: installers, disk images, configuration profiles, scripts, bundles, automations, web
// shortcuts, and names carrying a cracking-tool word. File contents are never read.
namespace CleanerCore::SecurityFindings {

inline constexpr std::string_view suspiciousFilenameDetail = "Suspicious filename pattern";

// The finding's detail text, or none when the name is unremarkable. The extension table wins over
// a suspicious name.
std::optional<std::string> reviewDetail(const Platform::FileURL& url);
// 1 to 5, from the extension alone; higher is more important.
int reviewPriority(const Platform::FileURL& url);
// Whether a whole token of the (lower-cased) name is "crack", "keygen" or "patcher"; tokens are
// runs of letters and numbers of any script.
bool suspiciousFilenamePattern(std::string_view lowercasedName);

// The `limit` most important findings (priority, then size, decide who makes the cut), listed
// largest first; each marked for manual review with the identity of the file as it is now.
std::vector<FileInsight> securityFindings(const std::vector<FileRecord>& records, std::int64_t limit,
                                          const Platform::FileSystem& fileSystem);

}  // namespace CleanerCore::SecurityFindings
