#pragma once

#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/FramePalette.h"

#include <QWidget>

class QPainter;

namespace ZireviDU {

class DashboardContentColumn;
class DashboardSidebar;
class DashboardToolbar;

// The dashboard window's content: the tinted background and, floating on it, the rounded card
// with the sidebar on the left and the toolbar above the routed content on the right. It keeps
// every part in step with the state: language, appearance, section and the work's phases.
class VarOzezuroDashboardView : public QWidget {
    Q_OBJECT

public:
    VarOzezuroDashboardView(DashboardContext& context, DashboardPageRegistry pages, QWidget* parent = nullptr);

    DashboardContext& context() const { return context_; }
    DashboardSidebar* sidebar() const { return sidebar_; }
    DashboardToolbar* toolbar() const { return toolbar_; }
    DashboardContentColumn* content() const { return content_; }
    const FramePalette& framePalette() const { return palette_; }

    // Re-reads everything the frame shows; connected to every change it depends on but the scan's
    // progress, which moves only the scan runner (see DashboardContentColumn::refreshScanProgress).
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The card floats: its soft shadow is drawn on the window's background below it.
    void paintCardShadow(QPainter& painter) const;

    DashboardContext& context_;
    FramePalette palette_;
    QWidget* card_;
    DashboardSidebar* sidebar_;
    DashboardToolbar* toolbar_;
    DashboardContentColumn* content_;
};

}  // namespace ZireviDU
