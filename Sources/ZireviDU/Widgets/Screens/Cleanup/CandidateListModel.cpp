#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListModel.h"

#include <algorithm>

namespace ZireviDU {

CandidateListModel::CandidateListModel(RowBuilder builder, QObject* parent)
    : QAbstractListModel(parent), builder_(std::move(builder))
{
}

int CandidateListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant CandidateListModel::data(const QModelIndex& index, int role) const
{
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
        return isHeader(row) ? QVariant() : QVariant(QString::fromStdString(candidate(row)->id));
    case isExpandedRole:
        return isExpanded(row);
    case Qt::CheckStateRole:
        if (isHeader(row)) {
            return {};
        }
        return selectedIDs_.contains(candidate(row)->id) ? Qt::Checked : Qt::Unchecked;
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
                                     bool showsHeaders, const std::unordered_set<std::string>& selectedIDs)
{
    if (&candidates == candidates_ && hasSameRows(revision, sections, showsHeaders)) {
        sections_ = std::move(sections);
        // Typing a search keeps the selection: comparing is cheaper than copying every id.
        if (selectedIDs_ != selectedIDs) {
            selectedIDs_ = selectedIDs;
        }
        rebuildEntries();
        refreshCachedRows();
        return;
    }
    beginResetModel();
    candidates_ = &candidates;
    revision_ = revision;
    sections_ = std::move(sections);
    showsHeaders_ = showsHeaders;
    if (selectedIDs_ != selectedIDs) {
        selectedIDs_ = selectedIDs;
    }
    rowCache_.clear();
    rebuildEntries();
    endResetModel();
}

void CandidateListModel::setSelectedIDs(const std::unordered_set<std::string>& selectedIDs)
{
    std::vector<int> changed;
    auto collect = [&](const std::unordered_set<std::string>& from, const std::unordered_set<std::string>& other) {
        for (const std::string& id : from) {
            if (other.contains(id)) {
                continue;
            }
            if (const int row = rowOf(id); row >= 0) {
                changed.push_back(row);
            }
        }
    };
    collect(selectedIDs_, selectedIDs);
    collect(selectedIDs, selectedIDs_);
    selectedIDs_ = selectedIDs;
    for (const int row : changed) {
        if (auto cached = rowCache_.find(row); cached != rowCache_.end()) {
            cached->second.isSelected = selectedIDs_.contains(cached->second.candidate.id);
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
    return entries_[static_cast<std::size_t>(row)].candidate < 0;
}

const CandidateIndexSection* CandidateListModel::section(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    return &sections_[static_cast<std::size_t>(entries_[static_cast<std::size_t>(row)].section)];
}

const CleanerCore::CleanupCandidate* CandidateListModel::candidate(int row) const
{
    if (row < 0 || row >= rowCount() || isHeader(row)) {
        return nullptr;
    }
    const Entry& entry = entries_[static_cast<std::size_t>(row)];
    const std::size_t position =
        sections_[static_cast<std::size_t>(entry.section)].positions[static_cast<std::size_t>(entry.candidate)];
    return &(*candidates_)[position];
}

const CandidateRowView& CandidateListModel::rowView(int row) const
{
    auto cached = rowCache_.find(row);
    if (cached == rowCache_.end()) {
        const CleanerCore::CleanupCandidate& shown = *candidate(row);
        cached = rowCache_.emplace(row, builder_(shown, selectedIDs_.contains(shown.id))).first;
    }
    return cached->second;
}

int CandidateListModel::rowOf(std::string_view candidateID) const
{
    if (!rowByIDBuilt_) {
        rowByID_.reserve(static_cast<std::size_t>(candidateCount_));
        for (std::size_t row = 0; row < entries_.size(); ++row) {
            if (const auto* shown = candidate(static_cast<int>(row))) {
                rowByID_.emplace(shown->id, static_cast<int>(row));
            }
        }
        rowByIDBuilt_ = true;
    }
    const auto found = rowByID_.find(candidateID);
    return found == rowByID_.end() ? -1 : found->second;
}

std::int64_t CandidateListModel::countShown(const std::unordered_set<std::string>& ids) const
{
    std::int64_t count = 0;
    // Looking rows up by id needs the id map; a much smaller set is still cheaper that way.
    if (ids.size() * 8 < static_cast<std::size_t>(candidateCount_) || rowByIDBuilt_) {
        for (const std::string& id : ids) {
            count += rowOf(id) >= 0 ? 1 : 0;
        }
        return count;
    }
    for (const CandidateIndexSection& shown : sections_) {
        for (const std::size_t position : shown.positions) {
            count += ids.contains((*candidates_)[position].id) ? 1 : 0;
        }
    }
    return count;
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

void CandidateListModel::rebuildEntries()
{
    entries_.clear();
    rowByID_.clear();
    rowByIDBuilt_ = false;
    candidateCount_ = 0;
    for (std::size_t sectionIndex = 0; sectionIndex < sections_.size(); ++sectionIndex) {
        const CandidateIndexSection& current = sections_[sectionIndex];
        if (showsHeaders_) {
            entries_.push_back({static_cast<int>(sectionIndex), -1});
        }
        for (std::size_t index = 0; index < current.positions.size(); ++index) {
            entries_.push_back({static_cast<int>(sectionIndex), static_cast<int>(index)});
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
    std::vector<int> changed;
    for (auto& [row, view] : rowCache_) {
        const CleanerCore::CleanupCandidate& shown = *candidate(row);
        CandidateRowView fresh = builder_(shown, selectedIDs_.contains(shown.id));
        if (!(fresh == view)) {
            view = std::move(fresh);
            changed.push_back(row);
        }
    }
    emitChanged(std::move(changed));
}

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
