#pragma once

#include "ZireviDU/Core/Dashboard/ResourceReliefDisplayMetric.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"

#include <QPointer>

#include <vector>

class QAbstractButton;
class QMessageBox;
class QPushButton;
class QVBoxLayout;

namespace ZireviDU {

class DashboardActions;
class DashboardDialogsPresenter;
class MacInsightsViewModel;
class MacResourceReliefViewModel;
class RedozuLabel;

// The last panel of the CPU and Memory Analysis sections: the running applications ordered by
// the metric's share (at most 8), ticks for the ones to ask to quit, Refresh Apps, the quit
// button and the results of the latest request (at most 6). Where quitting other applications is
// not allowed it shows an explanation with a way to Activity Monitor instead. The selection lives
// in the view model, so both sections share it.
//
// The quit button asks for confirmation naming every selected application, including those only
// the other section lists; accepting asks exactly those named, never one selected meanwhile.
class ResourceReliefPanel final : public PanelCard {
    Q_OBJECT
public:
    struct Services {
        MacResourceReliefViewModel& relief;
        MacInsightsViewModel* insights = nullptr;  // re-sampled after a request
        DashboardActions* actions = nullptr;       // opens Activity Monitor
        DashboardDialogsPresenter* dialogs = nullptr;
    };

    static constexpr std::size_t maximumCandidateRows = 8;
    static constexpr std::size_t maximumResultRows = 6;

    ResourceReliefPanel(Services services, ResourceReliefDisplayMetric metric, QWidget* parent = nullptr);

    // The candidate toggles shown, in order, and the other controls, for tests and the tour.
    const std::vector<QAbstractButton*>& candidateToggles() const { return toggles_; }
    QPushButton* quitButton() const { return quit_; }
    QPushButton* refreshButton() const { return refresh_; }
    QWidget* unavailableBox() const { return unavailable_; }
    std::vector<QString> resultTexts() const;
    QString emptyText() const;

    // What the quit button does: opens the confirmation naming the selected applications.
    void requestQuit();

private:
    void refresh();
    void syncSelection();
    void rebuildCandidates();
    void rebuildResults();
    void confirmQuit(const std::vector<std::string>& namedIDs);

    Services services_;
    ResourceReliefDisplayMetric metric_;
    RedozuLabel* body_;
    QWidget* available_;
    QVBoxLayout* candidateRows_;
    std::vector<QAbstractButton*> toggles_;
    RedozuLabel* empty_;
    QPushButton* refresh_;
    QPushButton* quit_;
    QWidget* unavailable_;
    RedozuLabel* unavailableText_;
    QPushButton* openActivityMonitor_;
    QPushButton* unavailableRefresh_;
    QVBoxLayout* resultRows_;
    std::vector<RedozuLabel*> results_;
};

}  // namespace ZireviDU
