#pragma once

#include <optional>
#include <string>
#include <string_view>

// Base64 in the standard alphabet with "=" padding, the form stored records use for bytes.
namespace Platform::Base64 {

std::string encode(std::string_view bytes);
// Absent for text that is not padded standard Base64 (stray characters, white space, a wrong
// length).
std::optional<std::string> decode(std::string_view text);

}  // namespace Platform::Base64
