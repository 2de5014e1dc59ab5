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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reflow(int width);

    int minimumColumnWidth_;
    int spacing_;
    int columns_ = 0;
    bool columnsLimitedToTiles_ = false;
    std::vector<QWidget*> tiles_;
    QGridLayout* grid_;
};

}  // namespace ZireviDU
