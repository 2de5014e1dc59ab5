#pragma once

#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Preferences/Preferences.h"

#include <QString>

#include <memory>
#include <optional>

namespace ZireviDU {

// What was wrong with the settings file at start, for the one notice in the window.
struct SettingsFileProblem {
    enum class Kind {
        // A folder, link, FIFO, socket or device stands at the settings path: nothing is read
        // from it or written to it; this run starts from the defaults and keeps changes in memory.
        notARegularFile,
        // The file could not be parsed: a copy of it is kept aside (`keptCopy`) and the settings
        // start from what could be read.
        unreadable,
    };
    Kind kind = Kind::notARegularFile;
    QString path;
    QString keptCopy;
};

struct OpenedSettings {
    std::unique_ptr<Platform::Preferences> preferences;
    std::optional<SettingsFileProblem> problem;
};

// Opens the settings file at `path` only when it is missing or a regular file, looked at without
// following a link and without opening it (so a FIFO there never blocks the start). A file that
// does not parse is copied aside first ("<name>.unreadable-<UTC time>"), never dropped.
OpenedSettings openSettingsFile(const QString& path, const Platform::FileSystem& fileSystem);

}  // namespace ZireviDU
