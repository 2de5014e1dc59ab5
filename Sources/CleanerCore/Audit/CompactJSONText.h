#pragma once

#include "CleanerCore/Model/CleanupCandidate.h"

#include <nlohmann/json.hpp>

#include <string>

namespace CleanerCore {

// The text `json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)` gives (no spaces,
// non-ASCII text kept as UTF-8, bytes that are not UTF-8 written as U+FFFD), written in one pass
// over the value: keys, plain texts and whole numbers straight into the text, anything else (a
// text with bytes that are not UTF-8, a fractional number) by the library itself. A clean writes
// one such line per item before it moves it, where the library's own writer cost more than the
// move.
std::string compactJSONText(const nlohmann::json& json);

// The text compactJSONText(nlohmann::json(candidate)) gives, written straight from the candidate
// without building the JSON value first (keys in the library's order, which is sorted). A field
// the candidate's JSON gains must be written here too; the tests compare the two texts.
std::string compactJSONText(const CleanupCandidate& candidate);

// The same texts appended to `out`: a candidate, and a JSON text value (compactJSONText(json(text))).
void appendCompactJSONText(std::string& out, const CleanupCandidate& candidate);
void appendCompactJSONText(std::string& out, std::string_view text);

}  // namespace CleanerCore
