#pragma once

namespace ZireviDU {

// How strained the CPU or memory looks, in rising order. Screens turn it into a label, a colour
// and their interpretation texts; it is never stored.
enum class SystemAnalysisLevel { nominal, elevated, high };

}  // namespace ZireviDU
