#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace RedozuMac {
class RedozuApplicationServices;
}
namespace ZireviDU {
class DashboardWindow;
}

namespace RedozuTour {

// The application as the tour stages it: the real services on a fixture home, and the window.
struct TourStage {
    RedozuMac::RedozuApplicationServices& services;
    ZireviDU::DashboardWindow& window;
};

// One picture, taken in every appearance and language. `stage` puts the application into the
// scene's state and returns the widget to photograph (the window, or a popup it opened).
struct TourScene {
    std::string name;  // the file name's first part
    std::function<QWidget*(TourStage&)> stage;
};

// Shows `page` in a window of its own in front of the dashboard window, as wide as it and tall
// enough for the whole page, so one picture shows every panel; returns that window.
QWidget* showWholePage(TourStage& stage, QWidget* page);

// Every scene of the tour: one per dashboard section, then the extra scenes listed in
// TourScenes.cpp (add a scene there to add pictures).
std::vector<TourScene> tourScenes();

// The Cleanup section through one cleanup (CleanupTourScenes.cpp).
std::vector<TourScene> cleanupTourScenes();

}  // namespace RedozuTour
