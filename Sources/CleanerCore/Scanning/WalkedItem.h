#pragma once

#include "Platform/FileSystem/FileSystem.h"

#include <cstdint>
#include <string>
#include <string_view>

// The small rules a cleanup scan applies to every item it walks.
namespace CleanerCore::WalkedItem {

bool isHidden(std::string_view name);
// A folder of this name is a package, whose contents a walk may leave out.
bool isPackageName(std::string_view name);
// The bytes an item occupies: what is allocated for it on disk.
std::int64_t size(const Platform::FileStatus& status);
// The sum, held at the largest value instead of overflowing.
std::int64_t addingSize(std::int64_t sum, std::int64_t size);
// The path of the entry `name` of the folder at `folderPath`.
std::string childPath(const std::string& folderPath, std::string_view name);
// The same into `path`, whose room is reused.
void assignChildPath(std::string& path, const std::string& folderPath, std::string_view name);

}  // namespace CleanerCore::WalkedItem
