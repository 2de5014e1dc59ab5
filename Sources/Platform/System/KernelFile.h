#pragma once

#include "Platform/FileSystem/FileSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading the kernel's pseudo-files under /proc and /sys. They report a size of 0 and are read
// until the end instead, and their folders are reached through the kernel's own links
// (/sys/class/thermal/thermal_zone0 is one), which are followed; the file itself never is.
namespace Platform::KernelFile {

inline constexpr std::uint64_t defaultLimit = 256 * 1024;

// The whole text, or absent when the file cannot be opened or read or is longer than `limit`.
std::optional<std::string> read(const FileSystem& fileSystem, const std::string& path,
                                std::uint64_t limit = defaultLimit);
// The names in a folder, or an empty list when it cannot be listed.
std::vector<std::string> entryNames(const FileSystem& fileSystem, const std::string& path);

// What follows `key` on the first line that begins with it, without the line break.
std::optional<std::string_view> lineValue(std::string_view text, std::string_view key);
// The text split at runs of blanks and tabs, as the kernel separates its columns.
std::vector<std::string_view> fields(std::string_view line);
// A whole decimal number with no sign and nothing after it.
std::optional<std::uint64_t> unsignedNumber(std::string_view text);
std::optional<std::int64_t> signedNumber(std::string_view text);

}  // namespace Platform::KernelFile
