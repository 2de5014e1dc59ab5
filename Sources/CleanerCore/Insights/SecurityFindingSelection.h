#pragma once

#include "CleanerCore/Insights/BoundedTopN.h"
#include "CleanerCore/Insights/FileInsight.h"
#include "CleanerCore/Insights/FileRecord.h"
#include "Platform/FileSystem/FileSystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace CleanerCore {

// The most important security findings among the records offered one at a time: only the kept
// ones are held, so a walk can offer every record it meets and forget it.
class SecurityFindingSelection {
public:
    explicit SecurityFindingSelection(std::int64_t limit);

    void offer(const FileRecord& record);
    std::size_t keptCount() const { return best_.size(); }

    // The kept findings, listed largest first, each marked for manual review with the identity
    // of the file as it is now.
    std::vector<FileInsight> findings(const Platform::FileSystem& fileSystem) &&;

private:
    struct Candidate {
        FileRecord record;
        std::string detail;
        int priority;
    };

    // Priority, then size, decide who makes the cut.
    static bool prefers(const Candidate& a, const Candidate& b);

    BoundedTopN<Candidate> best_;
};

}  // namespace CleanerCore
