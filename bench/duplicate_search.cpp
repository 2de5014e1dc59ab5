// The duplicate search as a whole program, so that duplicate_benchmark times it exactly as it
// times its peers: start-up, the walk of one folder, the search, the list written out.
//
//   duplicate_search search <fixture root> <folder> <minimum bytes> <list length> <hash files> <hash bytes> [workers]
//       Walks <folder> inside the fixture home made under <fixture root> and searches it with
//       these limits (the others the program's own), on [workers] hashing workers (the
//       program's count when left out). Writes each listed group as "group <id> <size>", its
//       files one a line, and an empty line; then "truncated: yes" or "truncated: no".
//
//   duplicate_search floor <list>
//       The least work that proves the listed groups: every copy of each group read to its end,
//       the first one's bytes given to SHA-256, the others compared with them, on one thread.
//       <list> is what "search" wrote; writes "group <id>" for each group, or says which copy
//       differs, with status 1.
#include "CleanerCore/Insights/DuplicateDetector.h"
#include "CleanerCore/Insights/InsightFolderWalk.h"
#include "CleanerCore/Insights/SHA256Digest.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace CleanerCore;

namespace {

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "duplicate_search: %s\n", message.c_str());
    std::exit(1);
}

std::int64_t number(const char* text)
{
    char* end = nullptr;
    const auto value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || value < 0)
        fail(std::string("not a count: ") + text);
    return value;
}

int search(int argc, char** argv)
{
    if (argc < 8)
        fail("search needs a fixture root, a folder, a minimum, a list length and two hash budgets");
    const auto environment = Platform::PlatformEnvironment::fixture(argv[2]);
    const auto home = Platform::FileURL::fileURLWithPath(environment.homeDirectory, true);
    auto configuration = MacStorageInsightScannerConfiguration::standard();
    configuration.minimumDuplicateFileBytes = number(argv[4]);
    configuration.maximumResultCount = number(argv[5]);
    configuration.maximumDuplicateHashFiles = number(argv[6]);
    configuration.maximumDuplicateHashBytes = number(argv[7]);
    const auto workers = argc > 8 ? static_cast<std::size_t>(number(argv[8])) : DuplicateDetector::defaultWorkerCount();
    const InsightScanContext context{home, Platform::systemFileSystem(), configuration, environment, {}};

    // The walk as the scanner makes it: every record offered to the copy candidates and forgotten.
    std::vector<SkippedItem> skipped;
    PackageInventoryCache cache;
    std::int64_t budget = configuration.maximumVisitedItemsPerRoot;
    DuplicateCandidates candidates(configuration.minimumDuplicateFileBytes);
    InsightFolderWalk(context).walkRoot(Platform::FileURL::fileURLWithPath(argv[3], true), cache, budget, skipped,
                                        [&](FileRecord&& record) { candidates.offer(record); });
    DuplicateDetector detector(
        context, KeeperLocationRanks::linux(Platform::XDGUserDirectories::defaults(environment.homeDirectory)), workers);
    const auto result = detector.duplicateGroups(candidates, skipped);

    std::string out;
    for (const auto& group : result.groups) {
        out += "group " + group.id + " " + std::to_string(group.sizeBytes) + "\n";
        for (const auto& file : group.files)
            out += file.url.path() + "\n";
        out += "\n";
    }
    out += result.isTruncated ? "truncated: yes\n" : "truncated: no\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

class InputFile {
public:
    explicit InputFile(const std::string& path) : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (descriptor_ < 0)
            fail(path + ": " + std::strerror(errno));
    }
    ~InputFile() { ::close(descriptor_); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Up to `count` bytes, fewer only at the end.
    std::size_t read(char* buffer, std::size_t count) const
    {
        std::size_t total = 0;
        while (total < count) {
            const auto got = ::read(descriptor_, buffer + total, count - total);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            total += static_cast<std::size_t>(got);
        }
        return total;
    }

private:
    int descriptor_;
};

// Reads every copy to its end at once, a chunk of each in turn, hashing the first and comparing the
// others with it; the digest, or nothing when a copy differs.
std::optional<std::string> proveGroup(const std::vector<std::string>& paths, char* first, char* other)
{
    constexpr std::size_t chunk = DuplicateDetector::chunkBytes;
    std::vector<std::unique_ptr<InputFile>> files;
    for (const auto& path : paths)
        files.push_back(std::make_unique<InputFile>(path));
    SHA256Digest digest;
    for (;;) {
        const auto count = files.front()->read(first, chunk);
        digest.update(first, count);
        for (std::size_t copy = 1; copy < files.size(); ++copy)
            if (files[copy]->read(other, chunk) != count || std::memcmp(first, other, count) != 0)
                return std::nullopt;
        if (count < chunk)
            break;
    }
    const auto bytes = digest.finalize();
    return DuplicateDetector::hexDigest(bytes);
}

int proveListedGroups(int argc, char** argv)
{
    if (argc < 3)
        fail("floor needs the list that search wrote");
    std::ifstream list(argv[2]);
    if (!list)
        fail(std::string(argv[2]) + ": cannot be read");
    const auto first = std::make_unique_for_overwrite<char[]>(DuplicateDetector::chunkBytes);
    const auto other = std::make_unique_for_overwrite<char[]>(DuplicateDetector::chunkBytes);
    std::string out;
    std::vector<std::string> paths;
    std::string line;
    bool inGroup = false;
    const auto prove = [&] {
        const auto digest = proveGroup(paths, first.get(), other.get());
        if (!digest)
            fail("the copies of " + paths.front() + " differ");
        out += "group " + *digest + "\n";
        paths.clear();
    };
    while (std::getline(list, line)) {
        if (line.rfind("group ", 0) == 0) {
            inGroup = true;
        } else if (line.empty()) {
            if (inGroup && !paths.empty())
                prove();
            inGroup = false;
        } else if (inGroup) {
            paths.push_back(line);
        }
    }
    if (!paths.empty())
        prove();
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "search")
        return search(argc, argv);
    if (mode == "floor")
        return proveListedGroups(argc, argv);
    fail("say \"search\" or \"floor\" (see the top of duplicate_search.cpp)");
}
