#pragma once

#include "ZireviDU/Widgets/Design/CoalescedCall.h"
#include "CleanerCore/Model/CleanupCategory.h"
#include "CleanerCore/Model/CleanupSafety.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RowListAccessibility.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <functional>
#include <utility>
#include <vector>
#include <string>
#include <unordered_set>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QStackedWidget;

namespace ZireviDU {

class CandidateListModel;
class CandidateExplanationOverlays;
class RowActionControls;
class CandidateRowDelegate;
class CleanerViewModel;
class RedozuLabel;
class SummaryCapsule;

// The candidate column of the Cleanup section: the toolbar with the counts, the hidden-items and
// selection pills and the bulk button; the filter field and the category, safety and grouping
// menus; then the list, or the empty state of an empty report or of filters that match nothing.
// The filters, the grouping and the selection live in the view model; the column keeps only
// the rows' open explanations.
class CandidateListPanel final : public RedozuCard {
    Q_OBJECT

public:
    // `reveal` shows an item in the file manager.
    CandidateListPanel(CleanerViewModel& viewModel, std::function<void(const std::string& path)> reveal,
                       QWidget* parent = nullptr);

    QListView* listView() const { return list_; }
    CandidateListModel& model() const { return *model_; }
    QLineEdit* filterField() const { return filter_; }
    QComboBox* categoryMenu() const { return categoryMenu_; }
    QComboBox* safetyMenu() const { return safetyMenu_; }
    QComboBox* groupingMenu() const { return groupingMenu_; }
    QPushButton* bulkButton() const { return bulkButton_; }
    // The one button that holds the three menus while the list is too narrow for them side by
    // side (hidden otherwise).
    QPushButton* foldedMenusButton() const { return foldedMenus_; }
    QString bulkButtonSymbol() const { return bulkSymbol_; }
    SummaryCapsule* hiddenPill() const { return hiddenPill_; }
    SummaryCapsule* selectionPill() const { return selectionPill_; }
    QString visibleSummary() const;
    // The empty state on show, or null while the list is shown.
    QWidget* emptyState() const;

    // The snooze menu of a candidate row (its actions carry the durations as data); the caller
    // owns it.
    QMenu* makeSnoozeMenu(int row, QWidget* parent) const;

    // Applies what changed now instead of at the next turn of the event loop.
    void refreshNow();

protected:
    void resizeEvent(QResizeEvent* event) override;

public:
    // The reveal and snooze buttons over the current row.
    // The first row at `position` or after it that lists a candidate (else the last one before
    // it) becomes the current row and takes the keyboard focus; false when the list shows none.
    bool focusCandidateFrom(int position);
    // The first row that lists one of `ids`, or 0 when none does.
    int firstRowOf(const std::unordered_set<std::string>& ids) const;
    RowActionControls* rowActions() const { return rowActions_; }
    // The selectable explanations over the open rows.
    CandidateExplanationOverlays* explanations() const { return explanations_; }

private:
    // The filter field asks for the width of its prompt, or the panel's when that is less.
    void fitFilterField();
    // Folds the three menus into one button when they would not share one line.
    void fitMenus();
    void fillFoldedMenus();
    std::array<std::pair<QLabel*, QComboBox*>, 3> labelledMenus() const;
    void buildToolbar();
    void buildControls();
    void bindViewModel();
    // Lays out the rows that show first in this turn, so that new rows are never painted before
    // their layout.
    void layOutFirstRowsNow();
    void scheduleRefresh();
    void refreshSections();
    void refreshSelection();
    void refreshToolbar();
    void refreshControls();
    void refreshTexts();
    void showContent();
    void pressBulkButton();
    void toggleRow(int row, bool selected);
    // A candidate row's reveal, snooze and "Why is this listed?" where the row at `rect` paints
    // them; none for a section header.
    std::vector<RowListAccessibility::RowAction> rowActionsAt(int row, const QRect& rect) const;
    void snooze(int row, QRect anchor);
    bool handleListKey(int key);
    bool eventFilter(QObject* watched, QEvent* event) override;

    CleanerViewModel& viewModel_;
    std::function<void(const std::string&)> reveal_;
    CandidateListModel* model_ = nullptr;
    CandidateRowDelegate* delegate_ = nullptr;
    RowActionControls* rowActions_ = nullptr;
    CandidateExplanationOverlays* explanations_ = nullptr;

    RedozuLabel* title_ = nullptr;
    RedozuLabel* summary_ = nullptr;
    SummaryCapsule* hiddenPill_ = nullptr;
    SummaryCapsule* selectionPill_ = nullptr;
    QPushButton* bulkButton_ = nullptr;
    QString bulkSymbol_;
    bool bulkIconStale_ = true;
    bool bulkClearsVisible_ = false;
    QLineEdit* filter_ = nullptr;
    QLabel* categoryLabel_ = nullptr;
    QLabel* safetyLabel_ = nullptr;
    QLabel* groupingLabel_ = nullptr;
    QComboBox* categoryMenu_ = nullptr;
    QComboBox* safetyMenu_ = nullptr;
    QComboBox* groupingMenu_ = nullptr;
    std::vector<QWidget*> menuPairs_;
    QPushButton* foldedMenus_ = nullptr;
    CoalescedCall pendingControlFit_{this, [this] {
        fitFilterField();
        fitMenus();
    }};
    QStackedWidget* content_ = nullptr;
    QListView* list_ = nullptr;
    QWidget* emptyState_ = nullptr;
    int filterPromptWidth_ = 0;
    int emptyKind_ = 0;  // 0 list, 1 empty report, 2 no match

    // The categories and safety levels the report holds, for the two filter menus.
    struct AvailableFilters {
        std::uint64_t reportRevision = 0;
        std::vector<CleanerCore::CleanupCategory> categories;
        std::vector<CleanerCore::CleanupSafety> safetyLevels;
    };
    std::optional<AvailableFilters> availableFilters_;

    bool sectionsDirty_ = true;
    bool selectionDirty_ = false;
    CoalescedCall pendingRefresh_{this, [this] { refreshNow(); }};
};

}  // namespace ZireviDU
