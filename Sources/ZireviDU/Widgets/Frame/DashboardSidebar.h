#pragma once

#include "ZireviDU/Widgets/Design/CoalescedCall.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Frame/FramePalette.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;
class QPainter;
class QScrollArea;
class QVBoxLayout;

namespace ZireviDU {

class SidebarRowButton;

// A soft shadow under a rounded shape: corner radius, blur, downward offset, colour with opacity.
struct SidebarShadow {
    qreal radius = 0;
    int blur = 0;
    int offsetY = 0;
    QColor color;
};

// The left column: brand header, the three groups of section rows and the trust card. The column
// scrolls, with a scroll bar, when the window is too low for all of it; the trust card then
// follows the last section rather than covering it, and the gaps between the groups tighten
// while that keeps every section in view.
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
    // The column's width and its content's least height, decided from what the content needs
    // at its current width after a layout pass, never inside one.
    void fitToContent();
    // The tighter rhythm between the column's parts while its sections would not all be in view
    // with the regular one.
    void fitRhythm();
    // Scrolls the selected row into view once the current layout pass is over.
    void scheduleRevealSelected();
    // The same for `row` (the selected one when null): a row the keyboard reached.
    void scheduleReveal(const SidebarRowButton* row);
    void reveal(const SidebarRowButton* row);
    // The scroll position nearest `value` whose top edge falls between two of the column's parts
    // (brand, group headers, rows) rather than through one, keeping `keep` whole in view.
    int wholePartsScrollValue(int value, const QRect& keep) const;
    void paintColumnShadows();
    int giveScrollBarRoom();
    static void paintShadow(QPainter& painter, const QRect& shape, const SidebarShadow& shadow);

    DashboardContext& context_;
    FramePalette palette_;
    QWidget* content_ = nullptr;
    QWidget* sections_ = nullptr;  // the brand header and the three groups
    QVBoxLayout* groups_ = nullptr;
    QVBoxLayout* trustSpace_ = nullptr;
    bool compact_ = false;
    QScrollArea* scroll_ = nullptr;
    QWidget* scrollRoom_ = nullptr;
    bool revealPosted_ = false;
    QPointer<const SidebarRowButton> revealed_;
    CoalescedCall pendingFit_{this, [this] { fitToContent(); }};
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
