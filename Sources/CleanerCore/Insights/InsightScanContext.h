#pragma once

#include "CleanerCore/Insights/MacStorageInsightScannerConfiguration.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FileURL.h"

#include <stop_token>

namespace CleanerCore {

// What every stage of one insight scan reads: the home folder, the file system, the limits, the
// platform's path gate and the cancellation request.
struct InsightScanContext {
    const Platform::FileURL& homeDirectory;
    const Platform::FileSystem& fileSystem;
    const MacStorageInsightScannerConfiguration& configuration;
    const Platform::PlatformEnvironment& environment;
    std::stop_token stopToken;

    bool isCancelled() const { return stopToken.stop_requested(); }
};

}  // namespace CleanerCore
