#pragma once

#include "CleanerCore/Audit/CleanJournal.h"
#include "CleanerCore/Cleaning/CleanResult.h"
#include "CleanerCore/Model/CleanupCandidate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZireviDU {

// How a clean's worker begins the record the clean keeps as it goes (the audit store's opener).
using CleanRecordOpener =
    std::function<std::shared_ptr<CleanerCore::CleanJournal>(const CleanerCore::CleanJournal::Beginning&)>;

// The record a clean runs with. A clean whose record could not be begun is refused: nothing
// moves, and `refusal` says why (the folder and the system's error).
struct CleanRecordStart {
    std::shared_ptr<CleanerCore::CleanJournal> journal;
    std::optional<std::string> refusal;

    // Begins the record with `opener`; without an opener (a store that keeps no records) the
    // clean runs without one.
    static CleanRecordStart begin(const CleanRecordOpener& opener, const CleanerCore::CleanJournal::Beginning& beginning);

    // The result of a refused clean: every candidate failed with the refusal.
    CleanerCore::CleanResult refusedResult(const std::vector<CleanerCore::CleanupCandidate>& candidates) const;
};

}  // namespace ZireviDU
