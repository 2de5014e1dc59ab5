#include "ZireviDU/Widgets/Design/RowActionControls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace ZireviDU {

namespace {

// The keys that open a row's menu, as on every desktop: the Menu key, or Shift+F10.
bool opensMenu(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

}  // namespace

RowActionControls::RowActionControls(QAbstractItemView& view, RowListAccessibility::RowActions actions,
                                     std::function<QString(int row)> describe)
    : QObject(&view), view_(view), viewport_(view.viewport()), actions_(std::move(actions)), describe_(std::move(describe))
{
    RowListAccessibility::setRowActions(view_, actions_);
    connect(view_.selectionModel(), &QItemSelectionModel::currentChanged, this, &RowActionControls::follow);
    connect(view_.verticalScrollBar(), &QScrollBar::valueChanged, this, &RowActionControls::follow);
    QAbstractItemModel* model = view_.model();
    connect(model, &QAbstractItemModel::modelReset, this, &RowActionControls::follow);
    connect(model, &QAbstractItemModel::layoutChanged, this, &RowActionControls::follow);
    connect(model, &QAbstractItemModel::dataChanged, this, &RowActionControls::follow);
    connect(model, &QAbstractItemModel::rowsInserted, this, &RowActionControls::follow);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RowActionControls::follow);
    viewport_->installEventFilter(this);
    view_.installEventFilter(this);
}

QPushButton* RowActionControls::makeButton()
{
    // Draws nothing but the keyboard focus: the row under it paints the action.
    auto* button = new QPushButton(viewport_);
    button->setObjectName(QStringLiteral("rowAction"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"
                                         "QPushButton:focus { border: 2px solid palette(highlight); border-radius: 8px; }"));
    button->hide();
    RowListAccessibility::markRowControl(*button, view_);
    button->installEventFilter(this);
    const std::size_t position = buttons_.size();
    connect(button, &QPushButton::clicked, this, [this, position, button] {
        const QModelIndex current = view_.currentIndex();
        if (!current.isValid()) {
            return;
        }
        std::vector<RowListAccessibility::RowAction> actions = actions_(current.row(), view_.visualRect(current));
        // The action the button stands for now: the same place, under the same name.
        if (position < actions.size() && actions[position].name == button->accessibleName() && actions[position].press) {
            actions[position].press();
        }
    });
    buttons_.push_back(button);
    expanded_.emplace_back();
    return button;
}

void RowActionControls::follow()
{
    const QModelIndex current = view_.currentIndex();
    const QRect rect = current.isValid() ? view_.visualRect(current) : QRect();
    const std::vector<RowListAccessibility::RowAction> actions =
        rect.intersects(viewport_->rect()) ? actions_(current.row(), rect) : std::vector<RowListAccessibility::RowAction>();
    while (buttons_.size() < actions.size()) {
        makeButton();
    }
    const QString description = actions.empty() || !describe_ ? QString() : describe_(current.row());
    for (std::size_t position = 0; position < buttons_.size(); ++position) {
        QPushButton* button = buttons_[position];
        // Only where the person sees the action: a row scrolled partly out of view may still show
        // its name while an action lies past the viewport's edge.
        if (position >= actions.size() || !viewport_->rect().contains(actions[position].area)) {
            button->hide();
            continue;
        }
        const RowListAccessibility::RowAction& action = actions[position];
        if (button->geometry() != action.area) {
            button->setGeometry(action.area);
        }
        if (button->accessibleName() != action.name) {
            button->setAccessibleName(action.name);
            button->setToolTip(action.name.toHtmlEscaped());
        }
        if (button->accessibleDescription() != description) {
            button->setAccessibleDescription(description);
        }
        // A disclosure opened or closed (or another action under the button) is announced.
        if (expanded_[position] != action.expanded) {
            expanded_[position] = action.expanded;
            QAccessible::State changed;
            changed.expandable = true;
            changed.expanded = true;
            changed.collapsed = true;
            QAccessibleStateChangeEvent event(button, changed);
            QAccessible::updateAccessibility(&event);
        }
        button->show();
    }
}

std::vector<QPushButton*> RowActionControls::shownButtons() const
{
    std::vector<QPushButton*> shown;
    for (QPushButton* button : buttons_) {
        if (!button->isHidden()) {
            shown.push_back(button);
        }
    }
    return shown;
}

QPushButton* RowActionControls::button(const QString& title) const
{
    for (QPushButton* button : buttons_) {
        if (!button->isHidden() && button->accessibleName() == title) {
            return button;
        }
    }
    return nullptr;
}

QMenu* RowActionControls::openMenu(int row, const QPoint& at)
{
    const QModelIndex index = view_.model()->index(row, 0, view_.rootIndex());
    if (!index.isValid()) {
        return nullptr;
    }
    std::vector<RowListAccessibility::RowAction> actions = actions_(row, view_.visualRect(index));
    if (actions.empty()) {
        return nullptr;
    }
    if (menu_ != nullptr) {
        menu_->close();
    }
    auto* menu = new QMenu(&view_);
    menu->setObjectName(QStringLiteral("rowActionsMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (describe_) {
        // Read as the row's menu (assistive technology names a menu by its title).
        menu->setAccessibleName(describe_(row));
        menu->setTitle(menu->accessibleName());
    }
    for (RowListAccessibility::RowAction& action : actions) {
        // A title is text, never a mnemonic.
        QString title = action.name;
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = menu->addAction(title);
        connect(entry, &QAction::triggered, this, [press = std::move(action.press)] {
            if (press) {
                press();
            }
        });
    }
    menu_ = menu;
    menu->popup(at);
    return menu;
}

void RowActionControls::openCurrentRowMenu()
{
    if (menu_ != nullptr && menu_->isVisible()) {
        return;
    }
    // A list that took the focus before it had a current row: its first row is the one meant.
    if (!view_.currentIndex().isValid() && view_.model()->rowCount(view_.rootIndex()) > 0) {
        view_.selectionModel()->setCurrentIndex(view_.model()->index(0, 0, view_.rootIndex()), QItemSelectionModel::NoUpdate);
    }
    const QModelIndex current = view_.currentIndex();
    if (!current.isValid()) {
        return;
    }
    view_.scrollTo(current);
    const QRect rect = view_.visualRect(current);
    if (QMenu* menu = openMenu(current.row(), viewport_->mapToGlobal(QPoint(rect.left() + 24, std::min(rect.bottom(), viewport_->height()))))) {
        // From the keyboard the first entry is where the keys start: Return presses it, and a
        // screen reader reads it.
        menu->setActiveAction(menu->actions().constFirst());
    }
}

bool RowActionControls::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Rows move when the list is laid out again (a resize, a new text size, an opened row).
    if (watched == viewport_ && (type == QEvent::Resize || type == QEvent::LayoutRequest || type == QEvent::Paint)) {
        follow();
    }
    const bool onRow = watched == &view_ ||
                       std::find(buttons_.begin(), buttons_.end(), watched) != buttons_.end();
    if (onRow && type == QEvent::KeyPress && opensMenu(*static_cast<QKeyEvent*>(event))) {
        openCurrentRowMenu();
        return true;
    }
    if (type == QEvent::ContextMenu && (onRow || watched == viewport_)) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        if (request->reason() == QContextMenuEvent::Mouse && watched == viewport_) {
            const QModelIndex index = view_.indexAt(request->pos());
            if (index.isValid()) {
                openMenu(index.row(), request->globalPos());
            }
        } else {
            openCurrentRowMenu();
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace ZireviDU
