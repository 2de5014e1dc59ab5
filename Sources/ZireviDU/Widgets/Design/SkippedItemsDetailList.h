#pragma once

#include "CleanerCore/Model/SkippedItem.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ZireviDU {

// The first `limit` skipped items, each as a small card with its path ("~" for the home folder,
// on one line, shortened in its middle) and its reason in the copy's language (whole, on as many
// lines as it needs), then a closing line
// from `moreText` with the number not shown. Names are shown with control and bidirectional
// characters escaped. No header and no frame of its own; empty without items.
class SkippedItemsDetailList : public QWidget {
    Q_OBJECT
public:
    using MoreText = std::function<std::string(std::int64_t hiddenCount)>;

    SkippedItemsDetailList(std::vector<CleanerCore::SkippedItem> items, int limit, MoreText moreText, RedozuCopy copy,
                           QWidget* parent = nullptr);

    int shownRowCount() const { return shownRows_; }
    // The closing line's text, empty when every item is shown.
    QString moreLine() const { return moreLine_; }

private:
    int shownRows_ = 0;
    QString moreLine_;
};

}  // namespace ZireviDU
