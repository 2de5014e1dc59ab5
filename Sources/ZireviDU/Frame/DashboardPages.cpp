/*
 * Fills the registry that maps dashboard sections to the functions building their pages. Only
 * factories are stored here; a page is constructed when its factory is called with a context. The
 * finished registry is returned by value, so each call yields a fresh one.
 */
#include "ZireviDU/Frame/DashboardPageRegistry.h"

#include "ZireviDU/Screens/Home/AccessGuidanceBanner.h"
#include "ZireviDU/Screens/Home/HomePage.h"
#include "ZireviDU/Screens/Home/IOSGuidePage.h"
#include "ZireviDU/Screens/Home/OnboardingPage.h"
#include "ZireviDU/Screens/Home/SettingsPage.h"

#include "ZireviDU/Screens/Cleanup/CleanupSectionPage.h"
#include "ZireviDU/Screens/Insights/InsightFileSectionPage.h"
#include "ZireviDU/Screens/Insights/StorageMapPage.h"

namespace ZireviDU {

// One line per screen, for example:
//     pages.addSection(MacDashboardSection::system, makeSystemMonitorPage);
// Sections not listed show a placeholder page.
DashboardPageRegistry dashboardPages()
{
    DashboardPageRegistry pages;
    // A constructor has no address to pass, so page classes are wrapped in lambdas; the make
    // functions below are passed directly.
    pages.addSection(MacDashboardSection::dashboard, [](DashboardContext& context) { return new HomePage(context); });
    pages.addSection(MacDashboardSection::settings, [](DashboardContext& context) { return new SettingsPage(context); });
    pages.addSection(MacDashboardSection::iosGuide, [](DashboardContext& context) { return new IOSGuidePage(context); });
    // Onboarding and the access banner belong to no section and therefore have setters of their
    // own.
    pages.setOnboarding([](DashboardContext& context) { return new OnboardingPage(context); });
    pages.setAccessBanner([](DashboardContext& context) { return new AccessGuidanceBanner(context); });
    pages.addSection(MacDashboardSection::cleanup, makeCleanupSectionPage);
    pages.addSection(MacDashboardSection::heatmap, makeStorageMapPage);
    pages.addSection(MacDashboardSection::largeFiles, makeLargeFilesPage);
    pages.addSection(MacDashboardSection::downloads, makeDownloadsPage);
    pages.addSection(MacDashboardSection::duplicates, makeDuplicatesPage);
    pages.addSection(MacDashboardSection::security, makeSecurityReviewPage);
    // At this point reviewEvidence, system, cpuAnalysis and memoryAnalysis have no entry and fall
    // to the placeholder.
    return pages;
}

}  // namespace ZireviDU
