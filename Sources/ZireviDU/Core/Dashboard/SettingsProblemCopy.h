#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <string>

namespace ZireviDU {

// The one notice about a settings file that could not be used at start.
struct SettingsProblemNotice {
    std::string title;
    std::string message;
    std::string dismiss;
};

// `keptAside` is true when a damaged file was copied aside (`path` is then the copy), false when
// something other than a file stands at the settings path (`path` is that path).
SettingsProblemNotice settingsProblemNotice(AppLanguage language, bool keptAside, const std::string& path);

}  // namespace ZireviDU
