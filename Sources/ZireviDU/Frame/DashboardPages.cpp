#include "ZireviDU/Frame/DashboardPageRegistry.h"

#include "ZireviDU/Screens/Home/HomePage.h"

#include "ZireviDU/Screens/Cleanup/CleanupSectionPage.h"

namespace ZireviDU {

// One line per screen, for example:
//     pages.addSection(MacDashboardSection::system, makeSystemMonitorPage);
// Sections not listed show a placeholder page.
DashboardPageRegistry dashboardPages()
{
    DashboardPageRegistry pages;
    pages.addSection(MacDashboardSection::dashboard, [](DashboardContext& context) { return new HomePage(context); });
    pages.addSection(MacDashboardSection::cleanup, makeCleanupSectionPage);
    return pages;
}

}  // namespace ZireviDU
