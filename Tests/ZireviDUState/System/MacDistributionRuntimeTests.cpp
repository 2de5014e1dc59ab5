/*
 * Checks when direct distribution scans are allowed. The first test passes pairs of sandbox
 * entitlement and channel straight to the decision. The second lets the build describe itself,
 * with a path in a fixture tree in place of the Flatpak information file, and so ties the presence
 * of that file to the entitlement.
 */
#include "Support/FixtureTree.h"
#include "ZireviDU/State/System/MacDistributionRuntime.h"

#include <gtest/gtest.h>

namespace ZireviDUStateTests {
namespace {

using ZireviDU::DistributionResources;
using ZireviDU::MacDistributionRuntime;

TEST(MacDistributionRuntime, DirectScansNeedNoSandboxAndTheDeveloperIDChannel)
{
    struct Case {
        std::optional<bool> entitlement;
        // Held as JSON because the channel may be absent or of another type, as the null, number
        // and array rows show.
        nlohmann::json channel;
        bool expected;
    };
    // Case and surrounding white space are ignored in the channel, but a hyphen makes it a
    // different word.
    const Case cases[] = {
        {false, "developerid", true},
        {false, " DeveloperID\n", true},
        {true, "developerid", false},          // the sandboxed variant
        {std::nullopt, "developerid", false},  // a build without the entitlement
        {false, nullptr, false},
        {false, "", false},
        {false, "developer-id", false},
        {false, 1, false},
        {false, nlohmann::json::array({"developerid"}), false},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(MacDistributionRuntime::supportsDirectDistributionScans(
                      DistributionResources{testCase.entitlement, testCase.channel}),
                  testCase.expected)
            << testCase.channel.dump() << " " << testCase.entitlement.value_or(-1);
}

TEST(MacDistributionRuntime, TheDirectBuildIsSandboxedOnlyInsideFlatpak)
{
    TestSupport::FixtureTree tree;
    // No file exists at this path yet, so the build counts as not sandboxed. The resources are
    // read again after the file is written, since this value keeps its first answer.
    const auto direct = DistributionResources::current(tree.path("flatpak-info"));
    EXPECT_EQ(direct.sandboxEntitlement, false);
    EXPECT_TRUE(MacDistributionRuntime::supportsDirectDistributionScans(direct));

    tree.fileWithContents("flatpak-info", "[Application]\nname=io.redozu.Redozu\n");
    const auto flatpak = DistributionResources::current(tree.path("flatpak-info"));
    EXPECT_EQ(flatpak.sandboxEntitlement, true);
    EXPECT_FALSE(MacDistributionRuntime::supportsDirectDistributionScans(flatpak));
}

}  // namespace
}  // namespace ZireviDUStateTests
