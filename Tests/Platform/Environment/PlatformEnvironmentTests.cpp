/*
 * Builds environments from a table of variables instead of the process's own, and checks which
 * folders result. HOME and the XDG variables are taken when they hold absolute paths; otherwise
 * the home comes from the password database and the XDG folders from their defaults below the
 * home. The folders are made in a fixture tree, so the expected paths do not depend on the account
 * running the tests.
 */
#include "Platform/Environment/PlatformEnvironment.h"
#include "Support/FixtureTree.h"

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

using Platform::PlatformEnvironment;

namespace {

using Variables = std::map<std::string, std::string>;

// The lookup holds its own copy of the table, so it does not depend on the caller's map staying
// alive. A name not in the table reads as unset, while an empty value is still passed on as an
// empty string.
PlatformEnvironment environmentWith(const Variables& variables)
{
    return PlatformEnvironment::current([variables](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional(found->second);
    });
}

std::string passwordDatabaseHome()
{
    // The entry points into storage that later lookups may overwrite, so the folder is copied into
    // a string at once.
    const auto* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? std::string(entry->pw_dir) : std::string("/");
}

}  // namespace

TEST(PlatformEnvironmentTests, TheHomeAndTheXDGFoldersComeFromTheEnvironment)
{
    TestSupport::FixtureTree tree;
    tree.directory("home/someone").directory("cache-elsewhere");
    const auto home = tree.path("home/someone");
    // The trailing slash on HOME is there to be dropped: the results below are compared with the
    // path without it.
    const auto environment = environmentWith({{"HOME", home + "/"},
                                              {"XDG_CACHE_HOME", tree.path("cache-elsewhere")},
                                              {"XDG_DATA_HOME", home + "/data"},
                                              {"XDG_CONFIG_HOME", "relative/config"},
                                              {"TMPDIR", tree.path("tmp")}});
    EXPECT_EQ(environment.homeDirectory, home);
    // The scans and the folder choosers start from here; it never reverts to the account's home.
    EXPECT_EQ(environment.realHomeDirectory, home);
    EXPECT_EQ(environment.cacheHome, tree.path("cache-elsewhere"));
    EXPECT_EQ(environment.dataHome, home + "/data");
    // The Trash follows XDG_DATA_HOME, here home/data, and not the default data folder.
    EXPECT_EQ(environment.homeTrash(), home + "/data/Trash");
    EXPECT_EQ(environment.configHome, home + "/.config");  // a relative value counts as unset
    EXPECT_EQ(environment.temporaryDirectory, tree.path("tmp"));
}

TEST(PlatformEnvironmentTests, ThePasswordDatabaseAnswersOnlyWithoutAnAbsoluteHome)
{
    struct Case {
        const char* name;
        std::optional<std::string> home;
    };
    const Case cases[] = {{"unset", std::nullopt}, {"empty", ""}, {"relative", "home/someone"}};
    // The same link resolution the environment applies to every home it takes.
    const auto expected = environmentWith({{"HOME", passwordDatabaseHome()}}).homeDirectory;
    for (const auto& c : cases) {
        Variables variables;
        // For the unset case the name stays out of the table altogether, which keeps it distinct
        // from the empty one.
        if (c.home)
            variables["HOME"] = *c.home;
        const auto environment = environmentWith(variables);
        EXPECT_EQ(environment.homeDirectory, expected) << c.name;
        EXPECT_EQ(environment.realHomeDirectory, expected) << c.name;
        EXPECT_EQ(environment.cacheHome, expected + "/.cache") << c.name;
    }
}
