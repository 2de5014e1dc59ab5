#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A file URL: an absolute path kept as raw bytes (Linux names need not be UTF-8) and whether it
// names a directory. The path never ends in "/" except for the root itself.
class FileURL {
public:
    FileURL() = default;  // the root folder

    // A relative path is taken relative to the current working directory.
    static FileURL fileURLWithPath(std::string_view path, bool isDirectory = false);
    // Parses "file://" URL text ("file:///…" or "file://localhost/…"); absent for anything else.
    static std::optional<FileURL> fromAbsoluteString(std::string_view text);

    const std::string& path() const { return path_; }
    bool hasDirectoryPath() const { return isDirectory_; }
    // "file://" followed by the percent-encoded path, with a trailing "/" for a directory.
    std::string absoluteString() const;

    // Empty, "." and ".." components removed; symbolic links are not resolved.
    FileURL standardized() const&;
    // The same, keeping this URL's own text when it is already standard.
    FileURL standardized() &&;
    std::string standardizedPath() const { return standardized().path(); }
    // "/" first, then every name in order.
    std::vector<std::string> pathComponents() const;
    std::string lastPathComponent() const;
    // The text after the last "." of the last component, or empty.
    std::string pathExtension() const;
    FileURL appendingPathComponent(std::string_view name, bool isDirectory = false) const;
    FileURL deletingLastPathComponent() const;
    FileURL asDirectory(bool isDirectory = true) const;

    friend bool operator==(const FileURL&, const FileURL&) = default;

private:
    FileURL(std::string path, bool isDirectory) : path_(std::move(path)), isDirectory_(isDirectory) {}

    std::string path_ = "/";
    bool isDirectory_ = true;
};

// The standardized form of an absolute path: empty, "." and ".." components removed,
// no trailing "/" unless the path is the root.
std::string standardizePath(std::string_view path);
// "/" followed by each component joined with "/".
std::string joinPathComponents(const std::vector<std::string>& components);
// A path lies inside a root when it begins with the root followed by "/"; a path equal to the
// root is not inside it, and the root "/" contains nothing.
bool isPathInside(std::string_view path, std::string_view root);
// "~" for the home folder itself, "~/…" for a path below it (both standardized), none for any
// other path.
std::optional<std::string> tildeAbbreviatedPath(std::string_view path, std::string_view home);
std::string percentEncodePath(std::string_view path);
std::optional<std::string> percentDecode(std::string_view text);

}  // namespace Platform

template <>
struct std::hash<Platform::FileURL> {
    std::size_t operator()(const Platform::FileURL& url) const noexcept
    {
        return std::hash<std::string>{}(url.path()) ^ (url.hasDirectoryPath() ? 0x9e3779b9u : 0u);
    }
};
