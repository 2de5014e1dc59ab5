#pragma once

#include <string>
#include <string_view>

namespace ZireviDU {

// Every occurrence of `target`, left to right and without overlap, replaced by `replacement`.
std::string replacingOccurrences(std::string_view text, std::string_view target, std::string_view replacement);

}  // namespace ZireviDU
