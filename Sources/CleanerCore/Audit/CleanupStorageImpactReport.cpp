/*
 * Builds a storage report from loose values or from a clean's audit entry, and derives the
 * outstanding bytes and the completed fraction from it. The entry overload only selects and
 * forwards, so negative figures are raised to 0 in one place. The derived figures rely on that and
 * do not check signs again, so a report should come from make rather than be filled in by hand.
 */
#include "CleanerCore/Audit/CleanupStorageImpactReport.h"

#include <algorithm>

namespace CleanerCore {
namespace {

std::int64_t nonNegative(std::int64_t value)
{
    return std::max<std::int64_t>(value, 0);
}

}  // namespace

CleanupStorageImpactReport CleanupStorageImpactReport::make(CleanupAuditSource source,
                                                            std::optional<CleaningMode> mode,
                                                            Platform::Date occurredAt,
                                                            std::int64_t requestedItemCount,
                                                            std::int64_t succeededItemCount,
                                                            std::int64_t failedItemCount, std::int64_t expectedBytes,
                                                            std::int64_t affectedBytes, bool wasCancelled)
{
    // The values are matched to the fields by position. The five figures share one type, so two of
    // them swapped would still compile.
    return CleanupStorageImpactReport{source,
                                      mode,
                                      occurredAt,
                                      nonNegative(requestedItemCount),
                                      nonNegative(succeededItemCount),
                                      nonNegative(failedItemCount),
                                      nonNegative(expectedBytes),
                                      nonNegative(affectedBytes),
                                      wasCancelled};
}

std::optional<CleanupStorageImpactReport> CleanupStorageImpactReport::make(const CleanupAuditEntry& auditEntry)
{
    if (auditEntry.operation != CleanupAuditOperation::clean)
        return std::nullopt;
    return make(auditEntry.source, auditEntry.mode, auditEntry.occurredAt, auditEntry.requestedItemCount,
                auditEntry.succeededItemCount, auditEntry.failedItemCount, auditEntry.requestedBytes,
                auditEntry.affectedBytes, auditEntry.wasCancelled);
}

// With 500 expected and 200 affected, 300 remain; with 700 affected the result is 0, not -200.
std::int64_t CleanupStorageImpactReport::remainingExpectedBytes() const
{
    // Both figures are non-negative, so the difference cannot overflow.
    return std::max<std::int64_t>(expectedBytes - affectedBytes, 0);
}

std::optional<double> CleanupStorageImpactReport::outcomeFraction() const
{
    // Leaving here on 0 also keeps the division below from dividing by zero.
    if (expectedBytes < 1)
        return std::nullopt;
    // Both sides become doubles first, since whole-number division would turn 50 of 200 into 0
    // instead of 0.25. An affected figure above the expected one gives 1.0.
    return std::clamp(static_cast<double>(affectedBytes) / static_cast<double>(expectedBytes), 0.0, 1.0);
}

}  // namespace CleanerCore
