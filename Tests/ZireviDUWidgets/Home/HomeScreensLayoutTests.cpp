/*
 * Lays out the home, onboarding, settings and guide pages and the sidebar in several languages,
 * text sizes and widths, and looks for text that lost its space. Each round sets the shared
 * environment, builds fresh widgets, resizes and shows them, then settles before measuring,
 * because adaptive parts rearrange only on later event loop turns. The last test follows the
 * onboarding button pair from a row to a stack.
 */
#include "HomeScreensFixture.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Frame/DashboardSidebar.h"
#include "ZireviDU/Widgets/Frame/SidebarRowButton.h"
#include "ZireviDU/Widgets/Screens/Home/HomePage.h"
#include "ZireviDU/Widgets/Screens/Home/IOSGuidePage.h"
#include "ZireviDU/Widgets/Screens/Home/OnboardingPage.h"
#include "ZireviDU/Widgets/Screens/Home/SettingsPage.h"
#include "ZireviDU/Widgets/Design/SideBySideOrStacked.h"

#include <QPushButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

// A page type to be built anew for each combination, with the name that failure messages print.
struct PageCase {
    const char* name;
    std::function<std::unique_ptr<RebuildingPage>(DashboardContext&)> make;
};

// The lambda needs no capture because the type is a template argument. Page must derive from
// RebuildingPage and be constructible from the context, since the unique_ptr is converted to the
// base type on return.
template <typename Page>
PageCase pageCase(const char* name)
{
    return {name, [](DashboardContext& context) { return std::make_unique<Page>(context); }};
}

class HomeScreensLayout : public testing::Test {
protected:
    // Runs even when a fatal assertion ends the test early, so the shared text size and language
    // cannot leak into the tests that follow.
    void TearDown() override
    {
        RedozuEnvironment::shared().setTextScale(defaultTextScale);
        RedozuEnvironment::shared().setLanguage(AppLanguage::english);
    }
};

TEST_F(HomeScreensLayout, NoWrappedTextIsCutAtAnyWidthTextSizeOrLanguage)
{
    const PageCase pages[] = {pageCase<HomePage>("home"), pageCase<OnboardingPage>("onboarding"),
                              pageCase<SettingsPage>("settings"), pageCase<IOSGuidePage>("guide")};
    // Four pages, three languages, two text sizes and two widths give 48 layouts.
    for (const PageCase& page : pages) {
        for (const AppLanguage language : {AppLanguage::english, AppLanguage::korean, AppLanguage::japanese}) {
            for (const RedozuTextScale scale : {RedozuTextScale::standard, RedozuTextScale::extraLarge}) {
                HomeScreensFixture frame;
                frame.state->setLanguage(language);
                RedozuEnvironment::shared().setLanguage(language);
                RedozuEnvironment::shared().setTextScale(scale);
                // Declared after the frame, so the page is destroyed before the context it was
                // built on.
                std::unique_ptr<RebuildingPage> shown = page.make(frame.context);
                // The same page is narrowed from 1100 to 560, so the narrow check also covers the
                // change of arrangement, not just a first layout.
                for (const int width : {1100, 560}) {
                    shown->resize(width, 900);
                    shown->show();
                    HomeScreensFixture::settle();
                    HomeScreensFixture::settle();
                    // Joining the clipped texts makes a failure print the texts themselves; an
                    // empty string means none were cut.
                    EXPECT_EQ(HomeScreensFixture::clippedTexts(shown.get()).join(" | ").toStdString(), "")
                        << page.name << " " << rawValue(language) << " " << rawValue(scale) << " " << width;
                }
            }
        }
    }
}

TEST_F(HomeScreensLayout, SidebarWidensForWholeSectionNamesAndCutsNothing)
{
    for (const AppLanguage language : {AppLanguage::english, AppLanguage::japanese}) {
        for (const RedozuTextScale scale : {RedozuTextScale::standard, RedozuTextScale::extraLarge}) {
            // Set before the window is built, so the sidebar takes its width from these texts from
            // the start.
            RedozuEnvironment::shared().setLanguage(language);
            RedozuEnvironment::shared().setTextScale(scale);
            HomeScreensFixture frame;
            frame.state->setLanguage(language);
            frame.buildView();
            frame.window->resize(1240, 820);
            frame.window->show();
            HomeScreensFixture::settle();
            auto* sidebar = frame.window->findChild<DashboardSidebar*>();
            ASSERT_NE(sidebar, nullptr);
            const auto rows = sidebar->findChildren<SidebarRowButton*>();
            ASSERT_FALSE(rows.empty());
            for (const SidebarRowButton* row : rows) {
                // A row narrower than its size hint would have to shorten or cut its section name.
                EXPECT_GE(row->width(), row->sizeHint().width())
                    << row->text().toStdString() << " " << rawValue(language) << " " << rawValue(scale);
            }
            EXPECT_LE(sidebar->width(), 360) << "the sidebar never takes over the window";
            EXPECT_EQ(HomeScreensFixture::clippedTexts(sidebar).join(" | ").toStdString(), "")
                << rawValue(language) << " " << rawValue(scale);
        }
    }
}

TEST_F(HomeScreensLayout, OnboardingButtonsSitSideBySideUntilTheyNoLongerFit)
{
    HomeScreensFixture frame(false);
    OnboardingPage page(frame.context);
    page.resize(1000, 900);
    page.show();
    HomeScreensFixture::settle();
    auto* actions = page.findChild<SideBySideOrStacked*>("onboardingActions");
    ASSERT_NE(actions, nullptr);
    QPushButton* primary = page.primaryButton();
    QPushButton* later = page.laterButton();
    EXPECT_TRUE(actions->isSideBySide());
    EXPECT_EQ(primary->y(), later->y());
    // QRect::right() is x + width - 1, hence the extra 1. With a primary button at x 0 and 200
    // wide, right() is 199; a later button at x 210 gives 210 - 199 - 1 = 10.
    EXPECT_EQ(later->x() - primary->geometry().right() - 1, 10);
    EXPECT_EQ(primary->x(), 0) << "the pair starts at the leading edge";
    EXPECT_EQ(primary->width(), primary->sizeHint().width()) << "buttons keep their own width";
    EXPECT_EQ(later->accessibleName(), "Set Up Later");
    EXPECT_EQ(primary->nextInFocusChain(), later);

    // Narrower than the pair needs: stacked, primary first, both at the leading edge.
    page.resize(actions->requiredRowWidth() / 2 + 150, 900);
    HomeScreensFixture::settle();
    // The resize sets the page's width, not the row's, so this confirms the row really is too
    // narrow. A required width of 400 gives a page of 400 / 2 + 150 = 350.
    ASSERT_LT(actions->width(), actions->requiredRowWidth());
    EXPECT_FALSE(actions->isSideBySide());
    EXPECT_LT(primary->y(), later->y());
    EXPECT_EQ(primary->x(), later->x());
    // Stacking moves the buttons but must not change the Tab order.
    EXPECT_EQ(primary->nextInFocusChain(), later);
}

}  // namespace
}  // namespace ZireviDU
