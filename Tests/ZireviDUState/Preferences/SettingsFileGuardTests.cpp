#include "ZireviDU/State/Preferences/SettingsFileGuard.h"

#include "Platform/Preferences/InMemoryPreferences.h"
#include "Support/FixtureTree.h"
#include "ZireviDU/State/Preferences/QSettingsPreferences.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <fstream>
#include <functional>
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

// A file that does not parse is copied aside, byte for byte, before anything can rewrite it; a
// good file and a missing one raise nothing.
TEST(SettingsFileGuard, AnUnreadableFileIsKeptAsideAndReported)
{
    TestSupport::FixtureTree tree;
    const std::string path = tree.root() + "/Redozu.conf";
    EXPECT_FALSE(openSettingsFile(QString::fromStdString(path), Platform::systemFileSystem()).problem);
    std::ofstream(path) << "[General]\nredozu.language=de\n";
    EXPECT_FALSE(openSettingsFile(QString::fromStdString(path), Platform::systemFileSystem()).problem);

    const std::string damaged = std::string("[General]\nredozu.language=de\n\x01\x02 no equals sign\n[trunc");
    {
        std::ofstream file(path, std::ios::binary);
        file << damaged;
    }
    OpenedSettings opened = openSettingsFile(QString::fromStdString(path), Platform::systemFileSystem());
    ASSERT_TRUE(opened.problem.has_value());
    EXPECT_EQ(opened.problem->kind, SettingsFileProblem::Kind::unreadable);
    EXPECT_EQ(contents(opened.problem->keptCopy.toStdString()), damaged);
    EXPECT_NE(dynamic_cast<QSettingsPreferences*>(opened.preferences.get()), nullptr);
}

}  // namespace
}  // namespace ZireviDU
