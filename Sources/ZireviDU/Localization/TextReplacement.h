#pragma once

#include <string>
#include <string_view>

namespace ZireviDU {

// Every occurrence of `target`, left to right and without overlap, replaced by `replacement`.
std::string replacingOccurrences(std::string_view text, std::string_view target, std::string_view replacement);

// The text in Unicode normalisation form C, so that canonically equivalent texts compare equal.
// Text already composed comes back byte for byte.
std::string canonicalComposition(std::string_view text);

}  // namespace ZireviDU
