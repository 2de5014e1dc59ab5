/*
 * Words the evidence shown beside scan results: storage timeline points, skipped items, category
 * names and explanations, and the longer texts that describe one cleanup candidate. Most texts are
 * rows of constexpr tables picked by an enum's position, but skip reasons are found by comparing
 * their English text. Categories take Korean from tables here and otherwise pass the shared
 * English wording through localized(). The candidate texts are assembled from strings the caller
 * has already worded, so they add labels and order but look nothing up. Nothing is stored between
 * calls.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include "CleanerCore/Model/ByteSizeFormatter.h"
#include "ZireviDU/Core/Copy/CopyValues.h"
#include "Platform/Foundation/Text.h"
#include "ZireviDU/Core/Localization/RedozuLocalizer.h"

#include <algorithm>
#include <array>

namespace ZireviDU {

using namespace CopyValues;

namespace {

// Indexed by the point kind's position.
constexpr std::array<CopyText, 6> timelineTitles{{
    {"Current free space", "현재 여유 공간"},
    {"Low free-space reminder", "여유 공간 낮음"},
    {"Cleanup scan estimate", "정리 가능 용량"},
    {"Review opportunity", "추가 검토 항목"},
    {"Trash move recorded", "휴지통 이동 기록"},
    {"Space recovered record", "확보된 여유 공간"},
}};

// {0} is the point's item count.
constexpr std::array<CopyText, 6> timelineDetails{{
    {"Current snapshot", "현재 스냅샷"},
    {"Current snapshot", "현재 스냅샷"},
    {"{0} candidates · review required", "{0}개 항목 · 검토 필요"},
    {"{0} items · review opportunity", "{0}개 항목 · 추가 검토"},
    {"{0} items · pending recovery", "{0}개 항목 · 확보 전"},
    {"{0} items · recovered", "{0}개 항목 · 확보됨"},
}};

// {0} and {1} are the point's two sizes, {2} the title of the section it leads to.
constexpr std::array<CopyText, 6> timelineBodies{{
    {"{0} free, {1} used. This is the current snapshot.", "{0} 여유, {1} 사용 중인 현재 스냅샷입니다."},
    {"Free space is low. Open {2} to review candidates. Nothing runs automatically.",
     "여유 공간이 낮습니다. {2}에서 항목을 검토하세요. 자동 정리는 실행하지 않습니다."},
    {"{0} is the latest cleanup scan estimate that still needs review. Nothing is moved to Trash before you choose "
     "items.",
     "{0}는 최근 정리 스캔에서 찾은 정리 가능 용량입니다. 항목을 확인하기 전에는 휴지통으로 이동하지 않습니다."},
    {"{0} review opportunity in {2}. It is not added to scan estimates as one recovery total.",
     "{2}에서 {0} 규모의 추가 검토 항목을 찾았습니다. 다른 예상치와 합산하지 않습니다."},
    {"{0} was moved to Trash. It is pending recovery; free space increases after Trash is emptied.",
     "{0}를 휴지통으로 옮긴 기록입니다. 아직 확보된 여유 공간은 아니며, 실제 여유 공간은 휴지통을 비운 뒤 늘어납니다."},
    {"{0} was recovered by a cleanup record. Remaining estimate is {1}.",
     "{0}의 여유 공간이 실제로 확보된 기록입니다. 아직 처리하지 않은 예상치는 {1}입니다."},
}};

// The scanner's fixed reasons and the two access messages, matched as whole texts.
constexpr std::array<CopyText, 13> knownSkipReasons{{
    {"Folder does not exist", "폴더가 없거나 폴더가 아닙니다."},
    {"Symbolic links are skipped for safety", "안전을 위해 심볼릭 링크는 건너뜁니다."},
    {"Protected user data path", "보호된 사용자 데이터 경로입니다."},
    {"Contains protected user data", "보호된 사용자 데이터가 포함되어 있습니다."},
    {"Recently modified", "최근에 수정되어 건너뜁니다."},
    {"Empty item", "비어 있는 항목입니다."},
    {"Folder inventory limit exceeded", "한 번에 안전하게 확인할 수 있는 항목 수를 초과해 건너뜁니다."},
    {"Duplicate hash budget exceeded", "중복 확인을 위해 한 번에 해시할 수 있는 파일 크기를 초과해 건너뜁니다."},
    {"Could not enumerate folder", "폴더 내용을 확인할 수 없습니다."},
    {"Scan root itself is not a cleanup candidate", "스캔을 시작한 최상위 폴더는 정리할 항목이 아닙니다."},
    {"Could not enumerate package", "패키지 내용을 확인할 수 없습니다."},
    {"Could not start security-scoped access for custom folder. Remove and add the folder again, or check that your "
     "account may read it.",
     "사용자 지정 폴더에 접근할 수 없습니다. 폴더를 다시 추가하거나 계정이 읽을 수 있는지 확인하세요."},
    {"Could not start security-scoped access for the home folder grant. Revoke and re-grant home folder access from "
     "Settings, then rescan.",
     "홈 폴더에 접근할 수 없습니다. 설정에서 홈 폴더 접근을 해제한 뒤 다시 허용하고 스캔하세요."},
}};

// Indexed by the category's position.
constexpr std::array<std::string_view, 13> koreanCategoryNames{
    "사용자 캐시",
    "사용자 로그",
    "Xcode 빌드 산출물",
    "iOS 시뮬레이터 캐시",
    "Redozu 캐시",
    "앱 컨테이너 캐시",
    "앱 그룹 공유 캐시",
    "Xcode 기기 지원 파일",
    "개발 도구 캐시",
    "패키지 매니저 캐시",
    "빌드 아카이브",
    "임시 파일",
    "사용자 지정 폴더",
};

// Indexed by the category's position.
constexpr std::array<std::string_view, 13> koreanCategoryExplanations{
    "",  // named with the cache folder: categoryExplanation
    "이 사용자의 진단 로그 폴더에 쌓인 기록입니다. 문제 분석에 유용할 수 있어 검토 후 정리하세요.",
    "Xcode가 프로젝트별 인덱스와 빌드 중간 산출물(DerivedData)을 보관하는 폴더입니다. 다시 만들 수 있지만 삭제 후 첫 "
    "인덱싱과 빌드는 더 오래 걸립니다.",
    "iOS 시뮬레이터(CoreSimulator)가 런타임과 가상 기기 실행 중 사용하는 캐시 데이터입니다. 시뮬레이터가 실행 중이면 "
    "종료 후에 정리하세요.",
    "이 앱이 자기 캐시 폴더에 만든 캐시입니다. 샌드박스 안에서 정리할 수 있는 범위입니다.",
    "Flatpak 앱마다 따로 두는 캐시(~/.var/app)입니다. 해당 앱이 실행 중이면 다시 만들 수 있습니다.",
    "여러 앱이 공유하는 그룹 컨테이너(GroupContainers) 캐시입니다. 경로에 어떤 앱이 함께 쓰는지 확인한 뒤 정리하세요.",
    "Xcode가 실기기 디버깅과 심볼 처리를 위해 보관하는 지원 파일(DeviceSupport)입니다. 다시 받을 수 있지만 다음 "
    "디버깅 준비가 느려질 수 있습니다.",
    "개발 도구가 만든 캐시와 중간 파일입니다. 실행 중인 도구나 현재 프로젝트가 쓰는 경로인지 확인하세요.",
    "패키지 매니저가 내려받은 캐시입니다. 오프라인 빌드나 고정 의존성에 필요한지 확인한 뒤 정리하세요.",
    "배포 기록, 심볼 처리, 재배포에 필요할 수 있는 빌드 아카이브입니다. 보관 필요성을 먼저 확인하세요.",
    "오래 보관할 의도가 없는 임시 파일들입니다.",
    "사용자가 직접 추가한 폴더입니다. 자동 선택하지 않으며 항상 수동 확인이 필요합니다.",
};

// Indexed by the reason's position.
constexpr std::array<CopyText, 13> recommendationReasons{{
    {"Flagged because apps can regenerate this user cache when needed.",
     "앱이 필요하면 다시 만들 수 있는 사용자 캐시라 정리해도 안전합니다."},
    {"Flagged because diagnostic logs can often be reviewed and removed after debugging.",
     "오래된 진단 로그입니다. 문제 확인이 끝났다면 정리해도 됩니다."},
    {"Flagged because Xcode can rebuild these derived artifacts; confirm the current build state is disposable.",
     "Xcode가 다시 만들 수 있는 빌드 산출물입니다. 현재 빌드가 필요 없는지 확인하세요."},
    {"Flagged because Simulator can recreate this cache; quit running Simulators before review.",
     "iOS 시뮬레이터가 다시 만들 수 있는 캐시입니다. 실행 중인 시뮬레이터를 종료한 뒤 검토하세요."},
    {"Flagged because this is cache data inside this app's limited sandbox scope.",
     "이 앱 샌드박스 안의 캐시 — 샌드박스 안에서 정리할 수 있는 범위입니다."},
    {"Flagged because this app-container cache is usually regenerable after app relaunch.",
     "샌드박스 앱의 캐시 폴더입니다. 해당 앱을 종료한 뒤 정리하세요."},
    {"Flagged as shared-container cache; review the path because multiple apps may use it.",
     "여러 앱이 함께 쓰는 그룹 캐시입니다. 어떤 앱이 공유하는지 확인 후 정리하세요."},
    {"Flagged because Xcode can usually re-download or regenerate device support files; keep versions you still "
     "debug.",
     "Xcode가 다시 받을 수 있는 실기기 지원 파일입니다. 계속 디버깅하는 기기 버전은 보관하세요."},
    {"Flagged as developer-tool cache; confirm active projects or tools no longer need this path.",
     "개발 도구가 만든 캐시입니다. 현재 작업 중인 프로젝트가 쓰는지 확인하세요."},
    {"Flagged as package-manager cache; keep items needed for offline or pinned dependency workflows.",
     "패키지 매니저가 다시 받을 수 있는 캐시입니다. 오프라인 빌드에 필요한 항목은 보관하세요."},
    {"Flagged as a build archive; keep artifacts needed for symbolication, release history, or redistribution.",
     "빌드 아카이브입니다. 배포 기록이나 심볼 처리에 필요한 항목은 보관하세요."},
    {"Flagged because temporary items are not expected to be kept long term.",
     "오래 보관할 의도가 없는 임시 항목입니다."},
    {"Flagged because you explicitly added this folder; manual review is required.",
     "사용자가 직접 추가한 폴더라 자동 선택 없이 수동 확인이 필요합니다."},
}};

// Indexed by the category's position.
constexpr std::array<CopyText, 13> recommendedActions{{
    {"Review the app path, then move stale cache folders to Trash; apps can rebuild them.",
     "오래된 캐시만 휴지통으로 이동하세요. 앱이 필요하면 다시 만듭니다."},
    {"Open logs you still need for debugging; move old reviewed logs to Trash.",
     "디버깅에 필요한 로그는 열어 확인하고, 검토가 끝난 오래된 로그만 휴지통으로 이동하세요."},
    {"Stop Xcode builds and tests first; move to Trash only when current build artifacts are disposable.",
     "Xcode 빌드와 테스트를 멈춘 뒤, 현재 빌드 산출물이 필요 없을 때만 휴지통으로 이동하세요."},
    {"Quit running Simulators and tests first, then move reviewed Simulator caches to Trash.",
     "실행 중인 시뮬레이터와 테스트를 먼저 종료하고, 확인된 시뮬레이터 캐시만 휴지통으로 이동하세요."},
    {"Review this app's sandbox cache and clean only cache data you no longer need.",
     "이 앱 샌드박스 캐시를 검토하고 더 이상 필요 없는 캐시 데이터만 정리하세요."},
    {"Quit the owning app first, then move cache folders that the app can rebuild to Trash.",
     "해당 앱을 먼저 종료한 뒤 다시 만들 수 있는 캐시 폴더만 휴지통으로 이동하세요."},
    {"Review the group identifier and any running matching app; multiple apps may use this path.",
     "공유 컨테이너 식별자와 일치하는 실행 앱이 있는지 확인하세요. 여러 앱이 같은 경로를 사용할 수 있습니다."},
    {"Keep devices and iOS versions you still debug; move only old support folders to Trash.",
     "계속 디버깅하는 기기와 iOS 버전은 보관하고, 오래된 지원 폴더만 휴지통으로 이동하세요."},
    {"Stop active developer tools and builds first; move only caches that current projects no longer need.",
     "실행 중인 개발 도구와 빌드를 멈춘 뒤, 현재 프로젝트가 쓰지 않는 캐시만 휴지통으로 이동하세요."},
    {"Keep caches needed for offline builds or pinned versions; move only re-downloadable items to Trash.",
     "오프라인 빌드나 고정 버전에 필요한 캐시는 남기고, 다시 받을 수 있는 항목만 휴지통으로 이동하세요."},
    {"Keep archives needed for release history, symbolication, or redistribution; move only old artifacts to Trash.",
     "배포 기록, 심볼 처리, 재배포에 필요한 아카이브는 보관하고 오래된 항목만 휴지통으로 이동하세요."},
    {"Confirm the item is not open or in use, then move stale temporary files to Trash.",
     "항목이 열려 있거나 사용 중이 아닌지 확인한 뒤 오래된 임시 파일만 휴지통으로 이동하세요."},
    {"Review each path manually; Redozu never auto-selects custom-folder items.",
     "각 경로를 직접 검토하세요. Redozu는 사용자 지정 폴더 항목을 자동 선택하지 않습니다."},
}};

// timelineDetails and timelineBodies are read with the same kind, yet only the titles are checked.
// A new kind needs a row in all three tables, at the same position.
static_assert(timelineTitles.size() == CleanerCore::RawValues<StorageTrendTimeline::Point::Kind>::names.size());
// The check also stands for koreanCategoryExplanations and recommendedActions, which are indexed
// by the same category and declare the same 13 entries. Adding a category means extending all of
// them, and the order has to be compared by eye.
static_assert(koreanCategoryNames.size() == CleanerCore::RawValues<CleanerCore::CleanupCategory>::names.size());
// Reasons have an enum of their own, so this table is checked apart from the category tables even
// though both hold 13 rows.
static_assert(recommendationReasons.size() ==
              CleanerCore::RawValues<CleanerCore::CleanupRecommendationReason>::names.size());

// Present and not blank once white space and line breaks are trimmed.
bool hasContent(const std::optional<std::string>& text)
{
    // The presence test comes first, so an empty optional is never dereferenced.
    return text && !Platform::Text::isBlank(*text);
}

}  // namespace

std::string RedozuCopy::storageTimelinePointTitle(const StorageTrendTimeline::Point& point) const
{
    // The three timeline methods use the same cast of point.kind, so title, detail and body come
    // from matching rows.
    return text(timelineTitles[static_cast<std::size_t>(point.kind)]);
}

std::string RedozuCopy::storageTimelinePointDetail(const StorageTrendTimeline::Point& point) const
{
    // The item count is passed for each kind, although the two snapshot rows have no {0} and show
    // no number.
    return format(timelineDetails[static_cast<std::size_t>(point.kind)], {count(point.itemCount)});
}

// All three values are prepared for any kind, and the chosen row uses those it names. The
// free-space snapshot takes both sizes, the low-space reminder only the section, and the review
// opportunity the first size and the section. A point's own action decides the section; without
// one, the low-space reminder leads to cleanup and other kinds to large files.
std::string RedozuCopy::storageTimelinePointBody(const StorageTrendTimeline::Point& point) const
{
    using Kind = StorageTrendTimeline::Point::Kind;
    // A reminder without an action points to where it can be acted on.
    const MacDashboardSection section =
        point.action ? point.action->destination
                     : (point.kind == Kind::lowDiskReminder ? MacDashboardSection::cleanup : MacDashboardSection::largeFiles);
    // Both sizes are formatted with this one identifier, so their units and number style match
    // within a sentence.
    const std::string localeIdentifier(rawValue(language));
    // The order of the values is what {0}, {1} and {2} refer to. Sentence order is free: the
    // Korean review-opportunity row names the section {2} before the size {0}.
    return format(timelineBodies[static_cast<std::size_t>(point.kind)],
                  {byteSize(CleanerCore::ByteSizeFormatter::string(point.bytes, localeIdentifier)),
                   byteSize(CleanerCore::ByteSizeFormatter::string(point.secondaryBytes, localeIdentifier)),
                   shown(macDashboardSectionTitle(section))});
}

// The parameter hides the count() helper that the using directive brings in, which is why the call
// below is qualified. Without the prefix the code would try to call the integer.
std::string RedozuCopy::skippedSummary(std::int64_t count) const
{
    return format({"{0} items were skipped because they were missing, empty, recently modified, symbolic links, or "
                   "inaccessible. Skipped items are not selected for cleanup; review reasons before changing "
                   "permissions or rescanning.",
                   "{0}개 항목은 없거나, 비어 있거나, 최근 수정되었거나, 심볼릭 링크이거나, 접근할 수 없어 "
                   "제외되었습니다. 제외된 항목은 정리 대상에서 빠지므로, 권한을 바꾸거나 다시 스캔하기 전에 이유를 "
                   "확인하세요."},
                  {CopyValues::count(count)});
}

// The English half of a table entry is also its search key. Rewording it here without the scanner,
// or the other way round, breaks the match, and the reason then appears untranslated.
std::string RedozuCopy::skippedReason(std::string_view reason) const
{
    // The scanner's own reasons read in the interface language; any other text (a system error
    // message) is shown as it came.
    const auto known = std::find_if(knownSkipReasons.begin(), knownSkipReasons.end(),
                                    [&](const CopyText& entry) { return entry.english == reason; });
    // The comparison covers the whole text, including case and punctuation: "Empty item" is found,
    // while "Empty item." is not and comes back unchanged.
    if (known == knownSkipReasons.end()) {
        return std::string(reason);
    }
    // In English this gives back the text that was matched; the lookup matters for the other half
    // of the pair.
    return text(*known);
}

std::string RedozuCopy::languageTitle() const
{
    // Read through a temporary localizer built for the current language, as this title is a keyed
    // string and not one of the pairs kept here.
    return RedozuLocalizer{language}.string(RedozuI18nKey::languageTitle);
}

std::string RedozuCopy::categoryName(CleanerCore::CleanupCategory category) const
{
    // Korean has its own table of names. Any other language starts from the shared English display
    // name, which localized() then handles.
    return isKorean() ? std::string(koreanCategoryNames[static_cast<std::size_t>(category)])
                      : localized(CleanerCore::displayName(category));
}

std::string RedozuCopy::categoryExplanation(CleanerCore::CleanupCategory category, std::string_view cacheFolder) const
{
    // This category must be handled before the table lookup: its Korean row is blank because the
    // sentence has to name the folder. Without the branch, Korean readers would get an empty
    // explanation. The folder argument is not used for any other category.
    if (category == CleanerCore::CleanupCategory::userCaches) {
        return format({"Regenerable files stored by apps in the current user's cache folder ({0}).",
                       "이 사용자의 캐시 폴더({0})에 쌓인 재생성 가능한 임시 데이터입니다."},
                      {path(cacheFolder)});
    }
    // Same split as in categoryName: a table for Korean, the shared English explanation through
    // localized() for the rest.
    return isKorean() ? std::string(koreanCategoryExplanations[static_cast<std::size_t>(category)])
                      : localized(CleanerCore::explanation(category));
}

std::string RedozuCopy::recommendationReason(CleanerCore::CleanupRecommendationReason reason) const
{
    // Indexed by the recommendation reason, not by the category. The two lists have the same
    // length, so passing a category's position by mistake would still find a row, possibly the
    // wrong one.
    return text(recommendationReasons[static_cast<std::size_t>(reason)]);
}

std::string RedozuCopy::categoryRecommendedAction(CleanerCore::CleanupCategory category) const
{
    // Advice on what to do follows the category alone, so two items of one category get the same
    // sentence whatever their size or path.
    return text(recommendedActions[static_cast<std::size_t>(category)]);
}

// The texts arrive already worded for the interface language. Inside this method categoryName is
// the parameter and hides the member function of that name.
std::string RedozuCopy::cleanupCandidateTrustExplanation(std::string_view safetyName, std::string_view categoryName,
                                                         std::string_view parentPath, std::string_view sizeText,
                                                         const std::optional<std::string>& appContextText,
                                                         const std::optional<std::string>& developerAdvisoryText) const
{
    std::string explanation;
    // Korean is written as one template because its label order differs from the pieces joined
    // below. The branches take the same four values, so a value added to one must be added to the
    // other.
    if (isKorean()) {
        explanation = EnglishCopy::format("검토 기준: 안전 등급 {0} · {1} · {2} · 위치 {3}. 선택한 항목만 휴지통으로 "
                                          "이동됩니다.",
                                          {shown(safetyName), shown(categoryName), byteSize(sizeText), path(parentPath)})
                          .english();
    } else {
        // Each fixed piece is translated on its own; the values between them are shown as given.
        explanation = EnglishCopy::format("{0} {1} {2} · {3} · {4} · {5} {6}. {7}",
                                          {shown(localized("Review basis:")), shown(localized("Safety")),
                                           shown(safetyName), shown(categoryName), byteSize(sizeText),
                                           shown(localized("location")), path(parentPath),
                                           shown(localized("Only selected reviewed items move to Trash."))})
                          .english();
    }

    // Text made only of white space counts as absent, so it does not bring up a note about context
    // that the user could not see.
    const bool hasAppContext = hasContent(appContextText);
    const bool hasDeveloperGuidance = hasContent(developerAdvisoryText);
    // With neither kind of extra information the explanation stands alone, and everything below
    // can rely on at least one being present.
    if (!hasAppContext && !hasDeveloperGuidance) {
        return explanation;
    }
    // Starts with the wording for both and narrows it below when one is missing. Context alone
    // gives the first replacement and guidance alone the second; the early return has already
    // dealt with neither.
    CopyText note{"App context and developer guidance are included for review",
                  "앱 컨텍스트와 개발자 안내를 함께 확인하세요"};
    if (!hasDeveloperGuidance) {
        note = {"App context is included for review", "앱 컨텍스트를 함께 확인하세요"};
    } else if (!hasAppContext) {
        note = {"Developer guidance is included for review", "개발자 안내를 함께 확인하세요"};
    }
    // The note mentions that the extra information exists but does not repeat it. Its own text is
    // spoken in full by cleanupCandidateAccessibilityLabel.
    return explanation + " " + text(note);
}

namespace {

// A sentence put inside "Reason: {0}." ends there: its own closing stop is dropped so the label
// never reads "when needed.." (or "。。").
std::string withoutClosingStop(std::string_view sentence)
{
    // Tries the Latin stop, then the ideographic one. "when needed." becomes "when needed", while
    // text ending in two or more Latin stops, such as an ellipsis, is left whole.
    for (std::string_view stop : {std::string_view("."), std::string_view("\u3002")}) {
        if (sentence.ends_with(stop) && !sentence.ends_with("..")) {
            // Removes the size of the matched stop, not one byte: the ideographic stop takes three
            // bytes in UTF-8, and cutting fewer would leave a broken character.
            sentence.remove_suffix(stop.size());
            // Ends after one removal. Otherwise a text that closed with an ideographic stop
            // followed by a Latin one would lose both.
            break;
        }
    }
    // Copies the shortened view, so the result does not depend on how long the caller's text
    // lives.
    return std::string(sentence);
}

}  // namespace

// Makes one spoken description of a candidate for assistive technology. Each fact is its own
// sentence with a label, since a listener cannot rely on columns or icons. The vector's order is
// the reading order: what the item is first, then any context or guidance, and at the end why it
// was suggested and what to do.
std::string RedozuCopy::cleanupCandidateAccessibilityLabel(std::string_view name, std::string_view safetyName,
                                                           std::string_view parentPath, std::string_view categoryName,
                                                           std::string_view sizeText, std::string_view reasonText,
                                                           std::string_view actionText,
                                                           const std::optional<std::string>& appContextText,
                                                           const std::optional<std::string>& developerAdvisoryText) const
{
    // These five sentences are always present, in this order. The name() call is qualified because
    // the parameter of the same name hides the helper.
    std::vector<std::string> sentences{
        format({"Cleanup candidate {0}.", "정리할 항목 {0}."}, {CopyValues::name(name)}),
        format({"Safety: {0}.", "안전 등급은 {0}입니다."}, {shown(safetyName)}),
        format({"Size: {0}.", "크기는 {0}입니다."}, {byteSize(sizeText)}),
        format({"Location: {0}.", "위치는 {0}입니다."}, {path(parentPath)}),
        format({"Category: {0}.", "분류는 {0}입니다."}, {shown(categoryName)}),
    };
    // The sentence is left out altogether when there is no context, so no label is read with
    // nothing after it.
    if (appContextText) {
        sentences.push_back(
            format({"App context: {0}.", "앱 컨텍스트: {0}."}, {shown(withoutClosingStop(*appContextText))}));
    }
    // Kept apart from the app context, so either can appear without the other and the order
    // between them stays fixed.
    if (developerAdvisoryText) {
        sentences.push_back(format({"Developer cleanup guidance: {0}.", "개발자 정리 안내: {0}."},
                                   {shown(withoutClosingStop(*developerAdvisoryText))}));
    }
    // The template supplies the closing stop, so the reason must lose its own. "Not expected to be
    // kept long term." therefore ends with one stop, not two.
    sentences.push_back(format({"Reason: {0}.", "이유: {0}."}, {shown(withoutClosingStop(reasonText))}));
    // This template has no stop after {0}, so the action keeps its own and is not passed through
    // withoutClosingStop. The sentences from categoryRecommendedAction already end with one.
    sentences.push_back(format({"Recommended action: {0}", "추천 조치: {0}"}, {shown(actionText)}));

    // Korean sentences are parted by a plain space. Elsewhere the separator itself passes through
    // localized(), so a language can supply a different one.
    return joined(sentences, isKorean() ? " " : localized(" "));
}

std::string RedozuCopy::safetyModelTitle() const
{
    return text({"Safety model", "안전 정책"});
}

// The sentence describes how cleanup behaves and enforces nothing. If that behaviour changes, this
// wording has to change with it.
std::string RedozuCopy::safetyTrashRule() const
{
    return text({"Cleanup moves files to Trash, not permanent delete.",
                 "정리는 영구 삭제가 아니라 휴지통 이동을 기본으로 합니다."});
}

std::string RedozuCopy::safetyScopeRule(std::string_view cacheFolder) const
{
    // The only one of the three safety rules that takes a value. The caller supplies the cache
    // folder, as it does for categoryExplanation, so both texts can name the same place.
    return format(cacheScopeRule, {path(cacheFolder)});
}

std::string RedozuCopy::safetySkipRule() const
{
    // The defaults named here also appear as reasons in knownSkipReasons, under "Recently
    // modified" and the symbolic link entry, so a reader can connect the rule with a skipped item.
    return text({"Recent items and symbolic links are skipped by default.",
                 "최근 수정 항목과 심볼릭 링크는 기본적으로 건너뜁니다."});
}

std::string RedozuCopy::skippedTitle() const
{
    return text({"Skipped", "건너뜀"});
}

std::string RedozuCopy::scanRunnerSkippedLabel() const
{
    // Reuses the general title, so the scan runner and the skipped list show the same word and a
    // rewording needs one edit.
    return skippedTitle();
}

}  // namespace ZireviDU
