#pragma once

#include <string_view>

namespace CleanerCore {

// Negative, zero or positive: the order of two texts for people reading in the user's current
// locale, ignoring letter case (so "alpha" and "Alpha" compare equal) but not accents.
int localizedCaseInsensitiveCompare(std::string_view a, std::string_view b);

// The order a file manager lists names in: as above, with runs of digits compared by their value
// ("app2" before "app10").
int localizedStandardCompare(std::string_view a, std::string_view b);

}  // namespace CleanerCore
