#pragma once

#include "ZireviDU/Core/Access/CustomScanFolder.h"
#include "ZireviDU/Core/Access/FolderAccessContext.h"
#include "ZireviDU/Core/Access/HomeAccessBookmark.h"
#include "ZireviDU/State/Cleanup/CleanupOperationServices.h"

#include <optional>
#include <vector>

namespace ZireviDU {

// The access one scan's custom folders and home grant need, opened afresh for that scan and for
// every clean of its report: the folders first, then the home scope; closed home scope first,
// then the folders, the last opened first. Empty when there is nothing to open.
OperationAccessOpener scopedAccessOpener(std::vector<ResolvedCustomScanFolder> folders,
                                         std::optional<ResolvedHomeAccessBookmark> homeAccessBookmark,
                                         FolderAccessContext context);

}  // namespace ZireviDU
