#pragma once

#include "CleanerCore/Insights/StorageMapItem.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"

#include <functional>

class QToolButton;

namespace ZireviDU {

class RedozuLabel;

// One folder of the storage map as a card: its name and item count, its size, a button that
// shows it in the file manager, and a bar of its share of the largest folder. Highlighted while
// its treemap cell is the chosen one.
class HeatmapRowView final : public RedozuCard {
    Q_OBJECT

public:
    struct Texts {
        QString sizeText;
        QString itemCountText;
        QString truncatedText;
        QString openInFinderTitle;
    };

    HeatmapRowView(const CleanerCore::StorageMapItem& item, std::int64_t maxBytes, const Texts& texts,
                   std::function<void()> onRevealInFinder, QWidget* parent = nullptr);

    const CleanerCore::StorageMapItem& item() const { return item_; }
    QString countLine() const;
    QToolButton* revealButton() const { return reveal_; }
    // The bar's length on a track of the given width.
    double barWidth(double trackWidth) const;

private:
    CleanerCore::StorageMapItem item_;
    std::int64_t maxBytes_;
    RedozuLabel* count_;
    QToolButton* reveal_;
};

}  // namespace ZireviDU
