// Prints, for the Chinese translations, the pieces ICU's word breaker makes of one letter beside
// another piece of one or two letters ("预|览", "文件|夹"), each with how often it occurs and a
// text it comes from, and marks those the program already keeps whole. A person judges the
// unmarked ones: a word a reader would not part goes into ChineseWordList.cpp.
//     ChineseWordCandidates [zh-Hans|zh-Hant]
#include "ZireviDU/Core/Localization/ChineseWordList.h"
#include "ZireviDU/Core/Localization/EmbeddedTranslationData.h"

#include <nlohmann/json.hpp>
#include <unicode/brkiter.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace ZireviDU;

namespace {

void collectTexts(const nlohmann::json& node, std::vector<std::string>& texts)
{
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "text" && value.is_string()) {
                texts.push_back(value.get<std::string>());
            } else {
                collectTexts(value, texts);
            }
        }
    } else if (node.is_array()) {
        for (const auto& value : node) {
            collectTexts(value, texts);
        }
    }
}

// The number of Han letters in a piece made only of them; 0 otherwise.
int32_t hanLetters(const icu::UnicodeString& piece)
{
    int32_t count = 0;
    for (int32_t at = 0; at < piece.length(); at = piece.moveIndex32(at, 1)) {
        UErrorCode status = U_ZERO_ERROR;
        if (uscript_getScript(piece.char32At(at), &status) != USCRIPT_HAN) {
            return 0;
        }
        ++count;
    }
    return count;
}

struct Candidate {
    int occurrences = 0;
    std::string example;
};

}  // namespace

int main(int argc, char** argv)
{
    const std::string code = argc > 1 ? argv[1] : "zh-Hans";
    const auto language = appLanguageFromRawValue(code);
    const std::string_view data = embeddedTranslationData(code);
    if (!language || data.empty()) {
        std::cerr << "usage: ChineseWordCandidates [zh-Hans|zh-Hant]\n";
        return 2;
    }
    std::vector<std::string> texts;
    collectTexts(nlohmann::json::parse(data), texts);

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> words(icu::BreakIterator::createWordInstance(locale(*language), status));
    if (U_FAILURE(status)) {
        return 1;
    }
    std::map<std::string, Candidate> candidates;
    for (const std::string& text : texts) {
        const icu::UnicodeString source = icu::UnicodeString::fromUTF8(text);
        words->setText(source);
        std::vector<icu::UnicodeString> pieces;
        for (int32_t start = words->first(), end = words->next(); end != icu::BreakIterator::DONE; start = end, end = words->next()) {
            pieces.push_back(source.tempSubStringBetween(start, end));
        }
        for (std::size_t index = 0; index + 1 < pieces.size(); ++index) {
            const int32_t first = hanLetters(pieces[index]);
            const int32_t second = hanLetters(pieces[index + 1]);
            if (first > 0 && second > 0 && std::min(first, second) == 1 && first + second <= 3) {
                std::string joined;
                (pieces[index] + pieces[index + 1]).toUTF8String(joined);
                Candidate& candidate = candidates[joined];
                if (candidate.occurrences++ == 0) {
                    candidate.example = text;
                }
            }
        }
    }
    const auto listed = chineseWordsKeptWhole(*language);
    for (const auto& [joined, candidate] : candidates) {
        const icu::UnicodeString piece = icu::UnicodeString::fromUTF8(joined);
        const bool kept = std::any_of(listed.begin(), listed.end(), [&](std::u16string_view word) {
            return icu::UnicodeString(false, word.data(), static_cast<int32_t>(word.size())).indexOf(piece) >= 0;
        });
        std::cout << (kept ? "kept\t" : "\t") << joined << '\t' << candidate.occurrences << '\t' << candidate.example << '\n';
    }
    return 0;
}
