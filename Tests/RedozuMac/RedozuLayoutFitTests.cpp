// Every page of the dashboard and the status popover, in all eight languages, at the three text
// sizes and in the smallest and the default window, on a fixture home whose items have long
// names: no text is clipped or cut beyond its line limit and nothing reaches past the window.
// One test per language (they run side by side), the cleanup section in a test of its own; each
// test program scans its fixture home once, and each page is laid out once per size.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"

#include "Support/FixtureTree.h"
#include "Support/LayoutFit.h"
#include "Support/WindowMatrix.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchDestination.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusView.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarSystemMetrics.h"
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

#include <algorithm>
#include <functional>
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
    std::int64_t size = 8 << 20;
    for (const char* folder : folders) {
        const std::string root = std::string("home/tester/") + folder;
        tree.file(root + "/data.bin", size).ageSeconds(3600 * 24 * 40);
        tree.directory(root).ageSeconds(3600 * 24 * 40);
        size = size * 3 / 4;
    }
}

// Every section the sidebar offers (the phone guide is not one of them), but the cleanup
// section, which has a test of its own.
std::vector<MacDashboardSection> sectionsButCleanup()
{
    std::vector<MacDashboardSection> sections;
    sections.insert(sections.end(), ZireviDU::sidebarPrimary.begin(), ZireviDU::sidebarPrimary.end());
    sections.insert(sections.end(), ZireviDU::sidebarAdvanced.begin(), ZireviDU::sidebarAdvanced.end());
    sections.insert(sections.end(), ZireviDU::sidebarFooter.begin(), ZireviDU::sidebarFooter.end());
    std::erase(sections, MacDashboardSection::cleanup);
    return sections;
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
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->show();
        ZireviDU::DashboardWorkflow& workflow = services->workflow();
        workflow.scanCleanup(services->state().scanMode());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !workflow.isCleanupBusy(); }, 120000));
        workflow.scanInsights();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !workflow.isInsightBusy(); }, 120000));
    }
};

constexpr RedozuTextScale textScales[] = {RedozuTextScale::standard, RedozuTextScale::large,
                                          RedozuTextScale::extraLarge};
constexpr QSize windowSizes[] = {{ZireviDU::DashboardWindow::minimumWidth, ZireviDU::DashboardWindow::minimumHeight},
                                 {ZireviDU::DashboardWindow::defaultWidth, ZireviDU::DashboardWindow::defaultHeight}};

// The matrix, one test per language so that the languages run side by side. The frame with its
// scanned fixture home is built once per test program and shared by its tests; each test sets
// its language, then lays out every size once per page.
class RedozuLayoutFitMatrix : public TestSupport::SharedFrameLanguageTest<LaidOutFrame> {
protected:

    QString look(RedozuTextScale scale) const
    {
        return QString::fromUtf8(ZireviDU::rawValue(GetParam()).data()) + QLatin1Char(' ') +
               QString::fromUtf8(ZireviDU::rawValue(scale).data());
    }

    // What does not fit in `window`, each line led by `where`.
    static void check(QWidget* window, const QString& where, QStringList& problems)
    {
        for (const QString& problem : TestSupport::layoutFitProblems(window)) {
            problems << where + QStringLiteral(": ") + problem;
        }
    }

    // What does not fit on `sections` in every text size and window, in the test's language;
    // `alsoAtEachSize` checks more (the popover) once per text size.
    QStringList pageProblems(const std::vector<MacDashboardSection>& sections,
                             const std::function<void(const QString&, QStringList&)>& alsoAtEachSize = {}) const
    {
        state().setLanguage(GetParam());
        QStringList problems;
        for (const RedozuTextScale scale : textScales) {
            state().setTextScale(scale);
            if (alsoAtEachSize) {
                alsoAtEachSize(look(scale), problems);
            }
            for (const QSize size : windowSizes) {
                frame_->window->resize(size);
                for (const MacDashboardSection section : sections) {
                    state().setSelectedSection(section);
                    TestSupport::settleLayouts();
                    check(frame_->window,
                          look(scale) + QStringLiteral(" %1x%2 ").arg(size.width()).arg(size.height()) +
                              QString::fromUtf8(ZireviDU::id(section).data()),
                          problems);
                }
            }
        }
        problems.removeDuplicates();
        return problems;
    }
};

TEST_P(RedozuLayoutFitMatrix, EveryPageButCleanupAndThePopoverFitInEveryTextSizeAndWindow)
{
    ZireviDU::RedozuMenuBarStatusModel::Configuration configuration;
    configuration.startsPolling = false;
    configuration.validatesPersistedAuthorizationOnInit = false;
    const ZireviDU::RedozuMenuBarStatusSnapshot sample = TestSupport::popoverSample();
    configuration.snapshotProvider = [sample] { return QtFuture::makeReadyFuture(sample); };
    ZireviDU::RedozuMenuBarStatusModel model(sample, frame_->services->preferences(), std::move(configuration));
    state().setLanguage(GetParam());
    ZireviDU::RedozuMenuBarStatusView popover(model, [](ZireviDU::RedozuDashboardLaunchDestination) {}, [] {});
    popover.resize(ZireviDU::RedozuMenuBarStatusView::popoverSize);
    popover.setAttribute(Qt::WA_DontShowOnScreen);
    popover.show();
    const QStringList problems = pageProblems(sectionsButCleanup(), [&popover](const QString& look, QStringList& found) {
        TestSupport::settleLayouts();
        check(&popover, look + QStringLiteral(" popover"), found);
        // The metric names have no line limit: their column widens instead of cutting them.
        for (const auto* metrics : popover.findChildren<ZireviDU::RedozuMenuBarSystemMetrics*>()) {
            for (const auto* label : metrics->findChildren<ZireviDU::RedozuLabel*>()) {
                if (label->objectName().isEmpty() && label->isShortened()) {
                    found << look + QStringLiteral(" popover: metric name shortened: ") + label->sourceText();
                }
            }
        }
    });
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "") << problems.size() << " problems";
}

// The cleanup section inside the whole window, frame included; the section's own test also
// opens its history and Restore Center surface.
TEST_P(RedozuLayoutFitMatrix, TheCleanupPageFitsInEveryTextSizeAndWindow)
{
    const QStringList problems = pageProblems({MacDashboardSection::cleanup});
    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "") << problems.size() << " problems";
}

INSTANTIATE_TEST_SUITE_P(InEveryLanguage, RedozuLayoutFitMatrix, testing::ValuesIn(ZireviDU::allAppLanguages()),
                         TestSupport::LanguageTestName());

// The list's own header stays compact enough that the rows get most of the page.
TEST(RedozuLayoutFit, TheDefaultWindowShowsAtLeastEightCandidateRows)
{
    LaidOutFrame frame;
    frame.window->resize(ZireviDU::DashboardWindow::defaultWidth, ZireviDU::DashboardWindow::defaultHeight);
    frame.services->state().setSelectedSection(MacDashboardSection::cleanup);
    TestSupport::settleLayouts();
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
    // Room for eight rows of a short name, however many long names make their rows taller.
    EXPECT_GE(TestSupport::lowestRowsInRoom(*list), 8) << "whole rows in view: " << wholeRowsInView();

    // A taller window shows more of them.
    const int atDefault = wholeRowsInView();
    frame.window->resize(ZireviDU::DashboardWindow::defaultWidth, ZireviDU::DashboardWindow::defaultHeight + 240);
    TestSupport::settleLayouts();
    EXPECT_GT(wholeRowsInView(), atDefault);
}

}  // namespace
}  // namespace RedozuMac
