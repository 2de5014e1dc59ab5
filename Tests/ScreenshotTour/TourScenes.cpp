#include "TourScenes.h"

#include "DesignGallery.h"

#include "RedozuMac/RedozuApplicationServices.h"
#include "ZireviDU/Frame/DashboardWindow.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"

#include <QLayout>
#include <QPointer>

namespace RedozuTour {
namespace {

std::vector<TourScene> sectionScenes()
{
    std::vector<TourScene> scenes;
    for (const std::string_view name : CleanerCore::RawValues<ZireviDU::MacDashboardSection>::names) {
        const auto section = *ZireviDU::macDashboardSectionFromRawValue(name);
        scenes.push_back({std::string(name), [section](TourStage& stage) -> QWidget* {
                              stage.services.state().setSelectedSection(section);
                              return &stage.window;
                          }});
    }
    return scenes;
}

// Scenes beyond the plain sections: popups, dialogs, busy states. Each entry is a name and a
// function that stages it.
std::vector<TourScene> extraScenes()
{
    return {
        // Every shared design piece on one page, in the look's appearance and language.
        {"design-gallery", [](TourStage& stage) -> QWidget* {
             // A hidden child of the window: it lives and dies with the application's widgets.
             static QPointer<DesignGallery> gallery;
             // The window has already put its appearance and language into the shared environment.
             delete gallery.data();
             gallery = new DesignGallery(&stage.window);
             gallery->setWindowFlag(Qt::Window);
             gallery->layout()->activate();
             return gallery.data();
         }},
    };
}

}  // namespace

std::vector<TourScene> tourScenes()
{
    std::vector<TourScene> scenes = sectionScenes();
    for (TourScene& scene : extraScenes()) {
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

}  // namespace RedozuTour
