#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/State/Preferences/SettingsFileProblem.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"

#include <vector>

namespace ZireviDU {

// The settings files kept aside during this run, said on the Cleanup page beside the history's
// own notices: what happened, then the path of each copy (selectable, so it can be copied).
class SettingsSetAsideNotice final : public PanelCard {
    Q_OBJECT

public:
    // `keptAside` must not be empty.
    SettingsSetAsideNotice(const std::vector<SettingsFileProblem>& keptAside, AppLanguage language,
                           QWidget* parent = nullptr);
};

}  // namespace ZireviDU
