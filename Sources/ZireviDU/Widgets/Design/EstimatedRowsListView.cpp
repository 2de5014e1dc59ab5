#include "ZireviDU/Widgets/Design/EstimatedRowsListView.h"

#include <QResizeEvent>
#include <QScrollBar>

namespace ZireviDU {

namespace {

// Rows measured in view can change the heights of the rows that follow them into view: a few
// rounds settle them (each round lays out only rows that were estimated before).
constexpr int settlingRounds = 8;

}  // namespace

EstimatedRowsListView::EstimatedRowsListView(QWidget* parent) : QListView(parent) {}

void EstimatedRowsListView::doItemsLayout()
{
    QListView::doItemsLayout();
    settleRowsInView();
}

void EstimatedRowsListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The row's place was found among estimated heights: once the rows around it are measured
    // (as the scroll brings them into view), it is scrolled to again where it now stands, until
    // the list stays where it is.
    for (int round = 0; round < settlingRounds; ++round) {
        const QPoint before(horizontalScrollBar()->value(), verticalScrollBar()->value());
        QListView::scrollTo(index, hint);
        const bool moved = settleRowsInView();
        if (!moved && before == QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value())) {
            break;
        }
    }
}

void EstimatedRowsListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    settleRowsInView();
}

void EstimatedRowsListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    settleRowsInView();
}

bool EstimatedRowsListView::settleRowsInView()
{
    if (settling_ || !measureRows_ || model() == nullptr || itemDelegate() == nullptr || model()->rowCount() == 0) {
        return false;
    }
    settling_ = true;
    bool moved = false;
    const QModelIndex root = rootIndex();
    const int rows = model()->rowCount(root);
    for (int round = 0; round < settlingRounds; ++round) {
        const int x = viewport()->width() / 2;
        QModelIndex first = indexAt(QPoint(x, 0));
        if (!first.isValid()) {
            first = indexAt(QPoint(x, spacing()));
        }
        if (!first.isValid()) {
            break;
        }
        int last = first.row();
        while (last + 1 < rows && visualRect(model()->index(last + 1, 0, root)).top() < viewport()->height()) {
            ++last;
        }
        measureRows_(first.row(), last);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        // A row's rectangle takes its height from the delegate, but the row under it stands where
        // the layout's height put it: the layout's height is the distance to the next row.
        const auto laidOutHeight = [&](int row) {
            const int end = row + 1 < rows ? rectForIndex(model()->index(row + 1, 0, root)).top()
                                           : contentsSize().height() + spacing();
            return end - spacing() - rectForIndex(model()->index(row, 0, root)).top();
        };
        bool differs = false;
        for (int row = first.row(); row <= last && !differs; ++row) {
            differs = itemDelegate()->sizeHint(option, model()->index(row, 0, root)).height() != laidOutHeight(row);
        }
        if (!differs) {
            break;
        }
        moved = true;
        QListView::doItemsLayout();
    }
    settling_ = false;
    return moved;
}

}  // namespace ZireviDU
