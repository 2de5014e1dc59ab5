#pragma once

#include "CleanerCore/Insights/DuplicateKeeperRecommendation.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileRowView.h"
#include "ZireviDU/State/Insights/MacInsightFileSection.h"

#include <QAbstractListModel>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZireviDU {

class MacInsightsViewModel;
struct DuplicateReviewGroupPresentation;

// The rows of one insight list, read from the insight view model. The large-file, download and
// review lists hold one row per file; the duplicate review holds, per group, a header row and
// then one row per file, keeper first. Texts are built once per row and report (sizes, ages and
// list-formatted labels are costly); the selection is read live, and a selection change
// repaints only the rows it touched.
class InsightListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum class EntryKind { file, groupHeader };
    struct Entry {
        EntryKind kind = EntryKind::file;
        std::size_t group = 0;  // duplicate review: the group's index
        std::size_t index = 0;  // the file's index in its list, or its row in the group
        bool isLastInGroup = false;
    };

    InsightListModel(MacInsightsViewModel& viewModel, MacInsightFileSection section, AppLanguage language,
                     QObject* parent = nullptr);

    MacInsightFileSection section() const { return section_; }
    bool isDuplicateReview() const { return section_ == MacInsightFileSection::duplicates; }
    void setLanguage(AppLanguage language);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const Entry& entry(int row) const { return entries_[static_cast<std::size_t>(row)]; }
    const CleanerCore::FileInsight& file(int row) const;
    // `skipped` leaves the accessibility label empty, for laying the row out and painting it: the
    // label is made for assistive tools when they ask.
    enum class AccessibilityLabel { made, skipped };
    InsightFileRowView fileRow(int row, AccessibilityLabel label = AccessibilityLabel::made) const;
    // A file row's name as it is drawn, without making the row's other texts.
    QString shownName(int row) const;
    const DuplicateReviewGroupPresentation& group(int row) const;
    // A group header's texts are made once per language and group figures (its copies, bytes and
    // selection); painting a header again makes none. `skipped` leaves the title empty, for
    // measuring the lines under it: the titles, numbered per group, never repeat.
    enum class HeaderTitle { made, skipped };
    DuplicateGroupHeaderView groupHeader(int row, HeaderTitle title = HeaderTitle::made) const;
    // The widest texts a group header of the duplicate review can show on its title's line: the
    // titles of a group numbered as the last one with each copy count the groups have, and the
    // button's two titles. Digits are as wide as one another, so no header's title is wider.
    struct GroupHeaderSamples {
        std::vector<QString> titles;
        std::vector<QString> buttonTitles;
    };
    GroupHeaderSamples groupHeaderSamples() const;
    // The row of a file id, if the list holds it.
    std::optional<int> rowOfFile(const std::string& fileID) const;

    // The row's check box, as a click or the keyboard asks.
    void toggleSelection(int row);
    // A group header's button: selects the group's extras, or clears them when all are selected.
    void toggleGroup(int row);

private:
    // A file row's texts as the copy makes them.
    struct RowStrings {
        std::string name;
        std::string size;
        std::string safety;
        std::string detail;
        std::optional<std::string> badge;
        std::string folder;
    };
    struct RowTexts {
        QString sizeText;
        QString safetyName;
        QString detailText;
        std::optional<QString> accessibilityLabel;  // made when first asked for
        std::optional<QString> badge;
        QString shownName;
        QString shownParent;
    };

    // What a group header's texts are made from, besides its number and the language.
    struct HeaderFigures {
        std::int64_t copies = 0;
        std::int64_t extraBytes = 0;
        std::int64_t selectableExtraBytes = 0;
        std::int64_t selected = 0;
        std::int64_t selectable = 0;
        std::int64_t extras = 0;
        bool isAllSelected = false;
        std::optional<CleanerCore::DuplicateKeeperRecommendation> recommendation;

        static HeaderFigures of(const DuplicateReviewGroupPresentation& group);
        friend bool operator==(const HeaderFigures&, const HeaderFigures&) = default;
    };
    struct HeaderTexts {
        HeaderFigures figures;
        std::optional<QString> title;  // made when first asked for
        QString byteLine;
        QString selectionLine;
        std::optional<QString> recommendationLine;
        QString buttonTitle;
    };

    void reload();
    HeaderTexts& headerTexts(std::size_t group) const;
    void selectionChanged(const std::vector<std::string>& fileIDs);
    RowStrings rowStrings(int row) const;
    const RowTexts& texts(int row) const;
    const QString& accessibilityLabel(int row) const;
    bool isSelectable(int row) const;
    bool isSelected(int row) const;

    MacInsightsViewModel& viewModel_;
    MacInsightFileSection section_;
    AppLanguage language_;
    std::vector<Entry> entries_;
    std::vector<int> headerRowOfGroup_;
    // The file rows by the hash of their file's id, in hash order (rows alike in it in their
    // order): made with the list in a few milliseconds, where a map of the ids' copies takes tens.
    std::vector<std::pair<std::size_t, int>> rowsByIDHash_;
    // Made when a row is first drawn or asked for: a long list resets without touching them.
    mutable std::vector<std::unique_ptr<RowTexts>> texts_;
    mutable std::vector<std::unique_ptr<HeaderTexts>> headerTexts_;  // by group
    QString openInFinderTitle_;
};

}  // namespace ZireviDU
