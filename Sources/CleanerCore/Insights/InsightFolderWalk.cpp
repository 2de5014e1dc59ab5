#include "CleanerCore/Insights/InsightFolderWalk.h"

#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"
#include "CleanerCore/Foundation/ParallelJobs.h"
#include "CleanerCore/Insights/SecurityFindings.h"
#include "CleanerCore/Safety/CleaningError.h"
#include "CleanerCore/Safety/SafePathPolicy.h"
#include "CleanerCore/Scanning/StorageScannerSkipReason.h"
#include "Platform/FileSystem/DirectoryEnumerator.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

namespace CleanerCore {
namespace {

using Platform::DirectoryEnumerator;
using Platform::FileStatus;
using Platform::FileURL;

std::int64_t bytes(std::uint64_t value)
{
    return static_cast<std::int64_t>(std::min<std::uint64_t>(value, std::numeric_limits<std::int64_t>::max()));
}

// Enumeration errors are held back and reported after everything the walk met itself.
class EnumerationErrors {
public:
    DirectoryEnumerator::ErrorHandler handler()
    {
        return [this](const std::string& path, Platform::SystemError error) {
            items_.push_back(SkippedItem::make(FileURL::fileURLWithPath(path, true), error.description()));
        };
    }
    void appendTo(std::vector<SkippedItem>& skipped) const { skipped.insert(skipped.end(), items_.begin(), items_.end()); }

private:
    std::vector<SkippedItem> items_;
};

FileURL entryURL(const DirectoryEnumerator::Entry& entry)
{
    return FileURL::fileURLWithPath(entry.path, entry.status && entry.status->isDirectory());
}

bool isPackage(const FileURL& url)
{
    return CleanupValidationOptions::isPackageExtension(url.pathExtension());
}

// A walk below `folder` that skips hidden entries; when none can be made, a skipped item with
// `failureReason` instead.
std::optional<DirectoryEnumerator> openWalk(const Platform::FileSystem& fileSystem, const FileURL& folder,
                                            std::string_view failureReason, EnumerationErrors& errors,
                                            std::vector<SkippedItem>& skipped, HelpingThreads& statusReaders)
{
    auto enumerator = DirectoryEnumerator::open(
        fileSystem, folder.standardizedPath(), true, errors.handler(),
        [&statusReaders](std::size_t count, const std::function<void(std::size_t)>& each) {
            statusReaders.run(count, each);
        });
    if (!enumerator) {
        skipped.push_back(SkippedItem::make(folder, std::string(failureReason)));
        return std::nullopt;
    }
    return std::move(*enumerator);
}

// The status of an entry, or none after recording why it could not be read.
const FileStatus* readableStatus(const DirectoryEnumerator::Entry& entry, std::vector<SkippedItem>& skipped)
{
    if (!entry.status) {
        skipped.push_back(SkippedItem::make(entryURL(entry), entry.status.error().description()));
        return nullptr;
    }
    return &*entry.status;
}

// A volume's Trash: ".Trash" (one folder per user inside) or ".Trash-" and a user number.
bool isVolumeTrashName(std::string_view name)
{
    constexpr std::string_view own = ".Trash-";
    if (name == ".Trash")
        return true;
    return name.size() > own.size() && name.starts_with(own) &&
           std::all_of(name.begin() + own.size(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The Trash folders of a walk: the home Trash and every volume's. What is there has been thrown
// away already: it is never offered for review, counted in a folder's size, or matched as a
// duplicate.
class TrashFolders {
public:
    explicit TrashFolders(const Platform::PlatformEnvironment& environment)
        : homeTrash_(Platform::standardizePath(environment.homeTrash()))
    {
    }
    // Whether the folder `url` lies in a Trash or is one.
    bool holds(const FileURL& url) const
    {
        const auto path = url.standardizedPath();
        if (path == homeTrash_ || Platform::isPathInside(path, homeTrash_))
            return true;
        const auto components = url.standardized().pathComponents();
        return std::any_of(components.begin(), components.end(),
                           [](const std::string& component) { return isVolumeTrashName(component); });
    }
    // Whether the folder `url`, met in a walk outside every Trash, is one.
    bool isTrash(const FileURL& url) const
    {
        const auto name = url.lastPathComponent();
        if (isVolumeTrashName(name))
            return true;
        // The home Trash is always named "Trash"; only such a folder needs its whole path compared.
        return name == "Trash" && url.standardizedPath() == homeTrash_;
    }

private:
    std::string homeTrash_;
};

}  // namespace

// Reading the statuses of wide folders is most of a walk's time, nearly all of it in the kernel,
// and it shares out well. As many threads as hash the duplicates help, whatever the load: a
// helper that waits for a core costs the walk nothing (it does that share itself), and any core
// that frees up shortens the walk.
InsightFolderWalk::InsightFolderWalk(const InsightScanContext& context)
    : context_(context), statusReaders_(std::make_unique<HelpingThreads>(ParallelJobs::hashingWorkerCount() - 1))
{
}

bool InsightFolderWalk::safeScanRoot(const FileURL& root, std::vector<SkippedItem>& skipped) const
{
    try {
        SafePathPolicy::validateScanRoot(root, context_.homeDirectory, context_.fileSystem, context_.environment);
    } catch (const CleaningError& error) {
        skipped.push_back(SkippedItem::make(root, error.errorDescription()));
        return false;
    }
    return true;
}

ScanResult InsightFolderWalk::scanRoot(const FileURL& root, PackageInventoryCache& packageCache,
                                       std::int64_t& packageVisitBudget, std::vector<SkippedItem>& skipped) const
{
    std::vector<FileRecord> records;
    auto result = walkRoot(root, packageCache, packageVisitBudget, skipped,
                           [&records](FileRecord&& record) { records.push_back(std::move(record)); });
    result.records = std::move(records);
    return result;
}

ScanResult InsightFolderWalk::walkRoot(const FileURL& root, PackageInventoryCache& packageCache,
                                       std::int64_t& packageVisitBudget, std::vector<SkippedItem>& skipped,
                                       const RecordSink& sink) const
{
    const TrashFolders trash(context_.environment);
    if (trash.holds(root) || !safeScanRoot(root, skipped))
        return {};
    EnumerationErrors errors;
    auto enumerator =
        openWalk(context_.fileSystem, root, StorageScannerSkipReason::couldNotEnumerateFolder, errors, skipped,
                 *statusReaders_);
    if (!enumerator)
        return {};
    const auto limit = context_.configuration.maximumVisitedItemsPerRoot;
    ScanResult result;
    std::int64_t visited = 0;
    while (auto entry = enumerator->next()) {
        if (context_.isCancelled())
            break;
        if (visited + 1 > limit) {
            result.isTruncated = true;
            break;
        }
        ++visited;
        const auto* readable = readableStatus(*entry, skipped);
        if (readable == nullptr || readable->isSymbolicLink())
            continue;
        const auto& status = *readable;
        auto url = entryURL(*entry);
        if (status.isDirectory() && trash.isTrash(url)) {
            enumerator->skipDescendants();
            continue;
        }
        ++result.itemCount;
        if (status.isDirectory()) {
            auto detail = SecurityFindings::reviewDetail(url);
            if (!isPackage(url) && !detail)
                continue;
            enumerator->skipDescendants();
            const auto key = url.standardizedPath();
            auto cached = packageCache.find(key);
            if (cached == packageCache.end())
                cached = packageCache.emplace(key, deepInventory(url, packageVisitBudget, skipped)).first;
            const auto& inventory = cached->second;
            result.byteSize = addingBytes(result.byteSize, inventory.byteSize);
            result.itemCount += inventory.itemCount;
            result.isTruncated = result.isTruncated || inventory.isTruncated;
            if (detail) {
                const auto size = std::max<std::int64_t>({inventory.byteSize, bytes(status.allocatedSize), 0});
                sink({std::move(url), size, size, status.modificationDate, true, status.device, status.inode});
            }
        } else if (status.isRegularFile()) {
            const auto logical = bytes(status.size);
            const auto allocated = bytes(status.allocatedSize);
            if (logical <= 0 && allocated < 1)
                continue;
            result.byteSize = addingBytes(result.byteSize, allocated);
            sink({std::move(url), allocated, logical, status.modificationDate, false, status.device, status.inode});
        }
    }
    errors.appendTo(skipped);
    return result;
}

PackageInventory InsightFolderWalk::deepInventory(const FileURL& folder, std::int64_t& remainingBudget,
                                                  std::vector<SkippedItem>& skipped) const
{
    EnumerationErrors errors;
    auto enumerator =
        openWalk(context_.fileSystem, folder, StorageScannerSkipReason::couldNotEnumeratePackage, errors, skipped,
                 *statusReaders_);
    if (!enumerator)
        return {};
    const auto limit = context_.configuration.maximumVisitedItemsPerRoot;
    PackageInventory inventory;
    std::int64_t visited = 0;
    while (auto entry = enumerator->next()) {
        if (context_.isCancelled())
            break;
        ++visited;
        --remainingBudget;
        if (visited > limit || remainingBudget < 0) {
            inventory.isTruncated = true;
            break;
        }
        const auto* status = readableStatus(*entry, skipped);
        if (status == nullptr || status->isSymbolicLink())
            continue;
        ++inventory.itemCount;
        if (!status->isDirectory())
            inventory.byteSize = addingBytes(inventory.byteSize, bytes(status->allocatedSize));
    }
    errors.appendTo(skipped);
    return inventory;
}

}  // namespace CleanerCore
