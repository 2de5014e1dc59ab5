/*
 * Prepares the environment the application runs in, the user's own or a fixture, and builds from
 * it the long-lived objects the window works with. The environment is moved in and held first,
 * because its settings, file system and paths are handed on by reference. The state and the view
 * models follow, then the workflow over the view models, the frame over the workflow, and last the
 * lifecycle, whose hooks call into both. Teardown is partly explicit, since Qt children left to
 * the base class would outlive the view models.
 */
#include "RedozuMac/RedozuApplicationServices.h"

#include "CleanerCore/Insights/InsightFolders.h"
#include "Platform/Preferences/InMemoryPreferences.h"
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuCompositionRoot.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Core/Localization/SystemPreferredLanguages.h"
#include "ZireviDU/State/Dashboard/DashboardLifecycle.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardViewModelWorkflow.h"
#include "ZireviDU/State/Dashboard/QuitCoordinator.h"
#include "ZireviDU/State/Preferences/QSettingsPreferences.h"
#include "ZireviDU/State/Preferences/SettingsProblemRecord.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Desktop/DesktopNotificationReminderScheduler.h"
#include "ZireviDU/Widgets/Desktop/SystemMonitorLauncher.h"
#include "ZireviDU/State/MenuBar/RedozuMenuBarStatusModel.h"

namespace RedozuMac {

// Fields not set here keep the defaults of the struct: the system's file system, the session bus
// and real processes. An empty folder picker, folder opener or system monitor stands for the
// desktop's own.
RedozuApplicationEnvironment RedozuApplicationEnvironment::current()
{
    RedozuApplicationEnvironment environment;
    environment.platform = Platform::PlatformEnvironment::current();
    ZireviDU::OpenedSettings settings = ZireviDU::openSettingsFile(
        ZireviDU::QSettingsPreferences::standardFilePath(environment.platform), Platform::systemFileSystem());
    // Moving the owning pointer leaves the preferences object at its address, so the plain
    // settingsFile pointer taken below still points to it.
    environment.preferences = std::move(settings.preferences);
    environment.settingsProblem = std::move(settings.problem);
    environment.settingsFile = settings.settingsFile;
    environment.preferredLanguages = ZireviDU::systemPreferredLanguages();
    return environment;
}

// Builds on the same defaults as current(), then replaces those that would reach the desktop.
// settingsFile stays null and settingsProblem empty, because in-memory settings have no file
// behind them.
RedozuApplicationEnvironment RedozuApplicationEnvironment::fixture(const std::string& root, QDBusConnection bus)
{
    RedozuApplicationEnvironment environment;
    environment.platform = Platform::PlatformEnvironment::fixture(root);
    environment.preferences = std::make_unique<Platform::InMemoryPreferences>();
    environment.preferredLanguages = {"en"};
    environment.bus = std::move(bus);
    // Must be a callable that refuses, not an empty function: empty means the desktop's way of
    // opening folders.
    environment.openFolder = [](const std::string&) { return false; };
    // The same rule holds here: a null pointer would select the installed monitor. This one finds
    // no program (the lookup returns an empty string) and reports every start as failed.
    environment.systemMonitor = std::make_shared<ZireviDU::SystemMonitorLauncher>(
        [](const QString&) { return QString(); }, [](const QString&) { return false; });
    environment.realProcesses = false;
    return environment;
}

namespace {

// Copies the environment's choices unchanged, so a picker, opener or monitor left empty arrives
// empty and the default is chosen further on.
ZireviDU::DashboardFrameServices::Options frameOptions(const RedozuApplicationEnvironment& environment)
{
    ZireviDU::DashboardFrameServices::Options options;
    options.bus = environment.bus;
    options.realHomeDirectory = QString::fromStdString(environment.platform.realHomeDirectory);
    options.folderPicker = environment.folderPicker;
    options.openFolder = environment.openFolder;
    options.systemMonitor = environment.systemMonitor;
    return options;
}

ZireviDU::RedozuMenuBarStatusModel* makeStatusModel(const RedozuApplicationEnvironment& environment, QObject* parent)
{
    using ZireviDU::RedozuMenuBarStatusSnapshot;
    Platform::Preferences& preferences = *environment.preferences;
    const std::string home = environment.platform.homeDirectory;
    ZireviDU::RedozuMenuBarStatusModel::Configuration configuration;
    configuration.homeDirectory = home;
    configuration.reminderScheduler = std::make_shared<ZireviDU::DesktopNotificationReminderScheduler>(environment.bus);
    // The preferences are borrowed and read again at each call, so a language chosen later is
    // picked up without rebuilding the model. The language list is copied, as the provider
    // outlives this function.
    configuration.languageProvider = [&preferences, languages = environment.preferredLanguages] {
        return ZireviDU::persistedAppLanguage(preferences, languages);
    };
    // The first sample is taken here, before anything is shown; later ones on a worker.
    auto first = RedozuMenuBarStatusSnapshot::current(
        [&home] { return ZireviDU::DiskCapacitySnapshot::current(Platform::systemFileSystem(), home); });
    return new ZireviDU::RedozuMenuBarStatusModel(std::move(first), preferences, std::move(configuration), parent);
}

// The first three dependencies are dereferenced and must exist. Resource relief goes as a pointer
// because it is null when the root was built without real processes. The workflow borrows from the
// root and owns none of these.
ZireviDU::DashboardWorkflow* makeWorkflow(const RedozuCompositionRoot& root,
                                          const Platform::PlatformEnvironment& platform, QObject* parent)
{
    const ZireviDU::VarOzezuroDashboardDependencies& dependencies = root.dependencies();
    return new ZireviDU::DashboardViewModelWorkflow(
        {*dependencies.cleanerViewModel, *dependencies.homeAccessBookmarkStore, *dependencies.customFolderStore,
         dependencies.insightsViewModel, dependencies.resourceReliefViewModel, &root.diskCapacity(),
         Platform::FileURL::fileURLWithPath(platform.realHomeDirectory, true), {}},
        parent);
}

}  // namespace

// Members are initialised in the order the header declares them, whatever the order written here,
// and later ones read earlier ones, so moving a declaration can break start-up. lifecycle_ has no
// initialiser and holds no usable pointer until the body sets it, so nothing built in this list
// may ask for it.
RedozuApplicationServices::RedozuApplicationServices(RedozuApplicationEnvironment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::make_unique<RedozuApplicationEnvironment>(std::move(environment)))
    , state_(new ZireviDU::DashboardRootState(*environment_->preferences, environment_->preferredLanguages, this))
    , root_(std::make_unique<RedozuCompositionRoot>(*environment_->preferences, *environment_->fileSystem,
                                                    environment_->platform, environment_->realProcesses))
    , workflow_(makeWorkflow(*root_, environment_->platform, this))
    , context_{*state_, *workflow_, nullptr, nullptr, &root_->dependencies()}
    , frame_(new ZireviDU::DashboardFrameServices(context_, frameOptions(*environment_), this))
    , quitCoordinator_(new ZireviDU::QuitCoordinator(*workflow_, std::chrono::seconds(5), {}, this))
    , statusModel_(makeStatusModel(*environment_, this))
{
    // The hooks capture these two references, so they can be called only while workflow_ and
    // frame_ exist.
    ZireviDU::DashboardWorkflow& workflow = *workflow_;
    ZireviDU::DashboardActions& actions = frame_->actions();
    ZireviDU::DashboardLifecycle::Hooks hooks;
    hooks.refreshSystemSnapshot = [&workflow] { workflow.refreshSystemSnapshot(); };
    hooks.refreshResourceReliefCandidates = [&workflow] { workflow.refreshResourceReliefCandidates(); };
    hooks.refreshDiskSnapshot = [&workflow] { workflow.refreshDiskSnapshot(); };
    hooks.sanitizeScanMode = [&actions] { actions.sanitizeScanModeForDistribution(); };
    hooks.clearScanResults = [&workflow] { workflow.clearScanResults(); };
    hooks.mayClearResults = [&actions] { return actions.mayClearResults(); };
    lifecycle_ = new ZireviDU::DashboardLifecycle(*state_, std::move(hooks), this);
    // Null in a fixture, where there is no capability to follow.
    if (const auto* relief = root_->dependencies().resourceReliefViewModel) {
        lifecycle_->followResourceReliefCapability(*relief);
    }
    // This problem was met while the file was being opened, before the record existed, so it is
    // handed over now.
    if (environment_->settingsProblem) {
        root_->settingsProblems().record(*environment_->settingsProblem);
    }
    // Paths on screen are written from this home; the cache and data folders are named as the
    // cleanup scan reads them, and the downloads folder as the insight scan finds it on disk (the
    // desktop's user folders), in every language.
    const Platform::PlatformEnvironment& platform = environment_->platform;
    // The shared object serves the whole process: building a second set of services replaces the
    // paths set by the first.
    ZireviDU::RedozuEnvironment& shown = ZireviDU::RedozuEnvironment::shared();
    shown.setHomeDirectory(platform.homeDirectory);
    shown.setCacheAndDataDirectories(platform.cacheHome, platform.dataHome);
    shown.setDownloadsDirectory(
        CleanerCore::InsightFolders::forEnvironment(Platform::FileURL::fileURLWithPath(platform.realHomeDirectory, true),
                                                    platform, *environment_->fileSystem)
            .downloadsPath);
}

// Members such as root_ are destroyed before the QObject base deletes its children. Without these
// deletes the frame and workflow would still be alive when the root's view models are gone. The
// workflow goes last because the other three were given it, directly or through hooks.
RedozuApplicationServices::~RedozuApplicationServices()
{
    // The window and the workflow go before the view models they show.
    delete frame_;
    delete lifecycle_;
    delete quitCoordinator_;
    delete workflow_;
}

const Platform::PlatformEnvironment& RedozuApplicationServices::platform() const
{
    return environment_->platform;
}

// Returns a copy, but a QDBusConnection is a handle, so the copy refers to the same connection.
QDBusConnection RedozuApplicationServices::bus() const
{
    return environment_->bus;
}

const std::optional<ZireviDU::SettingsFileProblem>& RedozuApplicationServices::settingsProblem() const
{
    return environment_->settingsProblem;
}

ZireviDU::QSettingsPreferences* RedozuApplicationServices::settingsFile() const
{
    return environment_->settingsFile;
}

Platform::Preferences& RedozuApplicationServices::preferences() const
{
    return *environment_->preferences;
}

}  // namespace RedozuMac
