/*
 * Keeps the section's wording as compile-time pairs, English first and Korean second. The texts
 * have no placeholders, so figures have to be shown beside them. Since other languages start from
 * the English string, rewording it also changes what is looked up for translation. Several texts
 * make promises about behavior, such as manual selection and separate totals, and must change
 * along with that behavior.
 */
#pragma once

#include "ZireviDU/Core/Copy/RedozuCopy.h"

// The fixed texts of the Review and Evidence section, its panels and the home summary panel,
// shown through frameText(): Korean as written, every other language from the English.
namespace ZireviDU::ReviewEvidenceCopy {

inline constexpr CopyText headerTitle{"Review & Evidence", "검토 자료"};
// Adjacent literals are joined without a gap, so the space before each closing quote is part of
// the text. Without it this would read "thenext useful actions".
inline constexpr CopyText headerBody{
    "Recurring review, storage evidence, and project build/cache guidance now live together. Home shows only the "
    "next useful actions.",
    "정기 검토, 저장 공간 변화 기록, 프로젝트 빌드/캐시 안내는 전용 화면에서 자세히 봅니다. 홈에서는 다음 행동만 "
    "요약합니다."};
inline constexpr CopyText summaryFirst{"Summary first", "요약 우선"};
// Repeats headerTitle inside a button caption in both languages; rename the two together.
inline constexpr CopyText openReviewEvidence{"Open Review & Evidence", "검토 자료 열기"};
inline constexpr CopyText emptyTimelineBody{
    "No storage-evidence events yet. Scans and cleanup records appear separately when recorded.",
    "아직 저장 공간 변화 기록이 없습니다. 스캔과 정리 기록이 생기면 타임라인에 따로 표시합니다."};

inline constexpr CopyText reviewTitle{"Recurring Safety Review", "정기 안전 리뷰"};
// The Korean is not a word-for-word rendering, but both versions promise manual selection and no
// automatic deletion. Keep that promise in both when editing.
inline constexpr CopyText reviewBody{
    "Profiles and cadence only help you return to review evidence. Item selection stays manual, and items are never "
    "auto-deleted.",
    "검토 주기와 범위만 기억합니다. 항목 확인과 선택은 항상 수동이며 자동으로 정리하지 않습니다."};
inline constexpr CopyText reviewPill{"Reminders only · never auto-delete", "알림 전용 · 자동 삭제 없음"};
inline constexpr CopyText reviewCadence{"Review cadence", "검토 주기"};
inline constexpr CopyText cadenceOff{"Off", "끄기"};
inline constexpr CopyText cadenceWeekly{"Weekly", "매주"};
// Despite the name, both wordings promise a fixed 30 days and not a calendar month: counted from 1
// January, that is 31 January.
inline constexpr CopyText cadenceMonthly{"Every 30 days", "30일마다"};
// Shares its Korean text with openCleanupReview while the English differs, so the Korean string
// cannot tell the two buttons apart.
inline constexpr CopyText openCleanupCandidates{"Review cleanup candidates", "정리 검토 열기"};
inline constexpr CopyText markReviewed{"Mark reviewed", "검토 완료로 표시"};
inline constexpr CopyText profilesTitle{"Cleanup Profiles", "검토 범위"};
inline constexpr CopyText profilesPill{"Selected", "사용 중"};
inline constexpr CopyText trashTitle{"Trash Safety Center", "휴지통 안전 확인"};
inline constexpr CopyText trashBody{
    "Bytes moved to Trash are separate from scan estimates and are not the same as recovered disk space. Review "
    "restore and reveal options before emptying Trash.",
    "휴지통으로 옮긴 용량은 아직 확보된 여유 공간이 아니며 스캔 예상치와도 별도로 확인해야 합니다. 비우기 전에 복원 "
    "가능 항목과 원래 위치를 확인하세요."};
// This and the next caption keep two figures apart: files in Trash still occupy the disk until it
// is emptied.
inline constexpr CopyText movedTile{"Moved to Trash", "휴지통 이동"};
inline constexpr CopyText recoveredTile{"Actually recovered", "확보된 여유 공간"};
inline constexpr CopyText trashWarning{
    "After Trash is emptied, Redozu cannot restore those items. Recheck original paths and Trash locations first.",
    "휴지통을 비우면 Redozu에서 되돌릴 수 없습니다. 비우기 전 원래 경로와 휴지통 위치를 다시 확인하세요."};

inline constexpr CopyText timelineTitle{"Storage Evidence Timeline", "저장 공간 변화 기록"};
// Matches storageTrendTimeline(), which adds a separate point for each kind of figure and computes
// no common total.
inline constexpr CopyText timelineBody{
    "Current storage snapshot plus recent recorded scan and cleanup events. Estimates, Trash moves, and recovered "
    "space stay separate; they are not one recovery total.",
    "현재 여유 공간, 스캔 예상치, 휴지통 이동 기록, 실제 확보 기록을 따로 보여줍니다. 서로 합쳐 하나의 확보 용량으로 "
    "계산하지 않습니다."};
inline constexpr CopyText reviewFirst{"Review first", "검토 우선"};

inline constexpr CopyText projectTitle{"Project build/cache review", "프로젝트 빌드/캐시 안내"};
// Matches projectAdvisorySummary(), which works from the candidates and the time of an existing
// scan report.
inline constexpr CopyText projectBody{
    "Uses only scan evidence from user-added project folders to explain local build and cache candidates. The app "
    "does not run tool commands.",
    "추가한 프로젝트 폴더의 스캔 결과로 로컬 빌드·캐시 항목만 설명합니다. 도구 명령은 실행하지 않습니다."};
inline constexpr CopyText projectPill{"Advisory only · no commands", "안내 전용 · 명령 실행 없음"};
inline constexpr CopyText projectSizeTile{"Estimated size to review", "검토 대상 예상 용량"};
inline constexpr CopyText projectCountTile{"Projects", "프로젝트"};
inline constexpr CopyText projectOlderTile{"Older hints", "오래된 항목"};
inline constexpr CopyText projectEmptyTitle{"No project scan evidence yet", "프로젝트 스캔 결과가 없습니다"};
// For the case where a folder has been added but not scanned. The next text covers having no
// folder, and so names Settings as the first step.
inline constexpr CopyText projectEmptyWithFolders{
    "Run a manual scan for the added folder to show project-local artifact guidance.",
    "추가한 폴더를 수동 스캔하면 프로젝트 안의 로컬 빌드/캐시 항목을 보여줍니다."};
inline constexpr CopyText projectEmptyNoFolders{
    "Add a project folder in Settings, then run a manual scan to show project-local artifact guidance.",
    "설정에서 프로젝트 폴더를 추가한 뒤 수동 스캔하면 로컬 빌드/캐시 항목을 보여줍니다."};
inline constexpr CopyText projectGuardrail{
    "Global developer caches and system locations are excluded here. Choices stay in the existing review screen.",
    "전역 개발자 캐시와 시스템 위치는 제외합니다. 실제 선택은 정리 검토 화면에서만 합니다."};
// This caption and the next match the two results of destination(DeveloperProjectAdvisoryAction):
// the cleanup section and settings.
inline constexpr CopyText openCleanupReview{"Open cleanup review", "정리 검토 열기"};
inline constexpr CopyText projectFolderSettings{"Project folder settings", "프로젝트 폴더 설정"};

inline constexpr CopyText coachTitle{"Smart Cleanup Coach", "스마트 정리 안내"};
inline constexpr CopyText coachBody{
    "Prioritized review paths from the latest scan. Nothing is cleaned automatically.",
    "스캔 결과를 바탕으로 먼저 확인할 화면을 안내합니다. 항목은 자동으로 정리하지 않습니다."};

}  // namespace ZireviDU::ReviewEvidenceCopy
