#include "ZireviDU/State/Access/CustomScanFolderStore.h"

#include "CleanerCore/Foundation/LocalizedComparison.h"
#include "ZireviDU/State/Preferences/StoredPreferenceData.h"

#include <algorithm>

namespace ZireviDU {

namespace Stored = StoredPreferenceData;

CustomScanFolderStore::CustomScanFolderStore(Platform::Preferences& defaults, std::string storageKey,
                                             FolderAccessContext context, Clock clock, QObject* parent)
    : QObject(parent), defaults_(defaults), storageKey_(std::move(storageKey)), context_(std::move(context)),
      clock_(clock ? std::move(clock) : Clock(&Platform::Date::now))
{
    auto loaded = load(defaults_, storageKey_);
    folders_ = std::move(loaded.folders);
    lastErrorMessage_ = std::move(loaded.errorMessage);
}

CustomScanFolderStore::LoadResult CustomScanFolderStore::load(Platform::Preferences& defaults, const std::string& key)
{
    const auto backupKey = Stored::backupKey(key);
    if (const auto stored = defaults.data(key)) {
        auto decoded = Stored::decode<std::vector<CustomScanFolder>>(*stored);
        if (decoded.value)
            return {std::move(*decoded.value), std::nullopt};
        defaults.setData(backupKey, *stored);
        defaults.remove(key);
        (void)defaults.synchronize();  // the message tells the user; the backup is best effort
        return {{}, Stored::copy(defaults).customScanFoldersLoadFailedMessage(decoded.failure)};
    }
    // A list set aside earlier comes back when nothing took its place. The backup itself stays
    // until newer damaged data replaces it, so the data the message spoke of is never lost.
    if (const auto backup = defaults.data(backupKey)) {
        auto decoded = Stored::decode<std::vector<CustomScanFolder>>(*backup);
        if (decoded.value && Stored::save(defaults, key, *backup))
            return {std::move(*decoded.value), std::nullopt};
    }
    return {};
}

bool CustomScanFolderStore::addFolder(const Platform::FileURL& picked)
{
    std::optional<CustomScanFolder> made;
    try {
        made = CustomScanFolder::make(picked, context_, clock_());
    } catch (const std::exception& error) {
        publishError(Stored::copy(defaults_).customScanFoldersSaveFailedMessage(Stored::describe(error)));
        return false;
    }
    auto next = folders_;
    std::erase_if(next, [&](const CustomScanFolder& folder) { return folder.fallbackPath == made->fallbackPath; });
    next.push_back(std::move(*made));
    std::stable_sort(next.begin(), next.end(), [](const CustomScanFolder& a, const CustomScanFolder& b) {
        return CleanerCore::localizedStandardCompare(a.displayName, b.displayName) < 0;
    });
    return change(std::move(next));
}

bool CustomScanFolderStore::removeFolder(const CleanerCore::UUID& id)
{
    auto next = folders_;
    if (std::erase_if(next, [&](const CustomScanFolder& folder) { return folder.id == id; }) == 0)
        return false;
    return change(std::move(next));
}

void CustomScanFolderStore::clearError()
{
    publishError(std::nullopt);
}

bool CustomScanFolderStore::change(std::vector<CustomScanFolder> folders)
{
    auto previous = folders_;
    publishFolders(std::move(folders));
    if (!save()) {
        publishFolders(std::move(previous));
        return false;
    }
    publishError(std::nullopt);
    return true;
}

bool CustomScanFolderStore::save()
{
    std::string failure;
    if (auto encoded = Stored::encode(folders_, failure)) {
        const auto saved = Stored::save(defaults_, storageKey_, std::move(*encoded));
        if (saved)
            return true;
        failure = saved.failureDescription;
    }
    publishError(Stored::copy(defaults_).customScanFoldersSaveFailedMessage(failure));
    return false;
}

void CustomScanFolderStore::publishFolders(std::vector<CustomScanFolder> folders)
{
    if (folders == folders_)
        return;
    folders_ = std::move(folders);
    emit foldersChanged();
}

void CustomScanFolderStore::publishError(std::optional<std::string> message)
{
    if (message == lastErrorMessage_)
        return;
    lastErrorMessage_ = std::move(message);
    emit lastErrorMessageChanged();
}

}  // namespace ZireviDU
