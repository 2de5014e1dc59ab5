/*
 * Drives the settings page in two ways: inside a whole window, where its pickers must change
 * preferences and the shared environment at once, and alone over a real cleanup view model, where
 * its ignore list must start scans under the right conditions. Changes reach the page through
 * queued rebuilds, so the tests settle before reading it again and often look widgets up anew.
 * Tests that alter the shared environment put its language, text size or appearance back before
 * they end.
 */
#include "HomeScreensFixture.h"

#include "ZireviDUState/Cleanup/CleanerViewModelFixture.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"
#include "ZireviDU/Widgets/Design/RedozuSegmentedControl.h"
#include "ZireviDU/Widgets/Screens/Home/SettingsPage.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"

#include "Support/InView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QPushButton>

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

// The settings section in the whole window, so the window's environment follows its pickers.
struct SettingsWindowFixture : HomeScreensFixture {
    // The section can be selected only once the view exists, and settle() then lets its page
    // appear, so page() is usable when the constructor returns.
    SettingsWindowFixture()
    {
        buildView(dashboardPages());
        state->setSelectedSection(MacDashboardSection::settings);
        settle();
    }
    // Asks for the current section at each call, so it means the settings page only while that
    // section stays selected.
    QWidget& page() { return *view->content()->currentSection()->screen(); }
};

// Settings over a real cleanup view model with two snoozed candidates.
struct IgnoreListFixture : HomeScreensFixture {
    IgnoreListFixture()
    {
        // The file names become the candidate names that the snoozes and the row names below refer
        // to.
        cleanup.tree.file("home/tester/.cache/alpha", 4096).file("home/tester/.cache/beta", 8192);
        cleanup.start();
        // The scan has to finish before candidateNamed() can find anything. EXPECT is used because
        // GoogleTest's fatal assertions do not work in a constructor.
        EXPECT_TRUE(cleanup.scanCacheAndWait());
        cleanup.model->snoozeCandidate(cleanup.candidateNamed("alpha"), CleanupIgnoreDuration::untilShownAgain);
        cleanup.model->snoozeCandidate(cleanup.candidateNamed("beta"), CleanupIgnoreDuration::oneWeek);
        dependencies.cleanerViewModel = cleanup.model.get();
        // Set before the page is made, since the page receives its view model through this
        // context.
        context.dependencies = &dependencies;
        settings = std::make_unique<SettingsPage>(context);
    }
    // Names the rows by their buttons' accessible names, for example "Show Again: alpha". An empty
    // result means that no row is left.
    QStringList rowNames()
    {
        QStringList names;
        for (auto* button : settings->findChildren<QPushButton*>("showAgain"))
            names << button->accessibleName();
        return names;
    }
    CleanerViewModelFixture cleanup;
    VarOzezuroDashboardDependencies dependencies;
    // Declared last and so destroyed first, while the view model and the dependencies it reads
    // still exist.
    std::unique_ptr<SettingsPage> settings;
};

TEST(SettingsPage, AppearanceTextSizeAndLanguageChangeTheWindowAtOnce)
{
    SettingsWindowFixture frame;
    auto& environment = RedozuEnvironment::shared();
    auto* appearance = frame.page().findChild<RedozuSegmentedControl*>("appearancePicker");
    ASSERT_NE(appearance, nullptr);
    EXPECT_EQ(appearance->selected(), 0) << "System on first run";
    EXPECT_EQ(frame.page().findChild<RedozuSegmentedControl*>("textScalePicker")->selected(), 1) << "Large on first run";

    // Choices count from 0, and 2 is the dark one. Its effect is checked in three places: the
    // stored preference, the environment, and the pill on the page.
    appearance->choose(2);
    HomeScreensFixture::settle();
    EXPECT_EQ(frame.preferences.string("redozu.appearanceMode"), "dark");
    EXPECT_TRUE(environment.isDark());
    EXPECT_EQ(frame.page().findChild<RedozuPill*>("effectiveAppearance")->text(), "Dark");

    frame.page().findChild<RedozuSegmentedControl*>("textScalePicker")->choose(2);
    HomeScreensFixture::settle();
    EXPECT_EQ(frame.preferences.string("redozu.textScale"), "extraLarge");
    EXPECT_EQ(environment.textScale(), RedozuTextScale::extraLarge);
    // Segments are named after their picker and index. The expected size is the base size of 13
    // passed through the current text scale, so it holds whatever factor that scale uses.
    EXPECT_EQ(frame.page().findChild<QPushButton*>("textScalePicker-2")->font().pixelSize(), environment.pixelSize(13))
        << "the pickers grow with the text";
    EXPECT_EQ(frame.page().findChild<QComboBox*>("settingsLanguageMenu")->font().pixelSize(), environment.pixelSize(13));

    auto* menu = frame.page().findChild<QComboBox*>("settingsLanguageMenu");
    menu->setCurrentIndex(0);  // 한국어
    // Changing the index alone does not emit activated, the signal Qt sends for a user's choice,
    // so it is emitted by hand.
    emit menu->activated(0);
    HomeScreensFixture::settle();
    EXPECT_EQ(frame.preferences.string("redozu.language"), "ko");
    EXPECT_EQ(environment.language(), AppLanguage::korean);
    EXPECT_EQ(frame.page().findChild<RedozuPill*>("effectiveAppearance")->text(), "다크");

    // The environment outlives this window. Choice 1 is explicitly not dark, so the check below
    // does not depend on the desktop's own appearance, as it would with the System choice.
    frame.page().findChild<RedozuSegmentedControl*>("appearancePicker")->choose(1);
    HomeScreensFixture::settle();
    EXPECT_FALSE(environment.isDark());
    // Choice 1 is Large, the size found on first run.
    frame.page().findChild<RedozuSegmentedControl*>("textScalePicker")->choose(1);
    frame.state->setLanguage(AppLanguage::english);
    HomeScreensFixture::settle();
}

// The arrow keys in the text size group choose a size while the focus stays on the very segment
// the person moved to (a screen reader keeps reading it; a page made again would hand it a new
// object) and that segment stays in view as the page grows with its texts.
TEST(SettingsPage, TextSizeChosenWithTheArrowsKeepsItsFocusedSegmentInView)
{
    SettingsWindowFixture frame;
    frame.window->resize(1180, 780);
    frame.window->show();
    HomeScreensFixture::settle();
    // The screen has to be the scroll area itself, since keeping a segment in view means scrolling
    // this page.
    auto* page = qobject_cast<QScrollArea*>(&frame.page());
    ASSERT_NE(page, nullptr);
    auto* picker = page->findChild<RedozuSegmentedControl*>("textScalePicker");
    ASSERT_NE(picker, nullptr);
    // Segment 1 is the selected size, so giving it the focus does not change the text yet.
    QPointer<QAbstractButton> large = picker->segments()[1];
    large->setFocus(Qt::TabFocusReason);
    HomeScreensFixture::settle();
    // Starting from segment 1 the focus goes to 2, back to 1 and to 2 again, so the page grows,
    // shrinks and grows while the segment must stay in view.
    for (const int step : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Right}) {
        // Asks the window rather than QApplication, because a window remembers its focus widget
        // even when it is not the active one.
        QWidget* before = frame.window->focusWidget();
        ASSERT_NE(before, nullptr);
        // Watches the segment being left: a picker made again would delete it and turn this
        // pointer null.
        QPointer<QWidget> focused = before;
        QTest::keyClick(before, static_cast<Qt::Key>(step));
        HomeScreensFixture::settle();
        QWidget* after = frame.window->focusWidget();
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, before) << "the arrow moved to the next segment";
        EXPECT_TRUE(picker->isAncestorOf(after)) << "the focus stays in the picker made at first";
        EXPECT_FALSE(after->accessibleName().isEmpty());
        EXPECT_TRUE(TestSupport::isWhollyInView(*after)) << "segment " << after->objectName().toStdString();
        EXPECT_FALSE(focused.isNull()) << "the segment left was kept";
    }
    // The last step was to the right, so the size must be the one of segment 2. This shows that
    // the arrows choose a size and do not merely move the focus.
    EXPECT_EQ(RedozuEnvironment::shared().textScale(), RedozuTextScale::extraLarge);
    // Back to Large, so the tests that follow do not start with the bigger text.
    picker->choose(1);
    HomeScreensFixture::settle();
}

// The appearance label shares its line with the pill after it; with room to spare it stays on one
// line (German and French once broke their last word onto a second line).
TEST(SettingsPage, AppearanceLabelStaysOnOneLineWhenItHasRoom)
{
    SettingsWindowFixture frame;
    frame.window->resize(1240, 820);
    frame.window->show();
    for (AppLanguage language : {AppLanguage::german, AppLanguage::french, AppLanguage::spanish}) {
        frame.state->setLanguage(language);
        HomeScreensFixture::settle();
        // Looked up again in each language, because the change may have rebuilt the row.
        auto* pill = frame.page().findChild<RedozuPill*>("effectiveAppearance");
        ASSERT_NE(pill, nullptr);
        const QList<RedozuLabel*> labels = pill->parentWidget()->findChildren<RedozuLabel*>();
        // Exactly one label beside the pill makes sure that the height measured below belongs to
        // the appearance label.
        ASSERT_EQ(labels.size(), 1);
        const RedozuLabel& label = *labels.front();
        SCOPED_TRACE(label.sourceText().toStdString());
        // A label on one line is lower than two line spacings even with a little padding. With a
        // spacing of 16 the limit is 32, which a second line would reach.
        EXPECT_LT(label.height(), 2 * label.fontMetrics().lineSpacing());
    }
    frame.state->setLanguage(AppLanguage::english);
    HomeScreensFixture::settle();
}

TEST(SettingsPage, ShowAgainScansOnlyWhenTheSnoozeWasRemoved)
{
    IgnoreListFixture frame;
    frame.workflow.setHasHomeAccessBookmark(true);
    // Equal snooze times order by path.
    EXPECT_EQ(frame.rowNames(), QStringList({"Show Again: alpha", "Show Again: beta"}));

    // A stale row whose snooze is already gone starts no scan.
    frame.cleanup.model->removeIgnoredItem(frame.cleanup.model->ignoredItems()[0].id);
    // There is no settle() after the removal, so alpha's row is still on the page and its click
    // finds no snooze to remove.
    frame.settings->findChildren<QPushButton*>("showAgain")[0]->click();
    EXPECT_EQ(frame.workflow.calls.cleanupScans, 0);

    // Now the page catches up with the model and drops the stale row, leaving beta first.
    HomeScreensFixture::settle();
    ASSERT_EQ(frame.rowNames(), QStringList({"Show Again: beta"}));
    frame.settings->findChild<QPushButton*>("showAgain")->click();
    // This click did remove a snooze, so it counts as the first scan; the stale click had left the
    // counter at 0.
    EXPECT_EQ(frame.workflow.calls.cleanupScans, 1);
    HomeScreensFixture::settle();
    EXPECT_TRUE(frame.rowNames().isEmpty());
    EXPECT_NE(frame.settings->findChild<QWidget*>("ignoreListEmpty"), nullptr);
    // The clear button goes away together with the last row, and the empty notice takes the place
    // of the list.
    EXPECT_EQ(frame.settings->findChild<QPushButton*>("clearIgnoreList"), nullptr);
}

TEST(SettingsPage, ClearIgnoreListEmptiesTheListAndAlwaysScans)
{
    IgnoreListFixture frame;
    frame.settings->findChild<QPushButton*>("clearIgnoreList")->click();
    // Read straight after the click: the model is emptied at once, while the rows wait for the
    // next rebuild.
    EXPECT_TRUE(frame.cleanup.model->ignoredItems().empty());
    // One scan for the whole list, not one for each of the two entries removed.
    EXPECT_EQ(frame.workflow.calls.cleanupScans, 1);
    HomeScreensFixture::settle();
    EXPECT_TRUE(frame.rowNames().isEmpty());
}

TEST(SettingsPage, FolderAccessFollowsTheVariantAndRevokeWaitsForAGatedClean)
{
    struct Case {
        bool direct;
        bool grant;
        const char* title;
        bool revoke;
    };
    // The title follows the variant alone and the revoke button follows the grant alone, so the
    // four cases cover both values of each.
    for (const Case each : {Case{true, false, "Access through your account's permissions", false},
                            Case{true, true, "Access through your account's permissions", true},
                            Case{false, true, "Home Folder Access", true},
                            Case{false, false, "Home Folder Access", false}}) {
        HomeScreensFixture frame;
        frame.workflow.setSupportsDirectDistributionScans(each.direct);
        frame.workflow.setHasHomeAccessBookmark(each.grant);
        SettingsPage page(frame.context);
        EXPECT_EQ(page.findChild<RedozuLabel*>("homeAccessStatusTitle")->sourceText(), each.title);
        // Without a grant the button is absent rather than disabled, so its presence is compared,
        // not its state.
        EXPECT_EQ(page.findChild<QPushButton*>("revokeAccess") != nullptr, each.revoke) << each.direct << each.grant;
        EXPECT_EQ(page.findChild<RedozuLabel*>("accessGuidance")->sourceText().startsWith("The direct build reads"),
                  each.direct);
        EXPECT_EQ(page.findChild<QWidget*>("accessDiagnostics"), nullptr);
    }

    HomeScreensFixture frame;
    frame.workflow.setHasHomeAccessBookmark(true);
    SettingsPage page(frame.context);
    // Revoking during a clean would take away access that the running work was started with, so
    // the button stays in place but disabled until the phase moves on.
    frame.workflow.setCleanupPhase(DashboardCleanupPhase::cleaning);
    HomeScreensFixture::settle();
    EXPECT_FALSE(page.findChild<QPushButton*>("revokeAccess")->isEnabled());
    frame.workflow.setCleanupPhase(DashboardCleanupPhase::finished);
    HomeScreensFixture::settle();
    // Fetched again after settling, since the phase change may have replaced the button.
    auto* revoke = page.findChild<QPushButton*>("revokeAccess");
    ASSERT_TRUE(revoke->isEnabled());
    revoke->click();
    EXPECT_EQ(frame.workflow.calls.forgets, 1);
    HomeScreensFixture::settle();
    // Forgetting the grant leaves nothing to revoke, and the rebuilt page drops the button.
    EXPECT_EQ(page.findChild<QPushButton*>("revokeAccess"), nullptr);
}

}  // namespace
}  // namespace ZireviDU
