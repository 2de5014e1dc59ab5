#pragma once

#include <QMainWindow>

namespace ZireviDU {

class VarOzezuroDashboardView;

// The one dashboard window. Closing it only hides it: the view, its state and the work behind
// it live on, and the next opening shows the same window. Quitting is not closing: the desktop's
// Quit shortcut (Ctrl+Q) asks the application to quit. Tab follows the pages' reading order, and
// Return presses the focused button.
class DashboardWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int defaultWidth = 1240;
    static constexpr int defaultHeight = 820;
    static constexpr int minimumWidth = 1180;
    static constexpr int minimumHeight = 780;

    explicit DashboardWindow(VarOzezuroDashboardView* view, QWidget* parent = nullptr);

    VarOzezuroDashboardView* view() const { return view_; }
    QAction* quitAction() const { return quit_; }
    // Shows the window, restored from minimised, raised and activated.
    void reveal();

signals:
    // The user closed the window; it is hidden, not destroyed.
    void closedByUser();
    // The Quit shortcut was used.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Tab and Shift+Tab follow reading order (see ReadingOrder).
    bool focusNextPrevChild(bool next) override;

private:
    VarOzezuroDashboardView* view_;
    QAction* quit_;
};

}  // namespace ZireviDU
