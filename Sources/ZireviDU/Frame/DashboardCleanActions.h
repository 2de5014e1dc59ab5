#pragma once

#include "ZireviDU/Frame/DashboardContext.h"

#include <QObject>

#include <memory>
#include <string>
#include <unordered_set>

namespace ZireviDU {

// The dashboard's destructive steps, each confirmed in the one dialog place before it runs:
// moving the selected cleanup candidates to the Trash (on a selection frozen when asked, so the
// dialog and the move describe the same items), restoring Trash moves of the latest clean, and
// sending quit requests to the applications chosen for resource relief.
class DashboardCleanActions : public QObject {
    Q_OBJECT

public:
    explicit DashboardCleanActions(DashboardContext& context, QObject* parent = nullptr);
    ~DashboardCleanActions() override;

    // From another section: shows Cleanup and forgets any frozen selection. In Cleanup: freezes
    // the selection the list shows and opens the move confirmation.
    void requestCleanSelected();
    // The confirmation's destructive button: moves the frozen selection to the Trash.
    void cleanSelected();
    // The confirmation's Cancel.
    void discardPendingClean();
    bool hasPendingClean() const;

    void restoreSelectedTrashMoves(const std::unordered_set<std::string>& candidateIDs);
    // The Restore Center's selection; emptied when a new clean starts.
    const std::unordered_set<std::string>& restoreCenterSelectedIDs() const { return restoreCenterSelectedIDs_; }
    void setRestoreCenterSelectedIDs(std::unordered_set<std::string> ids);

    // Opens the quit-request confirmation for the applications selected in resource relief.
    void confirmSelectedResourceRelief();
    void requestSelectedResourceRelief();

signals:
    void restoreCenterSelectedIDsChanged();

private:
    struct Pending;
    DashboardContext& context_;
    std::unique_ptr<Pending> pending_;
    std::unordered_set<std::string> restoreCenterSelectedIDs_;
};

}  // namespace ZireviDU
