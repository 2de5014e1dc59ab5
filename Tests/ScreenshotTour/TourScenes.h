#pragma once

#include "Platform/FileSystem/FaultInjectingFileSystem.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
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

// Holds the stage's scans at a folder until released, so a picture can show a scan under way:
// every listing of a folder named `heldFolder` waits while the hold is on.
class ScanHold {
public:
    static constexpr const char* heldFolder = "thumbnails";

    // The file system the stage's application reads through.
    const Platform::FileSystem& fileSystem() const { return fileSystem_; }
    void hold();
    void release();

    ScanHold();
    ~ScanHold() { release(); }

private:
    Platform::FaultInjectingFileSystem fileSystem_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
};

// The application as the tour stages it: the real services on a fixture home, and the window.
struct TourStage {
    RedozuMac::RedozuApplicationServices& services;
    ZireviDU::DashboardWindow& window;
    // Starts the application again on the fixture home at `root`, in the look's language and
    // appearance, as a person starting it anew would find it.
    std::function<std::unique_ptr<RedozuMac::RedozuApplicationServices>(const std::string& root)> start;
    // What a scene made for its picture (another start of the application, its home); released
    // once the picture is written.
    std::shared_ptr<void> sceneResources;
    ScanHold& scanHold;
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
