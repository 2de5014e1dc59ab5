/*
 * Builds the system monitor page, the analysis page and the quit request panels on a
 * SystemScreenFixture and checks the texts, figures and button states they show. A test sets the
 * fixture's starting inputs, calls start(), and then constructs widgets on the fixture's insights
 * or relief view model, so inputs must be in place before start(). Sampling and quit requests
 * finish through the event loop, so tests wait on a signal before reading their outcome. Language
 * and text scale sit in the shared RedozuEnvironment and outlive a single test, which is why they
 * are put back afterwards.
 */
#include "../Home/HomeScreensFixture.h"
#include "Support/LayoutFit.h"
#include "Support/SystemScreenFixture.h"
#include "ZireviDU/Widgets/Design/MetricCardParts.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/ResourceMetricCard.h"
#include "ZireviDU/Widgets/Design/StorageSparklineView.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Screens/System/ResourceReliefPanel.h"
#include "ZireviDU/Widgets/Screens/System/SystemAnalysisPage.h"
#include "ZireviDU/Widgets/Screens/System/SystemMetricCards.h"
#include "ZireviDU/Widgets/Screens/System/SystemMonitorPage.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace ZireviDU;
using TestSupport::SystemScreenFixture;

namespace {

// Common base of the page and panel suites; the aliases below give each suite its own name in the
// test output while sharing this class. Only the language is reset here, so a test that changes
// the text scale has to restore it itself.
class EnglishEnvironment : public testing::Test {
protected:
    void SetUp() override { RedozuEnvironment::shared().setLanguage(AppLanguage::english); }
    // Runs after a failed ASSERT as well, so a test that stops while in German or Korean does not
    // pass that language on to the plain TEST cases, which have no SetUp of this kind.
    void TearDown() override { RedozuEnvironment::shared().setLanguage(AppLanguage::english); }
};

using SystemMonitorPageTest = EnglishEnvironment;

TEST_F(SystemMonitorPageTest, CardsShowTheSampleAndSwitchToSparklinesFromTwoSamples)
{
    SystemScreenFixture fixture;
    // The three series start with different lengths, CPU two, memory one and thermal none, so that
    // after the sample taken by start() the cards fall on both sides of the two-sample threshold.
    fixture.history = SystemMetricHistory::make({0.2, 0.3}, {0.5}, {});
    ASSERT_TRUE(fixture.start());
    SystemMonitorPage page(*fixture.insights);

    const auto& cards = page.cards();
    EXPECT_EQ(cards[0]->content().title, "CPU Load");
    EXPECT_EQ(cards[0]->content().value, "37%");
    EXPECT_EQ(cards[0]->content().subtitle, "1-min average 3.42 · 10 active cores");
    EXPECT_EQ(cards[0]->content().seriesAccessibilityLabel, "CPU Load trend");
    EXPECT_EQ(cards[0]->pill()->text(), "Trend");
    // The cast gives null for a chart of another class, so this checks that the card chose the
    // sparkline and not merely that it has some chart.
    EXPECT_NE(qobject_cast<StorageSparklineView*>(cards[0]->chart()), nullptr);
    // The refresh appended the sample to each series, so memory has two values too; thermal one.
    EXPECT_EQ(cards[1]->content().subtitle, "Estimated memory use: Moderate");
    EXPECT_EQ(cards[2]->content().value, "Fair");
    EXPECT_DOUBLE_EQ(cards[2]->content().progress, 0.48);
    EXPECT_EQ(cards[2]->content().series.size(), 1u);
    // With a single thermal value there is no trend to name, so the pill differs from the "Trend"
    // of the CPU card.
    EXPECT_EQ(cards[2]->pill()->text(), "Now");
    EXPECT_EQ(cards[3]->content().value, "3d 5h");
    EXPECT_DOUBLE_EQ(cards[3]->content().progress, 0.25);
    // The uptime card has no trend, and so no label for one that a screen reader could announce.
    EXPECT_TRUE(cards[3]->content().seriesAccessibilityLabel.isEmpty());
}

// Damaged stored data is backed up and the charts start again: both System screens with charts
// say so above them, in the person's language; with a readable history they say nothing.
TEST_F(SystemMonitorPageTest, ADamagedStoredHistoryIsSaidAboveTheCharts)
{
    SystemScreenFixture fixture;
    // A text stands where the series of CPU values belongs. It has to be set before start(), which
    // is when the stored history is read.
    fixture.storedHistoryData = "{\"cpuLoad\":\"oops\"}";
    ASSERT_TRUE(fixture.start());
    // The backup's key goes on after this prefix, so it is looked up by prefix. Exactly one copy
    // is expected, holding the stored bytes unchanged.
    const auto backups = fixture.preferences.keysStartingWith("redozu.systemMetricHistory.v1.malformedBackup.");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(fixture.preferences.data(backups[0]), *fixture.storedHistoryData);
    SystemMonitorPage monitor(*fixture.insights);
    SystemAnalysisPage analysis(*fixture.insights, ResourceReliefDisplayMetric::memory, nullptr);
    // The element type is spelled out because the two pointers have different classes, from which
    // no common type would be deduced.
    for (QWidget* page : std::initializer_list<QWidget*>{&monitor, &analysis}) {
        page->resize(900, 1400);
        // isVisible() below is true only when the ancestors are shown too, so the page must be
        // shown first.
        page->show();
        const auto* notice = page->findChild<RedozuLabel*>("metricHistoryNotice");
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
        // Only the start is compared, since the text continues with the rest of the backup's key.
        EXPECT_TRUE(notice->text().startsWith("The stored metric history could not be read, so the charts start again. "
                                              "What was stored holds entries Redozu does not expect. A copy is kept "
                                              "under the setting redozu.systemMetricHistory.v1.malformedBackup."))
            << notice->text().toStdString();
        const auto* card = page->findChild<ResourceMetricCard*>();
        ASSERT_NE(card, nullptr);
        // Both positions are mapped to the page because y() is relative to the direct parent, and
        // the notice and the card need not have the same one.
        EXPECT_LT(notice->mapTo(page, QPoint(0, 0)).y(), card->mapTo(page, QPoint(0, 0)).y()) << "above the charts";
    }
    // Said whole in the person's language: no words of the JSON reader's inside the sentence.
    RedozuEnvironment::shared().setLanguage(AppLanguage::german);
    // The page was built in English and is not rebuilt, so this also checks that an existing
    // notice is translated again when the language changes.
    const QString german = monitor.findChild<RedozuLabel*>("metricHistoryNotice")->text();
    EXPECT_TRUE(german.startsWith(QString::fromUtf8(
        "Der gespeicherte Messwertverlauf konnte nicht gelesen werden. Die Diagramme beginnen daher neu. Der "
        "gespeicherte Inhalt enthält Einträge, die Redozu nicht erwartet. Eine Kopie wird unter der Einstellung "
        "redozu.systemMetricHistory.v1.malformedBackup.")))
        << german.toStdString();
    EXPECT_FALSE(german.contains(QStringLiteral("type"))) << german.toStdString();

    SystemScreenFixture healthy;
    ASSERT_TRUE(healthy.start());
    SystemMonitorPage quiet(*healthy.insights);
    // This page is never shown, so isVisible() would be false whatever the notice does. isHidden()
    // on a child is true only when the child itself was hidden.
    EXPECT_TRUE(quiet.findChild<RedozuLabel*>("metricHistoryNotice")->isHidden());
}

TEST_F(SystemMonitorPageTest, ValuesWrapRatherThanBeingCutAtLargeText)
{
    RedozuEnvironment::shared().setTextScale(RedozuTextScale::extraLarge);
    for (const AppLanguage language : {AppLanguage::english, AppLanguage::japanese}) {
        RedozuEnvironment::shared().setLanguage(language);
        SystemScreenFixture fixture;
        ASSERT_TRUE(fixture.start());
        SystemMonitorPage page(*fixture.insights);
        // The memory value keeps each figure with its unit when it wraps.
        EXPECT_EQ(page.cards()[1]->content().value, QString::fromUtf8("23\u00A0GB / 32\u00A0GB"));
        for (const int width : {1240, 700}) {
            page.resize(width, 900);
            page.show();
            HomeScreensFixture::settle();
            HomeScreensFixture::settle();
            // Joining the texts and comparing with an empty string makes a failure print which
            // texts were clipped.
            EXPECT_EQ(HomeScreensFixture::clippedTexts(&page).join(" | ").toStdString(), "")
                << rawValue(language) << " " << width;
        }
    }
    // The base class does not restore the scale, so without this line later tests would lay out at
    // extra large text.
    RedozuEnvironment::shared().setTextScale(defaultTextScale);
}

// The texts of the cards drawn shorter than they are: a title cut beside its pill, a subtitle
// stopped at a line limit, a value cut after it shrank, a wrapped text given too little height.
QStringList shortenedCardTexts(const std::array<ResourceMetricCard*, 4>& cards)
{
    QStringList shortened;
    for (const ResourceMetricCard* card : cards) {
        for (const RedozuLabel* label : card->findChildren<RedozuLabel*>()) {
            // The two conditions catch different losses: text the label itself cut, and wrapped
            // text whose box is too low. A label that needs 60 pixels of height at its current
            // width but got 40 is listed by the second. Both depend on the final geometry, so
            // layouts must have settled before the call.
            if (label->isShortened() || label->height() < label->heightForWidth(label->width())) {
                shortened << label->sourceText();
            }
        }
    }
    return shortened;
}

// Cards side by side (the same top) of different heights, by title.
QStringList unevenRows(const std::array<ResourceMetricCard*, 4>& cards)
{
    QStringList uneven;
    for (const ResourceMetricCard* card : cards) {
        for (const ResourceMetricCard* other : cards) {
            // Each pair is compared from both sides, so two cards at the same y with heights 200
            // and 220 put both titles in the list. A title can appear more than once when a row
            // holds more than two cards.
            if (card != other && card->y() == other->y() && card->height() != other->height()) {
                uneven << card->content().title;
            }
        }
    }
    return uneven;
}

TEST_F(SystemMonitorPageTest, CardTextsShowWholeAtExtraLargeTextInEveryLanguage)
{
    // 1132: the page alone in the smallest window (1180 wide); 720: beside the widest sidebar in
    // it; 520: narrower than any window gives it.
    RedozuEnvironment::shared().setTextScale(RedozuTextScale::extraLarge);
    SystemScreenFixture fixture;
    ASSERT_TRUE(fixture.start());
    // One page serves every language and width, so the cards must also recover from the previous
    // round's layout, for instance when going from 520 back to 1132.
    SystemMonitorPage page(*fixture.insights);
    page.show();
    for (const AppLanguage language : allAppLanguages()) {
        RedozuEnvironment::shared().setLanguage(language);
        for (const int width : {1132, 720, 520}) {
            page.resize(width, 900);
            // Language and width have both changed by now, and the heights read below are only
            // meaningful once the layouts have caught up with them.
            TestSupport::settleLayouts();
            EXPECT_EQ(shortenedCardTexts(page.cards()).join(" | ").toStdString(), "") << rawValue(language) << " " << width;
            EXPECT_EQ(unevenRows(page.cards()).join(" | ").toStdString(), "") << rawValue(language) << " " << width;
            // The title shares its line with the pill wherever the grid could give it the room.
            if (width >= 720) {
                for (const ResourceMetricCard* card : page.cards()) {
                    EXPECT_TRUE(card->header()->badgeBesideTitle()) << card->content().title.toStdString();
                }
            }
        }
    }
    RedozuEnvironment::shared().setTextScale(defaultTextScale);
}

TEST_F(SystemMonitorPageTest, RefreshButtonTakesANewSampleAndTheCardsFollow)
{
    SystemScreenFixture fixture;
    ASSERT_TRUE(fixture.start());
    SystemMonitorPage page(*fixture.insights);
    EXPECT_EQ(page.refreshButton()->text(), "Refresh Metrics");
    // The change comes after start(), so the cards can show it only if the button really takes
    // another sample.
    fixture.setSample([](CleanerCore::SystemResourceSnapshot& sample) {
        sample.normalizedCPULoad = 0.9;
        sample.thermalState = "Critical";
    });
    // The spy is connected before the click so that the signal cannot slip by unseen.
    QSignalSpy sampled(fixture.insights.get(), &MacInsightsViewModel::currentSystemSnapshotChanged);
    page.refreshButton()->click();
    // wait() runs the event loop until the signal comes; 5000 milliseconds is the limit, not a
    // fixed delay.
    ASSERT_TRUE(sampled.wait(5000));
    EXPECT_EQ(page.cards()[0]->content().value, "90%");
    EXPECT_EQ(page.cards()[2]->content().value, "Critical");
}

// These functions receive the snapshot, the history and the language as arguments, so no page,
// fixture or shared language setting is involved.
TEST(SystemMetricCards, CardFiguresForDamagedSamples)
{
    CleanerCore::SystemResourceSnapshot snapshot;
    // A load above 1 is held at the top of the range: 1.7 must give "100%" and a full bar, not
    // "170%".
    snapshot.normalizedCPULoad = 1.7;
    // With no physical total, used memory has nothing to be divided by; the expected share is 0
    // even though 5 bytes are in use.
    snapshot.physicalMemoryBytes = 0;
    snapshot.usedMemoryBytes = 5;
    snapshot.thermalState = "Unknown";
    const auto cards = SystemMetricCards::systemMonitor(snapshot, {}, AppLanguage::english);
    EXPECT_EQ(cards[0].value, "100%");
    EXPECT_DOUBLE_EQ(cards[0].progress, 1);
    EXPECT_DOUBLE_EQ(cards[1].progress, 0);
    EXPECT_DOUBLE_EQ(cards[2].progress, 0.1);
    EXPECT_EQ(cards[2].value, "Unknown");

    const auto memory = SystemMetricCards::memoryAnalysis(snapshot, {}, AppLanguage::english);
    EXPECT_DOUBLE_EQ(memory[1].progress, 1);  // free memory bar full without a physical figure
    // The history passed in is empty, so the trend card reports that it is still collecting and
    // shows a small fixed bar in place of a direction.
    EXPECT_EQ(memory[3].value, "Collecting");
    EXPECT_DOUBLE_EQ(memory[3].progress, 0.15);
    EXPECT_EQ(memory[3].subtitle, "Needs at least two samples");

    EXPECT_EQ(SystemMetricCards::seriesLabel(QStringLiteral("CPU 부하"), AppLanguage::korean), "CPU 부하 추세");
}

using SystemAnalysisPageTest = EnglishEnvironment;

TEST_F(SystemAnalysisPageTest, HeaderPillsAndInterpretationFollowLevelAndTrend)
{
    SystemScreenFixture fixture;
    // Set before start(), so this load becomes the newest value of the history and decides both
    // the level and the trend.
    fixture.snapshot.normalizedCPULoad = 0.85;
    ASSERT_TRUE(fixture.start());
    SystemAnalysisPage cpu(*fixture.insights, ResourceReliefDisplayMetric::cpu, nullptr);
    EXPECT_EQ(cpu.pills()[0]->text(), "High");
    EXPECT_EQ(cpu.pills()[0]->kind(), RedozuPillKind::review);
    EXPECT_EQ(cpu.pills()[1]->text(), "Rising");  // 0.22 ... 0.85
    EXPECT_EQ(cpu.pills()[1]->kind(), RedozuPillKind::caution);
    EXPECT_EQ(cpu.pills()[2]->text(), "Safety mode");
    EXPECT_EQ(cpu.cards()[1]->content().value, "34%");  // 3.42 over 10 cores
    EXPECT_EQ(cpu.cards()[2]->content().value, "10 / 10");
    EXPECT_EQ(cpu.cards()[3]->content().value, "Rising");

    SystemAnalysisPage memory(*fixture.insights, ResourceReliefDisplayMetric::memory, nullptr);
    // 23 of 32 GB is about 72 percent. The level follows the metric of the page: the same fixture
    // gives "High" for CPU and "Elevated" here.
    EXPECT_EQ(memory.pills()[0]->text(), "Elevated");  // 23 of 32 GB, "Moderate"
    EXPECT_EQ(memory.cards()[0]->content().title, "Memory");
    EXPECT_EQ(memory.cards()[2]->content().tint.resolve(ColorScheme::light),
              RedozuEnvironment::toQColor(RedozuDesign::lightPalette().caution));
}

// The relief panels of both sections on one fixture, with a dialog presenter of their own.
struct ReliefPanels {
    // Held by reference, so the fixture must be declared before the panels and outlive them.
    SystemScreenFixture& fixture;
    QWidget window;
    // The lambda keeps this object's address, so the struct must stay where it was built; its
    // QWidget member already rules out copying and moving.
    DashboardDialogsPresenter dialogs{[this] { return &window; }};
    // Both panels are children of the window, which deletes them, so there is no delete here.
    ResourceReliefPanel* cpu;
    ResourceReliefPanel* memory;

    explicit ReliefPanels(SystemScreenFixture& fixture) : fixture(fixture)
    {
        // Both panels receive the same relief view model. That is what makes a tick in one section
        // appear in the other.
        cpu = new ResourceReliefPanel({*fixture.relief, fixture.insights.get(), nullptr, &dialogs},
                                      ResourceReliefDisplayMetric::cpu, &window);
        memory = new ResourceReliefPanel({*fixture.relief, fixture.insights.get(), nullptr, &dialogs},
                                         ResourceReliefDisplayMetric::memory, &window);
    }
};

// Names follow the order of the toggles, so comparing the result checks both the contents and the
// sorting of a panel.
std::vector<QString> rowNames(const ResourceReliefPanel& panel)
{
    std::vector<QString> names;
    for (const QAbstractButton* toggle : panel.candidateToggles()) {
        names.push_back(toggle->accessibleName());
    }
    return names;
}

using ResourceReliefPanelTest = EnglishEnvironment;

TEST_F(ResourceReliefPanelTest, ListsByMetricAndSharesOneSelection)
{
    SystemScreenFixture fixture;
    ASSERT_TRUE(fixture.start());
    ReliefPanels panels(fixture);

    EXPECT_EQ(rowNames(*panels.cpu), (std::vector<QString>{"Builder", "Firefox", "Helper", "Rhythmbox", "Shotwell"}));
    EXPECT_EQ(rowNames(*panels.memory), (std::vector<QString>{"Shotwell", "Builder", "Firefox", "Rhythmbox", "Helper"}));
    // The helper is still listed, with its reason in the description, but it cannot be ticked for
    // a quit request.
    EXPECT_FALSE(panels.cpu->candidateToggles()[2]->isEnabled());  // a background helper
    EXPECT_TRUE(panels.cpu->candidateToggles()[2]->accessibleDescription().endsWith("Background process"));
    EXPECT_EQ(panels.cpu->quitButton()->text(), "Select Apps to Request Quit");
    EXPECT_FALSE(panels.cpu->quitButton()->isEnabled());

    panels.cpu->candidateToggles()[0]->click();  // Builder
    // Builder is row 0 by CPU and row 1 by memory, so the selection has to follow the app and not
    // the row position.
    EXPECT_TRUE(panels.memory->candidateToggles()[1]->isChecked());
    EXPECT_EQ(panels.memory->quitButton()->text(), "Request Quit (1)");
    EXPECT_TRUE(panels.memory->quitButton()->isEnabled());
}

TEST_F(ResourceReliefPanelTest, ConfirmationNamesTheAppsAndOnlyThoseAreAsked)
{
    SystemScreenFixture fixture;
    ASSERT_TRUE(fixture.start());
    ReliefPanels panels(fixture);
    panels.cpu->candidateToggles()[0]->click();     // Builder, seen on this section
    panels.memory->candidateToggles()[0]->click();  // Shotwell, last on the CPU list

    panels.cpu->quitButton()->click();
    // The click returns while the dialog is still open, which lets the test read it and change the
    // selection behind it.
    QMessageBox* box = panels.dialogs.current();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Request Quit for Selected Apps?");
    // The selection was made across two panels, yet the dialog opened from the CPU section names
    // both apps.
    EXPECT_TRUE(box->informativeText().endsWith("\n\nBuilder\nShotwell")) << box->informativeText().toStdString();
    // Enter presses the default button, so an unthinking key press sends no request.
    EXPECT_EQ(box->defaultButton()->text(), "Cancel");

    // Selected while the dialog was open: not named, so not asked.
    for (const auto& candidate : fixture.relief->candidates()) {
        if (candidate.displayName == "Firefox") {
            // Goes straight to the view model, as a change made elsewhere would, so three apps are
            // now selected while the dialog names two.
            fixture.relief->setSelected(candidate, true);
        }
    }
    QSignalSpy finished(fixture.relief.get(), &MacResourceReliefViewModel::quitRequestsFinished);
    for (QAbstractButton* button : box->buttons()) {
        // The button is found by its role, so a wrong label fails the text check instead of
        // leaving the button unfound.
        if (box->buttonRole(button) == QMessageBox::DestructiveRole) {
            // The count stays at 2 because it belongs to the apps the dialog named, not to the
            // current selection.
            EXPECT_EQ(button->text(), "Send Quit Request (2)");
            button->click();
        }
    }
    ASSERT_TRUE(finished.wait(5000));
    auto asked = fixture.quitRequests();
    // The order in which the requests go out is not part of the expectation, so the identifiers
    // are sorted first. The same holds for the result texts below.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::int32_t>{501, 503}));
    auto results = panels.cpu->resultTexts();
    std::sort(results.begin(), results.end());
    EXPECT_EQ(results, (std::vector<QString>{"Sent a normal quit request to Builder.",
                                             "Sent a normal quit request to Shotwell."}));
}

TEST_F(ResourceReliefPanelTest, ConfirmationTitleAsksInKorean)
{
    // Set before the panels and the dialog exist, so their texts are made in Korean from the
    // start.
    RedozuEnvironment::shared().setLanguage(AppLanguage::korean);
    SystemScreenFixture fixture;
    ASSERT_TRUE(fixture.start());
    ReliefPanels panels(fixture);
    panels.cpu->candidateToggles()[0]->click();
    panels.cpu->quitButton()->click();
    QMessageBox* box = panels.dialogs.current();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QString::fromUtf8("선택한 앱에 종료를 요청할까요?"));
    EXPECT_EQ(box->defaultButton()->text(), QString::fromUtf8("취소"));
}

TEST_F(ResourceReliefPanelTest, ShowsAtMostEightRowsAndSixResults)
{
    SystemScreenFixture fixture;
    fixture.shared->applications.clear();
    for (int index = 0; index < 12; ++index) {
        // Gives App0 to App11 the identifiers 600 to 611 and CPU loads rising from 0.01 to 0.12,
        // so App11 must lead the CPU list.
        fixture.shared->applications.push_back(
            SystemScreenFixture::application("App" + std::to_string(index), 600 + index, 0.01 * (index + 1), 0.01));
    }
    ASSERT_TRUE(fixture.start());
    for (const auto& candidate : fixture.relief->candidates()) {
        // Selects 600 to 608, nine apps, App0 to App8. The eight rows by CPU are App11 down to
        // App4, so four of the selected apps have no row.
        if (candidate.processIdentifier < 609) {
            fixture.relief->setSelected(candidate, true);
        }
    }
    ReliefPanels panels(fixture);
    EXPECT_EQ(panels.cpu->candidateToggles().size(), 8u);
    EXPECT_EQ(panels.cpu->candidateToggles().front()->accessibleName(), "App11");
    // The count covers the selected apps without a row as well: nine, although only eight rows are
    // shown.
    EXPECT_EQ(panels.cpu->quitButton()->text(), "Request Quit (9)");

    QSignalSpy finished(fixture.relief.get(), &MacResourceReliefViewModel::quitRequestsFinished);
    // Asks the view model directly, without the dialog, since only the number of results matters
    // here.
    ASSERT_TRUE(fixture.relief->requestQuitForSelection());
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(fixture.relief->lastResults().size(), 9u);
    // The limit of six belongs to the panel's display; the view model above still keeps all nine
    // results.
    EXPECT_EQ(panels.cpu->resultTexts().size(), 6u);
}

TEST_F(ResourceReliefPanelTest, EmptyListAndSandboxBox)
{
    SystemScreenFixture empty;
    empty.shared->applications.clear();
    ASSERT_TRUE(empty.start());
    ReliefPanels emptyPanels(empty);
    EXPECT_EQ(emptyPanels.cpu->emptyText(), "No regular app candidates are available for quit requests.");
    EXPECT_FALSE(emptyPanels.cpu->quitButton()->isEnabled());

    SystemScreenFixture sandboxed;
    sandboxed.capability = CleanerCore::ResourceReliefCapability::appSandbox;
    ASSERT_TRUE(sandboxed.start());
    ReliefPanels panels(sandboxed);
    // The window is never shown, so the check asks whether the box was hidden itself, not whether
    // it is on screen.
    EXPECT_FALSE(panels.cpu->unavailableBox()->isHidden());
    // The button may be hidden itself or sit in a hidden container. isVisibleTo() covers the
    // second case by asking whether it would appear if the panel were shown.
    EXPECT_TRUE(panels.cpu->quitButton()->isHidden() || !panels.cpu->quitButton()->isVisibleTo(panels.cpu));
}

}  // namespace
