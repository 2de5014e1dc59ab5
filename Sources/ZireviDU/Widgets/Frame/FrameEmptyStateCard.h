#pragma once

#include "ZireviDU/Core/Dashboard/DashboardRouting.h"
#include "ZireviDU/Widgets/Frame/FramePalette.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace ZireviDU {

// A section's card before its first scan: symbol, title, message and an optional scan button.
class FrameEmptyStateCard : public QFrame {
    Q_OBJECT

public:
    explicit FrameEmptyStateCard(QWidget* parent = nullptr);

    void show(const DashboardEmptyState& state, const FramePalette& palette);
    const DashboardEmptyState& emptyState() const { return state_; }

signals:
    void primaryTriggered(ZireviDU::DashboardScanAction action);

private:
    DashboardEmptyState state_;
    QLabel* symbol_;
    QLabel* title_;
    QLabel* message_;
    QPushButton* primary_;
};

}  // namespace ZireviDU
