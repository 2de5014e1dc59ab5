#include "TourScenes.h"

#include "DesignGallery.h"
#include "InsightTourScenes.h"
#include "ReviewTourScenes.h"
#include "SystemTourScenes.h"

#include "RedozuMac/RedozuApplicationServices.h"
#include "Support/LayoutFit.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Screens/Home/IOSGuidePage.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusView.h"
#include "ZireviDU/State/MenuBar/RedozuMenuBarStatusModel.h"

#include <QtConcurrent/QtConcurrentRun>

#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace RedozuTour {

ScanHold::ScanHold()
{
    fileSystem_.before(Platform::FileOperation::forEachEntry, [this](const std::string& path) {
        if (!path.ends_with(std::string("/") + heldFolder)) {
            return;
        }
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return !held_; });
    });
}

void ScanHold::hold()
{
    std::lock_guard lock(mutex_);
    held_ = true;
}

void ScanHold::release()
{
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    released_.notify_all();
}
namespace {

// The phone storage guide, which the dashboard offers no way to: drawn on its own.
QWidget* stageIOSGuide(TourStage& stage)
{
    static QPointer<ZireviDU::IOSGuidePage> guide;
    delete guide.data();
    guide = new ZireviDU::IOSGuidePage(stage.services.context(), &stage.window);
    guide->setWindowFlag(Qt::Window);
    guide->resize(980, 1400);
    return guide.data();
}

std::vector<TourScene> sectionScenes()
{
    std::vector<TourScene> scenes;
    for (const std::string_view name : CleanerCore::RawValues<ZireviDU::MacDashboardSection>::names) {
        const auto section = *ZireviDU::macDashboardSectionFromRawValue(name);
        if (section == ZireviDU::MacDashboardSection::iosGuide) {
            // The dashboard turns this selection back to the home page: the guide is drawn alone.
            scenes.push_back({std::string(name), stageIOSGuide});
            continue;
        }
        scenes.push_back({std::string(name), [section](TourStage& stage) -> QWidget* {
                              stage.services.state().setSelectedSection(section);
                              return &stage.window;
                          }});
    }
    return scenes;
}

// A status popover on a fixed sample of its own (the application's model samples this machine).
// The last one staged stays alive until the next is staged.
QWidget* stageStatusPopover(TourStage& stage, const ZireviDU::RedozuMenuBarStatusSnapshot& sample)
{
    using namespace ZireviDU;
    static std::unique_ptr<RedozuMenuBarStatusView> popover;
    static std::unique_ptr<RedozuMenuBarStatusModel> model;
    popover.reset();
    RedozuMenuBarStatusModel::Configuration configuration;
    configuration.startsPolling = false;
    configuration.validatesPersistedAuthorizationOnInit = false;
    configuration.snapshotProvider = [sample] { return QtFuture::makeReadyFuture(sample); };
    model = std::make_unique<RedozuMenuBarStatusModel>(sample, stage.services.preferences(), std::move(configuration));
    popover = std::make_unique<RedozuMenuBarStatusView>(*model, [](RedozuDashboardLaunchDestination) {}, [] {});
    popover->resize(RedozuMenuBarStatusView::popoverSize);
    return popover.get();
}

ZireviDU::RedozuMenuBarStatusSnapshot popoverSample(std::int64_t freeBytes, std::string memoryPressure,
                                                   std::string thermalState)
{
    CleanerCore::SystemResourceSnapshot system;
    system.physicalMemoryBytes = 32ULL << 30;
    system.usedMemoryBytes = memoryPressure == "High" ? 29ULL << 30 : 14ULL << 30;
    system.memoryPressure = std::move(memoryPressure);
    system.normalizedCPULoad = 0.37;
    system.thermalState = std::move(thermalState);
    // 14:05 UTC on a fixed day, so every run shows the same time.
    return ZireviDU::RedozuMenuBarStatusSnapshot(Platform::Date::fromUnixSeconds(1765721100), 1000LL << 30, freeBytes,
                                                 system);
}

// The home page once a cleanup scan of the fixture home has finished.
QWidget* stageHomeWithResult(TourStage& stage)
{
    stage.services.state().setSelectedSection(ZireviDU::MacDashboardSection::dashboard);
    auto& workflow = stage.services.workflow();
    if (stage.services.context().actions != nullptr && workflow.cleanupPhase() == ZireviDU::DashboardCleanupPhase::idle)
        stage.services.context().actions->scanCleanup();
    QDeadlineTimer deadline(20000);
    while (workflow.isCleanupBusy() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    return &stage.window;
}

// Scenes beyond the plain sections: popups, dialogs, busy states. Each entry is a name and a
// function that stages it.
std::vector<TourScene> extraScenes()
{
    return {
        {"statusPopover",
         [](TourStage& stage) { return stageStatusPopover(stage, popoverSample(412LL << 30, "Normal", "Nominal")); }},
        {"statusPopoverReminders",
         [](TourStage& stage) { return stageStatusPopover(stage, popoverSample(58LL << 30, "High", "Serious")); }},
        // The popover with reminders at the largest text, whatever size the tour draws the rest at.
        {"statusPopoverExtraLarge",
         [](TourStage& stage) {
             ZireviDU::DashboardRootState& state = stage.services.state();
             const ZireviDU::RedozuTextScale before = state.textScale();
             state.setTextScale(ZireviDU::RedozuTextScale::extraLarge);
             stage.sceneResources =
                 std::shared_ptr<void>(&stage, [&state, before](void*) { state.setTextScale(before); });
             return stageStatusPopover(stage, popoverSample(58LL << 30, "High", "Serious"));
         }},
        // Every shared design piece on one page, in the look's appearance and language.
        {"design-gallery", [](TourStage& stage) -> QWidget* {
             // A hidden child of the window: it lives and dies with the application's widgets.
             static QPointer<DesignGallery> gallery;
             // The window has already put its appearance and language into the shared environment.
             delete gallery.data();
             gallery = new DesignGallery(&stage.window);
             gallery->setWindowFlag(Qt::Window);
             gallery->layout()->activate();
             // Taller where the pieces' texts need it (a long language at a large text size).
             QLayout* layout = gallery->layout();
             const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(gallery->width())
                                                            : layout->totalMinimumSize().height();
             gallery->resize(gallery->width(), std::max(gallery->height(), needed));
             return gallery.data();
         }},
        {"home-result", stageHomeWithResult},
    };
}

// The first-run page. Last of all: every scene after it would show the first-run page too.
TourScene onboardingScene()
{
    return {"onboarding", [](TourStage& stage) -> QWidget* {
                stage.services.state().setMacOnboardingCompleted(false);
                QCoreApplication::processEvents();
                return &stage.window;
            }};
}

}  // namespace

QWidget* showWholePage(TourStage& stage, QWidget* page)
{
    static QPointer<QWidget> holder;
    delete holder.data();
    holder = new QWidget(&stage.window);
    holder->setWindowFlag(Qt::Window);
    holder->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(page);
    holder->resize(stage.window.size());
    holder->show();
    // Measured once the layout has settled, and again at the new height: a grid that re-flows
    // at the final width can need another height.
    for (int pass = 0; pass < 3; ++pass) {
        TestSupport::settleLayouts();
        int needed = page->heightForWidth(stage.window.width() - 48);
        if (auto* scroll = qobject_cast<QScrollArea*>(page); scroll != nullptr && scroll->widget() != nullptr) {
            needed = scroll->widget()->minimumHeight();
        }
        const QSize size(stage.window.width(), std::max(stage.window.height(), needed + 48));
        if (size == holder->size()) {
            break;
        }
        holder->resize(size);
    }
    TestSupport::settleLayouts();
    return holder.data();
}

std::vector<TourScene> tourScenes()
{
    std::vector<TourScene> scenes = sectionScenes();
    for (TourScene& scene : extraScenes()) {
        scenes.push_back(std::move(scene));
    }
    for (TourScene& scene : cleanupTourScenes()) {
        scenes.push_back(std::move(scene));
    }
    for (TourScene& scene : insightScenes()) {
        scenes.push_back(std::move(scene));
    }
    for (TourScene& scene : systemScenes()) {
        scenes.push_back(std::move(scene));
    }
    for (TourScene& scene : reviewScenes()) {
        scenes.push_back(std::move(scene));
    }
    scenes.push_back(onboardingScene());
    return scenes;
}

}  // namespace RedozuTour
