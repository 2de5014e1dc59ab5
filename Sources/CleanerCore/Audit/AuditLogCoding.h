#pragma once

#include "Platform/Foundation/Json.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text form of the audit log file: a pretty-printed JSON array with sorted member names and
// escaped forward slashes, read back by a parser that refuses absurd nesting before it builds
// any value.
namespace CleanerCore::AuditLogCoding {

// Deepest nesting a document may have; deeper text is not read at all (the platform reader this
// file form comes from refuses it too), so no later walk can recurse without bound.
inline constexpr std::size_t maximumDocumentDepth = 512;

// The document, or nothing when the text is not well-formed JSON or nests deeper than allowed.
std::optional<nlohmann::json> parseDocument(std::string_view text);

// `json` decoded as a T, or nothing when it is not one.
template <typename T>
std::optional<T> decoded(const nlohmann::json& json)
{
    try {
        return json.get<T>();
    } catch (const Platform::Json::DecodingError&) {
    } catch (const nlohmann::json::exception&) {
    }
    return std::nullopt;
}

// One array element as it appears inside the file's array: indented one level, slashes escaped.
std::string encodedElement(const nlohmann::json& element);
// The length of the array text made of the first `count` of `elements`.
std::size_t arrayLength(const std::vector<std::string>& elements, std::size_t count);
std::string assembledArray(const std::vector<std::string>& elements, std::size_t count);

}  // namespace CleanerCore::AuditLogCoding
