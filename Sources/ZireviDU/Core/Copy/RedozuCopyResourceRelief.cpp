/*
 * Builds the wording for asking running apps to quit: the confirm dialog, the candidate rows, the
 * usage figures and the outcome of each request. Sentences with values start as an English and
 * Korean pair and go through format, while fixed ones go through text. Reasons and outcomes are
 * looked up in two tables by the enum's numeric value, so the order of those tables has to follow
 * the enums. Usage figures pass from resourceReliefShare to resourceReliefPercent and then into
 * the accessibility sentence. Nothing here quits an app or changes state.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include "ZireviDU/Core/Copy/CopyValues.h"

#include "Platform/Foundation/Text.h"
#include <unicode/unistr.h>

#include <array>
#include <cmath>

namespace ZireviDU {

using namespace CopyValues;
using CleanerCore::ResourceReliefActionStatus;
using CleanerCore::ResourceReliefProtectionReason;

namespace {

// Indexed by the protection reason.
constexpr std::array<CopyText, 6> protectionReasons{{
    {"Current app protected", "현재 앱 보호"},
    {"Protected system app", "보호된 시스템 앱"},
    {"Missing display identity", "표시 이름 없음"},
    {"Already exited", "이미 종료됨"},
    {"Background process", "백그라운드 프로세스"},
    {"Sandbox unavailable", "샌드박스 제한"},
}};

// Indexed by the action status; "{0}" is the application's name.
constexpr std::array<CopyText, 6> resultSentences{{
    {"Sent a normal quit request to {0}.", "{0}에 정상 종료 요청을 보냈습니다."},
    {"Could not send a quit request to {0}.", "{0}에 종료 요청을 보내지 못했습니다."},
    {"Sandbox limits prevent directly quitting {0}.", "샌드박스 제한으로 {0}을 직접 종료할 수 없습니다."},
    {"{0} already exited.", "{0}은 이미 종료되었습니다."},
    {"{0} is protected by Redozu policy.", "{0}은 Redozu 보호 정책상 종료 요청 대상이 아닙니다."},
    {"{0} changed state, so the quit request was skipped.", "{0}의 실행 상태가 바뀌어 종료 요청을 건너뛰었습니다."},
}};

}  // namespace

std::string RedozuCopy::resourceReliefConfirmButton(std::int64_t count) const
{
    // The parameter hides the helper of the same name, so the call has to be qualified; a bare
    // count(count) would try to call an integer.
    return format({"Send Quit Request ({0})", "정상 종료 요청 보내기 ({0})"}, {CopyValues::count(count)});
}

std::string RedozuCopy::resourceReliefConfirmMessage(std::int64_t count) const
{
    return format({"Redozu does not force quit. It sends normal quit requests to {0} selected app(s), so apps may ask "
                   "to save work.",
                   "Redozu는 강제 종료하지 않습니다. 선택한 {0}개 앱에 저장 확인이 가능한 정상 종료 요청만 보냅니다."},
                  {CopyValues::count(count)});
}

// Takes the app total from the list itself, so the number in the sentence and the names below it
// cannot disagree.
std::string RedozuCopy::resourceReliefConfirmMessage(const std::vector<std::string>& displayNames) const
{
    std::string message = resourceReliefConfirmMessage(static_cast<std::int64_t>(displayNames.size()));
    if (!displayNames.empty()) {
        // The names are added after the sentence has been formatted, so braces inside an app name
        // are not taken for placeholders. An empty list leaves the sentence alone, without
        // trailing blank lines.
        message += "\n\n" + joined(displayNames, "\n");
    }
    return message;
}

std::string RedozuCopy::resourceReliefQuitButton(std::int64_t count) const
{
    // Zero turns the button into an instruction to select something instead of showing "(0)".
    if (count == 0) {
        return text({"Select Apps to Request Quit", "종료 요청할 앱 선택"});
    }
    return format({"Request Quit ({0})", "선택 앱 종료 요청 ({0})"}, {CopyValues::count(count)});
}

// Joins up to three parts with a middle dot. A candidate without a bundle identifier and with
// process 42 reads "PID · PID 42"; the protection reason follows only when eligibility carries
// one.
std::string RedozuCopy::resourceReliefCandidateDetail(const CleanerCore::ResourceReliefCandidate& candidate) const
{
    // The frame around the identifiers is the same in every language.
    std::string detail = candidate.bundleIdentifier.value_or("PID");
    detail += " · PID " + std::to_string(candidate.processIdentifier);
    if (candidate.eligibility.reason) {
        // The bounds-checked at() throws std::out_of_range if a reason is added to the enum
        // without a row in the table.
        detail += " · " + text(protectionReasons.at(static_cast<std::size_t>(*candidate.eligibility.reason)));
    }
    return detail;
}

// Turns a fraction of the whole into a short percentage, with the number of decimals chosen by
// size: 0.034 is 3.4 and keeps one decimal, 0.25 is 25 and keeps none. A missing reading gives a
// dash, which keeps it apart from a measured zero, shown with one decimal.
std::string RedozuCopy::resourceReliefPercent(std::optional<double> fraction) const
{
    if (!fraction) {
        return "—";
    }
    const double percent = *fraction * 100;
    const std::string localeIdentifier(rawValue(language));
    // A share such as 0.0004, or 0.04 percent, would look like zero at one decimal, so it is shown
    // as below 0.1 instead. Exact zero fails the first test and goes on to the next branch.
    if (percent > 0 && percent < 0.1) {
        return "<" + Platform::Text::fixedDecimal(0.1, 1, localeIdentifier) + "%";
    }
    if (!(percent >= 10)) {  // NaN reads as a small share, not as a large one
        return Platform::Text::fixedDecimal(std::isnan(percent) ? 0.0 : percent, 1, localeIdentifier) + "%";
    }
    // Only infinity is replaced by 100; a finite value above 100 is shown as it is.
    return Platform::Text::fixedDecimal(std::isinf(percent) ? 100.0 : percent, 0, localeIdentifier) + "%";
}

// Any metric other than cpu reads the memory share. An absent reading is passed on as an empty
// optional for resourceReliefPercent to handle.
std::optional<double> RedozuCopy::resourceReliefShare(const CleanerCore::ResourceReliefCandidate& candidate,
                                                      ResourceReliefDisplayMetric metric)
{
    return metric == ResourceReliefDisplayMetric::cpu ? candidate.usage.cpuFractionOfTotalCapacity
                                                      : candidate.usage.memoryFractionOfPhysicalMemory;
}

std::string RedozuCopy::resourceReliefMetricAccessibility(const CleanerCore::ResourceReliefCandidate& candidate,
                                                          ResourceReliefDisplayMetric metric) const
{
    const std::string percent = resourceReliefPercent(resourceReliefShare(candidate, metric));
    if (metric == ResourceReliefDisplayMetric::cpu) {
        return format({"{0} uses {1} of total CPU capacity", "{0} 전체 CPU 용량 대비 {1}"},
                      {name(candidate.displayName), shown(percent)});
    }
    return format({"{0} uses {1} of total physical memory", "{0} 전체 물리 메모리 대비 {1}"},
                  {name(candidate.displayName), shown(percent)});
}

// The status picks the sentence and the result's own display name fills it, so no candidate is
// needed any more.
std::string RedozuCopy::resourceReliefResultText(const CleanerCore::ResourceReliefActionResult& result) const
{
    return format(resultSentences.at(static_cast<std::size_t>(result.status)), {name(result.displayName)});
}

}  // namespace ZireviDU
