#include "HomeScreensFixture.h"

#include "ZireviDU/Design/RedozuLabel.h"
#include "ZireviDU/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Screens/Home/HomePage.h"
#include "ZireviDU/Screens/Home/SideBySideOrStacked.h"

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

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

TEST(HomePage, TheMainButtonScansOnlyWithAWayIntoTheHomeFolder)
{
    struct Case {
        bool direct;
        bool grant;
        bool enabled;
    };
    for (const Case each : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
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
        EXPECT_EQ(tileValues(page), QStringList({"—", "—", "—", "—"}));
        button->click();
        EXPECT_EQ(frame.workflow.calls.cleanupScans, each.enabled ? 1 : 0);
    }
}

TEST(HomePage, AResultTurnsTheButtonIntoTheWayToCleanupInEveryLanguage)
{
    HomeScreensFixture frame;
    HomePage page(frame.context);
    frame.workflow.setCleanupPhase(DashboardCleanupPhase::finished);
    HomeScreensFixture::settle();
    EXPECT_EQ(summaryTitle(page), "Latest scan summary");
    EXPECT_EQ(tileValues(page), QStringList({"0", "0 bytes", "0", "0"}));
    ASSERT_TRUE(page.mainButton()->isEnabled());
    EXPECT_EQ(page.mainButton()->property("symbol").toString(), "list.bullet.rectangle");
    page.mainButton()->click();
    EXPECT_EQ(frame.state->selectedSection(), MacDashboardSection::cleanup);
    EXPECT_EQ(frame.workflow.calls.cleanupScans, 0);

    RedozuEnvironment::shared().setLanguage(AppLanguage::korean);
    HomeScreensFixture::settle();
    EXPECT_EQ(page.mainButton()->text(), "정리 항목 검토");
    EXPECT_EQ(summaryTitle(page), "최근 스캔 요약");
    RedozuEnvironment::shared().setLanguage(AppLanguage::english);
}

TEST(HomePage, TheScanSummaryAndSafetyPanelsStackOnANarrowPage)
{
    HomeScreensFixture frame;
    HomePage page(frame.context);
    page.resize(1100, 900);
    page.show();
    HomeScreensFixture::settle();
    auto* pair = page.findChild<SideBySideOrStacked*>();
    ASSERT_NE(pair, nullptr);
    EXPECT_TRUE(pair->isSideBySide());
    EXPECT_EQ(page.findChild<QWidget*>("homeSafetyPanel")->width(), 360);
    page.resize(600, 900);
    HomeScreensFixture::settle();
    EXPECT_FALSE(pair->isSideBySide());
    EXPECT_GT(page.findChild<QWidget*>("homeSafetyPanel")->width(), 360);
}

}  // namespace
}  // namespace ZireviDU
