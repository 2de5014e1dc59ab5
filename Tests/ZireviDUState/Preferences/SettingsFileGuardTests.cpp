#include "ZireviDU/State/Preferences/SettingsFileGuard.h"

#include "KeptSettingsCopies.h"

#include "Platform/Preferences/InMemoryPreferences.h"
#include "Support/FixtureTree.h"
#include "ZireviDU/State/Preferences/QSettingsPreferences.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace ZireviDU {
namespace {

std::string contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Anything but a regular file at the settings path: the defaults, in memory, nothing written
// there, and a problem to report. A FIFO would block a plain open; this returns at once.
TEST(SettingsFileGuard, SomethingOtherThanAFileGivesTheDefaultsAndTouchesNothing)
{
    TestSupport::FixtureTree tree;
    const std::string path = tree.root() + "/Redozu.conf";
    const std::vector<std::pair<const char*, std::function<void()>>> plants = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a folder", [&] { std::filesystem::create_directory(path); }},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); }},
        {"a link to a good file",
         [&] {
             std::ofstream(tree.root() + "/elsewhere.conf") << "[General]\nredozu.language=de\n";
             std::filesystem::create_symlink(tree.root() + "/elsewhere.conf", path);
         }},
    };
    for (const auto& [name, plant] : plants) {
        std::filesystem::remove_all(path);
        plant();
        const auto planted = std::filesystem::symlink_status(path).type();
        OpenedSettings opened = openSettingsFile(QString::fromStdString(path), Platform::systemFileSystem());
        ASSERT_TRUE(opened.problem.has_value()) << name;
        EXPECT_EQ(opened.problem->kind, SettingsFileProblem::Kind::notARegularFile) << name;
        EXPECT_NE(dynamic_cast<Platform::InMemoryPreferences*>(opened.preferences.get()), nullptr) << name;
        EXPECT_FALSE(opened.preferences->string("redozu.language").has_value()) << name;
        opened.preferences->setString("redozu.language", "ko");
        opened.preferences->synchronize();
        opened.preferences.reset();
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), planted) << name << ": replaced";
    }
    EXPECT_EQ(contents(tree.root() + "/elsewhere.conf"), "[General]\nredozu.language=de\n");
}

// Lines of random bytes, some with an equals sign: Qt parses them into thousands of keys.
std::string repeated(std::string_view text, std::size_t times)
{
    std::string result;
    result.reserve(text.size() * times);
    for (std::size_t index = 0; index < times; ++index)
        result += text;
    return result;
}

std::string garbage(std::size_t size)
{
    std::mt19937 random(45);
    std::string bytes(size, '\0');
    for (auto& byte : bytes)
        byte = static_cast<char>(random() % 7 == 0 ? '\n' : random() % 5 == 0 ? '=' : random() % 256);
    return bytes;
}

// A file that does not parse, or that holds bytes that are not UTF-8 (Qt would write U+FFFD in
// their place), is copied aside byte for byte before anything can rewrite it; then only the
// program's own keys are kept and written back, so garbage never passes for settings and the next
// start finds nothing to copy again. A good file and a missing one raise nothing.
TEST(SettingsFileGuard, ADamagedFileIsKeptAsideUnchangedAndOnlyOwnKeysAreKept)
{
    {
        TestSupport::FixtureTree tree;
        const std::string path = tree.root() + "/Redozu.conf";
        EXPECT_FALSE(openSettingsFile(QString::fromStdString(path), Platform::systemFileSystem()).problem);
        std::ofstream(path) << "[General]\nredozu.language=de\n";
        EXPECT_FALSE(openSettingsFile(QString::fromStdString(path), Platform::systemFileSystem()).problem);
        // Megabytes of three-byte characters: many of them straddle the pieces the check reads.
        std::ofstream(path, std::ios::binary) << "[General]\nredozu.language=de\nother.text=" << repeated("\xED\x95\x9C", 1 << 20) << "\n";
        EXPECT_FALSE(openSettingsFile(QString::fromStdString(path), Platform::systemFileSystem()).problem);
    }
    const struct {
        const char* name;
        std::string bytes;
        std::optional<std::string> language;  // what the setting reads once opened
    } cases[] = {
        {"a line without an equals sign", "[General]\nredozu.language=de\n\x01\x02 no equals sign\n[trunc", "de"},
        {"bytes that are not UTF-8 in a key", "[General]\nredozu.language=de\nredozu.caf\xFF\xFE=1\n", "de"},
        // Qt drops the byte it cannot decode: the value reads, and would be written, changed.
        {"bytes that are not UTF-8 in a value", "[General]\nredozu.language=d\xC3\n", "d"},
        {"megabytes of garbage", garbage(3 << 20), std::nullopt},
        // However large the file, every byte is looked at.
        {"one byte that is not UTF-8 near the end of 20 MiB",
         "[General]\nredozu.language=de\nother.text=" + repeated("a", 20 << 20) + "\xE9" + "tail\n", "de"},
        {"a character cut short at the very end", "[General]\nredozu.language=de\nother.text=\xED\x95", "de"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::FixtureTree tree;
        const std::string path = tree.root() + "/Redozu.conf";
        {
            std::ofstream file(path, std::ios::binary);
            file << c.bytes;
        }
        {
            OpenedSettings opened = openSettingsFile(QString::fromStdString(path), Platform::systemFileSystem());
            ASSERT_TRUE(opened.problem.has_value());
            EXPECT_EQ(opened.problem->kind, SettingsFileProblem::Kind::unreadable);
            EXPECT_TRUE(contents(opened.problem->keptCopy.toStdString()) == c.bytes) << "kept byte for byte";
            ASSERT_NE(dynamic_cast<QSettingsPreferences*>(opened.preferences.get()), nullptr);
            EXPECT_EQ(opened.preferences->string("redozu.language").value_or("(default)"),
                      c.language.value_or("(default)"));
        }
        const QStringList written = QSettings(QString::fromStdString(path), QSettings::IniFormat).allKeys();
        for (const auto& key : written)
            EXPECT_TRUE(key.startsWith("redozu.")) << key.toStdString();
        EXPECT_LT(contents(path).size(), 200u);

        OpenedSettings again = openSettingsFile(QString::fromStdString(path), Platform::systemFileSystem());
        EXPECT_FALSE(again.problem.has_value()) << "the file was written whole";
        EXPECT_EQ(keptCopies(tree).size(), 1u);
    }
}

}  // namespace
}  // namespace ZireviDU
