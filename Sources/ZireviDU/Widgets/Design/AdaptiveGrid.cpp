/*
 * Lays tiles out in equal columns and moves them only when the column count changes. Resizes and
 * layout requests post a re-flow, while adding a tile or changing an option re-flows directly.
 * Both paths end in reflow, which derives the count from the width, the tiles' needs and the
 * options.
 */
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
    // The added spacing makes up for the last column having none after it. A width of 500 with
    // columns of 150 and spacing 10 gives 510 / 160 = 3; a fourth would need 630.
    return std::max(1, (width + spacing) / (minimumColumnWidth + spacing));
}

void AdaptiveGrid::addTile(QWidget* tile)
{
    tile->setParent(this);
    tiles_.push_back(tile);
    // Zero never equals a computed count, which is at least one, so the re-flow cannot return
    // early and the new tile is placed.
    columns_ = 0;
    reflow(width() > 0 ? width() : minimumColumnWidth_ * static_cast<int>(tiles_.size()));
}

void AdaptiveGrid::setColumnsLimitedToTiles(bool limited)
{
    columnsLimitedToTiles_ = limited;
    columns_ = 0;
    reflow(width());
}

void AdaptiveGrid::setRowsOfEqualHeight(bool equal)
{
    rowsOfEqualHeight_ = equal;
    columns_ = 0;
    reflow(width());
}

void AdaptiveGrid::setFullRows(bool full)
{
    fullRows_ = full;
    columns_ = 0;
    reflow(width());
}

void AdaptiveGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    pendingReflow_.schedule();
}

bool AdaptiveGrid::event(QEvent* event)
{
    // A tile's minimum grows with its texts (another language or text size) while the grid keeps
    // its width: the columns are counted again.
    if (event->type() == QEvent::LayoutRequest) {
        pendingReflow_.schedule();
    }
    return QWidget::event(event);
}

void AdaptiveGrid::reflowToWidth()
{
    if (width() > 0) {
        reflow(width());
    }
}

int AdaptiveGrid::columnWidthFloor() const
{
    int floor = minimumColumnWidth_;
    for (const QWidget* tile : tiles_) {
        floor = std::max(floor, tile->minimumSizeHint().width());
    }
    return floor;
}

int AdaptiveGrid::preferredColumnWidth() const
{
    int preferred = 0;
    for (const QWidget* tile : tiles_) {
        if (const auto* adaptive = dynamic_cast<const AdaptiveGridTile*>(tile)) {
            preferred = std::max(preferred, adaptive->preferredColumnWidth());
        }
    }
    return preferred;
}

QSize AdaptiveGrid::minimumSizeHint() const
{
    return {columnWidthFloor(), QWidget::minimumSizeHint().height()};
}

void AdaptiveGrid::reflow(int width)
{
    // A tile's preferred width chooses the columns; only its minimum may make the grid wider.
    int columns = columnsFor(width, std::max(columnWidthFloor(), preferredColumnWidth()), spacing_);
    if (columnsLimitedToTiles_ && !tiles_.empty()) {
        columns = std::min(columns, static_cast<int>(tiles_.size()));
    }
    const int tileCount = static_cast<int>(tiles_.size());
    // Four tiles where three columns fit step down to two; five tiles where four fit end at one.
    while (fullRows_ && columns > 1 && tileCount % columns != 0) {
        --columns;
    }
    // Moving tiles causes another layout request; the equal count found then ends the cycle here.
    if (columns == columns_) {
        return;
    }
    columns_ = columns;
    for (QWidget* tile : tiles_) {
        grid_->removeWidget(tile);
    }
    // The grid layout keeps columns it once had, and an emptied one with a stretch would still
    // take a share of the width.
    for (int column = 0; column < grid_->columnCount(); ++column) {
        grid_->setColumnStretch(column, 0);
    }
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        const int position = static_cast<int>(index);
        grid_->addWidget(tiles_[index], position / columns, position % columns,
                         rowsOfEqualHeight_ ? Qt::Alignment() : Qt::AlignTop);
    }
    for (int column = 0; column < columns; ++column) {
        grid_->setColumnStretch(column, 1);
    }
    updateGeometry();
}

}  // namespace ZireviDU
