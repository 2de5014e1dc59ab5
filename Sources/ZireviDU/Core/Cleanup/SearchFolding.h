#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text comparison for the candidate search: case and diacritics ignored, no locale.
namespace ZireviDU::SearchFolding {

// Full case folding, canonical decomposition and every nonspacing mark dropped; UTF-8 in and out
// (invalid bytes become U+FFFD). Plain ASCII takes a short path with the same result.
std::string folded(std::string_view text);

// The folded pieces of `text` between runs of Unicode white space (line breaks and no-break
// spaces included); empty pieces are dropped.
std::vector<std::string> foldedWords(std::string_view text);

}  // namespace ZireviDU::SearchFolding
