#pragma once

#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/State/Preferences/SettingsFileGuard.h"

#include <QDBusConnection>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZireviDU {
class FolderPicker;
class SystemMonitorLauncher;
}

namespace RedozuMac {

// Where the application runs: the real user's folders, settings and session bus, or a
// fixture's in tests.
struct RedozuApplicationEnvironment {
    Platform::PlatformEnvironment platform;
    // What the scans and the cleaning read and change: the system's; in tests, one that fails
    // where they ask it to (unreadable folders even when the tests run as root).
    const Platform::FileSystem* fileSystem = &Platform::systemFileSystem();
    std::unique_ptr<Platform::Preferences> preferences;
    std::vector<std::string> preferredLanguages;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The folder panel; the desktop's own when empty.
    std::shared_ptr<ZireviDU::FolderPicker> folderPicker;
    // The user's running applications are listed (cache attribution, resource relief); never in
    // tests, which must not reach real processes.
    bool realProcesses = true;
    // Opens a folder in the file manager; the desktop's way when empty.
    std::function<bool(const std::string& folder)> openFolder;
    // Starts the desktop's system monitor; the installed one when empty.
    std::shared_ptr<ZireviDU::SystemMonitorLauncher> systemMonitor;
    // What was wrong with the settings file at start; the window says so once.
    std::optional<ZireviDU::SettingsFileProblem> settingsProblem;
    // The settings file's preferences (the same object as `preferences`) when the file is used:
    // they report the problems met later (a value that cannot be read, a failed save).
    ZireviDU::QSettingsPreferences* settingsFile = nullptr;

    // This process's environment, the user's settings file and the session bus.
    static RedozuApplicationEnvironment current();
    // A fixture home at `root` (nothing real is read or written), in-memory settings, the given
    // bus (a test's private bus; the default session bus is never right for tests), no folder
    // ever opened on the desktop and no system monitor started.
    static RedozuApplicationEnvironment fixture(const std::string& root, QDBusConnection bus);
};

}  // namespace RedozuMac
