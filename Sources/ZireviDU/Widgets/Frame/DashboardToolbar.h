#pragma once

#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Frame/FramePalette.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace ZireviDU {

// The bar above the content: the title, the section's breadcrumb and, once onboarding is done,
// the access and scan buttons.
class DashboardToolbar : public QWidget {
    Q_OBJECT

public:
    explicit DashboardToolbar(DashboardContext& context, QWidget* parent = nullptr);

    void refresh(const FramePalette& palette);

    QLabel* title() const { return title_; }
    QLabel* breadcrumbLabel() const { return breadcrumb_; }
    QPushButton* accessButton() const { return access_; }
    QPushButton* scanButton() const { return scan_; }

signals:
    // The access button: the privacy settings in the direct variant, the home-folder grant else.
    void accessRequested();
    void scanRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DashboardContext& context_;
    FramePalette palette_;
    QLabel* title_;
    QLabel* breadcrumb_;
    VezaVeziveToolbarButton* access_;
    VezaVeziveToolbarButton* scan_;
};

}  // namespace ZireviDU
