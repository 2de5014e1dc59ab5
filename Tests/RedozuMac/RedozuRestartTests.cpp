// What a person who comes back finds on the first screen: the real composition root on a fixture
// home, cleaned once, then built again as a new start. Before any scan, Cleanup Review holds the
// history card with the Restore Center one click away, and every notice about stored data kept
// aside, with the scan's empty state beside them.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"

#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "CleanerCore/Safety/NoTouchPathPolicy.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Support/FixtureTree.h"
#include "Support/LayoutFit.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/EmptyStateCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupDetailPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistorySurface.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupSectionPage.h"
#include "ZireviDU/Widgets/Screens/Cleanup/RestoreCenterPanel.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardLifecycle.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include <gtest/gtest.h>

namespace RedozuMac {
namespace {

using ZireviDU::AppLanguage;
using ZireviDU::CleanerViewModel;
using ZireviDU::MacDashboardSection;

// One start of the program on the fixture home at `root`: the services and the dashboard window.
struct Start {
    std::unique_ptr<RedozuApplicationServices> services;
    ZireviDU::DashboardWindow* window = nullptr;

    explicit Start(const std::string& root, AppLanguage language = AppLanguage::english,
                   std::optional<ZireviDU::SettingsFileProblem> settingsProblem = std::nullopt, bool firstRun = false)
    {
        auto environment = RedozuApplicationEnvironment::fixture(root, QDBusConnection(QString()));
        environment.preferences->setBool(ZireviDU::DashboardPreferenceKey::onboardingCompleted, !firstRun);
        environment.preferences->setString(ZireviDU::appLanguageStorageKey, std::string(ZireviDU::rawValue(language)));
        environment.settingsProblem = std::move(settingsProblem);
        services = std::make_unique<RedozuApplicationServices>(std::move(environment));
        window = services->frame().window(ZireviDU::dashboardPages());
        window->show();
        services->lifecycle().start();
    }

    CleanerViewModel& cleanup() const { return *services->context().dependencies->cleanerViewModel; }
    ZireviDU::DashboardSectionHost* section() const { return window->view()->content()->currentSection(); }
    ZireviDU::CleanupSectionPage* page() const
    {
        return qobject_cast<ZireviDU::CleanupSectionPage*>(section()->screen());
    }
    // Cleanup Review as the person opens it, once the history has been read.
    ZireviDU::CleanupSectionPage* openCleanupReview() const
    {
        services->state().setSelectedSection(MacDashboardSection::cleanup);
        const bool loaded = QTest::qWaitFor([&] { return cleanup().isAuditLogLoaded(); }, 30000);
        QCoreApplication::processEvents();
        return loaded ? page() : nullptr;
    }
    std::string auditFile() const
    {
        return CleanerCore::CleanupAuditStore::defaultFileURL(services->platform(), Platform::systemFileSystem()).path();
    }
};

void seedCaches(TestSupport::FixtureTree& tree)
{
    for (const char* name : {"viewer", "player", "editor"}) {
        tree.file(std::string("home/tester/.cache/") + name + "/data.bin", 8192).ageSeconds(300000);
        tree.directory(std::string("home/tester/.cache/") + name).ageSeconds(300000);
    }
}

// Cleans every candidate of the fixture home, and waits until the history file holds the clean.
void cleanEverything(const Start& start)
{
    CleanerViewModel& cleanup = start.cleanup();
    start.services->workflow().scanCleanup(start.services->state().scanMode());
    ASSERT_TRUE(QTest::qWaitFor([&] { return cleanup.phase() == CleanerViewModel::Phase::ready; }, 30000));
    cleanup.selectAllCandidates();
    cleanup.cleanSelected(CleanerCore::CleaningMode::moveToTrash);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return cleanup.phase() == CleanerViewModel::Phase::finished && !cleanup.isRecordingHistory(); }, 30000));
}

// A home whose history holds one clean of all its caches, by a start that has ended since; the
// history file.
std::string homeWithOneCleanInItsHistory(TestSupport::FixtureTree& tree)
{
    seedCaches(tree);
    Start first(tree.root());
    cleanEverything(first);
    return first.auditFile();
}

TEST(RedozuRestart, AfterACleanThePageSaysWhatItDidAndWhereToPutItBack)
{
    TestSupport::FixtureTree tree;
    seedCaches(tree);
    Start start(tree.root());
    start.services->state().setSelectedSection(MacDashboardSection::cleanup);
    cleanEverything(start);
    QCoreApplication::processEvents();
    ZireviDU::CleanupSectionPage* page = start.page();
    ASSERT_NE(page, nullptr);
    // No "no candidates": the list's place says what the clean did.
    ZireviDU::EmptyStateCard* result = page->cleanResultState();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->isVisible());
    EXPECT_TRUE(result->config().title.startsWith("Last Cleanup: Trash Move")) << result->config().title.toStdString();
    EXPECT_TRUE(result->config().message.startsWith("3 moved to Trash, 0 failed")) << result->config().message.toStdString();
    EXPECT_TRUE(result->config().message.contains("Restore Center"));
    // The result card of the detail column stands first, in view.
    auto* metric = page->detailPanel()->findChild<QWidget*>("lastCleanMetric");
    ASSERT_NE(metric, nullptr);
    EXPECT_TRUE(metric->isVisible());
    EXPECT_LT(metric->mapTo(page, QPoint(0, metric->height())).y(), page->height());
    // Its button opens the Restore Center.
    ASSERT_NE(result->primaryButton(), nullptr);
    EXPECT_EQ(result->primaryButton()->text(), "Restore Center");
    result->primaryButton()->click();
    QCoreApplication::processEvents();
    ZireviDU::RestoreCenterPanel* center = page->detailPanel()->restoreCenter();
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->toggles().size(), 3u);
    EXPECT_TRUE(page->historySurface()->isVisible());
}

TEST(RedozuRestart, BeforeAnyScanTheHistoryAndTheRestoreCenterAreOneClickAway)
{
    TestSupport::FixtureTree tree;
    homeWithOneCleanInItsHistory(tree);
    Start again(tree.root());
    ZireviDU::CleanupSectionPage* page = again.openCleanupReview();
    ASSERT_NE(page, nullptr) << "the page, not the bare empty state";
    EXPECT_EQ(again.cleanup().phase(), CleanerViewModel::Phase::idle);
    EXPECT_EQ(again.section()->currentWidget(), page);
    // The scan's empty state stands beside the history card, not over it.
    ZireviDU::EmptyStateCard* idle = page->idleEmptyState();
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->isVisible());
    EXPECT_EQ(idle->config().title, "Ready to scan");
    ASSERT_NE(idle->primaryButton(), nullptr);
    ZireviDU::DetailDisclosureCard* history = page->detailPanel()->historyCard();
    ASSERT_TRUE(history->isVisible());
    EXPECT_FALSE(page->detailPanel()->moveButton()->isVisible()) << "nothing to move before a scan";
    const QRect idleArea(idle->mapTo(page, QPoint()), idle->size());
    const QRect historyArea(history->mapTo(page, QPoint()), history->size());
    EXPECT_FALSE(idleArea.intersects(historyArea));
    EXPECT_LT(historyArea.bottom(), page->height()) << "in view";

    // One click: the Restore Center lists the three items of the logged clean, for review.
    history->disclosureButton()->click();
    QCoreApplication::processEvents();
    ZireviDU::RestoreCenterPanel* center = page->detailPanel()->restoreCenter();
    ASSERT_NE(center, nullptr);
    ASSERT_EQ(center->toggles().size(), 3u);
    EXPECT_TRUE(page->historySurface()->isVisible());

    // A new scan started from there (the toolbar's button) shows its results: the review takes
    // the history's place.
    auto* scan = again.window->findChild<QAbstractButton*>(QStringLiteral("toolbarScan"));
    ASSERT_NE(scan, nullptr);
    scan->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.cleanup().phase() == CleanerViewModel::Phase::ready; }, 30000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(history->isExpanded());
    EXPECT_FALSE(page->historySurface()->isVisible());
    EXPECT_EQ(page->idleEmptyState(), nullptr);
    EXPECT_TRUE(page->candidateList()->isVisible());
    EXPECT_TRUE(page->detailPanel()->moveButton()->isVisible());
}

// One more entry the history cannot read: the load keeps the others and sets the file aside.
void damageHistory(const std::string& path)
{
    std::ifstream in(path);
    auto document = nlohmann::json::parse(in, nullptr, false);
    in.close();
    auto& entries = document.is_object() && document.contains("entries") ? document["entries"] : document;
    ASSERT_TRUE(entries.is_array());
    entries.push_back({{"id", "not an id"}, {"operation", "clean"}});
    std::ofstream(path, std::ios::trunc) << document.dump(2);
}

TEST(RedozuRestart, NoticesAboutStoredDataKeptAsideAreOnTheFirstScreen)
{
    TestSupport::FixtureTree tree;
    const std::string auditFile = homeWithOneCleanInItsHistory(tree);
    damageHistory(auditFile);
    ZireviDU::SettingsFileProblem settings;
    settings.kind = ZireviDU::SettingsProblemKind::unreadable;
    settings.path = QString::fromStdString(tree.path("settings/Redozu.conf"));
    settings.keptCopy = settings.path + QStringLiteral(".unreadable-1700000000");
    Start start(tree.root(), AppLanguage::english, settings);
    ZireviDU::CleanupSectionPage* page = start.openCleanupReview();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->historyFaultNotice(), nullptr);
    EXPECT_TRUE(page->historyFaultNotice()->isVisible());
    ASSERT_NE(page->settingsNotice(), nullptr);
    EXPECT_TRUE(page->settingsNotice()->isVisible());
    const auto* kept = page->settingsNotice()->findChild<QLabel*>("settingsSetAsidePath");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->text(), settings.keptCopy);
    const auto* setAside = page->historyFaultNotice()->findChild<QLabel*>("historySetAsideNoticePath");
    ASSERT_NE(setAside, nullptr);
    EXPECT_TRUE(setAside->text().startsWith(QString::fromStdString(auditFile) + ".")) << setAside->text().toStdString();
    ASSERT_NE(page->idleEmptyState(), nullptr);
    EXPECT_TRUE(page->idleEmptyState()->isVisible());
    // What still decoded is the history, with its Restore Center.
    EXPECT_TRUE(page->detailPanel()->historyCard()->isVisible());
    // With both notices above it in the smallest window at the largest text, the empty state
    // scrolls rather than cutting its texts.
    start.services->state().setTextScale(ZireviDU::RedozuTextScale::extraLarge);
    for (const AppLanguage language : {AppLanguage::english, AppLanguage::french}) {
        start.services->state().setLanguage(language);
        start.window->resize(ZireviDU::DashboardWindow::minimumWidth, ZireviDU::DashboardWindow::minimumHeight);
        TestSupport::settleLayouts();
        EXPECT_EQ(TestSupport::layoutFitProblems(start.window, page).join(QLatin1Char('\n')).toStdString(), "")
            << ZireviDU::rawValue(language);
    }
}

// The window says what it set aside on the page it opens on, the first-run page included, and
// keeps saying it page after page until OK, or until the page that says it itself is opened.
TEST(RedozuRestart, StoredDataSetAsideIsSaidOnWhateverPageTheWindowOpensOn)
{
    TestSupport::FixtureTree tree;
    const std::string auditFile = homeWithOneCleanInItsHistory(tree);
    const QString kept = QString::fromStdString(auditFile) + QStringLiteral(".");
    // A start on a history damaged anew (each start sets the damaged file aside), once it is read.
    const auto restart = [&](bool firstRun) {
        damageHistory(auditFile);
        auto start = std::make_unique<Start>(tree.root(), AppLanguage::english, std::nullopt, firstRun);
        EXPECT_TRUE(QTest::qWaitFor([&] { return start->cleanup().isAuditLogLoaded(); }, 30000));
        return start;
    };
    const auto notice = [](const Start& start) { return start.window->view()->content()->storedDataNotice(); };
    const auto saysKeptFile = [&](const Start& start) {
        const QStringList texts = TestSupport::visibleTexts(start.window);
        return std::any_of(texts.begin(), texts.end(), [&](const QString& text) { return text.startsWith(kept); });
    };
    {
        const auto firstRun = restart(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return notice(*firstRun)->isVisible(); }));
        EXPECT_TRUE(firstRun->window->view()->content()->isShowingOnboarding());
        EXPECT_TRUE(saysKeptFile(*firstRun));
    }
    {
        // On the dashboard, then on another page; Cleanup Review says it itself, and once seen
        // there it is not said again.
        const auto start = restart(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return notice(*start)->isVisible(); }));
        EXPECT_EQ(start->services->state().selectedSection(), MacDashboardSection::dashboard);
        EXPECT_TRUE(saysKeptFile(*start));
        start->services->state().setSelectedSection(MacDashboardSection::largeFiles);
        QCoreApplication::processEvents();
        EXPECT_TRUE(notice(*start)->isVisible());
        ASSERT_NE(start->openCleanupReview(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !notice(*start)->isVisible(); }));
        EXPECT_TRUE(start->page()->historyFaultNotice()->isVisible());
        start->services->state().setSelectedSection(MacDashboardSection::dashboard);
        QCoreApplication::processEvents();
        EXPECT_FALSE(notice(*start)->isVisible()) << "seen";
    }
    // OK puts it away for the rest of the run.
    const auto start = restart(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice(*start)->isVisible(); }));
    auto* ok = notice(*start)->findChild<QAbstractButton*>(QStringLiteral("storedDataNoticeDismiss"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    ok->click();
    EXPECT_FALSE(notice(*start)->isVisible());
    start->services->state().setSelectedSection(MacDashboardSection::settings);
    QCoreApplication::processEvents();
    EXPECT_FALSE(notice(*start)->isVisible());
}

// Every "~/…" path a text names, as the person reads it.
std::set<std::string> namedPaths(const QStringList& texts)
{
    static const QRegularExpression path(QStringLiteral("~/[^\\s·,;:)（）「」、，]+"));
    std::set<std::string> paths;
    for (const QString& text : texts) {
        for (auto match = path.globalMatch(text); match.hasNext();) {
            paths.insert(match.next().captured().toStdString());
        }
    }
    return paths;
}

// The folder a path names first below the home folder ("~/.cache/x" names ".cache").
std::string topFolder(const std::string& path)
{
    const std::string below = path.substr(2);
    return below.substr(0, below.find('/'));
}

// A folder on screen is a folder on disk: the pages a person opens first, in every language,
// name only folders of the fixture home (or the places the no-touch rule protects, which the
// safety texts name as the rule's own), and the same ones in every language.
TEST(RedozuRestart, EveryLanguageNamesOnlyFoldersOnTheHome)
{
    TestSupport::FixtureTree tree;
    tree.directory("home/tester/Downloads");
    homeWithOneCleanInItsHistory(tree);
    std::optional<std::set<std::string>> english;
    for (const AppLanguage language : ZireviDU::allAppLanguages()) {
        SCOPED_TRACE(std::string(ZireviDU::rawValue(language)));
        Start start(tree.root(), language);
        ASSERT_NE(start.openCleanupReview(), nullptr);
        QStringList texts = TestSupport::visibleTexts(start.window);
        for (const MacDashboardSection section : {MacDashboardSection::downloads, MacDashboardSection::security}) {
            start.services->state().setSelectedSection(section);
            QCoreApplication::processEvents();
            texts += TestSupport::visibleTexts(start.window);
        }
        std::set<std::string> paths = namedPaths(texts);
        // Korean names the downloads pages in words ("다운로드 폴더"); every other language by the
        // folder on disk.
        EXPECT_EQ(paths.contains("~/Downloads"), language != AppLanguage::korean);
        for (const std::string& path : paths) {
            const std::string home = tree.path("home/tester");
            EXPECT_TRUE(std::filesystem::exists(home + "/" + topFolder(path)) ||
                        CleanerCore::NoTouchPathPolicy::isNoTouchPath(home + path.substr(1)))
                << path;
        }
        paths.erase("~/Downloads");
        if (!english) {
            english = paths;
        }
        EXPECT_EQ(paths, *english) << "a path reads the same in every language";
    }
}

}  // namespace
}  // namespace RedozuMac
