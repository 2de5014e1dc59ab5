#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <string>

namespace ZireviDU {

// What went wrong with the settings file.
enum class SettingsProblemKind {
    // A folder, link, FIFO, socket or device stands at the settings path: nothing is read from it
    // or written to it; this run starts from the defaults and keeps changes in memory.
    notARegularFile,
    // The file is there but this user may not read it (its permissions): nothing is read from it
    // or written to it; this run starts from the defaults and keeps changes in memory.
    notPermitted,
    // The file is there but could not be read for another reason (an input/output error, or a
    // damaged file no copy of which could be kept): the same as notPermitted.
    cannotOpen,
    // The file could not be parsed: a copy of it is kept aside and the settings start from what
    // could be read.
    unreadable,
    // One stored value could not be used (a wrong type, a damaged text, a choice or number the
    // program does not know): a copy of the file is kept aside and that setting takes its default.
    unreadableValue,
    // Writing the file failed (a folder or a link in its way, a full disk, no permission).
    saveFailed,
};

// The one notice about a settings problem.
struct SettingsProblemNotice {
    std::string title;
    std::string message;
    std::string dismiss;
};

// What happened and what Redozu did about it, without the path.
std::string settingsProblemBody(AppLanguage language, SettingsProblemKind kind);

// `path` is the copy kept aside for `unreadable` and `unreadableValue`, else the settings path.
SettingsProblemNotice settingsProblemNotice(AppLanguage language, SettingsProblemKind kind, const std::string& path);

}  // namespace ZireviDU
