#pragma once

#include "CleanerCore/Foundation/UUID.h"
#include "Platform/Foundation/FileURL.h"
#include "Platform/Preferences/Preferences.h"
#include "ZireviDU/Core/Access/CustomScanFolder.h"
#include "ZireviDU/Core/Access/FolderAccessContext.h"

#include "ZireviDU/State/Preferences/PreferenceStore.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZireviDU {

// The folders the user added to the cleanup scan, kept as a JSON array under one preference key
// in the file manager's order of their names. Adding checks the folder and saves at once; a save
// that fails restores the previous list. Undecodable stored data is set aside under the backup
// key and kept there until newer damaged data replaces it. Main thread only.
class CustomScanFolderStore final : public PreferenceStore {
    Q_OBJECT

public:
    static constexpr std::string_view defaultStorageKey = "redozu.customScanFolders.v1";
    using Clock = std::function<Platform::Date()>;

    // `defaults` and what `context` refers to must outlive the store.
    CustomScanFolderStore(Platform::Preferences& defaults, std::string storageKey, FolderAccessContext context,
                          Clock clock = {}, QObject* parent = nullptr);

    const std::vector<CustomScanFolder>& folders() const { return folders_; }
    const FolderAccessContext& context() const { return context_; }

    // Checks, publishes and saves the picked folder, replacing an earlier entry of the same path;
    // false (with the save-failed text) when it is refused or the save fails, the list unchanged.
    bool addFolder(const Platform::FileURL& picked);
    // False, saving nothing, when no folder has the id.
    bool removeFolder(const CleanerCore::UUID& id);

signals:
    void foldersChanged();

private:
    // Publishes `folders`, saves, and on failure publishes the previous list again.
    bool change(std::vector<CustomScanFolder> folders);
    bool save();
    void publishFolders(std::vector<CustomScanFolder> folders);

    FolderAccessContext context_;
    Clock clock_;
    std::vector<CustomScanFolder> folders_;
};

}  // namespace ZireviDU
