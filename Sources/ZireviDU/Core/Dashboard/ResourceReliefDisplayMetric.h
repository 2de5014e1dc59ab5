#pragma once

namespace ZireviDU {

// Which measure a resource-relief panel is built for: the CPU Analysis section's panel takes
// `cpu`, the Memory Analysis section's panel `memory`.
enum class ResourceReliefDisplayMetric { cpu, memory };

}  // namespace ZireviDU
