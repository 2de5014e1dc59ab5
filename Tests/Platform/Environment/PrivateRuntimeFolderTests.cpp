/*
 * Puts different things where a private folder is expected and checks whether the folder is used,
 * refused or passed over. The first test leaves the runtime folder empty, so the choice falls on
 * the fallback named after the program and user id, and a bad fallback is an error. The second
 * test spoils the runtime folder instead; the call then still succeeds with the fallback and
 * reports the reason through its last argument. Real modes, links and owners are set on disk, so
 * the cases with another owner need root.
 */
#include "Platform/Environment/PrivateRuntimeFolder.h"
#include "Support/FixtureTree.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Platform::PrivateFolderProblem;

// What may already stand at the fallback folder's place, and whether it is used.
TEST(PrivateRuntimeFolder, UsesOnlyAFolderOfTheUsersClosedToOthers)
{
    TestSupport::FixtureTree tree;
    const uid_t uid = ::getuid();
    // The name the function is expected to build from its arguments: user id 1000 gives
    // redozu-1000 below the tree's root.
    const std::string folder = tree.root() + "/redozu-" + std::to_string(uid);

    // Missing: made private.
    const auto made = Platform::privateRuntimeFolder("", tree.root(), "redozu", uid);
    // Stops the test on failure, because the next line dereferences the result.
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(*made, folder);
    EXPECT_EQ(Platform::privateFolderProblem(folder, uid), PrivateFolderProblem::none);
    // The runtime folder wins when it is a private folder of the user's.
    EXPECT_EQ(*Platform::privateRuntimeFolder(tree.root(), "/nonexistent", "redozu", uid), tree.root());

    struct Case {
        const char* name;
        // Turns the private folder that the loop has just made into the case's situation.
        std::function<void()> plant;
        PrivateFolderProblem problem;
        // The errno value the refusal carries: EPERM when the mode is too open, ENOTDIR when the
        // place holds a link or a file.
        int error;
    };
    // The link's target is itself a folder of the user's with mode 0700, so the link case can be
    // refused only for being a link.
    const std::string elsewhere = tree.root() + "/elsewhere";
    std::filesystem::create_directory(elsewhere);
    ::chmod(elsewhere.c_str(), 0700);
    // Mode 0750 gives the group no write access and is still refused, just as 0777 is.
    const std::vector<Case> cases = {
        {"open to others", [&] { ::chmod(folder.c_str(), 0777); }, PrivateFolderProblem::openToOthers, EPERM},
        {"readable by the group", [&] { ::chmod(folder.c_str(), 0750); }, PrivateFolderProblem::openToOthers, EPERM},
        {"a link to a private folder",
         [&] {
             std::filesystem::remove_all(folder);
             std::filesystem::create_directory_symlink(elsewhere, folder);
         },
         PrivateFolderProblem::link, ENOTDIR},
        {"a file",
         [&] {
             std::filesystem::remove_all(folder);
             std::ofstream(folder) << "x";
         },
         PrivateFolderProblem::notAFolder, ENOTDIR},
    };
    for (const Case& c : cases) {
        // Every case starts from a folder that would be accepted, so the refusal comes from what
        // plant changes. When the last case left a link, remove_all deletes the link and not the
        // folder it leads to.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        ::chmod(folder.c_str(), 0700);
        c.plant();
        EXPECT_EQ(Platform::privateFolderProblem(folder, uid), c.problem) << c.name;
        const auto result = Platform::privateRuntimeFolder("", tree.root(), "redozu", uid);
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.error().code, c.error) << c.name;
    }
    // Another user's folder (only root can make one here).
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    ::chmod(folder.c_str(), 0700);
    // For an ordinary user the first condition is already false, and these two checks are skipped.
    if (uid == 0 && ::chown(folder.c_str(), 65534, 65534) == 0) {
        EXPECT_EQ(Platform::privateFolderProblem(folder, uid), PrivateFolderProblem::otherOwner);
        EXPECT_FALSE(Platform::privateRuntimeFolder("", tree.root(), "redozu", uid).ok());
    }
}

// $XDG_RUNTIME_DIR is checked like the fallback folder: one another user could write to (a 1777
// folder such as /tmp) or owns is passed over for the private fallback, and the caller learns why.
TEST(PrivateRuntimeFolder, PassesOverARuntimeFolderOthersCouldListenIn)
{
    TestSupport::FixtureTree tree;
    const uid_t uid = ::getuid();
    // The second test passes the tree's tmp folder as the base, so the fallback lies below it and
    // apart from the runtime folder being spoiled.
    const std::string fallback = tree.root() + "/tmp/redozu-" + std::to_string(uid);
    std::filesystem::create_directory(tree.root() + "/tmp");
    const std::string runtime = tree.root() + "/runtime";

    struct Case {
        const char* name;
        std::function<void()> plant;
        PrivateFolderProblem problem;
    };
    // The expected problem is the one found at the runtime folder, not at the fallback, which
    // stays usable throughout.
    const std::vector<Case> cases = {
        {"missing", [] {}, PrivateFolderProblem::notAFolder},
        {"shared and sticky (1777)",
         [&] {
             std::filesystem::create_directory(runtime);
             ::chmod(runtime.c_str(), 01777);
         },
         PrivateFolderProblem::openToOthers},
        {"writable by the group",
         [&] {
             std::filesystem::create_directory(runtime);
             ::chmod(runtime.c_str(), 0770);
         },
         PrivateFolderProblem::openToOthers},
        {"a link to a private folder",
         [&] { std::filesystem::create_directory_symlink(tree.root() + "/tmp", runtime); },
         PrivateFolderProblem::link},
        {"another user's (root only)",
         [&] {
             std::filesystem::create_directory(runtime);
             ::chmod(runtime.c_str(), 0700);
             // Only root can give the folder away. For others it is opened to 0777 instead, which
             // is why the expected problem below depends on the user id.
             if (uid != 0 || ::chown(runtime.c_str(), 65534, 65534) != 0) {
                 ::chmod(runtime.c_str(), 0777);  // cannot give it away: still refused, as open
             }
         },
         uid == 0 ? PrivateFolderProblem::otherOwner : PrivateFolderProblem::openToOthers},
    };
    for (const Case& c : cases) {
        // Unlike in the first test, plant starts with nothing at the path, so the missing case
        // needs no action. The fallback is not removed: the first case has it made and the later
        // ones find it in place.
        std::filesystem::remove_all(runtime);
        c.plant();
        // Starts as none, so a call that passed over the folder without giving a reason would fail
        // the comparison below.
        PrivateFolderProblem problem = PrivateFolderProblem::none;
        const auto result = Platform::privateRuntimeFolder(runtime, tree.root() + "/tmp", "redozu", uid, &problem);
        ASSERT_TRUE(result.ok()) << c.name;
        EXPECT_EQ(*result, fallback) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
        // Each reason met here must also have a text to show.
        EXPECT_FALSE(Platform::privateFolderProblemText(problem).empty()) << c.name;
    }
}

}  // namespace
