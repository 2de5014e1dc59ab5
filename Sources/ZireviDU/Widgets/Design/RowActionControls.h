#pragma once

#include "ZireviDU/Widgets/Design/RowListAccessibility.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAbstractItemView;
class QMenu;
class QPoint;
class QPushButton;

namespace ZireviDU {

// What the keyboard and a screen reader need of the actions a painted list draws on its rows
// (reveal, snooze, "Why is this listed?", a duplicate group's select button), the same for every
// such list:
// - borderless buttons laid over the current row's painted actions, one per action, reached with
//   Tab after the list, named by the action's title, described by the row, pressed with Space or
//   Return; they follow the current row as it changes, scrolls or is laid out again, and hide
//   while an action is not wholly in view;
// - the row's menu: the Menu key or Shift+F10 on the list or on one of those buttons, or a right
//   click on a row, opens a menu of the row's actions under the same names;
// - every row a list item holding its actions as named buttons (RowListAccessibility).
class RowActionControls final : public QObject {
    Q_OBJECT

public:
    // `describe` gives the description the buttons of a row carry (the row's item name).
    RowActionControls(QAbstractItemView& view, RowListAccessibility::RowActions actions,
                      std::function<QString(int row)> describe);

    // The buttons now over the current row's actions, in the row's reading order.
    std::vector<QPushButton*> shownButtons() const;
    // The shown button of that title, else null.
    QPushButton* button(const QString& title) const;
    // Opens the menu of `row`'s actions at `at` (global coordinates) and returns it; null when the
    // row has none.
    QMenu* openMenu(int row, const QPoint& at);
    // Moves the buttons over the current row's actions, names them, or hides them.
    void follow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* makeButton();
    // The menu for the current row, opened under it, from the keyboard.
    void openCurrentRowMenu();

    QAbstractItemView& view_;
    // Kept apart from the view: the filter still sees the viewport's last events while the view
    // is being destroyed, when the view can no longer be asked for it.
    QWidget* const viewport_;
    RowListAccessibility::RowActions actions_;
    std::function<QString(int row)> describe_;
    std::vector<QPushButton*> buttons_;
    // Whether the action each button stands for is an open or a closed disclosure, as last told.
    std::vector<std::optional<bool>> expanded_;
    // What each shown button does: the action of the current row at the button's place.
    std::vector<std::function<void()>> presses_;
    QPointer<QMenu> menu_;
};

}  // namespace ZireviDU
