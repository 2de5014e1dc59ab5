/*
 * Reads the embedded JSON translation data into typed rows. Small readers fetch one member each
 * and throw std::invalid_argument when it is missing or of the wrong kind, and the two parse
 * functions build every row through them, so bad data yields no partial result. The accessors at
 * the end parse on first use and keep the result for the life of the process, the shared data once
 * and each language separately.
 */
#include "ZireviDU/Core/Localization/TranslationData.h"

#include "ZireviDU/Core/Localization/EmbeddedTranslationData.h"

#include <cstdint>
#include <limits>
#include <mutex>
#include <type_traits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace ZireviDU {

namespace {

using nlohmann::json;

nlohmann::json parseDocument(std::string_view text)
{
    // The last argument turns the library's parse exceptions off; a syntax error gives a discarded
    // value, which is then reported like other bad data.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        throw std::invalid_argument("translation data: not a JSON object");
    }
    return document;
}

// The reference points into the object, so the document must stay alive while it is used.
const json& member(const json& object, const char* name)
{
    auto found = object.find(name);
    if (found == object.end()) {
        throw std::invalid_argument(std::string("translation data: missing \"") + name + "\"");
    }
    return *found;
}

// Marked as never returning, so callers with a result type may end on it without a return.
[[noreturn]] void wrongType(const char* name)
{
    throw std::invalid_argument(std::string("translation data: wrong type for \"") + name + "\"");
}

// A whole number within the range of T. The JSON library converts any number to any arithmetic
// type with a plain cast, which is undefined for a value the type cannot hold (1e300, 2^40), so
// integers are checked here before they become row numbers or group counts.
template <typename T>
T checkedInteger(const json& found, const char* name)
{
    // The library stores a non-negative whole number as unsigned and also counts it as an integer,
    // so this test comes first. For an int, 2^40 is above 2,147,483,647 and is refused. A number
    // written as 3.0 is a float, matches neither branch and is refused too.
    if (found.is_number_unsigned()) {
        const auto number = found.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            return static_cast<T>(number);
        }
    } else if (found.is_number_integer()) {
        const auto number = found.get<std::int64_t>();
        if (number >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
            number <= static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
            return static_cast<T>(number);
        }
    }
    wrongType(name);
}

template <typename T>
T value(const json& object, const char* name)
{
    const json& found = member(object, name);
    // bool is an integral type in C++, so it is excluded here; otherwise true and false would be
    // refused as not being numbers.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        return checkedInteger<T>(found, name);
    } else {
        try {
            // The library's own type error becomes the same exception the other checks throw, now
            // naming the member.
            return found.get<T>();
        } catch (const json::exception&) {
            wrongType(name);
        }
    }
}

// A count or a row number: never negative.
int naturalNumber(const json& object, const char* name)
{
    const int number = value<int>(object, name);
    if (number < 0) {
        throw std::invalid_argument(std::string("translation data: negative \"") + name + "\"");
    }
    return number;
}

// An absent member and a null both give nothing, which stays distinct from 0. A member of the
// wrong type still throws.
std::optional<int> optionalNaturalNumber(const json& object, const char* name)
{
    if (!object.contains(name) || object.at(name).is_null()) {
        return std::nullopt;
    }
    return naturalNumber(object, name);
}

template <typename T>
std::optional<T> optionalValue(const json& object, const char* name)
{
    if (!object.contains(name) || object.at(name).is_null()) {
        return std::nullopt;
    }
    return value<T>(object, name);
}

// Absent and null mean false, but a number or a text in its place throws.
bool flag(const json& object, const char* name) { return optionalValue<bool>(object, name).value_or(false); }

// The list must be present, though it may be empty.
const json& array(const json& object, const char* name)
{
    const json& found = member(object, name);
    if (!found.is_array()) {
        throw std::invalid_argument(std::string("translation data: \"") + name + "\" is not a list");
    }
    return found;
}

// English and Korean are refused as well as unknown codes, matching languageTranslationData, which
// has no tables for them.
AppLanguage languageOfCode(const std::string& code)
{
    auto language = appLanguageFromRawValue(code);
    if (!language || *language == AppLanguage::english || *language == AppLanguage::korean) {
        throw std::invalid_argument("translation data: no table language \"" + code + "\"");
    }
    return *language;
}

// A row must have "en" but may lack "text", which is then kept as nothing and not as an empty
// text. Rows keep the order of the document.
std::vector<ExactTranslationRow> exactRows(const json& rows)
{
    std::vector<ExactTranslationRow> result;
    for (const json& row : rows) {
        result.push_back({value<std::string>(row, "en"), optionalValue<std::string>(row, "text"),
                          flag(row, "alsoExact"), flag(row, "quoted")});
    }
    return result;
}

std::string_view fileNameOf(AppLanguage language) { return rawValue(language); }

}  // namespace

SharedTranslationData SharedTranslationData::parse(std::string_view text)
{
    const json document = parseDocument(text);
    SharedTranslationData data;
    for (const json& key : array(document, "keys")) {
        SharedTranslationKey row{value<std::string>(key, "en"), {}};
        // value_or returns the list by value, so the loop keeps it alive. A key without "absentIn"
        // gets an empty list, while an unknown code in it rejects the whole document.
        for (const std::string& code : optionalValue<std::vector<std::string>>(key, "absentIn").value_or(
                 std::vector<std::string>{})) {
            row.absentIn.push_back(languageOfCode(code));
        }
        data.keys.push_back(std::move(row));
    }
    for (const json& pattern : array(document, "patterns")) {
        data.patterns.push_back({value<std::string>(pattern, "pattern"), naturalNumber(pattern, "groups")});
    }
    return data;
}

// All five lists are required, even when empty. Row numbers are checked only to be non-negative
// and to fit an int.
LanguageTranslationData LanguageTranslationData::parse(std::string_view text)
{
    const json document = parseDocument(text);
    LanguageTranslationData data;
    data.language = languageOfCode(value<std::string>(document, "language"));
    data.manualExact = exactRows(array(document, "manualExact"));
    data.exact = exactRows(array(document, "exact"));
    for (const json& row : array(document, "manualTemplates")) {
        data.manualTemplates.push_back({value<std::string>(row, "pattern"), value<std::string>(row, "text"),
                                        optionalNaturalNumber(row, "sharedRow"), flag(row, "quoted"),
                                        flag(row, "mends")});
    }
    for (const json& row : array(document, "templates")) {
        data.templates.push_back({naturalNumber(row, "row"), value<std::string>(row, "text"), flag(row, "quoted")});
    }
    for (const json& pair : array(document, "postProcessing")) {
        data.postProcessing.push_back(
            {value<std::string>(pair, "from"), value<std::string>(pair, "to"), flag(pair, "quoted")});
    }
    return data;
}

const std::vector<AppLanguage>& tableLanguages()
{
    static const std::vector<AppLanguage> languages{AppLanguage::japanese, AppLanguage::simplifiedChinese,
                                                    AppLanguage::traditionalChinese, AppLanguage::spanish,
                                                    AppLanguage::french, AppLanguage::german};
    return languages;
}

const SharedTranslationData& sharedTranslationData()
{
    // If parsing throws, the static stays uninitialised and the next call tries again.
    static const SharedTranslationData data = SharedTranslationData::parse(embeddedTranslationData("shared"));
    return data;
}

const LanguageTranslationData& languageTranslationData(AppLanguage language)
{
    static std::array<std::once_flag, 8> once;
    static std::array<std::optional<LanguageTranslationData>, 8> data;
    // Checked before any slot is touched, so the slots of these two languages stay empty and are
    // never dereferenced below.
    if (language == AppLanguage::english || language == AppLanguage::korean) {
        throw std::invalid_argument("translation data: English and Korean have no tables");
    }
    const auto index = static_cast<std::size_t>(language);
    // Each language has its own flag, so asking for one does not parse the others, and threads
    // asking for the same one wait for a single parse. An exception leaves the flag unset and
    // reaches the caller, so a later call tries again. Once filled, a slot is not written again,
    // which keeps the returned reference valid.
    std::call_once(once[index], [&] { data[index] = LanguageTranslationData::parse(embeddedTranslationData(fileNameOf(language))); });
    return *data[index];
}

}  // namespace ZireviDU
