#include "TourScenes.h"

#include "RedozuMac/RedozuApplicationServices.h"
#include "ZireviDU/Frame/DashboardWindow.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"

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
    return {};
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
