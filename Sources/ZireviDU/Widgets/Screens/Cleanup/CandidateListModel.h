#pragma once

#include "ZireviDU/Core/Cleanup/CandidateListProjection.h"
#include "ZireviDU/Core/Cleanup/CandidateRowView.h"

#include <QAbstractListModel>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ZireviDU {

// The candidate list as one flat list of rows: each visible section's header (when the list is
// grouped), then its candidates. Row values are built when a row is first drawn and kept; a new
// selection or a refresh of the same rows reports only the rows whose value changed, so the view
// repaints those alone. Whether a row's explanation is open belongs to the candidate's id and
// survives refreshes.
class CandidateListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        isHeaderRole = Qt::UserRole + 1,
        candidateIDRole,
        sectionTitleRole,
        sectionCountRole,
        isExpandedRole,
    };

    // Builds the value of one row in the current language and palette.
    using RowBuilder = std::function<CandidateRowView(const CleanerCore::CleanupCandidate&, bool isSelected)>;

    explicit CandidateListModel(RowBuilder builder, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Candidate rows are checkable items, so assistive technology hears whether each is selected.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Installs the rows: `sections` hold positions into `candidates`, which must stay alive and
    // unchanged while `revision` does (a new revision: its contents changed, and it must be
    // installed before the next paint). The same rows in the same order of the same revision only
    // report the rows whose value changed; anything else resets the list. `selectedAt` (1 for a
    // selected candidate, by position) is read only for new candidates or a new revision: within
    // one, the selection follows `setSelectedPositions`, so a keystroke never compares or copies
    // the selection. `hasContextAt` (1 for a candidate with an app-cache line, by position), when
    // given, spares asking each new candidate.
    void setSections(const std::vector<CleanerCore::CleanupCandidate>& candidates, std::uint64_t revision,
                     std::vector<CandidateIndexSection> sections, bool showsHeaders,
                     const std::vector<std::uint8_t>& selectedAt,
                     const std::vector<std::uint8_t>* hasContextAt = nullptr);
    // Takes a new selection, by position, and reports the rows whose selection state changed.
    void setSelectedPositions(const std::vector<std::uint8_t>& selectedAt);
    // A new language or palette: every row is built again.
    void setRowBuilder(RowBuilder builder);

    bool isHeader(int row) const;
    const CandidateIndexSection* section(int row) const;
    const CleanerCore::CleanupCandidate* candidate(int row) const;
    // The candidate row's position among the candidates; none for a header.
    std::optional<std::size_t> positionOf(int row) const;
    // The row's value; only for candidate rows.
    const CandidateRowView& rowView(int row) const;
    int rowOf(std::string_view candidateID) const;
    // How many of the shown candidates are selected.
    std::int64_t selectedShownCount() const;
    // Every row is as high as every other: no headers, no open explanation, and the shown
    // candidates all have an app-cache line or all have none. The view may then measure one row.
    bool hasUniformRows() const;
    int candidateCount() const { return candidateCount_; }
    // The candidates the rows point into, their revision, and the shown ones' positions among
    // them, section by section.
    const std::vector<CleanerCore::CleanupCandidate>* candidates() const { return candidates_; }
    std::uint64_t revision() const { return revision_; }
    const std::vector<CandidateIndexSection>& shownSections() const { return sections_; }

    bool isExpanded(int row) const;
    bool hasExpandedRows() const { return !expandedIDs_.empty(); }
    void setExpanded(int row, bool expanded);

signals:
    // A row opened or closed its explanation: its height changed.
    void expansionChanged(int row);

private:
    struct Entry {
        int section = 0;
        int candidate = -1;  // -1: the section's header
        std::size_t position = 0;  // into the candidates, for a candidate row
    };

    void rebuildEntries();
    void rebuildCandidateFlags(const std::vector<std::uint8_t>& selectedAt,
                               const std::vector<std::uint8_t>* hasContextAt);
    bool isSelectedAt(std::size_t position) const { return selectedAt_[position] != 0; }
    bool hasSameRows(std::uint64_t revision, const std::vector<CandidateIndexSection>& sections,
                     bool showsHeaders) const;
    void refreshCachedRows();
    void emitChanged(std::vector<int> rows);

    RowBuilder builder_;
    const std::vector<CleanerCore::CleanupCandidate>* candidates_ = nullptr;
    std::uint64_t revision_ = 0;
    std::vector<CandidateIndexSection> sections_;
    bool showsHeaders_ = false;
    std::vector<Entry> entries_;
    // Per candidate position: whether it is selected, and whether it has an app-cache line.
    std::vector<std::uint8_t> selectedAt_;
    std::vector<std::uint8_t> hasContextAt_;
    std::int64_t shownWithContext_ = 0;
    std::unordered_set<std::string> expandedIDs_;
    int candidateCount_ = 0;
    mutable std::unordered_map<int, CandidateRowView> rowCache_;
};

}  // namespace ZireviDU
