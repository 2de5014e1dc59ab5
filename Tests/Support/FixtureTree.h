#pragma once

#include "Platform/Environment/PlatformEnvironment.h"

#include <cstdint>
#include <string>

namespace TestSupport {

// A temporary folder owned by one test, with helpers that build small trees in it.
// Relative paths are taken below the root; the whole folder is removed when the test ends.
class FixtureTree {
public:
    FixtureTree();
    ~FixtureTree();
    FixtureTree(const FixtureTree&) = delete;
    FixtureTree& operator=(const FixtureTree&) = delete;

    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const;

    // Each returns *this so calls chain; the last path touched is what ageSeconds() changes.
    FixtureTree& file(const std::string& relative, std::uint64_t size = 0, char fill = 'x');
    FixtureTree& fileWithContents(const std::string& relative, const std::string& contents);
    // A file that takes `bytes` on disk without their being written (scans count allocated space).
    FixtureTree& allocatedFile(const std::string& relative, std::uint64_t bytes);
    FixtureTree& directory(const std::string& relative);
    FixtureTree& link(const std::string& relative, const std::string& target);
    FixtureTree& fifo(const std::string& relative);
    FixtureTree& socket(const std::string& relative);
    // Sets the modification time of the last item touched to `seconds` before now.
    FixtureTree& ageSeconds(double seconds);
    FixtureTree& modificationTime(const std::string& relative, double unixSeconds);

    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

    // A Linux (or macOS) environment whose home, XDG folders and path gate live in this tree.
    Platform::PlatformEnvironment environment(Platform::PlatformKind kind = Platform::PlatformKind::linux) const;

private:
    void makeParents(const std::string& absolute) const;
    void setModificationTime(const std::string& absolute, double unixSeconds) const;

    std::string root_;
    std::string last_;
};

}  // namespace TestSupport
