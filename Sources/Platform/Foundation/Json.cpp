/*
 * Reads typed values out of parsed JSON and turns Platform values into JSON. find and require
 * fetch a member, and the as functions check its kind and convert it, throwing a DecodingError
 * that names the key on a mismatch. date and url write the forms that asDate and asURL read back.
 */
#include "Platform/Foundation/Json.h"

#include <cmath>
#include <limits>

namespace Platform::Json {
namespace {

[[noreturn]] void fail(std::string_view key, std::string_view expectation)
{
    throw DecodingError("Expected " + std::string(expectation) + " for \"" + std::string(key) + "\"");
}

// An integral value in [minimum, maximum], accepting a floating-point number only when it is
// a whole number in range.
template <typename T>
T integral(const json& value, std::string_view key)
{
    // Must come before the next test, because the library counts unsigned numbers as integers too,
    // and values from 2^63 up do not fit the int64 read there.
    if (value.is_number_unsigned()) {
        const auto raw = value.get<std::uint64_t>();
        if (raw > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            fail(key, "an integer in range");
        return static_cast<T>(raw);
    }
    if (value.is_number_integer()) {
        const auto raw = value.get<std::int64_t>();
        // Every non-negative int64 fits uint64, the only unsigned type used here; a narrower one
        // would need an upper check as well.
        if constexpr (std::is_unsigned_v<T>) {
            if (raw < 0)
                fail(key, "a non-negative integer");
            return static_cast<T>(raw);
        } else {
            if (raw < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                raw > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                fail(key, "an integer in range");
            return static_cast<T>(raw);
        }
    }
    if (value.is_number_float()) {
        const double raw = value.get<double>();
        // 2^63 and 2^64 are exactly representable; the upper bounds are exclusive.
        const double upper = std::is_unsigned_v<T> && sizeof(T) == 8 ? 18446744073709551616.0
                             : sizeof(T) == 8                       ? 9223372036854775808.0
                                                                    : static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        const double lower = static_cast<double>(std::numeric_limits<T>::min());
        // 3.0 passes and 3.5 does not. The upper test is < because the largest int64 becomes 2^63
        // as a double, and casting that back would overflow.
        if (std::isfinite(raw) && std::trunc(raw) == raw && raw >= lower && raw < upper)
            return static_cast<T>(raw);
        fail(key, "an integer");
    }
    fail(key, "an integer");
}

}  // namespace

const json& requireObject(const json& value, std::string_view what)
{
    if (!value.is_object())
        throw DecodingError("Expected an object for " + std::string(what));
    return value;
}

// A null member counts as absent, so require refuses it too. The pointer leads into object and
// holds only while that object lives unchanged.
const json* find(const json& object, std::string_view key)
{
    if (!object.is_object())
        throw DecodingError("Expected an object holding \"" + std::string(key) + "\"");
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

const json& require(const json& object, std::string_view key)
{
    const auto* value = find(object, key);
    if (value == nullptr)
        throw DecodingError("Missing key \"" + std::string(key) + "\"");
    return *value;
}

std::string asString(const json& value, std::string_view key)
{
    if (!value.is_string())
        fail(key, "a string");
    return value.get<std::string>();
}

bool asBool(const json& value, std::string_view key)
{
    if (!value.is_boolean())
        fail(key, "a Boolean");
    return value.get<bool>();
}

std::int64_t asInt64(const json& value, std::string_view key)
{
    return integral<std::int64_t>(value, key);
}

std::uint64_t asUInt64(const json& value, std::string_view key)
{
    return integral<std::uint64_t>(value, key);
}

std::int32_t asInt32(const json& value, std::string_view key)
{
    return integral<std::int32_t>(value, key);
}

double asDouble(const json& value, std::string_view key)
{
    // Integers are accepted as well; beyond 2^53 the conversion may round them.
    if (!value.is_number())
        fail(key, "a number");
    return value.get<double>();
}

Date asDate(const json& value, std::string_view key)
{
    return Date{asDouble(value, key)};
}

FileURL asURL(const json& value, std::string_view key)
{
    const auto text = asString(value, key);
    auto url = FileURL::fromAbsoluteString(text);
    if (!url)
        fail(key, "a file URL");
    return *url;
}

json number(double value)
{
    // The library writes NaN and infinities as null, which find would later report as absent.
    if (!std::isfinite(value))
        throw EncodingError("Cannot write a number that is not finite");
    return value;
}

json date(const Date& value)
{
    return number(value.secondsSinceReferenceDate);
}

json url(const FileURL& value)
{
    // Percent-encoding leaves only ASCII, so a path that is not UTF-8 keeps its bytes; written
    // raw, dump would replace them.
    return value.absoluteString();
}

std::string dump(const json& value, int indent)
{
    // Invalid UTF-8 becomes U+FFFD where the library would otherwise throw; other non-ASCII text
    // is written unescaped.
    return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

std::string storedText(std::string_view text)
{
    // Writes the text and reads it back, which gives what a stored copy would hold: a stray byte
    // 0xFF returns as U+FFFD, and valid UTF-8 returns unchanged.
    return json::parse(dump(json(std::string(text)))).get<std::string>();
}

std::optional<json> parse(std::string_view text)
{
    // With exceptions turned off, malformed text yields a discarded value. The text "null" is
    // valid and comes back as a JSON null, not as an absent result.
    auto parsed = json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

}  // namespace Platform::Json
