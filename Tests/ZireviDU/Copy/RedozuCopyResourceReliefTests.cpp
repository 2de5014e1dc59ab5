/*
 * Pins the exact texts RedozuCopy builds for resource relief: button labels, the confirmation
 * message, candidate rows, percentages, spoken labels and result sentences. Two shared copies,
 * English and Korean, serve tests that put both wordings side by side, while tests of decimal
 * separators or of the lookup build a RedozuCopy of their own. Candidates come from one helper, so
 * a test names just the fields that shape its text. Texts are compared as whole strings nearly
 * throughout, so a changed space, dash or full stop fails a test. The last test swaps in a
 * recording translator to see what English is handed over.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace ZireviDU;
using CleanerCore::ResourceReliefActionStatus;
using CleanerCore::ResourceReliefCandidate;
using CleanerCore::ResourceReliefEligibility;
using CleanerCore::ResourceReliefProtectionReason;

namespace {

const RedozuCopy english{AppLanguage::english};
const RedozuCopy korean{AppLanguage::korean};

// A given reason makes the candidate unavailable for that reason; without one it is actionable.
// Usage is left at its default, so a test that needs a share has to set it after the call.
ResourceReliefCandidate candidate(std::optional<std::string> bundle, std::int32_t pid,
                                  std::optional<ResourceReliefProtectionReason> reason = std::nullopt)
{
    ResourceReliefCandidate c;
    c.displayName = "Safari";
    c.bundleIdentifier = std::move(bundle);
    c.processIdentifier = pid;
    c.eligibility = reason ? ResourceReliefEligibility::unavailable(*reason) : ResourceReliefEligibility::actionable;
    return c;
}

TEST(RedozuCopyResourceRelief, ButtonsAndMessageCountWithoutSpecialCaseForZero)
{
    // At zero the quit button drops the count and becomes an instruction to pick apps, in both
    // languages.
    EXPECT_EQ(english.resourceReliefQuitButton(0), "Select Apps to Request Quit");
    EXPECT_EQ(korean.resourceReliefQuitButton(0), "종료 요청할 앱 선택");
    // The count is printed without digit grouping: 12345 stays "12345" and does not become
    // "12,345".
    EXPECT_EQ(english.resourceReliefQuitButton(12345), "Request Quit (12345)");
    EXPECT_EQ(korean.resourceReliefQuitButton(3), "선택 앱 종료 요청 (3)");
    // Unlike the quit button, the confirm button keeps its wording at zero and shows "(0)".
    EXPECT_EQ(english.resourceReliefConfirmButton(0), "Send Quit Request (0)");
    EXPECT_EQ(korean.resourceReliefConfirmButton(2), "정상 종료 요청 보내기 (2)");
    EXPECT_EQ(english.resourceReliefConfirmMessage(2),
              "Redozu does not force quit. It sends normal quit requests to 2 selected app(s), so apps may ask to "
              "save work.");
    EXPECT_EQ(korean.resourceReliefConfirmMessage(1),
              "Redozu는 강제 종료하지 않습니다. 선택한 1개 앱에 저장 확인이 가능한 정상 종료 요청만 보냅니다.");
}

TEST(RedozuCopyResourceRelief, ConfirmMessageNamesEveryApplicationAsked)
{
    const std::string message = english.resourceReliefConfirmMessage(std::vector<std::string>{"Safari", "Xcode"});
    // The overload that takes names derives its count from the list: two names give the message
    // for 2, then a blank line and one name per line, with no line break after the last.
    EXPECT_EQ(message, english.resourceReliefConfirmMessage(2) + "\n\nSafari\nXcode");
}

TEST(RedozuCopyResourceRelief, CandidateDetailKeepsItsFrameInEveryLanguage)
{
    struct Case {
        ResourceReliefCandidate candidate;
        const char* english;
        const char* korean;
    };
    // A row is identifier, process number and, for an unavailable candidate, its reason, joined by
    // " · ". Without a bundle identifier the word "PID" fills the first place, hence "PID · PID
    // 431". A process number of -1 is printed as it is.
    const std::vector<Case> cases{
        {candidate("com.apple.Safari", 812), "com.apple.Safari · PID 812", "com.apple.Safari · PID 812"},
        {candidate(std::nullopt, 431), "PID · PID 431", "PID · PID 431"},
        {candidate("b", 9, ResourceReliefProtectionReason::notUserVisible), "b · PID 9 · Background process",
         "b · PID 9 · 백그라운드 프로세스"},
        {candidate("b", -1, ResourceReliefProtectionReason::currentApplication), "b · PID -1 · Current app protected",
         "b · PID -1 · 현재 앱 보호"},
        {candidate("b", 7, ResourceReliefProtectionReason::sandboxUnavailable), "b · PID 7 · Sandbox unavailable",
         "b · PID 7 · 샌드박스 제한"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(english.resourceReliefCandidateDetail(c.candidate), c.english);
        EXPECT_EQ(korean.resourceReliefCandidateDetail(c.candidate), c.korean);
    }
}

TEST(RedozuCopyResourceRelief, ShareTextThresholdsAndDecimalSeparator)
{
    struct Case {
        AppLanguage language;
        std::optional<double> fraction;
        const char* expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Shares under 0.1 get one decimal and larger ones none, and that choice is made before
    // rounding: 0.0999 is 9.99%, so it prints "10.0%", while 0.1 prints "10%". A positive share
    // too small to show becomes "<0.1%", but an exact zero stays "0.0%". Infinity is capped at
    // 100%, a negative value is not raised to zero, and a missing one gives a dash.
    const std::vector<Case> cases{
        {AppLanguage::english, std::nullopt, "—"},
        {AppLanguage::english, 0.0004, "<0.1%"},
        {AppLanguage::english, 0.0, "0.0%"},
        {AppLanguage::english, -0.2, "-20.0%"},
        {AppLanguage::english, 0.05, "5.0%"},
        {AppLanguage::english, 0.0999, "10.0%"},
        {AppLanguage::english, 0.1, "10%"},
        {AppLanguage::english, 0.123, "12%"},
        {AppLanguage::english, 1.0, "100%"},
        {AppLanguage::english, inf, "100%"},
        {AppLanguage::german, 0.053, "5,3%"},
        {AppLanguage::french, 0.053, "5,3%"},
        {AppLanguage::spanish, 0.053, "5,3%"},
        {AppLanguage::korean, 0.053, "5.3%"},
        {AppLanguage::german, 0.0004, "<0,1%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(RedozuCopy(c.language).resourceReliefPercent(c.fraction), c.expected);
    }
}

TEST(RedozuCopyResourceRelief, AccessibilityLabelCarriesTheMetricShare)
{
    ResourceReliefCandidate c = candidate("com.apple.Safari", 812);
    // Just the CPU share is set. 0.25 reads as 25%, while the memory label still forms its full
    // sentence around the dash for a missing value.
    c.usage.cpuFractionOfTotalCapacity = 0.25;
    EXPECT_EQ(english.resourceReliefMetricAccessibility(c, ResourceReliefDisplayMetric::cpu),
              "Safari uses 25% of total CPU capacity");
    EXPECT_EQ(english.resourceReliefMetricAccessibility(c, ResourceReliefDisplayMetric::memory),
              "Safari uses — of total physical memory");
    EXPECT_EQ(korean.resourceReliefMetricAccessibility(c, ResourceReliefDisplayMetric::cpu),
              "Safari 전체 CPU 용량 대비 25%");
    EXPECT_EQ(korean.resourceReliefMetricAccessibility(c, ResourceReliefDisplayMetric::memory),
              "Safari 전체 물리 메모리 대비 —");
}

TEST(RedozuCopyResourceRelief, ResultSentencesByStatus)
{
    struct Case {
        ResourceReliefActionStatus status;
        const char* english;
        const char* korean;
    };
    const std::vector<Case> cases{
        {ResourceReliefActionStatus::requestSent, "Sent a normal quit request to Mail.", "Mail에 정상 종료 요청을 보냈습니다."},
        {ResourceReliefActionStatus::failedToSend, "Could not send a quit request to Mail.",
         "Mail에 종료 요청을 보내지 못했습니다."},
        {ResourceReliefActionStatus::unavailableInSandbox, "Sandbox limits prevent directly quitting Mail.",
         "샌드박스 제한으로 Mail을 직접 종료할 수 없습니다."},
        {ResourceReliefActionStatus::alreadyExited, "Mail already exited.", "Mail은 이미 종료되었습니다."},
        {ResourceReliefActionStatus::protected_, "Mail is protected by Redozu policy.",
         "Mail은 Redozu 보호 정책상 종료 요청 대상이 아닙니다."},
        {ResourceReliefActionStatus::staleCandidate, "Mail changed state, so the quit request was skipped.",
         "Mail의 실행 상태가 바뀌어 종료 요청을 건너뛰었습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        CleanerCore::ResourceReliefActionResult result;
        result.displayName = "Mail";
        result.status = c.status;
        EXPECT_EQ(english.resourceReliefResultText(result), c.english);
        EXPECT_EQ(korean.resourceReliefResultText(result), c.korean);
    }
}

TEST(RedozuCopyResourceRelief, EnglishReachesTheTranslationAsOneFilledText)
{
    std::vector<std::string> asked;
    // The second argument replaces the translation lookup. It copies each text, since a
    // string_view does not own its characters, and returns it unchanged.
    const RedozuCopy german(AppLanguage::german, [&asked](AppLanguage, std::string_view text) {
        asked.emplace_back(text);
        return std::string(text);
    });
    german.resourceReliefConfirmButton(3);
    german.resourceReliefQuitButton(0);
    // Two calls must cause exactly two lookups; a label looked up in pieces would add more. ASSERT
    // stops the test here, before the list is indexed.
    ASSERT_EQ(asked.size(), 2u);
    // Matching stops at the opening bracket, so the form in which the count is handed over is left
    // open.
    EXPECT_NE(asked[0].find("Send Quit Request ("), std::string::npos);
    EXPECT_EQ(asked[1], "Select Apps to Request Quit");
}

}  // namespace
