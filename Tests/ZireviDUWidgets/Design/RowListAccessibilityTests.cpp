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
    QStandardItemModel model;
    QListView view;
    QStringList pressed;

    PaintedList()
    {
        for (const char* name : {"thumbnails.bin, ~/.cache/viewer", "setup.deb, ~/Downloads", "Group header"}) {
            auto* item = new QStandardItem(QString::fromUtf8(name));
            item->setCheckable(true);
            model.appendRow(item);
        }
        model.item(1)->setCheckState(Qt::Checked);
        view.setModel(&model);
        view.resize(300, 200);
        RowListAccessibility::setRowActions(view, [this](int row, const QRect& item) {
            std::vector<RowListAccessibility::RowAction> actions;
            if (row < 2) {
                const QRect reveal(item.right() - 20, item.top(), 16, item.height());
                actions.push_back({QStringLiteral("Show in Files"), reveal, [this, row] { pressed << "reveal " + QString::number(row); }});
                actions.push_back({QStringLiteral("Why is this listed?"), reveal.translated(-20, 0),
                                   [this, row] { pressed << "why " + QString::number(row); }});
            }
            return actions;
        });
        view.show();
        QApplication::processEvents();
    }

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
    EXPECT_EQ(second->childAt(why->rect().center().x(), why->rect().center().y()), why);
    ASSERT_NE(why->actionInterface(), nullptr);
    why->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(shown.pressed, QStringList{QStringLiteral("why 1")});

    EXPECT_EQ(list->child(2)->childCount(), 0);
    EXPECT_EQ(list->child(3), nullptr);
}

TEST(RowListAccessibility, ChangedRowsGetNewItemsAndARemovedRowsActionsGoWithIt)
{
    PaintedList shown;
    QAccessibleInterface* list = shown.list();
    const QAccessible::Id first = QAccessible::uniqueId(list->child(0));
    const QAccessible::Id action = QAccessible::uniqueId(list->child(0)->child(0));
    shown.model.removeRow(0);
    EXPECT_EQ(QAccessible::accessibleInterface(first), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(action), nullptr);
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("setup.deb, ~/Downloads"));
}

TEST(RowListAccessibility, TheRealButtonOverTheCurrentRowStandsInsideThatRowInThePlaceOfItsAction)
{
    PaintedList shown;
    auto* button = new QPushButton(shown.view.viewport());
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
    QApplication::setActiveWindow(&shown.view);
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(list->focusChild(), control);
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
    EXPECT_EQ(element->childCount(), 0);
}

}  // namespace
