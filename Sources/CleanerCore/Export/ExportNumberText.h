#pragma once

#include <string>

namespace CleanerCore {

// The shortest decimal text that reads back as the same double, always with a fractional part
// or an exponent: "1.0", "0.25", "0.0001", "100000.0", "1e-05", "1e+16". Values below 1e-4 or
// above 2^53 use the exponent form (two exponent digits at least); the rest are written out.
// Not-a-number and the infinities are written "nan", "-nan", "snan", "inf" and "-inf".
std::string shortestNumberText(double value);

}  // namespace CleanerCore
