/*
 * Defines the fixed English and Korean text pairs as compile-time constants, and a class that
 * turns them into strings for one interface language. A caller builds the class with a language,
 * then either passes a constant to shown or asks a member that picks the text from the current
 * access or scan situation. The class also holds a catalogue built for the same language, which
 * supplies the texts that are not among the constants. Being inline, the constants can be included
 * from many source files and still have one definition.
 */
#pragma once

#include "ZireviDU/Core/Cleanup/MacAccessPolicy.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ZireviDU {

// The texts of the home page, the first-run onboarding, the access banner, the settings section
// and the phone storage guide, as written in English and Korean. `HomeScreenCopy::shown` turns one
// into the interface language; members that choose a text by situation return the pair.
namespace HomeTexts {

// Home: hero, ring and live cards.
inline constexpr CopyText heroPill{"Auto-updating", "자동 갱신 중"};
// The pairs written out here give English first and Korean second. Both halves are plain strings,
// so a swapped pair would still compile and show the wrong language.
inline constexpr CopyText heroTitle{"See system status now. Review cleanup only after scanning.",
                                    "시스템 상태는 바로 보고, 정리는 스캔 후 확인합니다."};
// Tells the user that live values need no scan and that names and paths appear in the review
// screen alone; a home card that listed candidate names would contradict it.
inline constexpr CopyText heroBody{
    "CPU, memory, thermal pressure, and free space update before any scan. Candidate names and paths stay in "
    "Cleanup Review.",
    "CPU, 메모리, 발열 상태, 여유 공간은 스캔 전에도 자동으로 갱신됩니다. 정리할 항목의 이름과 경로는 항목 검토 "
    "화면에서만 자세히 보여줍니다."};
inline constexpr CopyText heroStatusPill{"Status without scan", "스캔 없이 상태 표시"};
inline constexpr CopyText heroCleanupPill{"Cleanup after scan", "정리는 스캔 후 확인"};
inline constexpr CopyText ringTitle{"Free space", "여유 공간"};
inline constexpr CopyText cpuNowTitle{"Current CPU usage", "CPU 현재 사용률"};
inline constexpr CopyText cpuNowSubtitle{"Auto-measured for quick load checks", "자동 측정 · 순간 부하 확인용"};
inline constexpr CopyText cpuNowBadge{"Now", "현재"};
// The one-minute window is part of the wording in both languages, so a different averaging period
// needs a new text here too.
inline constexpr CopyText cpuAverageTitle{"CPU 1-min Average", "CPU 1분 평균"};
inline constexpr CopyText cpuAverageBadge{"Trend", "추세"};
inline constexpr CopyText memoryTitle{"Memory", "메모리"};
inline constexpr CopyText thermalTitle{"Thermal State", "발열 상태"};
// Says outright that the value is a level, so it does not fit beside a reading in degrees.
inline constexpr CopyText thermalSubtitle{"Level from the kernel's thermal zones · not a temperature",
                                          "커널 열 영역 기준 단계 · 실측 온도 아님"};

// Home: latest scan and safety baseline.
inline constexpr CopyText summaryTitleWithResult{"Latest scan summary", "최근 스캔 요약"};
inline constexpr CopyText summaryTitleWithout{"No scan yet", "아직 스캔하지 않았습니다"};
inline constexpr CopyText candidatesLabel{"Candidates", "항목"};
// This caption and the next belong to the same label: with a scan result it says where the names
// are found, without one it says when the value will appear.
inline constexpr CopyText candidatesWithResult{"Names stay in review", "항목 이름은 검토 화면에서 확인"};
inline constexpr CopyText candidatesWithout{"Shown after scan", "스캔 후 표시"};
inline constexpr CopyText selectedSizeLabel{"Selected Size", "선택 용량"};
inline constexpr CopyText defaultSelectionLabel{"Default selection", "기본 선택"};
inline constexpr CopyText defaultSelectionSubtitle{"Ready to review", "검토 준비됨"};
inline constexpr CopyText manualReviewLabel{"Manual review", "수동 검토"};
// Agrees with the last entry of policyRows, which says that aggressive scan results are not
// selected automatically. Change the two together.
inline constexpr CopyText manualReviewSubtitle{"Not auto-selected", "자동 선택 안 함"};
inline constexpr CopyText reviewCandidatesButton{"Review candidates", "정리 항목 검토"};
inline constexpr CopyText scanNowButton{"Scan now", "지금 스캔하기"};
// Fits the situation where a home-folder grant is required first. directAccessBody says the
// opposite, that scanning can start without a picker, so the two should not appear together.
inline constexpr CopyText scanNeedsAccessHelp{"Grant home folder access before starting a scan.",
                                              "홈 폴더 접근을 먼저 허용해야 스캔할 수 있습니다."};
inline constexpr CopyText safetyTitle{"Safety baseline", "안전 기준"};
// Makes the same promise as the second entry of policyRows, that cleanup moves items to Trash, and
// adds that the user must have selected them. Both texts have to stay true of what cleanup does.
inline constexpr CopyText safetyBody{
    "Home stays status-and-summary only. Cleanup moves only selected review items to Trash.",
    "홈 화면은 상태와 요약만 보여줍니다. 실제 정리는 항목 검토 화면에서 선택한 항목만 휴지통으로 이동합니다."};
inline constexpr CopyText safetyReviewPill{"Review first", "검토 우선"};
inline constexpr CopyText safetyTrashPill{"Trash first", "휴지통으로 이동"};
inline constexpr CopyText safetyApprovePill{"Only what you approve", "선택한 범위만"};
inline constexpr CopyText flowStep1{
    "Status metrics use current samples; decision metrics are labeled as averages/trends.",
    "상태 지표는 현재값으로, 판단 지표는 평균·추세로 나누어 보여줍니다."};
inline constexpr CopyText flowStep2{"Cleanup actions are emphasized only in the review screen.",
                                    "휴지통 이동 버튼은 항목 검토 화면에서만 보여 줍니다."};
inline constexpr CopyText flowStep3{"Skipped items are explained as protected, not as errors.",
                                    "정리하지 않는 위치는 오류가 아니라 제외 이유로 설명합니다."};

// Onboarding.
inline constexpr CopyText directAccessTitle{"Direct app: reads what your account may read",
                                            "일반 앱은 계정이 읽을 수 있는 폴더를 스캔"};
// Returned by onboardingAccessBody when direct is true. It prepares the user for partial results:
// unreadable folders do not stop a scan but are listed afterwards with a reason.
inline constexpr CopyText directAccessBody{
    "You can start scanning without a home-folder picker. Readable folders are scanned; what could not be read is "
    "listed after the scan with its reason.",
    "홈 폴더 선택 창 없이 스캔을 시작할 수 있습니다. 읽을 수 있는 폴더는 스캔하고, 읽지 못한 항목은 스캔 후 이유와 "
    "함께 표시합니다."};
// Returned by onboardingSkipNote when direct is true. It tells the user that there is no setting
// to look for, so it should not sit beside a button that offers to open one.
inline constexpr CopyText directSkipNote{
    "Redozu reads only what your user account may read; there is no system setting to grant. Scans can still "
    "start; unreadable paths are reported as skipped evidence.",
    "Redozu는 사용자 계정이 읽을 수 있는 것만 읽으며, 따로 허용할 설정은 없습니다. 스캔은 바로 시작되며, "
    "읽지 못한 경로는 결과에 표시됩니다."};

// The direct variant's access situation (the store variant's title and body are the catalogue's).
inline constexpr CopyText accountAccessTitle{"Access through your account's permissions", "계정 권한으로 읽기"};

// Settings.
inline constexpr CopyText appearanceTitle{"Appearance", "화면 모드"};
inline constexpr CopyText appearanceLabel{"App appearance mode", "앱 화면 모드"};
inline constexpr CopyText appearanceDark{"Dark", "다크"};
inline constexpr CopyText appearanceLight{"Light", "라이트"};
inline constexpr CopyText appearanceSystem{"System", "시스템"};
// Names the Light and Dark choices in the same words as appearanceLight and appearanceDark, in
// Korean as well. Renaming a choice means editing this sentence.
inline constexpr CopyText appearanceText{"Follow the desktop, or pin this app to Light or Dark.",
                                         "데스크톱 설정을 따르거나, 이 앱만 라이트 또는 다크로 고정할 수 있습니다."};
inline constexpr CopyText textSizeTitle{"Text size", "글자 크기"};
// Lists the three sizes by the labels that follow, such as Extra Large for textSizeExtraLarge, so
// a renamed or added size has to be changed here too, in both languages.
inline constexpr CopyText textSizeText{
    "The default is larger now. Choose Standard, Large, or Extra Large for the dashboard and the tray panel.",
    "기본값을 더 크게 조정했습니다. 필요하면 표준/크게/아주 크게 중 선택하세요."};
inline constexpr CopyText textSizeStandard{"Standard", "표준"};
inline constexpr CopyText textSizeLarge{"Large", "크게"};
inline constexpr CopyText textSizeExtraLarge{"Extra Large", "아주 크게"};
inline constexpr CopyText safetyPolicyTitle{"Safety policy", "안전 정책"};
inline constexpr CopyText safetyPolicyNote{
    "Cleanup scan mode and rescans stay in Cleanup so changes happen next to the results they affect.",
    "정리 스캔 모드와 재스캔은 결과를 즉시 확인할 수 있도록 정리 화면에서 조정할 수 있습니다."};
// The position of a row is its identity: HomeScreenCopy::policyRow takes the index, and
// policyRowSymbols holds the matching symbol at the same index. Moving a row without its symbol
// would pair the wrong ones. The size is fixed at 6, so an extra row fails to compile, while a
// removed one would leave an empty entry at the end.
inline constexpr CopyText policyRows[6]{
    {"Always review the current scan result before cleaning.", "정리 전 항상 현재 스캔 결과를 기준으로 확인합니다."},
    {"Cleanup moves files to Trash, not permanent delete.", "정리는 영구 삭제가 아니라 휴지통 이동을 기본으로 합니다."},
    cacheScopeRule,  // names the cache folder: HomeScreenCopy::policyRow
    {"Recent items and symbolic links are skipped by default.", "최근 수정 항목과 심볼릭 링크는 기본적으로 건너뜁니다."},
    {"Sensitive locations such as ~/.ssh, ~/.gnupg, ~/.password-store, ~/.thunderbird, keyrings, Evolution mail, "
     "and the Trash are treated as protected locations.",
     "~/.ssh·~/.gnupg·~/.password-store·~/.thunderbird·키링·Evolution 메일·휴지통처럼 민감한 위치는 보호되는 "
     "위치로 보고 정리하지 않습니다."},
    {"Aggressive scan does not auto-select items and requires separate review.",
     "확장 스캔 결과는 자동 선택하지 않고 따로 확인합니다."},
};
// Runs parallel to policyRows. For example, index 2 pairs the folder symbol with cacheScopeRule,
// and index 4 pairs the filled lock with the protected locations.
inline constexpr std::string_view policyRowSymbols[6]{"checkmark.circle", "trash",  "folder.badge.gearshape",
                                                      "shield",           "lock.fill", "exclamationmark.triangle"};
inline constexpr CopyText ignoreListTitle{"Ignore List", "숨긴 항목"};
// Describes two ways back for a hidden item, removing it from the list or letting its snooze run
// out. Either takes effect at the next scan, not at once, and the text says so to keep users from
// expecting an immediate change.
inline constexpr CopyText ignoreListExplanation{
    "Snoozed or hidden cleanup candidates. This only filters cleanup review surfaces on this device; it does not "
    "delete or clean files. Remove an item or wait for its snooze to expire and it can appear again on the next "
    "scan.",
    "잠시 숨기거나 다시 표시할 때까지 숨긴 항목입니다. 이 목록은 이 기기의 정리 검토 화면에서만 적용되며 파일을 "
    "삭제하거나 정리하지 않습니다. 항목을 해제하거나 기간이 지나면 다음 스캔부터 다시 표시됩니다."};
inline constexpr CopyText ignoreListEmpty{"No ignored cleanup candidates.", "숨긴 항목이 없습니다."};
inline constexpr CopyText clearIgnoreList{"Clear Ignore List", "숨긴 항목 목록 비우기"};
inline constexpr CopyText showAgain{"Show Again", "다시 표시"};
inline constexpr CopyText folderAccessTitle{"Folder Access Guidance", "접근 권한 안내"};
// For the direct variant. It denies that there is a system setting to change, whereas
// storeGuidance asks for a new grant, so showing the wrong one would send the user looking for a
// control that does not apply.
inline constexpr CopyText directGuidance{
    "The direct build reads what your user account may read: readable folders are scanned, and what could not be "
    "read is listed after the scan with its reason. There is no system setting for Redozu to open or change.",
    "일반 배포 버전은 사용자 계정이 읽을 수 있는 것만 읽습니다. 읽을 수 있는 폴더는 스캔하고, 읽지 못한 항목은 스캔 "
    "후 이유와 함께 표시합니다. Redozu가 열거나 바꿀 설정 화면은 없습니다."};
// For the sandboxed variant, where a folder becomes readable through the document portal. That is
// why empty results are answered with choosing the home folder again and not with checking file
// permissions.
inline constexpr CopyText storeGuidance{
    "If results look empty or permission errors appear, grant your home folder again in the folder chooser: the "
    "Flatpak sandbox reads only folders granted through its document portal.",
    "결과가 비어 있거나 권한 오류가 보이면 폴더 선택 창에서 홈 폴더를 다시 허용하세요. Flatpak 샌드박스는 문서 "
    "포털로 허용한 폴더만 읽습니다."};
// Explains a missing bookmark as normal for the direct variant; notGrantedNote treats the same
// absence as a step still to be done.
inline constexpr CopyText directNoBookmarkNote{
    "Direct distribution does not require a home-folder bookmark. If results look empty or permission skips "
    "appear, check those folders' permissions.",
    "일반 배포 버전은 홈 폴더 북마크를 요구하지 않습니다. 결과가 비어 있거나 권한 제외 항목이 보이면 해당 폴더의 "
    "권한을 확인하세요."};
// Refers to a prompt at the top of the screen and to revoke controls in this section, so the
// wording depends on the layout around it.
inline constexpr CopyText notGrantedNote{
    "Home folder access is not yet granted. Grant it once from the prompt at the top — this section will then "
    "unlock revoke controls.",
    "현재 홈 폴더 접근 권한이 없습니다. 화면 상단 안내에서 한 번만 허용하면 됩니다."};

// Phone storage guide (the other texts are the catalogue's iOS members).
inline constexpr CopyText guideTitle{"iOS cleanup guide", "iOS 정리 안내"};
// States the same limit as the checklist's subtitle and its sandbox step: other apps' caches and
// System Data are out of reach. Keep the three in agreement.
inline constexpr CopyText guideSentence{
    "iOS sandboxing prevents direct deletion of other apps' caches or System Data. Follow Apple's supported "
    "paths instead.",
    "iOS는 샌드박스 정책상 다른 앱의 캐시나 시스템 데이터를 직접 삭제할 수 없습니다. Apple이 제공하는 안전한 "
    "방법을 따라가세요."};

}  // namespace HomeTexts

// The situation-dependent texts of these screens in one language.
class HomeScreenCopy {
public:
    // The parameter has the same name as the member. Inside the parentheses the parameter is
    // meant, so both members start from the same value whatever their order of declaration.
    explicit HomeScreenCopy(AppLanguage language) : language(language), catalogue(language) {}

    // Must agree with the language the catalogue was built with. shown works through the
    // catalogue, while settingsAccessDiagnosticsBody also reads this field, so assigning it alone
    // could mix two languages on one screen. Build a new object to change language.
    AppLanguage language;
    RedozuCopy catalogue;

    // Korean as written; every other language the English text through the translation lookup.
    std::string shown(CopyText text) const;
    // A row of the safety policy; the scan's reach names `cacheFolder`, the cache folder as it is
    // on disk.
    std::string policyRow(std::size_t index, std::string_view cacheFolder) const;

    // The onboarding primary button's symbol: ready to scan, or first the lock.
    static std::string_view onboardingPrimarySymbol(const MacAccessPolicy& policy);
    // In this and the other members with the flag, true means the direct variant, which reads with
    // the account's own permissions, and false the store variant, which needs a home-folder grant.
    std::string onboardingAccessTitle(bool direct) const;
    std::string onboardingAccessBody(bool direct) const;
    static std::string_view onboardingAccessSymbol(bool direct);
    std::string onboardingSkipNote(bool direct) const;
    // The banner asks for the store variant's home-folder grant; the direct variant has none to ask for.
    std::string bannerTitle() const;
    std::string bannerBody() const;
    std::string bannerButton() const;
    static std::string_view bannerSymbol();
    std::string homeAccessStatusTitle(bool direct) const;
    // Pass the same two arguments here and to the body below, as both choose among three cases:
    // skipped items found, custom folders included, or neither. With 3 skipped items the first
    // case applies even if custom folders are included.
    std::string settingsAccessDiagnosticsTitle(std::int64_t skippedCount, bool includesCustomFolders) const;
    std::string settingsAccessDiagnosticsBody(std::int64_t skippedCount, bool includesCustomFolders) const;
};

}  // namespace ZireviDU
