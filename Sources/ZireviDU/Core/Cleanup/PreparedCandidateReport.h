#pragma once

#include "CleanerCore/Model/CleanupSelectionPreview.h"
#include "CleanerCore/Model/ScanReport.h"
#include "ZireviDU/Core/Cleanup/CleanupCategorySummary.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ZireviDU {

// What a selection of candidates amounts to, as the cleanup screens show it.
struct CandidateSelectionSummary {
    std::int64_t count = 0;
    std::int64_t bytes = 0;
    bool containsNonSafe = false;
    CleanerCore::CleanupSelectionPreview preview;

    // Over candidates held elsewhere: a large selection is summed without copying it.
    static CandidateSelectionSummary of(const std::vector<const CleanerCore::CleanupCandidate*>& selected);
};

// A scan's report made ready for the cleanup screens away from the main thread, so that
// installing it there only moves: the snoozed candidates set aside, the rest indexed by id and
// summed by category, and those selected by default with what that selection amounts to.
class PreparedCandidateReport {
public:
    // `report`'s candidates whose ids are in `snoozedIDs` are set aside; the rest keep their order.
    static PreparedCandidateReport make(CleanerCore::ScanReport report, std::unordered_set<std::string> snoozedIDs);

    // The positions of `candidates` by id.
    static std::unordered_map<std::string, std::size_t> indexOf(const std::vector<CleanerCore::CleanupCandidate>& candidates);

    // The report as scanned, the candidates set aside back in their places; for preparing it
    // again when the snoozes changed meanwhile.
    CleanerCore::ScanReport scannedReport() &&;

    const std::unordered_set<std::string>& snoozedIDs() const { return snoozedIDs_; }
    // The ids of the candidates set aside.
    std::unordered_set<std::string> hiddenIDs() const;

    CleanerCore::ScanReport report;  // without the candidates set aside
    std::unordered_map<std::string, std::size_t> indexByID;  // into report.candidates
    std::vector<CleanupCategorySummary> categorySummaries;
    std::unordered_set<std::string> defaultSelection;
    std::vector<std::uint8_t> defaultSelectedAt;  // per position of report.candidates: 1 when selected
    CandidateSelectionSummary defaultSelectionSummary;

private:
    std::unordered_set<std::string> snoozedIDs_;
    // With their positions in the scanned report.
    std::vector<std::pair<std::size_t, CleanerCore::CleanupCandidate>> setAside_;
};

}  // namespace ZireviDU
