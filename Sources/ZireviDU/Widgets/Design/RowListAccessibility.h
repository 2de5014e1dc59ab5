#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAbstractItemView;
class QWidget;

// A painted list draws its rows' buttons (reveal, "Why is this listed?", a group's select button)
// itself; Qt's list items have no children, so a screen reader would meet none of them. A list
// given its rows' actions here reads as a list whose items carry those actions as named buttons
// that assistive technology can press, in every row, whether or not the row is the current one.
namespace ZireviDU::RowListAccessibility {

struct RowAction {
    RowAction(QString name, QRect area, std::function<void()> press, std::optional<bool> expanded = std::nullopt)
        : name(std::move(name)), area(area), press(std::move(press)), expanded(expanded)
    {
    }

    QString name;  // what a screen reader says: the button's title
    QRect area;    // where the row paints it, in the coordinates of the view's viewport
    std::function<void()> press;
    // For a disclosure ("Why is this listed?"): whether what it opens is open; a plain action
    // has none.
    std::optional<bool> expanded;
};

// The actions of `row`, whose item lies at `itemRect` (viewport coordinates), in reading order.
using RowActions = std::function<std::vector<RowAction>(int row, const QRect& itemRect)>;

// The view's rows become list items with `actions` as their children. The item's name is the
// row's accessible text (Qt::AccessibleTextRole, else its display text), and a checkable row
// reads as checked or not. The list's children are the rows in view only, and as a table of one
// column it says how many rows there are and reaches any of them, as large desktop lists do: a
// screen reader's walk of a list of a hundred thousand rows costs the rows on screen.
void setRowActions(QAbstractItemView& view, RowActions actions);

// A real control laid over the current row's painted action (a button the keyboard reaches):
// assistive technology finds it inside the current row's item, in the place of the painted
// action of the same name, so its focus is announced inside the row.
void markRowControl(QWidget& control, QAbstractItemView& view);

}  // namespace ZireviDU::RowListAccessibility
