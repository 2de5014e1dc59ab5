/*
 * Builds tables of folder names with ranks, one from fixed names and one from the user's own
 * folder settings, and looks paths up in them. The shared table comes from the same folder
 * selection that the insight scanner uses for its roots.
 */
#include "CleanerCore/Insights/KeeperLocationRanks.h"

#include "CleanerCore/Insights/InsightFolders.h"

#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"

#include <algorithm>
#include <optional>

namespace CleanerCore {

KeeperLocationRanks KeeperLocationRanks::macOS()
{
    return KeeperLocationRanks({{"Documents", 0},
                                {"Pictures", 1},
                                {"Movies", 1},
                                {"Music", 1},
                                {"Desktop", 2},
                                {"Downloads", 3},
                                {"Library", 4}});
}

KeeperLocationRanks KeeperLocationRanks::linux(const Platform::XDGUserDirectories& directories)
{
    std::vector<Rule> rules;
    const auto add = [&rules](const std::optional<std::string>& folder, int rank) {
        // Only the last component becomes the rule: a documents folder at /home/u/Work/Papers
        // gives "Papers", which then matches a component of that name anywhere in a path.
        if (folder)
            rules.push_back({Platform::FileURL::fileURLWithPath(*folder).lastPathComponent(), rank});
    };
    add(directories.documents, 0);
    add(directories.pictures, 1);
    add(directories.videos, 1);
    add(directories.music, 1);
    add(directories.desktop, 2);
    add(directories.download, 3);
    rules.push_back({".local", 4});
    return KeeperLocationRanks(std::move(rules));
}

const KeeperLocationRanks& KeeperLocationRanks::current()
{
    // Initialised once, even with several threads calling; later changes to the environment are
    // not picked up.
    static const KeeperLocationRanks table = [] {
        const auto environment = Platform::PlatformEnvironment::current();
        return InsightFolders::forEnvironment(Platform::FileURL::fileURLWithPath(environment.homeDirectory, true),
                                              environment, Platform::systemFileSystem())
            .keeperRanks;
    }();
    return table;
}

int KeeperLocationRanks::rank(const Platform::FileURL& url) const
{
    const auto components = url.standardized().pathComponents();
    // Table order decides, not depth in the path: under the macOS table
    // /Users/u/Downloads/Documents/a.pdf ranks 0, because the Documents rule is tested before the
    // Downloads one.
    for (const auto& rule : rules_)
        if (std::find(components.begin(), components.end(), rule.component) != components.end())
            return rule.rank;
    return unlistedRank;
}

}  // namespace CleanerCore
