#include "ZireviDU/Core/Cleanup/CandidateListProjection.h"

#include "ZireviDU/Core/Cleanup/SearchFolding.h"

#include <algorithm>
#include <array>

namespace ZireviDU {

using CleanerCore::CleanupCandidate;
using CleanerCore::CleanupCategory;
using CleanerCore::CleanupSafety;

CandidateSearchIndex CandidateSearchIndex::make(const std::vector<CleanupCandidate>& candidates,
                                                const CandidateListTextProvider& textProvider)
{
    CandidateSearchIndex index;
    index.foldedTexts.reserve(candidates.size());
    for (const auto& candidate : candidates)
        index.foldedTexts.push_back(
            SearchFolding::folded(CandidateListProjection::searchableText(candidate, textProvider)));
    return index;
}

namespace CandidateListProjection {
namespace {

bool containsEveryWord(std::string_view foldedText, const std::vector<std::string>& words)
{
    return std::all_of(words.begin(), words.end(),
                       [&](const std::string& word) { return foldedText.find(word) != std::string_view::npos; });
}

bool passesFilters(const CleanupCandidate& candidate, std::optional<CleanupCategory> categoryFilter,
                   std::optional<CleanupSafety> safetyFilter)
{
    return (!categoryFilter || candidate.category == *categoryFilter) &&
           (!safetyFilter || candidate.safety == *safetyFilter);
}

// One section per case of `Key` that has members, in declaration order (which for safety levels
// is sort-priority order), members in kept order.
template <typename Key, typename KeyOf, typename TitleOf>
void appendGroups(std::vector<CandidateListSection>& sections, std::vector<CleanupCandidate>& kept,
                  const std::string& idPrefix, KeyOf keyOf, TitleOf titleOf)
{
    constexpr auto keys = CleanerCore::allCases<Key>();
    std::array<std::vector<CleanupCandidate>, keys.size()> members;
    for (auto& candidate : kept)
        members[static_cast<std::size_t>(keyOf(candidate))].push_back(std::move(candidate));
    for (const auto key : keys) {
        auto& group = members[static_cast<std::size_t>(key)];
        if (!group.empty())
            sections.push_back({idPrefix + std::string(CleanerCore::rawValue(key)), titleOf(key), std::move(group)});
    }
}

std::vector<CandidateListSection> grouped(std::vector<CleanupCandidate> kept, CandidateListGroupingMode groupingMode,
                                          const CandidateListTextProvider& textProvider)
{
    std::vector<CandidateListSection> sections;
    switch (groupingMode) {
    case CandidateListGroupingMode::flat:
        if (!kept.empty())
            sections.push_back({"flat.all", "", std::move(kept)});
        break;
    case CandidateListGroupingMode::category:
        appendGroups<CleanupCategory>(
            sections, kept, "category.", [](const CleanupCandidate& c) { return c.category; },
            textProvider.categoryName);
        break;
    case CandidateListGroupingMode::safety:
        appendGroups<CleanupSafety>(
            sections, kept, "safety.", [](const CleanupCandidate& c) { return c.safety; }, textProvider.safetyName);
        break;
    }
    return sections;
}

// Filters, then searches with `foldedTextOf(i)` for the candidate at position i.
template <typename FoldedTextOf>
std::vector<CandidateListSection> project(const std::vector<CleanupCandidate>& candidates,
                                          std::string_view searchText, std::optional<CleanupCategory> categoryFilter,
                                          std::optional<CleanupSafety> safetyFilter,
                                          CandidateListGroupingMode groupingMode,
                                          const CandidateListTextProvider& textProvider, FoldedTextOf foldedTextOf)
{
    const auto words = SearchFolding::foldedWords(searchText);
    std::vector<CleanupCandidate> kept;
    kept.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const auto& candidate = candidates[i];
        if (passesFilters(candidate, categoryFilter, safetyFilter) &&
            (words.empty() || containsEveryWord(foldedTextOf(i), words)))
            kept.push_back(candidate);
    }
    return grouped(std::move(kept), groupingMode, textProvider);
}

}  // namespace

std::string searchableText(const CleanupCandidate& candidate, const CandidateListTextProvider& textProvider)
{
    std::string text = candidate.displayName;
    auto add = [&](const std::string& part) {
        text += ' ';
        text += part;
    };
    add(candidate.url.path());
    add(candidate.url.deletingLastPathComponent().path());
    add(textProvider.categoryName(candidate.category));
    add(textProvider.safetyName(candidate.safety));
    add(textProvider.recommendationReason(candidate.recommendationReason()));
    add(textProvider.recommendedAction(candidate.category));
    if (auto summary = textProvider.appCacheContextSummary(candidate.appCacheContext))
        add(*summary);
    return text;
}

bool matchesSearch(const CleanupCandidate& candidate, std::string_view searchText,
                   const CandidateListTextProvider& textProvider)
{
    const auto words = SearchFolding::foldedWords(searchText);
    return words.empty() || containsEveryWord(SearchFolding::folded(searchableText(candidate, textProvider)), words);
}

std::vector<CandidateListSection> sections(const std::vector<CleanupCandidate>& candidates,
                                           std::string_view searchText, std::optional<CleanupCategory> categoryFilter,
                                           std::optional<CleanupSafety> safetyFilter,
                                           CandidateListGroupingMode groupingMode,
                                           const CandidateListTextProvider& textProvider)
{
    return project(candidates, searchText, categoryFilter, safetyFilter, groupingMode, textProvider,
                   [&](std::size_t i) { return SearchFolding::folded(searchableText(candidates[i], textProvider)); });
}

std::vector<CandidateListSection> sections(const std::vector<CleanupCandidate>& candidates,
                                           const CandidateSearchIndex& index, std::string_view searchText,
                                           std::optional<CleanupCategory> categoryFilter,
                                           std::optional<CleanupSafety> safetyFilter,
                                           CandidateListGroupingMode groupingMode,
                                           const CandidateListTextProvider& textProvider)
{
    return project(candidates, searchText, categoryFilter, safetyFilter, groupingMode, textProvider,
                   [&](std::size_t i) -> std::string_view { return index.foldedTexts.at(i); });
}

}  // namespace CandidateListProjection
}  // namespace ZireviDU
