/*
 * Checks how one duplicate group is presented for review and how a snapshot of such presentations
 * behaves when some are replaced. Selection holds two id sets from which present() derives a
 * presentation, the input a snapshot is built from. The snapshot tests change the sets, present
 * the affected groups again and hand them over as replacements. The patched snapshot is then
 * compared with one built from scratch, so the full build is the reference for the shorter path.
 */
#include "ZireviDU/State/Insights/DuplicateReviewSnapshot.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace ZireviDU;
using CleanerCore::DuplicateFileGroup;
using CleanerCore::FileInsight;

namespace {

FileInsight duplicateFile(const std::string& path, std::int64_t size)
{
    return FileInsight::make(Platform::FileURL::fileURLWithPath(path), size, std::nullopt, std::nullopt,
                             CleanerCore::FileInsightKind::duplicate, "", CleanerCore::CleanupSafety::caution);
}

// Group `name` with `count` copies at /d/<name>/<i>, each of `size` bytes; the first is the keeper.
DuplicateFileGroup group(const std::string& name, int count, std::int64_t size = 10)
{
    DuplicateFileGroup group{name, size, {}};
    for (int i = 0; i < count; ++i)
        group.files.push_back(duplicateFile("/d/" + name + "/" + std::to_string(i), size));
    return group;
}

// The selection rules of the view model in miniature: keepers are never selectable.
struct Selection {
    std::set<std::string> selectable;
    // May hold ids that are not in selectable; the tests use that mismatch to check that such
    // files count nowhere.
    std::set<std::string> selected;

    // Asks the two sets through callbacks while the presentation is made, so the tests present a
    // group again after changing either set.
    DuplicateReviewGroupPresentation present(const DuplicateFileGroup& g) const
    {
        return DuplicateReviewGroupPresentation::make(
            g, g.keeperRecommendation(CleanerCore::KeeperLocationRanks({})),
            [&](const std::string& id) { return selectable.count(id) > 0; },
            [&](const std::string& id) { return selected.count(id) > 0; });
    }
    // Starts at index 1, so the first file stays out; for a group of one or no files nothing is
    // added.
    void allowExtras(const DuplicateFileGroup& g)
    {
        for (std::size_t i = 1; i < g.files.size(); ++i)
            selectable.insert(g.files[i].id);
    }
};

std::vector<std::string> ids(const std::vector<FileInsight>& files)
{
    std::vector<std::string> result;
    for (const auto& file : files)
        result.push_back(file.id);
    return result;
}

// Compares lists and totals, then looks up every file and group of the expected snapshot in the
// actual one. EXPECT carries on after a mismatch, so one call can report several differences.
void expectSameReview(const DuplicateReviewSnapshot& actual, const DuplicateReviewSnapshot& expected)
{
    EXPECT_EQ(actual.groups(), expected.groups());
    EXPECT_EQ(actual.files(), expected.files());
    EXPECT_EQ(actual.selectableFiles(), expected.selectableFiles());
    EXPECT_EQ(actual.selectableIDs(), expected.selectableIDs());
    EXPECT_EQ(actual.selectedFiles(), expected.selectedFiles());
    EXPECT_EQ(actual.selectedIDs(), expected.selectedIDs());
    EXPECT_EQ(actual.selectedBytes(), expected.selectedBytes());
    EXPECT_EQ(actual.selectedCount(), expected.selectedCount());
    for (const auto& file : expected.files()) {
        // The next line dereferences the pointer, so a null must stop here. ASSERT returns from
        // this helper alone; the calling test goes on.
        ASSERT_NE(actual.groupIDByFileID(file.id), nullptr);
        EXPECT_EQ(*actual.groupIDByFileID(file.id), *expected.groupIDByFileID(file.id));
    }
    for (const auto& g : expected.groups())
        EXPECT_EQ(actual.groupIndexByID(g.id()), expected.groupIndexByID(g.id()));
}

}  // namespace

TEST(DuplicateReviewGroupPresentationTests, RolesSelectionStatesAndTotals)
{
    const auto single = group("one", 1);
    Selection selection;
    const auto lone = selection.present(single);
    ASSERT_EQ(lone.rows.size(), 1u);
    EXPECT_TRUE(lone.rows[0].isKeeper());
    EXPECT_TRUE(lone.extras.empty());
    // Without extras there is nothing to pick, which has its own state, distinct from a group
    // whose extras are simply not picked.
    EXPECT_EQ(lone.selectionState, DuplicateGroupSelectionState::unavailable);
    EXPECT_EQ(lone.totalExtraBytes, 0);
    EXPECT_FALSE(lone.keeperRecommendation);
    EXPECT_FALSE(lone.rows[0].keeperRecommendation);

    const auto three = group("three", 3, 7);
    selection.allowExtras(three);
    const std::pair<std::vector<int>, DuplicateGroupSelectionState> states[] = {
        {{}, DuplicateGroupSelectionState::none},
        {{1}, DuplicateGroupSelectionState::partial},
        {{1, 2}, DuplicateGroupSelectionState::all},
    };
    for (const auto& [picked, state] : states) {
        selection.selected.clear();
        for (int i : picked)
            selection.selected.insert(three.files[i].id);
        const auto p = selection.present(three);
        EXPECT_EQ(p.selectionState, state);
        // With 7 bytes a copy the picks give 0, 7 and 14, while the total stays 2 * 7 = 14 because
        // the keeper is not an extra.
        EXPECT_EQ(p.selectedExtraBytes, 7 * static_cast<std::int64_t>(picked.size()));
        EXPECT_EQ(p.totalExtraBytes, 14);
        ASSERT_TRUE(p.keeper);
        EXPECT_FALSE(p.keeper->isSelectable);
        ASSERT_TRUE(p.keeper->keeperRecommendation);
        EXPECT_EQ(p.keeper->keeperRecommendation->keeperID, three.files[0].id);
        EXPECT_FALSE(p.rows[1].keeperRecommendation);
    }

    // A selected id whose row may not be selected shows as selected but counts nowhere.
    selection.selectable.erase(three.files[2].id);
    selection.selected = {three.files[2].id};
    const auto p = selection.present(three);
    EXPECT_TRUE(p.rows[2].isSelected);
    EXPECT_TRUE(p.selectedExtras.empty());
    EXPECT_EQ(p.selectedExtraBytes, 0);
    // The first extra is still selectable but not picked, so the group reads as none, not as
    // partial.
    EXPECT_EQ(p.selectionState, DuplicateGroupSelectionState::none);
}

TEST(DuplicateReviewSnapshotTests, ThePatchKeepsSelectedFilesInGroupOrder)
{
    const std::vector<DuplicateFileGroup> groups{group("g1", 3), group("g2", 3), group("g3", 3)};
    Selection selection;
    for (const auto& g : groups)
        selection.allowExtras(g);
    // Group g1 gets two picks, g3 one and g2 none, so the later pick in g2 has to land in the
    // middle of the list, not at its end.
    selection.selected = {groups[0].files[2].id, groups[0].files[1].id, groups[2].files[1].id};
    std::vector<DuplicateReviewGroupPresentation> presented;
    for (const auto& g : groups)
        presented.push_back(selection.present(g));
    const DuplicateReviewSnapshot cache(presented);
    EXPECT_EQ(ids(cache.selectedFiles()), (std::vector<std::string>{groups[0].files[1].id, groups[0].files[2].id,
                                                                    groups[2].files[1].id}));

    selection.selected.insert(groups[1].files[2].id);
    const auto patched = cache.replacingGroups({selection.present(groups[1])});
    EXPECT_EQ(ids(patched.selectedFiles()),
              (std::vector<std::string>{groups[0].files[1].id, groups[0].files[2].id, groups[1].files[2].id,
                                        groups[2].files[1].id}));
    EXPECT_EQ(patched.groups()[0], cache.groups()[0]);
    EXPECT_EQ(patched.groups()[2], cache.groups()[2]);
    // Four selected files of the default 10 bytes each.
    EXPECT_EQ(patched.selectedBytes(), 40);
    expectSameReview(patched, DuplicateReviewSnapshot({presented[0], selection.present(groups[1]), presented[2]}));
}

TEST(DuplicateReviewSnapshotTests, UnknownEmptyRepeatedAndUnstableReplacements)
{
    const std::vector<DuplicateFileGroup> groups{group("g1", 2), group("g2", 3)};
    Selection selection;
    for (const auto& g : groups)
        selection.allowExtras(g);
    const DuplicateReviewSnapshot cache({selection.present(groups[0]), selection.present(groups[1])});

    const DuplicateReviewSnapshot empty;
    EXPECT_TRUE(empty.groups().empty() && empty.files().empty() && empty.selectedFiles().empty());
    EXPECT_EQ(empty.selectedBytes(), 0);

    expectSameReview(cache.replacingGroups({}), cache);
    // A group the snapshot does not hold is ignored, not added.
    expectSameReview(cache.replacingGroups({selection.present(group("elsewhere", 2))}), cache);

    // Of two replacements for one group, the later one is used.
    auto first = selection;
    first.selected = {groups[1].files[1].id};
    auto second = selection;
    second.selected = {groups[1].files[2].id};
    const auto repeated = cache.replacingGroups({first.present(groups[1]), second.present(groups[1])});
    EXPECT_EQ(ids(repeated.selectedFiles()), (std::vector<std::string>{groups[1].files[2].id}));

    // A replacement with other selectable extras rebuilds everything around it.
    auto narrower = selection;
    narrower.selectable.erase(groups[1].files[1].id);
    const auto rebuilt = cache.replacingGroups({narrower.present(groups[1])});
    expectSameReview(rebuilt, DuplicateReviewSnapshot({cache.groups()[0], narrower.present(groups[1])}));
    // One extra in g1 and two in g2 made three selectable files; g2 has lost one of its two.
    EXPECT_EQ(rebuilt.selectableFiles().size(), 2u);
    // Membership counts as changed in both cases here: the same files with fewer selectable
    // extras, and a group of the same id with fewer copies.
    EXPECT_FALSE(DuplicateReviewSnapshot::hasStableMembership(cache.groups()[1], narrower.present(groups[1])));
    EXPECT_FALSE(DuplicateReviewSnapshot::hasStableMembership(cache.groups()[1], selection.present(group("g2", 2))));
}

// Patches one snapshot through a whole round and compares it with a new build after each step, 20
// * 40 = 800 times, so an error left by one patch can still show in later steps.
TEST(DuplicateReviewSnapshotTests, RandomPatchesMatchAFullRebuildAfterEveryStep)
{
    // The fixed seed gives the same sequence in every run, so a failing round and step can be
    // reproduced.
    std::mt19937 random(20261214);
    for (int round = 0; round < 20; ++round) {
        std::vector<DuplicateFileGroup> groups;
        const int groupCount = 1 + static_cast<int>(random() % 8);
        for (int g = 0; g < groupCount; ++g)
            groups.push_back(group("g" + std::to_string(g), 1 + static_cast<int>(random() % 4),
                                   1 + static_cast<std::int64_t>(random() % 100)));
        Selection selection;
        for (const auto& g : groups)
            for (std::size_t i = 1; i < g.files.size(); ++i)
                if (random() % 4 != 0)
                    selection.selectable.insert(g.files[i].id);
        auto presentAll = [&] {
            std::vector<DuplicateReviewGroupPresentation> all;
            for (const auto& g : groups)
                all.push_back(selection.present(g));
            return all;
        };
        DuplicateReviewSnapshot cache(presentAll());
        for (int step = 0; step < 40; ++step) {
            // Change one to three groups: flip selections and, now and then, selectability.
            std::vector<DuplicateReviewGroupPresentation> replacements;
            const int touched = 1 + static_cast<int>(random() % 3);
            for (int t = 0; t < touched; ++t) {
                // The same group can be drawn twice in a step. Its later presentation then
                // includes both changes, and the check holds because the later of two replacements
                // is used.
                const auto& g = groups[random() % groups.size()];
                const auto& file = g.files[random() % g.files.size()];
                if (random() % 6 == 0) {
                    // erase returns how many ids it removed, so an id that was there is dropped
                    // and an absent one is added, unless it is the keeper's.
                    if (!selection.selectable.erase(file.id) && file.id != g.files[0].id)
                        selection.selectable.insert(file.id);
                } else if (!selection.selected.erase(file.id)) {
                    // Takes the keeper and files that are not selectable too, which covers
                    // selected ids that must not count.
                    selection.selected.insert(file.id);
                }
                replacements.push_back(selection.present(g));
            }
            // In about one step of five the patch also carries a group the snapshot does not know,
            // which must change nothing.
            if (random() % 5 == 0)
                replacements.push_back(selection.present(group("unknown", 2)));
            cache.replaceGroups(std::move(replacements));
            // Only the touched groups were re-presented, so every other group must still agree.
            SCOPED_TRACE("round " + std::to_string(round) + " step " + std::to_string(step));
            expectSameReview(cache, DuplicateReviewSnapshot(presentAll()));
        }
    }
}
