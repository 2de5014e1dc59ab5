/*
 * Checks the value records behind the file insights: how they are derived from a path, how copies
 * of a file are ordered, and how they survive JSON. Location ranks score each path,
 * DuplicateFileGroup::make sorts the copies by rank, date and path, and keeperRecommendation then
 * explains why the first one stays. The factory functions normalize their input, while a group or
 * insight read from JSON is taken as stored, and several tests depend on that difference.
 */
#include "CleanerCore/Insights/DuplicateFileGroup.h"
#include "CleanerCore/Insights/FileInsight.h"
#include "CleanerCore/Insights/KeeperLocationRanks.h"
#include "CleanerCore/Insights/StorageMapItem.h"
#include "Support/JsonRoundTrip.h"

#include <gtest/gtest.h>

using namespace CleanerCore;
using Platform::Date;
using Platform::FileURL;
using TestSupport::decoded;
using TestSupport::throughJsonText;
using Reason = DuplicateKeeperRecommendationReason;

namespace {

// A lower rank is a better place to keep a file. Paths that match no known folder, such as those
// under /x, get 2, so copies there are decided by date and path alone.
const KeeperLocationRanks macRanks = KeeperLocationRanks::macOS();

// Undated unless a test passes a date, so that missing dates can be compared with known ones.
FileInsight copyAt(const std::string& path, std::optional<Date> modified = std::nullopt, std::int64_t size = 50)
{
    return FileInsight::make(FileURL::fileURLWithPath(path), size, modified, std::nullopt, FileInsightKind::duplicate,
                             "Duplicate set · 2 copies", CleanupSafety::caution);
}

std::vector<std::string> paths(const std::vector<FileInsight>& files)
{
    std::vector<std::string> result;
    for (const auto& file : files)
        result.push_back(file.url.path());
    return result;
}

}  // namespace

TEST(InsightRecordsTests, FileInsightDerivesIdNameAndParentFromTheStandardizedURL)
{
    const FileResourceIdentity identity{.fileResourceIdentifier = "1:2", .fileSize = 10};
    // The ".." has to be resolved before id, name and parent are derived. The size of -5 becomes 0
    // and is not replaced by the 10 in the identity.
    const auto insight = FileInsight::make(FileURL::fileURLWithPath("/Users/u/Downloads/../Downloads/setup.dmg"), -5,
                                           Date{100}, identity, FileInsightKind::download, "Downloads item",
                                           CleanupSafety::caution);
    EXPECT_EQ(insight.id, "download:/Users/u/Downloads/setup.dmg");
    EXPECT_EQ(insight.displayName, "setup.dmg");
    EXPECT_EQ(insight.parentPath, "/Users/u/Downloads");
    EXPECT_EQ(insight.sizeBytes, 0);
    // A file directly below the root has "/" as its parent, not an empty string.
    EXPECT_EQ(FileInsight::make(FileURL::fileURLWithPath("/top"), 1, {}, {}, FileInsightKind::largeFile, "", {})
                  .parentPath,
              "/");

    const auto candidate = insight.cleanupCandidate(CleanupCategory::customFolder);
    EXPECT_EQ(candidate.id, "customFolder:/Users/u/Downloads/setup.dmg");
    EXPECT_FALSE(candidate.isSelectedByDefault);
    EXPECT_FALSE(candidate.requiresManualReviewBySource);
    EXPECT_FALSE(candidate.appCacheContext);
    EXPECT_EQ(candidate.sizeBytes, 0);
    EXPECT_EQ(candidate.lastModified, Date{100});
    EXPECT_EQ(candidate.resourceIdentity, identity);
    EXPECT_EQ(candidate.safety, CleanupSafety::caution);
    EXPECT_EQ(candidate.displayName, "setup.dmg");

    // The same file from another list gives the same candidate.
    auto large = insight;
    // Only the kind changes here; the stored id still begins with "download:". The candidate's id
    // is made from the category and the path, so it stays the same.
    large.kind = FileInsightKind::largeFile;
    EXPECT_EQ(large.cleanupCandidate(CleanupCategory::customFolder).id, candidate.id);
}

TEST(InsightRecordsTests, StorageMapItemClampsAndUsesTheStandardizedPathAsId)
{
    // The trailing slash is dropped from the id, the display label plays no part in it, and both
    // negative numbers become 0.
    const auto item = StorageMapItem::make(FileURL::fileURLWithPath("/Users/u/Documents/", true), "~/Documents", -1,
                                           -3, true);
    EXPECT_EQ(item.id, "/Users/u/Documents");
    EXPECT_EQ(item.sizeBytes, 0);
    EXPECT_EQ(item.itemCount, 0);
    EXPECT_TRUE(item.isTruncated);
    EXPECT_EQ(throughJsonText(item), item);
}

TEST(InsightRecordsTests, KeeperLocationRankLooksAtEveryComponentExactly)
{
    struct Case {
        const char* path;
        int rank;
    };
    // When several components match, the best rank wins: Downloads/Music gives 1 rather than 3,
    // and Library/Documents gives 0 rather than 4. Case matters, so "documents" matches nothing
    // and falls back to 2.
    const Case cases[] = {
        {"/Users/u/Documents/a.pdf", 0},       {"/Users/u/Movies/a.mov", 1},
        {"/Users/u/Downloads/Music/x.mp3", 1}, {"/Users/u/Library/Documents/x", 0},
        {"/Users/u/Desktop/x", 2},             {"/Users/u/Downloads/x", 3},
        {"/Users/u/Library/x", 4},             {"/Users/u/documents/x", 2},
        {"/Volumes/Disk/x", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(macRanks.rank(FileURL::fileURLWithPath(c.path)), c.rank) << c.path;
}

TEST(InsightRecordsTests, LinuxKeeperRanksFollowTheUserFolderNames)
{
    // Documents is renamed, the desktop is set to the home folder itself, and pictures and
    // downloads are left out of the text.
    auto folders = Platform::XDGUserDirectories::parse(
        "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\nXDG_DESKTOP_DIR=\"$HOME/\"\n",
        "/home/u");
    const auto ranks = KeeperLocationRanks::linux(folders);
    struct Case {
        const char* path;
        int rank;
    };
    // The configured name replaces the English one, so Documents drops to the neutral 2 while
    // Dokumente gets 0. Folders not set in the text keep their usual names, as Pictures and
    // Downloads show.
    const Case cases[] = {
        {"/home/u/Dokumente/a", 0}, {"/home/u/Documents/a", 2}, {"/home/u/Videos/a", 1},
        {"/home/u/Pictures/a", 1},  {"/home/u/Downloads/a", 3}, {"/home/u/.local/share/a", 4},
        {"/home/u/Desktop/a", 2},   {"/home/u/Downloads/Dokumente/a", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ranks.rank(FileURL::fileURLWithPath(c.path)), c.rank) << c.path;
}

TEST(InsightRecordsTests, KeeperOrderAndReasons)
{
    struct Case {
        const char* name;
        std::vector<FileInsight> files;
        std::vector<std::string> keeperOrder;
        std::vector<Reason> reasons;
    };
    // Each case lists the copies in an order that sorting may have to change, then the expected
    // order and reasons. In the third case the copy in Downloads has the oldest date, 1, but loses
    // on location; a then beats b with 5 against 9, so both reasons apply, location first. The
    // path reason appears only when neither of the others does.
    const Case cases[] = {
        {"location beats date",
         {copyAt("/Users/u/Downloads/a.pdf", Date{1}), copyAt("/Users/u/Documents/a.pdf", Date{9})},
         {"/Users/u/Documents/a.pdf", "/Users/u/Downloads/a.pdf"},
         {Reason::preferredLocation}},
        {"older in the same folder",
         {copyAt("/Users/u/Documents/b", Date{9}), copyAt("/Users/u/Documents/a", Date{5})},
         {"/Users/u/Documents/a", "/Users/u/Documents/b"},
         {Reason::olderModificationDate}},
        {"older, and a worse copy in Downloads",
         {copyAt("/Users/u/Downloads/c", Date{1}), copyAt("/Users/u/Documents/b", Date{9}),
          copyAt("/Users/u/Documents/a", Date{5})},
         {"/Users/u/Documents/a", "/Users/u/Documents/b", "/Users/u/Downloads/c"},
         {Reason::preferredLocation, Reason::olderModificationDate}},
        {"equal dates: the smaller path, upper case first",
         {copyAt("/x/a", Date{5}), copyAt("/x/B", Date{5})},
         {"/x/B", "/x/a"},
         {Reason::deterministicPathTieBreak}},
        {"both undated", {copyAt("/x/b"), copyAt("/x/a")}, {"/x/a", "/x/b"}, {Reason::deterministicPathTieBreak}},
        {"undated loses to dated", {copyAt("/x/a"), copyAt("/x/b", Date{5})}, {"/x/b", "/x/a"},
         {Reason::olderModificationDate}},
    };
    for (const auto& c : cases) {
        const auto group = DuplicateFileGroup::make("abc", 50, c.files, macRanks);
        EXPECT_EQ(paths(group.files), c.keeperOrder) << c.name;
        const auto recommendation = group.keeperRecommendation(macRanks);
        // Must stop here when there is no recommendation, since the lines below dereference it.
        ASSERT_TRUE(recommendation) << c.name;
        EXPECT_EQ(recommendation->reasons, c.reasons) << c.name;
        EXPECT_EQ(recommendation->groupID, "abc");
        EXPECT_EQ(recommendation->keeperID, group.files.front().id);
        EXPECT_EQ(recommendation->keeperPath, c.keeperOrder.front());
        // The count covers all copies, including the one that is kept.
        EXPECT_EQ(recommendation->duplicateCount, static_cast<std::int64_t>(c.files.size()));
    }
}

// Filling the group directly skips the sorting in make, which would put the dated /x/b first.
TEST(InsightRecordsTests, StoredOrderIsExplainedAsItStands)
{
    // A group read back with the undated copy first: the dated copy is not "later".
    const DuplicateFileGroup group{"h", 50, {copyAt("/x/a"), copyAt("/x/b", Date{5})}};
    // The first copy is the keeper even in this order. It has no date, so it cannot be called
    // older, and both ranks are equal, which leaves only the path reason.
    EXPECT_EQ(group.keeperRecommendation(macRanks)->reasons, std::vector{Reason::deterministicPathTieBreak});
    const auto read = throughJsonText(group);
    // Reading from JSON must not sort the copies again, or the stored keeper would change.
    EXPECT_EQ(paths(read.files), (std::vector<std::string>{"/x/a", "/x/b"}));
    EXPECT_EQ(read, group);
}

TEST(InsightRecordsTests, KeeperExtraCopiesAndWaste)
{
    const auto empty = DuplicateFileGroup::make("h", -4, {}, macRanks);
    EXPECT_EQ(empty.sizeBytes, 0);
    EXPECT_FALSE(empty.keeper());
    EXPECT_TRUE(empty.extraCopies().empty());
    EXPECT_EQ(empty.wastedBytes(), 0);
    EXPECT_FALSE(empty.keeperRecommendation(macRanks));

    // A single file has a keeper but nothing to choose between, so there is no recommendation.
    const auto single = DuplicateFileGroup::make("h", 10, {copyAt("/x/a")}, macRanks);
    EXPECT_EQ(single.keeper()->url.path(), "/x/a");
    EXPECT_TRUE(single.extraCopies().empty());
    EXPECT_EQ(single.wastedBytes(), 0);
    EXPECT_FALSE(single.keeperRecommendation(macRanks));

    const auto three = DuplicateFileGroup::make(
        "h", 99, {copyAt("/x/a", Date{1}, 10), copyAt("/x/b", Date{2}, 12), copyAt("/x/c", Date{3}, 12)}, macRanks);
    EXPECT_EQ(paths(three.extraCopies()), (std::vector<std::string>{"/x/b", "/x/c"}));
    // Waste is the sum of the extra copies' own sizes, 12 + 12, and not a multiple of the group's
    // size of 99.
    EXPECT_EQ(three.wastedBytes(), 24);
}

TEST(InsightRecordsTests, JsonReadingRules)
{
    // Unlike an insight, a recommendation is repaired on reading: a negative count becomes 0 and
    // an empty reason list gets the path reason. An unknown reason is still an error.
    const auto recommendation = decoded<DuplicateKeeperRecommendation>(
        R"({"groupID":"g","keeperID":"k","keeperPath":"/p","duplicateCount":-2,"reasons":[]})");
    EXPECT_EQ(recommendation.duplicateCount, 0);
    EXPECT_EQ(recommendation.reasons, std::vector{Reason::deterministicPathTieBreak});
    EXPECT_THROW(decoded<DuplicateKeeperRecommendation>(
                     R"({"groupID":"g","keeperID":"k","keeperPath":"/p","duplicateCount":2,"reasons":["newest"]})"),
                 std::exception);

    const std::string insight =
        R"({"id":"x","url":"file:///a/b","displayName":"b","parentPath":"/a","sizeBytes":-3,"kind":"%","detail":"d","safety":"caution"})";
    // Works on a copy of the text, so the template keeps its single "%" placeholder for the next
    // call.
    auto withKind = [&](const std::string& kind) {
        auto text = insight;
        return text.replace(text.find('%'), 1, kind);
    };
    const auto read = decoded<FileInsight>(withKind("download"));
    EXPECT_EQ(read.id, "x");  // taken as stored
    // The negative size stays as well, because reading does not go through make, which would have
    // raised it to 0.
    EXPECT_EQ(read.sizeBytes, -3);
    EXPECT_FALSE(read.lastModified);
    EXPECT_FALSE(read.resourceIdentity);
    EXPECT_THROW(decoded<FileInsight>(withKind("bigFile")), std::exception);

    // The space and the percent sign check that the path is escaped and restored correctly in the
    // URL, and 12.5 that fractions of a date survive.
    auto full = copyAt("/Users/u/Documents/a b%.pdf", Date{12.5});
    full.resourceIdentity = FileResourceIdentity{.fileResourceIdentifier = "1:2", .systemNumber = 1};
    const nlohmann::json json = full;
    EXPECT_EQ(json.size(), 10u);
    EXPECT_EQ(throughJsonText(full), full);
    // An insight without date and identity leaves both keys out instead of writing null, hence 8
    // keys against 10.
    EXPECT_EQ(nlohmann::json(copyAt("/a")).size(), 8u);
}
