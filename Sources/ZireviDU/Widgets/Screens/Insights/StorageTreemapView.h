#pragma once

#include "CleanerCore/Insights/StorageMapItem.h"
#include "ZireviDU/Core/Insights/StorageTreemapLayout.h"

#include <QFont>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace ZireviDU {

// The storage map as a treemap: one tinted cell per folder of positive size, laid out once per
// set of items and placed again only when the size changes. Cells are chosen with the mouse, or
// with the arrow keys (largest first) and Enter or Space; screen readers see one button per
// cell, named by the folder with its size and count as the description.
class StorageTreemapView final : public QWidget {
    Q_OBJECT

public:
    struct Texts {
        std::function<QString(const CleanerCore::StorageMapItem&)> sizeText;
        std::function<QString(const CleanerCore::StorageMapItem&)> itemCountText;
        QString truncatedText;
    };

    explicit StorageTreemapView(QWidget* parent = nullptr);

    // Lays the items out again only when they differ from the shown ones.
    void setItems(const std::vector<CleanerCore::StorageMapItem>& items, std::int64_t maxBytes, Texts texts);

    int cellCount() const { return static_cast<int>(cells_.size()); }
    // A tile's corner radius: the full rounding on large tiles, less on small ones, so that a
    // small tile stays a rounded rectangle instead of turning into an oval.
    static qreal cellCornerRadius(const QSizeF& size);
    const CleanerCore::StorageMapItem& cellItem(int index) const { return cells_[static_cast<std::size_t>(index)].item; }
    // The cell's rectangle in widget coordinates.
    QRectF cellRect(int index) const;
    std::optional<int> cellAt(QPointF point) const;
    std::optional<int> currentCell() const { return current_; }
    void setCurrentCell(std::optional<int> index);
    // How many times the layout was computed (the cache is per items, not per paint).
    int layoutCount() const { return layoutCount_; }
    QString cellName(int index) const;
    QString cellDescription(int index) const;

signals:
    // A cell was clicked or activated with the keyboard.
    void cellChosen(const CleanerCore::StorageMapItem& item);
    void currentCellChanged(std::optional<int> index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct CellFonts {
        QFont name;
        QFont size;
        QFont count;
    };
    void paintCell(QPainter& painter, int index, const CellFonts& fonts) const;

    std::vector<CleanerCore::StorageMapItem> items_;
    std::vector<StorageTreemapCell> cells_;
    std::int64_t maxBytes_ = 1;
    Texts texts_;
    std::optional<int> current_;
    int layoutCount_ = 0;
};

}  // namespace ZireviDU
