/*
 * Turns the text of a user-dirs file into six optional folder paths. parse starts from defaults
 * and lets each valid line replace one field, so a damaged line costs only its own setting. A line
 * passes through trimmedSpaces, unquoted and folderPath, and is dropped as soon as one of them
 * finds no value. read supplies the text, and documentsOrHome adds the only check that a folder
 * exists.
 */
#include "Platform/Environment/XDGUserDirectories.h"

#include "Platform/Foundation/FileURL.h"

#include <array>
#include <utility>

namespace Platform {
namespace {

// The file is a few lines; anything much larger is not a user-dirs file.
constexpr std::uint64_t maximumFileBytes = 64 * 1024;

using Field = std::optional<std::string> XDGUserDirectories::*;

// Ties each variable name to the field it sets; parse ignores names that aren't listed here.
constexpr std::array<std::pair<std::string_view, Field>, 6> variables{{
    {"XDG_DOWNLOAD_DIR", &XDGUserDirectories::download},
    {"XDG_DESKTOP_DIR", &XDGUserDirectories::desktop},
    {"XDG_DOCUMENTS_DIR", &XDGUserDirectories::documents},
    {"XDG_VIDEOS_DIR", &XDGUserDirectories::videos},
    {"XDG_PICTURES_DIR", &XDGUserDirectories::pictures},
    {"XDG_MUSIC_DIR", &XDGUserDirectories::music},
}};

std::string_view trimmedSpaces(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // The carriage return is dropped at the end only, which lets files with CRLF line ends parse.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The text between the double quotes with its backslash escapes undone; absent when the value is
// not one quoted string.
std::optional<std::string> unquoted(std::string_view value)
{
    // The length check refuses a lone quote, which would pass as both the first and the last
    // character.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return std::nullopt;
    value = value.substr(1, value.size() - 2);
    std::string text;
    for (std::size_t index = 0; index < value.size(); ++index) {
        // A backslash gives way to the character after it, so \" yields a plain quote; as the last
        // character it has nothing to escape and is kept.
        if (value[index] == '\\' && index + 1 < value.size())
            ++index;
        else if (value[index] == '"')
            return std::nullopt;
        text += value[index];
    }
    return text;
}

// "$HOME/…" or an absolute path; anything else is not a value the format allows.
std::optional<std::string> folderPath(const std::string& value, const std::string& home)
{
    constexpr std::string_view homeVariable = "$HOME";
    // The character after the variable must be a slash or the end, so "$HOMEWORK/x" isn't read as
    // the home plus "WORK/x".
    if (value.rfind(homeVariable, 0) == 0 && (value.size() == homeVariable.size() || value[homeVariable.size()] == '/'))
        return standardizePath(home + value.substr(homeVariable.size()));
    if (!value.empty() && value.front() == '/')
        return standardizePath(value);
    return std::nullopt;
}

}  // namespace

XDGUserDirectories XDGUserDirectories::defaults(const std::string& home)
{
    const auto below = [&home](std::string_view name) { return standardizePath(home + "/" + std::string(name)); };
    // The names fill the fields by position and must follow the order in which the struct declares
    // them.
    return {below("Downloads"), below("Desktop"), below("Documents"), below("Videos"), below("Pictures"), below("Music")};
}

XDGUserDirectories XDGUserDirectories::parse(std::string_view text, const std::string& home)
{
    auto directories = defaults(home);
    const auto homePath = standardizePath(home);
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto line = trimmedSpaces(text.substr(0, end));
        // Without the npos case, npos + 1 would wrap to 0 and an unterminated last line would be
        // read forever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos)
            continue;
        const auto name = trimmedSpaces(line.substr(0, equals));
        const auto value = unquoted(trimmedSpaces(line.substr(equals + 1)));
        if (!value)
            continue;
        const auto path = folderPath(*value, home);
        if (!path)
            continue;
        // With the home /home/u, the value "$HOME" gives /home/u and clears the field, which
        // differs from leaving the default. When a variable appears twice, the later valid line
        // wins.
        for (const auto& [variable, field] : variables)
            if (variable == name)
                directories.*field = *path == homePath ? std::nullopt : std::optional<std::string>(*path);
    }
    return directories;
}

XDGUserDirectories XDGUserDirectories::read(const std::string& configHome, const std::string& home,
                                            const FileSystem& fileSystem)
{
    const auto text = fileSystem.readFile(standardizePath(configHome + "/user-dirs.dirs"), maximumFileBytes);
    return text ? parse(*text, home) : defaults(home);
}

std::string XDGUserDirectories::documentsOrHome(const std::string& configHome, const std::string& home,
                                                const FileSystem& fileSystem)
{
    const auto documents = read(configHome, home, fileSystem).documents;
    if (documents) {
        // Needed because neither the defaults nor parse look at the disk, so the path may name
        // nothing.
        const auto status = fileSystem.statusFollowingLinks(*documents);
        if (status && status->isDirectory())
            return *documents;
    }
    return standardizePath(home);
}

}  // namespace Platform
