// The keyboard focus stays where the person acted: work started with the mouse (a scan from the
// toolbar, a clean, a restore) never sends it to another control, such as the first sidebar row,
// whose focus ring would read as a second selection.
#include "RedozuMac/FixtureHomeWindow.h"

#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace RedozuMac {
namespace {

using ZireviDU::MacDashboardSection;

QString focusName()
{
    QWidget* focused = QApplication::focusWidget();
    return focused == nullptr ? QStringLiteral("(none)") : focused->objectName();
}

TEST(RedozuFocus, AScanStartedWithTheMouseLeavesTheFocusOnTheButtonThatStartedIt)
{
    FixtureHomeWindow fixture;
    ZireviDU::DashboardWindow& window = *fixture.window;
    QApplication::setActiveWindow(&window);
    for (const MacDashboardSection section : {MacDashboardSection::cleanup, MacDashboardSection::dashboard}) {
        fixture.services->state().setSelectedSection(section);
        QApplication::processEvents();
        auto* scan = window.findChild<QAbstractButton*>(QStringLiteral("toolbarScan"));
        ASSERT_NE(scan, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return scan->isEnabled(); }, 120000));
        QTest::mouseClick(scan, Qt::LeftButton);
        ZireviDU::DashboardWorkflow& workflow = fixture.services->workflow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !workflow.isCleanupBusy() && scan->isEnabled(); }, 120000));
        QApplication::processEvents();
        EXPECT_FALSE(focusName().startsWith(QStringLiteral("sidebar-"))) << focusName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), scan) << focusName().toStdString();
    }
}

}  // namespace
}  // namespace RedozuMac
