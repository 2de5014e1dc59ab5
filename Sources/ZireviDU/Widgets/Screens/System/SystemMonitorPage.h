#pragma once

#include "ZireviDU/Widgets/Screens/System/SystemSectionFrame.h"

#include <array>

class QPushButton;

namespace ZireviDU {

class MacInsightsViewModel;
class PanelCard;
class RedozuLabel;
class ResourceMetricCard;
struct DashboardContext;

// The System section: CPU load, memory, thermal state and uptime as metric cards with their
// short history, and a guidance panel whose button takes a new sample. It keeps no state: every
// change of the sample, the history, the language or the scheme rebuilds the texts in place.
class SystemMonitorPage final : public SystemSectionFrame {
    Q_OBJECT
public:
    explicit SystemMonitorPage(MacInsightsViewModel& insights, QWidget* parent = nullptr);

    const std::array<ResourceMetricCard*, 4>& cards() const { return cards_; }
    QPushButton* refreshButton() const { return refresh_; }

private:
    void refresh();

    MacInsightsViewModel& insights_;
    std::array<ResourceMetricCard*, 4> cards_{};
    PanelCard* guidance_;
    RedozuLabel* body_;
    RedozuLabel* note_;
    RedozuLabel* historyNotice_ = nullptr;  // above the charts, while the stored history was damaged
    QPushButton* refresh_;
};

// The page the router shows for the System section (a placeholder without an insight model).
QWidget* makeSystemMonitorPage(DashboardContext& context);

}  // namespace ZireviDU
