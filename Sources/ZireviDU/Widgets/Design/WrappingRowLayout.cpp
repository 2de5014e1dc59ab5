/*
 * Lays items out left to right and starts a new line when the next one does not fit; if
 * firstItemYields_ is set, it may narrow the first item instead to keep one line. Measuring and
 * placing share arrange(): heightForWidth() runs it without moving anything, setGeometry() runs it
 * to place the items, so both take the same decisions. Empty items take no space. The layout owns
 * its items and deletes those left at destruction.
 */
#include "ZireviDU/Widgets/Design/WrappingRowLayout.h"

#include <QWidget>

#include <algorithm>

namespace ZireviDU {

WrappingRowLayout::WrappingRowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent)
    : QLayout(parent), horizontalSpacing_(horizontalSpacing), verticalSpacing_(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

WrappingRowLayout::~WrappingRowLayout()
{
    // takeAt() returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void WrappingRowLayout::addItem(QLayoutItem* item) { items_.append(item); }

int WrappingRowLayout::count() const { return static_cast<int>(items_.size()); }

QLayoutItem* WrappingRowLayout::itemAt(int index) const
{
    // Null past the end is what QLayout expects: its callers walk the items until they get it.
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* WrappingRowLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations WrappingRowLayout::expandingDirections() const { return {}; }

bool WrappingRowLayout::hasHeightForWidth() const { return true; }

// The height of 0 does not matter, since arranging reads only the position and width.
int WrappingRowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize WrappingRowLayout::minimumSize() const
{
    // As narrow as the widest item: everything else wraps.
    QSize size;
    for (const QLayoutItem* item : items_) {
        if (!item->isEmpty()) {
            size = size.expandedTo(item->minimumSize());
        }
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize WrappingRowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        // The natural size is one unwrapped line: widths 50 and 30 with a spacing of 8 give 88.
        width += (width > 0 ? horizontalSpacing_ : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void WrappingRowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrappingRowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const std::optional<int> firstWidth = yieldedFirstWidth(area);
    const int bottom = firstWidth ? arrangeOnOneLine(area, *firstWidth, apply) : arrangeWrapping(area, apply);
    return bottom - rect.y() + contentsMargins().bottom();
}

std::vector<QLayoutItem*> WrappingRowLayout::shownItems() const
{
    std::vector<QLayoutItem*> shown;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty()) {
            shown.push_back(item);
        }
    }
    return shown;
}

QSize WrappingRowLayout::sizeAt(QLayoutItem& item, int width)
{
    QSize size = item.sizeHint();
    // Never wider than its hint, and at least 1 even when the margins use up the width.
    size.setWidth(std::min(size.width(), std::max(width, 1)));
    // An item given less than its natural width (a wrapping label, a row that wraps in turn)
    // takes the height it needs at that width.
    if (item.hasHeightForWidth()) {
        size.setHeight(std::max(size.height(), item.heightForWidth(size.width())));
    }
    return size;
}

int WrappingRowLayout::arrangeWrapping(const QRect& area, bool apply) const
{
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : shownItems()) {
        const QSize size = sizeAt(*item, area.width());
        // QRect::right() is x + width - 1, hence the + 1: in an area 100 wide from 0, an item
        // ending at 100 fits and one ending at 101 wraps. An item at the line's start stays there,
        // as wrapping it would gain no room.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            x = area.x();
            y += lineHeight + verticalSpacing_;
            lineHeight = 0;
        }
        if (apply) {
            item->setGeometry(QRect(QPoint(x, y), size));
        }
        x += size.width() + horizontalSpacing_;
        lineHeight = std::max(lineHeight, size.height());
    }
    return y + lineHeight;
}

int WrappingRowLayout::arrangeOnOneLine(const QRect& area, int firstWidth, bool apply) const
{
    std::vector<QSize> sizes;
    int lineHeight = 0;
    for (QLayoutItem* item : shownItems()) {
        sizes.push_back(sizes.empty() ? sizeAt(*item, firstWidth) : sizeAt(*item, area.width()));
        lineHeight = std::max(lineHeight, sizes.back().height());
    }
    // Placing waits until every size is known, because items are centred on the tallest: one 20
    // high in a line of 40 moves down by 10.
    if (apply) {
        int x = area.x();
        std::size_t index = 0;
        for (QLayoutItem* item : shownItems()) {
            const QSize size = sizes[index++];
            item->setGeometry(QRect(QPoint(x, area.y() + (lineHeight - size.height()) / 2), size));
            x += size.width() + horizontalSpacing_;
        }
    }
    return area.y() + lineHeight;
}

std::optional<int> WrappingRowLayout::yieldedFirstWidth(const QRect& area) const
{
    const std::vector<QLayoutItem*> shown = shownItems();
    if (!firstItemYields_ || shown.size() < 2 || !shown.front()->hasHeightForWidth()) {
        return std::nullopt;
    }
    int rest = 0;
    for (std::size_t index = 1; index < shown.size(); ++index) {
        rest += horizontalSpacing_ + shown[index]->sizeHint().width();
    }
    QLayoutItem& first = *shown.front();
    const int width = area.width() - rest;
    // Gives up when the first item fits at its natural width, or when the space left is below its
    // minimum. With an area of 300 and 100 for the rest, 200 is left: a hint of 260 with a minimum
    // of 120 goes on, a minimum of 220 does not.
    if (first.sizeHint().width() <= width || width < first.minimumSize().width()) {
        return std::nullopt;
    }
    // Only where the one line is the lower: a title on many lines would stand taller than the
    // items under it.
    if (arrangeOnOneLine(area, width, false) >= arrangeWrapping(area, false)) {
        return std::nullopt;
    }
    return width;
}

}  // namespace ZireviDU
