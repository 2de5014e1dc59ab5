/*
 * Supplies interface wording in the language this object holds. Texts are written here as English
 * and Korean pairs: Korean is returned as written, while other languages start from the English
 * and pass through localized, which uses the lookup if one is set and the built-in translation
 * otherwise. Sentences with values go through format, so that paths and error messages are not
 * translated along with the words around them. A few onboarding texts come from RedozuLocalizer by
 * key and do not use the lookup.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include "ZireviDU/Core/Copy/CopyValues.h"
#include "ZireviDU/Core/Localization/PluralForms.h"
#include "ZireviDU/Core/Localization/RedozuLocalizer.h"

#include <array>

namespace ZireviDU {

using namespace CopyValues;

namespace {

// Indexed by the section's position.
constexpr std::array<CopyText, 13> sectionTitles{{
    {"Live Dashboard", "대시보드"},
    {"Cleanup Review", "정리 항목 검토"},
    {"Review & Evidence", "검토 자료"},
    {"Storage Map", "저장 공간 지도"},
    {"Large Files", "대용량 파일"},
    {"Downloads", "다운로드"},
    {"Duplicates", "중복 파일"},
    {"Installer Review", "설치 파일 검토"},
    {"System Pulse", "시스템 상태"},
    {"CPU Analysis", "CPU 분석"},
    {"Memory Analysis", "메모리 분석"},
    {"iOS Guide", "iOS 가이드"},
    {"Settings", "설정"},
}};
// Compares only the number of titles with the number of sections. Reordering the sections without
// reordering the titles would still compile and show the wrong titles: position 2 gives "Review &
// Evidence" whatever section holds it.
static_assert(sectionTitles.size() == CleanerCore::RawValues<MacDashboardSection>::names.size());

// Indexed by the mode's position.
constexpr std::array<CopyText, 3> scanModeNames{{
    {"Standard", "표준"},
    {"Aggressive", "확장"},
    {"Direct", "직접 배포"},
}};
// As with the section titles, a new mode without a name stops the build, but a changed order does
// not.
static_assert(scanModeNames.size() == CleanerCore::RawValues<CleanerCore::CleanupScanMode>::names.size());

}  // namespace

icu::Locale RedozuCopy::locale() const
{
    return ZireviDU::locale(language);
}

// The pair holds English first and Korean second, and swapping them would compile. The English
// wording is also what gets translated, so editing it changes the text that a lookup is asked for.
std::string RedozuCopy::text(CopyText copy) const
{
    return isKorean() ? std::string(copy.korean) : localized(copy.english);
}

// Both patterns need the same placeholder numbers, because one argument list fills whichever
// pattern is chosen.
std::string RedozuCopy::format(CopyText pattern, std::initializer_list<TranslationArgument> arguments) const
{
    if (isKorean()) {
        // EnglishCopy serves here only to fill in the placeholders; english() hands back the
        // filled Korean sentence, and no translation takes place.
        return EnglishCopy::format(pattern.korean, arguments).english();
    }
    return localized(EnglishCopy::format(pattern.english, arguments));
}

// Both text and format end here for languages other than Korean, English included.
std::string RedozuCopy::localized(const EnglishCopy& english) const
{
    if (!lookup_) {
        return english.localized(language);
    }
    // The lookup gets the sentence in its lookup form, and restoringValues then puts the original
    // values into the translation. Returning the lookup's answer directly would skip that step.
    return english.restoringValues(lookup_(language, english.lookupText()));
}

// Korean gets an empty string and not the English word, so a caller that builds a sentence from
// the result must supply its own Korean wording.
std::string RedozuCopy::translatedWord(std::string_view english) const
{
    return isKorean() ? std::string() : localized(english);
}

std::string RedozuCopy::countedWord(std::int64_t count, std::string_view one, std::string_view other) const
{
    // The singular or plural form is chosen by the rules of the target language before
    // translation, so the translation is sought for the form already picked. In Korean the result
    // is empty whatever the count.
    return translatedWord(PluralForms::agreeing(language, count, one, other));
}

std::string RedozuCopy::macDashboardSectionTitle(MacDashboardSection section) const
{
    // The array does not check its index, so the section must be a real enumerator, with positions
    // running from 0 to 12.
    return text(sectionTitles[static_cast<std::size_t>(section)]);
}

std::string RedozuCopy::scanModeName(CleanerCore::CleanupScanMode mode) const
{
    // Unchecked as well: the mode's position must be 0, 1 or 2.
    return text(scanModeNames[static_cast<std::size_t>(mode)]);
}

// The Direct mode is mentioned only if the caller says it is included; this method does not find
// out for itself which build is running.
std::string RedozuCopy::scanModeAccessibilityHint(bool includesDirectDistribution) const
{
    if (includesDirectDistribution) {
        // Adjacent literals are joined without a separator, so the space that ends each piece is
        // needed: without it, this sentence would read "manualreview".
        return text({"Choose Standard, Aggressive, or Direct distribution scans. Broader results still require manual "
                     "review before cleanup.",
                     "표준, 확장, 또는 직접 배포 전용 스캔을 선택합니다. 넓은 스캔 결과도 삭제 전에 직접 검토해야 "
                     "합니다."});
    }
    return text({"Choose Standard or Aggressive scans. Broader results still require manual review before cleanup.",
                 "표준 또는 확장 스캔을 선택합니다. 넓은 스캔 결과도 삭제 전에 직접 검토해야 합니다."});
}

std::string RedozuCopy::foundAcrossItems(std::int64_t count) const
{
    // The qualified name is needed because the parameter count hides the function count. A count
    // of 12 gives "found across 12 items" in English.
    return format({"found across {0} items", "총 {0}개 항목에서 발견"}, {CopyValues::count(count)});
}

std::string RedozuCopy::scanExportFailedMessage(std::string_view message) const
{
    // Qualified for the same reason, as the parameter hides the function message. The error text
    // is passed as an error message value, which keeps it out of the translation.
    return format({"Redozu could not save the scan results: {0}", "스캔 결과를 저장하지 못했습니다: {0}"},
                  {CopyValues::message(message)});
}

std::string RedozuCopy::auditLogExportFailedMessage(std::string_view message) const
{
    return format({"Redozu could not save the cleanup history: {0}", "정리 이력을 저장하지 못했습니다: {0}"},
                  {CopyValues::message(message)});
}

// The text tells the user that the list was backed up and reset, so it fits only after both have
// been done.
std::string RedozuCopy::cleanupIgnoreLoadFailedMessage(std::string_view message) const
{
    return format({"Could not load ignored cleanup items. The saved ignore list was backed up and reset: {0}",
                   "숨긴 항목 목록을 불러오지 못했습니다. 손상된 목록은 백업 후 초기화했습니다: {0}"},
                  {CopyValues::message(message)});
}

// Unlike the load message, this one says nothing of a backup or reset, so it suits a failed write
// that left the saved list alone.
std::string RedozuCopy::cleanupIgnoreSaveFailedMessage(std::string_view message) const
{
    return format({"Could not save ignored cleanup items: {0}", "숨긴 항목 목록을 저장하지 못했습니다: {0}"},
                  {CopyValues::message(message)});
}

// Makes the same statement as the ignore list's load message, here for the folder list: the backup
// and the reset must already have happened.
std::string RedozuCopy::customScanFoldersLoadFailedMessage(std::string_view message) const
{
    return format({"Could not load custom scan folders. The saved folder list was backed up and reset: {0}",
                   "사용자 지정 스캔 폴더를 불러오지 못했습니다. 손상된 목록은 백업 후 초기화했습니다: {0}"},
                  {CopyValues::message(message)});
}

std::string RedozuCopy::customScanFoldersSaveFailedMessage(std::string_view message) const
{
    return format({"Could not save custom scan folders: {0}", "사용자 지정 스캔 폴더를 저장하지 못했습니다: {0}"},
                  {CopyValues::message(message)});
}

// Like the other onboarding texts fetched by key, this depends on the language alone. A lookup set
// on this object does not affect it, and its wording is changed under the key and not here.
std::string RedozuCopy::macOnboardingLanguageTitle() const
{
    return RedozuLocalizer{language}.string(RedozuI18nKey::macOnboardingLanguageTitle);
}

std::string RedozuCopy::macOnboardingLanguageBody() const
{
    return RedozuLocalizer{language}.string(RedozuI18nKey::macOnboardingLanguageBody);
}

std::string RedozuCopy::macOnboardingSafetyTitle() const
{
    return RedozuLocalizer{language}.string(RedozuI18nKey::macOnboardingSafetyTitle);
}

std::string RedozuCopy::macOnboardingSafetyBody() const
{
    return RedozuLocalizer{language}.string(RedozuI18nKey::macOnboardingSafetyBody);
}

// The path is handed over as a plain string argument of the localizer and not as a path value of
// the kind format uses.
std::string RedozuCopy::homeAccessGrantedStatus(std::string_view path) const
{
    return RedozuLocalizer{language}.string(RedozuI18nKey::homeAccessGrantedStatus, {std::string(path)});
}

// Covers the case where scanning depends on a stored grant: without one, the title announces that
// the button asks for access first.
std::string RedozuCopy::macOnboardingPrimaryButton(bool hasAccess) const
{
    if (hasAccess) {
        return text({"Start Scan", "스캔 시작"});
    }
    return text({"Grant Access and Start Scan", "접근 권한을 허용하고 스캔 시작"});
}

std::string RedozuCopy::macOnboardingPrimaryButton(const MacAccessPolicy& policy) const
{
    // Checked before the grant because a direct build can scan without one: direct with no grant
    // gives "Start Scan", while neither gives "Grant Access and Start Scan". The Korean title
    // differs from the one in the other overload, so the two branches cannot simply be merged.
    if (policy.supportsDirectDistributionScans) {
        return text({"Start Scan", "바로 스캔 시작"});
    }
    return macOnboardingPrimaryButton(policy.hasHomeAccessBookmark);
}

// Looks only at the stored grant. A direct policy without a grant therefore gets "Grant Access"
// here, although macOnboardingPrimaryButton gives it "Start Scan".
std::string RedozuCopy::dashboardAccessButtonTitle(const MacAccessPolicy& policy) const
{
    // The direct variant has nothing to grant and shows no access button: its title is the
    // grant's, as the store variant words it.
    if (policy.hasHomeAccessBookmark) {
        return text({"Change Access", "접근 권한 변경"});
    }
    return text({"Grant Access", "권한 허용"});
}

std::string RedozuCopy::homeAccessBookmarkSaveFailedMessage(std::string_view message) const
{
    return format({"Could not save home folder access bookmark: {0}", "홈 폴더 접근 권한을 저장하지 못했습니다: {0}"},
                  {CopyValues::message(message)});
}

// States that the saved bookmark was backed up and reset, so it belongs to data that could not be
// read. A bookmark that was read but could not be resolved has its own message.
std::string RedozuCopy::homeAccessBookmarkLoadFailedMessage(std::string_view message) const
{
    return format({"Could not load home folder access bookmark. The saved bookmark was backed up and reset: {0}",
                   "홈 폴더 접근 권한을 불러오지 못했습니다. 손상된 데이터는 백업 후 초기화했습니다: {0}"},
                  {CopyValues::message(message)});
}

// Speaks of clearing the bookmark and not of a backup, and asks for access again, so the grant
// must be gone by the time this is shown.
std::string RedozuCopy::homeAccessBookmarkResolveFailedMessage(std::string_view message) const
{
    return format({"Could not resolve home folder access bookmark and cleared it. Grant access again: {0}",
                   "홈 폴더 접근 권한을 복원하지 못해 자동 해제했습니다. 다시 허용하세요: {0}"},
                  {CopyValues::message(message)});
}

std::string RedozuCopy::appTitle() const
{
    // Returned without text or a lookup, so the name is the same in every language.
    return "Redozu";
}

std::string RedozuCopy::scanModeTitle() const
{
    return text({"Scan Mode", "스캔 모드"});
}

// The Korean is worded on its own and not translated from the English: it tells the user to check
// the extended scan personally. An edit to one text need not carry over word for word.
std::string RedozuCopy::aggressiveWarningTitle() const
{
    return text({"Aggressive Scan Warning", "확장 스캔은 직접 확인"});
}

// Promises that the additional finds are not selected automatically. A change to which candidates
// start out selected has to be checked against this text in both languages.
std::string RedozuCopy::aggressiveWarningBody() const
{
    return text({"Finds more app-container and developer caches, but does not auto-select them. Running apps or "
                 "developer workflows may depend on these files, so review paths before moving anything to Trash.",
                 "더 많은 앱 컨테이너/개발자 캐시를 찾지만, 자동 선택하지 않습니다. "
                 "실행 중인 앱의 캐시나 중요한 개발 파일이 포함될 수 있으니 경로를 "
                 "직접 확인한 뒤 휴지통으로 이동하세요."});
}

std::string RedozuCopy::cancelOperation() const
{
    return text({"Cancel Operation", "작업 취소"});
}

std::string RedozuCopy::appSubtitle() const
{
    return text({"Safely review regenerable cache, log, and developer artifacts before moving them to Trash.",
                 "재생성 가능한 캐시, 로그, 개발자 산출물을 안전하게 검토한 뒤 "
                 "휴지통으로 이동합니다."});
}

std::string RedozuCopy::macCleanupBadge() const
{
    return text({"Smart Cleanup", "스마트 정리"});
}

std::string RedozuCopy::reclaimableTitle() const
{
    return text({"Reclaimable", "정리할 항목"});
}

std::string RedozuCopy::trustBriefTitle() const
{
    return text({"Review-first cleanup", "안전한 정리 방식"});
}

// Describes how cleanup behaves: paths, safety levels and size are shown first, and only chosen
// items go to Trash. If that flow changes, both texts must change with it.
std::string RedozuCopy::trustBriefBody() const
{
    return text({"Redozu does not silently delete cleanup candidates. It shows paths, safety levels, and estimated "
                 "size to move first, then moves only user-selected items to Trash.",
                 "Redozu는 정리할 항목을 자동으로 삭제하지 않습니다. 경로, 안전 등급, "
                 "이동 예정 용량을 보여준 뒤 사용자가 선택한 항목만 휴지통으로 "
                 "이동합니다."});
}

std::string RedozuCopy::trustReviewPill() const
{
    return text({"Review first", "검토 우선"});
}

std::string RedozuCopy::trustTrashPill() const
{
    return text({"Trash first", "휴지통으로 이동"});
}

std::string RedozuCopy::trustScopePill() const
{
    return text({"Only what you approve", "선택한 범위만"});
}

std::string RedozuCopy::platformBoundaryTitle() const
{
    return text({"Platform scope", "플랫폼별 동작 범위"});
}

std::string RedozuCopy::macBoundaryStatement(std::string_view cacheFolder) const
{
    // Placeholders are filled by number, so {0} may end the English sentence and stand in the
    // middle of the Korean one. With "~/.cache" the English ends in "caches in ~/.cache." The
    // folder is passed as a path to keep it out of the translation.
    return format({"On this desktop, default cleanup targets only user-owned, regenerable caches in {0}.",
                   "이 데스크톱에서는 {0}에 있는 사용자 소유의 재생성 가능한 캐시만 기본 대상으로 삼습니다."},
                  {path(cacheFolder)});
}

std::string RedozuCopy::iOSBoundaryStatement() const
{
    // The menu path is ordinary sentence text and not an argument, so it is translated along with
    // the rest.
    return text({"On iPhone and iPad, Redozu only cleans this app sandbox and points to Settings > General > "
                 "iPhone Storage for everything else.",
                 "iPhone과 iPad에서는 앱 샌드박스 안의 데이터만 정리하며, 그 외 항목은 "
                 "설정 > 일반 > iPhone 저장 공간으로 안내합니다."});
}

std::string RedozuCopy::cleanupControlTitle() const
{
    return text({"Cleanup Control", "정리 요약"});
}

std::string RedozuCopy::cleanupControlSubtitle() const
{
    return text({"Language, scan intensity, and safety policy", "선택 용량, 휴지통 이동, 세부 설정"});
}

std::string RedozuCopy::scanAgain() const
{
    return text({"Scan Again", "다시 스캔"});
}

std::string RedozuCopy::scanExportTitle() const
{
    return text({"Export Scan Results", "스캔 결과 내보내기"});
}

// Names what the export holds and warns that the full form includes paths. The description has to
// stay in step with what is written to the file.
std::string RedozuCopy::scanExportBody() const
{
    return text({"Save the current visible candidates, skipped items, and selection state to a file. Full exports "
                 "include paths. For sharing, choose a redacted export that replaces paths and file names with "
                 "tokens, then review before sharing.",
                 "현재 보이는 항목, 건너뛴 항목, 선택 상태를 파일로 저장합니다. 전체 "
                 "내보내기에는 경로 정보가 포함됩니다. 공유용으로는 경로와 파일 "
                 "이름을 토큰으로 바꾸는 익명화 내보내기를 선택하고, 공유 전 내용을 "
                 "확인하세요."});
}

// Parallel to scanExportBody, but for Storage Insights, with its own list of contents. The advice
// on redacted exports is repeated here, so a change of that advice concerns both texts, and
// auditLogExportBody too.
std::string RedozuCopy::insightExportBody() const
{
    return text({"Save the current Storage Insights scan, including the map, large files, downloads, duplicates, "
                 "and security review items. Full exports include paths. For sharing, choose a redacted export "
                 "that replaces paths and file names with tokens, then review before sharing.",
                 "현재 저장 공간 분석의 용량 지도, 대용량 파일, 다운로드, 중복, 보안 "
                 "검토 항목을 파일로 저장합니다. 전체 내보내기에는 경로 정보가 "
                 "포함됩니다. 공유용으로는 경로와 파일 이름을 토큰으로 바꾸는 익명화 "
                 "내보내기를 선택하고, 공유 전 내용을 확인하세요."});
}

std::string RedozuCopy::exportJSON() const
{
    return text({"Export JSON", "JSON 내보내기"});
}

std::string RedozuCopy::exportCSV() const
{
    return text({"Export CSV", "CSV 내보내기"});
}

std::string RedozuCopy::exportRedactedJSON() const
{
    return text({"Export Redacted JSON", "익명화 JSON 내보내기"});
}

std::string RedozuCopy::exportRedactedCSV() const
{
    return text({"Export Redacted CSV", "익명화 CSV 내보내기"});
}

// Limits what the redacted export buttons promise: paths, file names and path-based IDs are
// replaced, yet anonymity is not guaranteed. Dropping the second sentence would make the claim
// stronger than intended by the advice to look through the file.
std::string RedozuCopy::redactedExportHint() const
{
    return text({"Redacted exports replace local paths, file names, and path-based IDs with tokens. This is not a "
                 "guarantee of anonymity; review the file before sharing.",
                 "익명화 내보내기는 로컬 경로, 파일 이름, 경로 기반 ID를 토큰으로 "
                 "바꿉니다. 완전한 익명성을 보장하지 않으므로 공유 전 파일을 "
                 "검토하세요."});
}

std::string RedozuCopy::scanExportPanelMessage() const
{
    return text({"Choose where to save the Redozu scan result export.",
                 "Redozu 스캔 결과를 저장할 위치를 선택하세요."});
}

std::string RedozuCopy::scanExportFailedTitle() const
{
    return text({"Export Failed", "내보내기 실패"});
}

// Says "when available" because path details may be absent from a history entry, so the text does
// not promise a path for each operation.
std::string RedozuCopy::auditLogExportBody() const
{
    return text({"Cleanup History records cleanup operations and restore attempts, with results, item counts, "
                 "bytes, and retained path details when available. Full JSON/CSV includes the retained history "
                 "details. For support sharing, choose a redacted export that replaces paths and file names with "
                 "tokens, then review before sharing.",
                 "정리 기록은 정리 작업과 복원 시도, 결과, 항목 수, 용량, 저장된 경로 "
                 "세부 정보를 남깁니다. 전체 JSON/CSV에는 현재 저장된 기록 세부 정보가 "
                 "포함됩니다. 공유용으로는 경로와 파일 이름을 토큰으로 바꾸는 익명화 "
                 "내보내기를 선택하고, 공유 전 내용을 확인하세요."});
}

std::string RedozuCopy::auditLogExportPanelMessage() const
{
    return text({"Choose where to save the Redozu cleanup history export.",
                 "Redozu 정리 이력을 저장할 위치를 선택하세요."});
}

std::string RedozuCopy::homeAccessOnboardingTitle() const
{
    return text({"Home Folder Access", "홈 폴더 접근 권한 허용"});
}

// Tells the user that one grant is enough, which holds only as long as the permission is saved and
// reused by later scans.
std::string RedozuCopy::homeAccessOnboardingMessage() const
{
    return text({"Redozu needs access to your home folder to read user caches. Grant it once in the folder chooser "
                 "of the Flatpak document portal; future scans reuse the saved permission.",
                 "Redozu가 사용자 캐시를 읽으려면 홈 폴더 접근이 필요합니다. "
                 "Flatpak 문서 포털의 폴더 선택 창에서 홈 폴더를 한 번 허용하세요. 이후에는 "
                 "저장된 권한으로 스캔합니다."});
}

std::string RedozuCopy::macOnboardingEyebrow() const
{
    return text({"First-run setup", "시작하기"});
}

std::string RedozuCopy::macOnboardingTitle() const
{
    return text({"Review what will be cleaned before anything moves.", "삭제보다 먼저, 무엇을 정리할지 확인합니다."});
}

// Takes no policy and therefore words both cases in one text: the general rule first, then what
// applies to the Flatpak build alone.
std::string RedozuCopy::macOnboardingBody() const
{
    return text({"Redozu scans user caches, shows the review list first, and moves only user-confirmed items to "
                 "Trash. It reads only what your account may read; in the Flatpak build, folder access is saved only "
                 "after you choose your home folder in the folder chooser.",
                 "Redozu는 사용자의 캐시를 스캔한 뒤 정리할 항목을 먼저 보여 "
                 "주고, 선택한 항목만 휴지통으로 옮깁니다. 계정이 읽을 수 있는 것만 읽으며, Flatpak 버전에서는 "
                 "폴더 선택 창에서 홈 폴더를 직접 허용한 경우에만 접근 권한이 저장됩니다."});
}

std::string RedozuCopy::macOnboardingScanFirstTitle() const
{
    return text({"Scan first", "스캔 먼저"});
}

// States that launching the app cleans nothing, so any cleanup started automatically at launch
// would contradict it.
std::string RedozuCopy::macOnboardingScanFirstBody() const
{
    return text({"The app does not clean on launch. It lists paths, sizes, and safety context before you choose "
                 "anything.",
                 "앱을 열어도 곧바로 정리하지 않습니다. 경로와 크기, 안전 여부를 먼저 "
                 "보여 준 뒤 사용자가 항목을 선택합니다."});
}

std::string RedozuCopy::macOnboardingAccessTitle() const
{
    return text({"User-selected access", "직접 허용한 폴더만"});
}

// Written for the build that needs a grant, since it names the Flatpak document portal without the
// condition that macOnboardingBody adds.
std::string RedozuCopy::macOnboardingAccessBody() const
{
    return text({"Grant your home folder once through the Flatpak document portal. Redozu keeps the grant on this "
                 "device for future user-cache scans.",
                 "Flatpak 문서 포털에서 홈 폴더를 한 번 허용하면, 그 권한을 이 기기에 "
                 "보관해 다음 스캔부터 다시 사용합니다."});
}

std::string RedozuCopy::macOnboardingSecondaryButton() const
{
    return text({"Set Up Later", "나중에 설정"});
}

// Says that scans stay locked until access is granted. That matches a policy without direct scans;
// with direct scans, macOnboardingPrimaryButton offers to start without a grant.
std::string RedozuCopy::macOnboardingSkipCaption() const
{
    return text({"You can still view system status without access. Cleanup scans unlock after home folder access "
                 "is granted.",
                 "나중에 설정해도 시스템 상태 요약은 볼 수 있습니다. 정리 스캔은 홈 "
                 "폴더 접근을 허용해야 시작할 수 있습니다."});
}

// Shares its English with dashboardAccessButtonTitle for a missing grant, but the Korean differs,
// so replacing one with the other would change the Korean screen.
std::string RedozuCopy::homeAccessGrantButton() const
{
    return text({"Grant Access", "접근 권한 허용"});
}

std::string RedozuCopy::homeAccessRevokeButton() const
{
    return text({"Revoke Access", "접근 권한 해제"});
}

// Refers to a prompt at the top of the screen, so it makes sense only where that prompt is visible
// as well.
std::string RedozuCopy::homeAccessPendingHintFromBanner() const
{
    return text({"Home folder access is not yet granted. Grant it once from the prompt at the top — this section "
                 "will then unlock revoke controls.",
                 "현재 홈 폴더 접근 권한이 없습니다. 화면 상단 안내에서 한 번만 "
                 "허용하면 됩니다."});
}

std::string RedozuCopy::homeAccessPanelPrompt() const
{
    return text({"Select Home Folder", "홈 폴더 선택"});
}

std::string RedozuCopy::homeAccessPanelMessage() const
{
    return text({"Select your home folder so Redozu can scan user caches.",
                 "Redozu가 사용자의 캐시를 확인할 수 있도록 홈 폴더를 선택하세요."});
}

// Takes no error text, unlike the load and resolve messages: expiry is the whole reason given. It
// also says the bookmark was cleared, so clearing comes before showing it.
std::string RedozuCopy::homeAccessBookmarkStaleMessage() const
{
    return text({"Home folder access bookmark expired and was cleared. Grant access again.",
                 "홈 폴더 접근 권한이 만료되어 자동 해제됐습니다. 다시 허용하세요."});
}

}  // namespace ZireviDU
