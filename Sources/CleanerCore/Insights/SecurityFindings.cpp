#include "CleanerCore/Insights/SecurityFindings.h"

#include "CleanerCore/Insights/SecurityFindingSelection.h"
#include "Platform/Foundation/Text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>

namespace CleanerCore::SecurityFindings {
namespace {

struct ReviewRule {
    std::string_view extension;
    std::string_view detail;
    int priority;
};

constexpr std::array<ReviewRule, 8> reviewRules{{
    {"pkg", "Installer package", 4},
    {"dmg", "Disk image", 2},
    {"mobileconfig", "Configuration profile", 5},
    {"command", "Executable command script", 3},
    {"sh", "Shell script", 3},
    {"app", "Application bundle", 4},
    {"workflow", "Automation workflow", 3},
    {"webloc", "Web shortcut", 1},
}};

constexpr int unlistedPriority = 1;

constexpr std::array<std::string_view, 3> suspiciousWords{"crack", "keygen", "patcher"};

constexpr std::array<std::string_view, 14> safeTextExtensions{
    "txt", "md", "markdown", "json", "yaml", "yml", "plist", "swift", "js", "ts", "py", "rb", "go", "rs",
};

const ReviewRule* ruleFor(const Platform::FileURL& url)
{
    const auto extension = Platform::Text::lowercased(url.pathExtension());
    const auto rule = std::find_if(reviewRules.begin(), reviewRules.end(),
                                   [&extension](const ReviewRule& rule) { return rule.extension == extension; });
    return rule == reviewRules.end() ? nullptr : &*rule;
}

bool isTokenCharacter(UChar32 character)
{
    return character >= 0 && (U_GET_GC_MASK(character) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

}  // namespace

bool suspiciousFilenamePattern(std::string_view name)
{
    const auto length = static_cast<std::int32_t>(name.size());
    std::int32_t offset = 0;
    std::int32_t tokenStart = 0;
    const auto tokenEndsAt = [&](std::int32_t end) {
        const auto token = name.substr(static_cast<std::size_t>(tokenStart), static_cast<std::size_t>(end - tokenStart));
        return std::find(suspiciousWords.begin(), suspiciousWords.end(), token) != suspiciousWords.end();
    };
    while (offset < length) {
        const auto start = offset;
        UChar32 character = 0;
        U8_NEXT(name.data(), offset, length, character);
        if (isTokenCharacter(character))
            continue;
        if (tokenEndsAt(start))
            return true;
        tokenStart = offset;
    }
    return tokenEndsAt(length);
}

std::optional<std::string> reviewDetail(const Platform::FileURL& url)
{
    if (const auto* rule = ruleFor(url))
        return std::string(rule->detail);
    const auto extension = Platform::Text::lowercased(url.pathExtension());
    const bool isSafeText =
        std::find(safeTextExtensions.begin(), safeTextExtensions.end(), extension) != safeTextExtensions.end();
    if (!isSafeText && suspiciousFilenamePattern(Platform::Text::lowercased(url.lastPathComponent())))
        return std::string(suspiciousFilenameDetail);
    return std::nullopt;
}

int reviewPriority(const Platform::FileURL& url)
{
    const auto* rule = ruleFor(url);
    return rule ? rule->priority : unlistedPriority;
}

std::vector<FileInsight> securityFindings(const std::vector<FileRecord>& records, std::int64_t limit,
                                          const Platform::FileSystem& fileSystem)
{
    SecurityFindingSelection selection(limit);
    for (const auto& record : records)
        selection.offer(record);
    return std::move(selection).findings(fileSystem);
}

}  // namespace CleanerCore::SecurityFindings
