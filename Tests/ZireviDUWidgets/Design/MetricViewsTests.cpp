/*
 * Builds the metric cards, their grid, the sparkline, the hero ring and the pulse dot as real
 * widgets, then reads back child types, geometry, accessible texts and painted pixels. The tests
 * share one environment fixture, whose language, colour scheme, text scale and motion setting
 * reach widgets that already exist. Geometry is read only after a resize or a content change has
 * been followed by settling the layouts, since earlier sizes would be stale. Colours are compared
 * within a tolerance on a rendered image.
 */
#include "DesignTestSupport.h"
#include "Support/LayoutFit.h"

#include "ZireviDU/Widgets/Design/AdaptiveGrid.h"
#include "ZireviDU/Widgets/Design/DashboardHeroRing.h"
#include "ZireviDU/Widgets/Design/DashboardPulseCard.h"
#include "ZireviDU/Widgets/Design/LivePulseDot.h"
#include "ZireviDU/Widgets/Design/MetricCardParts.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/RedozuProgressBar.h"
#include "ZireviDU/Widgets/Design/ResourceMetricCard.h"
#include "ZireviDU/Widgets/Design/StorageSparklineView.h"

#include <QKeyEvent>
#include <QVBoxLayout>
#include <QTest>

#include <cmath>

using namespace ZireviDU;
using namespace DesignTest;
using P = RedozuDesign::Palette;

namespace {

using MetricViews = EnvironmentTest;

// Fills the content by position, so a field added in the middle of the struct would shift the
// values here. The two trailing empty strings are the accessible label and value of the series;
// tests that need them set them afterwards.
ResourceMetricCardContent metric(std::vector<double> series, double progress = 0.5)
{
    return {QStringLiteral("CPU load"), QStringLiteral("2.41"), QStringLiteral("subtitle"), progress, &P::accent,
            std::move(series), QString(), QString()};
}

// The number of samples decides both the pill and the chart: none or one gives the "now" pill with
// a bar, two give the "trend" pill with a sparkline.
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

    // The card retranslates its pill when the language changes. The content set next drops the
    // series, so the pill must change its meaning as well and still come out in Korean.
    environment().setLanguage(AppLanguage::korean);
    EXPECT_EQ(trend.pill()->text(), QStringLiteral("추세"));
    trend.setContent(metric({}));
    EXPECT_EQ(trend.pill()->text(), QStringLiteral("현재"));

    // Progress outside 0 to 1 is clamped: 1.4 fills the bar and -0.2 empties it. NaN must also
    // give an empty bar, and the expected value covers it because NaN > 1 is false.
    for (double progress : {1.4, -0.2, std::nan("")}) {
        ResourceMetricCard card(metric({}, progress));
        EXPECT_EQ(qobject_cast<RedozuProgressBar*>(card.chart())->fraction(), progress > 1 ? 1.0 : 0.0);
    }
}

TEST_F(MetricViews, MetricCardPutsItsPillUnderALongTitleRatherThanCutIt)
{
    ResourceMetricCardContent content = metric({0.4, 0.6});
    content.title = QStringLiteral("Temperature of the processor package");
    ResourceMetricCard card(content);
    card.show();
    // The title is taken to be the first label found in the card; the assertion on its source text
    // stops the test if the order of the children changes.
    const auto* title = card.findChildren<RedozuLabel*>().front();
    ASSERT_EQ(title->sourceText(), content.title);
    // Beside the pill the title may wrap onto three lines, no further.
    const int threeLines = card.preferredColumnWidth();
    // The preferred width is the exact limit: at that width the pill is still beside the title,
    // one pixel less moves it below. 120 checks a card far under the limit.
    for (const int width : {threeLines, threeLines - 1, 120}) {
        card.resize(width, 400);
        TestSupport::settleLayouts();
        const bool beside = width >= threeLines;
        EXPECT_EQ(card.header()->badgeBesideTitle(), beside) << width;
        EXPECT_FALSE(title->isShortened()) << width;
        // Being unshortened is not enough: the label must also get the height its text needs at
        // this width, or the lower lines would be clipped.
        EXPECT_GE(title->height(), title->heightForWidth(title->width())) << width;
        EXPECT_GE(card.header()->height(), card.header()->heightForWidth(card.header()->width())) << width;
        const QRect pill = card.pill()->geometry();
        if (beside) {
            // At the largest width Qt allows nothing wraps, so this height is that of a single
            // line. The 1 is subtracted because QRect::bottom() is the last row inside the
            // rectangle, not the one after it.
            const int firstLineBottom = title->geometry().top() + title->heightForWidth(QWIDGETSIZE_MAX) - 1;
            EXPECT_EQ(pill.bottom(), firstLineBottom) << width;
            EXPECT_LE(title->height(), 3 * title->heightForWidth(QWIDGETSIZE_MAX)) << width;
            EXPECT_EQ(pill.right(), card.header()->width() - 1) << width;
        } else {
            EXPECT_GT(pill.top(), title->geometry().bottom()) << width;
            EXPECT_EQ(pill.left(), 0) << width;
        }
    }
}

TEST_F(MetricViews, GridOfMetricCardsTakesFewerColumnsForLongerTitlesAndFillsItsRows)
{
    // The grid at the top of a page column, at the height its rows need.
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* grid = new AdaptiveGrid(120, 14);
    grid->setRowsOfEqualHeight(true);
    grid->setFullRows(true);
    column->addWidget(grid);
    // The stretch takes the spare height of the tall page, so the rows keep the height they ask
    // for instead of being pulled apart.
    column->addStretch(1);
    std::vector<ResourceMetricCard*> cards;
    for (int index = 0; index < 4; ++index) {
        cards.push_back(new ResourceMetricCard(metric({})));
        grid->addTile(cards.back());
    }
    // Room for four columns of 200 with three gaps of 14, which is 842 pixels. The assertion below
    // makes sure that a card with the short title fits such a column.
    page.resize(4 * 200 + 3 * 14, 1200);
    page.show();
    TestSupport::settleLayouts();
    ASSERT_LE(cards[0]->preferredColumnWidth(), 200);
    EXPECT_EQ(grid->columnCount(), 4);
    // Room for three columns: two rows of two rather than three and one.
    const int threeColumns = 3 * cards[0]->preferredColumnWidth() + 2 * 14;
    page.resize(threeColumns, 1200);
    TestSupport::settleLayouts();
    EXPECT_EQ(grid->columnCount(), 2);
    // Widening again shows that the column count is worked out afresh and does not stay at the
    // smaller number.
    page.resize(4 * 200 + 3 * 14, 1200);
    TestSupport::settleLayouts();
    EXPECT_EQ(grid->columnCount(), 4);

    // A longer title in another language: two columns once the layout runs, back to four after.
    ResourceMetricCardContent longer = metric({});
    longer.title = QStringLiteral("Charge du processeur, moyenne récente");
    cards[2]->setContent(longer);
    // These two limits make the expected count certain. More than 200 rules out four columns,
    // while at most 400 fits two, each (842 - 14) / 2 = 414 wide. Three would leave the fourth
    // card alone in its row.
    ASSERT_GT(cards[2]->preferredColumnWidth(), 200);
    ASSERT_LE(cards[2]->preferredColumnWidth(), 400);
    TestSupport::settleLayouts();
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_TRUE(cards[2]->header()->badgeBesideTitle());
    // A subtitle on more lines than its neighbour's shows whole, and the row keeps one height.
    ResourceMetricCardContent wordy = metric({});
    wordy.subtitle = QStringLiteral("Level from the kernel's thermal zones, not a temperature. ").repeated(4);
    cards[3]->setContent(wordy);
    TestSupport::settleLayouts();
    // The subtitle is taken as the last label of the card, again checked through its source text.
    const auto* subtitle = cards[3]->findChildren<RedozuLabel*>().back();
    ASSERT_EQ(subtitle->sourceText(), wordy.subtitle);
    EXPECT_FALSE(subtitle->isShortened());
    EXPECT_GE(subtitle->height(), subtitle->heightForWidth(subtitle->width()));
    // With two columns, cards 0 and 1 form the first row and cards 2 and 3 the second. Only the
    // row with the long subtitle grows, and card 2 grows with it.
    EXPECT_GT(cards[3]->height(), cards[0]->height());
    EXPECT_EQ(cards[2]->height(), cards[3]->height());

    cards[2]->setContent(metric({}));
    TestSupport::settleLayouts();
    EXPECT_EQ(grid->columnCount(), 4);
}

TEST_F(MetricViews, ChartSpeaksTrimmedTextsOrFallsBackToTitleAndValue)
{
    ResourceMetricCardContent content = metric({0.1, 0.2});
    // A label of blanks counts as missing, so the title is spoken; a value with text in it only
    // loses the blanks and the line break around it.
    content.seriesAccessibilityLabel = QStringLiteral("  ");
    content.seriesAccessibilityValue = QStringLiteral(" 2 samples \n");
    EXPECT_EQ(ResourceMetricCard::chartLabel(content), QStringLiteral("CPU load"));
    EXPECT_EQ(ResourceMetricCard::chartValue(content), QStringLiteral("2 samples"));
    content.seriesAccessibilityValue.clear();
    EXPECT_EQ(ResourceMetricCard::chartValue(content), QStringLiteral("2.41"));

    // With a blank label and no value the sparkline has nothing to say and is hidden from
    // assistive technology. A value alone is enough to bring it back.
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
        // Two equal samples draw a flat line along the top edge, which leaves the rest of the
        // height as plain fill to sample at y = 20.
        StorageSparklineView view({1.0, 1.0}, QColor(0, 0, 255), QStringLiteral("a"), QString());
        const QImage image = render(view, QSize(100, 32));
        const QColor window = view.palette().color(QPalette::Window);
        // Below a flat line at the top, the area is the tint at the scheme's opacity.
        EXPECT_TRUE(near(image.pixelColor(50, 20), blended(QColor(0, 0, 255), opacity, window), 4));
        // The line itself is sampled at y = 2 with a wide tolerance, since antialiasing mixes it
        // with the colours next to it.
        EXPECT_TRUE(near(image.pixelColor(50, 2), QColor(0, 0, 255), 60));
    }
}

TEST_F(MetricViews, PulseCardChoosesItsChartAndUpperCasesItsTitle)
{
    // The bar or sparkline choice depends on the series alone: both cards have the same progress
    // of 0.61, and only the second has two samples.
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
    // Shares below zero and NaN become an empty ring, and shares above one a full ring.
    EXPECT_EQ(DashboardHeroRing::clampedShare(-1), 0);
    EXPECT_EQ(DashboardHeroRing::clampedShare(std::nan("")), 0);
    EXPECT_EQ(DashboardHeroRing::clampedShare(1.7), 1);
    DashboardHeroRing ring(0.25, QStringLiteral("25%"), QStringLiteral("Free"), QString());
    EXPECT_EQ(accessible(&ring)->text(QAccessible::Name), QStringLiteral("Free"));
    // Value and subtitle are joined with a comma and a space; an empty subtitle leaves the
    // separator in place.
    EXPECT_EQ(accessible(&ring)->text(QAccessible::Value), QStringLiteral("25%, "));
    // A quarter fills the top-right quadrant from the top: the arc is at three o'clock's side,
    // not at nine o'clock's.
    useScheme(ColorScheme::dark);
    // The centre is at (105, 105). The two points sampled below lie 75 to the right and 75 to the
    // left of it, both 45 above, so they mirror each other and only the right one falls within the
    // first quarter.
    const QImage image = render(ring, QSize(210, 210));
    const QColor safe = paletteColor(ColorScheme::dark, &P::safe);
    EXPECT_TRUE(near(image.pixelColor(180, 60), safe, 40));
    EXPECT_FALSE(near(image.pixelColor(30, 60), safe, 40));
}

// A caption wider than the ring shrinks rather than being cut: drawn whole, it differs from the
// same caption already cut with an ellipsis.
TEST_F(MetricViews, HeroRingShrinksALongCaptionInsteadOfCuttingIt)
{
    environment().setTextScale(RedozuTextScale::extraLarge);
    const QString caption = QStringLiteral("Freier Speicherplatz");
    DashboardHeroRing whole(0.2, QStringLiteral("21%"), caption, QString());
    // Sixteen characters give "Freier Speicherp" plus the ellipsis. Both rings are otherwise
    // equal, so a difference in the images can only come from how the caption is drawn.
    DashboardHeroRing cut(0.2, QStringLiteral("21%"), caption.left(16) + QChar(0x2026), QString());
    EXPECT_NE(render(whole, QSize(210, 210)), render(cut, QSize(210, 210)));
}

TEST_F(MetricViews, PulseDotAnimatesOnlyWhileShownAndIsHidden)
{
    QWidget window;
    auto* dot = new LivePulseDot(&P::safe, &window);
    // The dot exists but its window has not been shown, so no timer should be running yet. Showing
    // and hiding the parent must start and stop it without a call on the dot itself.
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
    // The setting must act on a dot that is already pulsing, in both directions, without hiding
    // and showing it.
    environment().setReducesMotion(true);
    EXPECT_FALSE(dot->isAnimating());
    environment().setReducesMotion(false);
    EXPECT_TRUE(dot->isAnimating());

    // The rest time is static and so applies to every dot. It is shortened to keep the wait brief,
    // and set to ten seconds at the end so that later tests do not run with 50 ms.
    LivePulseDot::setIdleRest(std::chrono::milliseconds(50));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dot->isAnimating(); }, 5000));
    // The key goes to the window, not to the dot, so the dot has to notice input anywhere in its
    // window. The state is read at once, before another 50 ms of idleness can stop it again.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &key);  // someone is back: the dot pulses again
    EXPECT_TRUE(dot->isAnimating());
    LivePulseDot::setIdleRest(std::chrono::seconds(10));
}

}  // namespace
