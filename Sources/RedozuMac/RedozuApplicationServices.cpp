#include "RedozuMac/RedozuApplicationServices.h"

#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDU/Localization/SystemPreferredLanguages.h"
#include "ZireviDU/State/Dashboard/DashboardLifecycle.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/FixedDashboardWorkflow.h"

namespace RedozuMac {

RedozuApplicationEnvironment RedozuApplicationEnvironment::current()
{
    RedozuApplicationEnvironment environment;
    environment.platform = Platform::PlatformEnvironment::current();
    environment.preferences = std::make_unique<Platform::InMemoryPreferences>();
    environment.preferredLanguages = ZireviDU::systemPreferredLanguages();
    return environment;
}

RedozuApplicationServices::RedozuApplicationServices(RedozuApplicationEnvironment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::make_unique<RedozuApplicationEnvironment>(std::move(environment)))
    , state_(new ZireviDU::DashboardRootState(*environment_->preferences, environment_->preferredLanguages, this))
    , workflow_(new ZireviDU::FixedDashboardWorkflow(this))
    , context_{*state_, *workflow_}
    , lifecycle_(new ZireviDU::DashboardLifecycle(*state_, {}, this))
{
}

RedozuApplicationServices::~RedozuApplicationServices() = default;

const Platform::PlatformEnvironment& RedozuApplicationServices::platform() const
{
    return environment_->platform;
}

Platform::Preferences& RedozuApplicationServices::preferences() const
{
    return *environment_->preferences;
}

}  // namespace RedozuMac
