#pragma once

#include "CleanerCore/Model/CleanupCandidate.h"

#include <functional>
#include <memory>
#include <vector>

namespace ZireviDU {

// What the screens measure of a list's candidates (the widths of their rows' texts, say), made on
// the worker that prepares a scan's list and handed over with it, so that the window's thread
// lays a new list out without measuring every row. Only the screens that made it read it.
class CandidateListMeasures {
public:
    virtual ~CandidateListMeasures() = default;
};

// Measures a list's candidates; runs on a worker, so it may use only what it carries.
using CandidateListMeasurer =
    std::function<std::shared_ptr<const CandidateListMeasures>(const std::vector<CleanerCore::CleanupCandidate>&)>;

}  // namespace ZireviDU
