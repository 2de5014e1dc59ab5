#pragma once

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

}  // namespace CleanerCore
