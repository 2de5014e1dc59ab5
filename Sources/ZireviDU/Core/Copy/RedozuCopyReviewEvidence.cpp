/*
 * Words two dashboard texts: the body of the home scan summary and the summary of project build
 * and cache items. The first picks one of three fixed texts from the scan state and the access
 * policy. The second formats a size and two counts, with separate paths for Korean and English
 * because only the English changes with the counts.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include "ZireviDU/Core/Copy/CopyValues.h"

namespace ZireviDU {

using namespace CopyValues;

std::string RedozuCopy::dashboardHomeScanSummaryBody(bool hasResults, const MacAccessPolicy& policy) const
{
    // Existing results win over the access policy, since advice on how to start a scan no longer
    // matters once there are numbers to show.
    if (hasResults) {
        return text({"Home shows only the numbers. Review per-item reasons and paths in Cleanup Review.",
                     "홈에서는 숫자만 간단히 보여줍니다. 항목별 사유와 경로는 정리 항목 검토 화면에서 확인하세요."});
    }
    if (policy.supportsDirectDistributionScans) {
        return text({"System status is already visible. The direct app can scan without a home-folder picker; "
                     "access-limited paths are reported in the scan results.",
                     "시스템 상태는 이미 표시 중입니다. 일반 배포 버전은 홈 폴더 선택 없이 스캔할 수 있으며, 접근이 "
                     "제한된 경로는 스캔 결과에 표시됩니다."});
    }
    return text({"System status is already visible. Grant home access, then scan to find cleanup candidates.",
                 "시스템 상태는 이미 표시 중입니다. 정리할 항목을 찾으려면 홈 폴더 접근을 허용한 뒤 스캔을 "
                 "시작하세요."});
}

std::string RedozuCopy::dashboardReviewEvidenceProjectSummary(std::string_view size, std::int64_t projectCount,
                                                              std::int64_t staleCount) const
{
    if (isKorean()) {
        return format({"", "{0} 규모의 프로젝트 빌드/캐시 항목이 {1}개 프로젝트에서 보입니다. 오래된 항목 {2}개를 먼저 "
                           "확인하세요."},
                      {byteSize(size), count(projectCount), count(staleCount)});
    }
    // The plural endings belong to the pattern itself, so it has to be complete before the values
    // go in. The two counts are judged separately, which gives four possible patterns: 1 project
    // and 3 hints ends in "across 1 project. Review 3 older hints first."
    const std::string pattern = std::string("{0} in project build/cache candidates across {1} project") +
                                (projectCount == 1 ? "" : "s") + ". Review {2} older hint" +
                                (staleCount == 1 ? "" : "s") + " first.";
    return localized(EnglishCopy::format(pattern, {byteSize(size), count(projectCount), count(staleCount)}));
}

}  // namespace ZireviDU
