#pragma once

#include "ZireviDU/State/Insights/DuplicateReviewGroupPresentation.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ZireviDU {

// The duplicate review as the screens show it: every group presentation in report order, the
// flattened lists of all, selectable and selected files, and lookups by group and file id.
//
// It is built in full when a report is installed and patched group by group after each selection
// change. A patch that keeps a group's rows and selectable extras touches only that group and the
// selected set and total; the file lists and indexes stay. A replacement whose membership differs
// turns the patch into a full rebuild. The selected list is assembled from the groups when it is
// read, so a patch never walks the other groups: its order is the groups' order, each group's run
// in row order.
class DuplicateReviewSnapshot {
public:
    DuplicateReviewSnapshot() = default;  // the empty review
    explicit DuplicateReviewSnapshot(std::vector<DuplicateReviewGroupPresentation> groups);

    // The same review with the given groups replaced. Replacements for unknown group ids are
    // ignored; of two replacements for one id the later wins.
    DuplicateReviewSnapshot replacingGroups(std::vector<DuplicateReviewGroupPresentation> replacements) const;
    // The same in place, without copying the untouched groups.
    void replaceGroups(std::vector<DuplicateReviewGroupPresentation> replacements);

    // Same rows and same selectable extras, by file id and in order; selection and sizes aside.
    static bool hasStableMembership(const DuplicateReviewGroupPresentation& from,
                                    const DuplicateReviewGroupPresentation& to);

    const std::vector<DuplicateReviewGroupPresentation>& groups() const { return groups_; }
    const std::vector<CleanerCore::FileInsight>& files() const { return files_; }
    const std::vector<CleanerCore::FileInsight>& selectableFiles() const { return selectableFiles_; }
    const std::unordered_set<std::string>& selectableIDs() const { return selectableIDs_; }
    const std::vector<CleanerCore::FileInsight>& selectedFiles() const;
    const std::unordered_set<std::string>& selectedIDs() const { return selectedIDs_; }
    std::int64_t selectedBytes() const { return selectedBytes_; }
    std::size_t selectedCount() const { return selectedCount_; }

    // Lookups; a repeated group or file id keeps its first place.
    const DuplicateReviewGroupPresentation* groupByID(std::string_view groupID) const;
    std::optional<std::size_t> groupIndexByID(std::string_view groupID) const;
    const std::string* groupIDByFileID(std::string_view fileID) const;

private:
    void rebuild();
    std::optional<std::size_t> findIndex(const std::unordered_map<std::string, std::size_t>& map,
                                         std::string_view key) const;

    std::vector<DuplicateReviewGroupPresentation> groups_;
    std::vector<CleanerCore::FileInsight> files_;
    std::vector<CleanerCore::FileInsight> selectableFiles_;
    std::unordered_set<std::string> selectableIDs_;
    std::unordered_set<std::string> selectedIDs_;
    std::int64_t selectedBytes_ = 0;
    std::size_t selectedCount_ = 0;
    std::unordered_map<std::string, std::size_t> groupIndexByID_;
    std::unordered_map<std::string, std::size_t> groupIndexByFileID_;
    mutable std::optional<std::vector<CleanerCore::FileInsight>> selectedFiles_;
};

}  // namespace ZireviDU
