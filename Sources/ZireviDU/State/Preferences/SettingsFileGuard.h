#pragma once

#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/State/Preferences/SettingsFileProblem.h"

#include <QString>

#include <memory>
#include <optional>

namespace ZireviDU {

class QSettingsPreferences;

struct OpenedSettings {
    std::unique_ptr<Platform::Preferences> preferences;
    std::optional<SettingsFileProblem> problem;
    // The file-backed preferences when the file is used (they report later problems), else null.
    QSettingsPreferences* settingsFile = nullptr;
};

// Opens the settings file at `path` only when it is missing or a regular file, looked at without
// following a link and without opening it (so a FIFO there never blocks the start). A file that
// does not parse, or holds bytes that are not UTF-8, is copied aside byte for byte first, never
// dropped; then only this program's keys are kept from it and written back, so that garbage never
// passes for settings.
OpenedSettings openSettingsFile(const QString& path, const Platform::FileSystem& fileSystem);

// Copies the regular file at `path` to "<path>.unreadable-<UTC time>" (with "-2", "-3"… when that
// name is taken: an earlier copy is never replaced); the copy's path, or empty when none was made.
QString keepSettingsFileAside(const QString& path, const Platform::FileSystem& fileSystem);

}  // namespace ZireviDU
