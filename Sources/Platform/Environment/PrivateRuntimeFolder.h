#pragma once

#include "Platform/FileSystem/Result.h"

#include <optional>
#include <string>

#include <sys/types.h>

namespace Platform {

// Why a folder may not hold the user's private sockets.
enum class PrivateFolderProblem { none, notAFolder, link, otherOwner, openToOthers };

// The folder for this user's sockets, one only the user can enter: `runtimeDirectory`
// ($XDG_RUNTIME_DIR) when it is given and a real folder; else `<temporaryDirectory>/<name>-<uid>`,
// made with mode 0700 when missing. The fallback folder is used only when it is a folder (not a
// link), owned by `uid` and closed to everyone else; anything else is refused with EPERM (a link
// or a non-folder with ENOTDIR), so another local user cannot plant a socket there.
Result<std::string> privateRuntimeFolder(const std::string& runtimeDirectory, const std::string& temporaryDirectory,
                                         const std::string& name, uid_t uid);

// What is wrong with `path` as a private folder of `uid`, checked without following a link.
PrivateFolderProblem privateFolderProblem(const std::string& path, uid_t uid);

// The user id of the process at the other end of a connected local socket, when the kernel says.
std::optional<uid_t> localSocketPeerUser(int socketDescriptor);

}  // namespace Platform
