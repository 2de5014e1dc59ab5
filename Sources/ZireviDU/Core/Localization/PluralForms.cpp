/*
 * Counted words are made to agree with their numbers in two ways: plural choices inside a
 * translated text are resolved by a captured number, and finished English text is mended with a
 * regular expression over known nouns. Both ask category(), which takes its keyword from ICU rules
 * kept per language. The rules and the expression are built on first use and then shared by later
 * calls. Text that does not parse or match is passed through as it stands.
 */
#include "ZireviDU/Core/Localization/PluralForms.h"

#include <unicode/plurrule.h>
#include <unicode/regex.h>

#include <array>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>

namespace ZireviDU::PluralForms {

namespace {

// Rules are built once per language and only read afterwards; PluralRules::select is const.
const icu::PluralRules* rulesFor(AppLanguage language)
{
    static std::array<std::once_flag, 8> once;
    static std::array<std::unique_ptr<icu::PluralRules>, 8> rules;
    // The language's value is the index into both arrays, so it must stay below 8.
    const auto index = static_cast<std::size_t>(language);
    std::call_once(once[index], [&] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::PluralRules> built(icu::PluralRules::forLocale(locale(language), status));
        // On failure the slot stays null and the once flag is spent, so category() uses its own
        // fallback for this language from then on.
        if (U_SUCCESS(status)) {
            rules[index] = std::move(built);
        }
    });
    return rules[index].get();
}

// The number must fill the whole text: "12" and "-3" are read, while "1,204", "3.5", " 3" and a
// value too large for 64 bits give nothing.
std::optional<std::int64_t> wholeNumber(const std::optional<std::string>& text)
{
    if (!text || text->empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const char* last = text->data() + text->size();
    const auto [end, error] = std::from_chars(text->data(), last, value);
    return (error == std::errc() && end == last) ? std::optional(value) : std::nullopt;
}

// The forms of one choice, keyword to text, and where the choice ends; none when it is not
// written as "keyword{text}" pairs followed by a closing brace.
struct Choice {
    std::map<std::string, std::string> forms;
    // Offset just past the brace that closes the whole choice, so that the caller can replace the
    // choice in one piece.
    std::size_t end = 0;
};

// `from` is the offset right after ",plural,". In "{0,plural,one{file}other{files}}" that is 10;
// the forms become one=file and other=files, and `end` is 32, the length of the text.
std::optional<Choice> parseChoice(std::string_view text, std::size_t from)
{
    Choice choice;
    std::size_t at = from;
    while (true) {
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
        if (at >= text.size()) {
            return std::nullopt;
        }
        if (text[at] == '}') {
            choice.end = at + 1;
            return choice;
        }
        const std::size_t open = text.find('{', at);
        if (open == std::string_view::npos) {
            return std::nullopt;
        }
        std::string keyword(text.substr(at, open - at));
        while (!keyword.empty() && keyword.back() == ' ') {
            keyword.pop_back();
        }
        // Braces are counted so that a form may hold placeholders such as "{0}" without ending
        // early. The loop stops one past the matching brace: for "one{file}" above, `open` is 13
        // and `close` is 19, so the form has 19 - 13 - 2 = 4 characters.
        int depth = 1;
        std::size_t close = open + 1;
        for (; close < text.size() && depth > 0; ++close) {
            depth += text[close] == '{' ? 1 : text[close] == '}' ? -1 : 0;
        }
        if (depth != 0 || keyword.empty()) {
            return std::nullopt;
        }
        // A keyword written twice keeps its last form.
        choice.forms[keyword] = std::string(text.substr(open + 1, close - open - 2));
        at = close;
    }
}

// The counted nouns of the catalogue, plural to singular, and the words that may stand between a
// count and its noun.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> englishNouns{{
    {"items", "item"}, {"copies", "copy"}, {"folders", "folder"}, {"processors", "processor"},
    {"days", "day"}, {"files", "file"}, {"groups", "group"}, {"candidates", "candidate"},
    {"samples", "sample"}, {"cores", "core"}, {"projects", "project"}, {"hints", "hint"},
    {"extras", "extra"}, {"paths", "path"}, {"apps", "app"}, {"hours", "hour"}, {"minutes", "minute"},
}};
// The leading blank belongs to each entry because the expression captures it together with the
// verb.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> englishVerbs{{
    {" were", " was"}, {" are", " is"}, {" look", " looks"},
}};

// Group 1 is the number, 2 the words between, 3 the noun and 4 the verb, if there is one. The
// look-behind keeps a match from starting inside a longer number, so "1,001 items" is not taken
// for a count of 001. The nouns come from the table above, but the verbs are spelled out in the
// expression and must be added both there and in englishVerbs.
const icu::RegexPattern& englishCountedNoun()
{
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        std::string nouns;
        for (const auto& [plural, singular] : englishNouns) {
            nouns += (nouns.empty() ? "" : "|") + std::string(plural);
        }
        const std::string expression =
            "(?<![0-9.,])([0-9]+) ((?:(?:more|extra|selected|selectable|hidden|skipped|requested|duplicate|active|stale|"
            "safe|large|permission-related|hash-matched|Downloads|ignored/snoozed|ignored) )*)(" + nouns + ")\\b( were| are| look)?(?![A-Za-z-])";
        UErrorCode status = U_ZERO_ERROR;
        UParseError error{};
        return std::unique_ptr<icu::RegexPattern>(
            icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(expression), 0, error, status));
    }();
    return *pattern;
}

// A word without an entry comes back unchanged, as a view of the argument itself. The result must
// therefore be copied before that argument goes away, as the callers do within the same
// expression.
template <std::size_t N>
std::string_view swapped(const std::array<std::pair<std::string_view, std::string_view>, N>& table,
                         std::string_view word)
{
    for (const auto& [from, to] : table) {
        if (from == word) {
            return to;
        }
    }
    return word;
}

std::string utf8(const icu::UnicodeString& text)
{
    std::string result;
    return text.toUTF8String(result);
}

// A subject made singular ("1 item was skipped") is taken up again as "it", not "they", later in
// the same sentence ("… because it was missing"). Copies the text from `from` up to and including
// the mended pronoun into `result` and returns where copying goes on; `from` when the sentence
// has no such pronoun.
int32_t agreeingPronoun(const icu::UnicodeString& text16, int32_t from, std::string& result)
{
    static const icu::UnicodeString plural = UNICODE_STRING_SIMPLE(" they were ");
    // The sentence ends at the nearest full stop or semicolon, or else at the end of the text. A
    // pronoun beyond it may refer to something else and is left alone, as in "1 item was skipped;
    // they were missing".
    int32_t sentenceEnd = text16.length();
    for (const char16_t stop : {u'.', u';'}) {
        if (const int32_t found = text16.indexOf(stop, from); found >= 0 && found < sentenceEnd) {
            sentenceEnd = found;
        }
    }
    const int32_t pronoun = text16.indexOf(plural, from);
    if (pronoun < 0 || pronoun + plural.length() > sentenceEnd) {
        return from;
    }
    result += utf8(text16.tempSubStringBetween(from, pronoun)) + " it was ";
    return pronoun + plural.length();
}

}  // namespace

std::string englishAgreeing(std::string_view text)
{
    // The expression needs a digit, so a text without one can skip the conversion and the search.
    if (text.find_first_of("0123456789") == std::string_view::npos) {
        return std::string(text);
    }
    const icu::UnicodeString text16 = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(englishCountedNoun().matcher(text16, status));
    if (U_FAILURE(status)) {
        return std::string(text);
    }
    std::string result;
    // UTF-16 offset up to which the source has already gone into `result`. Matches that are passed
    // over do not move it, so their text is copied unchanged with the next piece or the tail.
    int32_t copied = 0;
    while (matcher->find(status) && U_SUCCESS(status)) {
        std::int64_t number = 0;
        const std::string digits = utf8(matcher->group(1, status));
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // A number too large to read, or one that takes another form, leaves its noun in the
        // plural.
        if (error != std::errc() || category(AppLanguage::english, number) != "one") {
            continue;
        }
        const int32_t start = matcher->start(status);
        // agreeingPronoun() may have copied text beyond the start of this match; handling the
        // match as well would write that stretch twice.
        if (start < copied) {
            continue;
        }
        result += utf8(text16.tempSubStringBetween(copied, start));
        // For "1 items were skipped because they were missing" this writes "1 item", the verb step
        // adds " was" and sets `copied` to 12, the pronoun step adds " skipped because it was ",
        // and the tail supplies "missing".
        result += digits + " " + utf8(matcher->group(2, status)) +
                  std::string(swapped(englishNouns, utf8(matcher->group(3, status))));
        copied = matcher->end(status);
        // The start is -1 when no verb followed the noun; the pronoun is then not looked for
        // either.
        if (matcher->start(4, status) >= 0) {
            result += std::string(swapped(englishVerbs, utf8(matcher->group(4, status))));
            copied = agreeingPronoun(text16, copied, result);
        }
    }
    // A mended match always ends past offset 0, so 0 means that nothing changed.
    if (copied == 0) {
        return std::string(text);
    }
    return result + utf8(text16.tempSubStringBetween(copied));
}

std::string category(AppLanguage language, std::int64_t number)
{
    const icu::PluralRules* rules = rulesFor(language);
    // Without ICU rules, 1 alone counts as "one", whatever the language.
    if (rules == nullptr) {
        return number == 1 ? "one" : "other";
    }
    std::string keyword;
    // select() takes 32 bits here, so larger values are held at the limit instead of wrapping:
    // 3000000000 is judged as 2147483647.
    rules->select(static_cast<int32_t>(number < -2147483647 ? -2147483647 : number > 2147483647 ? 2147483647 : number))
        .toUTF8String(keyword);
    return keyword;
}

std::string_view agreeing(AppLanguage language, std::int64_t number, std::string_view one, std::string_view other)
{
    return category(language, number) == "one" ? one : other;
}

std::string resolvingChoices(std::string text, const std::vector<std::optional<std::string>>& groups,
                             AppLanguage language)
{
    static constexpr std::string_view marker = ",plural,";
    std::size_t searchFrom = 0;
    for (std::size_t found = text.find(marker); found != std::string::npos; found = text.find(marker, searchFrom)) {
        searchFrom = found + marker.size();
        // The nearest brace before the marker must open the choice, with nothing but the group
        // number between them. Anything else there means this is no choice, and the search moves
        // on past the marker.
        const std::size_t open = text.rfind('{', found);
        if (open == std::string::npos) {
            continue;
        }
        std::size_t group = 0;
        const auto [end, error] = std::from_chars(text.data() + open + 1, text.data() + found, group);
        if (error != std::errc() || end != text.data() + found) {
            continue;
        }
        const std::optional<Choice> choice = parseChoice(text, found + marker.size());
        if (!choice) {
            continue;
        }
        const std::optional<std::int64_t> number = group < groups.size() ? wholeNumber(groups[group]) : std::nullopt;
        auto form = choice->forms.end();
        if (number) {
            // An exact form goes before the category: with 0 and "=0{none}other{some}" the result
            // is "none".
            form = choice->forms.find("=" + std::to_string(*number));
            if (form == choice->forms.end()) {
                form = choice->forms.find(category(language, *number));
            }
        }
        if (form == choice->forms.end()) {
            form = choice->forms.find("other");
        }
        if (form == choice->forms.end()) {
            continue;
        }
        text.replace(open, choice->end - open, form->second);
        // The replacement changes the length of the text, so the next search position is counted
        // from the opening brace, just behind the inserted form.
        searchFrom = open + form->second.size();
    }
    return text;
}

}  // namespace ZireviDU::PluralForms
