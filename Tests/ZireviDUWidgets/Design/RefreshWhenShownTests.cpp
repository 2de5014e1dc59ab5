#include "ZireviDU/Widgets/Design/RefreshWhenShown.h"

#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ZireviDU;

namespace {

// A window of two stacked pages, each counting its refreshes.
struct TwoPages {
    TwoPages()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(stack);
        stack->addWidget(first);
        stack->addWidget(second);
    }

    QWidget window;
    QStackedWidget* stack = new QStackedWidget(&window);
    QWidget* first = new QWidget;
    QWidget* second = new QWidget;
    int firstRefreshes = 0;
    int secondRefreshes = 0;
    RefreshWhenShown* firstGate = new RefreshWhenShown(first, [this] { ++firstRefreshes; });
    RefreshWhenShown* secondGate = new RefreshWhenShown(second, [this] { ++secondRefreshes; });
};

TEST(RefreshWhenShown, OnlyWhatCanBeSeenRefreshesTheRestWhenShown)
{
    TwoPages pages;
    // Never shown (being built, or drawn offscreen): current at once.
    pages.secondGate->request();
    EXPECT_EQ(pages.secondRefreshes, 1);

    pages.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pages.window));
    pages.firstGate->request();
    EXPECT_EQ(pages.firstRefreshes, 1) << "the page on screen";
    pages.secondGate->request();
    pages.secondGate->request();
    EXPECT_EQ(pages.secondRefreshes, 1) << "behind the page on screen";
    pages.stack->setCurrentWidget(pages.second);
    EXPECT_EQ(pages.secondRefreshes, 2) << "once, as it is shown";

    // Closed to the tray: the page that was on screen waits too, and refreshes once on return.
    pages.window.hide();
    pages.secondGate->request();
    pages.secondGate->request();
    pages.firstGate->request();
    EXPECT_EQ(pages.secondRefreshes, 2);
    EXPECT_EQ(pages.firstRefreshes, 1);
    pages.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pages.window));
    EXPECT_EQ(pages.secondRefreshes, 3);
    EXPECT_EQ(pages.firstRefreshes, 1) << "still behind the page on screen";
    pages.stack->setCurrentWidget(pages.first);
    EXPECT_EQ(pages.firstRefreshes, 2);
}

}  // namespace
