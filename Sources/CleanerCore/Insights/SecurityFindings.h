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
// alone: installers and packages, disk images, configuration profiles, scripts, bundles,
// automations, web shortcuts, names drawn differently from what they are, and names carrying a
// cracking-tool word. File contents are never read.
namespace CleanerCore::SecurityFindings {

inline constexpr std::string_view suspiciousFilenameDetail = "Suspicious filename pattern";
inline constexpr std::string_view misleadingFilenameDetail = "Misleading file name";

// The finding's detail text, or none when the name is unremarkable. A misleading name wins over
// the extension table, which wins over a suspicious name.
std::optional<std::string> reviewDetail(const Platform::FileURL& url);
// 1 to 5, higher is more important: 5 for a misleading name, else from the extension alone.
int reviewPriority(const Platform::FileURL& url);
// Whether the name is drawn differently from what it is: it holds a bidirectional control
// ("photo\u202Egpj.sh" shows as "photohs.jpg"), or characters that look like ASCII letters,
// digits or a dot make its extension read as another one ("invoice\u2024pdf", "setup.\u0455h").
bool misleadingFilename(std::string_view name);
// Whether a whole token of the (lower-cased) name is "crack", "keygen" or "patcher"; tokens are
// runs of letters and numbers of any script.
bool suspiciousFilenamePattern(std::string_view lowercasedName);

// The `limit` most important findings (priority, then size, decide who makes the cut), listed
// largest first; each marked for manual review with the identity of the file as it is now.
std::vector<FileInsight> securityFindings(const std::vector<FileRecord>& records, std::int64_t limit,
                                          const Platform::FileSystem& fileSystem);

}  // namespace CleanerCore::SecurityFindings
