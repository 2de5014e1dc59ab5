#pragma once

#include <QListView>

#include <functional>

namespace ZireviDU {

// A list whose delegate may answer a long list's row heights with estimates: rows far from the
// screen are laid out at an estimated height, and the rows in view are measured exactly before
// they are drawn. Whenever the rows in view change (a layout, a scroll, a taller viewport, a jump
// to a row), the list asks its measure to make their heights exact and, where one differs from the
// height it laid the row out at, lays its rows out again, until every row in view stands at its
// own height: a row is never drawn over its neighbour, and the work of showing a long list is
// bounded by what is on screen.
class EstimatedRowsListView final : public QListView {
    Q_OBJECT

public:
    explicit EstimatedRowsListView(QWidget* parent = nullptr);

    // Makes the heights of the rows `first` to `last` exact: the delegate's size hints for them
    // are exact afterwards.
    void setMeasureRows(std::function<void(int first, int last)> measure) { measureRows_ = std::move(measure); }

    void doItemsLayout() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Measures the rows in view and lays the list out again while one of them stood at another
    // height; whether anything moved.
    bool settleRowsInView();

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void(int, int)> measureRows_;
    bool settling_ = false;
};

}  // namespace ZireviDU
