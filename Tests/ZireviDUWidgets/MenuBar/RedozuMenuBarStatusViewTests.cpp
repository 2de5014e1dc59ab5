/*
 * Exercises the popover view, its tray label and its two static geometry helpers against a model
 * fed by a harness. A test picks the next sample, refreshes the model and settles, then reads the
 * widgets by object name or accessor. Showing the view takes a polling reference on the model and
 * hiding or destroying it gives the reference back, which the tests follow through the model's
 * count. Clicks end in the recorded destinations, the quit counter or a launch request in the
 * harness preferences.
 */
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusView.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusLabel.h"

#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchRequestStore.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarActionButton.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarTriagePanel.h"

#include "ZireviDUState/MenuBar/MenuBarModelHarness.h"
#include "ZireviDUWidgets/Design/DesignTestSupport.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace ZireviDU;
using namespace MenuBarModelHarness;

namespace {

class RedozuMenuBarStatusViewTests : public DesignTest::EnvironmentTest {
protected:
    // The harness comes before the model it makes and so outlives it. Views are locals of the
    // tests, gone before the members that their callbacks write to.
    Harness harness;
    std::unique_ptr<RedozuMenuBarStatusModel> model = harness.make();
    std::vector<RedozuDashboardLaunchDestination> opened;
    int quits = 0;

    // With false, the view gets a default-constructed callback, which sends a section click
    // through the preferences instead. The harness preferences are passed in both cases, so a test
    // can check that a request was written or that none was.
    std::unique_ptr<RedozuMenuBarStatusView> makeView(bool withCallback = true)
    {
        RedozuMenuBarStatusView::OpenDashboard open;
        if (withCallback) {
            open = [this](RedozuDashboardLaunchDestination destination) { opened.push_back(destination); };
        }
        return std::make_unique<RedozuMenuBarStatusView>(*model, open, [this] { ++quits; }, &harness.preferences);
    }

    // The name is the widget's object name and must exist in the view, since the lookup result is
    // used without a null check.
    static QString label(QWidget& view, const char* name)
    {
        return view.findChild<RedozuLabel*>(QString::fromLatin1(name))->sourceText();
    }
};

}  // namespace

TEST_F(RedozuMenuBarStatusViewTests, ShowsTheSampleAndFollowsTheModel)
{
    auto view = makeView();
    EXPECT_EQ(view->size(), RedozuMenuBarStatusView::popoverSize);
    EXPECT_TRUE(view->windowFlags().testFlag(Qt::Popup));
    EXPECT_TRUE(view->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(label(*view, "storageCaption"), "Storage");
    // The figures come from one sample: 1000 bytes in total with 500 free gives 50%, and the used
    // amount is the remaining 500. The number and its unit are joined by a no-break space, so a
    // plain space in the expected text would not match.
    EXPECT_EQ(label(*view, "storageValue"), "500\u00A0bytes · 50% free");
    EXPECT_EQ(label(*view, "storageSubtitle"), "500\u00A0bytes / 1000\u00A0bytes used");
    EXPECT_TRUE(label(*view, "updatedLabel").startsWith("Updated "));
    EXPECT_EQ(view->openDashboardButton()->text(), "Open Dashboard");
    EXPECT_EQ(view->quitButton()->text(), "Quit");
    EXPECT_TRUE(view->triagePanel()->rows().empty());

    // The sample is only picked up by the next refresh, and settling lets the result reach the
    // view before its labels are read. With 50 of 1000 bytes free the share drops to 5%.
    harness.nextSample = lowDiskAndCritical;
    model->refresh();
    settle();
    EXPECT_EQ(label(*view, "storageValue"), "50\u00A0bytes · 5% free");
    EXPECT_EQ(view->triagePanel()->rows().size(), 2u);
    // However long the triage list, the two ways out stay in sight, not below a scroll bar.
    view->show();
    settle();
    // Two separate checks: the mapped rectangle must lie inside the popover, and the visible
    // region must be as large as the button, so no parent clips part of it. The view has to be
    // shown first, because a hidden widget has an empty visible region.
    for (QWidget* way : {static_cast<QWidget*>(view->openDashboardButton()), static_cast<QWidget*>(view->quitButton())}) {
        const QRect shown(way->mapTo(view.get(), QPoint(0, 0)), way->size());
        EXPECT_TRUE(view->rect().contains(shown)) << way->objectName().toStdString();
        EXPECT_TRUE(way->visibleRegion().boundingRect().size() == way->size()) << way->objectName().toStdString();
    }

    environment().setLanguage(AppLanguage::korean);
    EXPECT_EQ(label(*view, "storageCaption"), "저장 공간");
    EXPECT_EQ(view->openDashboardButton()->text(), "대시보드 열기");
    EXPECT_EQ(view->quitButton()->text(), "종료");
}

TEST_F(RedozuMenuBarStatusViewTests, ShowingPollsFastAndHidingHandsBackToBackgroundPolling)
{
    auto view = makeView();
    // The second round shows that a view can be reused: each show takes exactly one reference and
    // each hide returns it, so the count neither grows nor sticks.
    for (int round = 0; round < 2; ++round) {
        view->show();
        EXPECT_EQ(model->visiblePollingReferenceCount(), 1);
        EXPECT_EQ(model->pollingIntervalNanoseconds(), RedozuMenuBarStatusModel::defaultVisibleRefreshIntervalNanoseconds);
        view->hide();
        EXPECT_EQ(model->visiblePollingReferenceCount(), 0);
        EXPECT_EQ(model->pollingIntervalNanoseconds(), RedozuMenuBarStatusModel::defaultBackgroundRefreshIntervalNanoseconds);
    }
    view->hide();  // a hide without a show changes nothing
    EXPECT_EQ(model->visiblePollingReferenceCount(), 0);
    view->show();
    view.reset();  // destroyed while shown: the count still comes back
    EXPECT_EQ(model->visiblePollingReferenceCount(), 0);
}

TEST_F(RedozuMenuBarStatusViewTests, OpensTheDashboardThroughTheCallbackWithoutWritingPreferences)
{
    // The model is refreshed before the view exists, so the view has to read the current state
    // when it is built and not just wait for the next change.
    harness.nextSample = sample(1000, 500, "High");
    model->refresh();
    settle();
    auto view = makeView();
    view->show();
    QTest::mouseClick(view->openDashboardButton(), Qt::LeftButton);
    // Shown again so that the second click also lands on an open popover, whatever the first one
    // did to it.
    view->show();
    auto rows = view->triagePanel()->rows();
    ASSERT_EQ(rows.size(), 1u);
    QTest::mouseClick(rows[0]->findChild<RedozuMenuBarActionButton*>(), Qt::LeftButton);
    EXPECT_EQ(opened, (std::vector{RedozuDashboardLaunchDestination::dashboard, RedozuDashboardLaunchDestination::memoryReview}));
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(harness.preferences.contains(RedozuDashboardLaunchRequestStore::destinationDefaultsKey));
}

TEST_F(RedozuMenuBarStatusViewTests, WithoutACallbackASectionIsOpenedThroughTheLaunchRequest)
{
    harness.nextSample = lowDiskAndCritical;
    model->refresh();
    settle();
    auto view = makeView(false);
    view->show();
    // The sample yields two triage rows and the first one is the storage row, so this click must
    // ask for the cleanup review. Another row order would store another destination.
    QTest::mouseClick(view->triagePanel()->rows()[0]->findChild<RedozuMenuBarActionButton*>(), Qt::LeftButton);
    const auto request = RedozuDashboardLaunchRequestStore::pendingRequest(harness.preferences);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->destination, RedozuDashboardLaunchDestination::cleanupReview);
    EXPECT_FALSE(request->requestID.empty());
}

// What lies below the popover's fold is reached by keyboard too: while its figures and triage
// list run past the view, the scrolling part is a named Tab stop before the two ways out, and the
// arrow and page keys scroll it down to its last line.
TEST_F(RedozuMenuBarStatusViewTests, ContentBelowTheFoldIsReachedByKeyboard)
{
    harness.nextSample = lowDiskAndCritical;
    model->refresh();
    auto view = makeView();
    // The scale changes after the view is built, so the existing view has to grow its content. The
    // settle further down covers both the new sample and the new scale.
    environment().setTextScale(RedozuTextScale::extraLarge);
    view->show();
    settle();
    auto* scroll = view->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // A precondition for the rest: with nothing to scroll, the later check that the bar stands at
    // its maximum would pass without a key press.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the sample runs past the popover's view";
    // Tab once round from the first way out.
    view->openDashboardButton()->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> stops;
    // The loop ends when the focus is back at its start, and the limit of 20 keeps it finite if
    // that never happens. The starting button itself is not recorded as a stop.
    for (int press = 0; press < 20; ++press) {
        QTest::keyClick(view->focusWidget(), Qt::Key_Tab);
        if (view->focusWidget() == view->openDashboardButton()) {
            break;
        }
        stops.push_back(view->focusWidget());
    }
    ASSERT_NE(std::find(stops.begin(), stops.end(), scroll), stops.end()) << "Tab reaches the scrolling part";
    // The Tab round normally ends on the dashboard button, so the focus is put on the scroll area
    // before the page keys are sent.
    scroll->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(scroll->accessibleName().isEmpty());
    // The limit of 40 only stops the loop if the keys do not scroll; the comparison after it
    // decides the result.
    for (int press = 0; press < 40 && scroll->verticalScrollBar()->value() < scroll->verticalScrollBar()->maximum();
         ++press) {
        QTest::keyClick(scroll, Qt::Key_PageDown);
    }
    EXPECT_EQ(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->maximum());
    environment().setTextScale(RedozuTextScale::standard);
}

// Both ways close the popover, but only the button asks to quit: the counter stays at 0 after
// Escape and reaches 1 after the click.
TEST_F(RedozuMenuBarStatusViewTests, QuitAndEscape)
{
    auto view = makeView();
    view->show();
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(quits, 0);
    view->show();
    QTest::mouseClick(view->quitButton(), Qt::LeftButton);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(view->isVisible());
}

TEST_F(RedozuMenuBarStatusViewTests, PlacementBesideTheTrayIconOrAtTheCursor)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize size = RedozuMenuBarStatusView::popoverSize;
    struct Case {
        const char* name;
        QRect anchor;
        QPoint cursor;
        QPoint expected;
    };
    // The expected points assume a popover of 360 by 540. An anchor at x 1000 and 24 wide has its
    // integer centre at 1011, as the right edge is 1023, so the left side is 1011 - 180 = 831. In
    // the right corner the centre 1901 would put the right side at 2081, past 1920, so x becomes
    // 1920 - 360 - 8 = 1552. A top anchor puts the popover at its lower edge, 24, and a bottom one
    // puts it above, at 1056 - 540 = 516.
    const Case cases[] = {
        {"top panel, middle", QRect(1000, 0, 24, 24), {}, {1011 - 180, 24}},
        {"top panel, right corner", QRect(1890, 0, 24, 24), {}, {1920 - 360 - 8, 24}},
        {"bottom panel", QRect(1000, 1056, 24, 24), {}, {1011 - 180, 1056 - 540}},
        {"no geometry: at the cursor", QRect(), {300, 200}, {300, 200}},
        {"no geometry, cursor near the corner", QRect(), {1900, 1070}, {1920 - 360 - 8, 1080 - 540 - 8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RedozuMenuBarStatusView::placement(c.anchor, c.cursor, screen, size), c.expected) << c.name;
    }
}

TEST_F(RedozuMenuBarStatusViewTests, CornerMaskCutsTheCornersAndKeepsTheBody)
{
    const QSize size = RedozuMenuBarStatusView::popoverSize;
    const QRegion mask = RedozuMenuBarStatusView::cornerMask(size);
    // Each point is one pixel in from both edges, as the last pixel is at width - 1. The edge
    // midpoints checked below are just as close to the border, so only the corners may be cut.
    for (const QPoint corner : {QPoint(1, 1), QPoint(size.width() - 2, 1), QPoint(1, size.height() - 2),
                                QPoint(size.width() - 2, size.height() - 2)}) {
        EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
    }
    EXPECT_TRUE(mask.contains(QPoint(size.width() / 2, 1)));
    EXPECT_TRUE(mask.contains(QPoint(1, size.height() / 2)));
    EXPECT_TRUE(mask.contains(QPoint(size.width() / 2, size.height() / 2)));
}

TEST_F(RedozuMenuBarStatusViewTests, StatusLabelFollowsTheModel)
{
    // This local hides the fixture's helper of the same name. The label is a separate widget on
    // the same model and needs no popover.
    RedozuMenuBarStatusLabel label(*model);
    EXPECT_EQ(label.text(), "Free 50% · CPU 25%");
    harness.nextSample = lowDiskAndCritical;
    model->refresh();
    settle();
    EXPECT_EQ(label.text(), "Free 5% · CPU 25%");
    environment().setLanguage(AppLanguage::korean);
    EXPECT_EQ(label.text(), "여유 5% · CPU 25%");
}

TEST_F(RedozuMenuBarStatusViewTests, TheBackgroundFollowsTheStoredAppearance)
{
    auto view = makeView();
    // The bottom-trailing end of the gradient, where the accent glow has faded out.
    const QPoint corner(RedozuMenuBarStatusView::popoverSize.width() - 30, RedozuMenuBarStatusView::popoverSize.height() - 6);
    // The system scheme stays light throughout, so the dark rendering can only come from the
    // chosen appearance.
    environment().setSystemColorScheme(ColorScheme::light);
    useScheme(ColorScheme::dark);
    EXPECT_TRUE(DesignTest::near(DesignTest::render(*view).pixelColor(corner), QColor(16, 31, 28), 8));
    useScheme(ColorScheme::light);
    EXPECT_TRUE(DesignTest::near(DesignTest::render(*view).pixelColor(corner), QColor(238, 243, 241), 8));
}
