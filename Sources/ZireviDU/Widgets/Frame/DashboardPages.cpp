/*
 * Fills a new registry with the factories of the application's screens and returns it by value, so
 * each call gives a table of its own. No page is built here: an entry only runs when someone calls
 * it with a context. Sections are keys, so the order of the lines has no effect, and a second line
 * for the same section would silently replace the first.
 */
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"

#include "ZireviDU/Widgets/Screens/Home/AccessGuidanceBanner.h"
#include "ZireviDU/Widgets/Screens/Home/HomePage.h"
#include "ZireviDU/Widgets/Screens/Home/IOSGuidePage.h"
#include "ZireviDU/Widgets/Screens/Home/OnboardingPage.h"
#include "ZireviDU/Widgets/Screens/Home/SettingsPage.h"
#include "ZireviDU/Widgets/Screens/Home/StoredDataNotice.h"

#include "ZireviDU/Widgets/Screens/Cleanup/CleanupSectionPage.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewEvidencePage.h"
#include "ZireviDU/Widgets/Screens/System/SystemAnalysisPage.h"
#include "ZireviDU/Widgets/Screens/System/SystemMonitorPage.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileSectionPage.h"
#include "ZireviDU/Widgets/Screens/Insights/StorageMapPage.h"

namespace ZireviDU {

// One line per screen, for example:
//     pages.addSection(MacDashboardSection::system, makeSystemMonitorPage);
// Sections not listed show a placeholder page.
DashboardPageRegistry dashboardPages()
{
    DashboardPageRegistry pages;
    // A constructor cannot be stored as a factory, so a lambda wraps it; the page is made without
    // a parent because the caller takes ownership.
    pages.addSection(MacDashboardSection::dashboard, [](DashboardContext& context) { return new HomePage(context); });
    pages.addSection(MacDashboardSection::settings, [](DashboardContext& context) { return new SettingsPage(context); });
    pages.addSection(MacDashboardSection::iosGuide, [](DashboardContext& context) { return new IOSGuidePage(context); });
    // These three belong to no section and have a slot each, which stays null to its reader until
    // it is set.
    pages.setOnboarding([](DashboardContext& context) { return new OnboardingPage(context); });
    pages.setAccessBanner([](DashboardContext& context) { return new AccessGuidanceBanner(context); });
    pages.setStoredDataNotice([](DashboardContext& context) { return new StoredDataNotice(context); });
    // The make functions already take the context and return the page, so they are stored as they
    // are.
    pages.addSection(MacDashboardSection::cleanup, makeCleanupSectionPage);
    pages.addSection(MacDashboardSection::reviewEvidence, makeReviewEvidencePage);
    pages.addSection(MacDashboardSection::system, makeSystemMonitorPage);
    pages.addSection(MacDashboardSection::cpuAnalysis, makeCPUAnalysisPage);
    pages.addSection(MacDashboardSection::memoryAnalysis, makeMemoryAnalysisPage);
    pages.addSection(MacDashboardSection::heatmap, makeStorageMapPage);
    pages.addSection(MacDashboardSection::largeFiles, makeLargeFilesPage);
    pages.addSection(MacDashboardSection::downloads, makeDownloadsPage);
    pages.addSection(MacDashboardSection::duplicates, makeDuplicatesPage);
    pages.addSection(MacDashboardSection::security, makeSecurityReviewPage);
    return pages;
}

}  // namespace ZireviDU
