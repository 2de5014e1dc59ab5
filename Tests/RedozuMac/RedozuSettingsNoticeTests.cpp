// What the window says about the settings file after start: a value that could not be read (kept
// aside in a copy of the file) and a save that failed, each once, without sweeping away a
// question the user is answering.
#include "RedozuMac/RedozuApplicationEnvironment.h"
#include "RedozuMac/RedozuApplicationServices.h"
#include "RedozuMac/RedozuMacAppDelegate.h"

#include "Platform/FileSystem/FileSystem.h"
#include "Support/FixtureTree.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include <gtest/gtest.h>

namespace RedozuMac {
namespace {

QMessageBox* shownNotice(RedozuApplicationServices& services)
{
    QMessageBox* box = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        box = services.frame().dialogs().current();
        return box != nullptr && box->isVisible();
    });
    return shown ? box : nullptr;
}

void dismiss(QMessageBox* box)
{
    box->findChild<QPushButton*>(QStringLiteral("dismissButton"))->click();
}

TEST(RedozuSettingsNotice, AnUnreadableValueAndAFailedSaveEachSayItOnce)
{
    TestSupport::FixtureTree tree;
    tree.directory("home/tester");
    // The stored language is a list, not a text: read at start, before any window exists.
    tree.fileWithContents("settings/Redozu.conf", "[General]\nredozu.language=en, ko\n");
    const std::string path = tree.path("settings/Redozu.conf");
    ZireviDU::OpenedSettings opened =
        ZireviDU::openSettingsFile(QString::fromStdString(path), Platform::systemFileSystem());
    ASSERT_FALSE(opened.problem);
    ASSERT_NE(opened.settingsFile, nullptr);
    auto environment = RedozuApplicationEnvironment::fixture(tree.root(), QDBusConnection(QString()));
    environment.preferences = std::move(opened.preferences);
    environment.settingsFile = opened.settingsFile;
    RedozuApplicationServices services(std::move(environment));
    RedozuMacAppDelegate delegate(services);
    delegate.openDashboardWindow(ZireviDU::RedozuDashboardLaunchDestination::dashboard);

    QMessageBox* notice = shownNotice(services);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QStringLiteral("Settings could not be read"));
    EXPECT_TRUE(notice->informativeText().startsWith(QStringLiteral("A setting in the settings file could not be read.")));
    EXPECT_TRUE(notice->informativeText().contains(QString::fromStdString(path) + QStringLiteral(".unreadable-")));
    dismiss(notice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return services.frame().dialogs().current() == nullptr; }));

    // A folder where the file was: the changes of a burst all fail, and one notice says so, after
    // the confirmation that was open is answered.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    bool cancelled = false;
    QMessageBox* question = services.frame().dialogs().confirmDestructive(
        {QStringLiteral("Move?"), QStringLiteral("Sure?"), QStringLiteral("Move"), QStringLiteral("Cancel")}, [] {},
        [&cancelled] { cancelled = true; });
    for (const char* value : {"a", "ab", "abc"}) {
        services.preferences().setString("redozu.note", value);
        QCoreApplication::processEvents();
    }
    QTest::qWait(50);
    EXPECT_EQ(services.frame().dialogs().current(), question) << "the question stays";
    question->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    EXPECT_TRUE(cancelled);
    notice = shownNotice(services);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QStringLiteral("Settings could not be saved"));
    EXPECT_TRUE(notice->informativeText().endsWith(QString::fromStdString(path)));
    dismiss(notice);
    services.preferences().setString("redozu.note", "abcd");
    QTest::qWait(50);
    EXPECT_EQ(services.frame().dialogs().current(), nullptr) << "said once";
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace RedozuMac
