/*
 * Builds the review panels on one dashboard state with in-memory preferences and checks both
 * directions: clicks change the preferences or the selected section, and stored values or new disk
 * readings change what the panels show. The panels get their state through a shared services
 * object, and the timeline tests also give it a disk model. A panel reads its services when it is
 * built, so stored values and the disk model are set up first. The language environment is shared
 * by the whole process and is set to English before each fixture test.
 */
#include "Platform/Preferences/InMemoryPreferences.h"
#include "Support/LayoutFit.h"
#include "ZireviDU/Core/Advice/CleanupReviewPreferencesStore.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Screens/Review/AdvisorySectionHeader.h"
#include "ZireviDU/Widgets/Screens/Review/ProjectAdvisoryPanel.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewEvidenceSummaryPanel.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewScreenServices.h"
#include "ZireviDU/Widgets/Screens/Review/SafetyReviewPanel.h"
#include "ZireviDU/Widgets/Screens/Review/SmartCleanupCoachPanel.h"
#include "ZireviDU/Widgets/Screens/Review/StorageTimelinePanel.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/System/DiskCapacityModel.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

using namespace ZireviDU;
using Key = CleanupReviewPreferencesStore;

namespace {

// A window's state on in-memory preferences, without scan models: every feed reads empty.
struct ReviewFixture : testing::Test {
    // The order is needed: the state is built on the preferences and the services on the state,
    // and they are destroyed in reverse.
    Platform::InMemoryPreferences preferences;
    DashboardRootState state{preferences, {"en"}};
    ReviewScreenServices services{state};

    void SetUp() override { RedozuEnvironment::shared().setLanguage(AppLanguage::english); }
};

TEST(AdvisorySectionHeaderTest, StacksTheTrailingElementWhenTheWidthShrinks)
{
    AdvisorySectionHeader header(new RedozuPill(QStringLiteral("Review first"), RedozuPillKind::accent));
    header.setTexts(QStringLiteral("Storage Evidence Timeline"), QStringLiteral("A long body that wraps as needed."));
    header.resize(900, 200);
    header.show();
    // A resize only schedules layout work, so the arrangement is read after the layouts have
    // settled. Going back to 900 at the end shows that stacking is undone when the width returns.
    TestSupport::settleLayouts();
    EXPECT_TRUE(header.isSideBySide());
    header.resize(260, 300);
    TestSupport::settleLayouts();
    EXPECT_FALSE(header.isSideBySide());
    header.resize(900, 200);
    TestSupport::settleLayouts();
    EXPECT_TRUE(header.isSideBySide());
}

using SafetyReviewPanelTest = ReviewFixture;

TEST_F(SafetyReviewPanelTest, WritesTheThreePreferencesAndFollowsThem)
{
    SafetyReviewPanel panel(services);
    // No review date is stored yet, so there is nothing to count the next reminder from.
    EXPECT_EQ(panel.statusText(), "Complete one review to calculate the next reminder.");
    EXPECT_TRUE(panel.cadenceButtons()[1]->isChecked());  // weekly by default

    // The buttons run off, weekly, monthly. Monthly is chosen before the review is marked, which
    // is why the reminder below says 30 days.
    panel.cadenceButtons()[2]->click();
    EXPECT_EQ(preferences.string(Key::cadenceDefaultsKey), "monthly");
    panel.markReviewedButton()->click();
    const auto stored = preferences.doubleValue(Key::lastReviewedAtDefaultsKey);
    ASSERT_TRUE(stored.has_value());
    // The stored value is in Unix seconds. The test cannot know the exact moment of the click, so
    // it accepts up to a minute of difference.
    EXPECT_LT(std::abs(*stored - Platform::Date::now().unixSeconds()), 60);
    EXPECT_EQ(panel.statusText(), "Next safety review reminder in 30 days.");

    panel.cadenceButtons()[0]->click();
    EXPECT_EQ(preferences.string(Key::cadenceDefaultsKey), "off");
    // The review date is still stored, but a cadence that is off takes precedence over it in the
    // status text.
    EXPECT_EQ(panel.statusText(), "Review cadence is off.");

    // The first row is the default profile. Picking the third must also clear it, as just one
    // profile can be chosen.
    EXPECT_TRUE(panel.profileRows()[0]->isChecked());
    panel.profileRows()[2]->click();
    EXPECT_EQ(preferences.string(Key::selectedProfileIDDefaultsKey), "developerCaches");
    EXPECT_FALSE(panel.profileRows()[0]->isChecked());
    EXPECT_TRUE(panel.profileRows()[2]->isChecked());

    panel.openButton()->click();
    EXPECT_EQ(state.selectedSection(), MacDashboardSection::cleanup);
    EXPECT_EQ(panel.movedText(), panel.recoveredText());  // nothing recorded: both zero
}

// The cadence and the profiles are each a radio group named by its card's heading, with the
// keyboard model of every group of choices: one Tab stop, the arrows move and choose.
TEST_F(SafetyReviewPanelTest, CadenceAndProfilesAreRadioGroupsNamedByTheirHeadings)
{
    SafetyReviewPanel panel(services);
    panel.resize(900, 1200);
    panel.show();
    // Keyboard focus is reported only inside an active window, so without this the focus checks
    // below could fail whatever the panel does.
    QApplication::setActiveWindow(&panel);
    // The pairs hold pointers to the panel's own arrays, so the panel has to outlive this table.
    const std::array<std::pair<const std::array<QPushButton*, 3>*, const char*>, 2> groups{
        {{&panel.cadenceButtons(), "Review cadence"}, {&panel.profileRows(), "Cleanup Profiles"}}};
    for (const auto& [buttons, heading] : groups) {
        int stops = 0;
        for (QPushButton* button : *buttons) {
            QAccessibleInterface* choice = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(choice, nullptr) << heading;
            EXPECT_EQ(choice->role(), QAccessible::RadioButton) << heading;
            EXPECT_EQ(choice->state().checked, button->isChecked()) << heading;
            // The focus policy is a set of flags, so the Tab bit is tested by itself; a button
            // that also takes click focus still counts as a stop.
            stops += (button->focusPolicy() & Qt::TabFocus) == Qt::TabFocus ? 1 : 0;
            // The grouping element need not be the direct parent, so the search climbs until it
            // finds one or runs out of ancestors.
            QAccessibleInterface* group = choice->parent();
            while (group != nullptr && group->role() != QAccessible::Grouping) {
                group = group->parent();
            }
            ASSERT_NE(group, nullptr) << heading;
            EXPECT_EQ(group->text(QAccessible::Name), QString::fromLatin1(heading));
        }
        // Only one of the three buttons takes Tab, so Tab passes the group in one step and the
        // arrows do the moving inside it.
        EXPECT_EQ(stops, 1) << heading;
        // The result is dereferenced at once, so this relies on one button of the group being
        // checked already.
        QPushButton* checked = *std::find_if(buttons->begin(), buttons->end(), [](QPushButton* b) { return b->isChecked(); });
        const auto at = std::find(buttons->begin(), buttons->end(), checked) - buttons->begin();
        checked->setFocus(Qt::TabFocusReason);
        QTest::keyClick(checked, Qt::Key_Down);
        // The index wraps from the last button to the first. Here cadence goes from 1, weekly, to
        // 2, monthly, and the profile from 0 to 1, downloads, which are the two values read back
        // from the preferences at the end.
        QPushButton* next = (*buttons)[static_cast<std::size_t>((at + 1) % 3)];
        EXPECT_TRUE(next->isChecked()) << heading;
        EXPECT_EQ(QApplication::focusWidget(), next) << heading;
        // The Tab stop has to move along with the choice, or Tab would later return to an
        // unchecked button.
        EXPECT_TRUE((next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) << heading;
    }
    EXPECT_EQ(preferences.string(Key::cadenceDefaultsKey), "monthly");
    EXPECT_EQ(preferences.string(Key::selectedProfileIDDefaultsKey), "downloads");
}

TEST_F(SafetyReviewPanelTest, AClickAnywhereOnAProfileRowPicksIt)
{
    SafetyReviewPanel panel(services);
    panel.resize(900, 1200);
    panel.show();
    // The click is sent to the row and not to the button in it, so the row has to pass the choice
    // on by itself.
    QWidget* row = panel.profileRows()[1]->parentWidget();
    ASSERT_NE(row, nullptr);
    // Far from the small mark: on the row's right side.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 12, row->height() / 2));
    EXPECT_EQ(preferences.string(Key::selectedProfileIDDefaultsKey), "downloads");
    EXPECT_TRUE(panel.profileRows()[1]->isChecked());
}

TEST_F(SafetyReviewPanelTest, AnUnknownProfileReadsAsBalanced)
{
    // Stored before the panel is built, so this is the value it starts from. It matches no profile
    // and the panel falls back to the first row.
    preferences.setString(Key::selectedProfileIDDefaultsKey, "everything");
    SafetyReviewPanel panel(services);
    EXPECT_TRUE(panel.profileRows()[0]->isChecked());
    EXPECT_FALSE(panel.profileRows()[1]->isChecked());
}

using StorageTimelinePanelTest = ReviewFixture;

TEST_F(StorageTimelinePanelTest, CardsFollowTheFeedAndOnlyActionablePointsGetAButton)
{
    // No disk model is set at this point, so the timeline has no reading to make a card from.
    StorageTimelinePanel empty(services);
    EXPECT_TRUE(empty.points().empty());

    DiskCapacityModel disk([] { return DiskCapacitySnapshot{1000, 100}; });
    // The spy is connected before the refresh so that it cannot miss the signal. The reading
    // counts as available once the signal has arrived, with five seconds as the limit.
    QSignalSpy measured(&disk, &DiskCapacityModel::capacityChanged);
    disk.refresh();
    ASSERT_TRUE(measured.wait(5000));
    services.disk = &disk;
    StorageTimelinePanel panel(services);
    ASSERT_EQ(panel.points().size(), 2u);
    EXPECT_EQ(panel.points()[0].id, "current-storage");
    // The buttons run parallel to the points, with a null entry for a point that has nothing to
    // open, so an index is valid in both lists but the button must be checked before use.
    EXPECT_EQ(panel.openButtons()[0], nullptr);
    EXPECT_EQ(panel.openButtons()[1], nullptr);  // low space, but nothing to review yet

    EXPECT_EQ(StorageTimelinePanel::openTitle(MacDashboardSection::cleanup), "Open Cleanup Review");
    RedozuEnvironment::shared().setLanguage(AppLanguage::korean);
    EXPECT_EQ(StorageTimelinePanel::openTitle(MacDashboardSection::cleanup), "정리 항목 검토 열기");
    RedozuEnvironment::shared().setLanguage(AppLanguage::english);
}

// The free space moves with every file written: a new reading on the same cards changes their
// texts and keeps the cards themselves, so a button a person has tabbed to keeps the focus.
TEST_F(StorageTimelinePanelTest, ANewReadingOfTheSameCardsChangesTheirTextsInPlace)
{
    constexpr std::int64_t gigabyte = 1'000'000'000;
    std::int64_t free = 100 * gigabyte;
    // The reader captures the variable by reference, so changing it and refreshing gives a new
    // reading from the same model: first 100 of 1000 GB free, or 10%, then 93, or 9.3%.
    DiskCapacityModel disk([&free] { return DiskCapacitySnapshot{1000 * gigabyte, free}; });
    QSignalSpy measured(&disk, &DiskCapacityModel::capacityChanged);
    disk.refresh();
    ASSERT_TRUE(measured.wait(5000));
    services.disk = &disk;
    StorageTimelinePanel panel(services);
    const auto labelsBefore = panel.findChildren<RedozuLabel*>();
    auto shownTexts = [&panel] {
        QStringList texts;
        for (const RedozuLabel* label : panel.findChildren<RedozuLabel*>())
            texts << label->sourceText();
        return texts;
    };
    const QStringList textsBefore = shownTexts();

    free = 93 * gigabyte;
    disk.refresh();
    ASSERT_TRUE(measured.wait(5000));
    // Widgets dropped with deleteLater remain children until this event is handled. Flushing it
    // first makes the list below show what the panel really kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // This compares pointers and their order, so labels rebuilt with equal texts would still fail.
    EXPECT_EQ(panel.findChildren<RedozuLabel*>(), labelsBefore);
    EXPECT_NE(shownTexts(), textsBefore);
}

using SmartCleanupCoachPanelTest = ReviewFixture;

TEST_F(SmartCleanupCoachPanelTest, CardButtonsOpenTheirSections)
{
    SmartCleanupCoachPanel panel(services);
    ASSERT_FALSE(panel.recommendations().empty());
    ASSERT_EQ(panel.actionButtons().size(), panel.recommendations().size());
    for (std::size_t index = 0; index < panel.actionButtons().size(); ++index) {
        // Going back to the dashboard before each click keeps the section opened by the previous
        // card from satisfying the check for this one.
        state.setSelectedSection(MacDashboardSection::dashboard);
        panel.actionButtons()[index]->click();
        EXPECT_EQ(state.selectedSection(), panel.recommendations()[index].action.destination);
    }
    // The comparison is by palette entry and not by colour value, so two entries with the same
    // colour would still be told apart.
    EXPECT_EQ(SmartCleanupCoachPanel::tint(StorageRecommendation::Kind::scanPrimer), &RedozuDesign::Palette::safe);
    EXPECT_EQ(SmartCleanupCoachPanel::tint(StorageRecommendation::Kind::downloadsReview),
              &RedozuDesign::Palette::heatmapMid);
}

using ReviewEvidenceSummaryPanelTest = ReviewFixture;

TEST_F(ReviewEvidenceSummaryPanelTest, FirstRunItemsOpenTheirSections)
{
    ReviewEvidenceSummaryPanel panel(services);
    // The positions are fixed: the review reminder, then the storage evidence, then the project
    // folder. The reference points into the panel and is valid only while the panel lives.
    const auto& items = panel.items();
    EXPECT_EQ(items[0].body->sourceText(), "Complete one review to calculate the next reminder.");
    EXPECT_EQ(items[1].body->sourceText(),
              "No storage-evidence events yet. Scans and cleanup records appear separately when recorded.");
    EXPECT_EQ(items[1].button->text(), "Open Review & Evidence");
    EXPECT_EQ(items[1].tint, &RedozuDesign::Palette::safe);
    EXPECT_EQ(items[2].button->text(), "Project folder settings");
    // The header opens the same page under the same words: each card's button says its card.
    for (const auto& item : items) {
        EXPECT_EQ(item.button->accessibleDescription(), item.title->sourceText());
    }

    // Each click leads to a different section than the one before it, so no reset is needed
    // between the checks.
    items[1].button->click();
    EXPECT_EQ(state.selectedSection(), MacDashboardSection::reviewEvidence);
    items[2].button->click();
    EXPECT_EQ(state.selectedSection(), MacDashboardSection::settings);
    items[0].button->click();
    EXPECT_EQ(state.selectedSection(), MacDashboardSection::cleanup);
}

using ProjectAdvisoryPanelTest = ReviewFixture;

TEST_F(ProjectAdvisoryPanelTest, WithoutFindingsAsksForAProjectFolder)
{
    ProjectAdvisoryPanel panel(services);
    // Without findings there are neither figures nor rows, only the text that tells the user what
    // to do first.
    EXPECT_TRUE(panel.metricValues().empty());
    EXPECT_EQ(panel.findingRowCount(), 0u);
    EXPECT_EQ(panel.emptyBody(),
              "Add a project folder in Settings, then run a manual scan to show project-local artifact guidance.");
    panel.openSettingsButton()->click();
    EXPECT_EQ(state.selectedSection(), MacDashboardSection::settings);
    panel.openReviewButton()->click();
    EXPECT_EQ(state.selectedSection(), MacDashboardSection::cleanup);
}

}  // namespace
