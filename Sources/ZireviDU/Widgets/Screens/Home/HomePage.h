#pragma once

#include "ZireviDU/Widgets/Design/DashboardHeroRing.h"
#include "ZireviDU/Widgets/Design/DashboardPulseCard.h"
#include "ZireviDU/Widgets/Screens/Home/RebuildingPage.h"

#include <QPointer>

#include <array>

namespace ZireviDU {

struct DashboardContext;
class HomeScreenCopy;
class VezaVeziveToolbarButton;

// The home section: how the machine is doing now (free space on the ring, CPU, memory and thermal
// state on four live cards), then the latest scan in figures only, its one action button, the
// safety baseline and the advisory panels. Names and paths never appear here.
class HomePage : public RebuildingPage {
    Q_OBJECT

public:
    explicit HomePage(DashboardContext& context, QWidget* parent = nullptr);

    // The page's one action: "Review candidates" with a result, else "Scan now".
    VezaVeziveToolbarButton* mainButton() const { return mainButton_; }
    bool hasScanResult() const;
    // CPU now, CPU average, memory, thermal state.
    const std::array<QPointer<DashboardPulseCard>, 4>& pulseCards() const { return pulseCards_; }

protected:
    QWidget* buildContent() override;

private:
    QWidget* buildHero(const HomeScreenCopy& copy);
    std::array<DashboardPulseCardContent, 4> pulseCardContents(const HomeScreenCopy& copy) const;
    QWidget* buildMetricStrip(const HomeScreenCopy& copy);
    void refreshPulseCards();
    // Free space on the ring, in place.
    void showDiskCapacity(const HomeScreenCopy& copy);
    void refreshDiskRing();
    QWidget* buildScanSummary(const HomeScreenCopy& copy);
    QWidget* buildSafetyPanel(const HomeScreenCopy& copy);
    QWidget* buildSummaryTile(const QString& label, const QString& value, const QString& subtitle);
    void pressMainButton();

    DashboardContext& context_;
    VezaVeziveToolbarButton* mainButton_ = nullptr;
    std::array<QPointer<DashboardPulseCard>, 4> pulseCards_;
    QPointer<DashboardHeroRing> ring_;
};

}  // namespace ZireviDU
