#include "ZireviDU/State/Preferences/PreferencesChangeNotifier.h"
#include "ZireviDU/State/Preferences/QSettingsPreferences.h"

#include "Support/FixtureTree.h"

#include <QSignalSpy>
#include <QtConcurrent>
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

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
    EXPECT_EQ(preferences.string("redozu.list"), "[]");
    EXPECT_EQ(preferences.data("redozu.list"), std::nullopt);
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

namespace {

// The problems a settings file reported, in order.
struct ProblemLog {
    std::vector<ZireviDU::SettingsFileProblem> problems;
    void follow(QSettingsPreferences& preferences)
    {
        preferences.setProblemHandler([this](const ZireviDU::SettingsFileProblem& problem) { problems.push_back(problem); });
    }
};

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> keptCopies(const TestSupport::FixtureTree& tree)
{
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(tree.root()))
        if (entry.path().filename().string().starts_with("Redozu.conf.unreadable-"))
            copies.push_back(entry.path().string());
    std::sort(copies.begin(), copies.end());
    return copies;
}

}  // namespace

// A value that cannot be read as the program asks (a wrong type, a truncated byte value) reads as
// absent, but first the file is copied aside byte for byte and the problem is reported, once per
// run. A later run keeps its own copy beside the earlier one, which stays as it was.
TEST(QSettingsPreferences, AnUnreadableValueIsKeptAsideOnceAndReported)
{
    struct Case {
        const char* name;
        const char* line;
        std::function<bool(QSettingsPreferences&)> readsAsAbsent;
    };
    const Case cases[] = {
        {"a flag that is a word", "redozu.flag=maybe", [](auto& p) { return !p.boolValue("redozu.flag"); }},
        {"a number with a comma", "redozu.flag=1,5", [](auto& p) { return !p.doubleValue("redozu.flag"); }},
        {"truncated bytes", "redozu.flag=@ByteArray({\"items\":[", [](auto& p) { return !p.data("redozu.flag"); }},
        {"a list for a text", "redozu.flag=en, ko", [](auto& p) { return !p.string("redozu.flag"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::FixtureTree tree;
        const std::string original = std::string("[General]\n") + c.line + "\nredozu.other=x\n";
        tree.fileWithContents("Redozu.conf", original);
        QSettingsPreferences preferences(qPath(tree.path("Redozu.conf")));
        ProblemLog log;
        log.follow(preferences);
        EXPECT_EQ(preferences.string("redozu.other"), "x");
        EXPECT_TRUE(log.problems.empty()) << "a good value reports nothing";

        EXPECT_TRUE(c.readsAsAbsent(preferences));
        ASSERT_EQ(log.problems.size(), 1u);
        EXPECT_EQ(log.problems[0].kind, ZireviDU::SettingsProblemKind::unreadableValue);
        EXPECT_EQ(log.problems[0].detail, QStringLiteral("redozu.flag"));
        EXPECT_EQ(log.problems[0].shownPath(), log.problems[0].keptCopy);
        EXPECT_EQ(keptCopies(tree), std::vector<std::string>{log.problems[0].keptCopy.toStdString()});
        EXPECT_EQ(fileText(log.problems[0].keptCopy.toStdString()), original);

        // Once per run; and overwriting the value now loses nothing.
        EXPECT_TRUE(c.readsAsAbsent(preferences));
        preferences.setBool("redozu.flag", true);
        ASSERT_TRUE(preferences.synchronize());
        EXPECT_EQ(log.problems.size(), 1u);
        EXPECT_EQ(fileText(log.problems[0].keptCopy.toStdString()), original);
    }

    // Two runs over a damaged file: two copies, the first unchanged.
    TestSupport::FixtureTree tree;
    for (const char* word : {"maybe", "perhaps"}) {
        tree.fileWithContents("Redozu.conf", std::string("[General]\nredozu.flag=") + word + "\n");
        QSettingsPreferences run(qPath(tree.path("Redozu.conf")));
        EXPECT_FALSE(run.boolValue("redozu.flag"));
    }
    const auto copies = keptCopies(tree);
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> texts{fileText(copies[0]), fileText(copies[1])};
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"[General]\nredozu.flag=maybe\n", "[General]\nredozu.flag=perhaps\n"}));
}

// The value the copy keeps is dropped from the file, so the next run reads the default quietly and
// keeps no second copy of the whole file; the other values stay.
TEST(QSettingsPreferences, AnUnreadableValueIsDroppedOnceItsCopyIsKept)
{
    TestSupport::FixtureTree tree;
    tree.fileWithContents("Redozu.conf", "[General]\nredozu.flag=maybe\nredozu.other=x\n");
    for (std::size_t run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QSettingsPreferences preferences(qPath(tree.path("Redozu.conf")));
        ProblemLog log;
        log.follow(preferences);
        EXPECT_FALSE(preferences.boolValue("redozu.flag"));
        EXPECT_EQ(preferences.string("redozu.other"), "x");
        EXPECT_EQ(log.problems.size(), run == 0 ? 1u : 0u);
    }
    EXPECT_EQ(keptCopies(tree).size(), 1u);
}

// Saves that fail (a folder, a link to a device where the file was) leave what stands there
// untouched and are reported once, however many changes keep failing, until a save succeeds;
// changes are saved on a later turn without an explicit save, and their failure counts too.
TEST(QSettingsPreferences, AFailedSaveIsReportedOnceUntilASaveSucceeds)
{
    TestSupport::FixtureTree tree;
    const std::string path = tree.path("Redozu.conf");
    QSettingsPreferences preferences(qPath(path));
    ProblemLog log;
    log.follow(preferences);
    preferences.setString("redozu.language", "de");
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree.read("Redozu.conf").find("redozu.language=de") != std::string::npos; }));

    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    for (const char* language : {"fr", "es", "ja", "ko"}) {
        preferences.setString("redozu.language", language);  // a burst of changes
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.problems.empty(); }));
    EXPECT_FALSE(preferences.synchronize());
    QTest::qWait(20);
    ASSERT_EQ(log.problems.size(), 1u);
    EXPECT_EQ(log.problems[0].kind, ZireviDU::SettingsProblemKind::saveFailed);
    EXPECT_EQ(log.problems[0].shownPath(), qPath(path));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(preferences.string("redozu.language"), "ko") << "the change stays in effect";

    std::filesystem::remove(path);
    ASSERT_TRUE(preferences.synchronize());
    EXPECT_NE(tree.read("Redozu.conf").find("redozu.language=ko"), std::string::npos);

    // A new failure after a success is reported again; the link and its device stay as they are.
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/dev/null", path);
    preferences.setString("redozu.language", "en");
    EXPECT_FALSE(preferences.synchronize());
    EXPECT_EQ(log.problems.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    // Gone before the preferences go: with a link there they would leave their last save undone.
    std::filesystem::remove(path);
}
