#pragma once

#include "ZireviDU/State/Preferences/SettingsFileGuard.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"

#include <QDBusConnection>
#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Preferences;
struct PlatformEnvironment;
}  // namespace Platform

namespace ZireviDU {
class QSettingsPreferences;
class DashboardFrameServices;
class DashboardLifecycle;
class DashboardRootState;
class DashboardWorkflow;
class QuitCoordinator;
class RedozuMenuBarStatusModel;
}  // namespace ZireviDU

namespace RedozuMac {

struct RedozuApplicationEnvironment;
class RedozuCompositionRoot;

// The objects the application builds once and keeps for its whole run: the settings, the
// dashboard's state, the work behind it, the frame's services, the lifecycle that ties them
// together and the quit coordinator.
class RedozuApplicationServices : public QObject {
    Q_OBJECT

public:
    explicit RedozuApplicationServices(RedozuApplicationEnvironment environment, QObject* parent = nullptr);
    ~RedozuApplicationServices() override;

    const Platform::PlatformEnvironment& platform() const;
    Platform::Preferences& preferences() const;
    const std::optional<ZireviDU::SettingsFileProblem>& settingsProblem() const;
    // The file-backed preferences, when the settings file is in use.
    ZireviDU::QSettingsPreferences* settingsFile() const;
    ZireviDU::DashboardRootState& state() const { return *state_; }
    ZireviDU::DashboardWorkflow& workflow() const { return *workflow_; }
    RedozuCompositionRoot& compositionRoot() const { return *root_; }
    ZireviDU::DashboardContext& context() { return context_; }
    ZireviDU::DashboardFrameServices& frame() const { return *frame_; }
    ZireviDU::DashboardLifecycle& lifecycle() const { return *lifecycle_; }
    ZireviDU::QuitCoordinator& quitCoordinator() const { return *quitCoordinator_; }
    // The status item's sample and reminders; runs (and delivers reminders) with or without a tray.
    ZireviDU::RedozuMenuBarStatusModel& statusModel() const { return *statusModel_; }
    // The session bus in the application, a private bus (or none) in tests.
    QDBusConnection bus() const;

private:
    std::unique_ptr<RedozuApplicationEnvironment> environment_;
    ZireviDU::DashboardRootState* state_;
    std::unique_ptr<RedozuCompositionRoot> root_;
    ZireviDU::DashboardWorkflow* workflow_;
    ZireviDU::DashboardContext context_;
    ZireviDU::DashboardFrameServices* frame_;
    ZireviDU::DashboardLifecycle* lifecycle_;
    ZireviDU::QuitCoordinator* quitCoordinator_;
    ZireviDU::RedozuMenuBarStatusModel* statusModel_;
};

}  // namespace RedozuMac
