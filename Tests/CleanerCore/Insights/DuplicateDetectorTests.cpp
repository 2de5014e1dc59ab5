#include "CleanerCore/Insights/DuplicateDetector.h"
#include "CleanerCore/Insights/InsightFolderWalk.h"
#include "CleanerCore/Scanning/StorageScannerSkipReason.h"
#include "InsightTestSupport.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>

using namespace CleanerCore;
using namespace InsightTestSupport;
using Platform::FileOperation;

namespace {

std::string sha256Hex(std::string_view data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    return DuplicateDetector::hexDigest({digest, length});
}

// Bytes that differ from offset to offset, so that samples taken at different places differ.
std::string pattern(std::size_t size, unsigned seed = 1)
{
    std::string bytes(size, '\0');
    std::uint32_t state = seed * 2654435761u + 1;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

struct DuplicateFixture : InsightFixture {
    std::vector<SkippedItem> skipped;
    std::mutex opensMutex;  // files are opened on several threads
    std::map<std::string, int> opens;
    std::map<std::string, int> reads;

    DuplicateFixture()
    {
        configuration = smallLimits();
        fileSystem.before(FileOperation::openFileForReadingAt, [this](const std::string& path) {
            const std::lock_guard lock(opensMutex);
            ++opens[path];
        });
        fileSystem.before(FileOperation::readAt, [this](const std::string& path) {
            const std::lock_guard lock(opensMutex);
            ++reads[path];
        });
    }

    DuplicateFixture& put(const std::string& relative, const std::string& contents)
    {
        tree.fileWithContents(inHome(relative), contents);
        return *this;
    }

    // The records of a walk over the given folders, in walk order.
    std::vector<FileRecord> records(std::initializer_list<const char*> roots)
    {
        const auto context = this->context();
        PackageInventoryCache cache;
        std::int64_t budget = configuration.maximumVisitedItemsPerRoot;
        std::vector<FileRecord> all;
        for (const auto* root : roots) {
            auto result = InsightFolderWalk(context).scanRoot(homeURL(root, true), cache, budget, skipped);
            all.insert(all.end(), result.records.begin(), result.records.end());
        }
        return all;
    }

    DuplicateSearchResult search(std::initializer_list<const char*> roots, std::stop_token stopToken = {},
                                 std::size_t workerCount = DuplicateDetector::defaultWorkerCount())
    {
        auto pool = records(roots);
        const auto context = this->context(std::move(stopToken));
        const auto ranks = KeeperLocationRanks::linux(Platform::XDGUserDirectories::defaults(environment.homeDirectory));
        return DuplicateDetector(context, ranks, workerCount).duplicateGroups(pool, skipped);
    }
};

std::vector<std::string> names(const DuplicateFileGroup& group)
{
    std::vector<std::string> result;
    for (const auto& file : group.files)
        result.push_back(file.parentPath.substr(file.parentPath.rfind('/') + 1) + "/" + file.displayName);
    return result;
}

}  // namespace

TEST(DuplicateDetectorTests, IdenticalFilesFormOneGroupKeeperFirst)
{
    DuplicateFixture f;
    const auto contents = pattern(300000);
    f.put("Downloads/a.pdf", contents).put("Documents/a.pdf", contents).put("Desktop/other", pattern(300000, 2));
    const auto result = f.search({"Downloads", "Desktop", "Documents"});
    EXPECT_FALSE(result.isTruncated);
    ASSERT_EQ(result.groups.size(), 1u);
    const auto& group = result.groups[0];
    EXPECT_EQ(group.id, sha256Hex(contents));
    EXPECT_EQ(group.sizeBytes, 300000);
    EXPECT_EQ(names(group), (std::vector<std::string>{"Documents/a.pdf", "Downloads/a.pdf"}));
    for (const auto& file : group.files) {
        EXPECT_EQ(file.detail, "Duplicate set \xC2\xB7 2 copies");
        EXPECT_EQ(file.kind, FileInsightKind::duplicate);
        EXPECT_EQ(file.safety, CleanupSafety::caution);
        EXPECT_EQ(file.sizeBytes, allocatedBytes(file.url.path()));
        // The identity a clean compares before moving the copy: the file as it is.
        EXPECT_EQ(file.resourceIdentity, FileResourceIdentity::captureIfAvailable(file.url, Platform::systemFileSystem()));
    }
    EXPECT_TRUE(f.skipped.empty());
}

TEST(DuplicateDetectorTests, ALastByteDifferenceIsFoundByTheFullHashOnly)
{
    DuplicateFixture f;
    auto contents = pattern(300000);
    f.put("Documents/one", contents).put("Documents/two", contents);
    contents.back() ^= 1;
    f.put("Documents/three", contents);
    const auto result = f.search({"Documents"});
    ASSERT_EQ(result.groups.size(), 1u);
    EXPECT_EQ(names(result.groups[0]).size(), 2u);
    EXPECT_EQ(result.groups[0].files[0].detail, "Duplicate set \xC2\xB7 2 copies");
    // Each file is opened once and no byte is read twice: the copies' samples (at 0 and 117232),
    // their ends, and the two stretches the samples leave out; the third file only to its end,
    // where it differs.
    for (const auto* name : {"one", "two", "three"})
        EXPECT_EQ(f.opens[f.homePath(std::string("Documents/") + name)], 1) << name;
    EXPECT_EQ(f.reads[f.homePath("Documents/one")], 5);
    EXPECT_EQ(f.reads[f.homePath("Documents/two")], 5);
    EXPECT_EQ(f.reads[f.homePath("Documents/three")], 3);
}

// Copies whose samples agree but whose ends differ are told apart by their last bytes before
// either is read in full; a copy that agrees at its end is still compared all the way.
TEST(DuplicateDetectorTests, FilesThatDifferAtTheirEndAreNotReadInFull)
{
    DuplicateFixture f;
    auto contents = pattern(300000);
    f.put("Documents/one", contents);
    contents.back() ^= 1;
    f.put("Documents/two", contents);
    EXPECT_TRUE(f.search({"Documents"}).groups.empty());
    // Two samples and the end: nothing more.
    EXPECT_EQ(f.reads[f.homePath("Documents/one")], 3);
    EXPECT_EQ(f.reads[f.homePath("Documents/two")], 3);

    DuplicateFixture g;
    contents = pattern(300000);
    g.put("Documents/one", contents);
    contents[80000] ^= 1;  // past the first sample, before the middle one
    g.put("Documents/two", contents);
    EXPECT_TRUE(g.search({"Documents"}).groups.empty());
    EXPECT_GT(g.reads[g.homePath("Documents/two")], 3);
    EXPECT_TRUE(g.skipped.empty());
}

// The samples read first serve the comparison, so a copy that changes after them, before the
// rest of it is read, must still be told apart: by the bytes the samples left out, or by its
// end, which is read with one byte more than the walk saw.
TEST(DuplicateDetectorTests, ACopyThatChangesAfterItsSamplesIsNotReported)
{
    struct Case {
        const char* change;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"a byte between the samples",
         [](const std::string& path) {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(80000);
             file.put('\x5a');
         }},
        {"a byte added at the end", [](const std::string& path) { std::ofstream(path, std::ios::app) << 'x'; }},
    };
    for (const auto& c : cases) {
        DuplicateFixture f;
        auto contents = pattern(300000);
        contents[80000] = '\x00';
        f.put("Documents/one", contents).put("Documents/two", contents);
        const auto changing = f.homePath("Documents/two");
        int readsOfChanging = 0;
        // Its two samples are read first, then its end.
        f.fileSystem.before(FileOperation::readAt, [&](const std::string& path) {
            if (path == changing && ++readsOfChanging == 3)
                c.make(path);
        });
        const auto result = f.search({"Documents"}, {}, 1);
        EXPECT_GT(readsOfChanging, 2) << c.change;
        EXPECT_TRUE(result.groups.empty()) << c.change;
        EXPECT_EQ(f.reads[f.homePath("Documents/one")], f.reads[changing]) << c.change;
    }
}

TEST(DuplicateDetectorTests, FilesTheSamplesReadWholeAreNotReadAgain)
{
    DuplicateFixture f;
    auto contents = pattern(40000);
    f.put("Documents/one", contents).put("Documents/two", contents);
    contents.back() ^= 1;
    f.put("Documents/three", contents);
    const auto result = f.search({"Documents"});
    ASSERT_EQ(result.groups.size(), 1u);
    EXPECT_EQ(result.groups[0].id, sha256Hex(pattern(40000)));
    EXPECT_EQ(names(result.groups[0]).size(), 2u);
    for (const auto* name : {"one", "two", "three"})
        EXPECT_EQ(f.opens[f.homePath(std::string("Documents/") + name)], 1) << name;
}

TEST(DuplicateDetectorTests, TwoContentsBehindOneFingerprintFormTwoGroups)
{
    DuplicateFixture f;
    const auto first = pattern(200000);  // four of them fit the hashing budget of 1 MiB
    auto second = first;
    second.back() ^= 1;
    f.put("Documents/one", first).put("Documents/two", second).put("Documents/three", first).put("Documents/four", second);
    for (const std::size_t workers : {1u, 4u}) {
        f.skipped.clear();
        auto result = f.search({"Documents"}, {}, workers);
        ASSERT_EQ(result.groups.size(), 2u) << workers;
        std::vector<std::string> ids{result.groups[0].id, result.groups[1].id};
        std::sort(ids.begin(), ids.end());
        std::vector<std::string> expected{sha256Hex(first), sha256Hex(second)};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected) << workers;
        for (const auto& group : result.groups)
            EXPECT_EQ(group.files.size(), 2u) << workers;
        EXPECT_TRUE(f.skipped.empty()) << workers;
    }
}

TEST(DuplicateDetectorTests, DifferentSamplesAreNeverHashedInFull)
{
    DuplicateFixture f;
    auto contents = pattern(300000);
    f.put("Music/one", contents);
    contents.front() ^= 1;
    f.put("Music/two", contents).put("Music/small", "12345");
    const auto result = f.search({"Music"});
    EXPECT_TRUE(result.groups.empty());
    EXPECT_EQ(f.opens[f.homePath("Music/one")], 1);
    EXPECT_EQ(f.opens[f.homePath("Music/two")], 1);
    EXPECT_EQ(f.opens.count(f.homePath("Music/small")), 0u);  // no other file of its length
}

TEST(DuplicateDetectorTests, FingerprintIsTheDocumentedStream)
{
    DuplicateFixture f;
    const auto large = pattern(131072);
    const auto small = pattern(65537, 3);
    f.put("Documents/large", large).put("Documents/small", small);
    const auto context = f.context();
    DuplicateDetector detector(context, KeeperLocationRanks::macOS());
    const auto fingerprint = [&](const std::string& name, std::int64_t size) {
        return detector.partialDuplicateFingerprint(
            FileRecord{f.homeURL("Documents/" + name), size, size, std::nullopt, false}, f.skipped);
    };
    EXPECT_EQ(fingerprint("large", 131072),
              sha256Hex("size:131072offset:0:bytes:65536" + large.substr(0, 65536) + "offset:32768:bytes:65536" +
                        large.substr(32768, 65536)));
    EXPECT_EQ(fingerprint("small", 65537), sha256Hex("size:65537offset:0:bytes:65536" + small.substr(0, 65536)));
    // A file shorter than its record says: the bytes actually read are what counts.
    EXPECT_EQ(fingerprint("small", 200000),
              sha256Hex("size:200000offset:0:bytes:65536" + small.substr(0, 65536) + "offset:67232:bytes:0"));
    EXPECT_EQ(detector.sha256(f.homeURL("Documents/large"), f.skipped), sha256Hex(large));
    EXPECT_TRUE(f.skipped.empty());
}

TEST(DuplicateDetectorTests, AFileOverThePerFileLimitEndsTheSearch)
{
    DuplicateFixture f;
    const auto big = pattern(1048577);
    const auto smaller = pattern(200000);
    f.put("Videos/big1", big).put("Videos/big2", big).put("Videos/s1", smaller).put("Videos/s2", smaller);
    const auto result = f.search({"Videos"});
    EXPECT_TRUE(result.groups.empty());  // the smaller pair is not looked at
    EXPECT_TRUE(result.isTruncated);
    EXPECT_TRUE(result.stoppedEarly);
    ASSERT_EQ(f.skipped.size(), 2u);
    for (const auto& item : f.skipped)
        EXPECT_EQ(item.reason, StorageScannerSkipReason::duplicateHashBudgetExceeded);
    EXPECT_EQ(f.opens.count(f.homePath("Videos/s1")), 0u);

    // Exactly at the limit is allowed.
    DuplicateFixture g;
    g.configuration = Configuration::make(1, 1, 0, 128, 20, 250, 500, 1048576, 4 * 1048576);
    const auto limit = pattern(1048576);
    g.put("Videos/a", limit).put("Videos/b", limit);
    EXPECT_EQ(g.search({"Videos"}).groups.size(), 1u);
}

TEST(DuplicateDetectorTests, HashBudgetsAreCountedBeforeHashing)
{
    DuplicateFixture f;
    f.configuration = Configuration::make(1, 1, 0, 128, 20, 250, 1, 1048576, 1048576);
    const auto contents = pattern(100000);
    f.put("Pictures/a", contents).put("Pictures/b", contents);
    auto result = f.search({"Pictures"});
    EXPECT_TRUE(result.groups.empty());
    EXPECT_TRUE(result.isTruncated);
    EXPECT_TRUE(result.stoppedEarly);
    EXPECT_TRUE(f.skipped.empty());  // running out of budget writes no skipped item

    DuplicateFixture g;
    const auto half = pattern(600000);
    g.put("Pictures/a", half).put("Pictures/b", half);
    result = g.search({"Pictures"});
    EXPECT_TRUE(result.groups.empty());  // 2 × 600000 bytes exceed the 1 MiB budget
    EXPECT_TRUE(result.isTruncated);
}

TEST(DuplicateDetectorTests, HardLinksAreOneFile)
{
    DuplicateFixture f;
    const auto contents = pattern(100000);
    f.put("Documents/original", contents);
    ASSERT_EQ(::link(f.homePath("Documents/original").c_str(), f.homePath("Documents/second-name").c_str()), 0);
    EXPECT_TRUE(f.search({"Documents"}).groups.empty());

    f.put("Downloads/copy", contents);
    const auto result = f.search({"Documents", "Downloads"});
    ASSERT_EQ(result.groups.size(), 1u);
    EXPECT_EQ(names(result.groups[0]), (std::vector<std::string>{"Documents/original", "Downloads/copy"}));
    EXPECT_EQ(result.groups[0].files[0].detail, "Duplicate set \xC2\xB7 2 copies");
}

TEST(DuplicateDetectorTests, AnUnreadableCopyIsSkippedAndTheOthersStillGroup)
{
    DuplicateFixture f;
    const auto contents = pattern(100000);
    f.put("Desktop/a", contents).put("Desktop/b", contents).put("Desktop/c", contents);
    f.fileSystem.fail(FileOperation::openFileForReadingAt, f.homePath("Desktop/b"), EACCES);
    const auto result = f.search({"Desktop"});
    ASSERT_EQ(result.groups.size(), 1u);
    EXPECT_EQ(names(result.groups[0]), (std::vector<std::string>{"Desktop/a", "Desktop/c"}));
    ASSERT_EQ(f.skipped.size(), 1u);
    EXPECT_EQ(f.skipped[0].url.path(), f.homePath("Desktop/b"));
    EXPECT_EQ(f.skipped[0].reason, std::strerror(EACCES));

    // A read failing in the full pass drops the file as well.
    DuplicateFixture g;
    g.put("Desktop/a", contents).put("Desktop/b", contents);
    g.fileSystem.fail(FileOperation::readAt, g.homePath("Desktop/b"), EIO, 2);
    EXPECT_TRUE(g.search({"Desktop"}).groups.empty());
    ASSERT_EQ(g.skipped.size(), 1u);
    EXPECT_EQ(g.skipped[0].reason, std::strerror(EIO));
}

TEST(DuplicateDetectorTests, LargeSizeGroupsAreSampledAndGroupsRankedByWaste)
{
    DuplicateFixture f;
    const auto small = pattern(50000);
    const auto large = pattern(90000, 5);
    for (int index = 0; index < 3; ++index)
        f.put("Documents/small" + std::to_string(index), small);
    f.put("Documents/large0", large).put("Documents/large1", large);
    auto result = f.search({"Documents"});
    ASSERT_EQ(result.groups.size(), 2u);
    EXPECT_EQ(result.groups[0].id, sha256Hex(small));  // 100000 wasted beats 90000
    EXPECT_EQ(result.groups[0].files[0].detail, "Duplicate set \xC2\xB7 3 copies");
    EXPECT_FALSE(result.isTruncated);

    // 25 copies with a result limit of 20: the group is searched in 20 of them, the result is
    // truncated, and no smaller size group is looked at.
    DuplicateFixture g;
    g.configuration = Configuration::make(1, 1, 0, 128, 20, 250, 500, 1048576, 4 * 1048576);
    for (int index = 0; index < 25; ++index)
        g.put("Documents/c" + std::to_string(index), large);
    g.put("Documents/s0", small).put("Documents/s1", small);
    result = g.search({"Documents"});
    ASSERT_EQ(result.groups.size(), 1u);
    EXPECT_EQ(result.groups[0].files.size(), 20u);
    EXPECT_TRUE(result.isTruncated);
}

// The list holds at most `maximumResultCount` groups (20 here); one group more than fits is left
// out, and the result says it is not the whole answer.
TEST(DuplicateDetectorTests, MoreGroupsThanTheListHoldsMarkTheResultTruncated)
{
    for (const int pairs : {20, 21, 26}) {
        DuplicateFixture f;
        for (int index = 0; index < pairs; ++index) {
            const auto contents = pattern(static_cast<std::size_t>(1000 + index), static_cast<unsigned>(index));
            f.put("Documents/a" + std::to_string(index), contents).put("Desktop/b" + std::to_string(index), contents);
        }
        const auto result = f.search({"Documents", "Desktop"});
        EXPECT_EQ(result.groups.size(), static_cast<std::size_t>(std::min(pairs, 20))) << pairs << " pairs";
        EXPECT_EQ(result.isTruncated, pairs > 20) << pairs << " pairs";
        EXPECT_FALSE(result.stoppedEarly) << pairs << " pairs";  // only the list was cut
        // The largest waste is kept: the cut drops the smallest lengths.
        EXPECT_EQ(result.groups.back().sizeBytes, 1000 + pairs - std::min(pairs, 20)) << pairs << " pairs";
    }
}

// Once the groups found fill the list, a later group is still looked for: one that cannot outrank
// the listed ones is not listed but marks the result truncated, one that can is listed with its
// digest, and a copy that cannot be read is skipped either way.
TEST(DuplicateDetectorTests, GroupsFoundAfterTheListIsFullRankAsUsual)
{
    const auto contentsOf = [](std::int64_t length) {
        return pattern(static_cast<std::size_t>(length), static_cast<unsigned>(length));
    };
    for (const int lastCopies : {3, 5}) {
        DuplicateFixture f;
        f.configuration = Configuration::make(1, 1, 0, 5000, 20, 1000, 1000, 1048576, 64 * 1048576);
        // The first batch of files: the 20 longest of 128 lengths have three copies each, the
        // files of the other lengths differ at once.
        for (int index = 1; index <= 128; ++index) {
            const auto length = 66000 + index * 2;
            auto contents = contentsOf(length);
            f.put("Documents/a" + std::to_string(index), contents);
            if (index > 108)
                f.put("Music/c" + std::to_string(index), contents);
            else
                contents.front() ^= 1;
            f.put("Desktop/b" + std::to_string(index), contents);
        }
        // The shortest length comes in a later batch, one of its copies failing part-way.
        for (int copy = 0; copy < lastCopies; ++copy)
            f.put("Documents/last" + std::to_string(copy), contentsOf(66000));
        f.fileSystem.fail(FileOperation::readAt, f.homePath("Documents/last1"), EIO, 1);  // its end, after the samples
        const auto result = f.search({"Documents", "Desktop", "Music"});
        ASSERT_EQ(result.groups.size(), 20u) << lastCopies << " copies";
        EXPECT_TRUE(result.isTruncated) << lastCopies << " copies";
        for (const auto& group : result.groups)
            EXPECT_EQ(group.id, sha256Hex(contentsOf(group.sizeBytes))) << group.sizeBytes;
        // Four readable copies waste more than any group of three.
        EXPECT_EQ(result.groups.front().sizeBytes == 66000, lastCopies == 5) << lastCopies << " copies";
        ASSERT_EQ(f.skipped.size(), 1u) << lastCopies << " copies";
        EXPECT_EQ(f.skipped[0].url.path(), f.homePath("Documents/last1"));
        EXPECT_EQ(f.skipped[0].reason, std::strerror(EIO));
    }
}

// Once more groups were found than the list holds, the files of a later length are read only when
// a group of them could rank into the list.
TEST(DuplicateDetectorTests, FilesThatCannotRankAreNotReadOnceTheResultIsCutShort)
{
    for (const int lastCopies : {2, 5}) {
        DuplicateFixture f;
        f.configuration = Configuration::make(1, 1, 0, 5000, 20, 1000, 1000, 1048576, 64 * 1048576);
        // A first batch of 128 pairs, more than the list's 20; the lengths after it come later.
        for (int index = 1; index <= 140; ++index) {
            const auto contents = pattern(static_cast<std::size_t>(100000 + index), static_cast<unsigned>(index));
            f.put("Documents/a" + std::to_string(index), contents).put("Desktop/b" + std::to_string(index), contents);
        }
        for (int copy = 0; copy < lastCopies; ++copy)
            f.put("Music/last" + std::to_string(copy), pattern(100000, 999));
        f.fileSystem.fail(FileOperation::readAt, f.homePath("Music/last1"), EIO, 1);  // its end, after the samples
        const auto result = f.search({"Documents", "Desktop", "Music"});
        ASSERT_EQ(result.groups.size(), 20u) << lastCopies << " copies";
        EXPECT_TRUE(result.isTruncated) << lastCopies << " copies";
        EXPECT_EQ(f.reads[f.homePath("Desktop/b1")], 0) << lastCopies << " copies";
        const bool ranks = lastCopies == 5;  // four readable copies waste more than any pair
        EXPECT_EQ(f.reads[f.homePath("Music/last0")] > 0, ranks) << lastCopies << " copies";
        EXPECT_EQ(result.groups.front().sizeBytes == 100000, ranks) << lastCopies << " copies";
        EXPECT_EQ(f.skipped.size(), ranks ? 1u : 0u) << lastCopies << " copies";
    }
}

TEST(DuplicateDetectorTests, CancelledSearchFindsNothingAndIsNotTruncated)
{
    DuplicateFixture f;
    const auto contents = pattern(100000);
    f.put("Documents/a", contents).put("Documents/b", contents);
    std::stop_source source;
    source.request_stop();
    const auto result = f.search({"Documents"}, source.get_token());
    EXPECT_TRUE(result.groups.empty());
    EXPECT_FALSE(result.isTruncated);
}

// Many lengths in several batches, unreadable files in both passes, a sampled length and a hash
// budget that runs out part-way: four workers find the same groups, in the same order, and skip
// the same files in the same order as one.
TEST(DuplicateDetectorTests, WorkersFindWhatOneReaderFinds)
{
    struct Outcome {
        std::vector<std::vector<std::string>> groups;
        std::vector<std::string> skipped;
        bool isTruncated = false;
        bool operator==(const Outcome&) const = default;
    };
    const auto outcome = [](std::size_t workerCount, std::int64_t hashFiles) {
        DuplicateFixture f;
        f.configuration = Configuration::make(1, 1, 0, 5000, 20, 1000, hashFiles, 1048576, 64 * 1048576);
        for (int length = 0; length < 300; ++length) {
            const auto contents = pattern(66000 + static_cast<std::size_t>(length) * 2, static_cast<unsigned>(length));
            const int copies = length % 4 == 0 ? 3 : 2;
            for (int copy = 0; copy < copies; ++copy) {
                auto bytes = contents;
                if (length % 5 == 0 && copy == 1)
                    bytes.back() ^= 1;  // same samples, different contents
                f.put("Documents/l" + std::to_string(length) + "/c" + std::to_string(copy), bytes);
            }
        }
        // More copies than results are kept, half-way down the lengths: the search ends there.
        for (int copy = 0; copy < 25; ++copy)
            f.put("Documents/many/c" + std::to_string(copy), pattern(66000 + 2 * 150 + 1, 999));
        f.fileSystem.fail(FileOperation::openFileForReadingAt, f.homePath("Documents/l290/c0"), EACCES);
        f.fileSystem.fail(FileOperation::readAt, f.homePath("Documents/l281/c1"), EIO, 2);
        f.fileSystem.fail(FileOperation::readAt, f.homePath("Documents/l250/c0"), EIO, 1);
        const auto result = f.search({"Documents"}, {}, workerCount);
        Outcome found;
        found.isTruncated = result.isTruncated;
        for (const auto& group : result.groups)
            found.groups.push_back(names(group));
        for (const auto& item : f.skipped)
            found.skipped.push_back(item.url.path().substr(f.homePath("").size()) + ": " + item.reason);
        return found;
    };
    for (const std::int64_t hashFiles : {1000, 90}) {
        const auto alone = outcome(1, hashFiles);
        EXPECT_FALSE(alone.groups.empty());
        EXPECT_FALSE(alone.skipped.empty());
        const auto together = outcome(4, hashFiles);
        EXPECT_EQ(together.groups, alone.groups) << hashFiles << " files may be hashed";
        EXPECT_EQ(together.skipped, alone.skipped) << hashFiles << " files may be hashed";
        EXPECT_EQ(together.isTruncated, alone.isTruncated) << hashFiles << " files may be hashed";
    }
}
