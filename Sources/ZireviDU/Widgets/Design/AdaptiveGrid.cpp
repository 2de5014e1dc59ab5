#include "ZireviDU/Widgets/Design/AdaptiveGrid.h"

#include <QGridLayout>
#include <QResizeEvent>

#include <algorithm>

namespace ZireviDU {

AdaptiveGrid::AdaptiveGrid(int minimumColumnWidth, int spacing, QWidget* parent)
    : QWidget(parent), minimumColumnWidth_(minimumColumnWidth), spacing_(spacing), grid_(new QGridLayout(this))
{
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(spacing);
    // The height follows the current columns; a re-flow asks the parent to lay out again.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int AdaptiveGrid::columnsFor(int width, int minimumColumnWidth, int spacing)
{
    return std::max(1, (width + spacing) / (minimumColumnWidth + spacing));
}

void AdaptiveGrid::addTile(QWidget* tile)
{
    tile->setParent(this);
    tiles_.push_back(tile);
    columns_ = 0;
    reflow(width() > 0 ? width() : minimumColumnWidth_ * static_cast<int>(tiles_.size()));
}

void AdaptiveGrid::setColumnsLimitedToTiles(bool limited)
{
    columnsLimitedToTiles_ = limited;
    columns_ = 0;
    reflow(width());
}

void AdaptiveGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    reflow(event->size().width());
}

void AdaptiveGrid::reflow(int width)
{
    int columns = columnsFor(width, minimumColumnWidth_, spacing_);
    if (columnsLimitedToTiles_ && !tiles_.empty()) {
        columns = std::min(columns, static_cast<int>(tiles_.size()));
    }
    if (columns == columns_) {
        return;
    }
    columns_ = columns;
    for (QWidget* tile : tiles_) {
        grid_->removeWidget(tile);
    }
    for (int column = 0; column < grid_->columnCount(); ++column) {
        grid_->setColumnStretch(column, 0);
    }
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        const int position = static_cast<int>(index);
        grid_->addWidget(tiles_[index], position / columns, position % columns, Qt::AlignTop);
    }
    for (int column = 0; column < columns; ++column) {
        grid_->setColumnStretch(column, 1);
    }
    updateGeometry();
}

}  // namespace ZireviDU
