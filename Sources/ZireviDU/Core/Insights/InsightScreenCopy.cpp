/*
 * Builds the sentences of the insight screens from counts, ready-formatted sizes and scanner
 * findings, in the one language the object was made for. Sentences with values mostly branch on
 * isKorean(): Korean is put together in place, while the other languages fill an English template
 * first and have the filled sentence translated. Fixed pairs go through text(), and the ones that
 * differ by list are picked from a table by list kind. A finding's line runs from insightDetail
 * through reviewDetail to reviewAgeText, each placing the next one's result in its own sentence.
 * The methods change no state, so their order of calls is free.
 */
#include "ZireviDU/Core/Insights/InsightScreenCopy.h"

#include "CleanerCore/Model/ByteSizeFormatter.h"
#include "Platform/Foundation/Text.h"
#include "ZireviDU/Core/Copy/CopyValues.h"
#include "ZireviDU/Core/Localization/EnglishCopy.h"
#include "ZireviDU/Core/Localization/LocaleFormatting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace ZireviDU {

using namespace CopyValues;
using CleanerCore::FileInsightKind;

namespace {

// Has to match the start of the scanner's English detail exactly, separator and last space
// included: insightDetail recognizes a duplicate set by it and then cuts it off to get at the
// number.
constexpr std::string_view duplicateSetPrefix = "Duplicate set · ";
// The leading space belongs to it, so that cutting it from "3 copies" leaves "3" without a blank.
constexpr std::string_view copiesSuffix = " copies";

// The texts of one list, each an English and Korean pair; sectionTitle, noItemsDescription and
// controlDescription each read one of them.
struct SectionTexts {
    CopyText title;
    CopyText noItems;
    CopyText control;
};

// Indexed by the list's position.
constexpr std::array<SectionTexts, 4> sectionTexts{{
    {{"Large File Candidates", "대용량 파일"},
     {"No older large files matched, or recently modified files are being held back from this review list.",
      "표시할 오래된 대용량 파일이 없거나 최근 수정된 파일은 검토 목록에서 보류되었습니다."},
     {"Only older large files are listed; recently modified files are held back. Review paths and names before "
      "moving selected items to Trash.",
      "오래된 대용량 파일만 표시하고 최근 수정된 파일은 보류합니다. 경로와 파일명을 확인한 뒤 선택한 항목만 "
      "휴지통으로 이동하세요."}},
    {{"Downloads Folder", "다운로드 폴더"},
     {"No older Downloads items matched, or recent downloads are being held back from this review list.",
      "표시할 오래된 다운로드 항목이 없거나 최근 다운로드는 검토 목록에서 보류되었습니다."},
     {"Only older Downloads items are listed; recent downloads are held back. Review size and modified date before "
      "moving selected items to Trash.",
      "오래된 다운로드 항목만 표시하고 최근 다운로드는 보류합니다. 크기와 수정 시점을 검토한 뒤 선택한 항목만 "
      "휴지통으로 이동하세요."}},
    {{"Duplicate Candidates", "중복 파일"},
     {"No hash-confirmed duplicate groups were found, or no extra copies are currently selectable.",
      "해시가 같은 중복 묶음이 없거나 현재 선택 가능한 추가 사본이 없습니다."},
     {"Duplicate candidates share the same hash. The keeper favors document/media locations and older copies; only "
      "extras are selectable.",
      "중복 항목은 해시가 같은 파일입니다. 각 묶음에서 남겨 둘 항목을 먼저 표시하고 나머지만 선택합니다."}},
    {{"Installers & Scripts Review", "설치/스크립트 검토"},
     {"No matching candidates were found or accessible in the scan scope.",
      "스캔 범위에 해당 항목이 없거나 접근 권한이 없어 건너뛰었습니다."},
     {"Installers, scripts, and configuration profiles are shown for review. This tab is reveal-only; inspect items "
      "in the file manager before deleting.",
      "설치 파일, 스크립트, 구성 프로파일을 검토용으로 표시합니다. 이 탭에서는 삭제 대신 파일 관리자에서 직접 "
      "확인하세요."}},
}};

// The enumerator's value is the row number, so the rows of sectionTexts must keep the order of
// InsightListKind: duplicates has the value 2 and reads the third row. The index is used
// unchecked, so a new kind needs its row at the same position.
const SectionTexts& textsOf(InsightListKind kind)
{
    return sectionTexts[static_cast<std::size_t>(kind)];
}

// The scanner's kind texts of review findings, for Korean.
constexpr std::array<CopyText, 18> findingDetails{{
    {"Large file", "대용량 파일"},
    {"Downloads item", "다운로드 항목"},
    {"Installer package", "설치 패키지"},
    {"Disk image", "디스크 이미지"},
    {"Configuration profile", "구성 프로파일"},
    {"Executable command script", "실행 가능한 명령 스크립트"},
    {"Shell script", "셸 스크립트"},
    {"Application bundle", "앱 번들"},
    {"Automation workflow", "자동화 워크플로"},
    {"Web shortcut", "웹 바로가기"},
    {"Suspicious filename pattern", "검토가 필요한 파일명 패턴"},
    {"Software package", "소프트웨어 패키지"},
    {"Flatpak bundle", "Flatpak 번들"},
    {"Flatpak reference", "Flatpak 참조 파일"},
    {"Snap package", "Snap 패키지"},
    {"AppImage application", "AppImage 앱"},
    {"Self-extracting installer", "자동 압축 해제 설치 파일"},
    {"Misleading file name", "실제와 다르게 보이는 파일 이름"},
}};

// Works on its own copy of the text and erases each match in place. `piece` must not be empty: an
// empty one is found at every position and erasing it removes nothing, so the loop would not end.
// The calls here pass the two constants above.
std::string removingAll(std::string text, std::string_view piece)
{
    // The search goes on from the same position after an erase, because the rest of the text has
    // moved up to it.
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) {
        text.erase(at, piece.size());
    }
    return text;
}

}  // namespace

// Clamps before formatting, so the formatter is not handed a negative figure: -5 and 0 give the
// same text.
std::string InsightScreenCopy::byteSize(std::int64_t bytes) const
{
    return CleanerCore::ByteSizeFormatter::string(bytes > 0 ? bytes : 0, rawValue(language));
}

std::string InsightScreenCopy::text(const CopyText& literal) const
{
    return copy_.text(literal);
}

// For a fixed English sentence that has no Korean partner in a CopyText. Sentences with values
// call localized on the result of EnglishCopy::format instead. The one caller here has already
// returned for Korean.
std::string InsightScreenCopy::localized(const std::string& english) const
{
    return localizedEnglishCopy(language, english);
}

std::string InsightScreenCopy::sectionTitle(InsightListKind kind) const
{
    return text(textsOf(kind).title);
}

std::string InsightScreenCopy::noItemsDescription(InsightListKind kind) const
{
    return text(textsOf(kind).noItems);
}

std::string InsightScreenCopy::controlDescription(InsightListKind kind) const
{
    return text(textsOf(kind).control);
}

// An empty optional is unequal to every list kind, so "no list pending" falls to the general text
// without a test of its own.
std::string InsightScreenCopy::cleanConfirmationTitle(std::optional<InsightListKind> pending) const
{
    return pending == InsightListKind::duplicates
               ? text({"Move selected duplicate extras to Trash?", "선택한 추가 사본을 휴지통으로 이동할까요?"})
               : text({"Move selected items to Trash?", "선택 항목을 휴지통으로 이동할까요?"});
}

// Uses the same test as the title and the message, so the three parts of a confirmation agree as
// long as they are given the same `pending`.
std::string InsightScreenCopy::cleanConfirmationButtonTitle(std::optional<InsightListKind> pending) const
{
    return text(pending == InsightListKind::duplicates ? InsightText::moveExtras : InsightText::moveSelected);
}

// Duplicates need their own sentence because it also promises that the keeper files stay
// unselected; the other lists, and none, share the general one. `count` and `bytes` are inserted
// as given, so both must describe the same selection.
std::string InsightScreenCopy::cleanConfirmationMessage(std::optional<InsightListKind> pending, std::int64_t count,
                                                        std::string_view bytes) const
{
    return pending == InsightListKind::duplicates ? confirmDuplicateExtrasMoveMessage(count, bytes)
                                                  : copy_.confirmMoveMessage(count, bytes);
}

// `bytes` is text that is already formatted and goes in unchanged; only the count is turned into
// digits here.
std::string InsightScreenCopy::confirmDuplicateExtrasMoveMessage(std::int64_t count, std::string_view bytes) const
{
    if (isKorean()) {
        return "선택한 중복 추가 사본 " + Platform::Text::decimal(count) + "개(" + std::string(bytes) +
               ")만 휴지통으로 이동합니다. 남겨 둘 항목은 선택되지 않은 상태로 남아 있으며, 경로를 다시 확인한 뒤 "
               "계속하세요.";
    }
    // CopyValues:: is written out in spite of the using directive: the parameter `count` and the
    // member byteSize are found first and would hide the helpers of the same names.
    return EnglishCopy::format("This will move {0} selected duplicate extras ({1}) to Trash. Keeper files remain "
                               "unselected; continue only after reviewing paths.",
                               {CopyValues::count(count), CopyValues::byteSize(bytes)})
        .localized(language);
}

// Reads name, folder, size, safety, detail, badge, which is not the order of the parameters. An
// absent folder or badge becomes an empty view and is dropped by the same test as a blank part, so
// a name "a.zip" with size "2 MB" and nothing else lists just these two.
std::string InsightScreenCopy::fileSelectionAccessibilityLabel(std::string_view displayName, std::string_view sizeText,
                                                               std::string_view safetyName,
                                                               std::string_view detailName,
                                                               const std::optional<std::string>& badgeName,
                                                               std::string_view folder) const
{
    std::vector<std::string> parts;
    // The badge is viewed, not copied; the view stays valid because the caller's string outlives
    // the loop.
    for (const std::string_view part : {displayName, folder, sizeText, safetyName, detailName,
                                        std::string_view(badgeName ? *badgeName : std::string_view())}) {
        std::string trimmed = Platform::Text::trimmed(part);
        if (!trimmed.empty()) {
            parts.push_back(std::move(trimmed));
        }
    }
    // Every part was blank, so the list formatter is not asked to join nothing.
    if (parts.empty()) {
        return {};
    }
    std::string listed = LocaleFormatting::conjunctiveList(parts, ZireviDU::locale(language));
    // An empty result from the locale's list form falls back to a plain comma list, so the parts
    // gathered above are not lost.
    return listed.empty() ? joined(parts, ", ") : listed;
}

std::string InsightScreenCopy::duplicateReviewCenterSubtitle(std::int64_t groupCount, std::int64_t fileCount) const
{
    if (isKorean()) {
        return Platform::Text::decimal(groupCount) + "개 중복 묶음 · " + Platform::Text::decimal(fileCount) + "개 파일";
    }
    return EnglishCopy::format("{0} duplicate groups · {1} files", {CopyValues::count(groupCount), CopyValues::count(fileCount)})
        .localized(language);
}

// `index` is printed as passed, with nothing added: a caller counting from 0 has to add one for
// its first group to read 1.
std::string InsightScreenCopy::duplicateGroupTitle(std::int64_t index, std::int64_t copyCount) const
{
    if (isKorean()) {
        return "중복 묶음 " + Platform::Text::decimal(index) + " · " + Platform::Text::decimal(copyCount) + "개 사본";
    }
    return EnglishCopy::format("Duplicate group {0} · {1} copies", {CopyValues::count(index), CopyValues::count(copyCount)})
        .localized(language);
}

// Both sizes go in as the caller formatted them. The first covers all extra copies, the second the
// part that can be selected now; nothing here compares the two.
std::string InsightScreenCopy::duplicateGroupByteSummary(std::string_view totalExtraBytes,
                                                         std::string_view selectableExtraBytes) const
{
    if (isKorean()) {
        return "추가 사본 총량 " + std::string(totalExtraBytes) + " · 현재 선택 가능 " + std::string(selectableExtraBytes);
    }
    return EnglishCopy::format("Total extra-copy bytes {0} · currently selectable {1}",
                               {CopyValues::byteSize(totalExtraBytes), CopyValues::byteSize(selectableExtraBytes)})
        .localized(language);
}

// Each test relies on the ones before it, so their order matters. With 5 extras of which 4 are
// selectable, 0 selected gives "0 selected / 4 selectable", 2 gives "Partially selected: 2 / 4"
// and 4 gives "All 4 selectable extras selected", each followed by the 5 extra copies.
std::string InsightScreenCopy::duplicateGroupSelectionSummary(std::int64_t selected, std::int64_t selectable,
                                                              std::int64_t totalExtras) const
{
    const std::string total = Platform::Text::decimal(totalExtras);
    // Must come first: with nothing selectable, a selected count of 0 would otherwise read as "0
    // selected / 0 selectable" instead of saying that no choice is possible.
    if (selectable <= 0) {
        return isKorean() ? "추가 사본 " + total + "개 · 현재 선택 가능한 항목 없음"
                          : EnglishCopy::format("{0} extra copies · none currently selectable", {CopyValues::count(totalExtras)})
                                .localized(language);
    }
    // The text holds a literal 0, so a negative count also reads as none selected.
    if (selected <= 0) {
        return isKorean() ? "선택 0개 / 선택 가능 " + Platform::Text::decimal(selectable) + "개 · 추가 사본 " + total + "개"
                          : EnglishCopy::format("0 selected / {0} selectable · {1} extra copies",
                                                {CopyValues::count(selectable), CopyValues::count(totalExtras)})
                                .localized(language);
    }
    if (selected < selectable) {
        return isKorean() ? "일부 선택: " + Platform::Text::decimal(selected) + "개 / 선택 가능 " + Platform::Text::decimal(selectable) +
                                "개 · 추가 사본 " + total + "개"
                          : EnglishCopy::format("Partially selected: {0} / {1} selectable · {2} extra copies",
                                                {CopyValues::count(selected), CopyValues::count(selectable), CopyValues::count(totalExtras)})
                                .localized(language);
    }
    // Reached when `selected` equals or exceeds `selectable`. The number printed is `selectable`,
    // so 5 selected of 4 still reads as all 4.
    return isKorean() ? "선택 가능한 추가 사본 " + Platform::Text::decimal(selectable) + "개 모두 선택됨 · 추가 사본 " + total + "개"
                      : EnglishCopy::format("All {0} selectable extras selected · {1} extra copies",
                                            {CopyValues::count(selectable), CopyValues::count(totalExtras)})
                            .localized(language);
}

// The Korean sentence has one form for every count and returns before the singular test. In
// English, 1 has a whole sentence of its own to translate; other counts, 0 included, fill the
// plural template.
std::string InsightScreenCopy::duplicateSelectedExtrasSubtitle(std::int64_t count) const
{
    if (isKorean()) {
        return "선택한 추가 사본 " + Platform::Text::decimal(count) + "개가 휴지통으로 이동됩니다";
    }
    if (count == 1) {
        return localized("1 selected extra will be moved to Trash");
    }
    return EnglishCopy::format("{0} selected extras will be moved to Trash", {CopyValues::count(count)})
        .localized(language);
}

// One count covers both items held back as recent and items that could not be read, so the
// sentence names both reasons and ties the number to neither.
std::string InsightScreenCopy::skippedBody(std::int64_t count) const
{
    if (isKorean()) {
        return Platform::Text::decimal(count) +
               "개 항목은 최근 수정되어 오래된 파일 검토에서 보류되었거나, 계정 권한 또는 읽기 제한 때문에 "
               "건너뛰었습니다. 최근 보류 항목은 권한 오류가 아니며, 충분히 시간이 지난 뒤 다시 스캔하면 검토 목록에 "
               "나타날 수 있습니다.";
    }
    return EnglishCopy::format("{0} items were held back from older-file review because they were recently "
                               "modified, or skipped because access/attributes could not be read. Recent holdbacks "
                               "are not permission errors and may appear after they age, then you scan again.",
                               {CopyValues::count(count)})
        .localized(language);
}

std::string InsightScreenCopy::itemsScannedCount(std::int64_t count) const
{
    if (isKorean()) {
        return Platform::Text::decimal(count) + "개 항목 스캔";
    }
    return EnglishCopy::format("{0} items scanned", {CopyValues::count(count)}).localized(language);
}

// Decides by kind first, then by the scanner's English text. Large files and downloads show the
// age of their last change, and their `detail` is not read. A duplicate set is rebuilt from its
// number, with the keeper summary added when there is one. Other details are looked up in
// findingDetails. So `referenceDate` matters only to the first case and `keeperRecommendation`
// only to the second.
std::string InsightScreenCopy::insightDetail(
    const CleanerCore::FileInsight& file,
    const std::optional<CleanerCore::DuplicateKeeperRecommendation>& keeperRecommendation,
    Platform::Date referenceDate) const
{
    if (file.kind == FileInsightKind::largeFile || file.kind == FileInsightKind::download) {
        // These two rows are taken by position and must stay first in findingDetails; the loop
        // below finds rows by their English text.
        const CopyText base = file.kind == FileInsightKind::largeFile ? findingDetails[0] : findingDetails[1];
        return reviewDetail(text(base), file.lastModified, referenceDate);
    }
    const std::string& detail = file.detail;
    if (detail.starts_with(duplicateSetPrefix)) {
        // The scanner writes the detail in English: it is said again in the copy's language.
        const std::string copies = removingAll(removingAll(detail, duplicateSetPrefix), copiesSuffix);
        // "Duplicate set · 3 copies" has become "3" here. It is filled in as text and never
        // parsed, so whatever stands between prefix and suffix is carried over.
        const std::string set = copy_.format({"Duplicate set · {0} copies", "중복 묶음 · {0}개 사본"}, {shown(copies)});
        if (keeperRecommendation) {
            return set + " · " + copy_.duplicateKeeperRecommendationSummary(*keeperRecommendation);
        }
        return set;
    }
    for (const CopyText& known : findingDetails) {
        // Compares the whole text, case included, so a wording changed in the scanner must be
        // changed in the table as well.
        if (detail == known.english) {
            return text(known);
        }
    }
    // A detail the table does not hold is shown in the scanner's own words, whatever the language.
    return detail;
}

// `base` must already be in the copy's language, as insightDetail ensures through text(): it is
// set into the sentence as a value, like the age. Without a modification date the base stands
// alone.
std::string InsightScreenCopy::reviewDetail(std::string_view base, const std::optional<Platform::Date>& lastModified,
                                            Platform::Date referenceDate) const
{
    if (!lastModified) {
        return std::string(base);
    }
    const std::string age = reviewAgeText(*lastModified, referenceDate);
    if (isKorean()) {
        return std::string(base) + " · " + age + " 전 수정";
    }
    return EnglishCopy::format("{0} · modified {1} ago", {shown(base), shown(age)}).localized(language);
}

// Gives the age in the largest unit that fits at least once, in whole units with the rest dropped:
// 90000 seconds (25 hours) is "1 day", 7200 is "2 hours", and 59 is "1 minute".
std::string InsightScreenCopy::reviewAgeText(Platform::Date since, Platform::Date now) const
{
    double seconds = now.secondsSince(since);
    // Written as a negation because every comparison with NaN is false: `seconds <= 0` would let
    // it through to the cast below.
    if (!(seconds > 0)) {
        seconds = 0;  // a date in the future (or a damaged one) reads as just now
    }
    // `length` is in seconds. `one` is a complete text without a placeholder, `many` takes the
    // number as {0}.
    struct Unit {
        double length;
        CopyText one;
        CopyText many;
    };
    // Longest first, since the loop stops at the first unit that fits; with minutes in front, two
    // days would read as 2880 minutes.
    static constexpr std::array<Unit, 3> units{{
        {86400, {"1 day", "1일"}, {"{0} days", "{0}일"}},
        {3600, {"1 hour", "1시간"}, {"{0} hours", "{0}시간"}},
        {60, {"1 minute", "1분"}, {"{0} minutes", "{0}분"}},
    }};
    // Ages under 60 seconds match no row and keep this default, the minute.
    const Unit* unit = &units.back();
    for (const Unit& candidate : units) {
        if (seconds >= candidate.length) {
            unit = &candidate;
            break;
        }
    }
    // Cut towards zero, and kept inside the 64-bit range whatever the dates hold.
    const double whole = std::min(std::trunc(seconds / unit->length), 9.0e18);
    // The cap of 9.0e18 lies below the largest 64-bit value, about 9.22e18, so the conversion is
    // defined even for an infinite age.
    const auto n = static_cast<std::int64_t>(whole);
    // 0 and 1 share the singular text, so an age never reads as 0 minutes.
    return n < 2 ? text(unit->one) : copy_.format(unit->many, {CopyValues::count(n)});
}

}  // namespace ZireviDU
