// The keyboard does what the mouse does, and a screen reader is told what each control is: Return
// presses buttons outside dialogs, Tab follows reading order, a painted list's row actions are
// buttons over the current row and entries of the row's menu, disclosures read as expandable
// buttons and drop-downs by their labels.
#include "DesignTestSupport.h"

#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/ReadingOrder.h"
#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/ReturnPressesButtons.h"
#include "ZireviDU/Widgets/Design/RowActionControls.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ZireviDU;

namespace {

using P = RedozuDesign::Palette;

void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST(KeyboardRules, ReturnAndEnterPressTheFocusedButtonOutsideDialogsOnceAndOnlyWithoutModifiers)
{
    ReturnPressesButtons::install();
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Restore"), &window);
    auto* box = new QCheckBox(QStringLiteral("Keep"), &window);
    box->move(0, 40);
    showActive(window);
    QSignalSpy clicks(button, &QPushButton::clicked);
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    const Press presses[] = {{Qt::Key_Return, Qt::NoModifier, 1}, {Qt::Key_Enter, Qt::KeypadModifier, 1},
                             {Qt::Key_Return, Qt::ControlModifier, 0}, {Qt::Key_Space, Qt::NoModifier, 1}};
    for (const Press& press : presses) {
        clicks.clear();
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, press.key, press.modifiers);
        QTest::qWait(250);  // the press animates, as Space's does
        EXPECT_EQ(clicks.size(), press.clicks) << int(press.key) << " " << press.modifiers.toInt();
    }
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->isChecked(); }));
    button->setEnabled(false);
    clicks.clear();
    QTest::keyClick(button, Qt::Key_Return);
    QTest::qWait(250);
    EXPECT_EQ(clicks.size(), 0);

    // A dialog keeps its own rule: the focused button is pressed once, not twice.
    QDialog dialog;
    auto* confirm = new QPushButton(QStringLiteral("Move"), &dialog);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->move(0, 40);
    cancel->setDefault(true);
    showActive(dialog);
    QSignalSpy confirms(confirm, &QPushButton::clicked);
    QSignalSpy cancels(cancel, &QPushButton::clicked);
    cancel->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cancel, Qt::Key_Return);
    QTest::qWait(250);
    EXPECT_EQ(cancels.size(), 1);
    EXPECT_EQ(confirms.size(), 0);
}

TEST(KeyboardRules, TabFollowsTheLayoutsNotTheOrderTheControlsWereMade)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    // The button is made first, the rows are put above it afterwards.
    auto* restore = new QPushButton(QStringLiteral("Restore"), &window);
    restore->setObjectName(QStringLiteral("restore"));
    column->addWidget(restore);
    auto* rows = new QWidget(&window);
    auto* rowColumn = new QVBoxLayout(rows);
    column->insertWidget(0, rows);
    for (const char* name : {"first", "second"}) {
        auto* row = new QCheckBox(QString::fromLatin1(name), rows);
        row->setObjectName(QString::fromLatin1(name));
        rowColumn->addWidget(row);
    }
    auto* hidden = new QPushButton(QStringLiteral("Hidden"), rows);
    rowColumn->addWidget(hidden);
    hidden->hide();
    // A control no layout places comes after what the layouts place.
    auto* floating = new QPushButton(QStringLiteral("Over the rows"), rows);
    floating->setObjectName(QStringLiteral("floating"));
    floating->setGeometry(100, 0, 80, 20);
    showActive(window);

    QStringList order;
    QWidget* at = nullptr;
    for (int step = 0; step < 5; ++step) {
        at = ReadingOrder::nextTabStop(window, at, true);
        order << at->objectName();
    }
    EXPECT_EQ(order.join(' ').toStdString(), "first second floating restore first");
    EXPECT_EQ(ReadingOrder::nextTabStop(window, restore, false)->objectName(), QStringLiteral("floating"));
    EXPECT_EQ(ReadingOrder::nextTabStop(window, hidden, true)->objectName(), QStringLiteral("floating"))
        << "from a control that went away, the stop after its place";
}

// A list of three painted rows: the first two with a reveal and a snooze action, the third none.
struct ActionList {
    QStandardItemModel model;
    QListView view;
    QStringList pressed;
    std::unique_ptr<RowActionControls> controls;

    ActionList()
    {
        for (const char* name : {"viewer", "player", "Group"}) {
            model.appendRow(new QStandardItem(QString::fromLatin1(name)));
        }
        view.setModel(&model);
        view.resize(300, 200);
        controls = std::make_unique<RowActionControls>(
            view,
            [this](int row, const QRect& item) {
                std::vector<RowListAccessibility::RowAction> actions;
                if (row < 2) {
                    const QRect reveal(item.right() - 20, item.top(), 16, item.height());
                    actions.push_back({QStringLiteral("Show in Files"), reveal, [this, row] { pressed << "reveal " + QString::number(row); }});
                    actions.push_back({QStringLiteral("Snooze & hide"), reveal.translated(-20, 0),
                                       [this, row] { pressed << "snooze " + QString::number(row); }});
                }
                return actions;
            },
            [this](int row) { return model.item(row)->text(); });
    }

    // The menu a key opens on the list, its entries' texts as shown (without mnemonics).
    QStringList menuFrom(QWidget& on, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(&on, key, modifiers);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return {QStringLiteral("(no menu)")};
        }
        QStringList entries;
        for (QAction* action : menu->actions()) {
            entries << action->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
        }
        return entries;
    }
};

TEST(KeyboardRules, ARowsActionsAreButtonsOverTheCurrentRowAndEntriesOfItsMenu)
{
    ActionList list;
    showActive(list.view);
    list.view.setFocus(Qt::TabFocusReason);
    list.view.setCurrentIndex(list.model.index(1, 0));
    QApplication::processEvents();
    const std::vector<QPushButton*> buttons = list.controls->shownButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->accessibleName(), QStringLiteral("Show in Files"));
    EXPECT_EQ(buttons[0]->accessibleDescription(), QStringLiteral("player"));
    EXPECT_TRUE(buttons[0]->focusPolicy() & Qt::TabFocus);
    buttons[1]->click();
    EXPECT_EQ(list.pressed, QStringList{QStringLiteral("snooze 1")});

    // The Menu key and Shift+F10 open the current row's menu, on the list and on its buttons.
    const QStringList expected{QStringLiteral("Show in Files"), QStringLiteral("Snooze & hide")};
    EXPECT_EQ(list.menuFrom(list.view, Qt::Key_Menu, Qt::NoModifier), expected);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->accessibleName(), QStringLiteral("player"));
    menu->actions().front()->trigger();
    EXPECT_EQ(list.pressed.back(), QStringLiteral("reveal 1"));
    menu->close();
    EXPECT_EQ(list.menuFrom(*buttons[0], Qt::Key_F10, Qt::ShiftModifier), expected);
    QApplication::activePopupWidget()->close();

    // A row without actions has neither buttons nor a menu.
    list.view.setCurrentIndex(list.model.index(2, 0));
    QApplication::processEvents();
    EXPECT_TRUE(list.controls->shownButtons().empty());
    EXPECT_EQ(list.menuFrom(list.view, Qt::Key_Menu, Qt::NoModifier), QStringList{QStringLiteral("(no menu)")});
}

using KeyboardAccessibility = DesignTest::EnvironmentTest;

TEST_F(KeyboardAccessibility, ADisclosureIsAnExpandableButtonWhoseActionOpensAndClosesIt)
{
    DetailDisclosureCard card(QStringLiteral("History"), QStringLiteral("Open details"), "clock", &P::accent,
                              [] { return new QLabel(QStringLiteral("body")); });
    card.show();
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(card.disclosureButton());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Open details"));
    EXPECT_TRUE(button->state().expandable);
    EXPECT_FALSE(button->state().expanded);
    EXPECT_FALSE(button->state().checkable);
    QAccessibleActionInterface* actions = button->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(card.isExpanded());
    EXPECT_TRUE(button->state().expanded);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(card.isExpanded());
}

TEST_F(KeyboardAccessibility, ADropDownIsNamedByItsLabelAndValuedByItsChoice)
{
    RedozuAccessibility::installFactory();
    QComboBox picker;
    picker.addItems({QStringLiteral("English"), QStringLiteral("Deutsch")});
    picker.setCurrentIndex(1);
    picker.setAccessibleName(QStringLiteral("Language"));
    picker.show();
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&picker);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::ComboBox);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Language"));
    EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("Deutsch"));
    EXPECT_EQ(read->childCount(), 1);
}

}  // namespace
