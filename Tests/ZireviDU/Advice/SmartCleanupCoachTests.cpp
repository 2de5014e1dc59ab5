/*
 * Checks which recommendation cards are produced for a given state of scans, disk space and
 * access, with their priorities, order and texts. A Situation describes that state in plain
 * numbers, recommend turns it into the reports the coach takes, and cards cuts the result down to
 * the three values the rule table compares. The table covers thresholds, ties and caps, while a
 * second test reads the full wording in English and Korean. Report builders and the size constants
 * come from the shared fixtures.
 */
#include "ZireviDU/Core/Advice/SmartCleanupCoach.h"

#include "AdviceFixtures.h"
#include "CleanerCore/Model/ByteSizeFormatter.h"

#include <gtest/gtest.h>

using namespace ZireviDU;
using namespace AdviceFixtures;
using CleanerCore::FileInsightKind;
using Kind = StorageRecommendation::Kind;
using Section = MacDashboardSection;

namespace {

// The inputs of one call to the coach, with sizes in bytes. The defaults, half the disk free and
// the first access flag set, trigger no card of their own, so an untouched Situation yields just
// the scan primer. Each chained method returns a changed copy, which lets all rows of the table
// start from the same constant.
struct Situation {
    std::vector<std::int64_t> candidates;
    std::vector<std::int64_t> largeFiles;
    std::vector<std::int64_t> downloads;
    // Sizes of the extra copies; an empty list means that there is no duplicate group at all.
    std::vector<std::int64_t> duplicateExtras;  // one group
    int blockedItems = 0;                       // half in each report
    DiskCapacitySnapshot disk{100, 50};
    MacAccessPolicy access{true, false, false};

    Situation candidatesOf(std::vector<std::int64_t> sizes) const { return with(&Situation::candidates, std::move(sizes)); }
    Situation largeFilesOf(std::vector<std::int64_t> sizes) const { return with(&Situation::largeFiles, std::move(sizes)); }
    Situation downloadsOf(std::vector<std::int64_t> sizes) const { return with(&Situation::downloads, std::move(sizes)); }
    Situation duplicatesOf(std::vector<std::int64_t> sizes) const
    {
        return with(&Situation::duplicateExtras, std::move(sizes));
    }
    Situation blocked(int count) const { return with(&Situation::blockedItems, count); }
    Situation capacity(DiskCapacitySnapshot snapshot) const { return with(&Situation::disk, snapshot); }
    Situation policy(MacAccessPolicy policy) const { return with(&Situation::access, policy); }

private:
    // Copies the whole situation and replaces one field, chosen by member pointer. T is deduced
    // from both arguments, so the value must have exactly the type of the field.
    template <typename T>
    Situation with(T Situation::*field, T value) const
    {
        Situation copy = *this;
        copy.*field = std::move(value);
        return copy;
    }
};

// The part of a recommendation that the rules decide. The texts are left out, so a change of
// wording does not disturb the rule table.
struct Card {
    Kind kind;
    std::int64_t priority;
    Section destination;
    friend bool operator==(const Card&, const Card&) = default;
};

// Lets a failed comparison print kind, priority and section in place of raw bytes.
std::ostream& operator<<(std::ostream& stream, const Card& card)
{
    return stream << CleanerCore::rawValue(card.kind) << " " << card.priority << " " << id(card.destination);
}

std::vector<StorageRecommendation> recommend(const Situation& s, AppLanguage language = AppLanguage::english)
{
    // This item is present in each situation and has no permission problem. It must not raise a
    // permission card, or the row "nothing scanned" would fail.
    std::vector<CleanerCore::SkippedItem> cleanupSkipped{skipped("/home/u/a", "Recently modified")};
    std::vector<CleanerCore::SkippedItem> insightSkipped;
    // Even indexes go to the cleanup report and odd ones to the insight report, so seven items
    // split into four and three. The expected 887 is reached only if the coach adds up both
    // reports.
    for (int index = 0; index < s.blockedItems; ++index) {
        (index % 2 ? insightSkipped : cleanupSkipped)
            .push_back(skipped("/home/u/b" + std::to_string(index), "Permission denied"));
    }
    std::vector<CleanerCore::DuplicateFileGroup> groups;
    // Without this check a situation with no duplicates would still carry a group without extras.
    if (!s.duplicateExtras.empty()) {
        groups.push_back(duplicateGroup("photo", s.duplicateExtras));
    }
    return SmartCleanupCoach::recommendations(
        cleanupReport(s.candidates, cleanupSkipped),
        insightReport(files("/home/u/Movies", s.largeFiles, FileInsightKind::largeFile),
                      files("/home/u/Downloads", s.downloads, FileInsightKind::download), groups, insightSkipped),
        s.disk, s.access, language);
}

// Keeps the order of the coach, which is part of what the table compares.
std::vector<Card> cards(const std::vector<StorageRecommendation>& recommendations)
{
    std::vector<Card> result;
    for (const auto& recommendation : recommendations) {
        result.push_back({recommendation.kind, recommendation.priority, recommendation.action.destination});
    }
    return result;
}

TEST(SmartCleanupCoach, RulesPrioritiesAndOrder)
{
    // 12 of 100 is exactly the limit and still counts as low; 121 of 1000 in a later row is 12.1
    // percent and does not.
    const DiskCapacitySnapshot low{100, 12};
    const MacAccessPolicy noAccess{false, false, false};
    struct Case {
        const char* name;
        Situation situation;
        std::vector<Card> expected;
    };
    const Situation none;
    // Most priorities are a base plus one point per full GiB. Cleanup starts at 830, so 5 GiB give
    // 835 and a single byte adds nothing; low disk starts at 900, large files at 780 and downloads
    // at 740. Duplicates start at 930 and stop 20 points higher, so 25 GiB give 950. The
    // permission card starts at 880, adds one per blocked item and also stops after 20, so 40
    // items give 900. Only the top three cards survive: in the row with four, cleanup at 840 drops
    // out.
    const Case cases[] = {
        {"nothing scanned", none, {{Kind::scanPrimer, 500, Section::cleanup}}},
        {"no capacity known", none.candidatesOf({GiB}).capacity({0, 0}), {{Kind::cleanupReview, 831, Section::cleanup}}},
        {"negative capacity",
         none.candidatesOf({GiB}).capacity({-100, -200}),
         {{Kind::cleanupReview, 831, Section::cleanup}}},
        {"exactly 12 % free with one byte",
         none.candidatesOf({1}).capacity(low),
         {{Kind::lowDiskReview, 900, Section::cleanup}, {Kind::cleanupReview, 830, Section::cleanup}}},
        {"just above 12 % free",
         none.candidatesOf({1}).capacity({1000, 121}),
         {{Kind::cleanupReview, 830, Section::cleanup}}},
        {"low space but nothing to review", none.capacity(low), {{Kind::scanPrimer, 500, Section::cleanup}}},
        {"low-disk tie goes to large files",
         none.candidatesOf({5 * GiB}).largeFilesOf({5 * GiB}).downloadsOf({GiB}).capacity(low),
         {{Kind::lowDiskReview, 905, Section::largeFiles},
          {Kind::cleanupReview, 835, Section::cleanup},
          {Kind::largeFileReview, 785, Section::largeFiles}}},
        {"low disk led by downloads",
         none.candidatesOf({MiB}).largeFilesOf({MiB}).downloadsOf({3 * GiB}).capacity(low),
         {{Kind::lowDiskReview, 903, Section::downloads},
          {Kind::cleanupReview, 830, Section::cleanup},
          {Kind::downloadsReview, 743, Section::downloads}}},
        {"duplicates at the threshold", none.duplicatesOf({512 * MiB}), {{Kind::duplicateReview, 930, Section::duplicates}}},
        {"duplicates below the threshold", none.duplicatesOf({512 * MiB - 1}), {{Kind::scanPrimer, 500, Section::cleanup}}},
        {"duplicates capped", none.duplicatesOf({20 * GiB, 5 * GiB}), {{Kind::duplicateReview, 950, Section::duplicates}}},
        {"neither direct scans nor a grant", none.policy(noAccess), {{Kind::permissionGuide, 880, Section::settings}}},
        {"a grant is enough", none.policy({false, true, false}), {{Kind::scanPrimer, 500, Section::cleanup}}},
        {"seven blocked items", none.blocked(7), {{Kind::permissionGuide, 887, Section::settings}}},
        {"forty blocked items", none.blocked(40), {{Kind::permissionGuide, 900, Section::settings}}},
        {"large files at the threshold",
         none.largeFilesOf({128 * MiB, 128 * MiB}),
         {{Kind::largeFileReview, 780, Section::largeFiles}}},
        {"large files below the threshold", none.largeFilesOf({256 * MiB - 1}), {{Kind::scanPrimer, 500, Section::cleanup}}},
        {"downloads only", none.downloadsOf({300 * MiB}), {{Kind::downloadsReview, 740, Section::downloads}}},
        {"four cards, three kept",
         none.candidatesOf({10 * GiB}).duplicatesOf({2 * GiB}).blocked(3).capacity(low),
         {{Kind::duplicateReview, 932, Section::duplicates},
          {Kind::lowDiskReview, 910, Section::cleanup},
          {Kind::permissionGuide, 883, Section::settings}}},
        {"a tie at 900 sorts by kind",
         none.candidatesOf({100 * MiB}).blocked(20).capacity(low),
         {{Kind::lowDiskReview, 900, Section::cleanup},
          {Kind::permissionGuide, 900, Section::settings},
          {Kind::cleanupReview, 830, Section::cleanup}}},
    };
    // The name is printed on failure, as the expectation does not end the loop and several rows
    // can fail in one run.
    for (const Case& c : cases) {
        EXPECT_EQ(cards(recommend(c.situation)), c.expected) << c.name;
    }
}

TEST(SmartCleanupCoach, CardTexts)
{
    // The third access flag alone does not prevent the card. With no blocked item to count, the
    // detail reads as a general check.
    const auto permission = recommend(Situation().policy({false, false, true}));
    ASSERT_EQ(permission.size(), 1U);
    // Compares the complete recommendation, so a change to any text, the icon or the target
    // section shows up here.
    EXPECT_EQ(permission[0], (StorageRecommendation{
                                 Kind::permissionGuide,
                                 "Review access-limited paths",
                                 "Home folder access is needed for complete scan results. Review access status in "
                                 "Settings.",
                                 "Access check needed",
                                 "Open Settings",
                                 "lock.fill",
                                 880,
                                 {Section::settings},
                             }));
    EXPECT_EQ(permission[0].id(), "permissionGuide");

    // 2 of 100 GiB is below the 12 percent limit, and downloads are the only thing to review. That
    // gives the low disk card at 903 and the downloads card at 743, in this order.
    const auto lowDisk = recommend(Situation().downloadsOf({3 * GiB}).capacity({100 * GiB, 2 * GiB}));
    ASSERT_EQ(lowDisk.size(), 2U);
    // Number and unit are joined by a no-break space; an ordinary space in the expected text would
    // not match.
    EXPECT_EQ(lowDisk[0].body, "Free space is 2\u00A0GB. Start by reviewing larger candidates in Downloads.");
    EXPECT_EQ(lowDisk[0].detail, "3\u00A0GB");
    EXPECT_EQ(lowDisk[0].actionTitle, "Open Downloads");
    EXPECT_EQ(lowDisk[0].systemImage, "internaldrive.fill");
    // A single file has to read "candidate", not "candidates".
    EXPECT_EQ(lowDisk[1].body, "Review 1 Downloads candidate by size.");

    // Four rules apply: duplicates at 931, low disk at 902, permission at 882 and cleanup at 832.
    // The last is cut off, so the indexes below stand for the first three.
    const auto korean = recommend(Situation().candidatesOf({GiB, GiB}).duplicatesOf({GiB}).blocked(2).capacity({100, -5}),
                                  AppLanguage::korean);
    ASSERT_EQ(korean.size(), 3U);
    EXPECT_EQ(korean[0].title, "중복 항목 검토");
    EXPECT_EQ(korean[0].body, "해시가 같은 1개 그룹을 찾았습니다. 남겨 둘 항목을 확인한 뒤 나머지만 선택하세요.");
    // The expected size is formatted with the same language code, so this checks which amount and
    // language are used and not how the formatter spells them.
    EXPECT_EQ(korean[0].detail, CleanerCore::ByteSizeFormatter::string(GiB, "ko"));
    EXPECT_EQ(korean[0].actionTitle, "중복 파일 열기");
    // A negative free value reads as zero bytes.
    EXPECT_EQ(korean[1].body, "현재 여유 공간은 " + CleanerCore::ByteSizeFormatter::string(0, "ko") +
                                  "입니다. 먼저 정리 항목 검토에서 큰 항목을 검토하세요.");
    EXPECT_EQ(korean[2].detail, "제외 2개");
}

}  // namespace
