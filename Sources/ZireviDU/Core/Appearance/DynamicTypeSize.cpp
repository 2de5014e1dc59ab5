/*
 * Looks up a text size's scale factor by its enumerator position, so the table must keep the order
 * of `DynamicTypeSize`.
 */
#include "ZireviDU/Core/Appearance/DynamicTypeSize.h"

#include <array>
#include <cstddef>

namespace ZireviDU {

double factor(DynamicTypeSize size)
{
    static constexpr std::array<double, 12> factors{0.90, 0.95, 0.98, 1.00, 1.08, 1.16,
                                                    1.24, 1.32, 1.45, 1.58, 1.72, 1.85};
    const auto index = static_cast<std::size_t>(size);
    return index < factors.size() ? factors[index] : 1.0;
}

}  // namespace ZireviDU
