/*
 * Checks how cleanup candidates, skipped items and scan reports are built, compared and carried
 * through JSON. Two paths into the types are kept apart: make() normalises what it gets (path,
 * size, order), whereas decoding and aggregate initialisation keep values as given. The helpers
 * build a sparse and a fully populated candidate, which the tests then alter, encode or compare.
 * Bad JSON has to surface as Platform::Json::DecodingError, whichever field or nested object is at
 * fault.
 */
#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Model/ScanReport.h"
#include "CleanerCore/Model/SkippedItem.h"
#include "Support/JsonRoundTrip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>
#include <unordered_set>

using namespace CleanerCore;
using Platform::Date;
using Platform::FileURL;
using TestSupport::decoded;
using TestSupport::throughJsonText;

namespace {

// Used as path text only; no test here creates the directory.
const std::string fixture = "/tmp/redozu-fixture";

// Leaves the modification date, resource identity and app cache context unset, so the result also
// serves as the candidate without optional JSON keys. With no displayName given, make() takes the
// last path component.
CleanupCandidate candidateAt(const std::string& path, CleanupSafety safety = CleanupSafety::safe,
                             std::int64_t size = 0, CleanupCategory category = CleanupCategory::userCaches,
                             std::optional<std::string> displayName = std::nullopt)
{
    return CleanupCandidate::make(FileURL::fileURLWithPath(path), displayName, category, size, std::nullopt,
                                  std::nullopt, true, safety, false, std::nullopt);
}

// Sets every optional field, so a round trip that loses one shows up as inequality. The fractions
// .5 and .25 are exact in binary, which lets dates be compared with plain equality. The category
// and the caution level do not ask for manual review by themselves; the source flag passed as true
// does.
CleanupCandidate fullCandidate()
{
    const FileResourceIdentity identity{.fileResourceIdentifier = "2049:77", .volumeIdentifier = "2049",
                                        .isDirectory = true, .fileSize = 4096, .totalFileAllocatedSize = 8192,
                                        .systemFileNumber = 77, .systemNumber = 2049,
                                        .creationDate = Date{1.5}, .modificationDate = Date{7.0e8 + 0.25}};
    return CleanupCandidate::make(FileURL::fileURLWithPath(fixture + "/Library/Containers/alpha.beta.gamma/Data/x"),
                                  "Gamma cache", CleanupCategory::appContainerCaches, 12345, Date{6.9e8}, identity,
                                  false, CleanupSafety::caution, true,
                                  AppCacheContext::seed(AppCacheContainerKind::appContainer, "alpha.beta.gamma"));
}

}  // namespace

TEST(CleanupCandidateTests, IdentifierComesFromCategoryAndStandardizedPath)
{
    // "a/.." cancels out and the trailing slash goes, leaving .../Library/Caches/b for the URL,
    // the identifier and the default name alike. Two spellings of one path therefore share an
    // identifier.
    const auto candidate = candidateAt(fixture + "/Library/Caches/a/../b/");
    EXPECT_EQ(candidate.id, "userCaches:" + fixture + "/Library/Caches/b");
    EXPECT_EQ(candidate.url.path(), fixture + "/Library/Caches/b");
    EXPECT_EQ(candidate.displayName, "b");
    EXPECT_EQ(candidateAt(fixture + "/./Library/Caches/b").id, candidate.id);
    // The category is part of the identifier, so one path found under two categories yields two
    // distinct candidates.
    EXPECT_NE(candidateAt(fixture + "/Library/Caches/b", CleanupSafety::safe, 0, CleanupCategory::userLogs).id,
              candidate.id);
}

TEST(CleanupCandidateTests, NormalisesSizeAndDisplayName)
{
    // Negative sizes become 0, while the largest 64-bit value passes unchanged.
    EXPECT_EQ(candidateAt("/a/b", CleanupSafety::safe, -5).sizeBytes, 0);
    const auto largest = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(candidateAt("/a/b", CleanupSafety::safe, largest).sizeBytes, largest);
    // An empty name counts as given: only nullopt falls back to the path component.
    EXPECT_EQ(candidateAt("/a/b", CleanupSafety::safe, 0, CleanupCategory::userCaches, "").displayName, "");
    EXPECT_EQ(candidateAt("/a/b", CleanupSafety::safe, 0, CleanupCategory::userCaches, "Shown").displayName, "Shown");
}

TEST(CleanupCandidateTests, DerivedMembersFollowCategoryAndSafety)
{
    // A custom folder needs review even when its safety is safe, whereas caution alone does not
    // require it.
    const auto custom = candidateAt("/a/b", CleanupSafety::safe, 0, CleanupCategory::customFolder);
    EXPECT_EQ(custom.recommendationReason(), CleanupRecommendationReason::userSelectedFolder);
    EXPECT_TRUE(custom.requiresManualReview());
    EXPECT_FALSE(candidateAt("/a/b", CleanupSafety::caution).requiresManualReview());
    EXPECT_TRUE(fullCandidate().requiresManualReview());  // forced by its source
}

TEST(CleanupCandidateTests, WithAppCacheContextRederivesTheIdentifier)
{
    // Decoding must not repair anything: the outdated identifier, the "/./" in the URL and the
    // size -3 come in as stored. That gives the rebuild below something to correct.
    auto stored = decoded<CleanupCandidate>(
        R"({"id":"stale","url":"file:///a/./b","displayName":"b","category":"userLogs","sizeBytes":-3,)"
        R"("isSelectedByDefault":true,"safety":"safe"})");
    EXPECT_EQ(stored.id, "stale");
    EXPECT_EQ(stored.sizeBytes, -3);
    const auto context = AppCacheContext::seed(AppCacheContainerKind::appContainer, "alpha.beta.gamma");
    // The rebuild normalises again, so /a/./b becomes /a/b, the identifier is derived from
    // userLogs and that path, and -3 becomes 0.
    const auto rebuilt = stored.withAppCacheContext(context);
    EXPECT_EQ(rebuilt.id, "userLogs:/a/b");
    EXPECT_EQ(rebuilt.sizeBytes, 0);
    EXPECT_EQ(rebuilt.appCacheContext, context);
    EXPECT_EQ(stored.id, "stale");  // the original is untouched
    EXPECT_FALSE(rebuilt.withAppCacheContext(std::nullopt).appCacheContext);
}

// The context is held apart from the record: a copy must hold a context of its own.
TEST(CleanupCandidateTests, CopiesHoldTheirOwnContext)
{
    const auto original = fullCandidate();
    auto copy = original;
    EXPECT_EQ(copy, original);
    ASSERT_TRUE(copy.appCacheContext);
    // Changing the copy must make the two unequal and leave the original's state at unknown; a
    // shared context would fail both checks.
    copy.appCacheContext->runningState = AppCacheRunningState::running;
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.appCacheContext->runningState, AppCacheRunningState::unknown);
    // Covers copy assignment over an existing context, where the line above covered copy
    // construction.
    copy = original;
    EXPECT_EQ(copy, original);
    EXPECT_EQ(std::optional<AppCacheContext>(copy.appCacheContext), *original.appCacheContext);
}

TEST(CleanupCandidateTests, JsonFormRoundTrips)
{
    const auto full = fullCandidate();
    EXPECT_EQ(throughJsonText(full), full);
    const nlohmann::json json = full;
    EXPECT_EQ(json["url"], "file://" + fixture + "/Library/Containers/alpha.beta.gamma/Data/x");
    EXPECT_EQ(json["category"], "appContainerCaches");
    EXPECT_EQ(json["lastModified"], 6.9e8);

    const auto bare = candidateAt("/a/b");
    const nlohmann::json bareJson = bare;
    // Unset optionals are left out instead of being written as null, but the boolean below is
    // written even when false.
    for (const char* key : {"lastModified", "resourceIdentity", "appCacheContext"})
        EXPECT_FALSE(bareJson.contains(key)) << key;
    EXPECT_EQ(bareJson["requiresManualReviewBySource"], false);
    EXPECT_EQ(throughJsonText(bare), bare);
}

TEST(CleanupCandidateTests, DecodingTakesValuesAsStoredAndFailsOnBadInput)
{
    nlohmann::json json = fullCandidate();
    // The only boolean that may be absent; it then decodes as false. A null date counts as no
    // date, and unknown keys are ignored.
    json.erase("requiresManualReviewBySource");
    json["lastModified"] = nullptr;
    json["unknownKey"] = 1;
    const auto candidate = json.get<CleanupCandidate>();
    EXPECT_FALSE(candidate.requiresManualReviewBySource);
    EXPECT_FALSE(candidate.lastModified);

    struct Case {
        const char* key;
        nlohmann::json value;  // null erases the key
    };
    // Nothing is coerced: 1.5 is not cut to 1, the number 1 is not true, "12" is not a number, and
    // "UserCaches" fails on its capital letter. A plain path is no URL. The last two rows check
    // that errors inside nested objects, an incomplete context and a size given as text, reach the
    // caller as the same exception type.
    const Case failures[] = {
        {"id", nullptr},           {"url", nullptr},           {"displayName", nullptr},
        {"category", nullptr},     {"sizeBytes", nullptr},     {"isSelectedByDefault", nullptr},
        {"safety", nullptr},       {"category", "UserCaches"}, {"safety", "risky"},
        {"sizeBytes", "12"},       {"sizeBytes", 1.5},         {"url", "/not/a/url"},
        {"isSelectedByDefault", 1}, {"lastModified", "yesterday"},
        {"appCacheContext", {{"containerKind", "appContainer"}}},
        {"resourceIdentity", {{"fileSize", "big"}}},
    };
    for (const auto& failure : failures) {
        // A fresh object per row keeps one row's damage from causing the next row's failure.
        auto broken = nlohmann::json(fullCandidate());
        if (failure.value.is_null())
            broken.erase(failure.key);
        else
            broken[failure.key] = failure.value;
        EXPECT_THROW(broken.get<CleanupCandidate>(), Platform::Json::DecodingError) << failure.key;
    }
}

TEST(CleanupCandidateTests, InvalidUTF8NameSurvivesJsonByteForByte)
{
    // The bytes \xff and \xfe never occur in valid UTF-8, yet a file name may hold them, as it may
    // a newline. Path, identifier and derived name must all come back unchanged, or the decoded
    // candidate would point at another file.
    const std::string path = fixture + "/Library/Caches/\xff\xfe caf\xc3\xa9\n";
    const auto candidate = candidateAt(path);
    const auto back = throughJsonText(candidate);
    EXPECT_EQ(back.url.path(), path);
    EXPECT_EQ(back.url, candidate.url);
    EXPECT_EQ(back.id, candidate.id);
    EXPECT_EQ(back.displayName, "\xff\xfe caf\xc3\xa9\n");
    EXPECT_EQ(back, candidate);
    // A name given apart from the URL has nothing to be restored from: it stays as stored.
    const auto named = candidateAt(path, CleanupSafety::safe, 0, CleanupCategory::userCaches, "odd \xff");
    // The lone \xff turns into U+FFFD, the three bytes ef bf bd. The identifier still survives
    // because it depends on the path and not on the name.
    EXPECT_EQ(throughJsonText(named).displayName, "odd \xef\xbf\xbd");
    EXPECT_EQ(throughJsonText(named).id, named.id);
}

TEST(CleanupCandidateTests, TextsCompareByCanonicalEquivalence)
{
    // The same visible text in two encodings: U+00E9 as one code point, and "e" followed by the
    // combining accent U+0301.
    const auto composed = candidateAt("/a/b", CleanupSafety::safe, 0, CleanupCategory::userCaches, "caf\xc3\xa9");
    const auto decomposed = candidateAt("/a/b", CleanupSafety::safe, 0, CleanupCategory::userCaches, "cafe\xcc\x81");
    EXPECT_EQ(composed, decomposed);
    // Equal values must hash alike, or the set below could keep both spellings. Three insertions
    // leave two elements: the pair counts once, plus the full candidate.
    EXPECT_EQ(std::hash<CleanupCandidate>{}(composed), std::hash<CleanupCandidate>{}(decomposed));
    EXPECT_NE(composed, candidateAt("/a/b", CleanupSafety::safe, 1, CleanupCategory::userCaches, "caf\xc3\xa9"));
    const std::unordered_set<CleanupCandidate> set{composed, decomposed, fullCandidate()};
    EXPECT_EQ(set.size(), 2u);
}

TEST(SkippedItemTests, StandardizesUrlAndRoundTrips)
{
    // "." is dropped, "b/.." cancels out and the trailing slash goes, giving /a/c. The reason is
    // required on decoding and must be text.
    const auto item = SkippedItem::make(FileURL::fileURLWithPath("/a/./b/../c/"), "Recently modified");
    EXPECT_EQ(item.url.path(), "/a/c");
    EXPECT_EQ(throughJsonText(item), item);
    EXPECT_THROW(decoded<SkippedItem>(R"({"url":"file:///a"})"), Platform::Json::DecodingError);
    EXPECT_THROW(decoded<SkippedItem>(R"({"url":"file:///a","reason":3})"), Platform::Json::DecodingError);
}

TEST(ScanReportTests, OrdersBySafetyThenSizeStably)
{
    // Safety ranks first, so the 700-byte caution item follows all the safe ones despite its size.
    // Within safe, larger sizes lead, and the two 30-byte items keep the order passed in: /r/3
    // before /r/5.
    const std::vector<CleanupCandidate> passed{
        candidateAt("/r/1", CleanupSafety::safe, 10),    candidateAt("/r/2", CleanupSafety::manualReview, 500),
        candidateAt("/r/3", CleanupSafety::safe, 30),    candidateAt("/r/4", CleanupSafety::caution, 700),
        candidateAt("/r/5", CleanupSafety::safe, 30),
    };
    // Given as "/z" then "/y" to show that skipped items are not sorted.
    const auto skipped = std::vector<SkippedItem>{SkippedItem::make(FileURL::fileURLWithPath("/z"), "b"),
                                                  SkippedItem::make(FileURL::fileURLWithPath("/y"), "a")};
    const auto report = ScanReport::make(Date{100}, passed, skipped);
    std::vector<std::string> order;
    for (const auto& candidate : report.candidates)
        order.push_back(candidate.url.path());
    EXPECT_EQ(order, (std::vector<std::string>{"/r/3", "/r/5", "/r/1", "/r/4", "/r/2"}));
    EXPECT_EQ(report.skippedItems, skipped);
    // Counts candidates of every safety level: 10 + 500 + 30 + 700 + 30 = 1270.
    EXPECT_EQ(report.reclaimableBytes(), 1270);
}

TEST(ScanReportTests, DecodingKeepsStoredOrder)
{
    // Built directly because make() would put the 9-byte item first. Decoding must keep the
    // smaller one in front, just as it was stored.
    const ScanReport unordered{Date{5}, {candidateAt("/r/small", CleanupSafety::safe, 1),
                                         candidateAt("/r/big", CleanupSafety::safe, 9)},
                               {}};
    const auto back = throughJsonText(unordered);
    EXPECT_EQ(back, unordered);
    EXPECT_EQ(back.candidates.front().url.path(), "/r/small");
    // Three faults in turn: a required list left out, an object where an array belongs, and an
    // array element without its required keys.
    EXPECT_THROW(decoded<ScanReport>(R"({"scannedAt":1,"candidates":[]})"), Platform::Json::DecodingError);
    EXPECT_THROW(decoded<ScanReport>(R"({"scannedAt":1,"candidates":{},"skippedItems":[]})"),
                 Platform::Json::DecodingError);
    EXPECT_THROW(decoded<ScanReport>(R"({"scannedAt":1,"candidates":[{}],"skippedItems":[]})"),
                 Platform::Json::DecodingError);
}

TEST(ScanReportTests, EmptyReportsAreFreshAndHoldNothing)
{
    const auto first = ScanReport::empty();
    // Lets the clock move on, since the strict comparison below would fail on two equal
    // timestamps.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto second = ScanReport::empty();
    EXPECT_LT(first.scannedAt, second.scannedAt);
    EXPECT_TRUE(first.candidates.empty());
    EXPECT_TRUE(first.skippedItems.empty());
    EXPECT_EQ(first.reclaimableBytes(), 0);
}
