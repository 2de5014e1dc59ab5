#pragma once

#include "CleanerCore/Audit/CleanJournal.h"
#include "CleanerCore/Cleaning/CleanResult.h"
#include "CleanerCore/Model/CleanupCandidate.h"
#include "Platform/Foundation/FailureReason.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ZireviDU {

// How a clean's worker begins the record the clean keeps as it goes (the audit store's opener).
using CleanRecordOpener =
    std::function<std::shared_ptr<CleanerCore::CleanJournal>(const CleanerCore::CleanJournal::Beginning&)>;

// The record a clean runs with. A clean whose record could not be begun is refused: nothing
// moves, and `refusal` says why (the folder and the system's error).
struct CleanRecordStart {
    std::shared_ptr<CleanerCore::CleanJournal> journal;
    std::optional<Platform::FailureReason> refusal;
    // The clean failed after its record was begun: the record stays for the next start's
    // recovery, which alone can tell what moved, so no entry is made of the clean now.
    bool isLeftForRecovery = false;

    // The clean itself, given the record to keep (null without one).
    using Clean = std::function<CleanerCore::CleanResult(CleanerCore::CleanJournal* journal)>;

    // The step every clean takes on its worker: begins the record with `opener` (without an
    // opener, a store that keeps no records, or without candidates, the clean runs without one),
    // refuses the clean when the record cannot be begun, else cleans. Nothing the record or the
    // clean throws leaves the worker: an error no one foresaw refuses the clean with its text,
    // every candidate failed. A record begun before such an error is let go unfinished.
    CleanerCore::CleanResult beginAndClean(const CleanRecordOpener& opener,
                                           const CleanerCore::CleanJournal::Beginning& beginning,
                                           const std::vector<CleanerCore::CleanupCandidate>& candidates,
                                           const Clean& clean);

    // The result of a refused clean: every candidate failed with the refusal.
    CleanerCore::CleanResult refusedResult(const std::vector<CleanerCore::CleanupCandidate>& candidates) const;
};

}  // namespace ZireviDU
