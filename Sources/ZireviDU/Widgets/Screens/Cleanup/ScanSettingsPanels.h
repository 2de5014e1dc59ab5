#pragma once

#include "CleanerCore/Scanning/CleanupScanMode.h"
#include "ZireviDU/Core/Access/CustomScanFolder.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <QAbstractButton>

#include <functional>
#include <optional>
#include <string>
#include <vector>


namespace ZireviDU {

class RedozuSegmentedControl;

// The scan-mode card: one segment per mode the running variant offers. The segments are
// disabled while files are being moved to or from the Trash, since a new mode clears the results
// and would drop that work.
class ScanModePicker final : public PanelCard {
    Q_OBJECT

public:
    ScanModePicker(AppLanguage language, bool includesDirectDistribution, CleanerCore::CleanupScanMode current,
                   bool isMovingFiles, std::function<void(CleanerCore::CleanupScanMode)> choose,
                   QWidget* parent = nullptr);

    std::vector<QAbstractButton*> segments() const;

private:
    RedozuSegmentedControl* segments_ = nullptr;
};

// The custom-folder card: the folders added to the cleanup scan, the button that adds more, a
// reveal and a remove button per folder, the rule and the store's error.
class CustomFolderPanel final : public PanelCard {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> addFolders;
        std::function<void(const std::string& path)> reveal;
        std::function<void(const CleanerCore::UUID& id)> remove;
    };

    CustomFolderPanel(const std::vector<CustomScanFolder>& folders, const std::optional<std::string>& errorMessage,
                      bool isBusy, AppLanguage language, const std::string& homeDirectory, Actions actions,
                      QWidget* parent = nullptr);

    QAbstractButton* addButton() const { return addButton_; }

private:
    QAbstractButton* addButton_ = nullptr;
};

}  // namespace ZireviDU
