#pragma once

#include <string_view>

namespace CleanerCore {

// Negative, zero or positive: the order of two texts for people reading in the user's current
// locale, ignoring letter case (so "alpha" and "Alpha" compare equal) but not accents.
int localizedCaseInsensitiveCompare(std::string_view a, std::string_view b);

}  // namespace CleanerCore
