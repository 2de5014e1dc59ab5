/*
 * Builds, parses and takes apart file URLs as text; the system is asked only for the current
 * directory, when a path is not absolute. Both ways of making a URL strip trailing slashes and
 * remember them as the directory flag, which absoluteString turns back into a slash. Standardizing
 * checks the path first and rebuilds it from its names only when it must. Percent-encoding lets
 * any byte of a path travel through URL text.
 */
#include "Platform/Foundation/FileURL.h"

#include <unistd.h>

#include <array>
#include <climits>

namespace Platform {
namespace {

constexpr std::string_view fileScheme = "file://";

// Whether `path` is already what standardizing gives: absolute, and without empty, "." or ".."
// names or a trailing slash. Most paths are, and checking costs far less than rebuilding them.
bool isStandardPath(std::string_view path)
{
    if (path.empty() || path.front() != '/')
        return false;
    if (path.size() == 1)
        return true;
    std::size_t start = 1;
    for (;;) {
        const auto slash = path.find('/', start);
        const auto name = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // An empty name means a doubled or a trailing slash: after "/a/" the search starts at the
        // end of the text and finds nothing.
        if (name.empty() || name == "." || name == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

std::string withoutTrailingSlashes(std::string path)
{
    // Stopping at one character turns "///" into "/" and not into an empty path.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string currentDirectory()
{
    std::array<char, PATH_MAX> buffer{};
    // If the current directory cannot be determined, relative paths are taken from the root.
    if (::getcwd(buffer.data(), buffer.size()) == nullptr)
        return "/";
    return buffer.data();
}

// Skips empty names, so "/a//b/" gives a and b. The results are views into path, whose text must
// outlive them.
std::vector<std::string_view> splitNames(std::string_view path)
{
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = path.find('/', start);
        const auto stop = end == std::string_view::npos ? path.size() : end;
        if (stop > start)
            names.push_back(path.substr(start, stop - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return names;
}

bool isAllowedInPath(unsigned char c)
{
    // Explicit ASCII ranges keep the answer independent of the locale, and bytes above 0x7F are
    // encoded. "%", "?" and "#" must stay off the list below, because fromAbsoluteString decodes
    // the first and refuses the other two when bare.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!$&'()*+,-./:;=@_~").find(static_cast<char>(c)) != std::string_view::npos;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

FileURL FileURL::fileURLWithPath(std::string_view path, bool isDirectory)
{
    // An empty path becomes the current directory followed by "/", and is therefore marked as a
    // directory.
    std::string absolute = (!path.empty() && path.front() == '/') ? std::string(path)
                                                                   : currentDirectory() + "/" + std::string(path);
    const bool endsInSlash = absolute.size() > 1 && absolute.back() == '/';
    absolute = withoutTrailingSlashes(std::move(absolute));
    // Decided before the move below: argument evaluation order is unspecified.
    const bool directory = isDirectory || endsInSlash || absolute == "/";
    return FileURL(std::move(absolute), directory);
}

std::optional<FileURL> FileURL::fromAbsoluteString(std::string_view text)
{
    if (text.substr(0, fileScheme.size()) != fileScheme)
        return std::nullopt;
    auto rest = text.substr(fileScheme.size());
    if (rest.substr(0, 9) == "localhost")
        rest.remove_prefix(9);
    if (rest.empty() || rest.front() != '/' || rest.find_first_of("?#") != std::string_view::npos)
        return std::nullopt;
    auto decoded = percentDecode(rest);
    // "%00" decodes to a NUL byte, which would cut the path short in system calls.
    if (!decoded || decoded->find('\0') != std::string::npos)
        return std::nullopt;
    // Read before the move below takes the text. The text began with '/', so decoded is not empty
    // here.
    const bool isDirectory = decoded->back() == '/';
    return FileURL(withoutTrailingSlashes(std::move(*decoded)), isDirectory);
}

std::string FileURL::absoluteString() const
{
    std::string text(fileScheme);
    text += percentEncodePath(path_);
    if (isDirectory_ && path_ != "/")
        text += '/';
    return text;
}

FileURL FileURL::standardized() const&
{
    return FileURL(standardizePath(path_), isDirectory_);
}

FileURL FileURL::standardized() &&
{
    if (!isStandardPath(path_))
        path_ = standardizePath(path_);
    return std::move(*this);
}

std::vector<std::string> FileURL::pathComponents() const
{
    std::vector<std::string> components{"/"};
    for (auto name : splitNames(path_))
        components.emplace_back(name);
    return components;
}

// Read from the end, so that its cost does not grow with the depth of the path.
std::string FileURL::lastPathComponent() const
{
    const auto end = path_.find_last_not_of('/');
    if (end == std::string::npos)
        return "/";
    // For "/a/b", end is 3 and slash is 2, so the name starts at 3.
    const auto slash = path_.rfind('/', end);
    const auto start = slash == std::string::npos ? 0 : slash + 1;
    return path_.substr(start, end + 1 - start);
}

std::string FileURL::pathExtension() const
{
    const auto name = lastPathComponent();
    const auto dot = name.rfind('.');
    // A dot in first place begins a hidden name and no extension: ".profile" gives nothing, while
    // "a.tar.gz" gives "gz".
    if (dot == std::string::npos || dot == 0 || name == "/")
        return {};
    return name.substr(dot + 1);
}

FileURL FileURL::appendingPathComponent(std::string_view name, bool isDirectory) const
{
    // The root already ends in the separator. A name ending in "/" makes the result a directory,
    // whatever the flag says.
    std::string path = path_ == "/" ? std::string("/") : path_ + "/";
    path += name;
    return fileURLWithPath(path, isDirectory);
}

FileURL FileURL::deletingLastPathComponent() const
{
    const auto slash = path_.rfind('/');
    // The parent of "/a" is the root, and the root is its own parent.
    if (slash == std::string::npos || slash == 0)
        return FileURL("/", true);
    // Cutting "/a//b" at its last slash leaves "/a/", so the end is stripped again.
    return FileURL(withoutTrailingSlashes(path_.substr(0, slash)), true);
}

FileURL FileURL::asDirectory(bool isDirectory) const
{
    return FileURL(path_, isDirectory || path_ == "/");
}

std::string standardizePath(std::string_view path)
{
    if (isStandardPath(path))
        return std::string(path);
    // Works as a stack: ".." drops the last name kept and does nothing at the root, so
    // "/a/../../b" gives "/b".
    std::vector<std::string_view> kept;
    for (auto name : splitNames(path)) {
        if (name == ".")
            continue;
        if (name == "..") {
            if (!kept.empty())
                kept.pop_back();
            continue;
        }
        kept.push_back(name);
    }
    std::string result;
    for (auto name : kept) {
        result += '/';
        result += name;
    }
    return result.empty() ? std::string("/") : result;
}

std::string joinPathComponents(const std::vector<std::string>& components)
{
    std::string result;
    for (const auto& component : components) {
        // pathComponents puts "/" first in its list; adding it like a name would give "//" at the
        // front.
        if (component == "/")
            continue;
        result += '/';
        result += component;
    }
    return result.empty() ? std::string("/") : result;
}

bool isPathInside(std::string_view path, std::string_view root)
{
    // The length test comes first, so that path[root.size()] exists and at least one character
    // follows the slash. With the root "/a", both "/ab" and "/a/" are outside.
    return path.size() > root.size() + 1 && path.substr(0, root.size()) == root && path[root.size()] == '/';
}

std::optional<std::string> tildeAbbreviatedPath(std::string_view path, std::string_view home)
{
    if (path == home)
        return std::string("~");
    if (isPathInside(path, home))
        return "~/" + std::string(path.substr(home == "/" ? 1 : home.size() + 1));
    return std::nullopt;
}

std::string percentEncodePath(std::string_view path)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(path.size());
    for (char c : path) {
        // Where char is signed, a byte above 0x7F is negative, and the shift below would index
        // before the start of digits.
        const auto byte = static_cast<unsigned char>(c);
        if (isAllowedInPath(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0xF];
        }
    }
    return encoded;
}

std::optional<std::string> percentDecode(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must be present, so "%4" at the end of the text is refused.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        // Steps over the two digits, so a decoded "%" is not decoded again: "%2541" gives "%41".
        i += 2;
    }
    return decoded;
}

}  // namespace Platform
