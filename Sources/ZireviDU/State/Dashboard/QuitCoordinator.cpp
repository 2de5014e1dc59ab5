/*
 * Holds a quit back until the workflow reports no clean, restore or history write, or until the
 * maximum wait is over. requestQuit cancels the work and starts the deadline; after that the
 * workflow's signals lead through checkWork to an early quit, and the timeout leads to a late one.
 * finishRunningWorkNow does the same stop and wait in a local loop, with its own deadline.
 */
#include "ZireviDU/State/Dashboard/QuitCoordinator.h"

#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>

namespace ZireviDU {

QuitCoordinator::QuitCoordinator(DashboardWorkflow& workflow, std::chrono::milliseconds maximumWait, Quit quit,
                                 QObject* parent)
    : QObject(parent), workflow_(workflow), maximumWait_(maximumWait), quit_(std::move(quit))
{
    if (!quit_) {
        // Not quit(): that sends the application a Quit event, which Qt drops when any window
        // refuses to close.
        quit_ = [] { QCoreApplication::exit(0); };
    }
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &QuitCoordinator::quitNow);
    // The history signal is needed beside the phases: the phase may already have left `cleaning`
    // while the entry is still being written, and only this signal then ends the wait early.
    for (auto signal : {&DashboardWorkflow::cleanupPhaseChanged, &DashboardWorkflow::insightPhaseChanged,
                        &DashboardWorkflow::historyRecordingChanged}) {
        connect(&workflow_, signal, this, &QuitCoordinator::checkWork);
    }
}

void QuitCoordinator::routeApplicationQuitRequests(QCoreApplication& application)
{
    if (routedApplication_ != nullptr) {
        routedApplication_->removeEventFilter(this);
    }
    routedApplication_ = &application;
    application.installEventFilter(this);
}

bool QuitCoordinator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == routedApplication_ && event->type() == QEvent::Quit) {
        requestQuit();
        // Returning true consumes the event, so Qt's own quit handling does not run and
        // requestQuit alone decides.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool QuitCoordinator::workIsRunning() const
{
    return workflow_.isCleaningOrRestoring() || workflow_.isRecordingHistory();
}

// Running scans are left alone because they do not hold up a quit. A history write has no cancel
// and is simply waited for.
void QuitCoordinator::stopRunningWork()
{
    const auto cleanup = workflow_.cleanupPhase();
    if (cleanup == DashboardCleanupPhase::cleaning || cleanup == DashboardCleanupPhase::restoring) {
        workflow_.cancelCleanupOperation();
    }
    if (workflow_.insightPhase() == DashboardInsightPhase::cleaning) {
        workflow_.cancelInsightOperation();
    }
}

void QuitCoordinator::requestQuit()
{
    quitting_ = true;
    if (!workIsRunning()) {
        quitNow();
        return;
    }
    // Already waiting for the stopped work: the deadline bounds the wait, nothing more to ask.
    if (deadline_.isActive()) {
        return;
    }
    // Cancelling may change the phase at once and call checkWork before the deadline is active,
    // where it does nothing. The explicit checkWork after the start catches that case; without it
    // the quit would wait for the full deadline.
    stopRunningWork();
    deadline_.start(maximumWait_);
    checkWork();
}

void QuitCoordinator::checkWork()
{
    if (!quitting_ || !deadline_.isActive() || workIsRunning()) {
        return;
    }
    quitNow();
}

void QuitCoordinator::quitNow()
{
    // Stopping the deadline also makes checkWork ignore later signals, so one wait does not quit
    // twice.
    deadline_.stop();
    quit_();
}

void QuitCoordinator::finishRunningWorkNow()
{
    if (!workIsRunning()) {
        return;
    }
    stopRunningWork();
    const QDeadlineTimer deadline(maximumWait_);
    QEventLoop loop;
    while (workIsRunning() && !deadline.hasExpired()) {
        // Events must keep running here, as the work may need them to report its end. User input
        // stays out, so a click cannot start something new during the wait.
        loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents, 50);
    }
}

}  // namespace ZireviDU
