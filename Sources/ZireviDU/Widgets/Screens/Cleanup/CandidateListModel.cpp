/*
 * Flattens candidate sections into numbered rows for a Qt view and answers the view's queries
 * about them. Setting sections replaces the entry table inside a model reset. Each entry holds a
 * section index and a position into the caller's candidate vector, which is kept by pointer and
 * not copied. Selection and context flags are stored by that position, so regrouping or filtering
 * one revision leaves them intact. Built row values are cached by row number, and later selection
 * or builder changes are compared with stored state so that dataChanged covers just the rows that
 * differ.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListModel.h"

#include <algorithm>

namespace ZireviDU {

CandidateListModel::CandidateListModel(RowBuilder builder, QObject* parent)
    : QAbstractListModel(parent), builder_(std::move(builder))
{
}

int CandidateListModel::rowCount(const QModelIndex& parent) const
{
    // The list has no tree below it, so a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant CandidateListModel::data(const QModelIndex& index, int role) const
{
    // Past this check the row is in range, which is what makes dereferencing section(row) and the
    // unchecked isHeader(row) below valid.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const int row = index.row();
    const CandidateIndexSection& rowSection = *section(row);
    switch (role) {
    case isHeaderRole:
        return isHeader(row);
    case sectionTitleRole:
        return QString::fromStdString(rowSection.title);
    case sectionCountRole:
        return static_cast<qlonglong>(rowSection.positions.size());
    case candidateIDRole:
        // The core's bytes: an id holds a path, whose name need not be UTF-8.
        return isHeader(row) ? QVariant() : QVariant(QByteArray::fromStdString(candidate(row)->id));
    case isExpandedRole:
        return isExpanded(row);
    case Qt::CheckStateRole:
        if (isHeader(row)) {
            return {};
        }
        // Read straight from the flags, so asking for the check state does not build the row's
        // value.
        return isSelectedAt(entries_[static_cast<std::size_t>(row)].position) ? Qt::Checked : Qt::Unchecked;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (isHeader(row)) {
            return QString::fromStdString(rowSection.title);
        }
        return QString::fromStdString(rowView(row).accessibilityLabel);
    default:
        return {};
    }
}

Qt::ItemFlags CandidateListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractListModel::flags(index);
    if (index.isValid() && !isHeader(index.row())) {
        result |= Qt::ItemIsUserCheckable;
    }
    return result;
}

void CandidateListModel::setSections(const std::vector<CleanerCore::CleanupCandidate>& candidates,
                                     std::uint64_t revision, std::vector<CandidateIndexSection> sections,
                                     bool showsHeaders, const std::vector<std::uint8_t>& selectedAt,
                                     const std::vector<std::uint8_t>* hasContextAt)
{
    // The same vector is recognised by address and revision, not by comparing its contents.
    const bool sameCandidates = &candidates == candidates_ && revision == revision_;
    if (sameCandidates && hasSameRows(revision, sections, showsHeaders)) {
        return;
    }
    // The reset has to open before the pointer, sections and entries change, because between these
    // steps the entries still describe the old sections.
    beginResetModel();
    candidates_ = &candidates;
    revision_ = revision;
    sections_ = std::move(sections);
    showsHeaders_ = showsHeaders;
    // For known candidates the passed selection is ignored: the stored flags already follow
    // setSelectedPositions.
    if (!sameCandidates) {
        rebuildCandidateFlags(selectedAt, hasContextAt);
    }
    // The cache is keyed by row number, and after a reset the same number can stand for another
    // candidate or a header.
    rowCache_.clear();
    rebuildEntries();
    endResetModel();
}

void CandidateListModel::rebuildCandidateFlags(const std::vector<std::uint8_t>& selectedAt,
                                               const std::vector<std::uint8_t>* hasContextAt)
{
    const std::size_t count = candidates_->size();
    selectedAt_ = selectedAt;
    // A shorter selection is padded with 0, so every candidate position can be indexed and the
    // missing ones read as unselected.
    selectedAt_.resize(count, 0);
    // Context flags of another length cannot be matched to positions, so they are derived from the
    // candidates instead.
    if (hasContextAt != nullptr && hasContextAt->size() == count) {
        hasContextAt_ = *hasContextAt;
        return;
    }
    hasContextAt_.assign(count, 0);
    for (std::size_t position = 0; position < count; ++position) {
        hasContextAt_[position] = (*candidates_)[position].appCacheContext.has_value() ? 1 : 0;
    }
}

void CandidateListModel::setSelectedPositions(const std::vector<std::uint8_t>& selectedAt)
{
    // Without candidates, or when the sizes differ, positions cannot be paired up and the stored
    // selection stays as it is.
    if (candidates_ == nullptr || selectedAt_.size() != candidates_->size() || selectedAt.size() != selectedAt_.size()) {
        return;
    }
    std::vector<std::size_t> changedPositions;
    for (std::size_t position = 0; position < selectedAt_.size(); ++position) {
        if (selectedAt[position] != selectedAt_[position]) {
            // Flags of candidates that no section shows are updated too, so they are right when a
            // later filter brings them into view.
            selectedAt_[position] = selectedAt[position];
            changedPositions.push_back(position);
        }
    }
    if (changedPositions.empty()) {
        return;
    }
    // Rows hold ascending positions within each section: find each changed one by bisection.
    std::vector<int> changed;
    // Counts the rows before each section's first candidate. With headers and sections holding
    // positions {0, 3} and {1}, the second section starts at 1 + 2 + 1 = 4, so a change at
    // position 1 reports row 4.
    int firstRow = 0;
    for (const CandidateIndexSection& shown : sections_) {
        firstRow += showsHeaders_ ? 1 : 0;
        for (const std::size_t position : changedPositions) {
            const auto found = std::lower_bound(shown.positions.begin(), shown.positions.end(), position);
            if (found != shown.positions.end() && *found == position) {
                changed.push_back(firstRow + static_cast<int>(found - shown.positions.begin()));
            }
        }
        firstRow += static_cast<int>(shown.positions.size());
    }
    // Cached values are patched before the signal goes out, since a view may read them again while
    // handling it.
    for (const int row : changed) {
        if (auto cached = rowCache_.find(row); cached != rowCache_.end()) {
            cached->second.isSelected = isSelectedAt(entries_[static_cast<std::size_t>(row)].position);
        }
    }
    emitChanged(std::move(changed));
}

void CandidateListModel::setRowBuilder(RowBuilder builder)
{
    builder_ = std::move(builder);
    refreshCachedRows();
}

bool CandidateListModel::isHeader(int row) const
{
    // No bounds check here: the caller must pass a row within the list.
    return entries_[static_cast<std::size_t>(row)].candidate < 0;
}

const CandidateIndexSection* CandidateListModel::section(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    // Points into sections_, so it must not be kept across a setSections call that resets the
    // list.
    return &sections_[static_cast<std::size_t>(entries_[static_cast<std::size_t>(row)].section)];
}

const CleanerCore::CleanupCandidate* CandidateListModel::candidate(int row) const
{
    if (row < 0 || row >= rowCount() || isHeader(row)) {
        return nullptr;
    }
    return &(*candidates_)[entries_[static_cast<std::size_t>(row)].position];
}

std::optional<std::size_t> CandidateListModel::positionOf(int row) const
{
    if (row < 0 || row >= rowCount() || isHeader(row)) {
        return std::nullopt;
    }
    return entries_[static_cast<std::size_t>(row)].position;
}

const CandidateRowView& CandidateListModel::rowView(int row) const
{
    // Fills the cache on first request. The row must be a candidate row, as the result of
    // candidate(row) is dereferenced unchecked. The returned reference survives later insertions
    // into the map, but not the clearing done by a reset.
    auto cached = rowCache_.find(row);
    if (cached == rowCache_.end()) {
        cached = rowCache_.emplace(row, builder_(*candidate(row), isSelectedAt(entries_[static_cast<std::size_t>(row)].position)))
                     .first;
    }
    return cached->second;
}

int CandidateListModel::rowOf(std::string_view candidateID) const
{
    // Only an open menu asks, once: a scan costs less than keeping an index up to date per keystroke.
    for (std::size_t row = 0; row < entries_.size(); ++row) {
        if (const auto* shown = candidate(static_cast<int>(row)); shown != nullptr && shown->id == candidateID) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

std::int64_t CandidateListModel::selectedShownCount() const
{
    std::int64_t count = 0;
    for (const CandidateIndexSection& shown : sections_) {
        for (const std::size_t position : shown.positions) {
            // Adding the flags counts correctly because each one is 0 or 1.
            count += selectedAt_[position];
        }
    }
    return count;
}

bool CandidateListModel::hasUniformRows() const
{
    // An open id counts even while its candidate is filtered out, so the answer may be false
    // although the shown rows are equally high. An empty list without open ids gives true.
    return !showsHeaders_ && expandedIDs_.empty() && (shownWithContext_ == 0 || shownWithContext_ == candidateCount_);
}

bool CandidateListModel::isExpanded(int row) const
{
    // Laying the list out asks for every row; most lists have nothing open.
    if (expandedIDs_.empty()) {
        return false;
    }
    const CleanerCore::CleanupCandidate* shown = candidate(row);
    return shown != nullptr && expandedIDs_.contains(shown->id);
}

void CandidateListModel::setExpanded(int row, bool expanded)
{
    const CleanerCore::CleanupCandidate* shown = candidate(row);
    // Headers, rows out of range and unchanged states stop here, so no signal is sent for them.
    if (shown == nullptr || isExpanded(row) == expanded) {
        return;
    }
    if (expanded) {
        expandedIDs_.insert(shown->id);
    } else {
        expandedIDs_.erase(shown->id);
    }
    emitChanged({row});
    emit expansionChanged(row);
}

// Lays out the rows in section order. With headers, sections holding positions {0, 3} and {1} give
// five entries: header, 0, 3, header, 1. The two counters are recomputed in the same pass for
// hasUniformRows.
void CandidateListModel::rebuildEntries()
{
    entries_.clear();
    std::size_t rows = showsHeaders_ ? sections_.size() : 0;
    for (const CandidateIndexSection& current : sections_) {
        rows += current.positions.size();
    }
    entries_.reserve(rows);
    candidateCount_ = 0;
    shownWithContext_ = 0;
    for (std::size_t sectionIndex = 0; sectionIndex < sections_.size(); ++sectionIndex) {
        const CandidateIndexSection& current = sections_[sectionIndex];
        if (showsHeaders_) {
            entries_.push_back({static_cast<int>(sectionIndex), -1, 0});
        }
        for (std::size_t index = 0; index < current.positions.size(); ++index) {
            const std::size_t position = current.positions[index];
            entries_.push_back({static_cast<int>(sectionIndex), static_cast<int>(index), position});
            // Needs hasContextAt_ to match the current candidates already, which is why
            // setSections rebuilds the flags first.
            shownWithContext_ += hasContextAt_[position];
            ++candidateCount_;
        }
    }
}

bool CandidateListModel::hasSameRows(std::uint64_t revision, const std::vector<CandidateIndexSection>& sections,
                                     bool showsHeaders) const
{
    // Within one revision a position names one candidate, so equal positions are equal rows.
    return revision == revision_ && showsHeaders == showsHeaders_ && sections == sections_;
}

void CandidateListModel::refreshCachedRows()
{
    // Rows not yet cached need nothing here: they meet the new builder when they are first
    // requested.
    std::vector<int> changed;
    for (auto& [row, view] : rowCache_) {
        CandidateRowView fresh = builder_(*candidate(row), isSelectedAt(entries_[static_cast<std::size_t>(row)].position));
        if (!(fresh == view)) {
            view = std::move(fresh);
            changed.push_back(row);
        }
    }
    emitChanged(std::move(changed));
}

// Merges neighbouring rows into one signal per run: {7, 3, 4} is sorted and reported as 3 to 4,
// then 7 alone. An empty list emits nothing.
void CandidateListModel::emitChanged(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    std::size_t start = 0;
    while (start < rows.size()) {
        std::size_t end = start;
        while (end + 1 < rows.size() && rows[end + 1] == rows[end] + 1) {
            ++end;
        }
        emit dataChanged(index(rows[start]), index(rows[end]));
        start = end + 1;
    }
}

}  // namespace ZireviDU
