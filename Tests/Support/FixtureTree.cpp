/*
 * Creates a temporary folder for a test, fills it with files, links, pipes and sockets, and
 * deletes it in the destructor. Building methods turn a relative path into an absolute one, store
 * it in last_, make what is asked for and return the object for chaining. ageSeconds() works on
 * last_, so it has to follow directly after the item it should age. Failed system calls surface as
 * exceptions through check().
 */
#include "Support/FixtureTree.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace TestSupport {
namespace {

// The message takes its reason from errno, so call this straight after the system call, before
// another one can overwrite it.
void check(bool ok, const std::string& what)
{
    if (!ok)
        throw std::runtime_error("fixture: " + what + ": " + std::strerror(errno));
}

}  // namespace

FixtureTree::FixtureTree()
{
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. The string must be writable because mkdtemp
    // replaces the XXXXXX in place.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/redozu-test-XXXXXX";
    check(::mkdtemp(pattern.data()) != nullptr, "mkdtemp");
    // Resolve links (a linked /tmp) so fixture paths are the paths the code sees.
    char resolved[PATH_MAX];
    check(::realpath(pattern.c_str(), resolved) != nullptr, "realpath");
    root_ = resolved;
}

FixtureTree::~FixtureTree()
{
    // With an error code argument remove_all reports a failed removal there instead of throwing
    // out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string FixtureTree::path(const std::string& relative) const
{
    // Returns the root without a trailing slash.
    if (relative.empty())
        return root_;
    return root_ + "/" + relative;
}

void FixtureTree::makeParents(const std::string& absolute) const
{
    std::filesystem::create_directories(std::filesystem::path(absolute).parent_path());
}

FixtureTree& FixtureTree::file(const std::string& relative, std::uint64_t size, char fill)
{
    return fileWithContents(relative, std::string(size, fill));
}

FixtureTree& FixtureTree::allocatedFile(const std::string& relative, std::uint64_t bytes)
{
    // Creates the empty file and its parents and sets last_, which the open below relies on.
    file(relative);
    const int descriptor = ::open(last_.c_str(), O_WRONLY | O_CLOEXEC);
    check(descriptor >= 0, "open " + last_);
    // Reserves real blocks and extends the file to that size; a sparse file would have the length
    // but take up almost no space.
    const int failed = ::posix_fallocate(descriptor, 0, static_cast<off_t>(bytes));
    ::close(descriptor);
    check(failed == 0, "allocate " + last_);
    return *this;
}

FixtureTree& FixtureTree::fileWithContents(const std::string& relative, const std::string& contents)
{
    last_ = path(relative);
    makeParents(last_);
    std::ofstream out(last_, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    check(out.good(), "write " + last_);
    return *this;
}

FixtureTree& FixtureTree::directory(const std::string& relative)
{
    last_ = path(relative);
    std::filesystem::create_directories(last_);
    return *this;
}

FixtureTree& FixtureTree::link(const std::string& relative, const std::string& target)
{
    last_ = path(relative);
    makeParents(last_);
    // The target is stored as given and need not exist, so dangling links can be built; a relative
    // target is resolved from the link's own folder.
    check(::symlink(target.c_str(), last_.c_str()) == 0, "symlink " + last_);
    return *this;
}

FixtureTree& FixtureTree::fifo(const std::string& relative)
{
    last_ = path(relative);
    makeParents(last_);
    check(::mkfifo(last_.c_str(), 0600) == 0, "mkfifo " + last_);
    return *this;
}

FixtureTree& FixtureTree::socket(const std::string& relative)
{
    last_ = path(relative);
    makeParents(last_);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    check(descriptor >= 0, "socket");
    // Zeroed, so the name stays terminated after strncpy copies at most one byte less than the
    // array holds.
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // Bind through the parent folder so that long fixture paths fit in sun_path.
    const auto parent = std::filesystem::path(last_).parent_path().string();
    const auto name = std::filesystem::path(last_).filename().string();
    // Remembers the working folder to return to. The change applies to the whole process, so other
    // threads resolving relative paths meanwhile are affected.
    const int previous = ::open(".", O_RDONLY | O_DIRECTORY);
    check(::chdir(parent.c_str()) == 0, "chdir");
    std::strncpy(address.sun_path, name.c_str(), sizeof(address.sun_path) - 1);
    // The result is kept and checked only after the working folder is restored and the descriptors
    // are closed, because check() may throw.
    const bool bound = ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::fchdir(previous);
    ::close(previous);
    ::close(descriptor);
    check(bound, "bind " + last_);
    return *this;
}

FixtureTree& FixtureTree::ageSeconds(double seconds)
{
    const double now = static_cast<double>(std::time(nullptr));
    setModificationTime(last_, now - seconds);
    return *this;
}

// Also makes this item the last one touched. Set a folder's time after filling it, since adding
// entries updates it again.
FixtureTree& FixtureTree::modificationTime(const std::string& relative, double unixSeconds)
{
    last_ = path(relative);
    setModificationTime(last_, unixSeconds);
    return *this;
}

void FixtureTree::setModificationTime(const std::string& absolute, double unixSeconds) const
{
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time untouched.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(unixSeconds);
    // The fraction becomes nanoseconds: 10.25 gives 10 seconds and 250000000 nanoseconds.
    times[1].tv_nsec = static_cast<long>((unixSeconds - static_cast<double>(times[1].tv_sec)) * 1e9);
    // Without following links, a link's own time is changed and not its target's.
    check(::utimensat(AT_FDCWD, absolute.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0, "utimensat " + absolute);
}

// A file that cannot be opened yields an empty string, the same as an empty file.
std::string FixtureTree::read(const std::string& relative) const
{
    std::ifstream in(path(relative), std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool FixtureTree::exists(const std::string& relative) const
{
    struct stat info {};
    // lstat looks at the link itself, so a dangling link counts as existing.
    return ::lstat(path(relative).c_str(), &info) == 0;
}

Platform::PlatformEnvironment FixtureTree::environment(Platform::PlatformKind kind) const
{
    return Platform::PlatformEnvironment::fixture(root_, kind);
}

}  // namespace TestSupport
