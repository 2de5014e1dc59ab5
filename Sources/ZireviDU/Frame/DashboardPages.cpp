#include "ZireviDU/Frame/DashboardPageRegistry.h"

namespace ZireviDU {

// One line per screen, for example:
//     pages.addSection(MacDashboardSection::system, makeSystemMonitorPage);
// Sections not listed show a placeholder page.
DashboardPageRegistry dashboardPages()
{
    DashboardPageRegistry pages;
    return pages;
}

}  // namespace ZireviDU
