/*
 * Reduces two scan reports to five figures, lets a fixed series of rules add at most one card
 * each, then sorts the cards by priority and keeps the first three. A rule's priority is a base
 * number plus a boost of at most 20 taken from its figure, so the rule largely decides the rank
 * and the amount shifts it slightly. A primer card stands in when no rule applies. Nothing is kept
 * between calls.
 */
#include "ZireviDU/Core/Advice/SmartCleanupCoach.h"

#include "CleanerCore/Model/RecordFields.h"
#include "ZireviDU/Core/Advice/StoragePermissionAdvisor.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <algorithm>

namespace ZireviDU::SmartCleanupCoach {
namespace {

using Kind = StorageRecommendation::Kind;

constexpr std::int64_t mebibyte = std::int64_t{1} << 20;
// Duplicates need 512 MiB of waste to earn a card, while large files and downloads need 256 MiB
// each; the limits are inclusive.
constexpr std::int64_t duplicateThreshold = 512 * mebibyte;
constexpr std::int64_t insightListThreshold = 256 * mebibyte;
constexpr double lowFreeFraction = 0.12;
// How far a card's figure can raise it above its band's floor.
constexpr std::int64_t maximumBoost = 20;

// Whole GiB in a byte count, capped at the largest boost.
std::int64_t gibibyteBoost(std::int64_t bytes)
{
    // The shift drops the fraction: 5.9 GiB gives 5, and 40 GiB is capped at 20.
    return std::min(bytes >> 30, maximumBoost);
}

template <typename Files>
std::int64_t totalBytes(const Files& files)
{
    std::int64_t total = 0;
    for (const auto& file : files) {
        total = CleanerCore::addingBytes(total, file.sizeBytes);
    }
    return total;
}

// The figures every rule reads.
struct Figures {
    std::int64_t blocked = 0;
    std::int64_t large = 0;
    std::int64_t downloads = 0;
    std::int64_t wasted = 0;
    std::int64_t reclaimable = 0;
};

Figures figures(const CleanerCore::ScanReport& cleanupReport, const CleanerCore::MacStorageInsightReport& insightReport)
{
    // Both lists are copied into one because the advisor takes a single span. An item skipped in
    // both reports is counted twice.
    std::vector<CleanerCore::SkippedItem> skipped = cleanupReport.skippedItems;
    skipped.insert(skipped.end(), insightReport.skippedItems.begin(), insightReport.skippedItems.end());
    // Filled by position, and the five fields share a type, so the order here must follow the
    // declaration.
    return {
        static_cast<std::int64_t>(StoragePermissionAdvisor::permissionRelatedSkippedItems(skipped).size()),
        totalBytes(insightReport.largeFiles),
        totalBytes(insightReport.downloadFiles),
        insightReport.duplicateWastedBytes(),
        cleanupReport.reclaimableBytes(),
    };
}

// Where a low-disk card sends the user: the cleanup review only when it holds strictly the most.
MacDashboardSection lowDiskDestination(const Figures& figures)
{
    // On a tie the card points away from cleanup: 4 GiB reclaimable and 4 GiB of large files opens
    // the large files. Either way the chosen section holds the largest of the three figures, which
    // is the amount the card shows.
    if (figures.reclaimable > figures.large && figures.reclaimable > figures.downloads) {
        return MacDashboardSection::cleanup;
    }
    return figures.large >= figures.downloads ? MacDashboardSection::largeFiles : MacDashboardSection::downloads;
}

bool isLowOnSpace(const DiskCapacitySnapshot& disk)
{
    // The first test avoids a division by zero and keeps a disk with a total of 0 from counting as
    // low. 50 GB free of 500 is 0.10 and low; 75 GB is 0.15 and not.
    return disk.totalBytes > 0 &&
           static_cast<double>(disk.freeBytes) / static_cast<double>(disk.totalBytes) <= lowFreeFraction;
}

// Builds cards in one language. The button text is derived from the same destination the card
// opens, so label and target cannot disagree.
class CardMaker {
public:
    explicit CardMaker(AppLanguage language) : copy_(language) {}

    const RedozuCopy& copy() const { return copy_; }

    StorageRecommendation operator()(Kind kind, std::string body, std::string detail, MacDashboardSection destination,
                                     std::string_view systemImage, std::int64_t priority) const
    {
        return {kind,
                copy_.smartCleanupTitle(kind),
                std::move(body),
                std::move(detail),
                copy_.smartCleanupOpenSectionCTA(destination),
                std::string(systemImage),
                priority,
                {destination}};
    }

private:
    RedozuCopy copy_;
};

// Higher priority first; then the kind's raw value, then the title.
bool comesFirst(const StorageRecommendation& a, const StorageRecommendation& b)
{
    if (a.priority != b.priority) {
        return a.priority > b.priority;
    }
    // Different kinds can tie: 20 or more blocked items give 880 + 20 = 900, the same as a
    // low-disk card with less than 1 GiB to review.
    if (a.kind != b.kind) {
        return a.id() < b.id();
    }
    return a.title < b.title;
}

constexpr std::size_t shownCards = 3;

}  // namespace

std::vector<StorageRecommendation> recommendations(const CleanerCore::ScanReport& cleanupReport,
                                                   const CleanerCore::MacStorageInsightReport& insightReport,
                                                   const DiskCapacitySnapshot& diskSnapshot,
                                                   const MacAccessPolicy& accessPolicy, AppLanguage language)
{
    const Figures f = figures(cleanupReport, insightReport);
    const CardMaker card(language);
    const RedozuCopy& copy = card.copy();
    std::vector<StorageRecommendation> cards;

    const std::int64_t reviewable = std::max({f.reclaimable, f.large, f.downloads});
    // A nearly full disk with nothing to review gets no card, as there would be no section to send
    // the user to.
    if (isLowOnSpace(diskSnapshot) && reviewable >= 1) {
        const auto destination = lowDiskDestination(f);
        cards.push_back(card(Kind::lowDiskReview,
                             copy.smartCleanupLowDiskBody(copy.smartCleanupSizeDetail(diskSnapshot.freeBytes),
                                                          copy.macDashboardSectionTitle(destination)),
                             copy.smartCleanupSizeDetail(reviewable), destination, "internaldrive.fill",
                             900 + gibibyteBoost(reviewable)));
    }
    if (f.wasted >= duplicateThreshold) {
        cards.push_back(card(Kind::duplicateReview,
                             copy.smartCleanupDuplicatesBody(static_cast<std::int64_t>(insightReport.duplicateGroups.size())),
                             copy.smartCleanupSizeDetail(f.wasted), MacDashboardSection::duplicates, "doc.on.doc.fill",
                             930 + gibibyteBoost(f.wasted)));
    }
    // Missing home access is enough for this card even with no blocked items; its priority is then
    // the bare 880.
    if (f.blocked > 0 || (!accessPolicy.supportsDirectDistributionScans && !accessPolicy.hasHomeAccessBookmark)) {
        cards.push_back(card(Kind::permissionGuide, copy.smartCleanupPermissionBody(f.blocked),
                             copy.smartCleanupPermissionDetail(f.blocked), MacDashboardSection::settings, "lock.fill",
                             880 + std::min(f.blocked, maximumBoost)));
    }
    if (f.reclaimable >= 1) {
        cards.push_back(card(Kind::cleanupReview,
                             copy.smartCleanupCandidatesBody(static_cast<std::int64_t>(cleanupReport.candidates.size())),
                             copy.smartCleanupSizeDetail(f.reclaimable), MacDashboardSection::cleanup, "checklist.checked",
                             830 + gibibyteBoost(f.reclaimable)));
    }
    if (f.large >= insightListThreshold) {
        cards.push_back(card(Kind::largeFileReview,
                             copy.smartCleanupLargeFilesBody(static_cast<std::int64_t>(insightReport.largeFiles.size())),
                             copy.smartCleanupSizeDetail(f.large), MacDashboardSection::largeFiles, "internaldrive",
                             780 + gibibyteBoost(f.large)));
    }
    if (f.downloads >= insightListThreshold) {
        cards.push_back(card(Kind::downloadsReview,
                             copy.smartCleanupDownloadsBody(static_cast<std::int64_t>(insightReport.downloadFiles.size())),
                             copy.smartCleanupSizeDetail(f.downloads), MacDashboardSection::downloads,
                             "arrow.down.circle.fill", 740 + gibibyteBoost(f.downloads)));
    }
    // A permission card alone is enough to suppress the primer.
    if (cards.empty()) {
        cards.push_back(card(Kind::scanPrimer, copy.smartCleanupScanPrimerBody(), copy.smartCleanupScanPrimerDetail(),
                             MacDashboardSection::cleanup, "sparkles", 500));
    }

    // Sorting must precede the cut, as cards are not added in rank order. On a low disk with 40
    // GiB reclaimable, 2 GiB of duplicates and 3 blocked items, the priorities are 920 for low
    // disk, 932 for duplicates, 883 for permissions and 850 for cleanup, so the cleanup card is
    // dropped.
    std::stable_sort(cards.begin(), cards.end(), comesFirst);
    if (cards.size() > shownCards) {
        cards.resize(shownCards);
    }
    return cards;
}

}  // namespace ZireviDU::SmartCleanupCoach
