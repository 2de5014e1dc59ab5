/*
 * Searches, filters and groups the cleanup candidates into the sections of a list.
 * `CandidateSearchIndex::make` folds the texts once; `matching` then yields positions in the
 * candidate list, which `indexSections` filters and groups and `materialized` turns into copies of
 * the candidates. `CandidateSearchNarrowing` sits before the index and reuses earlier answers as
 * the search text changes. Positions, not candidates, pass between these steps, so they must all
 * be given the same candidate list, in the order the index was built from. The `sections` overload
 * without an index folds the texts anew on a call with search words.
 */
#include "ZireviDU/Core/Cleanup/CandidateListProjection.h"

#include "ZireviDU/Core/Cleanup/SearchFolding.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

namespace ZireviDU {

using CleanerCore::CleanupCandidate;
using CleanerCore::CleanupCategory;
using CleanerCore::CleanupSafety;

namespace {

// The pieces of a candidate's search text that other candidates share, joined by spaces.
std::string sharedSearchText(const CleanupCandidate& candidate, const CandidateListTextProvider& textProvider)
{
    // Left unfolded here: `make` uses it as a lookup key and folds only what is new, and
    // `searchableText` leaves the folding to its callers.
    std::string text = textProvider.categoryName(candidate.category);
    auto add = [&](const std::string& part) {
        text += ' ';
        text += part;
    };
    add(textProvider.safetyName(candidate.safety));
    add(textProvider.recommendationReason(candidate.recommendationReason()));
    add(textProvider.recommendedAction(candidate.category));
    if (auto summary = textProvider.appCacheContextSummary(candidate.appCacheContext))
        add(*summary);
    return text;
}

// The candidate's own folded pieces joined by spaces, leaving out a piece that another one holds
// whole: whatever occurs in it occurs there too.
std::string ownSearchText(const CleanupCandidate& candidate)
{
    // The path comes first because the other pieces are looked for in it. Folded pieces
    // `/tmp/logs`, `/tmp` and `logs` leave just `/tmp/logs`; with the name `build output` the text
    // becomes `/tmp/logs build output`.
    std::string text = SearchFolding::folded(candidate.url.path());
    const std::string parent = SearchFolding::folded(candidate.url.deletingLastPathComponent().path());
    const std::string name = SearchFolding::folded(candidate.displayName);
    if (!std::string_view(text).starts_with(parent))
        text += ' ' + parent;
    if (text.find(name) == std::string::npos)
        text += ' ' + name;
    return text;
}

bool containsEveryWord(std::string_view foldedText, const std::vector<std::string>& words)
{
    return std::all_of(words.begin(), words.end(),
                       [&](const std::string& word) { return foldedText.find(word) != std::string_view::npos; });
}

}  // namespace

// Builds the index in candidate order, so entry n of `ownEnds` and `sharedOf` belongs to candidate
// n. Own texts are appended to one string without separators; shared texts are stored once per
// distinct text and referred to by number.
CandidateSearchIndex CandidateSearchIndex::make(const std::vector<CleanupCandidate>& candidates,
                                                const CandidateListTextProvider& textProvider)
{
    CandidateSearchIndex index;
    index.ownEnds.reserve(candidates.size());
    index.sharedOf.reserve(candidates.size());
    std::unordered_map<std::string, std::uint32_t> sharedEntries;
    for (const auto& candidate : candidates) {
        index.ownTexts += ownSearchText(candidate);
        index.ownEnds.push_back(index.ownTexts.size());
        // The number offered is the slot the text will take if it is new; for a known text
        // `try_emplace` ignores it and hands back the earlier number. The map key is the unfolded
        // text, so folding runs once per distinct text.
        auto [entry, added] =
            sharedEntries.try_emplace(sharedSearchText(candidate, textProvider),
                                      static_cast<std::uint32_t>(index.sharedTexts.size()));
        if (added)
            index.sharedTexts.push_back(SearchFolding::folded(entry->first));
        index.sharedOf.push_back(entry->second);
    }
    index.ownTexts.shrink_to_fit();
    return index;
}

std::string_view CandidateSearchIndex::ownText(std::size_t position) const
{
    // With own texts of 9 and 4 bytes the ends are 9 and 13, so position 1 covers 9 up to 13.
    const std::size_t begin = position == 0 ? 0 : ownEnds[position - 1];
    return std::string_view(ownTexts).substr(begin, ownEnds[position] - begin);
}

// Gives the positions whose own or shared text holds each word, in the order they were examined;
// different words may be found in different texts. With `among` just those positions are examined,
// so it must contain every possible match. With no words, each examined position matches.
std::vector<std::size_t> CandidateSearchIndex::matching(const std::vector<std::string>& foldedWords,
                                                        const std::vector<std::size_t>* among) const
{
    std::vector<std::size_t> result;
    const std::size_t count = among != nullptr ? among->size() : size();
    result.reserve(count);
    const std::size_t wordCount = foldedWords.size();
    // Per shared text, which words it holds: worked out the first time a candidate needs it.
    enum : std::uint8_t { unknown, absent, present };
    // One row of `wordCount` entries per shared text: with 3 words, the row of shared text 2
    // starts at 6.
    std::vector<std::uint8_t> sharedHolds(sharedTexts.size() * wordCount, unknown);
    std::vector<std::uint8_t> sharedKnown(sharedTexts.size(), 0);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t position = among != nullptr ? (*among)[i] : i;
        const std::uint32_t shared = sharedOf.at(position);
        std::uint8_t* holds = sharedHolds.data() + static_cast<std::size_t>(shared) * wordCount;
        if (sharedKnown[shared] == 0) {
            for (std::size_t word = 0; word < wordCount; ++word)
                holds[word] = sharedTexts[shared].find(foldedWords[word]) != std::string::npos ? present : absent;
            sharedKnown[shared] = 1;
        }
        const std::string_view own = ownText(position);
        bool matches = true;
        // The own text is searched only for words the shared text lacks, and the loop ends at the
        // first word found in neither.
        for (std::size_t word = 0; word < wordCount && matches; ++word)
            matches = holds[word] == present || own.find(foldedWords[word]) != std::string_view::npos;
        if (matches)
            result.push_back(position);
    }
    return result;
}

// True when each earlier word lies inside some later word, so a text holding the later words holds
// the earlier ones too. `ca` to `cache old` narrows; `cache` to `ca` does not, as it can bring new
// matches.
bool CandidateSearchNarrowing::narrows(const std::vector<std::string>& earlier, const std::vector<std::string>& later)
{
    return std::all_of(earlier.begin(), earlier.end(), [&](const std::string& word) {
        return std::any_of(later.begin(), later.end(),
                           [&](const std::string& grown) { return grown.find(word) != std::string::npos; });
    });
}

// Answers from the current result, then from a kept earlier one, then by searching, within the
// current matches if the new words narrow the old. The index is not compared between calls, so
// kept answers hold only while it stays the same. The returned reference is to a member that the
// next call with other words overwrites.
const std::vector<std::size_t>& CandidateSearchNarrowing::matches(const CandidateSearchIndex& index,
                                                                  std::string_view searchText)
{
    auto words = SearchFolding::foldedWords(searchText);
    // `valid_` is tested as well, since equal words alone do not show that `matches_` holds an
    // answer.
    if (valid_ && words == words_)
        return matches_;
    const auto kept = std::find_if(earlier_.begin(), earlier_.end(),
                                   [&words](const EarlierSearch& search) { return search.words == words; });
    if (kept != earlier_.end()) {
        // Copied out and erased before `keepCurrent`, whose insertion at the front would
        // invalidate `kept`; erasing first also frees a place, so no other search is pushed out.
        std::vector<std::size_t> found(kept->matches.begin(), kept->matches.end());
        earlier_.erase(kept);
        keepCurrent();
        matches_ = std::move(found);
    } else {
        std::vector<std::size_t> found =
            valid_ && narrows(words_, words) ? index.matching(words, &matches_) : index.matching(words);
        // Runs after the search, which may read `matches_`, and before `matches_` is replaced, as
        // it stores the old words with their matches.
        keepCurrent();
        matches_ = std::move(found);
    }
    words_ = std::move(words);
    valid_ = true;
    return matches_;
}

void CandidateSearchNarrowing::keepCurrent()
{
    // Positions past what 32 bits hold (never in a home folder's report) are not kept.
    if (!valid_ || (!matches_.empty() && matches_.back() > std::numeric_limits<std::uint32_t>::max()))
        return;
    // Newest first, so the one dropped from the back is the oldest. Checking just the last
    // position for the 32-bit limit is enough, because matches are in ascending order.
    earlier_.insert(earlier_.begin(), {words_, std::vector<std::uint32_t>(matches_.begin(), matches_.end())});
    if (earlier_.size() > keptEarlierSearches)
        earlier_.pop_back();
}

namespace CandidateListProjection {
namespace {

bool passesFilters(const CleanupCandidate& candidate, std::optional<CleanupCategory> categoryFilter,
                   std::optional<CleanupSafety> safetyFilter)
{
    return (!categoryFilter || candidate.category == *categoryFilter) &&
           (!safetyFilter || candidate.safety == *safetyFilter);
}

// One section per case of `Key` that has members, in declaration order (which for safety levels
// is sort-priority order), members in kept order.
template <typename Key, typename KeyOf, typename TitleOf>
void appendGroups(std::vector<CandidateIndexSection>& sections, const std::vector<CleanupCandidate>& candidates,
                  std::vector<std::size_t>& kept, const std::string& idPrefix, KeyOf keyOf, TitleOf titleOf)
{
    constexpr auto keys = CleanerCore::allCases<Key>();
    // Indexed by the enumerator's number without a check, so the cases of `Key` must be numbered
    // from 0 without gaps.
    std::array<std::vector<std::size_t>, keys.size()> members;
    for (const std::size_t position : kept)
        members[static_cast<std::size_t>(keyOf(candidates[position]))].push_back(position);
    for (const auto key : keys) {
        auto& group = members[static_cast<std::size_t>(key)];
        if (!group.empty())
            sections.push_back({idPrefix + std::string(CleanerCore::rawValue(key)), titleOf(key), std::move(group)});
    }
}

std::vector<CandidateIndexSection> grouped(const std::vector<CleanupCandidate>& candidates,
                                           std::vector<std::size_t> kept, CandidateListGroupingMode groupingMode,
                                           const CandidateListTextProvider& textProvider)
{
    std::vector<CandidateIndexSection> sections;
    switch (groupingMode) {
    case CandidateListGroupingMode::flat:
        // No candidates give no section, as in the other groupings, rather than an empty one.
        if (!kept.empty())
            sections.push_back({"flat.all", "", std::move(kept)});
        break;
    case CandidateListGroupingMode::category:
        appendGroups<CleanupCategory>(
            sections, candidates, kept, "category.", [](const CleanupCandidate& c) { return c.category; },
            textProvider.categoryName);
        break;
    case CandidateListGroupingMode::safety:
        appendGroups<CleanupSafety>(
            sections, candidates, kept, "safety.", [](const CleanupCandidate& c) { return c.safety; },
            textProvider.safetyName);
        break;
    }
    return sections;
}

}  // namespace

std::string searchableText(const CleanupCandidate& candidate, const CandidateListTextProvider& textProvider)
{
    return candidate.displayName + ' ' + candidate.url.path() + ' ' + candidate.url.deletingLastPathComponent().path() +
           ' ' + sharedSearchText(candidate, textProvider);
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
    const auto words = SearchFolding::foldedWords(searchText);
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // An empty search is settled first, which spares building and folding the text of each
        // candidate.
        if (words.empty() ||
            containsEveryWord(SearchFolding::folded(searchableText(candidates[i], textProvider)), words))
            matches.push_back(i);
    }
    return materialized(candidates,
                        indexSections(candidates, matches, categoryFilter, safetyFilter, groupingMode, textProvider));
}

std::vector<CandidateListSection> sections(const std::vector<CleanupCandidate>& candidates,
                                           const CandidateSearchIndex& index, std::string_view searchText,
                                           std::optional<CleanupCategory> categoryFilter,
                                           std::optional<CleanupSafety> safetyFilter,
                                           CandidateListGroupingMode groupingMode,
                                           const CandidateListTextProvider& textProvider)
{
    return materialized(candidates, indexSections(candidates, index.matching(SearchFolding::foldedWords(searchText)),
                                                  categoryFilter, safetyFilter, groupingMode, textProvider));
}

// Filters run after the search, so one set of matches can serve several filter and grouping
// choices. A position outside the list makes `at` throw.
std::vector<CandidateIndexSection> indexSections(const std::vector<CleanupCandidate>& candidates,
                                                 const std::vector<std::size_t>& searchMatches,
                                                 std::optional<CleanupCategory> categoryFilter,
                                                 std::optional<CleanupSafety> safetyFilter,
                                                 CandidateListGroupingMode groupingMode,
                                                 const CandidateListTextProvider& textProvider)
{
    std::vector<std::size_t> kept;
    kept.reserve(searchMatches.size());
    for (const std::size_t position : searchMatches) {
        if (passesFilters(candidates.at(position), categoryFilter, safetyFilter))
            kept.push_back(position);
    }
    return grouped(candidates, std::move(kept), groupingMode, textProvider);
}

std::vector<CandidateListSection> materialized(const std::vector<CleanupCandidate>& candidates,
                                               const std::vector<CandidateIndexSection>& sections)
{
    std::vector<CandidateListSection> result;
    result.reserve(sections.size());
    for (const auto& section : sections) {
        // Holds copies, so the sections stay usable after the candidate list changes.
        std::vector<CleanupCandidate> members;
        members.reserve(section.positions.size());
        for (const std::size_t position : section.positions)
            members.push_back(candidates.at(position));
        result.push_back({section.id, section.title, std::move(members)});
    }
    return result;
}

}  // namespace CandidateListProjection
}  // namespace ZireviDU
