/*
 * Builds home pages on a scripted workflow and reads back their button, labels and tiles. The
 * tests set the workflow's variant, grant or cleanup phase, let queued rebuilds run with settle(),
 * then compare what the page shows and count the scans it asked for. The last test feeds live
 * system samples instead and follows the same card and button objects through an update. Language
 * lives in a shared environment, so a test that changes it sets English again at its end.
 */
#include "HomeScreensFixture.h"
#include "Support/SystemScreenFixture.h"

#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Screens/Home/HomePage.h"
#include "ZireviDU/Widgets/Design/SideBySideOrStacked.h"

#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Widgets/Design/DashboardPulseCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

// Returns the tile texts in child order, which the expected lists rely on. The page must already
// hold the homeSummaryTiles widget.
QStringList tileValues(QWidget& page)
{
    QStringList values;
    for (auto* label : page.findChild<QWidget*>("homeSummaryTiles")->findChildren<RedozuLabel*>("tileValue"))
        values << label->sourceText();
    return values;
}

QString summaryTitle(QWidget& page)
{
    return page.findChild<RedozuLabel*>("homeScanSummaryTitle")->sourceText();
}

QString summaryBody(QWidget& page)
{
    return page.findChild<RedozuLabel*>("homeScanSummaryBody")->sourceText();
}

// Shared by the two cases without direct scans: a stored grant enables the button but leaves this
// text as it is.
constexpr char grantBody[] = "System status is already visible. Grant home access, then scan to find cleanup candidates.";
constexpr char directBody[] = "System status is already visible. The direct app can scan without a home-folder picker; "
                              "access-limited paths are reported in the scan results.";

TEST(HomePage, TheMainButtonScansOnlyWithAWayIntoTheHomeFolder)
{
    struct Case {
        bool direct;
        bool grant;
        bool enabled;
        const char* body;
    };
    for (const Case each : {Case{false, false, false, grantBody}, Case{true, false, true, directBody},
                            Case{false, true, true, grantBody}}) {
        // A new fixture for each case starts the scan counter at zero. Variant and grant are set
        // before the page is made, so its first state already reflects them and no settle() is
        // needed.
        HomeScreensFixture frame;
        frame.workflow.setSupportsDirectDistributionScans(each.direct);
        frame.workflow.setHasHomeAccessBookmark(each.grant);
        HomePage page(frame.context);
        VezaVeziveToolbarButton* button = page.mainButton();
        EXPECT_EQ(button->text(), "Scan now");
        EXPECT_EQ(button->property("symbol").toString(), "arrow.clockwise");
        EXPECT_EQ(button->isEnabled(), each.enabled) << each.direct << each.grant;
        EXPECT_EQ(button->toolTip(),
                  each.enabled ? QString() : QString("Grant home folder access before starting a scan."));
        EXPECT_EQ(summaryTitle(page), "No scan yet");
        EXPECT_EQ(summaryBody(page), each.body);
        // Dashes mean that nothing has been scanned; a finished scan that found nothing shows
        // zeros instead.
        EXPECT_EQ(tileValues(page), QStringList({"—", "—", "—", "—"}));
        // Qt ignores click() on a disabled button, so the case with neither direct scans nor a
        // grant must leave the counter at 0.
        button->click();
        EXPECT_EQ(frame.workflow.calls.cleanupScans, each.enabled ? 1 : 0);
    }
}

TEST(HomePage, AResultTurnsTheButtonIntoTheWayToCleanupInEveryLanguage)
{
    HomeScreensFixture frame;
    HomePage page(frame.context);
    // The phase changes after the page exists, so the new texts appear only once settle() has run
    // the rebuild.
    frame.workflow.setCleanupPhase(DashboardCleanupPhase::finished);
    HomeScreensFixture::settle();
    EXPECT_EQ(summaryTitle(page), "Latest scan summary");
    EXPECT_EQ(summaryBody(page), "Home shows only the numbers. Review per-item reasons and paths in Cleanup Review.");
    // The no-break space keeps the number and its unit on one line when the tile wraps.
    EXPECT_EQ(tileValues(page), QStringList({"0", "0\u00A0bytes", "0", "0"}));
    ASSERT_TRUE(page.mainButton()->isEnabled());
    EXPECT_EQ(page.mainButton()->property("symbol").toString(), "list.bullet.rectangle");
    // With a result present the same button navigates: the selected section changes and the scan
    // counter stays at 0.
    page.mainButton()->click();
    EXPECT_EQ(frame.state->selectedSection(), MacDashboardSection::cleanup);
    EXPECT_EQ(frame.workflow.calls.cleanupScans, 0);

    RedozuEnvironment::shared().setLanguage(AppLanguage::korean);
    HomeScreensFixture::settle();
    EXPECT_EQ(page.mainButton()->text(), "정리 항목 검토");
    EXPECT_EQ(summaryTitle(page), "최근 스캔 요약");
    EXPECT_EQ(summaryBody(page), "홈에서는 숫자만 간단히 보여줍니다. 항목별 사유와 경로는 정리 항목 검토 화면에서 확인하세요.");
    RedozuEnvironment::shared().setLanguage(AppLanguage::japanese);
    HomeScreensFixture::settle();
    // Compared with the copy table rather than a literal, so a reworded translation does not break
    // this test.
    EXPECT_EQ(summaryBody(page).toStdString(),
              RedozuCopy(AppLanguage::japanese).dashboardHomeScanSummaryBody(true, MacAccessPolicy{false, false, false}));
    RedozuEnvironment::shared().setLanguage(AppLanguage::english);
}

TEST(HomePage, TheScanSummaryAndSafetyPanelsStackOnANarrowPage)
{
    HomeScreensFixture frame;
    HomePage page(frame.context);
    page.resize(1100, 900);
    page.show();
    HomeScreensFixture::settle();
    // Looked up by type alone, so this is the first such container found in the page.
    auto* pair = page.findChild<SideBySideOrStacked*>();
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->isSideBySide());
    EXPECT_EQ(page.findChild<QWidget*>("homeSafetyPanel")->width(), 360);
    page.resize(600, 900);
    HomeScreensFixture::settle();
    EXPECT_FALSE(pair->isSideBySide());
    // Side by side the panel is held at 360; stacked it takes the width of the column, so at a
    // page width of 600 it must come out wider.
    EXPECT_GT(page.findChild<QWidget*>("homeSafetyPanel")->width(), 360);
}

TEST(HomePage, ANewSampleUpdatesTheCardsInPlaceAndTheFocusStays)
{
    // Declared before the page, so the view model behind the raw pointer in the dependencies is
    // destroyed after the page that reads it.
    TestSupport::SystemScreenFixture system;
    ASSERT_TRUE(system.start());
    HomeScreensFixture frame;
    // Direct scans enable the main button; a disabled widget could not take the keyboard focus.
    frame.workflow.setSupportsDirectDistributionScans(true);
    VarOzezuroDashboardDependencies dependencies;
    dependencies.insightsViewModel = system.insights.get();
    frame.context.dependencies = &dependencies;
    HomePage page(frame.context);
    page.show();
    page.activateWindow();
    // QApplication::focusWidget() reports a widget only while its window is active, so the focus
    // check has to wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    // QPointer turns null when its object is deleted, which is how the checks below tell a rebuilt
    // widget from an updated one.
    const QPointer<QWidget> button = page.mainButton();
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);
    const QPointer<DashboardPulseCard> cpu = page.pulseCards()[0];
    EXPECT_EQ(cpu->content().value, "37%");

    system.setSample([](CleanerCore::SystemResourceSnapshot& sample) {
        sample.normalizedCPULoad = 0.9;
        sample.thermalState = "Serious";
    });
    system.insights->refreshSystemSnapshot();
    // The new snapshot is announced by a signal; settling before it arrives would still show the
    // old 37%.
    ASSERT_TRUE(TestSupport::waitForSignal(system.insights.get(), &MacInsightsViewModel::currentSystemSnapshotChanged));
    HomeScreensFixture::settle();
    ASSERT_FALSE(cpu.isNull()) << "the card was rebuilt, not updated";
    EXPECT_EQ(page.pulseCards()[0], cpu);
    // The load is a fraction: 0.9 is shown as 90%.
    EXPECT_EQ(cpu->content().value, "90%");
    EXPECT_EQ(page.pulseCards()[3]->content().value, "Serious");
    EXPECT_EQ(page.pulseCards()[3]->content().badgeKind, RedozuPillKind::review);
    ASSERT_FALSE(button.isNull());
    EXPECT_EQ(QApplication::focusWidget(), button);
}

}  // namespace
}  // namespace ZireviDU
