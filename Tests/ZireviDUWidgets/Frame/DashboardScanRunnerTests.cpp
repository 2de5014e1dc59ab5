// The frame's layer in front of the cleanup screens while the real view model runs a scan that
// waits at a gate: the design system's scan runner with the folder being visited and the counts.
#include "Platform/Bookmarks/SecurityScopedAccess.h"
#include "ZireviDU/Core/Access/FolderAccessContext.h"
#include "ZireviDU/Widgets/Design/EmptyStateCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/ScanRunnerStat.h"
#include "ZireviDU/Widgets/Design/ScanRunnerView.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/State/Access/CustomScanFolderStore.h"
#include "ZireviDU/State/Access/HomeAccessBookmarkStore.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardViewModelWorkflow.h"
#include "ZireviDUState/Cleanup/CleanerViewModelFixture.h"
#include "Support/LayoutFit.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ZireviDU {
namespace {

struct GatedScanFrame : CleanerViewModelFixture {
    Gate gate;
    Platform::RecordingSecurityScopedAccess scope;
    FolderAccessContext access{&fileSystem, &environment, &scope, Platform::SandboxProbe::fixed(false)};
    Platform::InMemoryPreferences statePreferences;
    std::unique_ptr<HomeAccessBookmarkStore> homeAccess;
    std::unique_ptr<CustomScanFolderStore> customFolders;
    std::unique_ptr<DashboardViewModelWorkflow> workflow;
    std::unique_ptr<DashboardRootState> state;
    std::unique_ptr<DashboardContext> context;
    std::unique_ptr<VarOzezuroDashboardView> view;

    GatedScanFrame()
    {
        RedozuEnvironment::shared().setLanguage(AppLanguage::english);
        RedozuEnvironment::shared().setHomeDirectory(tree.path("home/tester"));
        const std::string visiting = cache("thumbnails/large");
        services.scan = [this, visiting](const auto&, Platform::Date, const auto& progress, std::stop_token stop) {
            progress(CleanerCore::StorageScanProgress::make(Platform::FileURL::fileURLWithPath(visiting, true), 1, 4,
                                                            1234, 12, std::nullopt, 7, 3, 0.42));
            gate.wait(stop);
            return CleanerCore::ScanReport{};
        };
        start();
        const Platform::FileURL home = Platform::FileURL::fileURLWithPath(tree.path("home/tester"), true);
        homeAccess = std::make_unique<HomeAccessBookmarkStore>(statePreferences, "home", [home] { return home; },
                                                               access);
        customFolders = std::make_unique<CustomScanFolderStore>(statePreferences, "folders", access);
        workflow = std::make_unique<DashboardViewModelWorkflow>(DashboardViewModelWorkflow::Parts{
            *model, *homeAccess, *customFolders, nullptr, nullptr, nullptr, home, [] { return true; }});
        statePreferences.setString(appLanguageStorageKey, "en");
        statePreferences.setBool(DashboardPreferenceKey::onboardingCompleted, true);
        state = std::make_unique<DashboardRootState>(statePreferences, std::vector<std::string>{});
        state->setSelectedSection(MacDashboardSection::cleanup);
        context = std::make_unique<DashboardContext>(DashboardContext{*state, *workflow});
        view = std::make_unique<VarOzezuroDashboardView>(*context, DashboardPageRegistry{});
    }
    // The scan may still wait at the gate (a failed expectation): open it while the gate lives.
    ~GatedScanFrame()
    {
        gate.open();
        view.reset();
        waitUntilIdle();
        model.reset();
    }

    DashboardSectionHost* cleanup() const { return view->content()->currentSection(); }
};

TEST(DashboardScanRunner, ShowsTheFolderBeingVisitedAndTheCountsWhileAGatedScanWaits)
{
    GatedScanFrame frame;
    DashboardSectionHost* host = frame.cleanup();
    ASSERT_EQ(host->shownLayer(), host->emptyStateCard());

    frame.model->scan(frame.cacheLocations());
    // The scanner's 42% is nine tenths of the bar: the rest is the list's preparation.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return host->scanRunner() != nullptr && host->shownLayer() == host->scanRunner() &&
               host->scanRunner()->progressCaption() == "38% complete";
    }, 120000));
    ScanRunnerView* runner = host->scanRunner();
    EXPECT_EQ(runner->locationText(), "~/.cache/thumbnails/large");
    EXPECT_EQ(runner->stat(0)->value(), "38%");
    EXPECT_EQ(runner->stat(1)->value(), "1234");
    EXPECT_EQ(runner->stat(2)->value(), "7");
    EXPECT_EQ(runner->stat(3)->value(), "3");
    EXPECT_EQ(runner->cancelButton()->text(), "Cancel Operation");
    EXPECT_TRUE(runner->cancelButton()->isEnabled());

    // The dashboard section shows the same runner for the same scan.
    frame.state->setSelectedSection(MacDashboardSection::dashboard);
    DashboardSectionHost* dashboard = frame.cleanup();
    ASSERT_NE(dashboard->scanRunner(), nullptr);
    EXPECT_EQ(dashboard->shownLayer(), dashboard->scanRunner());
    EXPECT_EQ(dashboard->scanRunner()->progressCaption(), "38% complete");

    // Cancel Operation stops the waiting scan; without an earlier report Cleanup is idle again.
    dashboard->scanRunner()->cancelButton()->click();
    ASSERT_TRUE(frame.waitUntilIdle());
    frame.state->setSelectedSection(MacDashboardSection::cleanup);
    EXPECT_EQ(host->shownLayer(), host->emptyStateCard());
}

// While the scan runs, every label of the runner shows whole (the path alone may be cut) in all
// eight languages at every text size, in the smallest and the default window: a count's label
// takes the width its words need, and the tiles take fewer columns for it.
TEST(DashboardScanRunner, TheRunnerFitsInEveryLanguageTextSizeAndWindow)
{
    GatedScanFrame frame;
    DashboardSectionHost* host = frame.cleanup();
    frame.model->scan(frame.cacheLocations());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return host->scanRunner() != nullptr && host->shownLayer() == host->scanRunner() &&
               host->scanRunner()->progressCaption() == "38% complete";
    }, 120000));
    frame.view->setAttribute(Qt::WA_DontShowOnScreen);
    frame.view->show();
    const QSize windows[] = {{DashboardWindow::minimumWidth, DashboardWindow::minimumHeight},
                             {DashboardWindow::defaultWidth, DashboardWindow::defaultHeight}};
    QStringList problems;
    for (const AppLanguage language : allAppLanguages()) {
        frame.state->setLanguage(language);
        for (const RedozuTextScale scale : {RedozuTextScale::standard, RedozuTextScale::large, RedozuTextScale::extraLarge}) {
            frame.state->setTextScale(scale);
            for (const QSize size : windows) {
                frame.view->resize(size);
                TestSupport::settleLayouts();
                const QString look = QString::fromUtf8(rawValue(language).data()) + QLatin1Char(' ') +
                                     QString::fromUtf8(rawValue(scale).data()) +
                                     QStringLiteral(" %1x%2: ").arg(size.width()).arg(size.height());
                for (const QString& problem : TestSupport::layoutFitProblems(frame.view.get(), host->scanRunner())) {
                    problems << look + problem;
                }
            }
        }
    }
    frame.state->setTextScale(RedozuTextScale::standard);
    frame.state->setLanguage(AppLanguage::english);
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "") << problems.size() << " problems";
}

}  // namespace
}  // namespace ZireviDU
