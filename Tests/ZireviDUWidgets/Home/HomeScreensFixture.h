#pragma once

// The frame's context with its real actions on a workflow of set phases and a folder picker that
// answers as scripted, for the home, onboarding, banner and settings screens.
#include "../Frame/DashboardFrameFixture.h"

#include "ZireviDU/Desktop/FolderPicker.h"
#include "ZireviDU/Desktop/SystemMonitorLauncher.h"
#include "ZireviDU/Frame/DashboardActions.h"
#include "ZireviDU/Frame/DashboardFrameServices.h"
#include "ZireviDU/Screens/Home/RebuildingPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDBusConnection>

struct HomeScriptedFolderPicker final : ZireviDU::FolderPicker {
    std::optional<QString> answer;
    int requests = 0;
    void pickFolder(const Request&, Completion completion) override
    {
        ++requests;
        completion(answer);
    }
};

struct HomeScreensFixture : DashboardFrameFixture {
    explicit HomeScreensFixture(bool onboardingCompleted = true)
        : DashboardFrameFixture({}, onboardingCompleted, View::later)
    {
        workflow.setSupportsDirectDistributionScans(false);
    }

    ZireviDU::DashboardFrameServices::Options options()
    {
        ZireviDU::DashboardFrameServices::Options options;
        options.bus = QDBusConnection(QString());
        options.realHomeDirectory = "/home/tester";
        options.folderPicker = picker;
        options.openFolder = [](const QString&) { return false; };
        options.systemMonitor = std::make_shared<ZireviDU::SystemMonitorLauncher>(
            [](const QString&) { return QString(); }, [](const QString&) { return false; });
        return options;
    }

    // Lets queued rebuilds run.
    static void settle() { QApplication::processEvents(); }

    template <typename T = QAbstractButton>
    static T* find(QWidget* page, const char* name)
    {
        return page->findChild<T*>(QString::fromLatin1(name));
    }

    std::shared_ptr<HomeScriptedFolderPicker> picker = std::make_shared<HomeScriptedFolderPicker>();
    ZireviDU::DashboardFrameServices services{context, options()};
};
