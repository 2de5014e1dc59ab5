#pragma once

#include "ZireviDU/Core/Dashboard/SettingsProblemCopy.h"

#include <QString>

namespace ZireviDU {

// What was wrong with the settings file, for the one notice in the window.
struct SettingsFileProblem {
    using Kind = SettingsProblemKind;
    Kind kind = Kind::notARegularFile;
    QString path;
    QString keptCopy;  // the copy kept aside, for `unreadable` and `unreadableValue`
    QString detail;    // what failed, for `saveFailed`

    // The path the notice names: the copy when one was kept, else the settings file.
    QString shownPath() const { return keptCopy.isEmpty() ? path : keptCopy; }
};

}  // namespace ZireviDU
