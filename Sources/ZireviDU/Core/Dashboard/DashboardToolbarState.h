#pragma once

#include "ZireviDU/Core/Cleanup/MacAccessPolicy.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <string>

namespace ZireviDU {

// The toolbar's two buttons for one access situation.
struct DashboardToolbarState {
    std::string accessTitle;
    std::string accessSystemImage;
    std::string scanTitle;
    bool scanEnabled = false;
    std::string scanHelp;  // empty: no tooltip

    friend bool operator==(const DashboardToolbarState&, const DashboardToolbarState&) = default;
};

DashboardToolbarState dashboardToolbarState(MacAccessPolicy policy, AppLanguage language);

}  // namespace ZireviDU
