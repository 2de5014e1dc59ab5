/*
 * Flattens one insight section into list rows: plain files for most sections, or for duplicates
 * each group's header followed by its files. An entry holds only positions into the view model's
 * data, so files, selection and busy state are read live, while the texts made from them are
 * cached per row and per group. A changed report or language runs `reload`, which rebuilds the
 * entries and drops those caches; a changed selection only announces the rows it touches. Toggles
 * go the other way, to the view model, whose signals this model listens to.
 */
#include "ZireviDU/Widgets/Screens/Insights/InsightListModel.h"

#include "ZireviDU/Core/Appearance/DashboardStyle.h"
#include "ZireviDU/Core/Appearance/DisplayText.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/Core/Insights/InsightScreenCopy.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"

#include <algorithm>
#include <set>

namespace ZireviDU {

namespace {

// Summed here rather than taken from the presentation, so that damaged sizes saturate.
std::int64_t bytesOf(const std::vector<DuplicateReviewFilePresentation>& rows)
{
    std::int64_t total = 0;
    for (const DuplicateReviewFilePresentation& row : rows) {
        total = DashboardStyle::saturatingByteSum(total, row.file.sizeBytes);
    }
    return total;
}

QString shownNameOf(const CleanerCore::FileInsight& file)
{
    return qText(DisplayText::escapedForDisplay(file.displayName));
}

}  // namespace

InsightListModel::InsightListModel(MacInsightsViewModel& viewModel, MacInsightFileSection section,
                                   AppLanguage language, QObject* parent)
    : QAbstractListModel(parent), viewModel_(viewModel), section_(section), language_(language)
{
    // The rows are built before the signals are connected, so the model is filled as soon as it is
    // constructed.
    reload();
    connect(&viewModel_, &MacInsightsViewModel::reportChanged, this, &InsightListModel::reload);
    connect(&viewModel_, &MacInsightsViewModel::selectionChangedForFiles, this, &InsightListModel::selectionChanged);
}

void InsightListModel::setLanguage(AppLanguage language)
{
    // The same language again costs no reset, which would make attached views drop their current
    // row and scroll state.
    if (language != language_) {
        language_ = language;
        reload();
    }
}

void InsightListModel::reload()
{
    // Entries, row lookups and caches all change between the begin and end of the reset, so no
    // view reads rows that point at groups or files the view model no longer has.
    beginResetModel();
    entries_.clear();
    headerRowOfGroup_.clear();
    rowsByIDHash_.clear();
    if (isDuplicateReview()) {
        const auto& groups = viewModel_.duplicateReviewGroups();
        headerRowOfGroup_.reserve(groups.size());
        std::size_t files = 0;
        for (const auto& shown : groups) {
            files += shown.rows.size();
        }
        entries_.reserve(groups.size() + files);
        rowsByIDHash_.reserve(files);
        for (std::size_t group = 0; group < groups.size(); ++group) {
            // Noted before the header is pushed, so it is the header's own row. With groups of 2
            // and 3 files the headers land on rows 0 and 3, and the files on rows 1, 2, 4, 5 and
            // 6.
            headerRowOfGroup_.push_back(static_cast<int>(entries_.size()));
            // The last value marks the row that ends its group: the last file, or the header
            // itself when the group has no files.
            entries_.push_back({EntryKind::groupHeader, group, 0, groups[group].rows.empty()});
            const auto& rows = groups[group].rows;
            for (std::size_t index = 0; index < rows.size(); ++index) {
                // Only the id's hash is kept beside the row, not a copy of the string; `rowOfFile`
                // compares the full id.
                rowsByIDHash_.emplace_back(std::hash<std::string>{}(rows[index].id()), static_cast<int>(entries_.size()));
                entries_.push_back({EntryKind::file, group, index, index + 1 == rows.size()});
            }
        }
    } else {
        const auto& files = viewModel_.files(section_);
        entries_.reserve(files.size());
        rowsByIDHash_.reserve(files.size());
        for (std::size_t index = 0; index < files.size(); ++index) {
            rowsByIDHash_.emplace_back(std::hash<std::string>{}(files[index].id), static_cast<int>(index));
            entries_.push_back({EntryKind::file, 0, index, false});
        }
    }
    // Sorted by hash, then by row: the binary search in `rowOfFile` depends on this order.
    std::sort(rowsByIDHash_.begin(), rowsByIDHash_.end());
    texts_.clear();
    // One empty slot for each row, headers included, so a row number indexes it directly. The
    // texts are made when a row is first asked for.
    texts_.resize(entries_.size());
    headerTexts_.clear();
    headerTexts_.resize(headerRowOfGroup_.size());
    openInFinderTitle_ = qText(InsightScreenCopy(language_).text(InsightText::showInFinder));
    endResetModel();
}

void InsightListModel::selectionChanged(const std::vector<std::string>& fileIDs)
{
    // Starts as an empty range, first past the end and last before the start, so the first
    // included row sets both ends. If no id is found, last stays -1 and nothing is emitted.
    int first = rowCount();
    int last = -1;
    auto include = [&](int row) {
        first = std::min(first, row);
        last = std::max(last, row);
    };
    for (const std::string& id : fileIDs) {
        const std::optional<int> found = rowOfFile(id);
        // The view model reports ids without regard to this section, so an id that has no row here
        // is passed over.
        if (!found) {
            continue;
        }
        include(*found);
        if (isDuplicateReview()) {
            // The group's header shows the selected count and the select or clear button, so it
            // changes along with its files.
            include(headerRowOfGroup_[entries_[static_cast<std::size_t>(*found)].group]);
        }
    }
    // One range: the view repaints only what is on screen of it.
    if (last >= 0) {
        emit dataChanged(index(first), index(last));
    }
}

int InsightListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

// Needs a file row: a header's entry has index 0 and would not name a file of its own. The
// reference points into the view model's data and must not be kept across a change there.
const CleanerCore::FileInsight& InsightListModel::file(int row) const
{
    const Entry& at = entry(row);
    if (isDuplicateReview()) {
        return viewModel_.duplicateReviewGroups()[at.group].rows[at.index].file;
    }
    return viewModel_.files(section_)[at.index];
}

const DuplicateReviewGroupPresentation& InsightListModel::group(int row) const
{
    return viewModel_.duplicateReviewGroups()[entry(row).group];
}

bool InsightListModel::isSelectable(int row) const
{
    if (isDuplicateReview()) {
        const Entry& at = entry(row);
        // The duplicate review decides per presented row which copies may be selected; the other
        // sections ask the view model about the file.
        return viewModel_.duplicateReviewGroups()[at.group].rows[at.index].isSelectable;
    }
    return viewModel_.isSelectable(file(row));
}

bool InsightListModel::isSelected(int row) const
{
    return viewModel_.isSelected(file(row));
}

// Makes a file row's texts as plain strings without caching them. Both `texts` and
// `accessibilityLabel` build on it, so what is drawn and what is read aloud agree.
InsightListModel::RowStrings InsightListModel::rowStrings(int row) const
{
    const InsightScreenCopy copy(language_);
    const CleanerCore::FileInsight& shown = file(row);
    std::optional<CleanerCore::DuplicateKeeperRecommendation> recommendation;
    std::optional<CopyText> badge;
    if (isDuplicateReview()) {
        const Entry& at = entry(row);
        const DuplicateReviewFilePresentation& presentation =
            viewModel_.duplicateReviewGroups()[at.group].rows[at.index];
        recommendation = presentation.keeperRecommendation;
        // The keeper is tested first, so it keeps its own badge whether or not it is selectable; a
        // copy that is neither keeper nor selectable is for review only.
        badge = presentation.isKeeper()       ? InsightText::keeper
                : presentation.isSelectable ? InsightText::extraCopy
                                            : InsightText::reviewOnly;
    } else {
        recommendation = viewModel_.duplicateKeeperRecommendation(shown);
        if (shown.kind == CleanerCore::FileInsightKind::duplicate && viewModel_.isDuplicateKeeper(shown)) {
            badge = InsightText::keeper;
        } else if (!viewModel_.isSelectable(shown)) {
            // Outside the duplicate review a selectable file that is no keeper carries no badge.
            badge = InsightText::reviewOnly;
        }
    }
    RowStrings strings;
    strings.name = DisplayText::escapedForDisplay(shown.displayName);
    strings.size = copy.byteSize(shown.sizeBytes);
    strings.safety = copy.copy().safetyName(shown.safety);
    strings.detail =
        DisplayText::escapedForDisplay(copy.insightDetail(shown, recommendation, viewModel_.report().scannedAt));
    if (badge) {
        strings.badge = copy.text(*badge);
    }
    // Written from the home folder as "~/…", as the cleanup list writes its paths.
    strings.folder = DisplayText::escapedForDisplay(
        DisplayText::abbreviatingWithTilde(shown.parentPath, viewModel_.homeDirectory().path()));
    return strings;
}

// Fills the row's slot on first use. Selection is not among these texts, so a selection change
// leaves them valid; only `reload` clears them. Each slot is a pointer, so a returned reference
// stays good while other rows are filled.
const InsightListModel::RowTexts& InsightListModel::texts(int row) const
{
    std::unique_ptr<RowTexts>& cached = texts_[static_cast<std::size_t>(row)];
    if (cached) {
        return *cached;
    }
    const RowStrings strings = rowStrings(row);
    RowTexts made;
    if (strings.badge) {
        made.badge = qText(*strings.badge);
    }
    made.shownName = qText(strings.name);
    made.shownParent = qText(strings.folder);
    made.sizeText = qText(strings.size);
    made.safetyName = qText(strings.safety);
    made.detailText = qText(strings.detail);
    cached = std::make_unique<RowTexts>(std::move(made));
    return *cached;
}

const QString& InsightListModel::accessibilityLabel(int row) const
{
    // Called for its effect: it fills the slot that the next line dereferences.
    texts(row);
    std::optional<QString>& label = texts_[static_cast<std::size_t>(row)]->accessibilityLabel;
    if (!label) {
        // The strings are made a second time because the cache holds only their converted forms.
        // This happens once for each row whose label is asked for.
        const RowStrings strings = rowStrings(row);
        label = qText(InsightScreenCopy(language_).fileSelectionAccessibilityLabel(
            strings.name, strings.size, strings.safety, strings.detail, strings.badge, strings.folder));
    }
    return *label;
}

QString InsightListModel::shownName(int row) const { return shownNameOf(file(row)); }

InsightFileRowView InsightListModel::fileRow(int row, AccessibilityLabel label) const
{
    const RowTexts& shown = texts(row);
    InsightFileRowView view;
    view.file = file(row);
    view.isSelected = isSelected(row);
    view.isSelectionEnabled = isSelectable(row);
    view.sizeText = shown.sizeText;
    view.safetyName = shown.safetyName;
    view.detailText = shown.detailText;
    // The label costs another round of string making, so a caller that does not need it leaves it
    // empty.
    if (label == AccessibilityLabel::made) {
        view.accessibilityLabel = accessibilityLabel(row);
    }
    view.badgeText = shown.badge;
    view.openInFinderTitle = openInFinderTitle_;
    view.shownName = shown.shownName;
    view.shownParent = shown.shownParent;
    return view;
}

// Collects the values the header's texts are made from, so comparing two sets tells whether cached
// texts still hold.
InsightListModel::HeaderFigures InsightListModel::HeaderFigures::of(const DuplicateReviewGroupPresentation& group)
{
    HeaderFigures figures;
    figures.copies = static_cast<std::int64_t>(group.rows.size());
    figures.extraBytes = bytesOf(group.extras);
    figures.selectableExtraBytes = bytesOf(group.selectableExtras);
    figures.selected = static_cast<std::int64_t>(group.selectedExtras.size());
    figures.selectable = static_cast<std::int64_t>(group.selectableExtras.size());
    figures.extras = static_cast<std::int64_t>(group.extras.size());
    figures.isAllSelected = group.selectionState == DuplicateGroupSelectionState::all;
    figures.recommendation = group.keeperRecommendation;
    return figures;
}

// A selection change does not clear this cache; the figures are compared on each call instead.
// Selecting one of two extras moves the selected count from 0 to 1, so the lines are made again,
// while a repaint with equal figures reuses them.
InsightListModel::HeaderTexts& InsightListModel::headerTexts(std::size_t group) const
{
    HeaderFigures figures = HeaderFigures::of(viewModel_.duplicateReviewGroups()[group]);
    std::unique_ptr<HeaderTexts>& cached = headerTexts_[group];
    if (cached && cached->figures == figures) {
        return *cached;
    }
    const InsightScreenCopy copy(language_);
    HeaderTexts made;
    made.byteLine = qText(copy.duplicateGroupByteSummary(copy.byteSize(figures.extraBytes),
                                                         copy.byteSize(figures.selectableExtraBytes)));
    made.selectionLine =
        qText(copy.duplicateGroupSelectionSummary(figures.selected, figures.selectable, figures.extras));
    if (figures.recommendation) {
        made.recommendationLine = qText(copy.copy().duplicateKeeperRecommendationSummary(*figures.recommendation));
    }
    made.buttonTitle = qText(copy.text(figures.isAllSelected ? InsightText::clearGroup : InsightText::selectExtras));
    // The title depends on the group's position, its copy count and the language. Position and
    // language cannot change without a `reload`, so an equal copy count lets the title outlive the
    // new figures.
    if (cached && cached->figures.copies == figures.copies) {
        made.title = std::move(cached->title);
    }
    // Moved last, since the lines above still read the figures.
    made.figures = std::move(figures);
    cached = std::make_unique<HeaderTexts>(std::move(made));
    return *cached;
}

DuplicateGroupHeaderView InsightListModel::groupHeader(int row, HeaderTitle title) const
{
    const std::size_t groupIndex = entry(row).group;
    HeaderTexts& texts = headerTexts(groupIndex);
    // The title is made only when asked for and is written back through the reference into the
    // cache.
    if (title == HeaderTitle::made && !texts.title) {
        // Groups count from 0 and titles from 1: the group at index 0 is titled with 1.
        const auto ordinal = static_cast<std::int64_t>(groupIndex) + 1;
        texts.title = qText(InsightScreenCopy(language_).duplicateGroupTitle(ordinal, texts.figures.copies));
    }
    const DuplicateReviewGroupPresentation& shown = group(row);
    DuplicateGroupHeaderView header;
    header.title = texts.title.value_or(QString());
    header.byteLine = texts.byteLine;
    header.selectionLine = texts.selectionLine;
    header.recommendationLine = texts.recommendationLine;
    header.buttonTitle = texts.buttonTitle;
    header.buttonSymbol = texts.figures.isAllSelected ? "checkmark.circle.fill" : "circle";
    header.isUnavailable = shown.selectionState == DuplicateGroupSelectionState::unavailable;
    // Busy state is not part of the cached figures, so it is read on every call.
    header.isButtonEnabled = !header.isUnavailable && !viewModel_.isBusy();
    return header;
}

// Gives one title per distinct copy count, plus both button titles. Twelve groups holding only 2
// or 3 copies give two titles, both numbered 12; the last ordinal has at least as many digits as
// the others. Outside the duplicate review, or without groups, the samples are empty.
InsightListModel::GroupHeaderSamples InsightListModel::groupHeaderSamples() const
{
    GroupHeaderSamples samples;
    if (!isDuplicateReview() || headerRowOfGroup_.empty()) {
        return samples;
    }
    const InsightScreenCopy copy(language_);
    std::set<std::size_t> copyCounts;
    for (const DuplicateReviewGroupPresentation& shown : viewModel_.duplicateReviewGroups()) {
        copyCounts.insert(shown.rows.size());
    }
    const auto lastOrdinal = static_cast<std::int64_t>(headerRowOfGroup_.size());
    for (const std::size_t copies : copyCounts) {
        samples.titles.push_back(qText(copy.duplicateGroupTitle(lastOrdinal, static_cast<std::int64_t>(copies))));
    }
    samples.buttonTitles = {qText(copy.text(InsightText::selectExtras)), qText(copy.text(InsightText::clearGroup))};
    return samples;
}

std::optional<int> InsightListModel::rowOfFile(const std::string& fileID) const
{
    const std::size_t hash = std::hash<std::string>{}(fileID);
    // Rows are never negative, so pairing the hash with 0 finds the first entry of that hash.
    auto candidate = std::lower_bound(rowsByIDHash_.begin(), rowsByIDHash_.end(), std::pair<std::size_t, int>(hash, 0));
    for (; candidate != rowsByIDHash_.end() && candidate->first == hash; ++candidate) {
        // Different ids may share a hash, so the id itself decides. Should an id occur twice, the
        // lower row is returned.
        if (file(candidate->second).id == fileID) {
            return candidate->second;
        }
    }
    return std::nullopt;
}

QVariant InsightListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const int row = index.row();
    const bool header = entry(row).kind == EntryKind::groupHeader;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (header) {
            const DuplicateGroupHeaderView shown = groupHeader(row);
            return QString(shown.title + QStringLiteral(", ") + shown.selectionLine);
        }
        return accessibilityLabel(row);
    case Qt::CheckStateRole:
        if (header) {
            // A header has no check state of its own, so views are given none.
            return {};
        }
        return isSelected(row) ? Qt::Checked : Qt::Unchecked;
    default: return {};
    }
}

Qt::ItemFlags InsightListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The kind is tested first because `isSelectable` needs a file row. A file that may not be
    // selected stays enabled, so it can still become the current row.
    if (entry(index.row()).kind == EntryKind::file && isSelectable(index.row())) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

void InsightListModel::toggleSelection(int row)
{
    // The order matters: the range is checked before the entry is read, and the kind before the
    // file's selectability.
    if (row < 0 || row >= rowCount() || entry(row).kind != EntryKind::file || viewModel_.isBusy() ||
        !isSelectable(row)) {
        return;
    }
    // Copied: the change rebuilds the presentation the reference points into.
    const CleanerCore::FileInsight target = file(row);
    viewModel_.setSelected(target, !viewModel_.isSelected(target));
}

// Clears the group only when all its selectable extras are selected; from none or some it selects
// the extras, so a partly selected group is completed first.
void InsightListModel::toggleGroup(int row)
{
    if (row < 0 || row >= rowCount() || entry(row).kind != EntryKind::groupHeader || viewModel_.isBusy()) {
        return;
    }
    const DuplicateReviewGroupPresentation& shown = group(row);
    if (shown.selectionState == DuplicateGroupSelectionState::unavailable) {
        return;
    }
    // Copied for the same reason as in `toggleSelection`; the state behind `shown` is read for the
    // last time before either call changes the selection.
    const CleanerCore::DuplicateFileGroup target = shown.group;
    if (shown.selectionState == DuplicateGroupSelectionState::all) {
        viewModel_.clearDuplicateGroupSelection(target);
    } else {
        viewModel_.selectDuplicateExtras(target);
    }
}

}  // namespace ZireviDU
