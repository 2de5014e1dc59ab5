#pragma once

namespace ZireviDU {

// How strained the CPU or memory looks, in rising order. Screens turn it into a label, a colour
// and their interpretation texts; it is never stored.
enum class SystemAnalysisLevel { nominal, elevated, high };

// Which measure a resource-relief panel is built for: the CPU Analysis section's panel takes
// `cpu`, the Memory Analysis section's panel `memory`.
enum class ResourceReliefDisplayMetric { cpu, memory };

}  // namespace ZireviDU
