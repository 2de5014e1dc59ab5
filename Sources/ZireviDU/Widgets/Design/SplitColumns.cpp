#include "ZireviDU/Widgets/Design/SplitColumns.h"

#include <algorithm>

namespace ZireviDU {

int SplitColumns::panelWidth(int width, int panelNeeds, std::optional<int> chosen) const
{
    const int available = width - gap;
    // The most the panel may take: the list keeps its least width.
    const int room = available - list.least;
    const int least = std::max(panel.least, std::min({panelNeeds, panel.most, room}));
    const int wanted = chosen ? std::min(*chosen, panel.most) : std::min(available - list.ideal, panel.ideal);
    return std::max(least, std::min(wanted, room));
}

}  // namespace ZireviDU
