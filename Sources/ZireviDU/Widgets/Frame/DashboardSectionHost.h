#pragma once

#include "ZireviDU/Core/Dashboard/DashboardRouting.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/FramePalette.h"

#include <QStackedWidget>

#include <optional>

namespace ZireviDU {

class BusyView;
class DashboardIdleStateScreen;
class EmptyStateCard;
class ScanRunnerView;

// One section's body: its screen, built the first time it is needed, or the layer that the phase
// of the work behind it puts in front: the design system's empty-state card before the first
// scan, its scan runner while a cleanup scan runs, its busy view during other work. A screen with
// idle content of its own (DashboardIdleStateScreen) is shown before the first scan instead,
// holding the empty state beside that content. Each layer but the screen stands in a scrolling page
// of its own, under a place for the page's notices.
class DashboardSectionHost : public QStackedWidget {
    Q_OBJECT

public:
    DashboardSectionHost(DashboardContext& context, MacDashboardSection section, DashboardPageFactory factory,
                         QWidget* parent = nullptr);

    MacDashboardSection section() const { return section_; }
    DashboardSectionLayer layer() const { return layer_; }
    // Brings the layer, its texts and colours up to date.
    void refresh(const FramePalette& palette);
    // The scan runner, when it is the layer shown, takes the scan's latest progress; the layer
    // itself follows the phases only.
    void refreshScanProgress();

    // The layers, each null until it was first shown.
    EmptyStateCard* emptyStateCard() const { return emptyStateCard_; }
    const std::optional<DashboardEmptyState>& emptyState() const { return emptyState_; }
    ScanRunnerView* scanRunner() const { return scanRunner_; }
    BusyView* busyView() const { return busy_; }
    QWidget* screen() const { return screen_; }
    // The layer shown: the screen, or the empty state, scan runner or busy view inside the
    // scrolling page (under the page's notices) that holds it.
    QWidget* shownLayer() const;

signals:
    void scanRequested(ZireviDU::DashboardScanAction action);

private:
    // The screen, when it shows the empty state beside idle content of its own.
    DashboardIdleStateScreen* idleStateScreen();
    void showScreen();
    void showEmptyState(const DashboardEmptyState& state);
    void showScanRunner(const QString& message);
    void showBusy(const QString& message);
    void cancelWork();

    DashboardContext& context_;
    MacDashboardSection section_;
    DashboardPageFactory factory_;
    DashboardSectionLayer layer_ = DashboardSectionLayer::screen;
    std::optional<DashboardEmptyState> emptyState_;
    // Each layer but the screen with the scrolling page that holds it.
    EmptyStateCard* emptyStateCard_ = nullptr;
    QWidget* emptyStatePage_ = nullptr;
    ScanRunnerView* scanRunner_ = nullptr;
    QWidget* scanRunnerPage_ = nullptr;
    BusyView* busy_ = nullptr;
    QWidget* busyPage_ = nullptr;
    QWidget* screen_ = nullptr;
    bool idleFollowed_ = false;
};

}  // namespace ZireviDU
