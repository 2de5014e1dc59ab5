/*
 * Drives the menu bar's metric rows, triage panel and action button with built samples and checks
 * the text, bar fractions, colours and callbacks that come out. The static scale, tint and style
 * functions are checked as tables, and the widget tests then confirm that some of the same values
 * reach the screen. Child widgets are looked up by object name or type, so those names are part of
 * what the widgets must keep. Most texts are chosen by the strings object handed to setContent or
 * setSnapshot, and colours are compared as palette entries or as rendered pixels.
 */
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuProgressBar.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarActionButton.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarSystemMetrics.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarTriagePanel.h"
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarStrings.h"

#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDUState/MenuBar/MenuBarModelHarness.h"
#include "ZireviDUWidgets/Design/DesignTestSupport.h"
#include "Support/LayoutFit.h"

#include <QTest>
#include <gtest/gtest.h>

#include <limits>

using namespace ZireviDU;
using MenuBarModelHarness::sample;
using Kind = RedozuMenuBarReminder::Kind;
using Severity = RedozuMenuBarReminder::Severity;
using RedozuDesign::Palette;

namespace {

class MenuBarWidgetTests : public DesignTest::EnvironmentTest {};

// Gives back a marker instead of following a null pointer, so an absent or renamed row fails with
// readable text rather than a crash.
QString valueOf(QWidget& parent, const char* name)
{
    auto* label = parent.findChild<RedozuLabel*>(QString::fromLatin1(name));
    return label != nullptr ? label->sourceText() : QStringLiteral("<missing>");
}

// The fractions expected here lie between 0 and 1, so -1 keeps a missing bar from passing as an
// empty one.
double barOf(QWidget& parent, const char* name)
{
    auto* bar = parent.findChild<RedozuProgressBar*>(QString::fromLatin1(name));
    return bar != nullptr ? bar->fraction() : -1;
}

// The colour a symbol draws with: its pixel furthest from the background in the corner.
QColor inkOf(QWidget& symbol)
{
    // The corner pixel stands for the background, which holds only while the symbol leaves that
    // corner unpainted.
    const QImage image = DesignTest::render(symbol);
    const QColor background = image.pixelColor(0, 0);
    // Sums the channel differences and ignores alpha: white against (200, 100, 50) gives 55 + 155
    // + 205 = 415.
    const auto distance = [&background](const QColor& color) {
        return std::abs(color.red() - background.red()) + std::abs(color.green() - background.green()) +
               std::abs(color.blue() - background.blue());
    };
    // Starts at distance 0, so a blank render returns the background itself. Softened edge pixels
    // lie between ink and background and lose to a fully covered one.
    QColor strongest = background;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            if (distance(color) > distance(strongest)) {
                strongest = color;
            }
        }
    }
    return strongest;
}

}  // namespace

TEST_F(MenuBarWidgetTests, ThermalScaleAndTint)
{
    struct Case {
        const char* state;
        double progress;
        RedozuDesign::PaletteColor tint;
    };
    // The last row pins that matching is case-sensitive: "critical" gets the same 0 and safe tint
    // as "Unknown".
    const Case cases[] = {
        {"Critical", 1.0, &Palette::review}, {"Serious", 0.76, &Palette::review}, {"Fair", 0.48, &Palette::caution},
        {"Nominal", 0.22, &Palette::safe},   {"Unknown", 0, &Palette::safe},      {"critical", 0, &Palette::safe},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RedozuMenuBarSystemMetrics::thermalProgress(c.state), c.progress) << c.state;
        // Tints are pointers to Palette members, so this compares which entry is chosen, whatever
        // colour scheme is active.
        EXPECT_EQ(RedozuMenuBarSystemMetrics::thermalTint(c.state), c.tint) << c.state;
    }
}

TEST_F(MenuBarWidgetTests, MemoryBarTakesTheColourOfItsLevel)
{
    // The level "High" outranks the fraction, so even 0.30 gives review. Under "Normal" the
    // fraction decides: 0.75 is caution and 0.40 is safe.
    EXPECT_EQ(RedozuMenuBarSystemMetrics::memoryTint(0.91, "High"), &Palette::review);
    EXPECT_EQ(RedozuMenuBarSystemMetrics::memoryTint(0.30, "High"), &Palette::review);
    EXPECT_EQ(RedozuMenuBarSystemMetrics::memoryTint(0.75, "Normal"), &Palette::caution);
    EXPECT_EQ(RedozuMenuBarSystemMetrics::memoryTint(0.40, "Normal"), &Palette::safe);
}

TEST_F(MenuBarWidgetTests, MetricRowsShowTheSample)
{
    RedozuMenuBarSystemMetrics metrics;
    auto snapshot = sample(1000, 500, "Normal", "Serious");
    // A load that is not a number must show as a dash with an empty bar, not as a percentage.
    snapshot.systemSnapshot.normalizedCPULoad = std::numeric_limits<double>::quiet_NaN();
    // With a total of zero there is no share to divide out, and the row must still read 0%.
    snapshot.systemSnapshot.physicalMemoryBytes = 0;
    metrics.setSnapshot(snapshot, RedozuMenuBarStrings(AppLanguage::english));
    EXPECT_EQ(valueOf(metrics, "cpuRowValue"), "\u2014");
    EXPECT_EQ(barOf(metrics, "cpuRowBar"), 0);
    EXPECT_EQ(valueOf(metrics, "memoryRowValue"), "0%");
    EXPECT_EQ(valueOf(metrics, "thermalRowValue"), "Serious");
    EXPECT_DOUBLE_EQ(barOf(metrics, "thermalRowBar"), 0.76);
    EXPECT_EQ(metrics.findChild<QWidget*>("thermalRow")->accessibleName(), "Thermal Serious");

    // Reuses the same widget, so the second call must replace both values and language. A load of
    // 1.3 is held to 1 in the text and in the bar.
    snapshot.systemSnapshot.normalizedCPULoad = 1.3;
    // The state stays an English key in the snapshot; only the displayed word and the accessible
    // name are translated.
    snapshot.systemSnapshot.thermalState = "Unknown";
    metrics.setSnapshot(snapshot, RedozuMenuBarStrings(AppLanguage::korean));
    EXPECT_EQ(valueOf(metrics, "cpuRowValue"), "100%");
    EXPECT_EQ(barOf(metrics, "cpuRowBar"), 1);
    EXPECT_EQ(valueOf(metrics, "thermalRowValue"), "알 수 없음");
    EXPECT_EQ(barOf(metrics, "thermalRowBar"), 0);
    EXPECT_EQ(metrics.findChild<QWidget*>("cpuRow")->accessibleName(), "CPU 100%");
    EXPECT_EQ(metrics.findChild<QWidget*>("memoryRow")->accessibleName(), "메모리 0%");
    EXPECT_EQ(metrics.findChild<QWidget*>("thermalRow")->accessibleName(), "발열 알 수 없음");
}

// Every state's word reads whole in its column, in every language and at the smallest and largest
// text sizes: the column widens for the longest ("Unbekannt" is wider than 44 points even shrunk)
// and the bars give way.
TEST_F(MenuBarWidgetTests, EveryThermalStateReadsWholeInEveryLanguage)
{
    for (const AppLanguage language : allAppLanguages()) {
        environment().setLanguage(language);
        for (const auto scale : {RedozuTextScale::standard, RedozuTextScale::extraLarge}) {
            environment().setTextScale(scale);
            for (const char* state : {"Nominal", "Fair", "Serious", "Critical", "Unknown"}) {
                // A fresh widget for each combination keeps a column width from an earlier, longer
                // word out of the result.
                RedozuMenuBarSystemMetrics metrics;
                metrics.setSnapshot(sample(1000, 500, "Normal", state), RedozuMenuBarStrings(language));
                metrics.resize(320, metrics.sizeHint().height());
                // Has to be set before show(), so the widget is laid out as a shown one without a
                // window appearing.
                metrics.setAttribute(Qt::WA_DontShowOnScreen);
                metrics.show();
                TestSupport::settleLayouts();
                // Joining the problems into one string makes a failure print each of them; no
                // problems gives the empty string.
                EXPECT_EQ(TestSupport::layoutFitProblems(&metrics).join(QLatin1Char('\n')).toStdString(), "")
                    << rawValue(language) << ' ' << state << ' ' << static_cast<int>(scale);
            }
        }
    }
}

TEST_F(MenuBarWidgetTests, TriageWithoutRemindersShowsTheAllClear)
{
    RedozuMenuBarTriagePanel panel([](RedozuDashboardLaunchDestination) {});
    panel.setContent({}, sample(1000, 500), RedozuMenuBarStrings(AppLanguage::english));
    // isVisible() is true only once the parents are shown too, so the panel must be shown before
    // the check.
    panel.show();
    EXPECT_TRUE(panel.findChild<QWidget*>("emptyState")->isVisible());
    EXPECT_TRUE(panel.rows().empty());
    EXPECT_TRUE(panel.findChildren<QAbstractButton*>().isEmpty());
    const auto labels = panel.findChildren<RedozuLabel*>();
    const auto hasText = [&labels](const QString& text) {
        return std::any_of(labels.begin(), labels.end(), [&text](RedozuLabel* label) { return label->sourceText() == text; });
    };
    EXPECT_TRUE(hasText("Quick Triage"));
    EXPECT_TRUE(hasText("No alerts need review now"));
}

TEST_F(MenuBarWidgetTests, TriageRowsRouteEachKindToItsReviewSection)
{
    // Declared before the panel because the callback holds a reference to it and must not outlive
    // it.
    std::vector<RedozuDashboardLaunchDestination> opened;
    RedozuMenuBarTriagePanel panel([&opened](RedozuDashboardLaunchDestination destination) { opened.push_back(destination); });
    const std::vector<RedozuMenuBarReminder> reminders{
        {Kind::lowDiskSpace, Severity::warning},
        {Kind::highMemoryPressure, Severity::warning},
        {Kind::thermalPressure, Severity::critical},
    };
    const auto snapshot = sample(1000, 50, "High", "Critical");
    panel.setContent(reminders, snapshot, RedozuMenuBarStrings(AppLanguage::korean));
    panel.show();
    EXPECT_FALSE(panel.findChild<QWidget*>("emptyState")->isVisible());

    const auto rows = panel.rows();
    // Stops the test on a wrong count, since the loop uses the row index in arrays of three
    // entries.
    ASSERT_EQ(rows.size(), 3u);
    const char* names[] = {"lowDiskSpace", "highMemoryPressure", "thermalPressure"};
    const char* symbols[] = {"internaldrive", "memorychip", "thermometer.medium"};
    const char* titles[] = {"정리할 항목 검토", "메모리 분석 열기", "시스템 상태 보기"};
    // The first two reminders are warnings and expect caution; the critical one expects review.
    const RedozuDesign::PaletteColor colors[] = {&Palette::caution, &Palette::caution, &Palette::review};
    for (std::size_t index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(rows[index]->objectName(), names[index]);
        auto* symbol = rows[index]->findChild<SymbolView*>();
        EXPECT_EQ(symbol->symbol(), symbols[index]);
        EXPECT_TRUE(DesignTest::near(inkOf(*symbol), DesignTest::paletteColor(ColorScheme::light, colors[index]), 30))
            << names[index];
        EXPECT_EQ(rows[index]->findChild<RedozuMenuBarActionButton*>()->text(), titles[index]);
        // Clicking inside the loop fills the opened list in row order, so one comparison
        // afterwards covers both the destination and the order.
        QTest::mouseClick(rows[index]->findChild<RedozuMenuBarActionButton*>(), Qt::LeftButton);
    }
    EXPECT_EQ(opened, (std::vector{RedozuDashboardLaunchDestination::cleanupReview,
                                   RedozuDashboardLaunchDestination::memoryReview,
                                   RedozuDashboardLaunchDestination::systemReview}));
    EXPECT_EQ(rows[0]->accessibleName(), QString::fromStdString(RedozuMenuBarStrings(AppLanguage::korean)
                                                                    .reminderDetail(reminders[0], snapshot)));

    // The same kinds again keep their rows (and keyboard focus); a new list rebuilds them.
    panel.setContent(reminders, sample(1000, 40, "High", "Critical"), RedozuMenuBarStrings(AppLanguage::english));
    // Compares the row pointers, so equality means the same widgets were kept, while the next
    // check shows their text did change to English.
    EXPECT_EQ(panel.rows(), rows);
    EXPECT_EQ(panel.rows()[1]->findChild<RedozuMenuBarActionButton*>()->text(), "Open Memory Analysis");
    panel.setContent({reminders[2]}, snapshot, RedozuMenuBarStrings(AppLanguage::english));
    // Rows are fetched again because the earlier list may point to widgets the rebuild removed.
    ASSERT_EQ(panel.rows().size(), 1u);
    EXPECT_EQ(panel.rows()[0]->objectName(), "thermalPressure");
}

TEST_F(MenuBarWidgetTests, ButtonStyleLooks)
{
    struct Case {
        bool primary, enabled, pressed;
        double opacity, scale;
    };
    // Opacity follows enabled first: a disabled button stays at 0.48 even when pressed. Scale
    // follows pressed alone, so the last case pairs 0.48 with 0.985.
    const Case cases[] = {
        {true, true, false, 1, 1},       {true, true, true, 0.86, 0.985},  {true, false, false, 0.48, 1},
        {false, true, false, 1, 1},      {false, true, true, 0.86, 0.985}, {false, false, true, 0.48, 0.985},
    };
    for (const Case& c : cases) {
        const auto look = RedozuMenuBarActionButtonStyle{c.primary}.look(c.enabled, c.pressed);
        // The three flags print as digits, so 101 means primary, disabled and pressed.
        EXPECT_EQ(look.opacity, c.opacity) << c.primary << c.enabled << c.pressed;
        EXPECT_EQ(look.scale, c.scale) << c.primary << c.enabled << c.pressed;
        EXPECT_EQ(look.gradientFill, c.primary);
        EXPECT_EQ(look.outline.has_value(), !c.primary);
        EXPECT_EQ(look.foreground, c.primary ? &Palette::accentForeground : &Palette::ink);
    }

    // A secondary button in the dark scheme fills with the dark elevated1 and outlines in line.
    useScheme(ColorScheme::dark);
    RedozuMenuBarActionButton button(QStringLiteral("Review Cleanup"), false);
    // Keeps keyboard focus, and any look it brings, out of the rendered pixels.
    button.setFocusPolicy(Qt::NoFocus);
    const QImage image = DesignTest::render(button, {240, 38});
    // The sample point is at mid-height near the left, inside the fill and away from the border.
    EXPECT_TRUE(DesignTest::near(image.pixelColor(30, 19), DesignTest::paletteColor(ColorScheme::dark, &Palette::elevated1)));
    // The middle of the top edge avoids the corners; the wider tolerance allows for an outline
    // blended with its surroundings.
    EXPECT_TRUE(DesignTest::near(image.pixelColor(120, 0), DesignTest::paletteColor(ColorScheme::dark, &Palette::line), 40));
}
