#pragma once

#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Export/ReportExportPrivacyMode.h"
#include "CleanerCore/Export/ScanResultExportFormat.h"
#include "CleanerCore/Insights/MacStorageInsightReport.h"
#include "CleanerCore/Model/ScanReport.h"
#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace ZireviDU {

class CleanupFilePanels;

// The exports of the cleanup history and of the two scans: propose a name in the user's documents
// folder, ask where to save, make the file's bytes with the core's exporters, write them
// atomically, then hand the file to `reveal` (the file manager shows it, or a notice says where
// it is). A failure (no bytes, no write) shows "Export Failed" and leaves whatever was at the
// destination as it was. Cancelling the panel does nothing.
class CleanupExportActions {
public:
    struct Services {
        CleanupFilePanels& panels;
        std::function<void(const QString& path)> reveal;
        std::function<void(const std::string& title, const std::string& message)> alert;
        std::function<AppLanguage()> language;
        std::function<Platform::Date()> now = [] { return Platform::Date::now(); };
        // Where the save panel opens.
        std::function<QString()> startFolder = defaultStartFolder;
    };

    // The documents folder of the user-dirs file when it exists, else the home folder.
    static QString defaultStartFolder();

    explicit CleanupExportActions(Services services);

    // `entries` is read when the user has chosen the place, so the file holds the history of
    // that moment. Nothing happens while it is empty.
    void exportAuditLog(std::function<std::vector<CleanerCore::CleanupAuditEntry>()> entries,
                        CleanerCore::ScanResultExportFormat format, CleanerCore::ReportExportPrivacyMode privacyMode);
    void exportCleanupScan(const CleanerCore::ScanReport& report, const std::unordered_set<std::string>& selectedIDs,
                           CleanerCore::ScanResultExportFormat format, CleanerCore::ReportExportPrivacyMode privacyMode);
    void exportInsightScan(const CleanerCore::MacStorageInsightReport& report,
                           const std::unordered_set<std::string>& selectedIDs, CleanerCore::ScanResultExportFormat format,
                           CleanerCore::ReportExportPrivacyMode privacyMode);

    // Writes the bytes to `path` through a temporary file renamed into place; the error text
    // when it could not.
    static std::optional<std::string> writeAtomically(const QString& path, const std::string& bytes);

private:
    using Producer = std::function<std::string(Platform::Date exportedAt)>;
    enum class FailureText { history, scan };
    void run(const std::string& proposedName, CleanerCore::ScanResultExportFormat format, const QString& message,
             FailureText failureText, Producer produce);

    Services services_;
};

}  // namespace ZireviDU
