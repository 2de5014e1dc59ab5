/*
 * Walks through the first run in a whole window: granting access, postponing it, and the banner
 * that postponing leaves behind. Clicks go through the real actions to a scripted folder picker
 * and a workflow that counts calls, so the tests can tell a cancelled request from a grant and a
 * grant from a scan. Further tests cover the direct variant, which offers no access button, and
 * the read-only guide page.
 */
#include "HomeScreensFixture.h"

#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Widgets/Design/AdaptiveGrid.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"
#include "ZireviDU/Widgets/Screens/Home/AccessGuidanceBanner.h"
#include "ZireviDU/Widgets/Screens/Home/IOSGuidePage.h"
#include "ZireviDU/Widgets/Screens/Home/OnboardingPage.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

// The window before onboarding is done, with the application's pages.
struct FirstRunFixture : HomeScreensFixture {
    // Passing false starts with onboarding unfinished. The window is built and settled here, so
    // the accessors below can find its pages as soon as a test begins.
    FirstRunFixture() : HomeScreensFixture(false)
    {
        buildView(dashboardPages());
        settle();
    }
    // Searched for at each call instead of being stored, because onboarding and banner come and go
    // with the state. The result is null when the window holds none.
    OnboardingPage* onboarding() { return window->findChild<OnboardingPage*>(); }
    AccessGuidanceBanner* banner() { return window->findChild<AccessGuidanceBanner*>(); }
};

TEST(OnboardingPage, GrantingFromThePrimaryButtonFinishesOnboardingWithAFirstScan)
{
    FirstRunFixture frame;
    ASSERT_TRUE(frame.view->content()->isShowingOnboarding());
    OnboardingPage* page = frame.onboarding();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->primaryButton()->text(), "Grant Access and Start Scan");
    EXPECT_EQ(page->primaryButton()->property("symbol").toString(), "lock.open");
    // The expected text is exactly 20 characters, so left(20) compares the start of the name and
    // ignores what follows.
    EXPECT_EQ(page->findChild<QWidget*>("onboardingAccessCard")->accessibleName().left(20), "User-selected access");

    // Cancelling the folder picker leaves everything as it was.
    page->primaryButton()->click();
    // The picker's answer is still empty, which stands for a cancel. It calls the completion
    // before pickFolder returns, so the results can be checked without settling.
    EXPECT_EQ(frame.picker->requests, 1);
    EXPECT_FALSE(frame.state->isMacOnboardingCompleted());
    EXPECT_EQ(frame.workflow.calls.cleanupScans, 0);

    frame.picker->answer = QString("/home/tester");
    page->primaryButton()->click();
    HomeScreensFixture::settle();
    // One accepted folder must lead to one grant, one cleanup scan and one insight scan; a higher
    // count would mean the action ran twice.
    EXPECT_EQ(frame.workflow.calls.grants, 1);
    EXPECT_EQ(frame.workflow.calls.cleanupScans, 1);
    EXPECT_EQ(frame.workflow.calls.insightScans, 1);
    EXPECT_TRUE(frame.state->isMacOnboardingCompleted());
    EXPECT_EQ(frame.state->selectedSection(), MacDashboardSection::cleanup);
    EXPECT_FALSE(frame.view->content()->isShowingOnboarding());
    EXPECT_FALSE(frame.view->content()->isShowingAccessBanner()) << "the grant is stored";
}

TEST(OnboardingPage, SetUpLaterLeavesTheBannerAndNoScan)
{
    FirstRunFixture frame;
    frame.onboarding()->laterButton()->click();
    HomeScreensFixture::settle();
    // Postponing also counts as finishing onboarding, and the stored preference keeps that choice.
    EXPECT_EQ(frame.preferences.boolValue("redozu.macOnboardingCompleted.v1"), true);
    EXPECT_EQ(frame.state->selectedSection(), MacDashboardSection::dashboard);
    EXPECT_EQ(frame.workflow.calls.cleanupScans, 0);
    EXPECT_EQ(frame.picker->requests, 0);
    ASSERT_TRUE(frame.view->content()->isShowingAccessBanner());
    EXPECT_EQ(frame.banner()->titleText(), "Home Folder Access");
    EXPECT_EQ(frame.banner()->findChild<SymbolView*>("bannerSymbol")->symbol(), "lock.fill");

    // The store variant's button opens the picker; a stored grant takes the banner away.
    frame.picker->answer = QString("/home/tester");
    frame.banner()->actionButton()->click();
    HomeScreensFixture::settle();
    // The counter was 0 before the banner was used, so this single scan comes from the banner's
    // grant.
    EXPECT_EQ(frame.workflow.calls.cleanupScans, 1);
    EXPECT_FALSE(frame.view->content()->isShowingAccessBanner());
}

TEST(OnboardingPage, DirectVariantTextsLanguageAndTheBusyRule)
{
    FirstRunFixture frame;
    frame.workflow.setSupportsDirectDistributionScans(true);
    frame.workflow.setHasHomeAccessBookmark(true);
    frame.workflow.setCleanupPhase(DashboardCleanupPhase::scanning);
    HomeScreensFixture::settle();
    OnboardingPage* page = frame.onboarding();
    EXPECT_EQ(page->primaryButton()->text(), "Start Scan");
    // A running scan blocks the primary button, even with direct scans and a grant in place, while
    // postponing stays possible.
    EXPECT_FALSE(page->primaryButton()->isEnabled());
    EXPECT_TRUE(page->laterButton()->isEnabled());
    EXPECT_TRUE(page->findChild<RedozuLabel*>("onboardingSkipText")->sourceText().startsWith("Redozu reads only"));

    auto* menu = page->findChild<QComboBox*>("onboardingLanguageMenu");
    // Found by language code, so the test does not depend on the order of the menu.
    const int japanese = menu->findData(QStringLiteral("ja"));
    menu->setCurrentIndex(japanese);
    // setCurrentIndex() does not emit activated, which Qt reserves for a choice by the user, so
    // the test emits it itself.
    emit menu->activated(japanese);
    HomeScreensFixture::settle();
    EXPECT_EQ(frame.preferences.string("redozu.language"), "ja");
    EXPECT_EQ(page->primaryButton()->text().toStdString(),
              RedozuCopy(AppLanguage::japanese).macOnboardingPrimaryButton(MacAccessPolicy{true, true, true}));
    // Languages are listed under their own names, so the first entry stays Korean script while the
    // page is in Japanese.
    EXPECT_EQ(page->findChild<QComboBox*>("onboardingLanguageMenu")->itemText(0), "한국어");
    // The window's shared environment follows this state, so English is put back for later tests.
    frame.state->setLanguage(AppLanguage::english);
}

// The direct variant reads what the account may read and has nothing to grant: no banner and no
// toolbar access button, with or without a stored grant.
TEST(AccessGuidanceBanner, DirectVariantShowsNoBannerAndNoAccessButton)
{
    for (const bool grant : {false, true}) {
        HomeScreensFixture frame;
        frame.workflow.setSupportsDirectDistributionScans(true);
        frame.workflow.setHasHomeAccessBookmark(grant);
        frame.buildView(dashboardPages());
        HomeScreensFixture::settle();
        EXPECT_FALSE(frame.view->content()->isShowingAccessBanner()) << grant;
        auto* access = frame.window->findChild<QPushButton*>("toolbarAccess");
        ASSERT_NE(access, nullptr);
        // The button exists but is hidden. isHidden() is used because the window is not shown
        // here, and isVisible() would be false for its children whatever their own setting.
        EXPECT_TRUE(access->isHidden()) << grant;
        auto* scan = frame.window->findChild<QPushButton*>("toolbarScan");
        EXPECT_FALSE(scan->isHidden());
    }
}

TEST(IOSGuidePage, ShowsTheSevenStepsReadOnlyWhateverIsStored)
{
    HomeScreensFixture frame;
    // A stored "done" status must not bring back a control or change the number of steps.
    frame.preferences.setData("redozu.iosStorageChecklist.statuses.v1", R"({"statuses":{"photosReview":"done"}})");
    frame.state->setLanguage(AppLanguage::korean);
    IOSGuidePage page(frame.context);
    auto* grid = page.findChild<AdaptiveGrid*>("guideSteps");
    QStringList titles;
    for (auto* title : grid->findChildren<RedozuLabel*>("guideStepTitle"))
        titles << title->sourceText();
    // Fatal, because front() and back() below need a list that is not empty.
    ASSERT_EQ(titles.size(), 7);
    EXPECT_EQ(titles.front(), "iPhone 저장 공간 추천");
    EXPECT_EQ(titles.back(), "Redozu 샌드박스 캐시");
    // Read-only is checked as the absence of any kind of button, including check boxes.
    EXPECT_TRUE(page.findChildren<QAbstractButton*>().isEmpty());
    // Two columns of at least 240 with a gap of 12 need 2 * 240 + 12 = 492, so 491 still gives one
    // column.
    EXPECT_EQ(AdaptiveGrid::columnsFor(491, 240, 12), 1);
    EXPECT_EQ(AdaptiveGrid::columnsFor(492, 240, 12), 2);
    frame.state->setLanguage(AppLanguage::english);
}

}  // namespace
}  // namespace ZireviDU
