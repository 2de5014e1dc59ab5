#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/State/Preferences/SettingsFileProblem.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"

#include <vector>

namespace ZireviDU {

// What went wrong with the settings file during this run, said on the Cleanup page beside the
// history's own notices and above whatever page the window opens on: what happened, then the path
// of each copy kept aside, or of the file itself (selectable, so it can be copied).
class SettingsSetAsideNotice final : public PanelCard {
    Q_OBJECT

public:
    // `problems` must not be empty.
    SettingsSetAsideNotice(const std::vector<SettingsFileProblem>& problems, AppLanguage language,
                           QWidget* parent = nullptr);
};

}  // namespace ZireviDU
