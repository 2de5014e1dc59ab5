/*
 * Checks the text and state that the dashboard frame works out from a section, a scan mode, a
 * language and the user's access. Most tests walk a table of cases through a free function and
 * compare the result with a literal, so a change of wording, symbol or rule shows up as a failed
 * row. The breadcrumb tests feed in a set of folders, and the toolbar line builds on the
 * breadcrumb by putting the section title in front. The later tests cover sidebar order, the layer
 * shown over a section, the empty states, the section gate and the toolbar buttons. They share no
 * state, so their order does not matter.
 */
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Core/Dashboard/DashboardRouting.h"
#include "ZireviDU/Core/Dashboard/DashboardToolbarState.h"

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

using CleanerCore::CleanupScanMode;
using S = MacDashboardSection;

// The folders of a home whose cache and data folders are the default ones.
FrameFolders defaultFolders(std::optional<std::string> downloads = "~/Downloads")
{
    // The three paths are the home, cache and data folders, in that order. Cache and data lie
    // under /home/a, which is why the expected texts can shorten them to "~/.cache" and
    // "~/.local/share". Passing std::nullopt as the argument stands for a desktop without a
    // downloads folder, which differs from leaving the argument out.
    return {{"/home/a", "/home/a/.cache", "/home/a/.local/share"}, std::move(downloads)};
}

// The large files row is given the aggressive mode and still expects its size limit and place,
// while the three cleanup rows change with the mode. Each wider mode keeps the folders of the
// narrower one in front and appends its own: one folder for standard, two for aggressive, twelve
// for direct.
TEST(DashboardBreadcrumb, FollowsTheSectionAndOnlyTheCleanupRowTheScanMode)
{
    struct Case {
        S section;
        CleanupScanMode mode;
        AppLanguage language;
        const char* expected;
    };
    const Case cases[] = {
        {S::dashboard, CleanupScanMode::standard, AppLanguage::english, "host overview"},
        // The cleanup row names the folders the Linux scan of the mode walks, in every language.
        {S::cleanup, CleanupScanMode::standard, AppLanguage::english, "~/.cache"},
        {S::cleanup, CleanupScanMode::aggressive, AppLanguage::english, "~/.cache · ~/.var/app/*/cache"},
        {S::cleanup, CleanupScanMode::direct, AppLanguage::korean,
         "~/.cache · ~/.var/app/*/cache · ~/.cache/Homebrew · ~/.cache/pip · ~/.cache/pypoetry · ~/.npm/_cacache · "
         "~/.pnpm-store · ~/.local/share/pnpm/store · ~/.yarn/berry/cache · ~/.gradle/caches · "
         "~/.cargo/registry/cache · ~/.cargo/git/checkouts"},
        {S::largeFiles, CleanupScanMode::aggressive, AppLanguage::english, "≥ 100 MB · home directory"},
        {S::duplicates, CleanupScanMode::standard, AppLanguage::korean, "중복 항목 분석"},
        {S::settings, CleanupScanMode::standard, AppLanguage::korean, "설정·안전 정책"},
        // Korean says in words what these two review, as written.
        {S::downloads, CleanupScanMode::standard, AppLanguage::korean, "다운로드 폴더"},
        {S::security, CleanupScanMode::standard, AppLanguage::korean, "설치 파일·스크립트 검토"},
    };
    for (const Case& c : cases) {
        // The section id is streamed so that a failure names its row; the three cleanup rows share
        // one id and are told apart by the expected text.
        EXPECT_EQ(breadcrumb(c.section, c.mode, c.language, defaultFolders()), c.expected) << id(c.section);
    }
    // The downloads folder is named as it is on disk, in every other language; the installer
    // review reads the same folder; without one (switched off by the desktop) neither names a path.
    for (const AppLanguage language : {AppLanguage::english, AppLanguage::french, AppLanguage::spanish, AppLanguage::german}) {
        // A localized folder name has to come through with its accents and must not be replaced by
        // a translation of "Downloads", whatever the interface language is.
        EXPECT_EQ(breadcrumb(S::downloads, CleanupScanMode::standard, language, defaultFolders("~/Téléchargements")),
                  "~/Téléchargements");
        EXPECT_EQ(breadcrumb(S::downloads, CleanupScanMode::standard, language, defaultFolders()), "~/Downloads");
        EXPECT_TRUE(breadcrumb(S::security, CleanupScanMode::standard, language, defaultFolders()).starts_with("~/Downloads · "));
        // The tilde serves as the sign of a path here: the review text may still hold its wording,
        // but no home folder may appear in it when there is no downloads folder.
        EXPECT_EQ(breadcrumb(S::security, CleanupScanMode::standard, language, defaultFolders(std::nullopt)).find('~'),
                  std::string::npos);
    }
    // With no folder to name, the downloads breadcrumb is empty, whereas the security one, checked
    // just above, keeps the rest of its text.
    EXPECT_EQ(breadcrumb(S::downloads, CleanupScanMode::standard, AppLanguage::french, defaultFolders(std::nullopt)), "");
    EXPECT_EQ(breadcrumb(S::security, CleanupScanMode::standard, AppLanguage::french, defaultFolders()),
              "~/Downloads · règles d’examen");
    // The title is taken from RedozuCopy and not written out, so rewording it does not break this
    // check. What is fixed is the " · " between the title and the breadcrumb.
    EXPECT_EQ(toolbarBreadcrumbLine(S::dashboard, CleanupScanMode::standard, AppLanguage::english, defaultFolders()),
              RedozuCopy(AppLanguage::english).macDashboardSectionTitle(S::dashboard) + " · host overview");
    // A breadcrumb that opens with the section's own name says it once, with or without spaces
    // around the separator.
    EXPECT_EQ(toolbarBreadcrumbLine(S::settings, CleanupScanMode::standard, AppLanguage::german, defaultFolders()),
              "Einstellungen · Sicherheitsrichtlinie");
    // The Korean breadcrumb itself is written "설정·안전 정책", without spaces. The toolbar line drops
    // the repeated "설정" and joins the parts with the spaced separator, so the two texts differ on
    // purpose.
    EXPECT_EQ(toolbarBreadcrumbLine(S::settings, CleanupScanMode::standard, AppLanguage::korean, defaultFolders()),
              "설정 · 안전 정책");
    EXPECT_EQ(toolbarBreadcrumbLine(S::settings, CleanupScanMode::standard, AppLanguage::english, defaultFolders()),
              "Settings · preferences · safety policy");
}

// The cleanup row names the cache and data folders where their variables put them.
TEST(DashboardBreadcrumb, TheCleanupRowNamesTheFoldersTheScanReads)
{
    // The cache folder lies outside the home and the data folder inside it, so one value exercises
    // both ways of showing a path: "/var/cache/a" stays in full, while "/home/a/data" becomes
    // "~/data".
    const FrameFolders moved{{"/home/a", "/var/cache/a", "/home/a/data"}, "~/Downloads"};
    EXPECT_EQ(breadcrumb(S::cleanup, CleanupScanMode::standard, AppLanguage::french, moved), "/var/cache/a");
    const std::string direct = breadcrumb(S::cleanup, CleanupScanMode::direct, AppLanguage::english, moved);
    // Tool caches below the cache folder move with it, as Homebrew does here, but the "~/.var/app"
    // entry hangs off the home folder and stays where it is.
    EXPECT_TRUE(direct.starts_with("/var/cache/a · ~/.var/app/*/cache · /var/cache/a/Homebrew")) << direct;
    EXPECT_NE(direct.find("~/data/pnpm/store"), std::string::npos) << direct;
    // Any "~/.cache" left in the text would mean that an entry was written with the default path
    // and not built from the configured cache folder.
    EXPECT_EQ(direct.find("~/.cache"), std::string::npos) << direct;
}

// The ids are gathered across the groups into one list, so the comparison covers both the order of
// the groups and the order within them, and an added iosGuide entry would make it fail.
TEST(DashboardSidebarGroups, ListTwelveSectionsInThreeGroupsWithoutTheIOSGuide)
{
    std::vector<std::string_view> order;
    std::vector<std::string> titles;
    for (const DashboardSidebarGroup& group : dashboardSidebarGroups()) {
        titles.push_back(frameText(AppLanguage::korean, group.title));
        for (S section : group.sections) {
            order.push_back(id(section));
        }
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"작업 영역", "확인할 항목", "안전"}));
    EXPECT_EQ(order, (std::vector<std::string_view>{"dashboard", "cleanup", "reviewEvidence", "heatmap", "largeFiles",
                                                    "downloads", "duplicates", "security", "system", "cpuAnalysis",
                                                    "memoryAnalysis", "settings"}));
}

// Cleanup and insight work run through separate phases, and a section looks at one of them or at
// neither. In the table, dashboard and cleanup follow the cleanup phase, the heatmap, duplicates,
// security and large files rows follow the insight phase, and system and settings show their
// screen whatever is running.
TEST(DashboardSectionLayer, FollowsTheWorkBehindEachSection)
{
    using C = DashboardCleanupPhase;
    using I = DashboardInsightPhase;
    using L = DashboardSectionLayer;
    struct Case {
        S section;
        C cleanup;
        I insight;
        L expected;
    };
    // Several rows set the phase that the section should ignore. Cleanup with an idle cleanup
    // phase and ready insights still expects the empty state, so a mix-up of the two arguments
    // fails here.
    const Case cases[] = {
        {S::dashboard, C::idle, I::idle, L::screen},  // the home overview, never an empty card
        {S::dashboard, C::cleaning, I::idle, L::cleanupMoveBusy},
        {S::dashboard, C::restoring, I::idle, L::cleanupRestoreBusy},
        {S::cleanup, C::idle, I::ready, L::emptyState},
        {S::cleanup, C::scanning, I::idle, L::cleanupScanProgress},
        {S::cleanup, C::finished, I::idle, L::screen},
        {S::heatmap, C::scanning, I::idle, L::emptyState},  // a cleanup scan leaves insights alone
        {S::duplicates, C::idle, I::scanning, L::insightScanBusy},
        {S::security, C::idle, I::cleaning, L::insightMoveBusy},
        {S::largeFiles, C::idle, I::finished, L::screen},
        {S::system, C::scanning, I::scanning, L::screen},
        {S::settings, C::cleaning, I::cleaning, L::screen},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dashboardSectionLayer(c.section, c.cleanup, c.insight), c.expected) << id(c.section);
    }
    EXPECT_EQ(dashboardLayerMessage(L::cleanupRestoreBusy, AppLanguage::korean), "휴지통에서 항목을 되돌리는 중…");
    EXPECT_EQ(dashboardLayerMessage(L::insightMoveBusy, AppLanguage::english), "Moving selected items to Trash…");
}

// DashboardAccess takes the direct flag first and the home grant second. Either one is enough to
// offer a scan; with neither, the empty state turns into a lock with no button.
TEST(DashboardEmptyStates, OfferTheScanOnlyWhenTheHomeCanBeScanned)
{
    const DashboardAccess storeWithoutGrant{false, false};
    const DashboardAccess storeWithGrant{false, true};
    const DashboardAccess direct{true, false};

    const auto locked = awaitingScanIdleEmptyState("sparkles", false, storeWithoutGrant, AppLanguage::english);
    EXPECT_EQ(locked.title, "Grant Home Folder Access");
    EXPECT_EQ(locked.systemImage, "lock.fill");
    EXPECT_FALSE(locked.primaryTitle);

    const auto ready = awaitingScanIdleEmptyState("sparkles", false, storeWithGrant, AppLanguage::korean);
    EXPECT_EQ(ready.title, "스캔 준비 완료");
    EXPECT_EQ(ready.systemImage, "sparkles");
    EXPECT_EQ(ready.primaryTitle, "지금 스캔하기");
    EXPECT_EQ(ready.primaryAction, DashboardScanAction::scanCleanup);
    // The second argument outranks the access value: even the direct variant, which needs no
    // grant, shows the locked title when it is true.
    EXPECT_EQ(awaitingScanIdleEmptyState("sparkles", true, direct, AppLanguage::english).title,
              "Grant Home Folder Access");

    // The two insight sections share title, button and action and differ in their symbol. These
    // symbols are not simply the sidebar ones: duplicates uses the filled "doc.on.doc.fill" here
    // and plain "doc.on.doc" in the sidebar.
    const auto heatmap = insightIdleEmptyState(S::heatmap, false, direct, AppLanguage::english);
    const auto duplicates = insightIdleEmptyState(S::duplicates, false, direct, AppLanguage::english);
    EXPECT_EQ(heatmap.systemImage, "square.grid.3x3.fill");
    EXPECT_EQ(duplicates.systemImage, "doc.on.doc.fill");
    EXPECT_EQ(heatmap.title, duplicates.title);
    EXPECT_EQ(heatmap.primaryTitle, "Start Insight Scan");
    EXPECT_EQ(heatmap.primaryAction, DashboardScanAction::scanInsights);
    EXPECT_EQ(insightIdleEmptyState(S::heatmap, false, storeWithoutGrant, AppLanguage::english).systemImage,
              "lock.fill");

    // The direct variant has nothing to grant: its guidance sits beside a scan's unreadable paths.
    EXPECT_FALSE(showsAccessGuidanceBanner(direct));
    // Together these four checks cover all pairs of the two flags, and the banner appears for just
    // one of them: neither direct nor granted.
    EXPECT_FALSE(showsAccessGuidanceBanner({true, true}));
    EXPECT_TRUE(showsAccessGuidanceBanner(storeWithoutGrant));
    EXPECT_FALSE(showsAccessGuidanceBanner(storeWithGrant));
}

// The sections come from the sidebar groups themselves, so one added there is checked here without
// editing this test.
TEST(DashboardSectionGate, KeepsEverySidebarSectionAndSendsTheIOSGuideHome)
{
    EXPECT_EQ(gatedSection(S::iosGuide), S::dashboard);
    for (const auto& group : dashboardSidebarGroups()) {
        for (S section : group.sections) {
            EXPECT_EQ(gatedSection(section), section);
        }
    }
}

TEST(DashboardToolbarState, ButtonsFollowTheAccessSituation)
{
    struct Case {
        MacAccessPolicy policy;
        bool showsAccess;
        const char* access;
        const char* symbol;
        const char* scan;
        bool enabled;
        const char* help;
    };
    // The policy flags are direct, granted and busy, in that order. Scanning is enabled when one
    // of the first two is set and the third is not. The access title and symbol follow the grant
    // alone, even in the rows where the button is hidden.
    const Case cases[] = {
        // The direct variant has nothing to grant: its access button is not shown.
        {{true, false, false}, false, "Grant Access", "lock.open", "Start New Scan", true, ""},
        {{true, true, true}, false, "Change Access", "folder.badge.gearshape", "Start New Scan", false, ""},
        {{false, true, false}, true, "Change Access", "folder.badge.gearshape", "Start New Scan", true, ""},
        {{false, true, true}, true, "Change Access", "folder.badge.gearshape", "Grant Access to Scan", false, ""},
        {{false, false, false}, true, "Grant Access", "lock.open", "Grant Access to Scan", false,
         "Grant home folder access before starting a scan."},
        {{false, false, true}, true, "Grant Access", "lock.open", "Grant Access to Scan", false, ""},
    };
    for (const Case& c : cases) {
        const DashboardToolbarState state = dashboardToolbarState(c.policy, AppLanguage::english);
        // The whole state is compared at once, so a row fails if any of its six values is off; the
        // three streamed flags tell which row it was.
        EXPECT_EQ(state, (DashboardToolbarState{c.showsAccess, c.access, c.symbol, c.scan, c.enabled, c.help}))
            << c.policy.supportsDirectDistributionScans << c.policy.hasHomeAccessBookmark << c.policy.isBusy;
    }
    EXPECT_EQ(dashboardToolbarState({false, false, false}, AppLanguage::korean).scanHelp,
              "홈 폴더 접근을 먼저 허용해야 스캔할 수 있습니다.");
}

}  // namespace
}  // namespace ZireviDU
