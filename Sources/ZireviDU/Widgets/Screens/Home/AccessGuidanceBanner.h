#pragma once

#include "ZireviDU/Widgets/Design/CoalescedCall.h"

#include <QWidget>

class QPushButton;

namespace ZireviDU {

struct DashboardContext;

// The banner above the sections after onboarding while the store variant has no home-folder grant:
// it asks for the one-time grant through the folder chooser. The direct variant reads what the
// user's account may read and has nothing to ask for, so it never shows the banner. The frame
// decides when it shows; the banner redraws itself whenever the grant, its error text or the
// language changes.
class AccessGuidanceBanner : public QWidget {
    Q_OBJECT

public:
    explicit AccessGuidanceBanner(DashboardContext& context, QWidget* parent = nullptr);

    QPushButton* actionButton() const { return button_; }
    QString titleText() const;
    QString errorText() const;

private:
    void rebuild();
    void scheduleRebuild();
    void press();

    DashboardContext& context_;
    QWidget* card_ = nullptr;
    QPushButton* button_ = nullptr;
    CoalescedCall pendingRebuild_{this, [this] { rebuild(); }};
};

}  // namespace ZireviDU
