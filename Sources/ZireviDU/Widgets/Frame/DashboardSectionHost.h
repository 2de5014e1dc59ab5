#pragma once

#include "ZireviDU/Core/Dashboard/DashboardRouting.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/FramePalette.h"

#include <QStackedWidget>

namespace ZireviDU {

class FrameBusyView;
class FrameEmptyStateCard;

// One section's body: its screen, built the first time it is needed, or the empty-state or busy
// layer that the phase of the work behind it puts in front.
class DashboardSectionHost : public QStackedWidget {
    Q_OBJECT

public:
    DashboardSectionHost(DashboardContext& context, MacDashboardSection section, DashboardPageFactory factory,
                         QWidget* parent = nullptr);

    MacDashboardSection section() const { return section_; }
    DashboardSectionLayer layer() const { return layer_; }
    // Brings the layer, its texts and colours up to date.
    void refresh(const FramePalette& palette);

    FrameEmptyStateCard* emptyStateCard() const { return emptyState_; }
    FrameBusyView* busyView() const { return busy_; }
    QWidget* screen() const { return screen_; }

signals:
    void scanRequested(ZireviDU::DashboardScanAction action);

private:
    void showScreen();
    void cancelWork();

    DashboardContext& context_;
    MacDashboardSection section_;
    DashboardPageFactory factory_;
    DashboardSectionLayer layer_ = DashboardSectionLayer::screen;
    FrameEmptyStateCard* emptyState_;
    FrameBusyView* busy_;
    QWidget* screen_ = nullptr;
};

}  // namespace ZireviDU
