/*
 * Exercises the gate that decides whether a folder may be scanned, an item cleaned or an item put
 * back, using temporary trees that contain real links. The gate reports a refusal by throwing, and
 * the tests turn that into text so that both the reason and the blamed path are compared. A policy
 * is first built from a list of roots, dropping the unusable ones, and items and restore
 * destinations are then judged against those that remain. Some tests repeat their cases with a
 * fault-injecting file system, because the gate can reach its answer by more than one route.
 */
#include "CleanerCore/Safety/CleaningError.h"
#include "CleanerCore/Safety/SafePathPolicy.h"
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

using namespace CleanerCore;
using Platform::FileURL;
using Platform::PlatformKind;
using TestSupport::FixtureTree;

namespace {

const Platform::FileSystem& realFileSystem = Platform::systemFileSystem();

// The outcome of a gate call as text: "ok", or the error's message.
template <typename Call>
std::string outcome(Call call)
{
    // Only CleaningError becomes text. Another kind of exception leaves this helper and fails the
    // test, so an unexpected failure cannot pass for a refusal.
    try {
        call();
        return "ok";
    } catch (const CleaningError& error) {
        // The message is copied into the returned string here, before the caught error goes away.
        return error.what();
    }
}

std::string notAllowed(const std::string& path)
{
    // The expected text comes from the error's own factory, so the tests pin the kind of error and
    // its path, and a change of wording does not break them.
    return CleaningError::pathNotAllowed(path).what();
}

// A macOS-profile tree rooted in a temporary folder, home R/Users/a.
struct MacFixture {
    // Must stay ahead of environment: members are initialised in declaration order, and the
    // initialiser of environment calls into the tree.
    FixtureTree tree;
    Platform::PlatformEnvironment environment = tree.environment(PlatformKind::macOS);
    FileURL home;

    MacFixture()
    {
        // The refused folders are really created, apart from Users/a/missing, so their refusal
        // cannot be put down to absence. The folder real/below exists for the same reason: it
        // makes linkedRoot/below a path that can be reached.
        tree.directory("Users/a/Library/Caches/x/y")
            .directory("Users/a/Library/Mail")
            .directory("Users/b/Library/Caches")
            .directory("Users/Shared/x")
            .directory("Applications/Tool")
            .directory("usr/local")
            .directory("Volumes/Disk/cache")
            .directory("private/var/db")
            .directory("opt/cache")
            .directory("var/root")
            .directory("System/x")
            .file("Users/a/file")
            .directory("Users/a/real")
            .link("Users/a/linkedRoot", tree.path("Users/a/real"))
            .directory("Users/a/real/below");
        // The gate is given both a home and an environment, so the fixture sets the two to the
        // same folder to begin with.
        environment.homeDirectory = tree.path("Users/a");
        home = FileURL::fileURLWithPath(tree.path("Users/a"), true);
    }

    FileURL url(const std::string& relative) const { return FileURL::fileURLWithPath(tree.path(relative)); }
    // Passes home separately from the environment, which lets a test move the home alone and watch
    // the verdict change.
    std::string scanRoot(const std::string& relative, const Platform::FileSystem& fs = realFileSystem) const
    {
        return outcome([&] { SafePathPolicy::validateScanRoot(url(relative), home, fs, environment); });
    }
};

}  // namespace

TEST(SafePathPolicyTests, ScanRootsOutsideTheHomeOrInsideSystemFoldersAreRefused)
{
    MacFixture f;
    // The list covers folders that are too high up, another user's folders, system places,
    // protected mail, a missing folder, a plain file and paths through a link. The expected
    // message names the path with its links followed: Users/a/linkedRoot/below is reported as
    // Users/a/real/below.
    for (const char* refused : {"Users", "Users/a", "Users/b/Library/Caches", "Users/Shared/x", "Applications/Tool",
                                "usr/local", "Volumes/Disk/cache", "private/var", "Users/a/Library/Mail",
                                "Users/a/missing", "Users/a/file", "Users/a/linkedRoot", "Users/a/linkedRoot/below"})
        EXPECT_EQ(f.scanRoot(refused), notAllowed(realFileSystem.resolvingSymlinks(f.tree.path(refused)))) << refused;
    // A default-constructed URL must be refused like any other bad root, and it is reported as
    // "/".
    EXPECT_EQ(outcome([&] { SafePathPolicy::validateScanRoot(FileURL(), f.home, realFileSystem, f.environment); }),
              notAllowed("/"));
    // Without this passing case, a gate that refused everything would satisfy the whole test.
    EXPECT_EQ(f.scanRoot("Users/a/Library/Caches"), "ok");
}

TEST(SafePathPolicyTests, AHomeOutsideTheUsersFolderMakesEveryUsersFolderUnsafe)
{
    // Outside the users' folder, the users' folder itself, or inside the shared folder: every
    // root in a users' folder is unsafe, while a root elsewhere may still pass.
    MacFixture f;
    // Created so that the later refusal of this root cannot come from a missing folder.
    f.tree.directory("Users/Shared/me/Library/Caches");
    for (const char* home : {"var/root", "Users", "Users/Shared", "Users/Shared/me"}) {
        // Only the home argument changes; environment.homeDirectory stays at Users/a. A gate that
        // took the home from the environment instead would let the first root through and fail
        // here.
        f.home = f.url(home).asDirectory();
        EXPECT_EQ(f.scanRoot("Users/a/Library/Caches"),
                  notAllowed(realFileSystem.resolvingSymlinks(f.tree.path("Users/a/Library/Caches"))))
            << home;
        // Asks only for some refusal, even when the home is Users/Shared/me and the root lies
        // inside it.
        EXPECT_NE(f.scanRoot("Users/Shared/me/Library/Caches"), "ok") << home;
        EXPECT_EQ(f.scanRoot("opt/cache"), "ok") << home;
    }
    // The same tree with a proper home passes again, which shows that the refusals came from the
    // home and not from the folders.
    f.home = f.url("Users/a").asDirectory();
    EXPECT_EQ(f.scanRoot("Users/a/Library/Caches"), "ok");
}

TEST(SafePathPolicyTests, CaseInsensitiveVolumesCompareLowerCased)
{
    MacFixture f;
    Platform::FaultInjectingFileSystem unknownCase;
    // Failing from "/" downwards covers the whole temporary tree, so the volume's case rule cannot
    // be read for the root or for the item.
    unknownCase.failBelow(Platform::FileOperation::volume, "/", EIO);  // unreadable: not case-sensitive
    SafePathPolicy policy({f.url("Users/a/Library/Caches")}, f.home, unknownCase, f.environment);
    ASSERT_EQ(policy.allowedRootCount(), 1u);
    // Only the part below the temporary folder is upper-cased. The expected error repeats this
    // spelling, so lower-casing may serve the comparison but must not leak into the reported path.
    const auto upper = FileURL::fileURLWithPath(f.tree.path("USERS/A/LIBRARY/CACHES/x"));
    // The upper-case form lies inside the root's key; it is then refused only because it does not exist.
    EXPECT_EQ(outcome([&] { policy.validate(upper); }),
              CleaningError::unreadableAttributes(f.tree.path("USERS/A/LIBRARY/CACHES/x")).what());
}

TEST(SafePathPolicyTests, ValidatesCleanupItemsAgainstTheAllowedRoots)
{
    MacFixture f;
    // Three links with different targets: linkIn stays inside the root, out leaves it for an
    // ordinary folder, and sys leaves it for a system folder. Each has to be refused for a
    // different reason.
    f.tree.directory("Users/a/Library/Caches/inside")
        .link("Users/a/Library/Caches/linkIn", f.tree.path("Users/a/Library/Caches/inside"))
        .directory("Users/a/Library/Caches/linkIn2")
        .link("Users/a/Library/Caches/out", f.tree.path("opt/cache"))
        .link("Users/a/Library/Caches/sys", f.tree.path("System/x"))
        .file("Users/a/Library/Caches/Library/Keychains/login.keychain-db");
    // Built only after the tree is complete, because a root that does not exist at this point is
    // dropped from the policy.
    SafePathPolicy policy({f.url("Users/a/Library/Caches")}, f.home, realFileSystem, f.environment);
    auto validate = [&](const std::string& relative) { return outcome([&] { policy.validate(f.url(relative)); }); };
    const auto caches = f.tree.path("Users/a/Library/Caches");
    // A root is not an item of its own: only what lies below it can be cleaned, so the allowed
    // folder itself never goes.
    EXPECT_EQ(validate("Users/a/Library/Caches"), notAllowed(caches));
    EXPECT_EQ(validate("Users/a/Library/Caches/x/y"), "ok");
    // The folder behind the link has no y, yet the link is the reason given, so it is met before
    // the missing item.
    EXPECT_EQ(validate("Users/a/Library/Caches/linkIn/y"), CleaningError::symbolicLink(caches + "/linkIn").what());
    // Links are followed before the item is compared with the roots, so the message names the
    // target, opt/cache, and not the link.
    EXPECT_EQ(validate("Users/a/Library/Caches/out"), notAllowed(f.tree.path("opt/cache")));
    // This target lies outside the root too, but the critical-path refusal takes precedence over
    // the plain not-allowed one.
    EXPECT_EQ(validate("Users/a/Library/Caches/sys"), CleaningError::criticalPath(f.tree.path("System/x")).what());
    EXPECT_EQ(validate("Users/a"), CleaningError::criticalPath(f.tree.path("Users/a")).what());
    EXPECT_EQ(validate("System/x"), CleaningError::criticalPath(f.tree.path("System/x")).what());
    // Lies below an allowed root and is refused all the same, because the protected-data rules
    // also match a Library/Keychains pair deeper down.
    const auto keychain = caches + "/Library/Keychains/login.keychain-db";
    EXPECT_EQ(validate("Users/a/Library/Caches/Library/Keychains/login.keychain-db"),
              CleaningError::protectedUserData(keychain).what());
    // The blamed path is the first component that cannot be read, "missing", and not the full path
    // that was asked for.
    EXPECT_EQ(validate("Users/a/Library/Caches/missing/deeper"),
              CleaningError::unreadableAttributes(caches + "/missing").what());
}

TEST(SafePathPolicyTests, PolicyWithoutUsableRootsRefusesEverything)
{
    MacFixture f;
    // One root belongs to another user and the other does not exist. The constructor drops both
    // without throwing, so a caller learns of it only through the count.
    SafePathPolicy policy({f.url("Users/b/Library/Caches"), f.url("Users/a/missing")}, f.home, realFileSystem,
                          f.environment);
    EXPECT_EQ(policy.allowedRootCount(), 0u);
    // An empty root list must mean that nothing is allowed, and never that there is no
    // restriction.
    EXPECT_EQ(outcome([&] { policy.validate(f.url("Users/a/Library/Caches/x")); }),
              notAllowed(f.tree.path("Users/a/Library/Caches/x")));
}

TEST(SafePathPolicyTests, RestoreDestinationsNeedAnExistingParentBelowTheRoot)
{
    MacFixture f;
    f.tree.directory("Users/a/Library/Caches/Library/Mail");
    SafePathPolicy policy({f.url("Users/a/Library/Caches")}, f.home, realFileSystem, f.environment);
    auto restore = [&](const std::string& relative) {
        return outcome([&] { policy.validateRestoreDestination(f.url(relative)); });
    };
    // A restore destination need not exist, but its parent must, so the error names "gone" and not
    // the item.
    EXPECT_EQ(restore("Users/a/Library/Caches/gone/item"),
              CleaningError::unreadableAttributes(f.tree.path("Users/a/Library/Caches/gone")).what());
    // The protected-data rule is not applied to destinations: validate would refuse an item in
    // Library/Mail, while putting one back there passes.
    EXPECT_EQ(restore("Users/a/Library/Caches/Library/Mail/item"), "ok");
    EXPECT_EQ(restore("Users/a/Library/Caches/new"), "ok");
    EXPECT_EQ(restore("Users/a/other"), notAllowed(f.tree.path("Users/a/other")));
}

TEST(SafePathPolicyTests, RealHomeFolder)
{
    auto environment = Platform::PlatformEnvironment::fixture("/", PlatformKind::macOS);
    // A sandboxed process sees its container as the home. The real home is recovered by cutting
    // the path after the user's folder, which leaves "/Users/a".
    environment.homeDirectory = "/Users/a/Library/Containers/com.example/Data";
    EXPECT_EQ(cleanerCoreRealUserHomeDirectory(environment).path(), "/Users/a");
    // A home that does not have the users' folder shape is returned unchanged.
    environment.homeDirectory = "/var/root";
    EXPECT_EQ(cleanerCoreRealUserHomeDirectory(environment).path(), "/var/root");
    // The extraction compares case exactly, so the lower-case "/users/a" yields no home.
    EXPECT_FALSE(cleanerCoreExtractRealUserHome("/users/a"));

    auto linux = Platform::PlatformEnvironment::fixture("/", PlatformKind::linux);
    linux.homeDirectory = "/home/sandboxed/.var/app/x";
    // With the Linux profile the real home comes from its own field; nothing is cut out of the
    // sandbox path.
    linux.realHomeDirectory = "/home/ann";
    EXPECT_EQ(cleanerCoreRealUserHomeDirectory(linux).path(), "/home/ann");
}

TEST(SafePathPolicyTests, LinuxTable)
{
    FixtureTree tree;
    tree.directory("home/tester/.cache/app")
        .directory("home/tester/.ssh/keys")
        .directory("home/other/.cache")
        .directory("var/lib/x")
        .directory("var/tmp/x")
        .directory("opt/x")
        .directory("srv/x");
    const auto environment = tree.environment(PlatformKind::linux);
    const auto home = FileURL::fileURLWithPath(environment.homeDirectory, true);
    auto scanRoot = [&](const std::string& relative) {
        return outcome([&] {
            SafePathPolicy::validateScanRoot(FileURL::fileURLWithPath(tree.path(relative)), home, realFileSystem,
                                             environment);
        });
    };
    EXPECT_EQ(scanRoot("home/tester/.cache"), "ok");
    // Passes although it lies outside the home, while var itself and var/lib/x are refused below.
    // Being under var therefore settles nothing by itself.
    EXPECT_EQ(scanRoot("var/tmp/x"), "ok");
    // These folders all exist in the tree, so each refusal comes from a rule. The last one lies
    // inside the user's own home and is refused for the .ssh component.
    for (const char* refused : {"home", "home/tester", "home/other/.cache", "var/lib/x", "opt/x", "srv/x", "var",
                                "home/tester/.ssh/keys"})
        EXPECT_EQ(scanRoot(refused), notAllowed(tree.path(refused))) << refused;
}

TEST(SafePathPolicyTests, LinuxHomeUnderALinkedHomeFolder)
{
    FixtureTree tree;
    // Models a system where the home folder is itself a link, so the same user folder has two
    // spellings: home/tester and var/home/tester.
    tree.directory("var/home/tester/.cache").link("home", tree.path("var/home"));
    auto environment = tree.environment(PlatformKind::linux);
    // Holds the resolved spelling, var/home, to match the home set next. Spelled through the link,
    // it would not be a leading part of var/home/tester.
    environment.pathGate.usersFolder = realFileSystem.resolvingSymlinks(tree.path("home"));
    environment.homeDirectory = tree.path("var/home/tester");
    const auto home = FileURL::fileURLWithPath(environment.homeDirectory, true);
    EXPECT_EQ(outcome([&] {
                  SafePathPolicy::validateScanRoot(FileURL::fileURLWithPath(tree.path("var/home/tester/.cache")), home,
                                                   realFileSystem, environment);
              }),
              "ok");
}

TEST(SafePathPolicyTests, OneLookupAndTheComponentWalkGiveTheSameAnswers)
{
    // The real file system settles link-free paths in one lookup; the fault-injecting one, unless
    // told to forward those lookups, makes the gate examine each component. Every case must come
    // out the same, refusals with the same reason and path.
    FixtureTree tree;
    const auto environment = tree.environment(PlatformKind::linux);
    const auto root = tree.path("home/tester/.cache");
    tree.file("home/tester/.cache/x/y")
        .directory("home/tester/.cache/inside/deeper")
        .link("home/tester/.cache/linkIn", root + "/inside")
        .link("home/tester/.cache/itemLink", root + "/x/y")
        .link("home/tester/.cache/dangling", root + "/nowhere")
        .directory("home/tester/outside")
        .link("home/tester/.cache/out", tree.path("home/tester/outside"))
        .file("home/tester/.cache/plain")
        .file("home/tester/.cache/.ssh/id_rsa");
    struct Case {
        const char* relative;
        std::string validated;  // "ok" or the refusal of validate
        std::string restored;   // the same for validateRestoreDestination
    };
    // The explicit return type matters: what() points into a temporary error, so the text has to
    // be copied into a string before that error is destroyed.
    const auto link = [](const std::string& path) -> std::string {
        return CleaningError::symbolicLink(path).what();
    };
    const auto unreadable = [](const std::string& path) -> std::string {
        return CleaningError::unreadableAttributes(path).what();
    };
    // Restoring examines the parent and not the item, so "new", "itemLink" and "dangling" pass
    // there although validate refuses them. A link higher up, as in linkIn/deeper, stops both. For
    // plain/x, validate blames the unreadable item, while the restore check blames its parent,
    // which is a file and not a folder. The empty entry stands for the root itself.
    const Case cases[] = {
        {"x/y", "ok", "ok"},
        {"x", "ok", "ok"},
        {"inside/deeper", "ok", "ok"},
        {"new", unreadable(root + "/new"), "ok"},
        {"linkIn/deeper", link(root + "/linkIn"), link(root + "/linkIn")},
        {"itemLink", link(root + "/itemLink"), "ok"},
        {"dangling", link(root + "/dangling"), "ok"},
        {"out", notAllowed(tree.path("home/tester/outside")), notAllowed(tree.path("home/tester/outside"))},
        {"missing/deeper", unreadable(root + "/missing"), unreadable(root + "/missing")},
        {"plain/x", unreadable(root + "/plain/x"), unreadable(root + "/plain")},
        {"", notAllowed(root), notAllowed(root)},
        {".ssh/id_rsa", CleaningError::protectedUserData(root + "/.ssh/id_rsa").what(), "ok"},
    };
    Platform::FaultInjectingFileSystem walking;
    Platform::FaultInjectingFileSystem looking;
    looking.forwardLookupsWithoutLinks();
    const Platform::FileSystem* fileSystems[] = {&realFileSystem, &walking, &looking};
    for (const auto* fileSystem : fileSystems) {
        const SafePathPolicy policy({FileURL::fileURLWithPath(root, true)}, std::nullopt, *fileSystem, environment);
        ASSERT_EQ(policy.allowedRootCount(), 1u);
        for (const auto& c : cases) {
            const auto url = FileURL::fileURLWithPath(tree.path(std::string("home/tester/.cache/") + c.relative));
            EXPECT_EQ(outcome([&] { policy.validate(url); }), c.validated) << c.relative;
            EXPECT_EQ(outcome([&] { policy.validateRestoreDestination(url); }), c.restored) << c.relative;
        }
    }

    // A link-free item is settled by one lookup per check, none of its components examined alone;
    // the walking double examined them all.
    EXPECT_EQ(walking.calls(Platform::FileOperation::statusWithoutAnyLink),
              looking.calls(Platform::FileOperation::statusWithoutAnyLink));
    // A separate policy over the forwarding double, used only to count the lookups that a check
    // costs.
    const SafePathPolicy policy({FileURL::fileURLWithPath(root, true)}, std::nullopt, looking, environment);
    // Cleared after the policy is built, so lookups made during construction are not counted.
    // Forwarding is requested again so that the counts do not depend on whether a reset keeps it.
    looking.reset();
    looking.forwardLookupsWithoutLinks();
    policy.validate(FileURL::fileURLWithPath(root + "/x/y"));
    // The repeated call shows that nothing is remembered between checks: two calls must cost two
    // lookups, since a link could have appeared in between.
    policy.validate(FileURL::fileURLWithPath(root + "/x/y"));
    // The counts hold only where the real file system can settle the root in one lookup. Elsewhere
    // the component walk is the expected route, and only the verdicts above apply.
    if (realFileSystem.statusWithoutAnyLink(root).ok()) {
        EXPECT_EQ(looking.calls(Platform::FileOperation::statusWithoutAnyLink), 2);
        EXPECT_EQ(looking.calls(Platform::FileOperation::status), 0);
    }
}

TEST(SafePathPolicyTests, ARootSwappedForALinkAfterThePolicyWasBuiltIsRefused)
{
    // The root's own components are examined at every call: a root folder that became a link to
    // its old self, or whose parent did, no longer admits anything below it.
    for (const char* swapped : {"home/tester/.cache", "home/tester/.cache/apps"}) {
        FixtureTree tree;
        tree.file("home/tester/.cache/apps/x/y");
        const auto environment = tree.environment(PlatformKind::linux);
        const auto root = tree.path("home/tester/.cache/apps");
        Platform::FaultInjectingFileSystem walking;
        // The cast gives both list entries the same pointer type, without which the loop's type
        // cannot be deduced.
        for (const Platform::FileSystem* fileSystem : {&realFileSystem, static_cast<const Platform::FileSystem*>(&walking)}) {
            // The policy is built while the folder is still real, so the root is accepted. The
            // swap comes afterwards, and only a fresh look at validate time can notice it.
            const SafePathPolicy policy({FileURL::fileURLWithPath(root, true)}, std::nullopt, *fileSystem, environment);
            ASSERT_EQ(policy.allowedRootCount(), 1u);
            std::filesystem::rename(tree.path(swapped), tree.path(swapped) + "-real");
            // The link takes over the old name and leads to the renamed folder, so x/y can still
            // be reached and only the link can cause the refusal.
            std::filesystem::create_directory_symlink(tree.path(swapped) + "-real", tree.path(swapped));
            // The refusal names the resolved path. With .cache swapped it ends in
            // .cache-real/apps/x/y, and with apps swapped in apps-real/x/y.
            EXPECT_EQ(outcome([&] { policy.validate(FileURL::fileURLWithPath(root + "/x/y")); }),
                      notAllowed(tree.path(std::string(swapped) + "-real") +
                                 (std::string(swapped) == "home/tester/.cache" ? "/apps/x/y" : "/x/y")))
                << swapped;
            // Removing a symbolic link leaves its target alone. The folder then gets its old name
            // back, so the second file system starts from the same tree.
            std::filesystem::remove(tree.path(swapped));
            std::filesystem::rename(tree.path(swapped) + "-real", tree.path(swapped));
        }
    }
}
