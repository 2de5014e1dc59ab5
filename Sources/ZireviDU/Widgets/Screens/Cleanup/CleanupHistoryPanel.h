#pragma once

#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Export/ReportExportPrivacyMode.h"
#include "CleanerCore/Export/ScanResultExportFormat.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupExportActions.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;

namespace ZireviDU {

// The four export buttons of a history or scan card, two rows of two (full JSON and CSV, then the
// redacted pair), each calling `exportAction` with its format and privacy mode.
using ExportAction = std::function<void(CleanerCore::ScanResultExportFormat, CleanerCore::ReportExportPrivacyMode)>;
// The exports the buttons follow: while one is made or written every button is disabled, and the
// button of each export under way says it is busy. Without `exports` the buttons follow nothing.
struct ExportActivity {
    const CleanupExportActions* exports = nullptr;
    CleanupExportActions::Source source = CleanupExportActions::Source::history;
};
QWidget* exportButtonRows(AppLanguage language, bool isDisabled, ExportAction exportAction, ExportActivity activity,
                          QWidget* parent);

// The Cleanup History card: the newest five entries with their dates, loading and empty lines,
// the explanation, the four history exports and the redaction note.
class CleanupHistoryPanel final : public PanelCard {
    Q_OBJECT

public:
    static constexpr std::size_t shownEntryLimit = 5;

    CleanupHistoryPanel(const std::vector<CleanerCore::CleanupAuditEntry>& entries, bool isLoading,
                        AppLanguage language, ExportAction exportAction, ExportActivity activity = {},
                        QWidget* parent = nullptr);

    // The shown rows' accessibility labels, top to bottom.
    QStringList rowLabels() const;
};

}  // namespace ZireviDU
