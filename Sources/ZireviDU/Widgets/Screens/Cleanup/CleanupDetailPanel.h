#pragma once

#include "CleanerCore/Cleaning/CleanResult.h"
#include "CleanerCore/Model/CleanupSelectionPreview.h"
#include "ZireviDU/Widgets/Design/CoalescedCall.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanFailureList.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupScreenServices.h"

#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

class QBoxLayout;
class QVBoxLayout;

namespace ZireviDU {

class CleanupExportActions;
class CleanupHistorySurface;
class CleanupMetricCard;
class DetailDisclosureCard;
class NoticeSlot;
class RedozuLabel;
class RestoreCenterPanel;
class VezaVeziveToolbarButton;

// The right-hand column of the Cleanup section: under its header the latest clean's result (what
// it moved, what failed, and the way to the Restore Center), the collapsed card that opens the
// history with the Restore Center, then the selected size and the move button, the preview of
// the selection, the before-and-after report, collapsed cards for the scan settings and the scan
// evidence, the view model's error and the pending reveal notice. It keeps only the Restore Center's ticks
// (which the owner hands in) and rebuilds its cards from the current values.
class CleanupDetailPanel final : public QScrollArea {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> requestCleanSelected;
        std::function<void(const std::string& id, bool selected)> setRestoreSelected;
        std::function<void(const std::unordered_set<std::string>& ids)> restore;
    };

    // With a `historySurface`, the open history card shows its content there instead of inside
    // itself.
    CleanupDetailPanel(CleanupScreenServices services, CleanupExportActions& exports, Actions actions,
                       QWidget* parent = nullptr, CleanupHistorySurface* historySurface = nullptr);

    // The least width of the column; its owner widens it to what its texts need.
    static constexpr int leastWidth = 220;

    void setRestoreCenterSelectedIDs(const std::unordered_set<std::string>& ids);
    // Whether the history card has anything to show: a Trash move the Restore Center lists, a
    // restore result, or any entry of the history.
    bool hasHistory() const;
    // Before the first scan the column holds no selection: the selected size, the move button,
    // the preview and the latest result stay hidden while `idle` is true.
    void setIdle(bool idle);
    bool isIdle() const { return idle_; }
    // Applies what changed now instead of at the next turn of the event loop.
    void refreshNow();
    // The page's notices at the top of the column, above its title.
    void holdNotices(NoticeSlot& notices);
    // Scrolls the column so that what the last clean did shows whole (its top first when it is
    // taller than the column).
    void bringLastCleanIntoView();

    CleanupMetricCard* selectionMetric() const { return selectionMetric_; }
    VezaVeziveToolbarButton* moveButton() const { return moveButton_; }
    DetailDisclosureCard* historyCard() const { return historyCard_; }
    DetailDisclosureCard* scanSettingsCard() const { return settingsCard_; }
    DetailDisclosureCard* evidenceCard() const { return evidenceCard_; }
    // The Restore Center while the history card is open and shows one (on the surface, if any).
    RestoreCenterPanel* restoreCenter() const;
    // The last restore's result while the history card is open and shows one, else null.
    QWidget* lastRestoreCard() const;
    QWidget* previewCard() const { return preview_; }
    // This run's latest clean result, at the top of the column.
    QWidget* resultsArea() const { return results_; }
    // The before-and-after report of the latest logged clean, after the preview.
    QWidget* impactArea() const { return impact_; }
    RedozuLabel* errorLine() const { return error_; }
    // The latest clean's failed items with their reasons, or null; and the link to them beside
    // the error line.
    CleanFailureList* failureList() const { return failureList_; }
    VezaVeziveToolbarButton* reviewDetailsLink() const { return reviewDetails_; }
    // The folder-access card, or null while it is not shown.
    QWidget* accessPanel() const { return access_; }

private:
    void build();
    void bindSources();
    void scheduleRefresh();
    void refreshHeader();
    void refreshSelection();
    void refreshPreview();
    void refreshResults();
    void refreshNotice();
    void addFailedItems(QWidget& card, QBoxLayout& body, const CleanerCore::CleanResult& result);
    void refreshReviewDetailsLink();
    void refreshAccessPanel();
    void refreshDisclosure(DetailDisclosureCard* card, bool& dirty);
    void showHistoryOnSurface(bool expanded);
    QWidget* historyContent() const;
    QWidget* buildHistoryContent();
    QWidget* buildSettingsContent();
    QWidget* buildEvidenceContent();
    void addCustomFolders();
    void exportCleanupScan(int format, int privacyMode);
    void reveal(const std::string& path);

    CleanupScreenServices services_;
    CleanupExportActions& exports_;
    Actions actions_;
    CleanupHistorySurface* historySurface_ = nullptr;
    std::unordered_set<std::string> restoreSelectedIDs_;

    QVBoxLayout* column_ = nullptr;
    RedozuLabel* title_ = nullptr;
    RedozuLabel* guidance_ = nullptr;
    CleanupMetricCard* selectionMetric_ = nullptr;
    VezaVeziveToolbarButton* moveButton_ = nullptr;
    QWidget* preview_ = nullptr;
    std::optional<CleanerCore::CleanupSelectionPreview> shownPreview_;
    QWidget* results_ = nullptr;
    QWidget* impact_ = nullptr;
    DetailDisclosureCard* historyCard_ = nullptr;
    DetailDisclosureCard* settingsCard_ = nullptr;
    DetailDisclosureCard* evidenceCard_ = nullptr;
    RedozuLabel* error_ = nullptr;
    QPointer<CleanFailureList> failureList_;
    VezaVeziveToolbarButton* reviewDetails_ = nullptr;
    QWidget* notice_ = nullptr;
    QWidget* access_ = nullptr;

    CoalescedCall pendingRefresh_{this, [this] { refreshNow(); }};
    bool previewDirty_ = true;
    bool resultsDirty_ = true;
    bool historyDirty_ = true;
    bool settingsDirty_ = true;
    bool evidenceDirty_ = true;
    bool accessDirty_ = true;
    bool idle_ = false;
};

}  // namespace ZireviDU
