#pragma once

#include "ZireviDU/Frame/DashboardContext.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

namespace ZireviDU {
class DashboardLifecycle;
class DashboardRootState;
class DashboardWorkflow;
}  // namespace ZireviDU

namespace Platform {
class Preferences;
struct PlatformEnvironment;
}  // namespace Platform

namespace RedozuMac {

struct RedozuApplicationEnvironment;

// The objects the application builds once and keeps for its whole run: the settings, the
// dashboard's state, the work behind it and the lifecycle that ties them together.
class RedozuApplicationServices : public QObject {
    Q_OBJECT

public:
    explicit RedozuApplicationServices(RedozuApplicationEnvironment environment, QObject* parent = nullptr);
    ~RedozuApplicationServices() override;

    const Platform::PlatformEnvironment& platform() const;
    Platform::Preferences& preferences() const;
    ZireviDU::DashboardRootState& state() const { return *state_; }
    ZireviDU::DashboardWorkflow& workflow() const { return *workflow_; }
    ZireviDU::DashboardContext& context() { return context_; }
    ZireviDU::DashboardLifecycle& lifecycle() const { return *lifecycle_; }

private:
    std::unique_ptr<RedozuApplicationEnvironment> environment_;
    ZireviDU::DashboardRootState* state_;
    ZireviDU::DashboardWorkflow* workflow_;
    ZireviDU::DashboardContext context_;
    ZireviDU::DashboardLifecycle* lifecycle_;
};

}  // namespace RedozuMac
