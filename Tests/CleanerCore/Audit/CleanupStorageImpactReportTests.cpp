/*
 * Checks the figures derived from one audit entry: bytes moved to the Trash, bytes recovered, what
 * is left of the request and the fraction done. Entries start from a shared fixture, and a small
 * helper overwrites the mode and the two byte counts, so table rows differ just in what they test.
 * The report comes back as an optional, which the table tests dereference at once because a clean
 * yields one.
 */
#include "AuditFixtures.h"

#include "CleanerCore/Audit/CleanupStorageImpactReport.h"

#include <gtest/gtest.h>

using namespace CleanerCore;
using namespace AuditFixtures;

namespace {

CleanupAuditEntry clean(std::optional<CleaningMode> mode, std::int64_t requestedBytes, std::int64_t affectedBytes)
{
    auto entry = entryAt(100);
    entry.mode = mode;
    entry.requestedBytes = requestedBytes;
    entry.affectedBytes = affectedBytes;
    return entry;
}

}  // namespace

TEST(CleanupStorageImpactReportTests, OnlyCleansHaveAReport)
{
    auto entry = entryAt(100);
    entry.operation = CleanupAuditOperation::restore;
    EXPECT_FALSE(CleanupStorageImpactReport::make(entry).has_value());
    EXPECT_TRUE(CleanupStorageImpactReport::make(entryAt(100)).has_value());
}

TEST(CleanupStorageImpactReportTests, SplitsTrashMovesFromRecoveredStorage)
{
    struct Case {
        const char* name;
        std::optional<CleaningMode> mode;
        std::int64_t movedToTrash;
        std::int64_t recovered;
    };
    // The same 5000 bytes are pending while they sit in the Trash and recovered once deleted.
    // Without a mode they count as neither, though the outcome stays 5000.
    const Case cases[] = {
        {"Trash", CleaningMode::moveToTrash, 5000, 0},
        {"deletion", CleaningMode::deletePermanently, 0, 5000},
        {"no mode", std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        const auto report = *CleanupStorageImpactReport::make(clean(c.mode, 5000, 5000));
        EXPECT_EQ(report.outcomeBytes(), 5000) << c.name;
        EXPECT_EQ(report.movedToTrashBytes(), c.movedToTrash) << c.name;
        EXPECT_EQ(report.pendingRecoveryBytes(), c.movedToTrash) << c.name;
        EXPECT_EQ(report.storageRecoveredBytes(), c.recovered) << c.name;
        EXPECT_EQ(report.actualRecoveredBytes(), c.recovered) << c.name;
    }
}

TEST(CleanupStorageImpactReportTests, RemainingBytesAndFraction)
{
    struct Case {
        std::int64_t requested;
        std::int64_t affected;
        std::int64_t remaining;
        std::optional<double> fraction;
    };
    // Affected bytes may exceed the request: 1500 of 1000 leaves 0 and a fraction held at 1.0. A
    // request of 0 has no fraction, as there is nothing to divide by; 1000 of 4000 leaves 3000 and
    // gives 0.25.
    const Case cases[] = {
        {1000, 1500, 0, 1.0},
        {0, 700, 0, std::nullopt},
        {4000, 1000, 3000, 0.25},
        {-10, -20, 0, std::nullopt},  // negative figures of a damaged file are raised to 0
    };
    for (const auto& c : cases) {
        const auto report = *CleanupStorageImpactReport::make(clean(CleaningMode::moveToTrash, c.requested, c.affected));
        EXPECT_EQ(report.remainingExpectedBytes(), c.remaining) << c.requested;
        EXPECT_EQ(report.outcomeFraction(), c.fraction) << c.requested;
    }
}

TEST(CleanupStorageImpactReportTests, RaisesNegativeFiguresToZero)
{
    auto entry = clean(CleaningMode::moveToTrash, -1, -2);
    entry.requestedItemCount = -3;
    entry.succeededItemCount = -4;
    entry.failedItemCount = -5;
    const auto report = *CleanupStorageImpactReport::make(entry);
    // The zeros stand in for the two byte figures and three item counts set negative above.
    EXPECT_EQ(report, CleanupStorageImpactReport::make(entry.source, entry.mode, entry.occurredAt, 0, 0, 0, 0, 0,
                                                       entry.wasCancelled));
    EXPECT_EQ(report.movedToTrashBytes(), 0);
}
