#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace TestSupport {

// A folder of the source tree: below REDOZU_SOURCE_DIR when the test runs under CTest.
inline std::filesystem::path sourceFolder(const std::string& relative, const std::filesystem::path& fallback)
{
    if (const char* sourceDir = std::getenv("REDOZU_SOURCE_DIR"))
        return std::filesystem::path(sourceDir) / relative;
    return fallback;
}

inline std::string readFileBytes(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The golden file's bytes. With REDOZU_UPDATE_GOLDEN set, the file is first rewritten from
// `actual`, which is how a deliberate format change is recorded (then review the diff).
inline std::string golden(const std::filesystem::path& folder, const std::string& name, const std::string& actual)
{
    const auto path = folder / name;
    if (std::getenv("REDOZU_UPDATE_GOLDEN") != nullptr) {
        std::ofstream stream(path, std::ios::binary | std::ios::trunc);
        stream << actual;
    }
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    return readFileBytes(path);
}

}  // namespace TestSupport
