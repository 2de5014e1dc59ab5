// What the window says about the settings file and the values kept in it: each fault said once,
// by the notice above the page (never a dialog over a card that says the same), naming where the
// copy is kept; a damaged stored value healed at its first start, so that the next is quiet.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"
#include "RedozuMac/RedozuMacAppDelegate.h"

#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Support/FixtureTree.h"
#include "Support/InView.h"
#include "Support/LayoutFit.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/Widgets/Design/ListThenPanelScroll.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightActionPanel.h"
#include "ZireviDU/State/Preferences/QSettingsPreferences.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace RedozuMac {
namespace {

std::string contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The files beside the settings file other than itself (copies kept aside).
std::vector<std::string> copiesBeside(const std::string& path)
{
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
        if (entry.path() != path) {
            copies.push_back(entry.path().filename().string());
        }
    }
    return copies;
}

// One start of the program on the fixture home with the settings file at `path`, as the real
// start opens it, read through `fileSystem`.
struct Start {
    Start(TestSupport::FixtureTree& tree, const std::string& path,
          const Platform::FileSystem& fileSystem = Platform::systemFileSystem())
    {
        ZireviDU::OpenedSettings opened = ZireviDU::openSettingsFile(QString::fromStdString(path), fileSystem);
        auto environment = RedozuApplicationEnvironment::fixture(tree.root(), QDBusConnection(QString()));
        environment.preferences = std::move(opened.preferences);
        environment.settingsFile = opened.settingsFile;
        environment.settingsProblem = std::move(opened.problem);
        services = std::make_unique<RedozuApplicationServices>(std::move(environment));
        delegate = std::make_unique<RedozuMacAppDelegate>(*services);
        delegate->openDashboardWindow(ZireviDU::RedozuDashboardLaunchDestination::dashboard);
        QCoreApplication::processEvents();
    }

    // The notice card of that name above the page, when it is shown.
    QWidget* shownCard(const char* name) const
    {
        auto* card = delegate->dashboardWindow()->findChild<QWidget*>(QString::fromLatin1(name));
        return card != nullptr && card->isVisible() ? card : nullptr;
    }

    static QString text(const QWidget& card)
    {
        QStringList texts;
        for (const QLabel* label : card.findChildren<QLabel*>()) {
            texts << label->text();
        }
        return texts.join(QLatin1Char('\n'));
    }

    bool showsDialog() const { return services->frame().dialogs().current() != nullptr; }

    std::unique_ptr<RedozuApplicationServices> services;
    std::unique_ptr<RedozuMacAppDelegate> delegate;
};

// A hand-edited line where the snooze list keeps data: a short list of two texts stays in the
// settings file under the backup key; a large text is kept in a file of its own beside it, so that
// the settings file every start reads stays small.
TEST(RedozuSettingsNotice, AStoredValueOfAnotherKindIsSetAsideOnceAndTheNextStartIsQuiet)
{
    constexpr std::string_view backupKey = "redozu.cleanupIgnoreItems.v1.malformedBackup";
    struct Case {
        const char* name;
        std::string value;
        bool inAFileOfItsOwn;
    };
    for (const Case& each : {Case{"a short list", "a,b", false}, Case{"a large text", std::string(300 * 1024, 'x'), true}}) {
        SCOPED_TRACE(each.name);
        TestSupport::FixtureTree tree;
        tree.directory("home/tester");
        tree.fileWithContents("settings/Redozu.conf", "[General]\nredozu.language=en\nredozu.cleanupIgnoreItems.v1=" +
                                                          each.value + "\nredozu.textScale=standard\n");
        const std::string path = tree.path("settings/Redozu.conf");
        const std::string backupFile = tree.path("settings/" + std::string(backupKey));
        const std::vector<std::string> keptBeside =
            each.inAFileOfItsOwn ? std::vector<std::string>{std::string(backupKey)} : std::vector<std::string>{};
        {
            Start first(tree, path);
            QWidget* card = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (card = first.shownCard("snoozeListSetAsideNotice")) != nullptr; }));
            const std::string said = Start::text(*card).toStdString();
            EXPECT_NE(said.find("every item you had snoozed is shown for review again"), std::string::npos) << said;
            EXPECT_NE(said.find("A text or number stands where Redozu keeps its data."), std::string::npos) << said;
            const std::string where = each.inAFileOfItsOwn
                                          ? "A copy is kept in the file " + backupFile + "."
                                          : "A copy is kept under the setting " + std::string(backupKey) + " in " + path;
            EXPECT_NE(said.find(where), std::string::npos) << said;
            EXPECT_EQ(first.shownCard("settingsSetAsideNotice"), nullptr) << "one value, not the settings file";
            EXPECT_FALSE(first.showsDialog());
        }
        EXPECT_EQ(copiesBeside(path), keptBeside) << "nothing but the one value is set aside";
        {
            Start second(tree, path);
            QTest::qWait(50);
            EXPECT_EQ(second.shownCard("snoozeListSetAsideNotice"), nullptr);
            EXPECT_EQ(second.shownCard("settingsSetAsideNotice"), nullptr);
            EXPECT_EQ(second.shownCard("storedDataNotice"), nullptr);
            EXPECT_FALSE(second.showsDialog());
            EXPECT_EQ(second.services->preferences().data(backupKey),
                      each.inAFileOfItsOwn ? std::nullopt : std::optional<std::string>(each.value));
            EXPECT_EQ(second.services->preferences().string("redozu.textScale"), "standard") << "the others stay";
        }
        EXPECT_EQ(copiesBeside(path), keptBeside);
        if (each.inAFileOfItsOwn) {
            EXPECT_EQ(contents(backupFile), each.value);
            EXPECT_LT(contents(path).size(), 1024u);
        }
    }
}

TEST(RedozuSettingsNotice, AnUnreadableValueIsKeptInOneCopyAndDroppedSoTheNextStartIsQuiet)
{
    TestSupport::FixtureTree tree;
    tree.directory("home/tester");
    // The stored language is a list, not a text: read at start, before any window exists.
    tree.fileWithContents("settings/Redozu.conf", "[General]\nredozu.language=en, ko\n");
    const std::string path = tree.path("settings/Redozu.conf");
    {
        Start first(tree, path);
        QWidget* card = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (card = first.shownCard("settingsSetAsideNotice")) != nullptr; }));
        const QString said = Start::text(*card);
        EXPECT_TRUE(said.contains(QStringLiteral("A setting in the settings file could not be read."))) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromStdString(path) + QStringLiteral(".unreadable-"))) << said.toStdString();
        EXPECT_FALSE(first.showsDialog()) << "said once, by the card";
        QTest::qWait(20);  // the dropped value's save
    }
    ASSERT_EQ(copiesBeside(path).size(), 1u);
    {
        Start second(tree, path);
        QTest::qWait(50);
        EXPECT_EQ(second.shownCard("settingsSetAsideNotice"), nullptr);
        EXPECT_FALSE(second.showsDialog());
    }
    EXPECT_EQ(copiesBeside(path).size(), 1u) << "no second copy";
}

TEST(RedozuSettingsNotice, AFileThisUserMayNotReadIsNamedAndLeftAlone)
{
    TestSupport::FixtureTree tree;
    tree.directory("home/tester");
    const std::string bytes = "[General]\nredozu.language=en\n";
    tree.fileWithContents("settings/Redozu.conf", bytes);
    const std::string path = tree.path("settings/Redozu.conf");
    // Mode 000 as a user meets it; the suite runs as root, whom permission bits do not stop.
    Platform::FaultInjectingFileSystem faults;
    faults.fail(Platform::FileOperation::openFileForReadingAt, path, EACCES);
    {
        Start start(tree, path, faults);
        QWidget* card = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (card = start.shownCard("settingsSetAsideNotice")) != nullptr; }));
        const QString said = Start::text(*card);
        EXPECT_TRUE(said.contains(QStringLiteral("Redozu is not allowed to read the settings file (permission denied)")))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromStdString(path))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("removed"))) << said.toStdString();
        EXPECT_FALSE(start.showsDialog());
        start.services->preferences().setString("redozu.appearanceMode", "dark");
        QTest::qWait(20);
    }
    EXPECT_EQ(contents(path), bytes) << "nothing written over it";
    EXPECT_TRUE(copiesBeside(path).empty());
}

TEST(RedozuSettingsNotice, AFailedSaveIsSaidOnceWithoutSweepingAwayAQuestion)
{
    TestSupport::FixtureTree tree;
    tree.directory("home/tester");
    tree.fileWithContents("settings/Redozu.conf", "[General]\nredozu.language=en\n");
    const std::string path = tree.path("settings/Redozu.conf");
    Start start(tree, path);
    // A folder where the file was: the changes of a burst all fail, and one notice says so; the
    // confirmation that was open stays open.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    QMessageBox* question = start.services->frame().dialogs().confirmDestructive(
        {QStringLiteral("Move?"), QStringLiteral("Sure?"), QStringLiteral("Move"), QStringLiteral("Cancel")}, [] {},
        [] {});
    for (const char* value : {"a", "ab", "abc"}) {
        start.services->preferences().setString("redozu.note", value);
        QCoreApplication::processEvents();
    }
    QWidget* card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (card = start.shownCard("settingsSetAsideNotice")) != nullptr; }));
    EXPECT_EQ(start.services->frame().dialogs().current(), question) << "the question stays";
    const QString said = Start::text(*card);
    EXPECT_TRUE(said.contains(QStringLiteral("Settings could not be saved"))) << said.toStdString();
    EXPECT_EQ(said.count(QStringLiteral("Redozu could not save the settings.")), 1) << said.toStdString();
    question->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    start.services->preferences().setString("redozu.note", "abcd");
    QTest::qWait(50);
    EXPECT_EQ(Start::text(*card).count(QStringLiteral("Redozu could not save the settings.")), 1) << "said once";
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// Three kinds of stored data set aside at one start (the history's file, the snooze list and the
// metric history in the settings file): their notices stand at the top of the shown page's own
// scroll, whatever its shape, and scroll with it, never in a scroll area of their own; each names
// where its copy is kept, and no parser's words stand in the translated sentences.
TEST(RedozuSettingsNotice, NoticesStandAtTheTopOfEachPagesOwnScrollAndNameTheirCopies)
{
    using ZireviDU::AppLanguage;
    using ZireviDU::MacDashboardSection;
    TestSupport::FixtureTree tree;
    tree.file("home/tester/Documents/big.iso", 120 * 1024 * 1024).ageSeconds(90 * 86400);
    const std::string history = tree.path("home/tester/.local/share/Redozu/cleanup-audit-log.json");
    tree.fileWithContents("home/tester/.local/share/Redozu/cleanup-audit-log.json", "not json {");
    tree.fileWithContents("settings/Redozu.conf", "[General]\nredozu.macOnboardingCompleted.v1=true\nredozu.language=en\n"
                                                  "redozu.cleanupIgnoreItems.v1=not json\n"
                                                  "redozu.systemMetricHistory.v1=not json either\n");
    const std::string path = tree.path("settings/Redozu.conf");
    Start start(tree, path);
    ZireviDU::DashboardWindow& window = *start.delegate->dashboardWindow();
    window.resize(ZireviDU::DashboardWindow::minimumWidth, ZireviDU::DashboardWindow::minimumHeight);
    ZireviDU::DashboardRootState& state = start.services->state();
    QWidget* notice = window.view()->content()->storedDataNotice();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return start.shownCard("historyFaultNotice") != nullptr && start.shownCard("snoozeListSetAsideNotice") != nullptr &&
               start.shownCard("metricHistorySetAsideNotice") != nullptr;
    }));

    // Where each copy is kept, in every language; a parser's message in none.
    for (const AppLanguage language : {AppLanguage::english, AppLanguage::german, AppLanguage::french}) {
        state.setLanguage(language);
        QApplication::processEvents();
        const std::string snooze = Start::text(*start.shownCard("snoozeListSetAsideNotice")).toStdString();
        const std::string metric = Start::text(*start.shownCard("metricHistorySetAsideNotice")).toStdString();
        const std::string kept = Start::text(*start.shownCard("historyFaultNotice")).toStdString();
        for (const auto& [said, where] : {std::pair{snooze, std::string("redozu.cleanupIgnoreItems.v1.malformedBackup")},
                                          std::pair{metric, std::string("redozu.systemMetricHistory.v1.malformedBackup")},
                                          std::pair{kept, history + ".undecodable-"}}) {
            SCOPED_TRACE(std::string(ZireviDU::rawValue(language)) + ": " + said);
            EXPECT_NE(said.find(where), std::string::npos);
            if (where.find("malformedBackup") != std::string::npos) {
                EXPECT_NE(said.find(path), std::string::npos) << "the file that holds the key";
            }
            for (const char* parserWords : {"parse error", "syntax error", "json.exception", "unexpected", "line 1"}) {
                EXPECT_EQ(said.find(parserWords), std::string::npos) << parserWords;
            }
        }
    }
    state.setLanguage(AppLanguage::english);

    const auto standsAtTop = [&](const QWidget& shown, const char* where) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.isVisible(); }));
        EXPECT_EQ(TestSupport::noticeStandsAtTopOfPageScroll(shown).toStdString(), "");
    };
    // A single scrolling page.
    ASSERT_FALSE(window.view()->content()->isShowingOnboarding());
    standsAtTop(*notice, "the dashboard");
    // An empty state before the first insight scan.
    state.setSelectedSection(MacDashboardSection::largeFiles);
    QApplication::processEvents();
    standsAtTop(*notice, "Large Files before a scan");
    // A split page.
    start.services->workflow().scanInsights();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !start.services->workflow().isInsightBusy() && window.findChild<ZireviDU::InsightActionPanel*>() != nullptr &&
               window.findChild<ZireviDU::InsightActionPanel*>()->isVisible();
    }, 60000));
    QApplication::processEvents();
    auto* pageScroll = window.findChild<ZireviDU::ListThenPanelScroll*>();
    ASSERT_NE(pageScroll, nullptr);
    standsAtTop(*notice, "Large Files with its list");
    // Beside the list at the top of the panel's column, or above the list while the panel stands
    // under it (the fixture's long paths may need more width than the panel has beside it).
    const auto inPanel = [&] { return window.findChild<ZireviDU::InsightActionPanel*>()->isAncestorOf(notice); };
    EXPECT_NE(inPanel(), pageScroll->isStacked());
    // The smallest window at Extra Large text: the list takes the width, its panel stands under
    // it, and the page scrolls from the notices down through the list to the panel.
    state.setTextScale(ZireviDU::RedozuTextScale::extraLarge);
    TestSupport::settleLayouts();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageScroll->isStacked(); }));
    standsAtTop(*notice, "Large Files with its panel under its list");
    EXPECT_FALSE(inPanel());
    state.setTextScale(ZireviDU::RedozuTextScale::standard);
    // Cleanup Review before a scan: its own notices and the window's in the empty state's scroll
    // where the list will be.
    state.setSelectedSection(MacDashboardSection::cleanup);
    QApplication::processEvents();
    standsAtTop(*notice, "Cleanup Review before a scan");
    QWidget* own = start.shownCard("historyFaultNotice");
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(notice->isAncestorOf(own)) << "the page says the history itself";
    EXPECT_EQ(TestSupport::noticeStandsAtTopOfPageScroll(*own).toStdString(), "");
}

}  // namespace
}  // namespace RedozuMac
