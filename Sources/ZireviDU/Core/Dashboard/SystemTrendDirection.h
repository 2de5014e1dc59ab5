#pragma once

namespace ZireviDU {

// The direction of a metric series as the analysis screens judge it; never stored.
enum class SystemTrendDirection { collecting, falling, stable, rising };

}  // namespace ZireviDU
