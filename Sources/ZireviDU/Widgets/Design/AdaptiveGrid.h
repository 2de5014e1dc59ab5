#pragma once

#include "ZireviDU/Widgets/Design/CoalescedCall.h"

#include <QWidget>

#include <vector>

class QGridLayout;

namespace ZireviDU {

// A tile that reads worse below a width it could still be squeezed to (a title that would leave
// its badge's line): a grid takes fewer columns rather than make its columns narrower than this,
// down to one column.
class AdaptiveGridTile {
public:
    virtual int preferredColumnWidth() const = 0;

protected:
    ~AdaptiveGridTile() = default;
};

// Tiles in as many equal columns as fit at a minimum width, re-flowed when the width changes
// (the adaptive grids of the statistics and metric screens). The columns change what the grid
// measures (its height for a width), so they are never counted inside a layout pass: a new
// width, or tiles that ask for another size, post the count, which is taken once on the next
// turn of the event loop and re-flows the tiles only when it differs.
class AdaptiveGrid : public QWidget {
    Q_OBJECT
public:
    AdaptiveGrid(int minimumColumnWidth, int spacing, QWidget* parent = nullptr);

    void addTile(QWidget* tile);
    // Never more columns than tiles, so a short row of panels spans the whole width.
    void setColumnsLimitedToTiles(bool limited);
    // The tiles of a row take the row's height (cards whose texts wrap onto more lines than their
    // neighbours' keep one height), in place of each its own height at the top of the row.
    void setRowsOfEqualHeight(bool equal);
    // Only as many columns as divide the tiles into full rows (four tiles: four, two or one), so
    // no row is left shorter than the others.
    void setFullRows(bool full);
    int columnCount() const { return columns_; }
    static int columnsFor(int width, int minimumColumnWidth, int spacing);
    // One column is always possible: never wider than the widest tile needs.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void reflowToWidth();
    void reflow(int width);
    // The narrowest a column may be: the given width, or the widest tile's minimum when more.
    int columnWidthFloor() const;
    // The widest preferred column width of the tiles that have one, or 0.
    int preferredColumnWidth() const;

    int minimumColumnWidth_;
    int spacing_;
    int columns_ = 0;
    bool columnsLimitedToTiles_ = false;
    bool rowsOfEqualHeight_ = false;
    bool fullRows_ = false;
    std::vector<QWidget*> tiles_;
    QGridLayout* grid_;
    CoalescedCall pendingReflow_{this, [this] { reflowToWidth(); }};
};

}  // namespace ZireviDU
