#pragma once

#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/Preferences/Preferences.h"

#include <memory>
#include <string>
#include <vector>

namespace RedozuMac {

// Where the application runs: the real user's folders and settings, or a fixture's in tests.
struct RedozuApplicationEnvironment {
    Platform::PlatformEnvironment platform;
    std::unique_ptr<Platform::Preferences> preferences;
    std::vector<std::string> preferredLanguages;

    // This process's environment and the user's settings file.
    static RedozuApplicationEnvironment current();
};

}  // namespace RedozuMac
