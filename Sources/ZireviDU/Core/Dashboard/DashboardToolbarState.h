#pragma once

#include "ZireviDU/Core/Cleanup/MacAccessPolicy.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <string>

namespace ZireviDU {

// The toolbar's two buttons for one access situation. The direct variant reads what the user's
// account may read and has nothing to grant, so it shows no access button.
struct DashboardToolbarState {
    bool showsAccessButton = false;
    std::string accessTitle;
    std::string accessSystemImage;
    std::string scanTitle;
    bool scanEnabled = false;
    std::string scanHelp;  // empty: no tooltip

    friend bool operator==(const DashboardToolbarState&, const DashboardToolbarState&) = default;
};

DashboardToolbarState dashboardToolbarState(MacAccessPolicy policy, AppLanguage language);

}  // namespace ZireviDU
