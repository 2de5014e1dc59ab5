/*
 * Turns values into placeholders such as "<path:skipped-1>" and finds out which free texts hold a
 * path. Paths, names and identifiers go straight to placeholder(), while freeText() first asks
 * bearsPath() and lets a text without a path through unchanged. placeholder() looks the value up
 * in the table of its kind and placeholderText() joins prefix, label and number. The four tables
 * share one list of labels and refer to it by index, so entries are only appended, never moved or
 * removed.
 */
#include "CleanerCore/Export/ReportExportRedactionContext.h"

#include "CleanerCore/Export/ExportCharacters.h"
#include "Platform/Foundation/Text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <vector>

namespace CleanerCore {
namespace {

bool isASCII(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// Plain ASCII read as the Unicode scalars it is, without a copy.
struct ASCIIScalars {
    std::string_view text;
    // Right only for bytes below 0x80, so bearsPath() checks isASCII() first; otherwise each byte
    // of a longer sequence would pass for a scalar of its own.
    char32_t operator[](std::size_t index) const { return static_cast<unsigned char>(text[index]); }
    std::size_t size() const { return text.size(); }
};

// The text as Unicode scalars; a byte that is not valid UTF-8 reads as U+FFFD.
std::vector<char32_t> scalars(std::string_view text)
{
    std::vector<char32_t> result;
    result.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        // U8_NEXT moves i forward itself, which is why the loop has no step, and gives a negative
        // c for an ill-formed sequence.
        U8_NEXT(bytes, i, length, c);
        result.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    return result;
}

void appendUTF8(std::string& out, char32_t c)
{
    char buffer[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(buffer), length, static_cast<UChar32>(c));  // c is a valid scalar
    out.append(buffer, static_cast<std::size_t>(length));
}

// Letters, marks and numbers (general categories L, M and N).
bool isAlphanumeric(char32_t c)
{
    // The mask has a single bit set, that of the character's category, so one test covers all
    // three groups.
    const auto mask = U_GET_GC_MASK(static_cast<UChar32>(c));
    return (mask & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

bool isNameCharacter(char32_t c)
{
    return isAlphanumeric(c) || c == U'.' || c == U'_' || c == U'-';
}

// Closing quotation marks count as well, closing brackets do not: "(/usr" has its slash at a
// boundary, ")/usr" has not. The colon and the equals sign catch forms such as "path=/usr".
bool isOpeningDelimiter(char32_t c)
{
    constexpr char32_t delimiters[] = {U'"',      U'\'', U'`', U'\u201C', U'\u201D', U'\u2018', U'\u2019', U'(',
                                       U'[',      U'{',  U'<', U',',      U':',      U';',      U'='};
    return std::find(std::begin(delimiters), std::end(delimiters), c) != std::end(delimiters);
}

// Any white space or control character ends the word before a path, not only the usual
// spaces and line breaks: a tab or another control before "/home/…" must not hide the path.
// `Text` is a sequence of Unicode scalars: a vector of them, or plain ASCII as it stands.
template <typename Text>
bool isAtBoundary(const Text& text, std::size_t index)
{
    // Also keeps index - 1 below from wrapping around.
    if (index == 0)
        return true;
    const char32_t before = text[index - 1];
    return ExportCharacters::isWhiteSpaceOrControl(before) || Platform::Text::isWhitespaceOrNewline(before) ||
           isOpeningDelimiter(before);
}

// Looks for "~/name" or "~user/" at a boundary. The user part is not checked against real
// accounts, so "~5/10" counts too: next moves from 1 past the "5" to 2, where the slash is.
template <typename Text>
bool containsHomeRelativePath(const Text& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'~' || !isAtBoundary(text, i))
            continue;
        std::size_t next = i + 1;
        if (next + 1 < text.size() && text[next] == U'/' && isNameCharacter(text[next + 1]))
            return true;  // "~/name"
        // For a bare "~/" this loop stops at once with next still at i + 1, and the test after it
        // then rejects the text.
        while (next < text.size() && isNameCharacter(text[next]))
            ++next;
        if (next > i + 1 && next < text.size() && text[next] == U'/')
            return true;  // "~user/"
    }
    return false;
}

template <typename Text>
bool containsAbsolutePath(const Text& text)
{
    // Written as i + 1 so that an empty text does not wrap around; a slash at the very end has no
    // name after it and is never a match.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == U'/' && isAtBoundary(text, i) && isNameCharacter(text[i + 1]))
            return true;
    return false;
}

bool containsFileURL(std::string_view text)
{
    constexpr std::string_view scheme = "file://";
    const auto matches = [&](std::size_t at) {
        for (std::size_t k = 0; k < scheme.size(); ++k) {
            char c = text[at + k];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != scheme[k])
                return false;
        }
        return true;
    };
    for (std::size_t at = 0; at + scheme.size() <= text.size(); ++at)
        if (matches(at))
            return true;
    return false;
}


}  // namespace

ReportExportRedactionContext ReportExportRedactionContext::forPrivacyMode(ReportExportPrivacyMode privacyMode)
{
    ReportExportRedactionContext context;
    // Only the full mode keeps values, so a mode added later would redact unless it is handled
    // here.
    context.keepsValues_ = privacyMode == ReportExportPrivacyMode::full;
    return context;
}

std::string ReportExportRedactionContext::path(std::string_view value, std::string_view label)
{
    return placeholder(paths_, "<path:", value, label);
}

std::string ReportExportRedactionContext::name(std::string_view value, std::string_view label)
{
    return placeholder(names_, "<name:", value, label);
}

std::string ReportExportRedactionContext::identifier(std::string_view value, std::string_view label)
{
    return placeholder(identifiers_, "<id:", value, label);
}

std::string ReportExportRedactionContext::freeText(std::string_view text, std::string_view label)
{
    // A full export returns before the text is searched for a path.
    if (keepsValues_ || !bearsPath(text))
        return std::string(text);
    return placeholder(freeTexts_, "<text:", text, label);
}

bool ReportExportRedactionContext::bearsPath(std::string_view text)
{
    if (text.empty())
        return false;
    if (containsFileURL(text))
        return true;
    // Plain ASCII is its own sequence of scalars, so it is read as it stands, without a copy.
    if (isASCII(text))
        return containsHomeRelativePath(ASCIIScalars{text}) || containsAbsolutePath(ASCIIScalars{text});
    // Decoding is needed here so that typographic quotation marks, wide spaces and letters outside
    // ASCII are recognised as boundaries and name characters.
    const auto characters = scalars(text);
    return containsHomeRelativePath(characters) || containsAbsolutePath(characters);
}

// Works in two passes: first every other character becomes "-", then the pieces between dashes are
// joined by single ones. "Skipped  Reason!" becomes "skipped--reason-" and then "skipped-reason".
std::string ReportExportRedactionContext::sanitizedLabel(std::string_view label)
{
    std::string mapped;
    for (const char32_t c : scalars(label)) {
        if (!isAlphanumeric(c)) {
            mapped += '-';
        } else if (c < 0x80) {
            mapped += static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
        } else {
            std::string scalar;
            appendUTF8(scalar, c);
            mapped += Platform::Text::lowercased(scalar);  // per scalar, so no context rules apply
        }
    }
    std::string result;
    std::size_t start = 0;
    // Each round takes one piece up to the next dash and drops it if empty, which removes leading,
    // trailing and repeated dashes. After the last piece start is one past the size, which ends
    // the loop.
    while (start <= mapped.size()) {
        auto end = mapped.find('-', start);
        if (end == std::string::npos)
            end = mapped.size();
        if (end > start) {
            if (!result.empty())
                result += '-';
            result.append(mapped, start, end - start);
        }
        start = end + 1;
    }
    return result.empty() ? "item" : result;
}

std::string ReportExportRedactionContext::placeholder(Placeholders& map, std::string_view prefix,
                                                      std::string_view value, std::string_view label)
{
    // An empty value stays empty and uses up no number, so a missing value still shows as missing.
    if (keepsValues_ || value.empty())
        return std::string(value);
    // Plain ASCII is already composed, so it is looked up as it is, without a copy.
    const auto key = isASCII(value) ? std::string() : Platform::Text::composed(value);
    const std::string_view lookup = key.empty() ? value : std::string_view(key);
    return placeholderText(prefix, map.placeholder(lookup, [&] { return labelIndex(label); }));
}

std::string ReportExportRedactionContext::placeholderText(std::string_view prefix,
                                                          const Placeholder& placeholder) const
{
    const auto& label = labels_[placeholder.label].sanitized;
    const auto number = std::to_string(placeholder.number);
    std::string text;
    // The 2 is for "-" and ">": "<path:skipped-3>" takes 6 + 7 + 1 + 2 = 16 bytes.
    text.reserve(prefix.size() + label.size() + number.size() + 2);
    text.append(prefix).append(label).append("-").append(number).append(">");
    return text;
}

// Searches by the label as given, so each distinct label is sanitized once. An index stays valid
// when the vector grows, which a pointer to the entry would not.
std::uint32_t ReportExportRedactionContext::labelIndex(std::string_view label)
{
    const auto found = std::find_if(labels_.begin(), labels_.end(), [&](const Label& known) { return known.given == label; });
    if (found != labels_.end())
        return static_cast<std::uint32_t>(found - labels_.begin());
    labels_.push_back(Label{std::string(label), sanitizedLabel(label)});
    return static_cast<std::uint32_t>(labels_.size() - 1);
}

}  // namespace CleanerCore
