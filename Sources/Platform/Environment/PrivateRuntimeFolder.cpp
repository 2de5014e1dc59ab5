/*
 * Finds a folder for the user's sockets that other users can't enter, and names the user behind a
 * connected local socket. privateRuntimeFolder tries the runtime directory first, then a per-user
 * folder below the temporary one. Both go through privateFolderProblem, where the first check that
 * fails decides the answer.
 */
#include "Platform/Environment/PrivateRuntimeFolder.h"

#include "Platform/Foundation/Text.h"

#include <cerrno>

#include <sys/socket.h>
#include <sys/stat.h>

namespace Platform {

PrivateFolderProblem privateFolderProblem(const std::string& path, uid_t uid)
{
    struct stat status {};
    // Any lstat failure lands here, so a missing path and one that may not be looked up both count
    // as notAFolder.
    if (::lstat(path.c_str(), &status) != 0) {
        return PrivateFolderProblem::notAFolder;
    }
    // Tested before the folder check: lstat describes the link itself, which is no directory and
    // would otherwise be reported as notAFolder.
    if (S_ISLNK(status.st_mode)) {
        return PrivateFolderProblem::link;
    }
    if (!S_ISDIR(status.st_mode)) {
        return PrivateFolderProblem::notAFolder;
    }
    if (status.st_uid != uid) {
        return PrivateFolderProblem::otherOwner;
    }
    // One group or other bit is enough to fail: 0750 leaves 0050 and is refused, 0700 leaves 0.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return PrivateFolderProblem::openToOthers;
    }
    return PrivateFolderProblem::none;
}

std::string privateFolderProblemText(PrivateFolderProblem problem)
{
    switch (problem) {
    case PrivateFolderProblem::none:
        break;
    case PrivateFolderProblem::notAFolder:
        return "not a folder";
    case PrivateFolderProblem::link:
        return "a symbolic link";
    case PrivateFolderProblem::otherOwner:
        return "owned by another user";
    case PrivateFolderProblem::openToOthers:
        return "open to other users";
    }
    return {};
}

Result<std::string> privateRuntimeFolder(const std::string& runtimeDirectory, const std::string& temporaryDirectory,
                                         const std::string& name, uid_t uid, PrivateFolderProblem* runtimeProblem)
{
    if (!runtimeDirectory.empty()) {
        const PrivateFolderProblem problem = privateFolderProblem(runtimeDirectory, uid);
        if (problem == PrivateFolderProblem::none) {
            return runtimeDirectory;
        }
        // Written only on failure, so the caller's variable must already hold a value, such as
        // none.
        if (runtimeProblem != nullptr) {
            *runtimeProblem = problem;
        }
    }
    const std::string base = temporaryDirectory.empty() ? std::string("/tmp") : temporaryDirectory;
    const std::string folder = base + "/" + name + "-" + Text::decimal(static_cast<long long>(uid));
    // EEXIST goes on to the check below, since the folder may stem from an earlier run or from
    // another user.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return SystemError{errno};
    }
    switch (privateFolderProblem(folder, uid)) {
    case PrivateFolderProblem::none:
        return folder;
    case PrivateFolderProblem::link:
    case PrivateFolderProblem::notAFolder:
        return SystemError{ENOTDIR};
    case PrivateFolderProblem::otherOwner:
    case PrivateFolderProblem::openToOthers:
        break;
    }
    return SystemError{EPERM};
}

std::optional<uid_t> localSocketPeerUser(int socketDescriptor)
{
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    // A shorter answer would leave fields at their initial zero, and user id 0 is root.
    if (::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials) {
        return std::nullopt;
    }
    return credentials.uid;
}

}  // namespace Platform
