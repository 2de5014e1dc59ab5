#pragma once

// The frame's context with its real actions on a workflow of set phases and a folder picker that
// answers as scripted, for the home, onboarding, banner and settings screens.
#include "../Frame/DashboardFrameFixture.h"
#include "Support/LayoutFit.h"

#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Desktop/FolderPicker.h"
#include "ZireviDU/Widgets/Desktop/SystemMonitorLauncher.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Screens/Home/RebuildingPage.h"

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
        options.openFolder = [](const std::string&) { return false; };
        options.systemMonitor = std::make_shared<ZireviDU::SystemMonitorLauncher>(
            [](const QString&) { return QString(); }, [](const QString&) { return false; });
        return options;
    }

    // Lets queued rebuilds run.
    // Adaptive parts choose their arrangement on the turn after a resize, and the layout that
    // follows takes one more: run the turns until nothing is left to lay out.
    static void settle() { TestSupport::settleLayouts(); }

    // Wrapped texts, and boxes of them, given less height than their lines need at their width.
    // Labels capped at a number of lines are cut on purpose and left out.
    static QStringList clippedTexts(QWidget* page)
    {
        QStringList clipped;
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(page) || !widget->hasHeightForWidth())
                continue;
            auto* label = qobject_cast<ZireviDU::RedozuLabel*>(widget);
            if (label != nullptr && label->maximumLines() > 0)
                continue;
            if (widget->height() < widget->heightForWidth(widget->width())) {
                auto* button = qobject_cast<QAbstractButton*>(widget);
                clipped << (label != nullptr    ? label->sourceText()
                            : button != nullptr ? button->text()
                                                : QString::fromLatin1(widget->metaObject()->className()) +
                                                      QLatin1Char(' ') + widget->objectName());
            }
        }
        return clipped;
    }

    template <typename T = QAbstractButton>
    static T* find(QWidget* page, const char* name)
    {
        return page->findChild<T*>(QString::fromLatin1(name));
    }

    std::shared_ptr<HomeScriptedFolderPicker> picker = std::make_shared<HomeScriptedFolderPicker>();
    ZireviDU::DashboardFrameServices services{context, options()};
};
