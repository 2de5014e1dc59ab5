#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <string>

namespace TestSupport {

// A small tmpfs mounted at a fixture folder, so that a test has a second volume to work on. The
// mount happens in a private mount namespace of the test process, so nothing outside the process
// ever sees it. Needs root (or user namespaces); tests skip when it is not available.
class ScratchVolume {
public:
    explicit ScratchVolume(const std::string& path) : path_(path)
    {
        static const bool privateNamespace =
            ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        std::filesystem::create_directories(path_);
        mounted_ = privateNamespace && ::mount("redozu-test", path_.c_str(), "tmpfs", 0, "size=16m") == 0;
    }
    ~ScratchVolume()
    {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    ScratchVolume(const ScratchVolume&) = delete;
    ScratchVolume& operator=(const ScratchVolume&) = delete;

    bool isMounted() const { return mounted_; }
    // Makes the volume read-only from now on.
    bool makeReadOnly() const
    {
        return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string path_;
    bool mounted_ = false;
};

}  // namespace TestSupport
