#pragma once

#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"
#include "ZireviDU/Widgets/Design/CoalescedCall.h"
#include "ZireviDU/Widgets/Design/SplitColumns.h"
#include "ZireviDU/Widgets/Frame/DashboardIdleStateScreen.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupDetailPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupScreenServices.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"

#include <QWidget>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

class QMessageBox;
class QScrollArea;
class QSplitter;
class QStackedLayout;
class QStackedWidget;
class QVBoxLayout;

namespace ZireviDU {

class CandidateListPanel;
class NoticeSlot;
class CleanupDetailPanel;
class CleanupExportActions;
class CleanupFilePanels;
class CleanupHistorySurface;
class EmptyStateCard;
class ListThenPanelScroll;
struct EmptyStateConfig;
struct DashboardContext;

// The Cleanup section once a scan result exists: the candidate list beside the detail panel, or,
// while the detail panel's history card is open, the history with the Restore Center on the
// section's whole width. Before the first scan, when there is history, a restore result or a
// notice about stored data, the section's empty state stands where the list will be, beside
// the history card and under the notices. It holds the section's own state: the Restore Center's ticks, and the move-to-Trash request,
// which freezes the selection visible under the filters when the user asks and cleans exactly
// that frozen selection when the confirmation is accepted.
class CleanupSectionPage final : public QWidget, public DashboardIdleStateScreen {
    Q_OBJECT

public:
    explicit CleanupSectionPage(CleanupScreenServices services, QWidget* parent = nullptr);
    ~CleanupSectionPage() override;

    CandidateListPanel* candidateList() const { return list_; }
    CleanupDetailPanel* detailPanel() const { return detail_; }
    CleanupHistorySurface* historySurface() const { return historySurface_; }
    // The section's exports (the history's and the scan's), one at a time.
    CleanupExportActions& exports() const { return *exports_; }
    // The notice of a damaged history at the top of the page, while there is one.
    QWidget* historyFaultNotice() const { return faultNotice_; }
    // The notice of settings files kept aside, while there is one.
    QWidget* settingsNotice() const { return settingsNotice_; }
    // The empty state shown where the list will be, before the first scan.
    EmptyStateCard* idleEmptyState() const { return idleCard_; }
    // What the clean did, where the list was, after a clean that left no candidate.
    EmptyStateCard* cleanResultState() const { return resultCard_; }

    bool hasIdleContent() const override;
    void showIdleState(const std::optional<DashboardEmptyState>& state,
                       std::function<void(DashboardScanAction)> scan) override;
    QSplitter* splitter() const { return split_; }
    // Whether the detail column stands under the list (a window narrow for its text) rather
    // than beside it.
    bool isDetailUnderList() const;
    const std::unordered_set<std::string>& restoreCenterSelectedIDs() const { return restoreSelectedIDs_; }

    // Shows Cleanup when another section is shown; otherwise freezes the visible selection and
    // asks for confirmation (Cancel is the default).
    void requestCleanSelected();
    void restoreSelectedTrashMoves(const std::unordered_set<std::string>& ids);

    // The preference that keeps the width the user gave the detail column.
    static constexpr std::string_view detailWidthKey = "redozu.cleanupDetailWidth";
    // The candidate list beside the detail column: the list takes the width first.
    static constexpr SplitColumns columns{{SplitColumns::leastListWidth, 760}, {CleanupDetailPanel::leastWidth, 280, 360}, 12};

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setRestoreSelected(const std::string& id, bool selected);
    // Shares the width between the list and the detail column by the split pages' rule, with the
    // width the user gave the column, if any; or sets the column under the list when its words
    // have no room beside it.
    void fitColumns();
    // The notices at the top of the scroll the page now shows.
    void placeNotices();
    void refreshFaultNotice();
    void refreshSettingsNotice();
    // The list, or in its place the idle state or the result of a clean that emptied it.
    void refreshListPane();
    // A card for the state page, and the pane turned to it, hiding any other card there.
    EmptyStateCard* addStateCard(EmptyStateConfig config, const QString& name);
    void showStateCard(EmptyStateCard* card);
    void openRestoreCenter();
    void followPhase();
    // Where the keyboard goes once a clean is over, when the work left it nowhere: the row that
    // took the place of the first one cleaned, else the clean's result.
    // After a scan: the list's first row, the detail column from its top.
    void focusAfterScan();
    void focusAfterClean();
    // The same once a restore is over: its result, else the next row still to put back.
    void focusAfterRestore();
    void landAfterRestore();

    CleanupScreenServices services_;
    std::unique_ptr<CleanupFilePanels> ownedPanels_;  // the desktop's, when none were given
    std::unique_ptr<CleanupExportActions> exports_;
    std::unordered_set<std::string> restoreSelectedIDs_;
    QStackedLayout* stack_ = nullptr;
    QVBoxLayout* page_ = nullptr;
    NoticeSlot* notices_ = nullptr;  // the notices about stored data kept aside
    QWidget* faultNotice_ = nullptr;
    CleanupHistoryFaults shownFaults_;
    QWidget* settingsNotice_ = nullptr;
    std::size_t shownSettingsProblems_ = 0;
    QStackedWidget* listPane_ = nullptr;  // the list, or the empty state before the first scan
    EmptyStateCard* idleCard_ = nullptr;
    EmptyStateCard* resultCard_ = nullptr;
    // Holds the empty state or the clean's result, scrolling it when notices above leave the pane
    // less height than its texts need.
    QScrollArea* statePage_ = nullptr;
    QVBoxLayout* stateColumn_ = nullptr;
    std::optional<DashboardEmptyState> shownIdleState_;
    std::function<void(DashboardScanAction)> idleScan_;
    QSplitter* split_ = nullptr;
    ListThenPanelScroll* splitScroll_ = nullptr;  // holds the split, scrolling when one pane is under the other
    CleanupHistorySurface* historySurface_ = nullptr;
    CandidateListPanel* list_ = nullptr;
    CleanupDetailPanel* detail_ = nullptr;
    // The detail column's width as the user dragged it (kept across sessions), if ever.
    std::optional<int> chosenDetailWidth_;
    CleanerViewModel::Phase shownPhase_ = CleanerViewModel::Phase::idle;
    int cleanedFromRow_ = 0;  // the list row of the first item the running clean moves
    // The columns' least widths change what the page measures: fitted after a layout pass.
    CoalescedCall pendingColumnFit_{this, [this] { fitColumns(); }};
};

// The page the router shows for the Cleanup section, built on the window's context (a
// placeholder when the window has no cleanup view model).
QWidget* makeCleanupSectionPage(DashboardContext& context);

}  // namespace ZireviDU
