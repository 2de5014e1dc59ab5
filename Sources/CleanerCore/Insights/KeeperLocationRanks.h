#pragma once

#include "Platform/Environment/XDGUserDirectories.h"
#include "Platform/Foundation/FileURL.h"

#include <string>
#include <vector>

namespace CleanerCore {

// Where a copy of a duplicated file had best stay: folder names tested in order against every
// component of a path (exactly, case-sensitively); the first that matches gives the rank, a lower
// rank is better, and a path matching none ranks with the Desktop.
class KeeperLocationRanks {
public:
    struct Rule {
        std::string component;
        int rank = 0;
        friend bool operator==(const Rule&, const Rule&) = default;
    };

    static constexpr int unlistedRank = 2;

    explicit KeeperLocationRanks(std::vector<Rule> rules) : rules_(std::move(rules)) {}

    // Documents, then the media folders, Desktop, Downloads, Library.
    static KeeperLocationRanks macOS();
    // The same order over the user's own folder names: documents; pictures, videos, music;
    // desktop; download; and ".local" where macOS has Library. A switched-off folder has no rule.
    static KeeperLocationRanks linux(const Platform::XDGUserDirectories& directories);
    // The table of this machine and user, read once on first use.
    static const KeeperLocationRanks& current();

    int rank(const Platform::FileURL& url) const;
    const std::vector<Rule>& rules() const { return rules_; }

private:
    std::vector<Rule> rules_;
};

}  // namespace CleanerCore
