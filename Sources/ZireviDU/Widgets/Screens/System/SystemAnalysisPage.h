#pragma once

#include "ZireviDU/Core/Dashboard/ResourceReliefDisplayMetric.h"
#include "ZireviDU/Widgets/Screens/System/SystemSectionFrame.h"

#include <array>

namespace ZireviDU {

class MacInsightsViewModel;
class PanelCard;
class RedozuLabel;
class RedozuPill;
class ResourceMetricCard;
class ResourceReliefPanel;
class SymbolView;
struct DashboardContext;

// The CPU Analysis and Memory Analysis sections (one frame, two metrics): a header with the
// level, trend and safety pills, four metric cards, the interpretation and method panels, and the
// resource-relief panel. Read-only: the level, the trend and every card follow each new sample.
class SystemAnalysisPage final : public SystemSectionFrame {
    Q_OBJECT
public:
    SystemAnalysisPage(MacInsightsViewModel& insights, ResourceReliefDisplayMetric metric,
                       ResourceReliefPanel* reliefPanel, QWidget* parent = nullptr);

    const std::array<ResourceMetricCard*, 4>& cards() const { return cards_; }
    // Level, trend and stance, in that order.
    const std::array<RedozuPill*, 3>& pills() const { return pills_; }
    PanelCard* interpretationPanel() const { return interpretation_.card; }
    ResourceReliefPanel* reliefPanel() const { return relief_; }

private:
    struct TextPanel {
        PanelCard* card = nullptr;
        RedozuLabel* body = nullptr;
        std::array<RedozuLabel*, 2> bullets{};
    };
    static TextPanel makeTextPanel(const std::string& symbol);
    void refresh();

    MacInsightsViewModel& insights_;
    ResourceReliefDisplayMetric metric_;
    PanelCard* hero_;
    RedozuLabel* heroBody_;
    RedozuLabel* historyNotice_ = nullptr;  // above the charts, while the stored history was damaged
    std::array<RedozuPill*, 3> pills_{};
    std::array<ResourceMetricCard*, 4> cards_{};
    TextPanel interpretation_;
    TextPanel method_;
    ResourceReliefPanel* relief_;
};

// The pages the router shows for the two analysis sections.
QWidget* makeCPUAnalysisPage(DashboardContext& context);
QWidget* makeMemoryAnalysisPage(DashboardContext& context);

}  // namespace ZireviDU
