/*
 * Builds a group's card in two passes: first one row per file, then a sorting of the rows into the
 * keeper and ever narrower lists of extras, from which the byte totals and the selection state
 * follow. The lists hold copies, so after a selection change the presentation has to be made
 * again.
 */
#include "ZireviDU/State/Insights/DuplicateReviewGroupPresentation.h"

namespace ZireviDU {

namespace {

std::int64_t bytesOf(const std::vector<DuplicateReviewFilePresentation>& rows)
{
    std::int64_t total = 0;
    for (const auto& row : rows)
        total += row.file.sizeBytes;
    return total;
}

}  // namespace

DuplicateReviewGroupPresentation DuplicateReviewGroupPresentation::make(
    const CleanerCore::DuplicateFileGroup& group,
    const std::optional<CleanerCore::DuplicateKeeperRecommendation>& recommendation, const IDPredicate& isSelectable,
    const IDPredicate& isSelected)
{
    DuplicateReviewGroupPresentation presentation;
    presentation.group = group;
    presentation.keeperRecommendation = recommendation;
    // An empty group has no keeper; its lists stay empty, its totals 0 and its state
    // `unavailable`.
    const std::string* keeperID = group.files.empty() ? nullptr : &group.files.front().id;
    presentation.rows.reserve(group.files.size());
    for (const auto& file : group.files) {
        DuplicateReviewFilePresentation row{file, DuplicateReviewFileRole::extra, isSelectable(file.id),
                                            isSelected(file.id), std::nullopt};
        // Compared by id, not position: a later file with the first file's id is also a keeper row
        // and so never counts as an extra.
        if (keeperID != nullptr && *keeperID == file.id)
            row.role = DuplicateReviewFileRole::keeper;
        // Matched on the recommendation's own keeperID, so a recommendation naming no file of this
        // group marks no row.
        if (recommendation && recommendation->keeperID == file.id)
            row.keeperRecommendation = recommendation;
        presentation.rows.push_back(std::move(row));
    }
    for (const auto& row : presentation.rows) {
        if (row.isKeeper()) {
            if (!presentation.keeper)
                presentation.keeper = row;
            continue;
        }
        presentation.extras.push_back(row);
        // A row that is selected but not selectable stops here and stays out of selectedExtras.
        // With extras of 10, 20 and 30 bytes, the first two selectable and only the second
        // selected, the totals are 60, 30 and 20 and the state is `partial`.
        if (!row.isSelectable)
            continue;
        presentation.selectableExtras.push_back(row);
        if (row.isSelected)
            presentation.selectedExtras.push_back(row);
    }
    presentation.totalExtraBytes = bytesOf(presentation.extras);
    presentation.selectableExtraBytes = bytesOf(presentation.selectableExtras);
    presentation.selectedExtraBytes = bytesOf(presentation.selectedExtras);
    // Asks isSelected a second time instead of reading the rows' flags, so the predicate must give
    // the same answers throughout the call.
    presentation.selectionState = selectionStateOf(presentation.selectableExtras, isSelected);
    return presentation;
}

DuplicateGroupSelectionState DuplicateReviewGroupPresentation::selectionStateOf(
    const std::vector<DuplicateReviewFilePresentation>& selectable, const IDPredicate& isSelected)
{
    // Tested first, because an empty list also has zero selected and would otherwise read as
    // `none`.
    if (selectable.empty())
        return DuplicateGroupSelectionState::unavailable;
    std::size_t selected = 0;
    for (const auto& row : selectable)
        if (isSelected(row.id()))
            ++selected;
    if (selected == 0)
        return DuplicateGroupSelectionState::none;
    return selected == selectable.size() ? DuplicateGroupSelectionState::all : DuplicateGroupSelectionState::partial;
}

}  // namespace ZireviDU
