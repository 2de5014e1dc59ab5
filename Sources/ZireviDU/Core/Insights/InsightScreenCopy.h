#pragma once

#include "CleanerCore/Insights/DuplicateKeeperRecommendation.h"
#include "CleanerCore/Insights/FileInsight.h"
#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZireviDU {

// The insight lists in screen order (mirrors the view model's sections, which this Qt-free
// layer cannot name).
enum class InsightListKind { largeFiles, downloads, duplicates, security };

// The texts of the insight screens (storage map, the four file lists, their action panel and the
// duplicate review) in one language: Korean literals for Korean, the English text with its
// values filled in, translated as a whole, for the six table languages. Counts are plain digits;
// sizes arrive formatted. Names and paths from disk are escaped for display by the widgets, not
// here: these texts hold only the values they are given.
class InsightScreenCopy {
public:
    explicit InsightScreenCopy(AppLanguage language) : language(language), copy_(language) {}

    AppLanguage language;

    // A size in the language's locale; negative sizes read as 0.
    std::string byteSize(std::int64_t bytes) const;

    // A fixed literal pair: Korean for Korean, otherwise English through the translation tables.
    std::string text(const CopyText& literal) const;

    std::string sectionTitle(InsightListKind kind) const;
    std::string noItemsDescription(InsightListKind kind) const;
    std::string controlDescription(InsightListKind kind) const;

    // The move confirmation of a pending list (none: the general texts).
    std::string cleanConfirmationTitle(std::optional<InsightListKind> pending) const;
    std::string cleanConfirmationButtonTitle(std::optional<InsightListKind> pending) const;
    std::string cleanConfirmationMessage(std::optional<InsightListKind> pending, std::int64_t count,
                                         std::string_view bytes) const;
    std::string confirmDuplicateExtrasMoveMessage(std::int64_t count, std::string_view bytes) const;

    // The parts that are not blank after trimming, joined as the locale writes a list; the
    // folder, when given, right after the name.
    std::string fileSelectionAccessibilityLabel(std::string_view displayName, std::string_view sizeText,
                                                std::string_view safetyName, std::string_view detailName,
                                                const std::optional<std::string>& badgeName,
                                                std::string_view folder = {}) const;

    std::string duplicateReviewCenterSubtitle(std::int64_t groupCount, std::int64_t fileCount) const;
    std::string duplicateGroupTitle(std::int64_t index, std::int64_t copyCount) const;
    std::string duplicateGroupByteSummary(std::string_view totalExtraBytes, std::string_view selectableExtraBytes) const;
    // The group's state follows from the counts: nothing selectable, nothing, some or all
    // selectable extras selected.
    std::string duplicateGroupSelectionSummary(std::int64_t selected, std::int64_t selectable,
                                               std::int64_t totalExtras) const;
    std::string duplicateSelectedExtrasSubtitle(std::int64_t count) const;
    std::string skippedBody(std::int64_t count) const;
    std::string itemsScannedCount(std::int64_t count) const;

    std::string insightDetail(const CleanerCore::FileInsight& file,
                              const std::optional<CleanerCore::DuplicateKeeperRecommendation>& keeperRecommendation,
                              Platform::Date referenceDate) const;
    std::string reviewDetail(std::string_view base, const std::optional<Platform::Date>& lastModified,
                             Platform::Date referenceDate) const;
    std::string reviewAgeText(Platform::Date since, Platform::Date now) const;

    const RedozuCopy& copy() const { return copy_; }

private:
    bool isKorean() const { return language == AppLanguage::korean; }
    std::string localized(const std::string& english) const;

    RedozuCopy copy_;
};

// The fixed texts of the insight screens.
namespace InsightText {
inline constexpr CopyText heatmapTitle{"Storage Heatmap by Size", "크기순 저장 공간 히트맵"};
inline constexpr CopyText heatmapSubtitle{"Compares major home-folder areas by size.",
                                          "홈 폴더의 주요 영역을 크기순으로 비교합니다."};
inline constexpr CopyText scanAgain{"Scan Again", "다시 스캔"};
inline constexpr CopyText grantAccessHelp{"Grant home folder access before starting a scan.",
                                          "홈 폴더 접근을 먼저 허용해야 스캔할 수 있습니다."};
inline constexpr CopyText partial{"partial", "일부만 표시"};
inline constexpr CopyText showInFinder{"Show in File Manager", "파일 관리자에서 보기"};
inline constexpr CopyText noItemsTitle{"No items to show", "표시할 항목 없음"};
inline constexpr CopyText heatmapEmptyMessage{"No matching candidates were found or accessible in the scan scope.",
                                              "스캔 범위에 해당 항목이 없거나 접근 권한이 없어 건너뛰었습니다."};
inline constexpr CopyText selectAll{"Select All", "전체 선택"};
inline constexpr CopyText keeper{"Keeper", "남겨 둘 항목"};
inline constexpr CopyText reviewOnly{"Review only", "확인 전용"};
inline constexpr CopyText extraCopy{"Extra copy", "추가 사본"};
inline constexpr CopyText selectAllExtras{"Select all selectable extras", "선택 가능한 추가 사본 모두 선택"};
inline constexpr CopyText clear{"Clear", "선택 해제"};
inline constexpr CopyText selectExtras{"Select extras", "추가 사본 선택"};
inline constexpr CopyText clearGroup{"Clear group", "묶음 선택 해제"};
inline constexpr CopyText reviewAndClean{"Review & Clean", "검토 및 정리"};
inline constexpr CopyText selected{"Selected", "선택됨"};
inline constexpr CopyText moveExtras{"Move selected extras to Trash", "선택한 추가 사본 휴지통으로 이동"};
inline constexpr CopyText moveSelected{"Move Selected to Trash", "선택 항목을 휴지통으로 이동"};
inline constexpr CopyText duplicateCautionTitle{"Duplicate Cleanup Caution", "중복 정리 주의"};
inline constexpr CopyText duplicateCautionText{
    "Each group is hash-confirmed and shows the keeper plus extra copies. The keeper cannot be selected; review paths "
    "before choosing which extras to move to Trash.",
    "해시가 같은 묶음별로 남겨 둘 항목과 추가 사본을 보여줍니다. 남겨 둘 항목은 선택할 수 없고, 추가 사본도 경로를 "
    "확인한 뒤 휴지통으로 이동할 항목만 직접 선택하세요."};
inline constexpr CopyText reviewItemsTitle{"Interpreting Review Items", "검토 항목 안내"};
inline constexpr CopyText reviewItemsText{
    "Shows installers, disk images, scripts, and configuration profiles that can execute code or change settings. It "
    "does not claim malware detection, and this tab is review-only.",
    "설치 패키지, 디스크 이미지, 스크립트, 구성 프로파일처럼 실행되거나 설정을 바꿀 수 있는 파일을 보여줍니다. 악성 "
    "여부를 단정하지 않으며 이 탭은 확인 전용입니다."};
inline constexpr CopyText guardrailTitle{"Performance Guardrail", "성능 보호를 위한 제한"};
inline constexpr CopyText guardrailText{
    "Very large folders were partially scanned to avoid UI stalls. A targeted folder scan can expand this later.",
    "큰 폴더는 앱이 멈추지 않도록 일부 항목만 스캔했습니다. 필요하면 특정 폴더 스캔 기능으로 확장할 수 있습니다."};
inline constexpr CopyText duplicatesCappedTitle{"More Duplicates May Exist", "중복 파일이 더 있을 수 있음"};
inline constexpr CopyText duplicatesCappedText{
    "The duplicate search stopped at its limits, so these groups may not be every copy in your folders.",
    "중복 검색이 한도에 도달해 멈췄으므로 이 묶음이 폴더 안의 모든 사본은 아닐 수 있습니다."};
inline constexpr CopyText skippedTitle{"Held Back or Skipped Items", "보류되거나 건너뛴 항목"};
inline constexpr CopyText cancel{"Cancel", "취소"};
}  // namespace InsightText

}  // namespace ZireviDU
