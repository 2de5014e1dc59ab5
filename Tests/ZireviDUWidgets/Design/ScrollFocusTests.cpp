/*
 * Checks when keyboard focus moves a scroll area. Each test builds a real, active window whose
 * lower button starts out of view, moves the focus by key press or by a stated focus reason, then
 * reads the scroll bar or the button's mapped position. The reason matters: Tab focus must reveal
 * a hidden control, while mouse focus must leave the scroll position alone.
 */
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ZireviDU;

namespace {

// A window with a button on the left and, on the right, a short scroll area whose column holds a
// tall spacer and a button under it, out of view.
struct ColumnWindow {
    QWidget window;
    QPushButton* outside = new QPushButton(QStringLiteral("Outside"));
    QScrollArea* area = new QScrollArea;
    QPushButton* below = new QPushButton(QStringLiteral("Scan Again"));
    QPushButton* tall = new QPushButton(QStringLiteral("Tall"));

    ColumnWindow()
    {
        auto* row = new QHBoxLayout(&window);
        row->addWidget(outside);
        row->addWidget(area);
        RedozuScrollArea::makeClear(*area);
        auto* column = new QWidget;
        auto* stack = new QVBoxLayout(column);
        // At 900 pixels this is far taller than the 300 pixel window, so the button under it
        // starts out of view. Refusing focus lets Tab go straight from the outside button to that
        // lower one.
        tall->setFixedHeight(900);
        tall->setFocusPolicy(Qt::NoFocus);
        stack->addWidget(tall);
        stack->addWidget(below);
        RedozuScrollArea::setClearContent(*area, column);
        window.resize(400, 300);
        window.show();
        // Key presses and focusWidget() depend on an active window, and the pending layout events
        // must run before positions are read.
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }

    bool belowInView() const
    {
        const QRect shown = area->viewport()->rect();
        // The button's rectangle is mapped into viewport coordinates, and contains() demands all
        // of it, so a partly visible button counts as out of view.
        const QRect rect(below->mapTo(area->viewport(), QPoint(0, 0)), below->size());
        return shown.contains(rect);
    }
};

TEST(ScrollFocus, AControlReachedFromOutsideItsScrollAreaScrollsIntoViewButAClickScrollsNothing)
{
    {
        ColumnWindow shown;
        ASSERT_FALSE(shown.belowInView());
        shown.outside->setFocus(Qt::TabFocusReason);
        QTest::keyClick(shown.outside, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), shown.below);
        EXPECT_TRUE(shown.belowInView());
        // Back out and in again with Shift+Tab from the other side.
        shown.area->verticalScrollBar()->setValue(0);
        shown.outside->setFocus(Qt::TabFocusReason);
        // Going backwards from the first control wraps round to the last one in the focus chain,
        // which is the lower button again.
        QTest::keyClick(shown.outside, Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), shown.below);
        EXPECT_TRUE(shown.belowInView());
    }
    {
        // A new window starts unscrolled, so a value of 0 afterwards means that focusing moved
        // nothing.
        ColumnWindow shown;
        shown.below->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(shown.area->verticalScrollBar()->value(), 0);
    }
}

TEST(ScrollFocus, AControlTallerThanTheAreaThatAlreadyShowsKeepsItsPlace)
{
    ColumnWindow shown;
    // This control can never fit whole. Scrolled to 200 it already fills the view, and bringing
    // its top into sight would throw away the reader's place.
    shown.tall->setFocusPolicy(Qt::StrongFocus);
    shown.area->verticalScrollBar()->setValue(200);
    shown.tall->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(shown.area->verticalScrollBar()->value(), 200);
}

}  // namespace
