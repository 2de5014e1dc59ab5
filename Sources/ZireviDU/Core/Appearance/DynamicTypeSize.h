#pragma once

namespace ZireviDU {

// The desktop's own text-size setting, on the scale the design's font rule is written in. The
// Linux desktops give no such setting to applications, so windows use `large` (factor 1) unless
// told otherwise.
enum class DynamicTypeSize {
    extraSmall,
    small,
    medium,
    large,
    extraLarge,
    extraExtraLarge,
    extraExtraExtraLarge,
    accessibility1,
    accessibility2,
    accessibility3,
    accessibility4,
    accessibility5,
};

// 0.90 for extra small up to 1.85 for accessibility 5; 1.0 for `large` and any other value.
double factor(DynamicTypeSize size);

}  // namespace ZireviDU
