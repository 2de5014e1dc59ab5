#pragma once

// The fit check lives with the design system so that the real program can run it too (through
// its test hooks); the tests keep calling it by the names they always used.
#include "ZireviDU/Widgets/Design/LayoutFitCheck.h"

#include <QAbstractItemModel>
#include <QListView>

#include <algorithm>
#include <climits>

namespace TestSupport {

using ZireviDU::layoutFitProblems;
using ZireviDU::settleLayouts;
using ZireviDU::visibleTexts;

// How many rows as low as the list's lowest its viewport has room for: the room its page leaves
// the rows, whatever rows a long name makes taller.
inline int lowestRowsInRoom(const QListView& list)
{
    int lowest = INT_MAX;
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        lowest = std::min(lowest, list.visualRect(list.model()->index(row, 0)).height());
    }
    return lowest == INT_MAX ? 0 : list.viewport()->height() / (lowest + 2 * list.spacing());
}

}  // namespace TestSupport
