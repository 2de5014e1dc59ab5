#pragma once

#include "CleanerCore/Scanning/CleanupScanMode.h"
#include "CleanerCore/Scanning/StorageProfiles.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <span>
#include <optional>
#include <string>
#include <vector>

namespace ZireviDU {

// The dashboard frame's own texts: the Korean literal in Korean, the English literal through the
// language's translation tables for every other language.
std::string frameText(AppLanguage language, CopyText copy);

namespace FrameCopy {
inline constexpr CopyText tagline{"Scan first · safe by default", "스캔 먼저 · 안전 우선"};
inline constexpr CopyText workspaceGroup{"Workspace", "작업 영역"};
inline constexpr CopyText itemsToReviewGroup{"Items to review", "확인할 항목"};
inline constexpr CopyText safetyGroup{"Safety", "안전"};
inline constexpr CopyText trustPill{"Safety mode", "안전 모드"};
inline constexpr CopyText trustHeading{"Review before cleanup", "삭제보다 확인이 먼저"};
inline constexpr CopyText trustBody{
    "~/.ssh, ~/.gnupg, ~/.password-store, keyrings, mail stores, and the Trash are blocked from candidates. "
    "Cleanup stays Trash-first by default.",
    "~/.ssh·~/.gnupg·~/.password-store·키링·메일 저장소·휴지통은 보호되는 위치로 보고 정리하지 않습니다. 정리는 "
    "휴지통 이동만 제안합니다."};

inline constexpr CopyText toolbarTitle{"Storage cleanup", "저장 공간 정리"};
inline constexpr CopyText startNewScan{"Start New Scan", "새 스캔 시작"};
inline constexpr CopyText grantAccessToScan{"Grant Access to Scan", "접근 권한 허용 후 스캔"};
inline constexpr CopyText grantBeforeScanHelp{"Grant home folder access before starting a scan.",
                                              "홈 폴더 접근을 먼저 허용해야 스캔할 수 있습니다."};

inline constexpr CopyText cleanupScanMessage{"Scanning safe default locations…", "안전한 기본 위치를 스캔하는 중…"};
inline constexpr CopyText moveMessage{"Moving selected items to Trash…", "선택 항목을 휴지통으로 이동하는 중…"};
inline constexpr CopyText restoreMessage{"Restoring items from Trash…", "휴지통에서 항목을 되돌리는 중…"};
inline constexpr CopyText insightScanMessage{"Scanning storage insights…", "저장 공간 인사이트를 스캔하는 중…"};

inline constexpr CopyText accessTitle{"Grant Home Folder Access", "홈 폴더 접근 권한 허용"};
inline constexpr CopyText accessMessage{
    "Redozu needs access to your home folder before insights can run. Grant home folder access and the scan will "
    "start automatically.",
    "Redozu가 홈 폴더에 접근할 수 있어야 인사이트 분석을 시작할 수 있습니다. 접근을 허용하면 분석이 자동으로 "
    "시작됩니다."};
inline constexpr CopyText readyToScanTitle{"Ready to scan", "스캔 준비 완료"};
inline constexpr CopyText readyToScanMessage{
    "Start a scan to see cleanup candidates, reclaimable space, and per-category usage. All items move to Trash "
    "first, and free space is reflected after you empty Trash.",
    "정리할 항목과 확보 가능한 용량, 카테고리별 사용량을 확인하려면 스캔을 시작하세요. 모든 항목은 휴지통으로 "
    "먼저 이동하며, 여유 공간은 사용자가 휴지통을 비운 뒤 반영됩니다."};
inline constexpr CopyText scanNow{"Scan now", "지금 스캔하기"};
inline constexpr CopyText insightTitle{"Storage Insight Scan", "저장 공간 분석"};
inline constexpr CopyText insightMessage{
    "Read-only scan of Downloads, Documents, Desktop, media, and developer folders for large files, duplicates, "
    "and installer/script review items. Folders your account cannot read are skipped and listed with their reason.",
    "다운로드, 문서, 데스크탑, 미디어, 개발자 폴더를 읽기 전용으로 확인해 대용량 파일·중복 파일·설치 파일·스크립트 "
    "검토 항목을 찾습니다. 계정이 읽을 수 없는 폴더는 건너뛰고 이유와 함께 표시합니다."};
inline constexpr CopyText startInsightScan{"Start Insight Scan", "인사이트 스캔 시작"};

inline constexpr CopyText moveDialogTitle{"Move selected items to Trash?", "선택 항목을 휴지통으로 이동할까요?"};
inline constexpr CopyText moveDialogConfirm{"Move Selected to Trash", "선택 항목을 휴지통으로 이동"};
inline constexpr CopyText reliefDialogTitle{"Request Quit for Selected Apps?", "선택한 앱에 종료를 요청할까요?"};
inline constexpr CopyText cancel{"Cancel", "취소"};
inline constexpr CopyText ok{"OK", "확인"};
inline constexpr CopyText proceed{"Continue", "계속"};

inline constexpr CopyText restoreFailure{"Some items could not be restored from Trash. Review the result details.",
                                         "일부 항목을 휴지통에서 되돌리지 못했습니다. 결과 세부사항을 확인하세요."};
inline constexpr CopyText restoreCancellation{
    "Restore was cancelled. Any items already restored are added back to candidates; remaining recorded items can "
    "be tried again later when possible.",
    "복원이 취소되었습니다. 이미 복원된 항목이 있다면 정리 목록에 다시 추가되며, 남은 기록 항목은 가능하면 나중에 "
    "다시 시도할 수 있습니다."};

inline constexpr CopyText selectHomeFolderPrompt{"Select Home Folder", "홈 폴더 선택"};
inline constexpr CopyText selectHomeFolderMessage{
    "Select your home folder so Redozu can scan user caches.",
    "Redozu가 사용자의 캐시를 확인할 수 있도록 홈 폴더를 선택하세요."};
}  // namespace FrameCopy

// One labelled group of sidebar rows.
struct DashboardSidebarGroup {
    CopyText title;
    std::vector<MacDashboardSection> sections;
};

// The sidebar's three groups in display order; the iOS guide is in none of them.
const std::vector<DashboardSidebarGroup>& dashboardSidebarGroups();

// The folders the frame's texts name, as the scans find them on disk: a path on screen is never a
// translated word.
struct FrameFolders {
    // Where the cleanup scan looks: the home, cache and data folders.
    CleanerCore::StorageProfiles::LinuxScanFolders scan;
    // The user's downloads folder written from the home folder ("~/…"), or none when the desktop
    // switched it off.
    std::optional<std::string> downloads;
};

// The short technical subtitle the toolbar shows after the section's title. The cleanup row names
// the folders its scan mode walks, the downloads and installer rows the downloads folder; in
// Korean those two say what they review in words, as written.
std::string breadcrumb(MacDashboardSection section, CleanerCore::CleanupScanMode scanMode, AppLanguage language,
                       const FrameFolders& folders);

// The toolbar's second line: the section's title, " · ", its breadcrumb.
std::string toolbarBreadcrumbLine(MacDashboardSection section, CleanerCore::CleanupScanMode scanMode,
                                  AppLanguage language, const FrameFolders& folders);

}  // namespace ZireviDU
