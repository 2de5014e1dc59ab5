#pragma once

#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Frame/FramePalette.h"

#include <QColor>
#include <QWidget>

#include <vector>

class QLabel;
class QPainter;
class QScrollArea;

namespace ZireviDU {

class SidebarRowButton;

// A soft shadow under a rounded shape: corner radius, blur, downward offset, colour with opacity.
struct SidebarShadow {
    qreal radius = 0;
    int blur = 0;
    int offsetY = 0;
    QColor color;
};

// The left column: brand header, the three groups of section rows and the trust card.
class DashboardSidebar : public QWidget {
    Q_OBJECT

public:
    explicit DashboardSidebar(DashboardContext& context, QWidget* parent = nullptr);

    void refresh(const FramePalette& palette);

    const std::vector<SidebarRowButton*>& rows() const { return rows_; }
    const std::vector<QLabel*>& groupHeaders() const { return groupHeaders_; }
    // The row of the selected section, or null when no row has it.
    SidebarRowButton* selectedRow() const;
    QScrollArea* scrollArea() const { return scroll_; }
    QWidget* trustCard() const { return trustCard_; }
    SidebarShadow selectedRowShadow() const;
    SidebarShadow trustCardShadow() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeTrustCard(QWidget* parent);
    void fitWidthToContent();
    // Scrolls the selected row into view once the current layout pass is over.
    void scheduleRevealSelected();
    void paintSelectedRowShadow();
    static void paintShadow(QPainter& painter, const QRect& shape, const SidebarShadow& shadow);

    DashboardContext& context_;
    FramePalette palette_;
    QWidget* content_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    bool revealPosted_ = false;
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
