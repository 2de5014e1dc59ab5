/*
 * Judges a file by its name in three steps: a misleading drawing, a listed extension, then a
 * suspicious word. Extensions are compared in lower case against fixed tables, while look-alike
 * characters are resolved through ICU's spoof checker, which is opened once and shared.
 * reviewDetail decides whether there is a finding and reviewPriority ranks it, both testing in the
 * same order. securityFindings runs whole records through a SecurityFindingSelection, which calls
 * these two for each one.
 */
#include "CleanerCore/Insights/SecurityFindings.h"

#include "CleanerCore/Insights/SecurityFindingSelection.h"
#include "Platform/Foundation/Text.h"

#include <unicode/uchar.h>
#include <unicode/uspoof.h>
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

// Extensions are written in lower case without the dot, because ruleFor lower-cases only the
// file's side. The array size must equal the number of rows: a spare row would have an empty
// extension and match a file that has none.
constexpr std::array<ReviewRule, 20> reviewRules{{
    {"pkg", "Installer package", 4},
    {"dmg", "Disk image", 2},
    {"mobileconfig", "Configuration profile", 5},
    {"command", "Executable command script", 3},
    {"sh", "Shell script", 3},
    {"app", "Application bundle", 4},
    {"workflow", "Automation workflow", 3},
    {"webloc", "Web shortcut", 1},
    // What a Linux desktop installs from, mounts or runs.
    {"deb", "Software package", 4},
    {"rpm", "Software package", 4},
    {"flatpak", "Flatpak bundle", 4},
    {"flatpakref", "Flatpak reference", 4},
    {"snap", "Snap package", 4},
    {"appimage", "AppImage application", 4},
    {"run", "Self-extracting installer", 4},
    {"iso", "Disk image", 2},
    {"bash", "Shell script", 3},
    {"zsh", "Shell script", 3},
    {"ksh", "Shell script", 3},
    {"csh", "Shell script", 3},
}};

// A name drawn differently from what it is outranks every type: whatever it claims to be, it
// was made to be opened by mistake.
constexpr int misleadingNamePriority = 5;

// For a name reported only for a suspicious word; reviewPriority also returns it for a name with
// no finding at all.
constexpr int unlistedPriority = 1;

constexpr std::array<std::string_view, 3> suspiciousWords{"crack", "keygen", "patcher"};

// These extensions are exempt from the suspicious-word test only: "crack.md" gives no finding, but
// a misleading name ending in "md" still does.
constexpr std::array<std::string_view, 14> safeTextExtensions{
    "txt", "md", "markdown", "json", "yaml", "yml", "plist", "swift", "js", "ts", "py", "rb", "go", "rs",
};

// The result points into the constant table, so it stays valid for the whole run; null means that
// no row has this extension.
const ReviewRule* ruleFor(const Platform::FileURL& url)
{
    const auto extension = Platform::Text::lowercased(url.pathExtension());
    const auto rule = std::find_if(reviewRules.begin(), reviewRules.end(),
                                   [&extension](const ReviewRule& rule) { return rule.extension == extension; });
    return rule == reviewRules.end() ? nullptr : &*rule;
}

// The static initializer runs once, on first use, even when threads race for it. A failed opening
// is remembered as null and not tried again; appendLookAlike then keeps characters as they are.
const USpoofChecker* spoofChecker()
{
    static const USpoofChecker* const checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        USpoofChecker* opened = uspoof_open(&status);
        return U_SUCCESS(status) ? opened : nullptr;
    }();
    return checker;
}

// The characters a non-ASCII character is drawn like, for instance "." for U+2024 ONE DOT LEADER
// or "s" for the Cyrillic letter dze; the character itself when it resembles nothing else.
void appendLookAlike(UChar32 character, std::string& shown)
{
    char encoded[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(encoded, length, character);
    char skeleton[64];
    UErrorCode status = U_ZERO_ERROR;
    const auto* checker = spoofChecker();
    const auto written =
        checker ? uspoof_getSkeletonUTF8(checker, 0, encoded, length, skeleton, sizeof skeleton, &status) : 0;
    // If the checker is absent, reports an error or needs more than the 64 bytes, the character
    // stands for itself, so no partial skeleton reaches the name.
    if (checker && U_SUCCESS(status) && written <= static_cast<std::int32_t>(sizeof skeleton))
        shown.append(skeleton, static_cast<std::size_t>(written));
    else
        shown.append(encoded, static_cast<std::size_t>(length));
}

// The text after the last dot, as a URL's path extension reads it.
std::string_view extensionOf(std::string_view name)
{
    // A leading dot marks a hidden file, not an extension: ".profile" gives an empty result, and
    // so does a name ending in a dot.
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : name.substr(dot + 1);
}

bool isPlainExtension(std::string_view extension)
{
    return !extension.empty() && std::all_of(extension.begin(), extension.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// U8_NEXT gives a negative value for malformed bytes; testing for it first keeps it away from the
// category lookup and makes such bytes separate tokens.
bool isTokenCharacter(UChar32 character)
{
    return character >= 0 && (U_GET_GC_MASK(character) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

}  // namespace

// Walks the name once and compares each token when the character after it ends it. "my-crack_v2"
// splits into "my", "crack" and "v2" and matches, while "firecracker" and "crack2" are single
// tokens and do not. Adjacent separators give empty tokens, which equal no listed word.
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
    // The last token has no separator after it, so it is tested here; a name that is just "keygen"
    // is found only by this line.
    return tokenEndsAt(length);
}

// Rebuilds the name as it looks, then compares the extension a reader sees with the one the bytes
// hold.
bool misleadingFilename(std::string_view name)
{
    // A name of ASCII alone can hold neither a bidirectional control nor a non-ASCII look-alike,
    // so the common case ends before ICU is used.
    if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    const auto length = static_cast<std::int32_t>(name.size());
    std::string shown;
    shown.reserve(name.size());
    for (std::int32_t offset = 0; offset < length;) {
        const auto start = offset;
        UChar32 character = 0;
        U8_NEXT(name.data(), offset, length, character);
        // Malformed bytes decode to a negative value and so take this branch too, which means
        // appendLookAlike gets only real code points. ASCII must not go through the skeleton,
        // which may change ordinary letters, as "m" becomes "rn".
        if (character < 0x80) {
            // ASCII, or a byte that is no character at all: kept as it is.
            shown.append(name.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start)));
            continue;
        }
        // Bidirectional controls reorder what follows them on screen.
        if (u_hasBinaryProperty(character, UCHAR_BIDI_CONTROL))
            return true;
        appendLookAlike(character, shown);
    }
    const auto shownExtension = extensionOf(shown);
    return isPlainExtension(shownExtension) && shownExtension != extensionOf(name);
}

std::optional<std::string> reviewDetail(const Platform::FileURL& url)
{
    if (misleadingFilename(url.lastPathComponent()))
        return std::string(misleadingFilenameDetail);
    if (const auto* rule = ruleFor(url))
        return std::string(rule->detail);
    const auto extension = Platform::Text::lowercased(url.pathExtension());
    const bool isSafeText =
        std::find(safeTextExtensions.begin(), safeTextExtensions.end(), extension) != safeTextExtensions.end();
    // The word list is lower case, so the name is lowered first: "KeyGen.zip" matches as "keygen",
    // whereas "KeyGen.txt" is exempt.
    if (!isSafeText && suspiciousFilenamePattern(Platform::Text::lowercased(url.lastPathComponent())))
        return std::string(suspiciousFilenameDetail);
    return std::nullopt;
}

// The tests must stay in the order reviewDetail uses, or the priority would belong to a different
// finding than the text.
int reviewPriority(const Platform::FileURL& url)
{
    if (misleadingFilename(url.lastPathComponent()))
        return misleadingNamePriority;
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
