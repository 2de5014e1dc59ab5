#include "Platform/Processes/RunningApplications.h"
#include "Platform/Foundation/Text.h"
#include "Platform/System/KernelFile.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

namespace Platform {
namespace {

namespace Text = Platform::Text;

constexpr std::string_view desktopSuffix = ".desktop";
constexpr int maximumFolderDepth = 8;

struct DesktopEntry {
    std::string identifier;
    std::string name;
    std::string program;  // the last path component of the program the entry starts
    bool isUserVisible = true;
};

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
        if (quoted && c == '\\' && index + 1 < exec.size()) {
            word += exec[++index];
        } else if (c == '"') {
            quoted = !quoted;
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
        keys.emplace(Text::trimmed(line.substr(0, equals)), Text::trimmed(line.substr(equals + 1)));
    }
    return keys;
}

// An entry that starts no program (not an application, deleted, or nameless) matches nothing.
DesktopEntry parseDesktopEntry(std::string identifier, std::string_view text)
{
    const auto keys = desktopEntryKeys(text);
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

// Desktop entries by program, each id taken from the first folder that has it.
std::map<std::string, DesktopEntry> desktopEntriesByProgram(const FileSystem& fileSystem,
                                                            const std::vector<std::string>& folders)
{
    std::set<std::string> seenIdentifiers;
    std::map<std::string, DesktopEntry> byProgram;
    const std::function<void(const std::string&, const std::string&, int)> visit =
        [&](const std::string& folder, const std::string& idPrefix, int depth) {
            auto names = KernelFile::entryNames(fileSystem, folder);
            std::sort(names.begin(), names.end());
            for (const auto& name : names) {
                const auto path = folder + "/" + name;
                if (!name.ends_with(desktopSuffix)) {
                    const auto itemStatus = fileSystem.status(path);
                    if (depth < maximumFolderDepth && itemStatus && itemStatus->isDirectory())
                        visit(path, idPrefix + name + "-", depth + 1);
                    continue;
                }
                const auto identifier = idPrefix + name.substr(0, name.size() - desktopSuffix.size());
                if (!seenIdentifiers.insert(identifier).second)
                    continue;
                const auto text = KernelFile::read(fileSystem, path);
                if (!text)
                    continue;
                auto entry = parseDesktopEntry(identifier, *text);
                if (!entry.program.empty())
                    byProgram.emplace(entry.program, std::move(entry));  // the first id in name order wins
            }
        };
    for (const auto& folder : folders)
        visit(folder, "", 0);
    return byProgram;
}

struct ProcessRecord {
    std::int32_t processIdentifier = 0;
    std::int32_t parentProcessIdentifier = 0;
    char state = '?';
    std::string program;
    std::uint64_t userTicks = 0, systemTicks = 0, startTicks = 0, residentPages = 0;
};

// The first number after `key` in a kernel file.
std::optional<std::uint64_t> firstNumberAfter(std::string_view text, std::string_view key)
{
    const auto value = KernelFile::lineValue(text, key);
    const auto columns = value ? KernelFile::fields(*value) : std::vector<std::string_view>();
    return columns.empty() ? std::nullopt : KernelFile::unsignedNumber(columns[0]);
}

// "pid (comm) state ppid ...": the command name may hold blanks and parentheses, so the fields
// are counted from the last ")".
bool parseStat(std::string_view stat, ProcessRecord& record)
{
    const auto close = stat.rfind(')');
    if (close == std::string_view::npos)
        return false;
    const auto columns = KernelFile::fields(stat.substr(close + 1));
    constexpr std::size_t parent = 1, user = 11, system = 12, start = 19, resident = 21;
    if (columns.size() <= resident || columns[0].size() != 1)
        return false;
    const auto number = [&columns](std::size_t index) { return KernelFile::unsignedNumber(columns[index]); };
    const auto parentID = KernelFile::signedNumber(columns[parent]);
    const auto values = {number(user), number(system), number(start), number(resident)};
    if (!parentID || std::any_of(values.begin(), values.end(), [](const auto& value) { return !value; }))
        return false;
    record.state = columns[0][0];
    record.parentProcessIdentifier = static_cast<std::int32_t>(*parentID);
    record.userTicks = *number(user);
    record.systemTicks = *number(system);
    record.startTicks = *number(start);
    record.residentPages = *number(resident);
    return true;
}

std::optional<ProcessRecord> readProcess(const FileSystem& fileSystem, const std::string& procRoot,
                                         std::int32_t processIdentifier, std::uint32_t userID)
{
    const auto folder = procRoot + "/" + std::to_string(processIdentifier);
    const auto status = KernelFile::read(fileSystem, folder + "/status");
    // The real user (the first of the four "Uid:" numbers) owns the process.
    if (!status || firstNumberAfter(*status, "Uid:") != userID)
        return std::nullopt;
    ProcessRecord record;
    record.processIdentifier = processIdentifier;
    const auto stat = KernelFile::read(fileSystem, folder + "/stat");
    const auto commandLine = KernelFile::read(fileSystem, folder + "/cmdline");
    if (!stat || !commandLine || !parseStat(*stat, record))
        return std::nullopt;
    // Kernel threads have no command line.
    record.program = lastPathComponent(std::string_view(commandLine->c_str()));
    if (record.program.empty())
        return std::nullopt;
    return record;
}

std::optional<std::uint64_t> bootTime(const FileSystem& fileSystem, const std::string& procRoot)
{
    const auto stat = KernelFile::read(fileSystem, procRoot + "/stat");
    return stat ? firstNumberAfter(*stat, "btime ") : std::nullopt;
}

}  // namespace

LinuxRunningApplications::LinuxRunningApplications(Sources sources, const FileSystem& fileSystem)
    : sources_(std::move(sources)), fileSystem_(fileSystem)
{
    if (!sources_.sendSignal)
        sources_.sendSignal = [](pid_t processIdentifier, int signal) { return ::kill(processIdentifier, signal); };
}

std::vector<std::string> LinuxRunningApplications::applicationFolders(const std::string& dataHome,
                                                                      const std::optional<std::string>& dataDirectories)
{
    std::vector<std::string> folders{dataHome + "/applications"};
    const std::string directories =
        dataDirectories && !dataDirectories->empty() ? *dataDirectories : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    while (start <= directories.size()) {
        const auto end = std::min(directories.find(':', start), directories.size());
        if (end > start && directories[start] == '/')
            folders.push_back(directories.substr(start, end - start) + "/applications");
        start = end + 1;
    }
    return folders;
}

std::vector<RunningApplication> LinuxRunningApplications::applications() const
{
    const auto entries = desktopEntriesByProgram(fileSystem_, sources_.applicationFolders);
    std::map<std::int32_t, ProcessRecord> processes;
    for (const auto& name : KernelFile::entryNames(fileSystem_, sources_.procRoot)) {
        const auto processIdentifier = KernelFile::signedNumber(name);
        if (!processIdentifier || *processIdentifier <= 0 || *processIdentifier > INT32_MAX)
            continue;
        auto record = readProcess(fileSystem_, sources_.procRoot, static_cast<std::int32_t>(*processIdentifier),
                                  sources_.userID);
        if (record && entries.contains(record->program))
            processes.emplace(record->processIdentifier, std::move(*record));
    }

    const auto boot = bootTime(fileSystem_, sources_.procRoot);
    const double ticksPerSecond = static_cast<double>(std::max(::sysconf(_SC_CLK_TCK), 1L));
    const auto pageSize = static_cast<std::uint64_t>(std::max(::sysconf(_SC_PAGESIZE), 1L));
    std::vector<RunningApplication> result;
    for (const auto& [processIdentifier, record] : processes) {
        // Helpers an application started itself belong to it and are not listed apart.
        const auto parent = processes.find(record.parentProcessIdentifier);
        if (parent != processes.end() && parent->second.program == record.program)
            continue;
        const auto& entry = entries.at(record.program);
        result.push_back(RunningApplication{
            .name = entry.name,
            .identifier = entry.identifier,
            .processIdentifier = processIdentifier,
            .isTerminated = record.state == 'Z' || record.state == 'X',
            .isUserVisible = entry.isUserVisible,
            .launchDate = boot ? std::optional(Date::fromUnixSeconds(static_cast<double>(*boot) +
                                                                     static_cast<double>(record.startTicks) / ticksPerSecond))
                               : std::nullopt,
            .residentMemoryBytes = record.residentPages * pageSize,
            .cpuTimeSeconds = static_cast<double>(record.userTicks + record.systemTicks) / ticksPerSecond,
        });
    }
    return result;
}

QuitRequestOutcome LinuxRunningApplications::requestQuit(std::int32_t processIdentifier) const
{
    // 0 and negative identifiers name process groups; they are never one application.
    if (processIdentifier <= 0)
        return QuitRequestOutcome::failed;
    if (sources_.sendSignal(processIdentifier, SIGTERM) == 0)
        return QuitRequestOutcome::sent;
    return errno == ESRCH ? QuitRequestOutcome::alreadyExited : QuitRequestOutcome::failed;
}

}  // namespace Platform
