/*
 * Turns processor, memory and thermal readings into text: subtitles, level words, trend changes,
 * advice and spoken chart summaries. Level words arrive as English strings and are matched against
 * tables, while analysis levels and trend directions arrive as enums and index tables directly.
 * memoryPressure, localizedPressure and localizedThermalState all end in levelWord, so a change
 * there reaches each of them. Numbers are rounded for display only, and some texts are built
 * separately for Korean because its word order differs.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include "ZireviDU/Core/Copy/CopyValues.h"
#include "Platform/Foundation/Text.h"

#include <array>
#include <cmath>

namespace ZireviDU {

using namespace CopyValues;

namespace {

// The four pressure words and the four thermal words share their Korean, level by level.
constexpr std::array<std::string_view, 4> levelKorean{"정상", "보통", "높음", "위험"};
// Both a list to match against and the English output. The position has to agree with levelKorean:
// "High" is at index 2, as is its Korean word.
constexpr std::array<std::string_view, 4> pressureWords{"Normal", "Moderate", "High", "Critical"};
// Ends in the same word as the pressure list but differs in the first three, which is why
// levelWord is told which list to use.
constexpr std::array<std::string_view, 4> thermalWords{"Nominal", "Fair", "Serious", "Critical"};

// Indexed by the trend direction, so the rows have to stay in the order of that enum.
constexpr std::array<CopyText, 4> trendNames{{
    {"Collecting", "대기 중"},
    {"Falling", "완화"},
    {"Stable", "안정"},
    {"Rising", "상승"},
}};

// Indexed by the analysis level.
constexpr std::array<CopyText, 3> cpuInterpretations{{
    {"CPU load has headroom. Starting a background storage scan is unlikely to affect responsiveness much.",
     "현재 CPU 부하는 여유가 있습니다. 백그라운드 정리 스캔을 시작해도 체감 영향이 작을 가능성이 큽니다."},
    {"CPU load is elevated. Watch responsiveness or fan noise before running heavier large-file or duplicate scans.",
     "CPU 부하가 올라간 상태입니다. 대용량 파일/중복 스캔처럼 시간이 걸리는 작업은 끝날 때까지 팬 소음이나 반응성을 확인하세요."},
    {"CPU pressure is high. Wait for heavy apps or build jobs to finish before scanning or cleaning.",
     "CPU가 높은 압박을 받고 있습니다. 무거운 앱이나 빌드 작업이 끝난 뒤 스캔·정리를 진행하는 편이 안전합니다."},
}};
// Uses the same level order as the interpretations above, so that the advice and the explanation
// shown for one level agree.
constexpr std::array<CopyText, 3> cpuActions{{
    {"Good time to run a cleanup scan.", "정리 스캔을 실행하기 좋은 상태입니다."},
    {"Check CPU-heavy apps and pause if responsiveness matters.",
     "CPU를 많이 쓰는 앱을 확인한 뒤 필요한 경우 잠시 기다리세요."},
    {"Re-measure after builds, encoding, backups, or other heavy work finish.",
     "빌드, 인코딩, 백업 같은 작업이 끝난 뒤 다시 측정하세요."},
}};
// Three analysis levels, not the four pressure words, so an index from one scale must not be used
// for the other.
constexpr std::array<CopyText, 3> memoryInterpretations{{
    {"Memory has headroom. Let the kernel manage caches and proceed with normal scans.",
     "메모리 여유가 충분합니다. 커널의 캐시 관리에 맡기고 일반적인 스캔을 진행해도 됩니다."},
    {"Memory use is elevated. Closing heavy apps before large-file or duplicate scans can improve stability.",
     "메모리 사용량이 높아지고 있습니다. 대용량 파일/중복 스캔 전에는 무거운 앱을 닫으면 더 안정적입니다."},
    {"Memory pressure is high. Close apps or restart, then re-measure.",
     "메모리 압박이 높습니다. 작업 중인 앱을 종료하거나 재시동한 뒤 다시 측정하는 편이 안전합니다."},
}};
// Pairs with memoryInterpretations row by row; a new level needs an entry in both, and in the two
// processor tables as well.
constexpr std::array<CopyText, 3> memoryActions{{
    {"Monitor without extra action.", "추가 조치 없이 상태를 모니터링하세요."},
    {"Close unused apps or browser tabs before heavy work.", "큰 작업 전 사용하지 않는 앱과 브라우저 탭을 줄이세요."},
    {"Prefer quitting apps or restarting, then re-measure.", "앱 종료 또는 재시동 후 다시 측정하세요."},
}};

// A sample as a whole percent: 0 for negative, NaN and infinite samples, at most 100.
std::string samplePercent(double sample)
{
    // The finite test has to come before the limit: std::min(NaN, 1.0) returns NaN, and infinity
    // would be cut to 1 and read as full load. A sample of 0.25 gives "25%", 1.3 gives "100%" and
    // -0.2 gives "0%".
    const double fraction = (!std::isfinite(sample) || sample < 0) ? 0.0 : std::min(sample, 1.0);
    return fixedDigits(fraction * 100, 0) + "%";
}

}  // namespace

// The load is a load average and not a share, so it is shown with two decimals and is not divided
// by the cores: 1.5 on 8 cores reads "1-min average 1.50 · 8 active cores" in English.
std::string RedozuCopy::cpuSubtitle(double load, std::int64_t active) const
{
    return format({"1-min average {0} · {1} active cores", "1분 평균 {0} · 활성 코어 {1}개"},
                  {shown(Platform::Text::fixedDecimal(load, 2, rawValue(language))), count(active)});
}

std::string RedozuCopy::processorSubtitle(std::int64_t total, std::int64_t active) const
{
    return format({"{0} processors · {1} active", "프로세서 {0}개 · 활성 {1}개"}, {count(total), count(active)});
}

std::string RedozuCopy::cpuLoadAverageSubtitle(double load, std::int64_t active) const
{
    return format({"1-min {0} across {1} active cores", "1분 평균 {0} / 활성 코어 {1}개"},
                  {shown(Platform::Text::fixedDecimal(load, 2, rawValue(language))), count(active)});
}

// Translates the level word first and then puts it into the sentence, so an unrecognised word
// follows the rules of levelWord here too.
std::string RedozuCopy::memoryPressure(std::string_view pressure) const
{
    if (isKorean()) {
        return "메모리 사용 추정: " + localizedPressure(pressure);
    }
    return localized(EnglishCopy::format("Estimated memory use: {0}", {shown(localizedPressure(pressure))}));
}

std::string RedozuCopy::localizedPressure(std::string_view pressure) const
{
    return levelWord(pressureWords, pressure);
}

std::string RedozuCopy::localizedThermalState(std::string_view thermalState) const
{
    return levelWord(thermalWords, thermalState);
}

// Finds the word by exact, case-sensitive comparison and uses its position to fetch the Korean. An
// unrecognised word such as "Severe" becomes the Korean for unknown in Korean, but is returned
// unchanged in other languages.
std::string RedozuCopy::levelWord(const std::array<std::string_view, 4>& words, std::string_view word) const
{
    for (std::size_t index = 0; index < words.size(); ++index) {
        if (word == words[index]) {
            return text({words[index], levelKorean[index]});
        }
    }
    // The snapshot says "Unknown" before anything was measured; any other word stays as it came.
    if (isKorean() || word == "Unknown") {
        return text({"Unknown", "알 수 없음"});
    }
    return std::string(word);
}

std::string RedozuCopy::systemTrendName(SystemTrendDirection direction) const
{
    return text(trendNames[static_cast<std::size_t>(direction)]);
}

// Takes the change as a fraction: 0.05 gives "+5%", -0.12 gives "-12%" and 0 gives "+0%". Without
// a delta it asks for more samples, since one reading has nothing to be compared with.
std::string RedozuCopy::systemTrendSubtitle(std::optional<double> delta) const
{
    if (!delta) {
        return text({"Needs at least two samples", "두 개 이상의 샘플이 필요합니다"});
    }
    std::string change = fixedDigits(*delta * 100, 0);
    // The sign is read from the finished digits and not from the number, so a minus that is
    // already printed does not get a plus in front of it.
    if (!change.starts_with('-')) {
        change.insert(change.begin(), '+');
    }
    change += '%';
    return format({"Recent history change {0}", "최근 기록 변화 {0}"}, {shown(change)});
}

// The level indexes the table without a bounds check, as in the three methods below, so it has to
// be one of the three levels in table order.
std::string RedozuCopy::cpuAnalysisInterpretation(SystemAnalysisLevel level) const
{
    return text(cpuInterpretations[static_cast<std::size_t>(level)]);
}

std::string RedozuCopy::cpuAnalysisPrimaryAction(SystemAnalysisLevel level) const
{
    return text(cpuActions[static_cast<std::size_t>(level)]);
}

std::string RedozuCopy::memoryAnalysisInterpretation(SystemAnalysisLevel level) const
{
    return text(memoryInterpretations[static_cast<std::size_t>(level)]);
}

std::string RedozuCopy::memoryAnalysisPrimaryAction(SystemAnalysisLevel level) const
{
    return text(memoryActions[static_cast<std::size_t>(level)]);
}

// Sums up a chart for a screen reader by its sample count and its first and last values; the
// samples between them are not mentioned. Samples of 0.2, 0.5 and 0.35 read "3 samples, 20% to
// 35%" in English.
std::string RedozuCopy::metricTrendAccessibilityValue(std::span<const double> samples) const
{
    // Has to come first, because front() and back() on an empty span are undefined.
    if (samples.empty()) {
        return text({"No samples", "샘플 없음"});
    }
    const std::string first = samplePercent(samples.front());
    // With a single sample the first and last values are the same, so a "from, to" sentence would
    // suggest a change that was not measured.
    if (samples.size() == 1) {
        if (isKorean()) {
            return "1개 샘플, " + first + " 측정";
        }
        return localized(localized(std::string_view("1 sample")) + ", " + first);
    }
    const auto n = static_cast<std::int64_t>(samples.size());
    const std::string last = samplePercent(samples.back());
    if (isKorean()) {
        return std::to_string(n) + "개 샘플, " + first + "에서 " + last + "로 변화";
    }
    const std::string counted = localized(EnglishCopy::format("{0} samples", {count(n)}));
    return localized(counted + ", " + first + " to " + last);
}

std::string RedozuCopy::metricTrendAccessibilityLabel(std::string_view shownTitle) const
{
    return format({"{0} trend", "{0} 추세"}, {shown(shownTitle)});
}

}  // namespace ZireviDU
