#include "ZireviDU/State/Dashboard/QuitCoordinator.h"

#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

namespace ZireviDU {

QuitCoordinator::QuitCoordinator(DashboardWorkflow& workflow, std::chrono::milliseconds maximumWait, Quit quit,
                                 QObject* parent)
    : QObject(parent), workflow_(workflow), maximumWait_(maximumWait), quit_(std::move(quit))
{
    if (!quit_) {
        quit_ = [] { QCoreApplication::quit(); };
    }
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        quitDone_ = true;
        quit_();
    });
    for (auto signal : {&DashboardWorkflow::cleanupPhaseChanged, &DashboardWorkflow::insightPhaseChanged,
                        &DashboardWorkflow::historyRecordingChanged}) {
        connect(&workflow_, signal, this, &QuitCoordinator::checkWork);
    }
}

bool QuitCoordinator::workIsRunning() const
{
    return workflow_.isCleaningOrRestoring() || workflow_.isRecordingHistory();
}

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
    if (quitting_) {
        return;
    }
    quitting_ = true;
    if (!workIsRunning()) {
        quitDone_ = true;
        quit_();
        return;
    }
    stopRunningWork();
    deadline_.start(maximumWait_);
    checkWork();
}

void QuitCoordinator::checkWork()
{
    if (!quitting_ || quitDone_ || workIsRunning()) {
        return;
    }
    deadline_.stop();
    quitDone_ = true;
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
        loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents, 50);
    }
}

}  // namespace ZireviDU
