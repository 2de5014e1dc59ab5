/*
 * Judges from a folder's name alone whether walks treat it as a package, by comparing its
 * lower-cased last extension with `packageExtensions`.
 */
#include "CleanerCore/Scanning/PackageExtensions.h"

#include "Platform/Foundation/Text.h"

#include <algorithm>

namespace CleanerCore {

bool isPackageName(std::string_view name)
{
    const auto dot = name.rfind('.');
    // A name such as ".app" has its last dot at 0, so it counts as a hidden name without an
    // extension.
    if (dot == std::string_view::npos || dot == 0)
        return false;
    const auto extension = Platform::Text::lowercased(name.substr(dot + 1));
    return std::find(packageExtensions.begin(), packageExtensions.end(), extension) != packageExtensions.end();
}

}  // namespace CleanerCore
