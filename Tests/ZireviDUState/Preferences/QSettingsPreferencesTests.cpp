#include "ZireviDU/State/Preferences/PreferencesChangeNotifier.h"
#include "ZireviDU/State/Preferences/QSettingsPreferences.h"

#include "Support/FixtureTree.h"

#include <QSignalSpy>
#include <QtConcurrent>
#include <gtest/gtest.h>

#include <filesystem>

using ZireviDU::QSettingsPreferences;

namespace {

QString qPath(const std::string& path)
{
    return QString::fromStdString(path);
}

// A copy of a written settings file under a new name, so the reader parses the text on disk
// instead of the values Qt still holds in memory for the original file.
QString copiedSettingsFile(TestSupport::FixtureTree& tree, const std::string& writtenRelative,
                           const std::string& copyRelative)
{
    tree.fileWithContents(copyRelative, tree.read(writtenRelative));
    return qPath(tree.path(copyRelative));
}

}  // namespace

TEST(QSettingsPreferences, StandardFileLivesInTheConfigHome)
{
    TestSupport::FixtureTree tree;
    const auto environment = tree.environment();
    EXPECT_EQ(QSettingsPreferences::standardFilePath(environment),
              qPath(environment.configHome + "/Redozu/Redozu.conf"));
    const auto configured = Platform::PlatformEnvironment::current([&](const std::string& name) {
        return name == "XDG_CONFIG_HOME" ? std::optional<std::string>(tree.path("config")) : std::nullopt;
    });
    EXPECT_EQ(QSettingsPreferences::standardFilePath(configured), qPath(tree.path("config/Redozu/Redozu.conf")));
}

TEST(QSettingsPreferences, ValuesSurviveTheFileWithTheirTypes)
{
    TestSupport::FixtureTree tree;
    const std::string bytes("[{\"a\":1}]\0\xff\n", 12);
    {
        QSettingsPreferences preferences(qPath(tree.path("config/Redozu/Redozu.conf")));
        preferences.setData("redozu.customScanFolders.v1", bytes);
        preferences.setString("redozu.language", "ko");
        preferences.setString("redozu.note", "@ByteArray(not bytes)");
        preferences.setDouble("redozu.number", 1.5);
        preferences.setBool("redozu.flag", true);
        ASSERT_TRUE(preferences.synchronize());
    }
    QSettingsPreferences reread(copiedSettingsFile(tree, "config/Redozu/Redozu.conf", "copy/Redozu.conf"));
    EXPECT_EQ(reread.data("redozu.customScanFolders.v1"), bytes);
    EXPECT_EQ(reread.string("redozu.customScanFolders.v1"), std::nullopt);
    EXPECT_EQ(reread.string("redozu.language"), "ko");
    EXPECT_EQ(reread.data("redozu.language"), std::nullopt);  // a text is never bytes
    EXPECT_EQ(reread.string("redozu.note"), "@ByteArray(not bytes)");
    EXPECT_EQ(reread.data("redozu.note"), std::nullopt);
    EXPECT_EQ(reread.doubleValue("redozu.number"), 1.5);
    EXPECT_EQ(reread.boolValue("redozu.flag"), true);
}

TEST(QSettingsPreferences, HandEditedValuesReadOnlyAsWhatTheyAre)
{
    TestSupport::FixtureTree tree;
    tree.fileWithContents("Redozu.conf", "[General]\n"
                                         "redozu.list=[]\n"
                                         "redozu.bytes=@ByteArray([])\n"
                                         "redozu.comma=1,5\n"
                                         "redozu.word=yes\n"
                                         "redozu.junk=" + std::string(1 << 20, 'j') + "\n");
    QSettingsPreferences preferences(qPath(tree.path("Redozu.conf")));
    EXPECT_EQ(preferences.data("redozu.list"), std::nullopt);
    EXPECT_EQ(preferences.string("redozu.list"), "[]");
    EXPECT_EQ(preferences.data("redozu.bytes"), "[]");
    EXPECT_EQ(preferences.doubleValue("redozu.comma"), std::nullopt);
    EXPECT_EQ(preferences.boolValue("redozu.word"), std::nullopt);
    EXPECT_EQ(preferences.string("redozu.junk")->size(), std::size_t{1} << 20);
    EXPECT_EQ(preferences.data("redozu.absent"), std::nullopt);
}

TEST(QSettingsPreferences, AnnouncesOnlyRealChanges)
{
    TestSupport::FixtureTree tree;
    QSettingsPreferences preferences(qPath(tree.path("Redozu.conf")));
    ZireviDU::PreferencesChangeNotifier notifier(preferences);
    QSignalSpy changes(&notifier, &ZireviDU::PreferencesChangeNotifier::valueChanged);

    preferences.setString("redozu.language", "ja");
    preferences.setString("redozu.language", "ja");
    preferences.setData("redozu.language", "ja");
    preferences.setDouble("redozu.n", 2);
    preferences.setDouble("redozu.n", 2);
    preferences.remove("redozu.absent");
    preferences.remove("redozu.n");

    ASSERT_EQ(changes.count(), 4);
    EXPECT_EQ(changes.at(0).at(0).toString(), "redozu.language");
    EXPECT_EQ(changes.at(1).at(0).toString(), "redozu.language");
    EXPECT_EQ(changes.at(2).at(0).toString(), "redozu.n");
    EXPECT_EQ(changes.at(3).at(0).toString(), "redozu.n");
}

TEST(QSettingsPreferences, ChangesFromAWorkerArriveOnTheNotifiersThread)
{
    TestSupport::FixtureTree tree;
    QSettingsPreferences preferences(qPath(tree.path("Redozu.conf")));
    ZireviDU::PreferencesChangeNotifier notifier(preferences);
    QSignalSpy changes(&notifier, &ZireviDU::PreferencesChangeNotifier::valueChanged);
    QThread* emittedOn = nullptr;
    QObject::connect(&notifier, &ZireviDU::PreferencesChangeNotifier::valueChanged,
                     [&] { emittedOn = QThread::currentThread(); });

    QtConcurrent::run([&preferences] { preferences.setBool("redozu.flag", true); }).waitForFinished();

    ASSERT_TRUE(changes.count() == 1 || changes.wait(5000));
    EXPECT_EQ(emittedOn, notifier.thread());
}

TEST(QSettingsPreferences, AFileThatCannotBeWrittenFailsTheSaveUntilItCanBe)
{
    TestSupport::FixtureTree tree;
    tree.file("blocked");  // the settings folder is a regular file (CI runs as root: no chmod)
    QSettingsPreferences preferences(qPath(tree.path("blocked/Redozu.conf")));
    preferences.setData("redozu.k", "v");

    const auto failed = preferences.synchronize();
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.failureDescription.find(tree.path("blocked/Redozu.conf")), std::string::npos);
    EXPECT_EQ(preferences.data("redozu.k"), "v");

    std::filesystem::remove(tree.path("blocked"));
    tree.directory("blocked");
    EXPECT_TRUE(preferences.synchronize());
    EXPECT_NE(tree.read("blocked/Redozu.conf").find("redozu.k=@ByteArray(v)"), std::string::npos);
}
