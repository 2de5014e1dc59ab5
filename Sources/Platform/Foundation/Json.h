#pragma once

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The coding rules every stored record follows: one object per record with keys equal to the
// field names; optional fields written only when present and read as absent when missing or null;
// unknown keys ignored; a missing required key, a wrong type, a non-integral number in an integer
// field or an unknown raw value fails the whole record.
namespace Platform::Json {

using nlohmann::json;

struct DecodingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct EncodingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws unless `value` is an object.
const json& requireObject(const json& value, std::string_view what);
// The value at `key`, or nullptr when the key is missing or null.
const json* find(const json& object, std::string_view key);
const json& require(const json& object, std::string_view key);

std::string asString(const json& value, std::string_view key);
bool asBool(const json& value, std::string_view key);
std::int64_t asInt64(const json& value, std::string_view key);
std::uint64_t asUInt64(const json& value, std::string_view key);
std::int32_t asInt32(const json& value, std::string_view key);
double asDouble(const json& value, std::string_view key);
Date asDate(const json& value, std::string_view key);
FileURL asURL(const json& value, std::string_view key);

template <typename T>
using Reader = T (*)(const json&, std::string_view);

template <typename T>
T required(const json& object, std::string_view key, Reader<T> read)
{
    return read(require(object, key), key);
}

template <typename T>
std::optional<T> optional(const json& object, std::string_view key, Reader<T> read)
{
    const auto* value = find(object, key);
    if (value == nullptr)
        return std::nullopt;
    return read(*value, key);
}

// Reads a record type that has from_json.
template <typename T>
T requiredRecord(const json& object, std::string_view key)
{
    return require(object, key).get<T>();
}

template <typename T>
std::optional<T> optionalRecord(const json& object, std::string_view key)
{
    const auto* value = find(object, key);
    if (value == nullptr)
        return std::nullopt;
    return value->get<T>();
}

// A closed enumeration read from its raw value text.
template <typename Enum>
Enum requiredEnum(const json& object, std::string_view key, std::optional<Enum> (*fromRawValue)(std::string_view))
{
    const auto text = required<std::string>(object, key, asString);
    const auto value = fromRawValue(text);
    if (!value)
        throw DecodingError("Unknown value \"" + text + "\" for \"" + std::string(key) + "\"");
    return *value;
}

template <typename Enum>
std::optional<Enum> optionalEnum(const json& object, std::string_view key,
                                 std::optional<Enum> (*fromRawValue)(std::string_view))
{
    if (find(object, key) == nullptr)
        return std::nullopt;
    return requiredEnum(object, key, fromRawValue);
}

// A finite number; writing NaN or an infinity fails instead of silently becoming null.
json number(double value);
json date(const Date& value);
json url(const FileURL& value);

template <typename T, typename Encode>
void setOptional(json& object, const char* key, const std::optional<T>& value, Encode encode)
{
    if (value)
        object[key] = encode(*value);
}

template <typename T>
void setOptional(json& object, const char* key, const std::optional<T>& value)
{
    if (value)
        object[key] = *value;
}

// Text of a JSON document that never throws on invalid UTF-8 (such bytes become U+FFFD).
std::string dump(const json& value, int indent = -1);
// The text a string becomes once written by dump and read back: bytes that are not UTF-8 turn
// into U+FFFD.
std::string storedText(std::string_view text);
// Parses text; absent when it is not JSON.
std::optional<json> parse(std::string_view text);

}  // namespace Platform::Json
