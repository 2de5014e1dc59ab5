/*
 * Keeps the user's scan folders in memory and mirrors them to preferences. Both edits prepare a
 * changed copy of the list and pass it to change(), which publishes it, saves it and rolls back if
 * saving fails. Failures reach the user through publishError(), and a successful change clears the
 * message.
 */
#include "ZireviDU/State/Access/CustomScanFolderStore.h"

#include "CleanerCore/Foundation/LocalizedComparison.h"
#include "ZireviDU/Core/Copy/StoredDataFaultCopy.h"
#include "ZireviDU/State/Preferences/StoredPreferenceData.h"

#include <algorithm>

namespace ZireviDU {

namespace Stored = StoredPreferenceData;

CustomScanFolderStore::CustomScanFolderStore(Platform::Preferences& defaults, std::string storageKey,
                                             FolderAccessContext context, Clock clock, QObject* parent)
    : PreferenceStore(defaults, std::move(storageKey), parent), context_(std::move(context)),
      clock_(clock ? std::move(clock) : Clock(&Platform::Date::now))
{
    // The accessor needs `this->` because the parameter of the same name hides it and has already
    // been moved from.
    auto loaded = Stored::load<std::vector<CustomScanFolder>>(defaults, this->storageKey(),
                                                              Stored::BackupRecovery::restoreDecodableBackup);
    // Assigned without foldersChanged(), as nothing can be connected during construction. Value
    // and fault are tested separately, so a load giving both fills the list and shows the message.
    if (loaded.value)
        folders_ = std::move(*loaded.value);
    // Why and where the copy is, in the person's words (never the JSON reader's).
    if (loaded.fault)
        publishError(copy().customScanFoldersLoadFailedMessage(StoredDataFaultCopy::storedValueWhyAndWhere(copy(), *loaded.fault)));
}

bool CustomScanFolderStore::addFolder(const Platform::FileURL& picked)
{
    std::optional<CustomScanFolder> made;
    try {
        // Throws when the folder is refused. Nothing has been changed at this point, so there is
        // nothing to undo.
        made = CustomScanFolder::make(picked, context_, clock_());
    } catch (const std::exception& error) {
        publishError(copy().customScanFoldersSaveFailedMessage(Stored::describe(error)));
        return false;
    }
    auto next = folders_;
    // Removing the entry with the same path first means that picking a folder twice leaves one
    // entry, the newer one.
    std::erase_if(next, [&](const CustomScanFolder& folder) { return folder.fallbackPath == made->fallbackPath; });
    next.push_back(std::move(*made));
    // Being stable, the sort puts a new folder after existing ones whose names compare equal.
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

bool CustomScanFolderStore::change(std::vector<CustomScanFolder> folders)
{
    // save() writes folders_, so the new list has to be published before it. When the save fails,
    // listeners therefore see foldersChanged() twice, for the new list and then for the old one.
    auto previous = folders_;
    publishFolders(std::move(folders));
    if (!save()) {
        publishFolders(std::move(previous));
        return false;
    }
    // Reached after a successful save alone; on failure the message published by save() stays
    // visible.
    publishError(std::nullopt);
    return true;
}

bool CustomScanFolderStore::save()
{
    if (const auto failure = Stored::encodeAndSave(defaults(), storageKey(), folders_)) {
        publishError(copy().customScanFoldersSaveFailedMessage(*failure));
        return false;
    }
    return true;
}

void CustomScanFolderStore::publishFolders(std::vector<CustomScanFolder> folders)
{
    if (folders == folders_)
        return;
    folders_ = std::move(folders);
    emit foldersChanged();
}

}  // namespace ZireviDU
