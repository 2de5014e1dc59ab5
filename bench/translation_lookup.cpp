// Translation lookup cost: a text no table covers (every template tried), an exact hit, a
// template hit, and a screen of 200 texts translated after the tables are built.
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Core/Localization/RedozuEnglishCopyTranslations.h"
#include "ZireviDU/Core/Localization/TranslationData.h"

#include <unicode/regex.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace ZireviDU;
using Clock = std::chrono::steady_clock;

namespace {

// Volatile writes cannot be optimized away, so adding each result here keeps the timed lookups
// from being dropped.
volatile std::size_t sink = 0;

// Looks up every text once per round and returns the mean time of one lookup in microseconds. The
// list and the round count must both be nonzero, since their product is the divisor.
double microsecondsPerCall(const std::vector<std::string>& texts, AppLanguage language, int rounds)
{
    const auto start = Clock::now();
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& text : texts) {
            sink = sink + localizedEnglishCopy(language, text).size();
        }
    }
    const std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
    // Dividing by rounds times texts makes runs of different length comparable: 200 rounds over
    // 200 texts is 40,000 calls, so 80,000 us elapsed gives 2 us per call.
    return elapsed.count() / (static_cast<double>(rounds) * static_cast<double>(texts.size()));
}

// The peer: the same miss searched with every shared expression, without the literal pre-check.
double microsecondsPerBareRegexMiss(const std::string& text, int rounds)
{
    // Compiling happens before the clock starts, so only text conversion, matcher creation and
    // searching are timed. The vector keeps the patterns alive because each matcher refers back to
    // its pattern.
    std::vector<std::unique_ptr<icu::RegexPattern>> patterns;
    for (const SharedTranslationPattern& pattern : sharedTranslationData().patterns) {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError{};
        patterns.emplace_back(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern.pattern), 0, parseError, status));
    }
    const auto start = Clock::now();
    for (int round = 0; round < rounds; ++round) {
        // Converted once per round, not once per pattern. ICU matchers keep a reference to their
        // input, so text16 has to outlive the matchers made in the loop below.
        const icu::UnicodeString text16 = icu::UnicodeString::fromUTF8(text);
        for (const auto& pattern : patterns) {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text16, status));
            sink = sink + (matcher->find(status) ? 1 : 0);
        }
    }
    const std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
    return elapsed.count() / rounds;
}

std::vector<std::string> screenOfTexts()
{
    // A mix like a busy screen: labels that are exact keys, filled-in lines matched by templates,
    // and names and paths that no table covers.
    const std::vector<std::string> kinds = {
        "Keeper", "Trash location:", "Why is this listed?", "Settings > General > iPhone Storage",
        "3 items · recovered", "Free space 12 GB (10%) · 40 GB left", "Step 2 of 4", "45% complete",
        "com.example.app caches", "/home/a/Library/Caches/com.example.app",
    };
    std::vector<std::string> texts;
    // Cycles through the ten kinds until 200 texts exist, which is 20 full passes. Kinds 0 to 3
    // repeat unchanged, 80 texts in all; the other 120 get their index appended, so i = 14 gives
    // "3 items · recovered 14".
    for (int i = 0; texts.size() < 200; ++i) {
        std::string text = kinds[static_cast<std::size_t>(i) % kinds.size()];
        if (i % kinds.size() >= 4) {
            text += std::string(" ") + std::to_string(i);  // distinct texts, as real rows are
        }
        texts.push_back(text);
    }
    return texts;
}

}  // namespace

int main()
{
    const AppLanguage language = AppLanguage::simplifiedChinese;
    // This has to be the first lookup in the process: an earlier one would already have built the
    // tables, and the figure would shrink to an ordinary call.
    const auto buildStart = Clock::now();
    (void)localizedEnglishCopy(language, "warm-up");
    const std::chrono::duration<double, std::milli> build = Clock::now() - buildStart;

    const double miss = microsecondsPerCall({"com.example.some-long-cache-folder-name"}, language, 2000);
    const double longMiss = microsecondsPerCall(
        {"/Users/someone/Library/Developer/Xcode/DerivedData/Project-abcdefghijklmnop/Build/Intermediates.noindex"},
        language, 2000);
    // Must use the same text as miss above, or the ratio printed later compares different work.
    // The smaller round count does not skew it, because both figures are per-call means.
    const double bareMiss = microsecondsPerBareRegexMiss("com.example.some-long-cache-folder-name", 500);
    const double exactHit = microsecondsPerCall({"Why is this listed?"}, language, 20000);
    const double templateHit = microsecondsPerCall({"Free space 12 GB (10%) · 40 GB left"}, language, 2000);
    const double lateTemplateHit = microsecondsPerCall({"com.example.app is protected by Redozu policy."}, language, 2000);

    const std::vector<std::string> screen = screenOfTexts();
    const double perText = microsecondsPerCall(screen, language, 200);

    std::printf("translation lookup (%s)\n", std::string(rawValue(language)).c_str());
    std::printf("  first use (tables built):          %8.2f ms\n", build.count());
    std::printf("  miss, every template tried:        %8.2f us\n", miss);
    std::printf("  peer: same miss, every expression run: %6.2f us (%.0fx)\n", bareMiss, bareMiss / miss);
    std::printf("  miss, long path:                   %8.2f us\n", longMiss);
    std::printf("  exact hit:                         %8.2f us\n", exactHit);
    std::printf("  early template hit:                %8.2f us\n", templateHit);
    std::printf("  late template hit (pattern 141):   %8.2f us\n", lateTemplateHit);
    // perText is in microseconds, so a mean of 5 us over 200 texts prints as 1.000 ms; the 2 ms
    // target allows 10 us per text.
    std::printf("  screen of %zu texts:               %8.3f ms (target < 2 ms)\n", screen.size(),
                perText * static_cast<double>(screen.size()) / 1000.0);
    return 0;
}
