// Every page of the dashboard and the status popover, in all eight languages, at the three text
// sizes and in the smallest and the default window, on a fixture home whose items have long
// names: no text is clipped or cut beyond its line limit and nothing reaches past the window.
// The pages are built once per language and laid out again for each size.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"

#include "Support/FixtureTree.h"
#include "Support/LayoutFit.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchDestination.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusView.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupSectionPage.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/State/MenuBar/RedozuMenuBarStatusModel.h"

#include <QApplication>
#include <QListView>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace RedozuMac {
namespace {

using ZireviDU::AppLanguage;
using ZireviDU::MacDashboardSection;
using ZireviDU::RedozuTextScale;

// Caches with long names and deep paths, old enough to be proposed.
void seedLongNames(TestSupport::FixtureTree& tree)
{
    const char* const folders[] = {
        ".cache/com.example.PhotographyWorkbench.ThumbnailRenderingService.previews",
        ".cache/mozilla/firefox/k2x9v7qa.default-release-with-a-long-profile-name/cache2",
        ".cache/JetBrains/IntelliJIdea2026.1/index-of-everything-that-was-ever-opened",
        ".cache/pip/http-v2",
        ".cache/thumbnails",
        ".cache/yarn",
        ".cache/fontconfig",
        ".cache/go-build",
        ".cache/typescript",
        ".cache/electron-builder-artifacts-for-a-product-with-a-long-name",
        ".cache/gstreamer-1.0",
        ".cache/mesa_shader_cache",
        ".cache/com.example.MusicLibrary.ArtworkCache.large-covers",
        ".cache/evolution-data-server",
        ".cache/tracker3-miner-files-index",
        ".cache/vscode-cpptools-intellisense-precompiled-headers",
        ".npm/_cacache/content-v2",
        ".cargo/registry/cache/index.crates.io-with-a-long-mirror-suffix",
    };
    std::int64_t size = 40 << 20;
    for (const char* folder : folders) {
        const std::string root = std::string("home/tester/") + folder;
        tree.file(root + "/data.bin", size).ageSeconds(3600 * 24 * 40);
        tree.directory(root).ageSeconds(3600 * 24 * 40);
        size = size * 3 / 4;
    }
}

// Every section the sidebar offers (the phone guide is not one of them).
std::vector<MacDashboardSection> dashboardSections()
{
    std::vector<MacDashboardSection> sections;
    sections.insert(sections.end(), ZireviDU::sidebarPrimary.begin(), ZireviDU::sidebarPrimary.end());
    sections.insert(sections.end(), ZireviDU::sidebarAdvanced.begin(), ZireviDU::sidebarAdvanced.end());
    sections.insert(sections.end(), ZireviDU::sidebarFooter.begin(), ZireviDU::sidebarFooter.end());
    return sections;
}

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
    }
}

ZireviDU::RedozuMenuBarStatusSnapshot popoverSample()
{
    CleanerCore::SystemResourceSnapshot system;
    system.physicalMemoryBytes = 32ULL << 30;
    system.usedMemoryBytes = 29ULL << 30;
    system.memoryPressure = "High";
    system.normalizedCPULoad = 0.37;
    system.thermalState = "Serious";
    return ZireviDU::RedozuMenuBarStatusSnapshot(Platform::Date::fromUnixSeconds(1765721100), 1000LL << 30, 58LL << 30,
                                                 system);
}

struct LaidOutFrame {
    TestSupport::FixtureTree tree;
    std::unique_ptr<RedozuApplicationServices> services;
    ZireviDU::DashboardWindow* window = nullptr;

    LaidOutFrame()
    {
        seedLongNames(tree);
        auto environment = RedozuApplicationEnvironment::fixture(tree.root(), QDBusConnection(QString()));
        environment.preferences->setBool(ZireviDU::DashboardPreferenceKey::onboardingCompleted, true);
        services = std::make_unique<RedozuApplicationServices>(std::move(environment));
        window = services->frame().window(ZireviDU::dashboardPages());
        window->show();
        ZireviDU::DashboardWorkflow& workflow = services->workflow();
        workflow.scanCleanup(services->state().scanMode());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !workflow.isCleanupBusy(); }, 120000));
        workflow.scanInsights();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !workflow.isInsightBusy(); }, 120000));
    }
};

// Disabled until every page fits: run it with --gtest_also_run_disabled_tests to list, page by
// page, what is clipped, cut or outside the window.
TEST(RedozuLayoutFit, DISABLED_EveryPageAndThePopoverFitInEveryLanguageTextSizeAndWindow)
{
    LaidOutFrame frame;
    ZireviDU::DashboardRootState& state = frame.services->state();
    ZireviDU::RedozuMenuBarStatusModel::Configuration configuration;
    configuration.startsPolling = false;
    configuration.validatesPersistedAuthorizationOnInit = false;
    const ZireviDU::RedozuMenuBarStatusSnapshot sample = popoverSample();
    configuration.snapshotProvider = [sample] { return QtFuture::makeReadyFuture(sample); };
    ZireviDU::RedozuMenuBarStatusModel model(sample, frame.services->preferences(), std::move(configuration));

    QStringList problems;
    const auto check = [&problems](QWidget* window, const QString& where) {
        for (const QString& problem : TestSupport::layoutFitProblems(window)) {
            problems << where + QStringLiteral(": ") + problem;
        }
    };
    const QSize windows[] = {{ZireviDU::DashboardWindow::minimumWidth, ZireviDU::DashboardWindow::minimumHeight},
                             {ZireviDU::DashboardWindow::defaultWidth, ZireviDU::DashboardWindow::defaultHeight}};
    for (const AppLanguage language : ZireviDU::allAppLanguages()) {
        state.setLanguage(language);
        ZireviDU::RedozuMenuBarStatusView popover(model, [](ZireviDU::RedozuDashboardLaunchDestination) {}, [] {});
        popover.resize(ZireviDU::RedozuMenuBarStatusView::popoverSize);
        popover.show();
        for (const RedozuTextScale scale :
             {RedozuTextScale::standard, RedozuTextScale::large, RedozuTextScale::extraLarge}) {
            state.setTextScale(scale);
            settle();
            const QString look = QString::fromUtf8(ZireviDU::rawValue(language).data()) + QLatin1Char(' ') +
                                 QString::fromUtf8(ZireviDU::rawValue(scale).data());
            check(&popover, look + QStringLiteral(" popover"));
            for (const QSize size : windows) {
                frame.window->resize(size);
                for (const MacDashboardSection section : dashboardSections()) {
                    state.setSelectedSection(section);
                    settle();
                    check(frame.window, look + QStringLiteral(" %1x%2 ").arg(size.width()).arg(size.height()) +
                                            QString::fromUtf8(ZireviDU::id(section).data()));
                }
            }
        }
    }
    state.setTextScale(RedozuTextScale::standard);
    state.setLanguage(AppLanguage::english);
    problems.removeDuplicates();
    EXPECT_EQ(problems.mid(0, 60).join(QLatin1Char('\n')).toStdString(), "") << problems.size() << " problems";
}

// Disabled until the default window has that room (the access banner and the list's own header
// take it today); run it with --gtest_also_run_disabled_tests for the count.
TEST(RedozuLayoutFit, DISABLED_TheDefaultWindowShowsAtLeastEightCandidateRows)
{
    LaidOutFrame frame;
    frame.window->resize(ZireviDU::DashboardWindow::defaultWidth, ZireviDU::DashboardWindow::defaultHeight);
    frame.services->state().setSelectedSection(MacDashboardSection::cleanup);
    settle();
    auto* page = qobject_cast<ZireviDU::CleanupSectionPage*>(
        frame.window->view()->content()->currentSection()->screen());
    ASSERT_NE(page, nullptr);
    auto* list = page->candidateList()->findChild<QListView*>(QStringLiteral("candidateList"));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->model()->rowCount(), 10);
    const auto wholeRowsInView = [list] {
        int rows = 0;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            rows += list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0))) ? 1 : 0;
        }
        return rows;
    };
    EXPECT_GE(wholeRowsInView(), 8) << "whole rows in view: " << wholeRowsInView();

    // A taller window shows more of them.
    const int atDefault = wholeRowsInView();
    frame.window->resize(ZireviDU::DashboardWindow::defaultWidth, ZireviDU::DashboardWindow::defaultHeight + 240);
    settle();
    EXPECT_GT(wholeRowsInView(), atDefault);
}

}  // namespace
}  // namespace RedozuMac
