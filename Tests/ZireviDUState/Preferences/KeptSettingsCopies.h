#pragma once

#include "Support/FixtureTree.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ZireviDU {

// The copies of "Redozu.conf" kept aside in the fixture's root folder.
inline std::vector<std::string> keptCopies(const TestSupport::FixtureTree& tree)
{
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(tree.root()))
        if (entry.path().filename().string().starts_with("Redozu.conf.unreadable-"))
            copies.push_back(entry.path().string());
    return copies;
}

}  // namespace ZireviDU
