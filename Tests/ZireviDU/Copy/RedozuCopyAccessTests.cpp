/*
 * Checks which access wording RedozuCopy picks for a given access policy. A table holds the
 * language, the direct and granted flags and the two expected titles; one test builds a policy
 * from each row, once with busy off and once on, and asks a fresh copy object for the toolbar and
 * the onboarding title.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <gtest/gtest.h>

using namespace ZireviDU;

namespace {

struct AccessCase {
    AppLanguage language;
    bool direct;
    bool granted;
    const char* toolbar;
    // The direct flag decides this title first, and the grant matters only when direct is false.
    // Korean words the direct and the granted start differently, so its rows tell the two branches
    // apart.
    const char* onboarding;
};

// Busy is flipped for every row: it never changes a title.
const AccessCase accessCases[] = {
    // The direct variant shows no access button; its title is the grant's as the store words it.
    {AppLanguage::english, true, true, "Change Access", "Start Scan"},
    {AppLanguage::english, false, true, "Change Access", "Start Scan"},
    {AppLanguage::english, false, false, "Grant Access", "Grant Access and Start Scan"},
    {AppLanguage::korean, true, false, "권한 허용", "바로 스캔 시작"},
    {AppLanguage::korean, true, true, "접근 권한 변경", "바로 스캔 시작"},
    {AppLanguage::korean, false, true, "접근 권한 변경", "스캔 시작"},
    {AppLanguage::korean, false, false, "권한 허용", "접근 권한을 허용하고 스캔 시작"},
    {AppLanguage::german, true, false, "Zugriff gewähren", "Scan starten"},
    {AppLanguage::german, false, true, "Zugriff ändern", "Scan starten"},
    {AppLanguage::german, false, false, "Zugriff gewähren", "Zugriff gewähren und Scan starten"},
};

}  // namespace

TEST(RedozuCopyAccess, TitlesFollowTheVariantThenTheGrant)
{
    for (const auto& testCase : accessCases)
        for (const bool busy : {false, true}) {
            const MacAccessPolicy policy{testCase.direct, testCase.granted, busy};
            const RedozuCopy copy(testCase.language);
            EXPECT_EQ(copy.dashboardAccessButtonTitle(policy), testCase.toolbar)
                << rawValue(testCase.language) << testCase.direct << testCase.granted << busy;
            EXPECT_EQ(copy.macOnboardingPrimaryButton(policy), testCase.onboarding)
                << rawValue(testCase.language) << testCase.direct << testCase.granted << busy;
        }
}
