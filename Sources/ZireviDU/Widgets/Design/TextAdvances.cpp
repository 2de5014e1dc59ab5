/*
 * Answers repeated texts from a cache and measures the others, emptying the whole cache before an
 * insert that would exceed the capacity.
 */
#include "ZireviDU/Widgets/Design/TextAdvances.h"

namespace ZireviDU {

int TextAdvances::of(const QString& text)
{
    const auto found = advances_.constFind(text);
    if (found != advances_.constEnd()) {
        return found.value();
    }
    if (advances_.size() >= capacity_) {
        advances_.clear();
    }
    const int advance = metrics_.horizontalAdvance(text);
    advances_.insert(text, advance);
    return advance;
}

}  // namespace ZireviDU
