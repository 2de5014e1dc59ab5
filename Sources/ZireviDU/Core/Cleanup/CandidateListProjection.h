#pragma once

#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Model/CleanupCategory.h"
#include "CleanerCore/Model/CleanupSafety.h"
#include "ZireviDU/Core/Cleanup/CandidateListGroupingMode.h"
#include "ZireviDU/Core/Cleanup/CandidateListTextProvider.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZireviDU {

// One visible group of the candidate list.
struct CandidateListSection {
    std::string id;     // "flat.all", "category.<raw value>" or "safety.<raw value>"
    std::string title;  // empty for the flat section
    std::vector<CleanerCore::CleanupCandidate> candidates;  // in input order

    friend bool operator==(const CandidateListSection&, const CandidateListSection&) = default;
};

// One visible group of the candidate list as positions into the list's candidates, so that a
// keystroke copies no candidate.
struct CandidateIndexSection {
    std::string id;
    std::string title;
    std::vector<std::size_t> positions;  // ascending

    friend bool operator==(const CandidateIndexSection&, const CandidateIndexSection&) = default;
};

// The folded search texts of a list of candidates, made once per report and interface language so
// that a keystroke folds only the typed words. A search word holds no white space, so it occurs in
// a candidate's joined text exactly when it occurs in one of the joined pieces: the pieces many
// candidates share (category, safety, reason, action, app-cache summary) are kept once and tested
// once per search, and each candidate keeps only its own pieces (its path, its name unless the path
// holds it, its parent folder unless that begins the path), back to back in one buffer.
struct CandidateSearchIndex {
    std::string ownTexts;
    std::vector<std::size_t> ownEnds;         // candidate i's own text ends at ownEnds[i]
    std::vector<std::string> sharedTexts;     // distinct folded shared pieces, joined by spaces
    std::vector<std::uint32_t> sharedOf;      // candidate i's entry in sharedTexts

    static CandidateSearchIndex make(const std::vector<CleanerCore::CleanupCandidate>& candidates,
                                     const CandidateListTextProvider& textProvider);

    std::size_t size() const { return ownEnds.size(); }
    std::string_view ownText(std::size_t position) const;

    // The positions whose text holds every folded word, ascending; only among `among` (ascending)
    // when given. No words: every position.
    std::vector<std::size_t> matching(const std::vector<std::string>& foldedWords,
                                      const std::vector<std::size_t>* among = nullptr) const;
};

// The matches of the last search over one index, kept so that a search that only adds to the
// previous one (every earlier word lies within a word of the new search, as typing grows a word or
// adds one) looks only among the earlier matches: a text holding each new word holds each earlier
// one too, whatever the folding did to them, so the result is the same as a full search. The few
// searches before it are kept too, so erasing back to one of them (Backspace after a word, a typo
// taken back) takes its matches again instead of searching every candidate.
class CandidateSearchNarrowing {
public:
    // How many searches before the last one are kept.
    static constexpr std::size_t keptEarlierSearches = 6;

    // The positions of `index` matching `searchText`, ascending.
    const std::vector<std::size_t>& matches(const CandidateSearchIndex& index, std::string_view searchText);
    // Forget the kept matches (a new index).
    void reset()
    {
        valid_ = false;
        earlier_.clear();
    }

    // Whether every word of `earlier` occurs within some word of `later`.
    static bool narrows(const std::vector<std::string>& earlier, const std::vector<std::string>& later);

private:
    struct EarlierSearch {
        std::vector<std::string> words;
        std::vector<std::uint32_t> matches;  // half the memory of the positions they stand for
    };

    void keepCurrent();

    bool valid_ = false;
    std::vector<std::string> words_;
    std::vector<std::size_t> matches_;
    std::vector<EarlierSearch> earlier_;  // most recent first
};

// Turns a report's candidates into the visible sections: category filter, safety filter and
// search, then grouping. Pure; callable from any thread.
namespace CandidateListProjection {

std::vector<CandidateListSection> sections(const std::vector<CleanerCore::CleanupCandidate>& candidates,
                                           std::string_view searchText,
                                           std::optional<CleanerCore::CleanupCategory> categoryFilter,
                                           std::optional<CleanerCore::CleanupSafety> safetyFilter,
                                           CandidateListGroupingMode groupingMode,
                                           const CandidateListTextProvider& textProvider);

// The same sections with the search texts taken from `index`, made over the same candidates with
// the same provider.
std::vector<CandidateListSection> sections(const std::vector<CleanerCore::CleanupCandidate>& candidates,
                                           const CandidateSearchIndex& index, std::string_view searchText,
                                           std::optional<CleanerCore::CleanupCategory> categoryFilter,
                                           std::optional<CleanerCore::CleanupSafety> safetyFilter,
                                           CandidateListGroupingMode groupingMode,
                                           const CandidateListTextProvider& textProvider);

// The sections of the candidates at `searchMatches` (ascending positions into `candidates`) that
// pass the filters, as positions.
std::vector<CandidateIndexSection> indexSections(const std::vector<CleanerCore::CleanupCandidate>& candidates,
                                                 const std::vector<std::size_t>& searchMatches,
                                                 std::optional<CleanerCore::CleanupCategory> categoryFilter,
                                                 std::optional<CleanerCore::CleanupSafety> safetyFilter,
                                                 CandidateListGroupingMode groupingMode,
                                                 const CandidateListTextProvider& textProvider);

// The sections holding copies of the candidates at the sections' positions.
std::vector<CandidateListSection> materialized(const std::vector<CleanerCore::CleanupCandidate>& candidates,
                                               const std::vector<CandidateIndexSection>& sections);

// Every white-space separated word of the search occurs in the candidate's texts (name, path,
// parent folder, category, safety, reason, action, app-cache summary), ignoring case and
// diacritics. No words: every candidate matches.
bool matchesSearch(const CleanerCore::CleanupCandidate& candidate, std::string_view searchText,
                   const CandidateListTextProvider& textProvider);

// The candidate's texts joined with one space, unfolded.
std::string searchableText(const CleanerCore::CleanupCandidate& candidate,
                           const CandidateListTextProvider& textProvider);

}  // namespace CandidateListProjection

}  // namespace ZireviDU
