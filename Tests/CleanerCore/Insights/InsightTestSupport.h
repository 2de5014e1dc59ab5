#pragma once

#include "CleanerCore/Insights/InsightScanContext.h"
#include "CleanerCore/Insights/MacStorageInsightScannerConfiguration.h"
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Support/FixtureTree.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace InsightTestSupport {

using Configuration = CleanerCore::MacStorageInsightScannerConfiguration;

// Limits small enough for fixture trees: every file counts as large and as a duplicate
// candidate, nothing is too recent, the hashing budgets are at their smallest.
inline Configuration smallLimits()
{
    return Configuration::make(1, 1, 0, 128, 20, 250, 500, 1048576, 1048576);
}

// One fixture home with what an insight stage needs around it.
struct InsightFixture {
    TestSupport::FixtureTree tree;
    Platform::PlatformEnvironment environment = tree.environment();
    Platform::FileURL home = Platform::FileURL::fileURLWithPath(environment.homeDirectory, true);
    Platform::FaultInjectingFileSystem fileSystem;
    Configuration configuration = Configuration::standard();

    std::string homePath(const std::string& relative) const { return environment.homeDirectory + "/" + relative; }
    Platform::FileURL homeURL(const std::string& relative, bool isDirectory = false) const
    {
        return Platform::FileURL::fileURLWithPath(homePath(relative), isDirectory);
    }
    // Relative to the fixture root, as FixtureTree takes paths.
    static std::string inHome(const std::string& relative) { return "home/tester/" + relative; }

    CleanerCore::InsightScanContext context(std::stop_token stopToken = {}) const
    {
        return {home, fileSystem, configuration, environment, std::move(stopToken)};
    }
};

inline std::int64_t allocatedBytes(const std::string& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return static_cast<std::int64_t>(info.st_blocks) * 512;
}

}  // namespace InsightTestSupport
