/*
 * Answers which blocked folder, if any, stands in the way of a candidate. The constructor merges
 * the skipped items by standardized path and keeps them sorted longest first; reasonBlocking
 * standardizes the candidate's path the same way and returns the first match.
 */
#include "ZireviDU/State/Cleanup/CleanupAccessBlocking.h"

#include "Platform/Foundation/FileURL.h"

#include <algorithm>
#include <map>
#include <unicode/utf8.h>

namespace ZireviDU {
namespace {

// Characters, not bytes: a root's length as a person would count it.
std::size_t characterCount(const std::string& text)
{
    // Continuation bytes are left out, so "é" in UTF-8, two bytes, counts as one.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !U8_IS_TRAIL(c); }));
}

}  // namespace

CleanupAccessBlocking::CleanupAccessBlocking(const std::vector<CleanerCore::SkippedItem>& accessSkippedItems)
{
    std::map<std::string, std::string> reasons;
    for (const auto& item : accessSkippedItems)
        reasons[item.url.standardized().path()] = item.reason;
    std::vector<std::string> paths;
    for (const auto& [path, reason] : reasons)
        paths.push_back(path);
    for (auto& path : sortAccessBlockedRoots(std::move(paths)))
        roots_.emplace_back(path, reasons[path]);
}

std::optional<std::string> CleanupAccessBlocking::reasonBlocking(const CleanerCore::CleanupCandidate& candidate) const
{
    if (roots_.empty())
        return std::nullopt;
    const auto path = candidate.url.standardized().path();
    // The first match wins: with /data and /data/logs both blocked, a file in /data/logs gets the
    // reason of /data/logs, since that root is longer and comes first.
    for (const auto& [root, reason] : roots_) {
        if (path == root || Platform::isPathInside(path, root))
            return reason;
    }
    return std::nullopt;
}

std::vector<std::string> CleanupAccessBlocking::sortAccessBlockedRoots(std::vector<std::string> paths)
{
    std::stable_sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        const auto lengthA = characterCount(a), lengthB = characterCount(b);
        return lengthA != lengthB ? lengthA > lengthB : a < b;
    });
    return paths;
}

}  // namespace ZireviDU
