#pragma once

#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightScreenServices.h"

#include <cstdint>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace CleanerCore {
struct StorageMapItem;
}

namespace ZireviDU {

class EmptyStateCard;
class HeatmapRowView;
class StorageTreemapView;
struct DashboardContext;

// The storage map section: the home folder's main folders compared by size, as a treemap and as
// size rows, with Scan Again; the empty state when no folder has a positive size. Choosing a
// cell highlights its row and shows the folder in the file manager.
class StorageMapPage final : public RedozuCard {
    Q_OBJECT

public:
    explicit StorageMapPage(InsightScreenServices services, QWidget* parent = nullptr);

    // The largest size of the items, at least 1.
    static std::int64_t maxBytes(const std::vector<CleanerCore::StorageMapItem>& items);
    // Some item has a positive size (summed without wrapping).
    static bool hasMapData(const std::vector<CleanerCore::StorageMapItem>& items);

    QPushButton* scanButton() const { return scan_; }
    StorageTreemapView* treemap() const { return treemap_; }
    const std::vector<HeatmapRowView*>& rows() const { return rows_; }
    EmptyStateCard* emptyState() const { return empty_; }
    // The row of the chosen treemap cell, if any.
    HeatmapRowView* highlightedRow() const;

private:
    void rebuild();
    void refreshScanButton();
    // Once a scan ends with the page shown: gives the keyboard to the map (else Scan Again) when
    // the scan was started here or the window's focus rests on nothing.
    void landFocusAfterScan();
    void chooseCell(const CleanerCore::StorageMapItem& item);

    InsightScreenServices services_;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
    QPushButton* scan_ = nullptr;
    StorageTreemapView* treemap_ = nullptr;
    std::vector<HeatmapRowView*> rows_;
    EmptyStateCard* empty_ = nullptr;
    bool scanAwaited_ = false;  // a scan started with this page's Scan Again has not ended yet
};

QWidget* makeStorageMapPage(DashboardContext& context);

}  // namespace ZireviDU
