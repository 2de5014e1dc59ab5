#pragma once

#include <QWidget>

#include <vector>

class QGridLayout;

namespace ZireviDU {

// Tiles in as many equal columns as fit at a minimum width, re-flowed when the width changes
// (the adaptive grids of the statistics and metric screens).
class AdaptiveGrid : public QWidget {
    Q_OBJECT
public:
    AdaptiveGrid(int minimumColumnWidth, int spacing, QWidget* parent = nullptr);

    void addTile(QWidget* tile);
    // Never more columns than tiles, so a short row of panels spans the whole width.
    void setColumnsLimitedToTiles(bool limited);
    int columnCount() const { return columns_; }
    static int columnsFor(int width, int minimumColumnWidth, int spacing);
    // One column is always possible: never wider than the widest tile needs.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void reflow(int width);
    // The narrowest a column may be: the given width, or the widest tile's minimum when more.
    int columnWidthFloor() const;

    int minimumColumnWidth_;
    int spacing_;
    int columns_ = 0;
    bool columnsLimitedToTiles_ = false;
    std::vector<QWidget*> tiles_;
    QGridLayout* grid_;
};

}  // namespace ZireviDU
