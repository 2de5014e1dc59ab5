#include "ZireviDU/Widgets/Design/SplitColumns.h"

#include <algorithm>

namespace ZireviDU {

int SplitColumns::panelWidth(int width, int panelNeeds, std::optional<int> chosen) const
{
    const int available = width - gap;
    // The most the panel may take: the list keeps its least width, or, for the panel's words, the
    // narrowest list.
    const int room = available - list.least;
    const int roomForWords = available - std::min(list.least, narrowestListWidth);
    const int least = std::max(panel.least, std::min({panelNeeds, panel.most, roomForWords}));
    const int wanted = chosen ? std::min(*chosen, panel.most) : std::min(available - list.ideal, panel.ideal);
    return std::max(least, std::min(wanted, room));
}

}  // namespace ZireviDU
