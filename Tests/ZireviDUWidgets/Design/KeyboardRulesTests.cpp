// The keyboard does what the mouse does, and a screen reader is told what each control is: Return
// presses buttons outside dialogs, Tab follows reading order, a painted list's row actions are
// buttons over the current row and entries of the row's menu, disclosures read as expandable
// buttons and drop-downs by their labels.
#include "DesignTestSupport.h"

#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/ExclusiveChoices.h"
#include "ZireviDU/Widgets/Design/ReadingOrder.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"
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
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <set>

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

// A splitter places its panes itself, with no layout: they are read left to right as drawn,
// whatever order they were made in (a detail column made before the list beside it).
TEST(KeyboardRules, TabReadsASplittersPanesAsDrawnNotAsMade)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* split = new QSplitter(Qt::Horizontal, &window);
    column->addWidget(split);
    const auto pane = [split](const char* name) {
        auto* host = new QWidget(split);
        auto* button = new QPushButton(QString::fromLatin1(name), host);
        button->setObjectName(QString::fromLatin1(name));
        (new QVBoxLayout(host))->addWidget(button);
        return host;
    };
    QWidget* detail = pane("detail");
    QWidget* list = pane("list");
    split->addWidget(detail);
    split->insertWidget(0, list);
    showActive(window);

    QStringList order;
    QWidget* at = nullptr;
    for (int step = 0; step < 3; ++step) {
        at = ReadingOrder::nextTabStop(window, at, true);
        order << at->objectName();
    }
    EXPECT_EQ(order.join(' ').toStdString(), "list detail list");
}

// Exclusive choices, whatever buttons draw them, are a radio group: read as radio buttons with
// their checked state and one action that chooses, in a group named by its heading; Tab stops
// once, on the checked choice; the arrows move and choose, wrapping round.
TEST(KeyboardRules, ExclusiveChoicesAreARadioGroupNamedByItsHeading)
{
    RedozuAccessibility::installFactory();
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("Before"), &window);
    column->addWidget(before);
    auto* group = new QWidget(&window);
    auto* row = new QHBoxLayout(group);
    column->addWidget(group);
    ExclusiveChoices choices(*group);
    choices.setHeading(QStringLiteral("Review cadence"));
    QStringList chosen;
    std::vector<QPushButton*> buttons;
    for (const char* name : {"Off", "Weekly", "Monthly"}) {
        auto* button = new QPushButton(QString::fromLatin1(name), group);
        row->addWidget(button);
        choices.add(button);
        // As the screens do: a click chooses, whatever the button's state was.
        QObject::connect(button, &QPushButton::clicked, button, [&chosen, &buttons, button] {
            chosen << button->text();
            for (QPushButton* other : buttons) {
                other->setChecked(other == button);
            }
        });
        buttons.push_back(button);
    }
    auto* after = new QPushButton(QStringLiteral("After"), &window);
    column->addWidget(after);
    buttons[1]->setChecked(true);
    showActive(window);

    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(group);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::Grouping);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Review cadence"));
    for (QPushButton* button : buttons) {
        QAccessibleInterface* choice = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->role(), QAccessible::RadioButton) << button->text().toStdString();
        EXPECT_TRUE(choice->state().checkable);
        EXPECT_EQ(choice->state().checked, button == buttons[1]) << button->text().toStdString();
        EXPECT_EQ(choice->text(QAccessible::Name), button->text());
        const QStringList actions = choice->actionInterface()->actionNames();
        EXPECT_TRUE(actions.contains(QAccessibleActionInterface::pressAction()));
        EXPECT_FALSE(actions.contains(QAccessibleActionInterface::toggleAction()));
    }
    QAccessible::queryAccessibleInterface(buttons[2])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(chosen, QStringList{QStringLiteral("Monthly")});
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(buttons[2])->state().checked);

    // One Tab stop, on the checked choice, between the controls around the group.
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), buttons[2]);
    QTest::keyClick(buttons[2], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);

    // Right from the last wraps round to the first and chooses it; Left comes back.
    QTest::keyClick(buttons[2], Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), buttons[0]);
    EXPECT_TRUE(buttons[0]->isChecked());
    QTest::keyClick(buttons[0], Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), buttons[2]);
    EXPECT_EQ(chosen, (QStringList{QStringLiteral("Monthly"), QStringLiteral("Off"), QStringLiteral("Monthly")}));
    EXPECT_TRUE(buttons[2]->isChecked());
}

// A row's disclosure ("Why is this listed?") says whether it is open, painted or as the button
// over the current row; the row's other actions are plain buttons.
TEST(KeyboardRules, ARowsDisclosureSaysWhetherItIsExpanded)
{
    QStandardItemModel model;
    for (const char* name : {"viewer", "player"}) {
        model.appendRow(new QStandardItem(QString::fromLatin1(name)));
    }
    QListView view;
    view.setModel(&model);
    view.resize(300, 200);
    std::set<int> open;
    RowActionControls controls(
        view,
        [&open](int row, const QRect& item) {
            const QRect reveal(item.right() - 20, item.top(), 16, item.height());
            return std::vector<RowListAccessibility::RowAction>{
                {QStringLiteral("Show in Files"), reveal, [] {}},
                {QStringLiteral("Why is this listed?"), reveal.translated(-20, 0), [] {}, open.contains(row)}};
        },
        [&model](int row) { return model.item(row)->text(); });
    open.insert(1);
    showActive(view);
    view.setCurrentIndex(model.index(0, 0));
    QApplication::processEvents();
    const auto state = [&](int position) {
        return QAccessible::queryAccessibleInterface(controls.shownButtons().at(static_cast<std::size_t>(position)))->state();
    };
    EXPECT_FALSE(state(0).expandable);
    EXPECT_TRUE(state(1).expandable);
    EXPECT_FALSE(state(1).expanded);
    // The same button over an open row.
    view.setCurrentIndex(model.index(1, 0));
    QApplication::processEvents();
    EXPECT_FALSE(state(0).expandable);
    EXPECT_TRUE(state(1).expandable);
    EXPECT_TRUE(state(1).expanded);
    // The painted action of a row that is not the current one, as a screen reader meets it.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
    QAccessibleInterface* firstRow = nullptr;
    for (int index = 0; index < list->childCount() && firstRow == nullptr; ++index) {
        QAccessibleInterface* child = list->child(index);
        if (child != nullptr && child->text(QAccessible::Name) == QStringLiteral("viewer")) {
            firstRow = child;
        }
    }
    ASSERT_NE(firstRow, nullptr);
    ASSERT_EQ(firstRow->childCount(), 2);
    EXPECT_TRUE(firstRow->child(1)->state().expandable);
    EXPECT_FALSE(firstRow->child(1)->state().expanded);
    EXPECT_FALSE(firstRow->child(0)->state().expandable);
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

// A disclosure opened or closed by keyboard changes the layout around it (the detail column
// goes under the list, the cards above it wrap anew): the focused button is kept in view as the
// layouts settle, each way.
TEST_F(KeyboardAccessibility, ADisclosureKeepsItsFocusedButtonInViewAsTheLayoutChanges)
{
    QWidget window;
    QScrollArea area(&window);
    RedozuScrollArea::makeClear(area);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* above = new QWidget;
    above->setFixedHeight(80);
    auto* card = new DetailDisclosureCard(QStringLiteral("History"), QStringLiteral("Open details"), "clock", &P::accent,
                                          [] {
                                              auto* body = new QWidget;
                                              body->setFixedHeight(900);
                                              return body;
                                          });
    column->addWidget(above);
    column->addWidget(card);
    column->addStretch(1);
    RedozuScrollArea::setClearContent(area, content);
    area.resize(400, 300);
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QPushButton* button = card->disclosureButton();
    button->setFocus(Qt::TabFocusReason);
    // The content above the card grows a turn after the card opens, and again after it closes.
    QObject::connect(card, &DetailDisclosureCard::expandedChanged, above, [above](bool expanded) {
        QTimer::singleShot(0, above, [above, expanded] { above->setFixedHeight(expanded ? 700 : 1200); });
    });
    const auto inView = [&] {
        return area.viewport()->rect().contains(QRect(button->mapTo(area.viewport(), QPoint(0, 0)), button->size()));
    };
    for (const bool open : {true, false}) {
        QTest::keyClick(button, Qt::Key_Space);
        ASSERT_EQ(card->isExpanded(), open);
        QTest::qWait(50);
        EXPECT_TRUE(inView()) << (open ? "opened: " : "closed: ") << button->mapTo(area.viewport(), QPoint(0, 0)).y()
                              << " in a view of " << area.viewport()->height();
        EXPECT_TRUE(button->hasFocus());
    }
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
