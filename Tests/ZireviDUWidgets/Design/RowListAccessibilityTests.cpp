/*
 * Checks what a screen reader is told about a list view whose rows and row buttons are painted
 * rather than built from widgets. A small fixture fills a model, hands the view a callback that
 * returns each row's actions, and logs every press. The tests then take the view's QAccessible
 * interface and walk from list to row to action, comparing names, roles, states and positions.
 * Object identity is checked too, by pointer while an object lives and by unique id where it may
 * be gone. The last test leaves lists aside and covers a card whose labels merge into one element.
 */
#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RowListAccessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ZireviDU;

namespace {

// A list of three painted rows; the first two have a reveal and a "Why is this listed?" action,
// the third none. Pressing an action records it.
struct PaintedList {
    // Declared before the view, which does not own its model, so that it is destroyed after the
    // view.
    QStandardItemModel model;
    QListView view;
    // One entry per press, the action's word and its row number: "why 1" is the second action of
    // row 1.
    QStringList pressed;

    PaintedList()
    {
        for (const char* name : {"thumbnails.bin, ~/.cache/viewer", "setup.deb, ~/Downloads", "Group header"}) {
            auto* item = new QStandardItem(QString::fromUtf8(name));
            item->setCheckable(true);
            model.appendRow(item);
        }
        // Only row 1 is checked, so a test can tell its state from that of its neighbours.
        model.item(1)->setCheckState(Qt::Checked);
        view.setModel(&model);
        view.resize(300, 200);
        // The callback captures this, so the fixture must stay where it was built and not be
        // copied or moved.
        RowListAccessibility::setRowActions(view, [this](int row, const QRect& item) {
            std::vector<RowListAccessibility::RowAction> actions;
            if (row < 2) {
                // Both rectangles are measured from the row's right edge. With right() at 299 the
                // reveal spans x 279 to 294, and the second action, shifted by 20, spans 259 to
                // 274, leaving 4 pixels between them.
                const QRect reveal(item.right() - 20, item.top(), 16, item.height());
                actions.push_back({QStringLiteral("Show in Files"), reveal, [this, row] { pressed << "reveal " + QString::number(row); }});
                actions.push_back({QStringLiteral("Why is this listed?"), reveal.translated(-20, 0),
                                   [this, row] { pressed << "why " + QString::number(row); }});
            }
            return actions;
        });
        // Showing the view and running the pending events lets it lay out its rows before a test
        // asks for their rectangles.
        view.show();
        QApplication::processEvents();
    }

    // QAccessible keeps ownership of the returned interface, so callers must not delete it.
    QAccessibleInterface* list() { return QAccessible::queryAccessibleInterface(&view); }
};

TEST(RowListAccessibility, RowsAreNamedListItemsWhoseActionsAreNamedButtonsThatPress)
{
    PaintedList shown;
    QAccessibleInterface* list = shown.list();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 3);

    QAccessibleInterface* second = list->child(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->role(), QAccessible::ListItem);
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("setup.deb, ~/Downloads"));
    EXPECT_TRUE(second->state().checkable);
    EXPECT_TRUE(second->state().checked);
    EXPECT_FALSE(list->child(0)->state().checked);
    EXPECT_EQ(second->parent(), list);
    EXPECT_EQ(list->indexOfChild(second), 1);
    EXPECT_EQ(list->child(1), second) << "a row keeps its object while the rows stay";

    ASSERT_EQ(second->childCount(), 2);
    QAccessibleInterface* why = second->child(1);
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(why->role(), QAccessible::Button);
    EXPECT_EQ(why->text(QAccessible::Name), QStringLiteral("Why is this listed?"));
    EXPECT_EQ(why->parent(), second);
    EXPECT_EQ(second->indexOfChild(why), 1);
    EXPECT_TRUE(second->rect().contains(why->rect()));
    // rect() and childAt() both use screen coordinates, so the centre can be passed on without
    // mapping.
    EXPECT_EQ(second->childAt(why->rect().center().x(), why->rect().center().y()), why);
    ASSERT_NE(why->actionInterface(), nullptr);
    why->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Compared straight after doAction, with no events run in between, so the press has to reach
    // the callback synchronously.
    EXPECT_EQ(shown.pressed, QStringList{QStringLiteral("why 1")});

    EXPECT_EQ(list->child(2)->childCount(), 0);
    EXPECT_EQ(list->child(3), nullptr);
}

TEST(RowListAccessibility, ChangedRowsGetNewItemsAndARemovedRowsActionsGoWithIt)
{
    PaintedList shown;
    QAccessibleInterface* list = shown.list();
    // Ids are kept instead of pointers because the removal deletes these objects, and looking up
    // an id whose object is gone gives null rather than a dangling pointer.
    const QAccessible::Id first = QAccessible::uniqueId(list->child(0));
    const QAccessible::Id action = QAccessible::uniqueId(list->child(0)->child(0));
    shown.model.removeRow(0);
    EXPECT_EQ(QAccessible::accessibleInterface(first), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(action), nullptr);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("setup.deb, ~/Downloads"));
}

// A screen reader presses "Why is this listed?", the row opens (its data changes), and it presses
// the same button again to close it: the row and its actions keep their objects.
TEST(RowListAccessibility, ARowKeepsItsObjectsWhileItsDataChanges)
{
    PaintedList shown;
    QAccessibleInterface* list = shown.list();
    QAccessibleInterface* why = list->child(1)->child(1);
    ASSERT_NE(why, nullptr);
    const QAccessible::Id row = QAccessible::uniqueId(list->child(1));
    const QAccessible::Id action = QAccessible::uniqueId(why);
    why->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    shown.model.item(1)->setCheckState(Qt::Unchecked);
    // setCheckState has already signalled row 1; this signal spans all three rows, so unchanged
    // rows are reported as changed too.
    emit shown.model.dataChanged(shown.model.index(0, 0), shown.model.index(2, 0));
    // What the view tells the list's table of that change while a screen reader runs.
    QAccessibleTableModelChangeEvent change(&shown.view, QAccessibleTableModelChangeEvent::DataChanged);
    change.setFirstRow(0);
    change.setLastRow(2);
    ASSERT_NE(list->tableInterface(), nullptr);
    list->tableInterface()->modelChange(&change);
    // An assert, so that the test stops here rather than pressing through a pointer whose object
    // is gone.
    ASSERT_EQ(QAccessible::accessibleInterface(action), why);
    EXPECT_EQ(QAccessible::accessibleInterface(row), list->child(1));
    EXPECT_FALSE(list->child(1)->state().checked);
    why->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(shown.pressed, (QStringList{QStringLiteral("why 1"), QStringLiteral("why 1")}));
}

TEST(RowListAccessibility, TheRealButtonOverTheCurrentRowStandsInsideThatRowInThePlaceOfItsAction)
{
    PaintedList shown;
    auto* button = new QPushButton(shown.view.viewport());
    // The same name as the row's first painted action, whose index 0 the button is expected to
    // take over below.
    button->setAccessibleName(QStringLiteral("Show in Files"));
    RowListAccessibility::markRowControl(*button, shown.view);
    button->show();
    shown.view.setCurrentIndex(shown.model.index(1, 0));
    QAccessibleInterface* list = shown.list();
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->role(), QAccessible::Button);
    EXPECT_EQ(control->parent(), list->child(1));
    EXPECT_EQ(list->child(1)->child(0), control);
    EXPECT_EQ(list->child(1)->indexOfChild(control), 0);
    EXPECT_NE(list->child(0)->child(0), control) << "other rows keep their painted action";

    shown.view.activateWindow();
    // A widget gets keyboard focus only in the active window, so the view is made active before
    // the button asks for focus.
    QApplication::setActiveWindow(&shown.view);
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(list->focusChild(), control);
}

// A list far longer than its view: a screen reader's walk of its children meets the rows in view
// only, the table says how many rows there are and reaches any of them, and rows that leave the
// view do not keep their objects.
TEST(RowListAccessibility, ALongListShowsTheRowsInViewAndCountsEveryRow)
{
    QStandardItemModel model;
    for (int row = 0; row < 20000; ++row) {
        model.appendRow(new QStandardItem(QStringLiteral("row %1").arg(row)));
    }
    QListView view;
    view.setModel(&model);
    // Spares the view from measuring each of the 20000 rows.
    view.setUniformItemSizes(true);
    view.setSpacing(1);  // a gap between rows, as the program's lists have
    view.resize(300, 200);
    RowListAccessibility::setRowActions(view, [](int, const QRect&) { return std::vector<RowListAccessibility::RowAction>{}; });
    view.show();
    QApplication::processEvents();

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(list, nullptr);
    // The count depends on font and style, so it is held to a range and then reused as the
    // expected value.
    const int shown = list->childCount();
    EXPECT_GT(shown, 3);
    EXPECT_LT(shown, 40);
    ASSERT_NE(list->tableInterface(), nullptr);
    EXPECT_EQ(list->tableInterface()->rowCount(), 20000);
    EXPECT_EQ(list->tableInterface()->columnCount(), 1);
    QAccessibleInterface* top = list->child(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->text(QAccessible::Name), QStringLiteral("row 0"));
    // While the list is scrolled to the top, child index and row number agree: with 10 children,
    // child 9 is "row 9".
    EXPECT_EQ(list->child(shown - 1)->text(QAccessible::Name), QStringLiteral("row %1").arg(shown - 1));
    EXPECT_EQ(list->child(shown), nullptr);
    // Row 0 becomes current and row 1 does not, so after the scroll the first must survive and the
    // second must be gone.
    view.setCurrentIndex(model.index(0, 0));
    const QAccessible::Id topID = QAccessible::uniqueId(top);
    const QAccessible::Id secondID = QAccessible::uniqueId(list->child(1));

    view.scrollTo(model.index(15000, 0), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    QAccessibleInterface* first = list->child(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("row 15000"));
    EXPECT_EQ(list->indexOfChild(first), 0);
    ASSERT_NE(first->tableCellInterface(), nullptr);
    // After scrolling, child 0 is row 15000, so the row number has to come from the cell interface
    // and not from the child index.
    EXPECT_EQ(first->tableCellInterface()->rowIndex(), 15000);
    EXPECT_EQ(QAccessible::accessibleInterface(secondID), nullptr) << "a row out of view keeps no object";
    EXPECT_EQ(QAccessible::accessibleInterface(topID), top) << "the current row, which the focus names, stays";
    EXPECT_EQ(list->childCount(), shown);
    // Row 400 is out of view, yet the table creates an object for it on request. It names the list
    // as its parent although the list does not count it among its children, hence the index of -1.
    QAccessibleInterface* far = list->tableInterface()->cellAt(400, 0);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->text(QAccessible::Name), QStringLiteral("row 400"));
    EXPECT_EQ(list->indexOfChild(far), -1);
    EXPECT_EQ(far->parent(), list);
}

TEST(RowListAccessibility, ACombinedCardIsOneElementReadOnce)
{
    QWidget card;
    auto* layout = new QVBoxLayout(&card);
    layout->addWidget(new QLabel(QStringLiteral("Safety mode")));
    layout->addWidget(new QLabel(QStringLiteral("Review before cleanup")));
    RedozuAccessibility::combine(&card, QStringLiteral("Safety mode. Review before cleanup"));
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&card);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::StaticText);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Safety mode. Review before cleanup"));
    // The labels still exist as widgets but are left out of the accessible tree, otherwise their
    // text would be read a second time after the card's name.
    EXPECT_EQ(element->childCount(), 0);
}

}  // namespace
