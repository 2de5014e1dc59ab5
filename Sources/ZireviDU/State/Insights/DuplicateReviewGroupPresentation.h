#pragma once

#include "CleanerCore/Insights/DuplicateFileGroup.h"
#include "CleanerCore/Insights/DuplicateKeeperRecommendation.h"
#include "CleanerCore/Insights/FileInsight.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZireviDU {

enum class DuplicateReviewFileRole { keeper, extra };

// `unavailable` when the group has no extra copy that may be selected.
enum class DuplicateGroupSelectionState { unavailable, none, partial, all };

// One row of a duplicate group card.
struct DuplicateReviewFilePresentation {
    CleanerCore::FileInsight file;
    DuplicateReviewFileRole role = DuplicateReviewFileRole::extra;
    bool isSelectable = false;
    bool isSelected = false;  // the id is selected, whether or not the row may be
    std::optional<CleanerCore::DuplicateKeeperRecommendation> keeperRecommendation;  // keeper row only

    const std::string& id() const { return file.id; }
    bool isKeeper() const { return role == DuplicateReviewFileRole::keeper; }

    friend bool operator==(const DuplicateReviewFilePresentation&, const DuplicateReviewFilePresentation&) = default;
};

// One duplicate group as its card shows it: the keeper, the extra copies, which of them may be
// and are selected, and the byte totals of each list.
struct DuplicateReviewGroupPresentation {
    CleanerCore::DuplicateFileGroup group;
    std::vector<DuplicateReviewFilePresentation> rows;  // the group's file order, keeper first
    std::optional<DuplicateReviewFilePresentation> keeper;
    std::vector<DuplicateReviewFilePresentation> extras;
    std::vector<DuplicateReviewFilePresentation> selectableExtras;
    std::vector<DuplicateReviewFilePresentation> selectedExtras;  // selectable and selected
    std::int64_t totalExtraBytes = 0;
    std::int64_t selectableExtraBytes = 0;
    std::int64_t selectedExtraBytes = 0;
    DuplicateGroupSelectionState selectionState = DuplicateGroupSelectionState::unavailable;
    std::optional<CleanerCore::DuplicateKeeperRecommendation> keeperRecommendation;

    using IDPredicate = std::function<bool(const std::string& fileID)>;

    // The first file is the keeper. A row is selectable by the id alone (keepers never are, since
    // the caller's rule never admits them) and selected when its id is selected.
    static DuplicateReviewGroupPresentation make(
        const CleanerCore::DuplicateFileGroup& group,
        const std::optional<CleanerCore::DuplicateKeeperRecommendation>& recommendation,
        const IDPredicate& isSelectable, const IDPredicate& isSelected);

    // Over the selectable extras: none of them gives unavailable, else none, partial or all.
    static DuplicateGroupSelectionState selectionStateOf(const std::vector<DuplicateReviewFilePresentation>& selectable,
                                                         const IDPredicate& isSelected);

    const std::string& id() const { return group.id; }

    friend bool operator==(const DuplicateReviewGroupPresentation&, const DuplicateReviewGroupPresentation&) = default;
};

}  // namespace ZireviDU
