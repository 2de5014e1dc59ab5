#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class QCoreApplication;

namespace ZireviDU {

class DashboardWorkflow;

// Ends the application without dropping a clean or restore that is moving files: it asks the
// running work to stop, waits (a few seconds at most) until its result and history entry are
// written, and only then quits. Every way out goes through it: the tray's Quit, the popover's
// Quit, the window's Quit shortcut, SIGTERM and SIGINT, and the desktop session ending.
//
// Quitting never depends on windows agreeing to close: the dashboard only hides when closed, and
// Qt's own quit gives up as soon as one window refuses. The default quit therefore leaves the
// event loop directly, and a repeated request is always acted on.
class QuitCoordinator : public QObject {
    Q_OBJECT

public:
    using Quit = std::function<void()>;

    // `quit` ends the event loop (QCoreApplication::exit(0) by default).
    explicit QuitCoordinator(DashboardWorkflow& workflow, std::chrono::milliseconds maximumWait = std::chrono::seconds(5),
                             Quit quit = {}, QObject* parent = nullptr);

    // Quits now when nothing is being moved, else once the work has stopped or the wait ran out.
    // Asked again while still running, it asks again: an earlier request never swallows a later one.
    void requestQuit();
    // For the session ending: the same stop and wait, done before returning (the session waits
    // for this call), without quitting.
    void finishRunningWorkNow();
    // Turns every quit the application itself is asked for (QCoreApplication::quit, the session
    // manager's "die", the last window closing) into requestQuit.
    void routeApplicationQuitRequests(QCoreApplication& application);

    bool isQuitting() const { return quitting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool workIsRunning() const;
    void stopRunningWork();
    void checkWork();
    void quitNow();

    DashboardWorkflow& workflow_;
    std::chrono::milliseconds maximumWait_;
    Quit quit_;
    QTimer deadline_;
    QCoreApplication* routedApplication_ = nullptr;
    bool quitting_ = false;
};

}  // namespace ZireviDU
