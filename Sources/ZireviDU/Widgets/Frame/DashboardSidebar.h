#pragma once

#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Frame/FramePalette.h"

#include <QWidget>

#include <vector>

class QLabel;

namespace ZireviDU {

class SidebarRowButton;

// The left column: brand header, the three groups of section rows and the trust card.
class DashboardSidebar : public QWidget {
    Q_OBJECT

public:
    explicit DashboardSidebar(DashboardContext& context, QWidget* parent = nullptr);

    void refresh(const FramePalette& palette);

    const std::vector<SidebarRowButton*>& rows() const { return rows_; }
    const std::vector<QLabel*>& groupHeaders() const { return groupHeaders_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeTrustCard(QWidget* parent);
    void fitWidthToContent();

    DashboardContext& context_;
    FramePalette palette_;
    QWidget* content_ = nullptr;
    std::vector<SidebarRowButton*> rows_;
    std::vector<QLabel*> groupHeaders_;
    QLabel* brandTitle_ = nullptr;
    QLabel* tagline_ = nullptr;
    QWidget* trustCard_ = nullptr;
    QLabel* trustPill_ = nullptr;
    QLabel* trustHeading_ = nullptr;
    QLabel* trustBody_ = nullptr;
};

}  // namespace ZireviDU
