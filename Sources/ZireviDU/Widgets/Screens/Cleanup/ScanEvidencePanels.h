#pragma once

#include "CleanerCore/Model/CleanupCategory.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistoryPanel.h"

#include <vector>

namespace ZireviDU {

// The content of a scan-export card: the body text, the four export buttons (all disabled when
// `isDisabled`, following `activity` otherwise) and the redaction note. The cleanup and the insight export cards share it.
QWidget* scanExportPanel(const QString& bodyText, bool isDisabled, AppLanguage language, ExportAction exportAction,
                         ExportActivity activity, QWidget* parent);

// The titled export card around scanExportPanel().
PanelCard* scanExportCard(const QString& bodyText, bool isDisabled, AppLanguage language, ExportAction exportAction,
                          ExportActivity activity, QWidget* parent);

// Whether a scan of this phase may be exported: only a ready or finished result, never while
// an operation runs.
bool isScanExportDisabled(bool isReadyOrFinished, bool isBusy);

// The category guide: each category's symbol and name in its tint, its explanation, and the
// developer guidance for Xcode DerivedData, the simulator caches and Xcode DeviceSupport.
class CategoryGuidePanel final : public PanelCard {
    Q_OBJECT

public:
    CategoryGuidePanel(const std::vector<CleanerCore::CleanupCategory>& categories, AppLanguage language,
                       QWidget* parent = nullptr);

    int guidanceBlockCount() const { return guidanceBlocks_; }

private:
    int guidanceBlocks_ = 0;
};

}  // namespace ZireviDU
