#include "DesignTestSupport.h"

#include "ZireviDU/Widgets/Design/DashboardHeroRing.h"
#include "ZireviDU/Widgets/Design/DashboardPulseCard.h"
#include "ZireviDU/Widgets/Design/LivePulseDot.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/RedozuProgressBar.h"
#include "ZireviDU/Widgets/Design/ResourceMetricCard.h"
#include "ZireviDU/Widgets/Design/StorageSparklineView.h"

#include <QKeyEvent>
#include <QTest>

#include <cmath>

using namespace ZireviDU;
using namespace DesignTest;
using P = RedozuDesign::Palette;

namespace {

using MetricViews = EnvironmentTest;

ResourceMetricCardContent metric(std::vector<double> series, double progress = 0.5)
{
    return {QStringLiteral("CPU load"), QStringLiteral("2.41"), QStringLiteral("subtitle"), progress, &P::accent,
            std::move(series), QString(), QString()};
}

TEST_F(MetricViews, MetricCardShowsNowWithABarOrTrendWithASparkline)
{
    ResourceMetricCard single(metric({0.4}));
    EXPECT_EQ(single.pill()->text(), QStringLiteral("Now"));
    EXPECT_EQ(single.pill()->kind(), RedozuPillKind::safe);
    EXPECT_NE(qobject_cast<RedozuProgressBar*>(single.chart()), nullptr);

    ResourceMetricCard trend(metric({0.4, 0.6}));
    EXPECT_EQ(trend.pill()->text(), QStringLiteral("Trend"));
    EXPECT_EQ(trend.pill()->kind(), RedozuPillKind::caution);
    auto* sparkline = qobject_cast<StorageSparklineView*>(trend.chart());
    ASSERT_NE(sparkline, nullptr);
    EXPECT_EQ(sparkline->height(), 32);

    environment().setLanguage(AppLanguage::korean);
    EXPECT_EQ(trend.pill()->text(), QStringLiteral("추세"));
    trend.setContent(metric({}));
    EXPECT_EQ(trend.pill()->text(), QStringLiteral("현재"));

    for (double progress : {1.4, -0.2, std::nan("")}) {
        ResourceMetricCard card(metric({}, progress));
        EXPECT_EQ(qobject_cast<RedozuProgressBar*>(card.chart())->fraction(), progress > 1 ? 1.0 : 0.0);
    }
}

TEST_F(MetricViews, ChartSpeaksTrimmedTextsOrFallsBackToTitleAndValue)
{
    ResourceMetricCardContent content = metric({0.1, 0.2});
    content.seriesAccessibilityLabel = QStringLiteral("  ");
    content.seriesAccessibilityValue = QStringLiteral(" 2 samples \n");
    EXPECT_EQ(ResourceMetricCard::chartLabel(content), QStringLiteral("CPU load"));
    EXPECT_EQ(ResourceMetricCard::chartValue(content), QStringLiteral("2 samples"));
    content.seriesAccessibilityValue.clear();
    EXPECT_EQ(ResourceMetricCard::chartValue(content), QStringLiteral("2.41"));

    StorageSparklineView blank({0.1, 0.2}, &P::accent, QStringLiteral(" "), QString());
    blank.show();
    EXPECT_TRUE(accessible(&blank)->state().invisible);
    StorageSparklineView valued({0.1, 0.2}, &P::accent, QString(), QStringLiteral("rising"));
    valued.show();
    EXPECT_FALSE(accessible(&valued)->state().invisible);
    EXPECT_EQ(accessible(&valued)->text(QAccessible::Value), QStringLiteral("rising"));
}

TEST_F(MetricViews, SparklineFillOpacityByScheme)
{
    for (auto [scheme, opacity] : {std::pair{ColorScheme::light, 0.12}, std::pair{ColorScheme::dark, 0.16}}) {
        useScheme(scheme);
        StorageSparklineView view({1.0, 1.0}, QColor(0, 0, 255), QStringLiteral("a"), QString());
        const QImage image = render(view, QSize(100, 32));
        const QColor window = view.palette().color(QPalette::Window);
        // Below a flat line at the top, the area is the tint at the scheme's opacity.
        EXPECT_TRUE(near(image.pixelColor(50, 20), blended(QColor(0, 0, 255), opacity, window), 4));
        EXPECT_TRUE(near(image.pixelColor(50, 2), QColor(0, 0, 255), 60));
    }
}

TEST_F(MetricViews, PulseCardChoosesItsChartAndUpperCasesItsTitle)
{
    DashboardPulseCard bar({QStringLiteral("Memory"), QStringLiteral("61%"), QString(), 0.61, QStringLiteral("ok"),
                            RedozuPillKind::neutral, &P::accent, {0.5}});
    EXPECT_NE(qobject_cast<RedozuProgressBar*>(bar.chart()), nullptr);
    DashboardPulseCard line({QStringLiteral("Memory"), QStringLiteral("61%"), QString(), 0.61, QStringLiteral("ok"),
                             RedozuPillKind::neutral, &P::accent, {0.5, 0.6}});
    ASSERT_NE(qobject_cast<StorageSparklineView*>(line.chart()), nullptr);
    EXPECT_EQ(line.chart()->height(), 30);
    const auto labels = line.findChildren<RedozuLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](RedozuLabel* label) { return label->text() == "MEMORY"; }));
    EXPECT_GE(line.minimumHeight(), 126);
}

TEST_F(MetricViews, HeroRingClampsItsShareAndSpeaksValueAndSubtitle)
{
    EXPECT_EQ(DashboardHeroRing::clampedShare(-1), 0);
    EXPECT_EQ(DashboardHeroRing::clampedShare(std::nan("")), 0);
    EXPECT_EQ(DashboardHeroRing::clampedShare(1.7), 1);
    DashboardHeroRing ring(0.25, QStringLiteral("25%"), QStringLiteral("Free"), QString());
    EXPECT_EQ(accessible(&ring)->text(QAccessible::Name), QStringLiteral("Free"));
    EXPECT_EQ(accessible(&ring)->text(QAccessible::Value), QStringLiteral("25%, "));
    // A quarter fills the top-right quadrant from the top: the arc is at three o'clock's side,
    // not at nine o'clock's.
    useScheme(ColorScheme::dark);
    const QImage image = render(ring, QSize(210, 210));
    const QColor safe = paletteColor(ColorScheme::dark, &P::safe);
    EXPECT_TRUE(near(image.pixelColor(180, 60), safe, 40));
    EXPECT_FALSE(near(image.pixelColor(30, 60), safe, 40));
}

TEST_F(MetricViews, PulseDotAnimatesOnlyWhileShownAndIsHidden)
{
    QWidget window;
    auto* dot = new LivePulseDot(&P::safe, &window);
    EXPECT_FALSE(dot->isAnimating());
    window.show();
    EXPECT_TRUE(dot->isAnimating());
    window.hide();
    EXPECT_FALSE(dot->isAnimating());
    window.show();
    EXPECT_TRUE(dot->isVisible());
    EXPECT_TRUE(accessible(dot)->state().invisible);  // hidden from assistive technology while shown
    dot->hide();
    EXPECT_FALSE(dot->isAnimating());
    EXPECT_GE(LivePulseDot::frameIntervalMs, 100);  // a few frames a second, never a video rate
}

TEST_F(MetricViews, PulseDotHoldsStillForReducedMotionAndRestsWhenNobodyUsesTheWindow)
{
    QWidget window;
    auto* dot = new LivePulseDot(&P::safe, &window);
    window.show();
    ASSERT_TRUE(dot->isAnimating());
    environment().setReducesMotion(true);
    EXPECT_FALSE(dot->isAnimating());
    environment().setReducesMotion(false);
    EXPECT_TRUE(dot->isAnimating());

    LivePulseDot::setIdleRest(std::chrono::milliseconds(50));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dot->isAnimating(); }, 5000));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &key);  // someone is back: the dot pulses again
    EXPECT_TRUE(dot->isAnimating());
    LivePulseDot::setIdleRest(std::chrono::seconds(10));
}

}  // namespace
