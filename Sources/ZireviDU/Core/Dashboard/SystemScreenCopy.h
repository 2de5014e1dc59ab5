/*
 * Holds the wording of the system and analysis screens as constants, each pairing the English text
 * with the Korean one, in that order. The texts carry no logic, but many describe how figures are
 * measured or what the screens refrain from doing, so they have to change together with that
 * behaviour. Long texts are split into adjacent literals, which the compiler joins without adding
 * anything; each piece therefore needs its own space at the break.
 */
#pragma once

#include "ZireviDU/Core/Copy/RedozuCopy.h"

// The fixed texts of the System, CPU Analysis and Memory Analysis sections and their relief
// panels, shown through frameText(): Korean as written, every other language from the English.
namespace ZireviDU::SystemScreenCopy {

inline constexpr CopyText cpuLoadTitle{"CPU Load", "CPU 부하"};
inline constexpr CopyText memoryTitle{"Memory", "메모리"};
inline constexpr CopyText thermalTitle{"Thermal State", "발열 상태"};
// Tells the reader that the state is a grade, so the card should not be read as degrees.
inline constexpr CopyText thermalSubtitle{"Level from the kernel's thermal zones · not a temperature",
                                          "커널 열 영역 기준 단계 · 실측 온도 아님"};
inline constexpr CopyText uptimeTitle{"System Uptime", "시스템 가동 시간"};
inline constexpr CopyText guidanceTitle{"Memory Status Guidance", "메모리 상태 안내"};
// States a limit of the view, that it reports and refreshes only. An action added to this view
// that frees memory or removes files would make the text untrue.
inline constexpr CopyText guidanceBody{
    "The kernel manages cached memory automatically. Redozu does not purge memory or delete files from this view; "
    "it reports state and refreshes metrics only.",
    "커널이 캐시 메모리를 자동으로 관리합니다. 이 화면은 메모리를 직접 조작하거나 파일을 삭제하지 않고 상태와 "
    "지표만 다시 보여줍니다."};
// Ties the automatic refresh to the selected tab, so a change to when metrics are refreshed has to
// be reflected here.
inline constexpr CopyText guidanceNote{"Refreshes automatically while the System tab is selected.",
                                       "시스템 탭이 열려 있는 동안 자동으로 갱신됩니다."};
inline constexpr CopyText refreshMetrics{"Refresh Metrics", "지표 다시 측정"};

inline constexpr CopyText loadAverageTitle{"Load Average", "부하 평균"};
inline constexpr CopyText activeCoresTitle{"Active Cores", "활성 코어"};
inline constexpr CopyText recentTrendTitle{"Recent Trend", "최근 추세"};
inline constexpr CopyText freeMemoryTitle{"Free Memory", "여유 메모리"};
// Free memory is calculated in memoryFigures() as installed minus used memory, hence the word
// "estimated".
inline constexpr CopyText freeMemorySubtitle{"Estimated from the current snapshot", "현재 스냅샷 기준 추정치"};
inline constexpr CopyText memoryPressureTitle{"Memory Pressure", "메모리 압박"};

// These three labels correspond to the nominal, elevated and high values of SystemAnalysisLevel; a
// new level would need a label of its own.
inline constexpr CopyText levelNominal{"Nominal", "정상"};
inline constexpr CopyText levelElevated{"Elevated", "주의"};
inline constexpr CopyText levelHigh{"High", "높음"};
inline constexpr CopyText safetyMode{"Safety mode", "안전 모드"};

inline constexpr CopyText cpuHeroTitle{"CPU Analysis Tool", "CPU 분석 도구"};
// Names the inputs the reader will see, including the 1-minute period of the load average. The
// Korean text adds that the analysis is separate from cleanup.
inline constexpr CopyText cpuHeroBody{
    "Interpret current CPU usage, 1-minute load average, active cores, and recent trend in one read-only system "
    "analysis view.",
    "현재 CPU 사용률, 1분 부하 평균, 활성 코어, 최근 추세를 한 화면에서 해석합니다. 정리 작업과 분리된 읽기 전용 상태 "
    "분석입니다."};
inline constexpr CopyText memoryHeroTitle{"Memory Analysis Tool", "메모리 분석 도구"};
inline constexpr CopyText memoryHeroBody{
    "Review used memory, free memory, pressure level, and recent trend together. It guides safe interpretation "
    "without purging memory.",
    "사용 중인 메모리, 여유 메모리, 압박 단계, 최근 추세를 함께 보여줍니다. 메모리를 직접 조작하지 않고 안전한 상태 "
    "판단을 돕습니다."};
inline constexpr CopyText interpretationTitle{"Interpretation", "해석"};
inline constexpr CopyText cpuNoDeleteBullet{"Redozu does not delete files to reduce CPU load.",
                                            "Redozu는 CPU 사용량을 줄인다고 파일을 삭제하지 않습니다."};
// Separates disk space from memory: moving files to Trash does not bring down the memory figures
// shown in the same section.
inline constexpr CopyText memoryTrashBullet{
    "Moving storage candidates to Trash is for disk-space review; it does not reduce memory pressure directly.",
    "저장 공간 정리 항목을 휴지통으로 옮기는 작업은 디스크 여유 공간 검토용이며 메모리 압박을 직접 낮추지 않습니다."};
inline constexpr CopyText methodTitle{"Measurement Method", "측정 방식"};
// Names the sources of the readings, so it must be updated if they are taken from anywhere else.
inline constexpr CopyText cpuMethodBody{
    "Uses the kernel's CPU counters in /proc/stat and the load average in /proc/loadavg. It does not collect per-app "
    "CPU ownership or private sensor data.",
    "/proc/stat의 커널 CPU 카운터와 /proc/loadavg의 부하 평균을 사용합니다. 앱별 CPU 점유율이나 사설 센서 데이터는 "
    "수집하지 않습니다."};
// Available memory includes cache the kernel can reclaim, so used memory here is lower than total
// minus strictly free memory. With 16 GB in total and 10 GB available, usage is 6 GB.
inline constexpr CopyText memoryMethodBody{
    "Estimates usage from /proc/meminfo as total memory minus the memory the kernel reports as available. It never "
    "runs purge commands.",
    "/proc/meminfo에서 전체 메모리에서 커널이 사용 가능하다고 보고한 메모리를 빼서 사용량을 추정합니다. 캐시 비우기 "
    "명령은 실행하지 않습니다."};
inline constexpr CopyText localMetricsBullet{"Metrics are computed locally on this device.",
                                             "지표는 이 기기 안에서만 계산됩니다."};
inline constexpr CopyText cpuMethodBullet{
    "CPU analysis never starts cleanup automatically. It only sends user-confirmed normal quit requests when "
    "supported.",
    "CPU 분석은 자동 정리를 실행하지 않습니다. 지원되는 환경에서만 사용자가 선택한 앱에 정상 종료 요청을 보냅니다."};
inline constexpr CopyText memoryMethodBullet{"Memory analysis never purges memory or force-quits apps.",
                                             "메모리 분석은 purge나 강제 종료를 실행하지 않습니다."};

inline constexpr CopyText cpuReliefTitle{"CPU Resource Relief", "CPU 부담 줄이기"};
// The percentages are relative to all cores together: an app that keeps one of eight cores fully
// busy is listed at 12.5%, not 100%.
inline constexpr CopyText cpuReliefBody{
    "Reduce CPU pressure by sending normal quit requests only to user-selected regular apps. List percentages are "
    "current use against total CPU capacity across all cores.",
    "CPU 압박을 줄일 수 있도록 사용자가 고른 일반 앱에 정상 종료 요청만 보냅니다. 목록의 %는 모든 코어를 합친 전체 "
    "CPU 용량 대비 현재 점유율입니다."};
inline constexpr CopyText memoryReliefTitle{"Memory Resource Relief", "메모리 부담 줄이기"};
// Here the base is installed memory, so an app with 2 GB resident on a 16 GB machine is listed at
// 12.5%. Resident memory counts shared pages for each app, so the list can add up to more than
// what is in use.
inline constexpr CopyText memoryReliefBody{
    "It does not purge memory. It can request normal quits for unused regular apps. List percentages are each "
    "app's resident memory against total physical memory.",
    "메모리를 강제로 비우지 않고, 사용하지 않는 일반 앱에 정상 종료 요청을 보내 압박 완화를 돕습니다. 목록의 %는 "
    "물리 메모리 전체 대비 앱의 상주 메모리 비중입니다."};
inline constexpr CopyText reliefEmpty{"No regular app candidates are available for quit requests.",
                                      "종료 요청을 보낼 수 있는 일반 앱이 없습니다."};
inline constexpr CopyText refreshApps{"Refresh Apps", "앱 목록 새로고침"};
// Explains why quit requests are not offered inside Flatpak, where the sandbox keeps an app apart
// from the processes outside it, and points to the two things the user can still do.
inline constexpr CopyText sandboxExplanation{
    "In the Flatpak sandbox, Redozu cannot request other apps to quit directly. Use the system monitor or refresh "
    "metrics instead.",
    "Flatpak 샌드박스 환경에서는 다른 앱에 종료 요청을 보낼 수 없습니다. 시스템 모니터에서 직접 확인하거나 지표를 "
    "다시 측정하세요."};
inline constexpr CopyText openActivityMonitor{"Open System Monitor", "시스템 모니터 열기"};

}  // namespace ZireviDU::SystemScreenCopy
