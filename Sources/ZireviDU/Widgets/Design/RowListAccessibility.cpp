#include "ZireviDU/Widgets/Design/RowListAccessibility.h"

#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace ZireviDU::RowListAccessibility {

namespace {

constexpr const char* rowListProperty = "redozuRowList";
constexpr const char* rowControlProperty = "redozuRowControlOf";

QHash<const QObject*, RowActions>& rowActions()
{
    static QHash<const QObject*, RowActions> actions;
    return actions;
}

QHash<const QObject*, QList<QPointer<QWidget>>>& rowControls()
{
    static QHash<const QObject*, QList<QPointer<QWidget>>> controls;
    return controls;
}

std::vector<RowAction> actionsOf(const QAbstractItemView& view, const QModelIndex& index)
{
    const auto found = rowActions().constFind(&view);
    if (found == rowActions().constEnd() || !index.isValid()) {
        return {};
    }
    return (*found)(index.row(), view.visualRect(index));
}

QRect toScreen(const QAbstractItemView& view, const QRect& area)
{
    return QRect(view.viewport()->mapToGlobal(area.topLeft()), area.size());
}

// The real control that stands over `row`'s action called `name`, if there is one: only the
// current row has them.
QWidget* controlFor(const QAbstractItemView& view, int row, const QString& name)
{
    if (view.currentIndex().row() != row) {
        return nullptr;
    }
    for (const QPointer<QWidget>& control : rowControls().value(&view)) {
        if (control != nullptr && control->isVisible() && control->accessibleName() == name) {
            return control;
        }
    }
    return nullptr;
}

void refresh(QObject* object)
{
    if (QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(object)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
}

class CellAccessible;

// A painted action of a row that no real control stands over.
class ActionAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ActionAccessible(QAbstractItemView* view, const QPersistentModelIndex& index, int position)
        : view_(view), index_(index), position_(position)
    {
    }

    bool isValid() const override { return action().has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ != nullptr ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override
    {
        const std::optional<RowAction> shown = action();
        return shown && type == QAccessible::Name ? shown->name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const std::optional<RowAction> shown = action();
        return shown ? toScreen(*view_, shown->area) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State result;
        const std::optional<RowAction> shown = action();
        if (!shown || !view_->viewport()->rect().contains(shown->area)) {
            result.invisible = !shown.has_value();
            result.offscreen = true;
        }
        // A list on a page not shown shows none of its rows' actions.
        result.invisible = result.invisible || (view_ != nullptr && !view_->isVisible());
        if (shown && shown->expanded) {
            RedozuAccessibility::markDisclosureState(result, *shown->expanded);
        }
        return result;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (const std::optional<RowAction> shown = action(); shown && name == pressAction() && shown->press) {
            shown->press();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    std::optional<RowAction> action() const
    {
        if (view_ == nullptr || !index_.isValid()) {
            return std::nullopt;
        }
        std::vector<RowAction> actions = actionsOf(*view_, index_);
        if (position_ >= static_cast<int>(actions.size())) {
            return std::nullopt;
        }
        return std::move(actions[static_cast<std::size_t>(position_)]);
    }

    QPointer<QAbstractItemView> view_;
    QPersistentModelIndex index_;
    int position_;
};

// One row of the list: a list item whose children are the row's actions.
class CellAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(QAbstractItemView* view, const QModelIndex& index) : view_(view), index_(index) {}
    ~CellAccessible() override
    {
        for (const auto& [position, id] : actions_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    bool isValid() const override { return view_ != nullptr && index_.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ != nullptr ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!isValid()) {
            return nullptr;
        }
        const QPoint at = view_->viewport()->mapFromGlobal(QPoint(x, y));
        const std::vector<RowAction> actions = actionsOf(*view_, index_);
        for (std::size_t position = 0; position < actions.size(); ++position) {
            if (actions[position].area.contains(at)) {
                return child(static_cast<int>(position));
            }
        }
        return nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return view_ != nullptr ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface* child(int position) const override
    {
        if (!isValid()) {
            return nullptr;
        }
        const std::vector<RowAction> actions = actionsOf(*view_, index_);
        if (position < 0 || position >= static_cast<int>(actions.size())) {
            return nullptr;
        }
        if (QWidget* control = controlFor(*view_, index_.row(), actions[static_cast<std::size_t>(position)].name)) {
            return QAccessible::queryAccessibleInterface(control);
        }
        auto& id = actions_[position];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(new ActionAccessible(view_, index_, position));
        }
        return QAccessible::accessibleInterface(id);
    }
    int childCount() const override { return isValid() ? static_cast<int>(actionsOf(*view_, index_).size()) : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int position = 0; position < childCount(); ++position) {
            if (this->child(position) == child) {
                return position;
            }
        }
        return -1;
    }
    QString text(QAccessible::Text type) const override
    {
        if (!isValid()) {
            return {};
        }
        switch (type) {
        case QAccessible::Name: {
            const QString spoken = index_.data(Qt::AccessibleTextRole).toString();
            return spoken.isEmpty() ? index_.data(Qt::DisplayRole).toString() : spoken;
        }
        case QAccessible::Description: return index_.data(Qt::AccessibleDescriptionRole).toString();
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? toScreen(*view_, view_->visualRect(index_)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State result;
        if (!isValid()) {
            result.invalid = true;
            return result;
        }
        result.focusable = true;
        result.focused = view_->hasFocus() && view_->currentIndex() == index_;
        const QVariant check = index_.data(Qt::CheckStateRole);
        if (check.isValid()) {
            result.checkable = true;
            result.checked = check.value<Qt::CheckState>() == Qt::Checked;
        }
        if (!view_->visualRect(index_).intersects(view_->viewport()->rect())) {
            result.offscreen = true;
        }
        // A list on a page not shown shows none of its rows.
        result.invisible = !view_->isVisible();
        return result;
    }

    int row() const { return index_.row(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }
    // Its place among all the list's rows, which its parent's children (the rows in view) do not say.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return index_.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<QAbstractItemView> view_;
    QPersistentModelIndex index_;
    mutable std::map<int, QAccessible::Id> actions_;
};

// The item of `row` of `view`'s list, wherever it lies.
QAccessibleInterface* rowItem(QAbstractItemView* view, int row)
{
    QAccessibleInterface* list = view != nullptr ? QAccessible::queryAccessibleInterface(view) : nullptr;
    QAccessibleTableInterface* table = list != nullptr ? list->tableInterface() : nullptr;
    return table != nullptr ? table->cellAt(row, 0) : nullptr;
}

QAccessibleInterface* ActionAccessible::parent() const
{
    return index_.isValid() ? rowItem(view_, index_.row()) : nullptr;
}

// The rows of `view` that lie in its viewport, first to last; none when it shows none. The rows lie
// one under the other (none hidden), so the answer costs the rows on screen, however long the list:
// the top row is the first one met going down from the viewport's top edge (there may be a gap
// between rows), and the rows after it are taken until one starts below the bottom edge.
std::pair<int, int> rowsInView(const QAbstractItemView& view)
{
    const QAbstractItemModel* model = view.model();
    const int count = model != nullptr ? model->rowCount(view.rootIndex()) : 0;
    const QRect area = view.viewport()->rect();
    int first = -1;
    for (int y = area.top(); count > 0 && first < 0 && y <= area.bottom(); ++y) {
        const QModelIndex index = view.indexAt(QPoint(area.center().x(), y));
        first = index.isValid() ? index.row() : -1;
    }
    if (first < 0) {
        return {-1, -1};
    }
    int last = first;
    for (int row = first + 1; row < count; ++row) {
        const QRect item = view.visualRect(model->index(row, 0, view.rootIndex()));
        // A row not laid out yet has no place: it is not on screen either.
        if (!item.isValid() || item.top() > area.bottom()) {
            break;
        }
        last = row;
    }
    return {first, last};
}

// The list: a list, and a table of one column, whose children are the rows in view. A screen
// reader learns every row's count from the table and reaches any row through it, while walking
// the list's children meets only what is on screen: a list of a hundred thousand rows never makes
// an object per row. Row objects are made when first asked for, dropped when the rows change and
// when they leave the view.
class ListAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListAccessible(QAbstractItemView* view) : QAccessibleWidget(view, QAccessible::List), watcher_(new QObject)
    {
        if (QAbstractItemModel* model = view->model()) {
            const auto forget = [this] { dropCells(); };
            QObject::connect(model, &QAbstractItemModel::modelReset, watcher_.get(), forget);
            QObject::connect(model, &QAbstractItemModel::layoutChanged, watcher_.get(), forget);
            QObject::connect(model, &QAbstractItemModel::rowsInserted, watcher_.get(), forget);
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, watcher_.get(), forget);
        }
    }
    ~ListAccessible() override { dropCells(); }

    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }

    int childCount() const override
    {
        const auto [first, last] = rowsInView(*view());
        return first < 0 ? 0 : last - first + 1;
    }
    QAccessibleInterface* child(int position) const override
    {
        const auto [first, last] = rowsInView(*view());
        if (first < 0 || position < 0 || position > last - first) {
            return nullptr;
        }
        dropCellsOutside(first, last);
        return cell(first + position);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* row = dynamic_cast<const CellAccessible*>(child);
        if (row == nullptr || row->parent() != this) {
            return -1;
        }
        const auto [first, last] = rowsInView(*view());
        return row->row() >= first && row->row() <= last ? row->row() - first : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cell(index.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        for (const QPointer<QWidget>& control : rowControls().value(view())) {
            if (control != nullptr && control->hasFocus()) {
                return QAccessible::queryAccessibleInterface(control.data());
            }
        }
        return view()->hasFocus() && view()->currentIndex().isValid() ? cell(view()->currentIndex().row()) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The table: every row, one column. Rows are checked, not selected: the check marks are the
    // rows' own state.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return column == 0 ? cell(row) : nullptr; }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return rowCount() > 0 ? 1 : 0; }
    int rowCount() const override
    {
        return view()->model() != nullptr ? view()->model()->rowCount(view()->rootIndex()) : 0;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The model's own signals say when rows come and go (see the constructor). A row whose data
    // changes (a disclosure opened, a box ticked) keeps its object and its actions' objects, so a
    // screen reader that pressed a row's action can press it again.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QAccessibleInterface* cell(int row) const
    {
        if (row < 0 || row >= rowCount()) {
            return nullptr;
        }
        auto& id = cells_[row];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(
                new CellAccessible(view(), view()->model()->index(row, 0, view()->rootIndex())));
        }
        return QAccessible::accessibleInterface(id);
    }
    // Rows that left the view are let go, but for the current one, which the focus may still name.
    void dropCellsOutside(int first, int last) const
    {
        const int current = view()->currentIndex().row();
        for (auto kept = cells_.begin(); kept != cells_.end();) {
            if ((kept->first < first || kept->first > last) && kept->first != current) {
                QAccessible::deleteAccessibleInterface(kept->second);
                kept = cells_.erase(kept);
            } else {
                ++kept;
            }
        }
    }
    void dropCells() const
    {
        for (const auto& [row, id] : cells_) {
            QAccessible::deleteAccessibleInterface(id);
        }
        cells_.clear();
    }

    mutable std::map<int, QAccessible::Id> cells_;
    std::unique_ptr<QObject> watcher_;
};

// A real button over the current row's action: a button inside that row's item, a disclosure
// when the action it stands for is one.
class RowControlAccessible final : public QAccessibleWidget {
public:
    explicit RowControlAccessible(QWidget* control) : QAccessibleWidget(control, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State result = QAccessibleWidget::state();
        auto* view = qobject_cast<QAbstractItemView*>(widget()->property(rowControlProperty).value<QObject*>());
        if (view == nullptr) {
            return result;
        }
        for (const RowAction& action : actionsOf(*view, view->currentIndex())) {
            if (action.name == widget()->accessibleName() && action.expanded) {
                RedozuAccessibility::markDisclosureState(result, *action.expanded);
            }
        }
        return result;
    }

    QAccessibleInterface* parent() const override
    {
        auto* view = qobject_cast<QAbstractItemView*>(widget()->property(rowControlProperty).value<QObject*>());
        QAccessibleInterface* item = view != nullptr && view->currentIndex().isValid()
                                         ? rowItem(view, view->currentIndex().row())
                                         : nullptr;
        return item != nullptr ? item : QAccessibleWidget::parent();
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override
    {
        if (auto* button = qobject_cast<QAbstractButton*>(widget()); button != nullptr && name == pressAction()) {
            button->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (widget->property(rowListProperty).toBool()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            return new ListAccessible(view);
        }
    }
    if (widget->property(rowControlProperty).isValid()) {
        return new RowControlAccessible(widget);
    }
    return nullptr;
}

void installFactory()
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    (void)installed;
}

}  // namespace

void setRowActions(QAbstractItemView& view, RowActions actions)
{
    installFactory();
    rowActions().insert(&view, std::move(actions));
    view.setProperty(rowListProperty, true);
    QObject::connect(&view, &QObject::destroyed, [key = static_cast<const QObject*>(&view)] {
        rowActions().remove(key);
        rowControls().remove(key);
    });
    refresh(&view);
}

void markRowControl(QWidget& control, QAbstractItemView& view)
{
    installFactory();
    control.setProperty(rowControlProperty, QVariant::fromValue<QObject*>(&view));
    rowControls()[&view].append(&control);
    refresh(&control);
}

}  // namespace ZireviDU::RowListAccessibility
