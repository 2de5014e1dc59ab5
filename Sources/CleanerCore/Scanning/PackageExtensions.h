#pragma once

#include <array>
#include <string_view>

namespace CleanerCore {

// Extensions that make a folder a package: walks that skip package contents do not enter it.
inline constexpr std::array<std::string_view, 9> packageExtensions{
    "app", "appex", "bundle", "framework", "kext", "plugin", "photoslibrary", "musiclibrary", "tvlibrary",
};

// Whether a folder of this name is a package: its extension, lower-cased, is a package extension.
bool isPackageName(std::string_view name);

}  // namespace CleanerCore
