/*
 * Checks the home screen texts that depend on how the app gets at the home folder: directly,
 * through a grant or not yet. The onboarding button, its symbol and the settings guidance are
 * compared in English, with Korean beside them where the wording differs in structure.
 */
#include "ZireviDU/Core/Home/HomeScreenCopy.h"

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

TEST(HomeScreenCopyTests, OnboardingPrimaryButtonFollowsTheVariantAndTheGrant)
{
    struct Case {
        bool direct;
        bool grant;
        bool busy;
        const char* english;
        const char* korean;
        const char* symbol;
    };
    // Direct access is decided first, so the grant does not change those rows. Korean has its own
    // wording for the direct variant, while English uses "Start Scan" for both direct and granted.
    // The last two rows differ just in the busy flag, which must not alter the text or the symbol.
    const Case cases[] = {
        {true, false, false, "Start Scan", "바로 스캔 시작", "arrow.clockwise"},
        {true, true, true, "Start Scan", "바로 스캔 시작", "arrow.clockwise"},
        {false, true, false, "Start Scan", "스캔 시작", "arrow.clockwise"},
        {false, false, false, "Grant Access and Start Scan", "접근 권한을 허용하고 스캔 시작", "lock.open"},
        {false, false, true, "Grant Access and Start Scan", "접근 권한을 허용하고 스캔 시작", "lock.open"},
    };
    for (const auto& each : cases) {
        const MacAccessPolicy policy{each.direct, each.grant, each.busy};
        EXPECT_EQ(HomeScreenCopy(AppLanguage::english).catalogue.macOnboardingPrimaryButton(policy), each.english);
        EXPECT_EQ(HomeScreenCopy(AppLanguage::korean).catalogue.macOnboardingPrimaryButton(policy), each.korean);
        EXPECT_EQ(HomeScreenCopy::onboardingPrimarySymbol(policy), each.symbol);
    }
}

TEST(HomeScreenCopyTests, VariantTextsOfOnboardingBannerAndSettings)
{
    const HomeScreenCopy english(AppLanguage::english);
    const HomeScreenCopy korean(AppLanguage::korean);
    EXPECT_EQ(english.onboardingAccessTitle(true), "Direct app: reads what your account may read");
    EXPECT_EQ(english.onboardingAccessTitle(false), "User-selected access");
    // Longer notes are matched by their opening words, which is enough to tell the two variants
    // apart and leaves the rest free to be reworded.
    EXPECT_TRUE(english.onboardingSkipNote(true).starts_with("Redozu reads only what your user account may read"));
    EXPECT_TRUE(english.onboardingSkipNote(false).starts_with("You can still view system status"));
    EXPECT_EQ(english.bannerTitle(), "Home Folder Access");
    EXPECT_EQ(english.bannerButton(), "Grant Access");
    EXPECT_EQ(HomeScreenCopy::bannerSymbol(), "lock.fill");
    EXPECT_EQ(english.homeAccessStatusTitle(true), "Access through your account's permissions");
    EXPECT_EQ(korean.homeAccessStatusTitle(true), "계정 권한으로 읽기");
    EXPECT_EQ(korean.bannerButton(), "접근 권한 허용");

    // The count is looked at before the flag: with 0 the flag chooses between the two guidance
    // titles, and with 3 the scan evidence title wins even though the flag is true.
    EXPECT_EQ(english.settingsAccessDiagnosticsTitle(0, false), "Access Guidance");
    EXPECT_EQ(english.settingsAccessDiagnosticsTitle(0, true), "Custom Folder Access Guidance");
    EXPECT_EQ(english.settingsAccessDiagnosticsTitle(3, true), "Latest Scan Access Evidence");
    // The count has to appear inside the sentence, at a different place in each language: 3 comes
    // before its noun in English, and 12 follows it in Korean.
    EXPECT_TRUE(english.settingsAccessDiagnosticsBody(3, false).starts_with("The latest scans found 3 permission"));
    EXPECT_TRUE(korean.settingsAccessDiagnosticsBody(12, false).starts_with("최근 스캔에서 접근 권한 때문에 건너뛴 항목 12개"));
}

}  // namespace
}  // namespace ZireviDU
