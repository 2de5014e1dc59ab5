#pragma once

#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchDestination.h"

#include <QRegion>
#include <QWidget>

class QAbstractButton;

#include <functional>

namespace Platform {
class Preferences;
}

namespace ZireviDU {

class RedozuLabel;
class RedozuMenuBarActionButton;
class RedozuMenuBarStatusModel;
class RedozuMenuBarSystemMetrics;
class RedozuMenuBarTriagePanel;

// The status item's popover: the product name with the time of the last sample, the home
// volume's free and used space, the CPU, memory and thermal rows, the quick triage, a button
// that opens the dashboard and one that quits. While it is shown the model polls every few
// seconds. A frameless 360 × 540 popup placed at the tray icon, or at the cursor where the tray
// host gives no geometry; Escape closes it. Colours, fonts and language follow the shared
// design environment.
class RedozuMenuBarStatusView : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize popoverSize{360, 540};

    using OpenDashboard = std::function<void(RedozuDashboardLaunchDestination)>;
    using Quit = std::function<void()>;

    // Without `onOpenDashboard` a destination is handed over as a launch request in
    // `launchRequestPreferences` (which must then outlive the view). `onQuit` ends the
    // application (the application passes its quit coordinator; absent: QCoreApplication::quit).
    RedozuMenuBarStatusView(RedozuMenuBarStatusModel& model, OpenDashboard onOpenDashboard, Quit onQuit,
                            Platform::Preferences* launchRequestPreferences = nullptr, QWidget* parent = nullptr);
    ~RedozuMenuBarStatusView() override;

    // Shows the popover beside `anchor` (the tray icon's rectangle in screen coordinates), kept
    // on the anchor's screen; an empty anchor places it at the cursor.
    void popUp(const QRect& anchor);
    // Where popUp would place a popover of `size` for `anchor` on a screen area `screen`.
    static QPoint placement(const QRect& anchor, const QPoint& cursor, const QRect& screen, QSize size);
    // The popover's rounded outline as a window mask, for desktops that draw no translucency.
    static QRegion cornerMask(const QSize& size);

    void openDashboardWindow(RedozuDashboardLaunchDestination destination);

    RedozuMenuBarSystemMetrics* systemMetrics() const { return metrics_; }
    RedozuMenuBarTriagePanel* triagePanel() const { return triage_; }
    RedozuMenuBarActionButton* openDashboardButton() const { return openDashboard_; }
    QAbstractButton* quitButton() const { return quit_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildContent();
    QWidget* buildFooter();
    QWidget* buildHeader();
    QWidget* buildStorageCard();
    void refreshContent();
    void setVisiblePolling(bool visible);

    RedozuMenuBarStatusModel& model_;
    OpenDashboard onOpenDashboard_;
    Quit onQuit_;
    Platform::Preferences* launchRequestPreferences_;
    bool isPollingVisibly_ = false;

    RedozuLabel* updated_ = nullptr;
    RedozuLabel* storageCaption_ = nullptr;
    RedozuLabel* storageValue_ = nullptr;
    RedozuLabel* storageSubtitle_ = nullptr;
    RedozuMenuBarSystemMetrics* metrics_ = nullptr;
    RedozuMenuBarTriagePanel* triage_ = nullptr;
    RedozuMenuBarActionButton* openDashboard_ = nullptr;
    QAbstractButton* quit_ = nullptr;
};

}  // namespace ZireviDU
