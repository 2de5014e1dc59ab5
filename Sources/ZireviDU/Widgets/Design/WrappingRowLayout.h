#pragma once

#include <QLayout>
#include <QList>

#include <optional>
#include <vector>

namespace ZireviDU {

// Items side by side at their own width, continuing on a new line when the next one no longer
// fits: a row of controls that wraps instead of cutting its texts when the room is narrow.
class WrappingRowLayout : public QLayout {
public:
    WrappingRowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent = nullptr);
    ~WrappingRowLayout() override;

    // The first item (a button whose title wraps) gives up width, down to its least, to keep the
    // items after it beside it on one line, wherever that line is lower than the lines the items
    // take at their own widths; the items of that line are centred on it.
    void setFirstItemYields(bool yields) { firstItemYields_ = yields; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in `rect` (only measures when `apply` is false); returns the height used.
    int arrange(const QRect& rect, bool apply) const;
    // Each item at its own width, a new line where the next no longer fits; returns the bottom.
    int arrangeWrapping(const QRect& area, bool apply) const;
    // All items on one line, the first `firstWidth` wide; returns the bottom.
    int arrangeOnOneLine(const QRect& area, int firstWidth, bool apply) const;
    // The first item's width where it yields in `area`, else none.
    std::optional<int> yieldedFirstWidth(const QRect& area) const;
    std::vector<QLayoutItem*> shownItems() const;
    // An item's size at a width no wider than its own, as tall as that width needs.
    static QSize sizeAt(QLayoutItem& item, int width);

    QList<QLayoutItem*> items_;
    bool firstItemYields_ = false;
    int horizontalSpacing_;
    int verticalSpacing_;
};

}  // namespace ZireviDU
