#pragma once

#include "Platform/Environment/PlatformEnvironment.h"

#include <optional>
#include <string>
#include <vector>

namespace ZireviDU {

// Reads one environment variable; absent when it is not set.
using EnvironmentReader = Platform::PlatformEnvironment::Lookup;

// The process environment.
EnvironmentReader processEnvironment();

// The user's preferred languages as the locale environment states them, most preferred first:
// every entry of LANGUAGE (a colon-separated list), then the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty. The codeset (".UTF-8") and modifier ("@euro") are dropped, and "C"
// and "POSIX", which name no language, are left out.
std::vector<std::string> systemPreferredLanguages(const EnvironmentReader& environment = processEnvironment());

}  // namespace ZireviDU
