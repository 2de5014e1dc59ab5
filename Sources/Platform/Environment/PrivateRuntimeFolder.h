#pragma once

#include "Platform/FileSystem/Result.h"

#include <optional>
#include <string>

#include <sys/types.h>

namespace Platform {

// Why a folder may not hold the user's private sockets.
enum class PrivateFolderProblem { none, notAFolder, link, otherOwner, openToOthers };

// A few words for a diagnostic line ("owned by another user"); empty for `none`.
std::string privateFolderProblemText(PrivateFolderProblem problem);

// The folder for this user's sockets, one only the user can enter. Both candidates are checked
// the same way (a folder, not a link, owned by `uid`, closed to everyone else), so that another
// local user can neither plant a socket there nor listen in our place:
// - `runtimeDirectory` ($XDG_RUNTIME_DIR) when it is given and passes; when it is given and does
//   not, `runtimeProblem` (if not null) says why it was passed over;
// - else `<temporaryDirectory>/<name>-<uid>`, made with mode 0700 when missing; when it does not
//   pass either, the result is EPERM (a link or a non-folder: ENOTDIR).
Result<std::string> privateRuntimeFolder(const std::string& runtimeDirectory, const std::string& temporaryDirectory,
                                         const std::string& name, uid_t uid,
                                         PrivateFolderProblem* runtimeProblem = nullptr);

// What is wrong with `path` as a private folder of `uid`, checked without following a link.
PrivateFolderProblem privateFolderProblem(const std::string& path, uid_t uid);

// The user id of the process at the other end of a connected local socket, when the kernel says.
std::optional<uid_t> localSocketPeerUser(int socketDescriptor);

}  // namespace Platform
