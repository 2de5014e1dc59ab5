#pragma once

#include "CleanerCore/Export/ReportExportPrivacyMode.h"
#include "CleanerCore/Export/ScanResultExportFormat.h"
#include "CleanerCore/Model/CleanupSafety.h"
#include "CleanerCore/Model/CleanupSelectionPreview.h"
#include "CleanerCore/Scanning/CleanupScanMode.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZireviDU {

// The texts of the cleanup screens that the shared catalogue does not hold: the detail panel's
// headings, the preview card and the move confirmation, the history and export cards, the
// Restore Center's extra lines and the scan settings. Korean shows the Korean literal; every
// other language the English literal with its values filled in, then translated. Counts are
// plain digits; sizes, names and paths are handed in ready-made and cross translation untouched.
class CleanupScreenCopy {
public:
    explicit CleanupScreenCopy(AppLanguage language) : language(language), copy(language) {}

    AppLanguage language;
    RedozuCopy copy;

    // A fixed text of these screens in the copy's language.
    std::string text(CopyText text) const;

    // The size text of a byte count in the language's locale.
    std::string bytes(std::int64_t byteCount) const;

    // Preview card and the move confirmation.
    std::string previewItemCount(std::int64_t count) const;
    std::string previewSummary(std::int64_t count, std::string_view bytes) const;
    std::string previewCategoryLine(std::string_view categoryName, std::int64_t count, std::string_view bytes) const;
    std::string previewMoreCategories(std::int64_t categoryCount, std::int64_t itemCount,
                                      std::string_view bytes) const;
    std::string previewConfidenceSummary(const CleanerCore::CleanupSafetyBreakdown& breakdown) const;
    std::string confidenceBadgeTitle(CleanerCore::CleanupSafety safety) const;
    // The confirmation's parts (move sentence, hidden-selection warning, preview suffix), the
    // empty ones left out, joined by a blank line. Only the preview's count and safety counts are
    // read: the size text is the caller's.
    // With `names` (the names of the moved items, in list order), a line naming the first few
    // and counting the rest follows the move sentence.
    std::string confirmMovePreviewMessage(const CleanerCore::CleanupSelectionPreview& preview,
                                          std::string_view bytes, std::int64_t hiddenSelectedCount,
                                          const std::vector<std::string>& names = {}) const;
    // "Items: a, b, c and 4 more": the first `namedItems` of `names`, then how many of `total`
    // are left unnamed. Empty without names.
    std::string confirmMoveNames(const std::vector<std::string>& names, std::int64_t total) const;
    static constexpr std::size_t namedItems = 3;

    // "Unavailable" without a fraction; otherwise the whole percent in the language's locale
    // (half to even: 0.125 gives 12%).
    std::string impactPercent(std::optional<double> fraction) const;

    std::string exportButtonTitle(CleanerCore::ScanResultExportFormat format,
                                  CleanerCore::ReportExportPrivacyMode privacyMode) const;
    std::string scanModeHint(bool includesDirectDistribution) const;
    std::string skippedMore(std::int64_t count) const;

private:
    std::string format(CopyText pattern, std::initializer_list<TranslationArgument> arguments) const;
    bool isKorean() const { return language == AppLanguage::korean; }
};

// Fixed texts of the cleanup screens, English and Korean.
namespace CleanupText {
inline constexpr CopyText detailTitle{"Cleanup Summary", "정리 요약"};
inline constexpr CopyText detailGuidance{
    "Start with selected size; open settings, categories, and export only when needed.",
    "먼저 선택 용량만 확인하고, 설정·분류·내보내기는 필요할 때만 열어보세요."};
inline constexpr CopyText selectedMetricTitle{"Selected", "선택됨"};
inline constexpr CopyText moveSelected{"Move Selected to Trash", "선택 항목을 휴지통으로 이동"};
inline constexpr CopyText historyCardTitle{"Cleanup History and Restore", "정리 기록과 복구"};
inline constexpr CopyText openDetails{"Open details", "열어보기"};
inline constexpr CopyText backToReview{"Back to Cleanup Review", "정리 항목 검토로 돌아가기"};
inline constexpr CopyText candidateFilters{"Filters", "필터"};
inline constexpr CopyText lastRestoreTitle{"Last Restore", "마지막 복원"};
// Under the latest clean's counts: where what it moved can be put back, and for how long here. A
// new scan or a new start of the program leaves the Restore Center with history to review only.
inline constexpr CopyText cleanResultRestoreHint{
    "Moved items stay in the Trash until it is emptied. Put them back from the Restore Center until the next scan "
    "or until Redozu closes; after that, restore them from the Trash in your file manager.",
    "이동한 항목은 휴지통을 비우기 전까지 남아 있습니다. 다음 스캔 전이나 Redozu를 닫기 전까지는 복원 센터에서 "
    "되돌릴 수 있고, 그 뒤에는 파일 관리자의 휴지통에서 복원하세요."};
inline constexpr CopyText scanSettingsTitle{"Scan Settings", "스캔 설정"};
inline constexpr CopyText evidenceTitle{"Categories, Access, and Export", "분류·접근 권한·내보내기"};
inline constexpr CopyText safetyModelTitle{"Safety model", "안전 정책"};
inline constexpr CopyText safetyRule1{"Cleanup moves files to Trash, not permanent delete.",
                                      "정리는 영구 삭제가 아니라 휴지통 이동을 기본으로 합니다."};
// "{0}": the user's cache folder as it is on disk.
inline constexpr CopyText safetyRule2 = cacheScopeRule;
inline constexpr CopyText safetyRule3{"Recent items and symbolic links are skipped by default.",
                                      "최근 수정 항목과 심볼릭 링크는 기본적으로 건너뜁니다."};
inline constexpr CopyText skippedTitle{"Skipped", "건너뜀"};
inline constexpr CopyText ok{"OK", "확인"};
inline constexpr CopyText moveConfirmTitle{"Move selected items to Trash?", "선택 항목을 휴지통으로 이동할까요?"};
inline constexpr CopyText cancel{"Cancel", "취소"};

inline constexpr CopyText previewTitle{"Cleanup Preview", "정리 미리보기"};
inline constexpr CopyText previewNoConfidence{"No confidence summary until items are selected.",
                                              "선택된 항목의 등급 요약이 없습니다."};
inline constexpr CopyText previewNoCategories{"Category preview appears after selection.",
                                              "선택 후 카테고리별 미리보기가 표시됩니다."};
inline constexpr CopyText previewTrashNote{"Cleanup moves items to Trash only; it does not permanently delete them.",
                                           "정리는 휴지통으로 이동만 수행하며 영구 삭제하지 않습니다."};
inline constexpr CopyText previewStorageNote{
    "The desktop's disk usage display can update later, and items in Trash may not count as free space until Trash "
    "is emptied.",
    "데스크톱의 디스크 사용량 표시는 늦게 갱신될 수 있으며, 휴지통을 비우기 전까지 실제 여유 공간으로 반영되지 않을 "
    "수 있습니다."};

inline constexpr CopyText impactTitle{"Before / After Report", "정리 결과 리포트"};

inline constexpr CopyText historyTitle{"Cleanup History", "정리 이력"};
inline constexpr CopyText historyLoading{"Loading cleanup history…", "정리 이력을 불러오는 중…"};
inline constexpr CopyText historyEmpty{"No cleanup activity has been recorded yet.",
                                       "아직 기록된 정리 작업이 없습니다."};
inline constexpr CopyText historyExplanation{
    "Cleanup History records cleanup operations and restore attempts, with results, item counts, bytes, and retained "
    "path details when available. Full JSON/CSV includes the retained history details. For support sharing, choose "
    "a redacted export that replaces paths and file names with tokens, then review before sharing.",
    "정리 기록은 정리 작업과 복원 시도, 결과, 항목 수, 용량, 저장된 경로 세부 정보를 남깁니다. 전체 JSON/CSV에는 "
    "현재 저장된 기록 세부 정보가 포함됩니다. 공유용으로는 경로와 파일 이름을 토큰으로 바꾸는 익명화 내보내기를 "
    "선택하고, 공유 전 내용을 확인하세요."};
inline constexpr CopyText redactionNote{
    "Redacted exports replace local paths, file names, and path-based IDs with tokens. This is not a guarantee of "
    "anonymity; review the file before sharing.",
    "익명화 내보내기는 로컬 경로, 파일 이름, 경로 기반 ID를 토큰으로 바꿉니다. 완전한 익명성을 보장하지 않으므로 "
    "공유 전 파일을 검토하세요."};
inline constexpr CopyText operationClean{"Clean", "정리"};
inline constexpr CopyText operationRestore{"Restore", "복원"};
inline constexpr CopyText historySavePanelMessage{"Choose where to save the Redozu cleanup history export.",
                                                  "Redozu 정리 이력을 저장할 위치를 선택하세요."};
inline constexpr CopyText exportFailed{"Export Failed", "내보내기 실패"};

inline constexpr CopyText scanModeTitle{"Scan Mode", "스캔 모드"};
inline constexpr CopyText customFoldersTitle{"Custom Folders", "사용자 지정 폴더"};
inline constexpr CopyText customFoldersDescription{
    "Add user-selected folders to the cleanup scan. Each folder is remembered with a saved folder bookmark.",
    "직접 선택한 폴더를 정리 스캔에 추가합니다. 접근 권한은 다음 실행 때도 사용할 수 있도록 안전하게 저장됩니다."};
inline constexpr CopyText addFolder{"Add Folder", "폴더 추가"};
inline constexpr CopyText noCustomFolders{"No custom folders added.", "추가된 폴더가 없습니다."};
inline constexpr CopyText customFolderRule{
    "Custom-folder items are never auto-selected and are marked Manual Review. Broad or protected roots such as "
    "Home, system folders, and volume roots are rejected.",
    "사용자 지정 폴더 항목은 자동 선택되지 않으며 수동 확인 등급으로 표시됩니다. 홈, 시스템, 볼륨 루트처럼 넓거나 "
    "보호된 위치는 거부됩니다."};
inline constexpr CopyText showInFinder{"Show in File Manager", "파일 관리자에서 보기"};
inline constexpr CopyText removeFolder{"Remove Folder", "폴더 제거"};

inline constexpr CopyText exportScanTitle{"Export Scan Results", "스캔 결과 내보내기"};
inline constexpr CopyText cleanupExportBody{
    "Save the current visible candidates, skipped items, and selection state to a file. Full exports include paths. "
    "For sharing, choose a redacted export that replaces paths and file names with tokens, then review before "
    "sharing.",
    "현재 보이는 항목, 건너뛴 항목, 선택 상태를 파일로 저장합니다. 전체 내보내기에는 경로 정보가 포함됩니다. "
    "공유용으로는 경로와 파일 이름을 토큰으로 바꾸는 익명화 내보내기를 선택하고, 공유 전 내용을 확인하세요."};
inline constexpr CopyText insightExportBody{
    "Save the current Storage Insights scan, including the map, large files, downloads, duplicates, and security "
    "review items. Full exports include paths. For sharing, choose a redacted export that replaces paths and file "
    "names with tokens, then review before sharing.",
    "현재 저장 공간 분석의 용량 지도, 대용량 파일, 다운로드, 중복, 보안 검토 항목을 파일로 저장합니다. 전체 "
    "내보내기에는 경로 정보가 포함됩니다. 공유용으로는 경로와 파일 이름을 토큰으로 바꾸는 익명화 내보내기를 "
    "선택하고, 공유 전 내용을 확인하세요."};
inline constexpr CopyText categoryGuideTitle{"Category Guide", "카테고리 설명"};
inline constexpr CopyText developerGuidance{"Developer cleanup guidance", "개발자 정리 안내"};
inline constexpr CopyText whyListed{"Why is this listed?", "왜 표시됐나요?"};
}  // namespace CleanupText

}  // namespace ZireviDU
