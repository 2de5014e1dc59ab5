#pragma once

#include "ZireviDU/Widgets/Screens/Cleanup/CleanupScreenServices.h"

#include <QSplitter>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

class QMessageBox;

namespace ZireviDU {

class CandidateListPanel;
class CleanupDetailPanel;
class CleanupExportActions;
class CleanupFilePanels;
struct DashboardContext;

// The Cleanup section once a scan result exists: the candidate list beside the detail panel. It
// holds the section's own state: the Restore Center's ticks, and the move-to-Trash request,
// which freezes the selection visible under the filters when the user asks and cleans exactly
// that frozen selection when the confirmation is accepted.
class CleanupSectionPage final : public QSplitter {
    Q_OBJECT

public:
    explicit CleanupSectionPage(CleanupScreenServices services, QWidget* parent = nullptr);
    ~CleanupSectionPage() override;

    CandidateListPanel* candidateList() const { return list_; }
    CleanupDetailPanel* detailPanel() const { return detail_; }
    const std::unordered_set<std::string>& restoreCenterSelectedIDs() const { return restoreSelectedIDs_; }

    // Shows Cleanup when another section is shown; otherwise freezes the visible selection and
    // asks for confirmation (Cancel is the default).
    void requestCleanSelected();
    void restoreSelectedTrashMoves(const std::unordered_set<std::string>& ids);

    // The preference that keeps the width the user gave the detail column.
    static constexpr std::string_view detailWidthKey = "redozu.cleanupDetailWidth";
    static constexpr int defaultDetailWidth = 280;
    // The detail column's width when the history and the Restore Center are open, room allowing.
    static constexpr int restoreCenterDetailWidth = 440;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setRestoreSelected(const std::string& id, bool selected);
    void applyDetailWidth(int width);

    CleanupScreenServices services_;
    std::unique_ptr<CleanupFilePanels> ownedPanels_;  // the desktop's, when none were given
    std::unique_ptr<CleanupExportActions> exports_;
    std::unordered_set<std::string> restoreSelectedIDs_;
    CandidateListPanel* list_ = nullptr;
    CleanupDetailPanel* detail_ = nullptr;
    bool detailWidthApplied_ = false;
};

// The page the router shows for the Cleanup section, built on the window's context (a
// placeholder when the window has no cleanup view model).
QWidget* makeCleanupSectionPage(DashboardContext& context);

}  // namespace ZireviDU
