#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace ZireviDU {

class DashboardWorkflow;

// Ends the application without dropping a clean or restore that is moving files: it asks the
// running work to stop, waits (a few seconds at most) until its result and history entry are
// written, and only then quits. Every way out goes through it: the tray's Quit, the popover's
// Quit, SIGTERM and the desktop session ending.
class QuitCoordinator : public QObject {
    Q_OBJECT

public:
    using Quit = std::function<void()>;

    // `quit` ends the event loop (QCoreApplication::quit by default).
    explicit QuitCoordinator(DashboardWorkflow& workflow, std::chrono::milliseconds maximumWait = std::chrono::seconds(5),
                             Quit quit = {}, QObject* parent = nullptr);

    // Quits now when nothing is being moved, else once the work has stopped or the wait ran out.
    void requestQuit();
    // For the session ending: the same stop and wait, done before returning (the session waits
    // for this call), without quitting.
    void finishRunningWorkNow();

    bool isQuitting() const { return quitting_; }

private:
    bool workIsRunning() const;
    void stopRunningWork();
    void checkWork();

    DashboardWorkflow& workflow_;
    std::chrono::milliseconds maximumWait_;
    Quit quit_;
    QTimer deadline_;
    bool quitting_ = false;
    bool quitDone_ = false;
};

}  // namespace ZireviDU
