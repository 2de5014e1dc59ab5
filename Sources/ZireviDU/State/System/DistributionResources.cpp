#include "ZireviDU/State/System/DistributionResources.h"

#include <sys/stat.h>

namespace ZireviDU {
namespace {

// The direct variant's values, written into every build from this source tree.
constexpr bool builtInSandboxEntitlement = false;
constexpr const char* builtInDistributionChannel = "developerid";

}  // namespace

DistributionResources DistributionResources::current(const std::string& flatpakInfoPath)
{
    struct stat info {};
    const bool insideFlatpak = ::stat(flatpakInfoPath.c_str(), &info) == 0;
    return DistributionResources{insideFlatpak || builtInSandboxEntitlement, builtInDistributionChannel};
}

}  // namespace ZireviDU
