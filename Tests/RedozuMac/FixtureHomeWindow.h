/*
 * Builds a fixture home on disk, starts the application services on it and shows the dashboard
 * window, all in the constructor, so a test can use the window as soon as the object exists. The
 * files come first, then the preferences, then the services that take them over.
 */
#pragma once

#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"

#include "Support/FixtureTree.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"

#include <QDBusConnection>

#include <memory>

namespace RedozuMac {

// The dashboard over a fixture home with a cache, downloads, a large file and a pair of copies,
// shown, onboarding done, nothing scanned yet.
struct FixtureHomeWindow {
    // Declared before the services, so it is destroyed after them.
    TestSupport::FixtureTree tree;
    std::unique_ptr<RedozuApplicationServices> services;
    ZireviDU::DashboardWindow* window = nullptr;

    FixtureHomeWindow()
    {
        tree.file("home/tester/.cache/viewer/thumbnails.bin", 8192).ageSeconds(300000);
        // Aged after its file is made, because creating a file in a folder renews the folder's
        // modification time.
        tree.directory("home/tester/.cache/viewer").ageSeconds(300000);
        tree.file("home/tester/Downloads/setup.deb", 4096).ageSeconds(90 * 86400);
        tree.file("home/tester/Downloads/run.sh", 300).ageSeconds(90 * 86400);
        tree.file("home/tester/Documents/big.iso", 120 * 1024 * 1024).ageSeconds(90 * 86400);
        tree.file("home/tester/Documents/copy-a.bin", 21 * 1024 * 1024).ageSeconds(90 * 86400);
        tree.file("home/tester/Pictures/copy-b.bin", 21 * 1024 * 1024).ageSeconds(90 * 86400);
        auto environment = RedozuApplicationEnvironment::fixture(tree.root(), QDBusConnection(QString()));
        // Set before the environment is moved into the services below.
        environment.preferences->setBool(ZireviDU::DashboardPreferenceKey::onboardingCompleted, true);
        services = std::make_unique<RedozuApplicationServices>(std::move(environment));
        window = services->frame().window(ZireviDU::dashboardPages());
        window->show();
    }
};

}  // namespace RedozuMac
