/*
 * Builds a lookup from program name to desktop entry by walking the application folders, and hands
 * it out as a shared read-only snapshot. A request takes the mutex, compares the stamps of the
 * folders visited last time with fresh ones, and walks again on a mismatch. Each file's text goes
 * through the key parser, then the Exec parser, into an entry. Stamps and table come from the same
 * walk and are replaced together, so a snapshot handed out earlier stays unchanged.
 */
#include "Platform/Processes/DesktopEntryIndex.h"

#include "Platform/Foundation/Text.h"
#include "Platform/System/KernelFile.h"

#include <algorithm>
#include <functional>
#include <set>

namespace Platform {
namespace {

constexpr std::string_view desktopSuffix = ".desktop";
constexpr int maximumFolderDepth = 8;

std::string_view lastPathComponent(std::string_view path)
{
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The program an Exec line starts: its first word, unquoted, past an "env VAR=value" prefix.
std::string programOfExec(std::string_view exec)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (std::size_t index = 0; index < exec.size(); ++index) {
        const char c = exec[index];
        // Inside quotes a backslash makes the next character literal, so an escaped quote does not
        // end the quoted part.
        if (quoted && c == '\\' && index + 1 < exec.size()) {
            word += exec[++index];
        } else if (c == '"') {
            quoted = !quoted;
            // Set here as well as for ordinary characters, so that "" counts as an empty word.
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    std::size_t first = 0;
    if (first < words.size() && lastPathComponent(words[first]) == "env")
        for (++first; first < words.size() && words[first].find('=') != std::string::npos;)
            ++first;
    return first < words.size() ? std::string(lastPathComponent(words[first])) : std::string();
}

// The keys of the [Desktop Entry] group; other groups (actions) are skipped.
std::map<std::string, std::string, std::less<>> desktopEntryKeys(std::string_view text)
{
    std::map<std::string, std::string, std::less<>> keys;
    bool inMainGroup = false;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        // The last line may lack a newline; the end is then the text's size and the next start
        // lies past it, which ends the loop.
        const auto lineEnd = std::min(text.find('\n', lineStart), text.size());
        const auto line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.starts_with('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inMainGroup || line.starts_with('#') || equals == std::string_view::npos)
            continue;
        // The split is at the first "=", so a value such as "env A=b run" stays whole. For a
        // repeated key the first value stays, because emplace does not overwrite.
        keys.emplace(Text::trimmed(line.substr(0, equals)), Text::trimmed(line.substr(equals + 1)));
    }
    return keys;
}

// An entry that starts no program (not an application, deleted, or nameless) matches nothing.
DesktopEntry parseDesktopEntry(std::string identifier, std::string_view text)
{
    const auto keys = desktopEntryKeys(text);
    // An absent key reads as empty: without Type the entry starts nothing, without NoDisplay it is
    // visible.
    const auto value = [&keys](std::string_view key) {
        const auto found = keys.find(key);
        return found == keys.end() ? std::string() : found->second;
    };
    // A hidden entry is one the user deleted; it also hides the same id in later folders.
    DesktopEntry entry{std::move(identifier), value("Name"), programOfExec(value("Exec")), value("NoDisplay") != "true"};
    if (value("Hidden") == "true" || value("Type") != "Application" || entry.name.empty())
        entry.program.clear();
    return entry;
}

}  // namespace

// Reads no folder yet; the first request does. The file system is held by reference and must
// outlive the index.
DesktopEntryIndex::DesktopEntryIndex(std::vector<std::string> folders, const FileSystem& fileSystem)
    : folders_(std::move(folders)), fileSystem_(fileSystem)
{
}

std::shared_ptr<const DesktopEntryIndex::Table> DesktopEntryIndex::entriesByProgram() const
{
    std::lock_guard lock(mutex_);
    // The null test must come first: before the first walk there are no stamps, and isCurrent is
    // true for an empty list.
    if (!table_ || !isCurrent())
        rebuild();
    return table_;
}

DesktopEntryIndex::FolderStamp DesktopEntryIndex::stamp(const std::string& path) const
{
    const auto status = fileSystem_.statusFollowingLinks(path);
    // A missing folder is stamped too. It compares equal while it stays missing, and differs once
    // it appears.
    if (!status || !status->isDirectory())
        return FolderStamp{path, std::nullopt};
    return FolderStamp{path, std::pair(status->inode, status->modificationDate)};
}

// Expects the caller to hold the mutex, as rebuild does. Stops at the first folder that differs.
bool DesktopEntryIndex::isCurrent() const
{
    return std::all_of(stamps_.begin(), stamps_.end(),
                       [this](const FolderStamp& known) { return stamp(known.path) == known; });
}

void DesktopEntryIndex::rebuild() const
{
    std::set<std::string> seenIdentifiers;
    auto table = std::make_shared<Table>();
    std::vector<FolderStamp> stamps;
    // A std::function because the lambda calls itself. The prefix carries the subfolders into the
    // id: kde/viewer.desktop becomes "kde-viewer".
    const std::function<void(const std::string&, const std::string&, int)> visit =
        [&](const std::string& folder, const std::string& idPrefix, int depth) {
            // Stamped before reading, so that a change while reading shows next time.
            stamps.push_back(stamp(folder));
            auto names = KernelFile::entryNames(fileSystem_, folder);
            // Sorting makes the winner among entries for one program independent of the order in
            // which the names arrive.
            std::sort(names.begin(), names.end());
            for (const auto& name : names) {
                const auto path = folder + "/" + name;
                if (!name.ends_with(desktopSuffix)) {
                    const auto itemStatus = fileSystem_.status(path);
                    if (depth < maximumFolderDepth && itemStatus && itemStatus->isDirectory())
                        visit(path, idPrefix + name + "-", depth + 1);
                    continue;
                }
                const auto identifier = idPrefix + name.substr(0, name.size() - desktopSuffix.size());
                // The id is claimed before the file is read, so an unreadable or hidden entry
                // still masks the same id in later folders.
                if (!seenIdentifiers.insert(identifier).second)
                    continue;
                const auto text = KernelFile::read(fileSystem_, path);
                if (!text)
                    continue;
                auto entry = parseDesktopEntry(identifier, *text);
                if (!entry.program.empty())
                    table->emplace(entry.program, std::move(entry));  // the first id in name order wins
            }
        };
    for (const auto& folder : folders_)
        visit(folder, "", 0);
    stamps_ = std::move(stamps);
    table_ = std::move(table);
}

}  // namespace Platform
