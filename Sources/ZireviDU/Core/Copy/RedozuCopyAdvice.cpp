/*
 * Builds the advice a user reads around cleanup: recommendation cards, the review reminder, review
 * profiles, developer-cache guidance and notes on project work folders. Fixed wording sits in
 * constexpr tables of English and Korean pairs, and a method turns its enum value into a row
 * number with static_cast, so table order and enum order must move together. text() takes a pair
 * as it stands, while format() fills numbered placeholders with values first wrapped by helpers
 * such as count(), byteSize() or shown(). The methods are const and keep no results, so they can
 * be called in any order.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include "CleanerCore/Scanning/StorageProfiles.h"

#include "CleanerCore/Model/ByteSizeFormatter.h"
#include "ZireviDU/Core/Copy/CopyValues.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace ZireviDU {

using namespace CopyValues;

namespace {

// Indexed by the recommendation kind's position.
constexpr std::array<CopyText, 7> smartCleanupTitles{{
    {"Free space is running low", "여유 공간이 낮습니다"},
    {"Review duplicate candidates", "중복 항목 검토"},
    {"Review access-limited paths", "접근이 제한된 항목 확인"},
    {"Review cleanup candidates", "정리 항목 검토"},
    {"Review large files first", "대용량 파일 우선 검토"},
    {"Downloads review queue", "다운로드 폴더 정리 항목"},
    {"Scan to unlock recommendations", "스캔 후 안내 표시"},
}};
// Stops the build when a kind is added or removed without the table's size following. It compares
// the size declared in the array's type, not the rows written, and it cannot notice two rows in
// the wrong order, which would put one kind's title on another kind's card.
static_assert(smartCleanupTitles.size() == CleanerCore::RawValues<StorageRecommendation::Kind>::names.size());

// Indexed by the status kind's position; the upcoming sentence is built with its day count.
constexpr std::array<CopyText, 3> fixedCadenceStatuses{{
    {"Review cadence is off.", "검토 주기가 꺼져 있습니다."},
    {"Complete one review to calculate the next reminder.", "첫 검토를 마치면 다음 검토일을 계산합니다."},
    {"Safety review is due. Review candidates before choosing anything.",
     "안전 검토가 필요합니다. 항목을 확인한 뒤 필요한 항목만 선택하세요."},
}};

// Indexed by the profile id's position.
constexpr std::array<CopyText, 3> reviewProfileNames{{
    {"Balanced review", "균형 검토"},
    {"Downloads review", "다운로드 중심"},
    {"Developer caches", "개발 캐시 중심"},
}};
// Ids and names are matched by count alone, so a new id needs its name at the same position here
// as in the enum.
static_assert(reviewProfileNames.size() == CleanerCore::RawValues<CleanupReviewProfileID>::names.size());

// The six texts of one developer-cache guidance.
struct AdvisoryTexts {
    // The rows of developerAdvisories fill these members by position. All six share one type, so
    // swapping two of them still compiles and shows, say, an impact where the prerequisite
    // belongs.
    CopyText title;
    CopyText summary;
    // Says whether the removed data can be made again, and by which tool.
    CopyText regeneration;
    // What the user will notice after removal, such as a slower next build or launch.
    CopyText impact;
    // What to stop or confirm before touching the items.
    CopyText prerequisite;
    // The closing step, worded so that only reviewed items go to Trash.
    CopyText action;
};

// Indexed by the advisory kind's position.
constexpr std::array<AdvisoryTexts, 4> developerAdvisories{{
    {
        {"Xcode build artifact guidance", "Xcode 빌드 산출물 안내"},
        {"DerivedData stores per-project indexes and intermediate build products created by Xcode.",
         "DerivedData는 Xcode가 프로젝트별 인덱스와 빌드 중간 결과를 보관하는 폴더입니다."},
        {"Xcode can rebuild these artifacts when the project needs them again.", "필요하면 Xcode가 다시 만들 수 있습니다."},
        {"The next indexing pass or build may take longer, and active builds may need to restart.",
         "삭제 후 첫 인덱싱과 빌드는 더 오래 걸리고, 진행 중인 빌드는 다시 시작해야 할 수 있습니다."},
        {"Stop active Xcode builds and tests, then confirm the project artifacts are disposable.",
         "Xcode에서 실행 중인 빌드와 테스트를 멈춘 뒤 현재 작업 프로젝트인지 확인하세요."},
        {"In Redozu, review scanned items and move them to Trash only when you no longer need the current build state.",
         "Redozu에서는 스캔된 항목을 검토한 다음 필요 없을 때만 휴지통으로 이동하세요."},
    },
    {
        {"iOS Simulator cache guidance", "iOS 시뮬레이터 캐시 안내"},
        {"CoreSimulator caches hold data the iOS Simulator can recreate while runtimes and apps launch.",
         "CoreSimulator 캐시는 iOS 시뮬레이터가 런타임과 앱 실행 중 다시 만들 수 있는 데이터를 보관합니다."},
        {"Simulator can recreate most of this cache when it is needed again.", "시뮬레이터가 필요하면 대부분 다시 생성합니다."},
        {"The next Simulator launch or app install may be slower for a short time.",
         "다음 시뮬레이터 실행이나 앱 설치가 잠시 느려질 수 있습니다."},
        {"Quit running Simulators and Xcode test sessions before reviewing these items.",
         "실행 중인 시뮬레이터와 Xcode 테스트 세션을 먼저 종료하세요."},
        {"Move only reviewed Simulator cache items to Trash.", "확인된 캐시만 선택해 휴지통으로 이동하세요."},
    },
    {
        {"Per-device Simulator cache guidance", "시뮬레이터 기기별 캐시 안내"},
        {"data/Library/Caches under CoreSimulator/Devices belongs to one virtual device and its installed apps.",
         "CoreSimulator/Devices 아래의 data/Library/Caches는 특정 가상 기기의 앱별 실행 캐시입니다."},
        {"That Simulator device can recreate needed app and runtime cache data after relaunch.",
         "해당 시뮬레이터 기기를 다시 실행하면 앱과 런타임이 필요한 캐시를 다시 만들 수 있습니다."},
        {"App-specific state or test setup time can change, so these items stay manual-review.",
         "앱별 로그인 상태나 테스트 준비 시간이 달라질 수 있어 자동 선택하지 않습니다."},
        {"Quit tests and Simulators using that virtual device, then confirm the device path is no longer important.",
         "그 가상 기기를 사용 중인 테스트와 시뮬레이터를 종료하고, 보관할 기기인지 확인하세요."},
        {"Review the device identifier path and move only unneeded cache items to Trash.",
         "기기 식별 경로를 검토한 뒤 더 이상 필요 없는 캐시만 휴지통으로 이동하세요."},
    },
    {
        {"Xcode DeviceSupport guidance", "Xcode 기기 지원 파일 안내"},
        {"DeviceSupport folders store version-specific files Xcode uses for physical-device debugging and symbols.",
         "DeviceSupport는 Xcode가 실기기 디버깅과 심볼 처리를 위해 보관하는 버전별 지원 파일입니다."},
        {"Xcode can usually fetch or prepare support files again when a device requires them.",
         "필요하면 Xcode가 다시 받거나 준비할 수 있습니다."},
        {"Reconnecting a device for a removed iOS version may make the next debugging setup slower.",
         "삭제한 iOS 버전의 기기를 다시 연결하면 다음 디버깅 준비가 느려질 수 있습니다."},
        {"Keep folders for devices and iOS versions you still debug.", "계속 디버깅하는 기기와 iOS 버전의 폴더는 보관하세요."},
        {"Move only confirmed old support folders to Trash.", "오래된 지원 폴더라고 확인한 항목만 휴지통으로 이동하세요."},
    },
}};
// A new advisory kind needs a whole row of six texts at its own position, because
// developerCleanupAdvisory(kind) reads the row without a bounds check.
static_assert(developerAdvisories.size() == CleanerCore::RawValues<DeveloperCleanupAdvisoryKind>::names.size());

// Indexed by the artifact's position.
constexpr std::array<CopyText, 9> projectArtifactNames{{
    {"Local dependency folder", "프로젝트 의존성 폴더"},
    {"Swift build folder", "Swift 빌드 폴더"},
    {"Tool metadata folder", "도구 메타데이터 폴더"},
    {"Project Pods folder", "프로젝트 Pods 폴더"},
    {"Web framework folder", "웹 프레임워크 폴더"},
    {"Turbo work folder", "Turbo 작업 폴더"},
    {"Conditional build folder", "build 폴더 항목"},
    {"Conditional dist folder", "dist 폴더 항목"},
    {"Conditional target folder", "target 폴더 항목"},
}};
// projectArtifactNotes below is read with the same index and has no assertion of its own, so a new
// artifact needs a row in both tables. The Turbo folder, for example, is position 5 in each: its
// name is here and its note is projectWorkFolderNote.
static_assert(projectArtifactNames.size() == CleanerCore::RawValues<DeveloperProjectArtifact>::names.size());

// Shared by positions 4 and 5 of projectArtifactNotes, the web framework and Turbo folders. An
// edit here changes both notes.
constexpr CopyText projectWorkFolderNote{
    "Candidate project-local work folder. Verify project tooling before choosing anything.",
    "프로젝트 내부 작업 폴더 항목입니다. 도구 설정을 확인한 뒤 검토하세요."};
// Shared by positions 6 to 8, the build, dist and target folders. Those names alone do not prove
// that a folder holds build output, so the note asks the user to decide.
constexpr CopyText conditionalFolderNote{
    "Use this only if the folder is a project build artifact. The app leaves the decision with you.",
    "프로젝트 빌드/캐시 폴더일 때만 참고하세요. 앱은 안전 여부를 단정하지 않습니다."};

// Indexed by the artifact's position.
constexpr std::array<CopyText, 9> projectArtifactNotes{{
    {"Candidate dependency folder inside a project. Verify lockfiles and project tooling before choosing anything.",
     "프로젝트 내부 의존성 폴더 항목입니다. 도구 설정과 락파일을 확인한 뒤 검토하세요."},
    {"Candidate local build output for a Swift project. Verify the build setup before choosing anything.",
     "Swift 프로젝트의 로컬 빌드 폴더 항목입니다. 빌드 설정을 확인한 뒤 검토하세요."},
    {"Candidate tool metadata. Review the project state before choosing anything.",
     "도구 메타데이터 항목입니다. 프로젝트 상태를 확인한 뒤 검토하세요."},
    {"Candidate project-local dependency folder. Confirm whether current iOS work still needs it.",
     "프로젝트 내부 Pods 항목입니다. 현재 iOS 작업에 필요한지 먼저 확인하세요."},
    projectWorkFolderNote,
    projectWorkFolderNote,
    conditionalFolderNote,
    conditionalFolderNote,
    conditionalFolderNote,
}};

// Indexed by the activity level's position; {0} is the age in days.
constexpr std::array<CopyText, 4> projectActivities{{
    {"Last changed about {0} days ago. Confirm whether the project is still active.",
     "최근 수정이 약 {0}일 전입니다. 오래된 프로젝트인지 먼저 확인하세요."},
    {"Last changed about {0} days ago. Check whether this project is current work.",
     "최근 수정이 약 {0}일 전입니다. 현재 작업 중인 프로젝트인지 확인하세요."},
    {"Recent activity is visible, so this may be current work.", "최근 활동 흔적이 있어 보입니다. 진행 중인 작업일 수 있습니다."},
    {"No modification-date evidence is available; review conservatively.", "수정일 정보가 없어 보수적으로 검토해야 합니다."},
}};
// Only the first two rows contain {0}. The last two read the same whatever day count is passed
// with them.
static_assert(projectActivities.size() == CleanerCore::RawValues<DeveloperProjectActivityLevel>::names.size());

// The day count an inactive or stale finding shows when it has none of its own: the threshold
// that put it there.
std::int64_t shownAgeInDays(const DeveloperProjectAdvisoryOpportunity& opportunity)
{
    // A measured age wins over the threshold, even when it is 0, since the test is for presence
    // and not for a non-zero value.
    if (opportunity.ageInDays) {
        return *opportunity.ageInDays;
    }
    // Without an age, an inactive finding reads "about 90 days ago" and any other level gets 30.
    // The rows that have no {0} simply never show that number.
    return opportunity.activityLevel == DeveloperProjectActivityLevel::inactive ? 90 : 30;
}

}  // namespace

std::string RedozuCopy::smartCleanupTitle(StorageRecommendation::Kind kind) const
{
    // The enum value is the row number, and operator[] does not check it. The kinds must therefore
    // run from 0 without gaps, and a value cast from an unchecked integer must not reach this
    // line.
    return text(smartCleanupTitles[static_cast<std::size_t>(kind)]);
}

std::string RedozuCopy::smartCleanupLowDiskBody(std::string_view freeText, std::string_view destinationName) const
{
    // The free space arrives as finished text, not as a byte count, so no unit or rounding is
    // chosen here. Placeholders are tied to values by number: {0} is the size and {1} the
    // destination in both languages.
    return format({"Free space is {0}. Start by reviewing larger candidates in {1}.",
                   "현재 여유 공간은 {0}입니다. 먼저 {1}에서 큰 항목을 검토하세요."},
                  {byteSize(freeText), shown(destinationName)});
}

std::string RedozuCopy::smartCleanupSizeDetail(std::int64_t bytes) const
{
    // The interface language's raw value serves as the locale identifier, so the number and unit
    // follow the language chosen in the app.
    return CleanerCore::ByteSizeFormatter::string(bytes, rawValue(language));
}

std::string RedozuCopy::smartCleanupOpenSectionCTA(MacDashboardSection section) const
{
    // The section title is already in the interface language when it is inserted, so the button
    // and the section it opens use the same name.
    return format({"Open {0}", "{0} 열기"}, {shown(macDashboardSectionTitle(section))});
}

std::string RedozuCopy::smartCleanupDuplicatesBody(std::int64_t groupCount) const
{
    return format({"Found {0} hash-matched groups. Confirm the keeper before selecting extras.",
                   "해시가 같은 {0}개 그룹을 찾았습니다. 남겨 둘 항목을 확인한 뒤 나머지만 선택하세요."},
                  {count(groupCount)});
}

std::string RedozuCopy::smartCleanupPermissionBody(std::int64_t blockedCount) const
{
    // Zero and negative counts share the general request for home folder access, which avoids a
    // sentence about "0 items". From 1 upwards the count itself is shown.
    if (blockedCount < 1) {
        return text({"Home folder access is needed for complete scan results. Review access status in Settings.",
                     "홈 폴더 접근을 허용해야 스캔 결과가 완전해집니다. 설정에서 현재 접근 상태를 확인하세요."});
    }
    return format({"{0} items were skipped because of permissions or security scope. Review access status in Settings.",
                   "{0}개 항목은 권한 또는 보안 범위 때문에 스캔에서 제외되었습니다. 설정에서 접근 상태를 확인하세요."},
                  {count(blockedCount)});
}

std::string RedozuCopy::smartCleanupPermissionDetail(std::int64_t blockedCount) const
{
    // Uses the same limit as smartCleanupPermissionBody, so the card's detail and body agree: 0
    // gives "Access check needed", 3 gives "3 skipped". Change both limits together.
    if (blockedCount < 1) {
        return text({"Access check needed", "접근 확인 필요"});
    }
    return format({"{0} skipped", "제외 {0}개"}, {count(blockedCount)});
}

std::string RedozuCopy::smartCleanupCandidatesBody(std::int64_t candidateCount) const
{
    return format({"{0} candidates are ready. Review paths and safety before moving selected items to Trash.",
                   "{0}개 항목이 준비되었습니다. 경로와 안전 등급을 확인한 뒤 선택 항목만 휴지통으로 이동하세요."},
                  {count(candidateCount)});
}

std::string RedozuCopy::smartCleanupLargeFilesBody(std::int64_t fileCount) const
{
    return format({"Shows {0} large files by size. Review what you recognize; nothing is removed automatically.",
                   "대용량 파일 {0}개를 크기순으로 표시합니다. 자동 정리 없이 필요한 항목만 확인하세요."},
                  {count(fileCount)});
}

std::string RedozuCopy::smartCleanupDownloadsBody(std::int64_t fileCount) const
{
    return format({"Review {0} Downloads candidates by size.", "다운로드 폴더의 {0}개 항목을 크기순으로 검토하세요."},
                  {count(fileCount)});
}

std::string RedozuCopy::smartCleanupScanPrimerBody() const
{
    return text({"Run cleanup or insight scans to prioritize the safest review screens.",
                 "정리 항목과 인사이트를 스캔하면 먼저 확인할 화면을 안내합니다."});
}

std::string RedozuCopy::smartCleanupScanPrimerDetail() const
{
    return text({"Review-first · Trash-first", "검토 우선 · 휴지통 우선"});
}

std::string RedozuCopy::cleanupReviewCadenceStatus(const CleanupReviewCadenceStatus& status) const
{
    // The table has rows for positions 0 to 2 only, so the upcoming kind must be handled before
    // any lookup. A new fixed kind needs both a row and a position inside that range.
    if (status.kind != CleanupReviewCadenceStatus::Kind::upcoming) {
        return text(fixedCadenceStatuses[static_cast<std::size_t>(status.kind)]);
    }
    // An upcoming status without a day count is worded as one day away.
    const std::int64_t days = status.daysUntilNextReview.value_or(1);
    // Only English needs the split between "1 day" and "2 days"; the Korean sentence is the same
    // in both branches. A count of 0 takes the plural form.
    if (days == 1) {
        return format({"Next safety review reminder in {0} day.", "{0}일 후 다음 안전 검토를 알려드립니다."}, {count(days)});
    }
    return format({"Next safety review reminder in {0} days.", "{0}일 후 다음 안전 검토를 알려드립니다."}, {count(days)});
}

std::string RedozuCopy::cleanupReviewProfileName(const CleanupReviewProfile& profile) const
{
    return text(reviewProfileNames[static_cast<std::size_t>(profile.id)]);
}

std::string RedozuCopy::cleanupReviewProfileSummary(const CleanupReviewProfile& profile, std::int64_t ignoredCount) const
{
    // The profile names only the categories the Linux scan can find; a profile whose categories
    // it never finds names what its scan mode walks instead.
    std::vector<CleanerCore::CleanupCategory> categories;
    // copy_if keeps the profile's own category order, which becomes the order of the names in the
    // summary. The back inserter is needed because the number that passes the filter is not known
    // beforehand.
    std::copy_if(profile.categories.begin(), profile.categories.end(), std::back_inserter(categories),
                 CleanerCore::StorageProfiles::isLinuxScanCategory);
    // Without this fallback, a profile whose categories were all filtered out would show an empty
    // space between the two separators.
    if (categories.empty()) {
        categories = CleanerCore::StorageProfiles::linuxLocationCategories(profile.scanMode);
    }
    std::vector<std::string> names;
    // Going through categoryName keeps these names in the interface language and equal to those
    // used for the categories elsewhere.
    for (const auto category : categories) {
        names.push_back(categoryName(category));
    }
    // The names are joined with the same " · " that divides the sentence. With categories A and B
    // and 2 ignored items, the English text reads as the mode name followed by "scan · A · B ·
    // respects 2 ignored/snoozed items".
    return format({"{0} scan · {1} · respects {2} ignored/snoozed items", "{0} 스캔 · {1} · 제외·숨김 {2}개 반영"},
                  {shown(scanModeName(profile.scanMode)), shown(joined(names, " · ")), count(ignoredCount)});
}

std::string RedozuCopy::cleanupReviewProfileGuardrail(const CleanupReviewProfile& profile) const
{
    // The choice depends on the scan mode alone, not on the profile's id or categories, so any
    // profile set to aggressive gets the auto-select sentence.
    if (profile.scanMode == CleanerCore::CleanupScanMode::aggressive) {
        return text({"Aggressive review still does not auto-select items.", "확장 스캔도 항목을 자동 선택하지 않습니다."});
    }
    return text({"Saved profiles do not widen scan roots.", "이 설정은 스캔 범위를 넓히지 않습니다."});
}

DeveloperCleanupAdvisory RedozuCopy::developerCleanupAdvisory(DeveloperCleanupAdvisoryKind kind) const
{
    // The reference points into a constexpr table with static storage, so it stays valid and the
    // six pairs are not copied.
    const AdvisoryTexts& texts = developerAdvisories[static_cast<std::size_t>(kind)];
    // The result is filled by position: the kind first, then the texts in the same order as
    // AdvisoryTexts. A change to either member order has to be repeated here.
    return {kind,
            text(texts.title),
            text(texts.summary),
            text(texts.regeneration),
            text(texts.impact),
            text(texts.prerequisite),
            text(texts.action)};
}

std::optional<DeveloperCleanupAdvisory> RedozuCopy::developerCleanupAdvisory(CleanerCore::CleanupCategory category,
                                                                             std::string_view path) const
{
    // The path only helps to pick the kind. It is not inserted into the guidance, whose texts stay
    // general.
    const auto kind = developerCleanupAdvisoryKind(category, path);
    // No matching kind means there is no guidance for the item, and callers must be ready for an
    // empty result.
    if (!kind) {
        return std::nullopt;
    }
    return developerCleanupAdvisory(*kind);
}

std::string RedozuCopy::developerProjectAdvisoryArtifactName(DeveloperProjectArtifact artifact) const
{
    return text(projectArtifactNames[static_cast<std::size_t>(artifact)]);
}

std::string RedozuCopy::developerProjectAdvisoryActivity(const DeveloperProjectAdvisoryOpportunity& opportunity) const
{
    // The day count is passed for every level, so shownAgeInDays must return a number even where
    // the sentence has no place for it.
    return format(projectActivities[static_cast<std::size_t>(opportunity.activityLevel)],
                  {count(shownAgeInDays(opportunity))});
}

std::string RedozuCopy::developerProjectAdvisoryNote(DeveloperProjectArtifact artifact) const
{
    return text(projectArtifactNotes[static_cast<std::size_t>(artifact)]);
}

}  // namespace ZireviDU
