#pragma once

#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Export/ReportExportPrivacyMode.h"
#include "CleanerCore/Export/ScanResultExportFormat.h"
#include "CleanerCore/Export/ScanResultExportSource.h"
#include "CleanerCore/Insights/MacStorageInsightReport.h"
#include "CleanerCore/Model/ScanReport.h"
#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace ZireviDU {

class CleanerViewModel;
class CleanupFilePanels;
class MacInsightsViewModel;

// The exports of the cleanup history and of the two scans: propose a name in the user's documents
// folder, ask where to save, make the file's bytes with the core's exporters and write them
// atomically on a worker of its own while the window stays live, then hand the file to `reveal`
// (the file manager shows it, or a notice says where it is). A failure (no bytes, no write) shows
// "Export Failed" and leaves whatever was at the destination as it was. Cancelling the panel does
// nothing. What an export writes is taken on the window's thread once the place is chosen and
// handed to the worker by value, so the worker never reads a view model.
//
// Exports run one at a time, in the order asked for; `isExporting()` is true from the chosen place
// until the last result is said, and the export buttons follow it (`exportingChanged`). Destroyed
// or quitting, it lets a write under way finish first, so the destination is never left half
// written.
class CleanupExportActions final : public QObject {
    Q_OBJECT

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

    // Which card's buttons an export was asked from.
    enum class Source { history, cleanupScan, insightScan };
    // One export button: its card, format and privacy mode.
    struct Export {
        Source source = Source::history;
        CleanerCore::ScanResultExportFormat format = CleanerCore::ScanResultExportFormat::json;
        CleanerCore::ReportExportPrivacyMode privacyMode = CleanerCore::ReportExportPrivacyMode::full;
        bool operator==(const Export&) const = default;
    };

    // What a scan export writes, handed to the worker whole. The report is one no one changes once
    // made (a view model replaces its report rather than editing it, or hands a copy). The cleanup
    // selection travels by position in the report's candidates (1: selected), a plain copy the
    // worker turns into identifiers; the insight selection as its identifiers.
    struct CleanupScanSnapshot {
        std::shared_ptr<const CleanerCore::ScanReport> report;
        std::vector<std::uint8_t> selectedPositions;
    };
    struct InsightScanSnapshot {
        std::shared_ptr<const CleanerCore::MacStorageInsightReport> report;
        std::unordered_set<std::string> selectedIDs;
    };

    // The view model's scan as an export reads it once the place is chosen: its report, shared
    // (both view models only ever replace theirs), and its selection. The view model must outlive
    // the export's panel.
    static std::function<CleanupScanSnapshot()> snapshotOf(const CleanerViewModel& viewModel);
    static std::function<InsightScanSnapshot()> snapshotOf(const MacInsightsViewModel& viewModel);

    // The documents folder of the user-dirs file when it exists, else the home folder.
    static QString defaultStartFolder();

    explicit CleanupExportActions(Services services, QObject* parent = nullptr);
    ~CleanupExportActions() override;

    // Each reads what it writes (`entries`, `snapshot`) once the user has chosen the place, so the
    // file holds the history or scan of that moment. A `place` given skips the panel (a test that
    // drives the window). The history export does nothing while the history is empty.
    void exportAuditLog(std::function<std::vector<CleanerCore::CleanupAuditEntry>()> entries,
                        CleanerCore::ScanResultExportFormat format, CleanerCore::ReportExportPrivacyMode privacyMode,
                        std::optional<QString> place = std::nullopt);
    // `scannedAt` names the file.
    void exportCleanupScan(Platform::Date scannedAt, std::function<CleanupScanSnapshot()> snapshot,
                           CleanerCore::ScanResultExportFormat format, CleanerCore::ReportExportPrivacyMode privacyMode,
                           std::optional<QString> place = std::nullopt);
    void exportInsightScan(Platform::Date scannedAt, std::function<InsightScanSnapshot()> snapshot,
                           CleanerCore::ScanResultExportFormat format, CleanerCore::ReportExportPrivacyMode privacyMode,
                           std::optional<QString> place = std::nullopt);

    // Whether an export is being made or written, and whether `button`'s is among them.
    bool isExporting() const { return !running_.empty(); }
    bool isExporting(const Export& button) const;

    // Writes the bytes to `path` through a temporary file renamed into place; the error text
    // when it could not.
    static std::optional<std::string> writeAtomically(const QString& path, const std::string& bytes);

signals:
    // An export began or ended.
    void exportingChanged();

private:
    // Makes the file's bytes on the worker from what it was handed.
    using Work = std::function<std::string()>;
    // Runs on the window's thread once the place is chosen: takes what the export writes by value.
    using Prepare = std::function<Work(Platform::Date exportedAt)>;

    template <typename Snapshot>
    void exportScan(const Export& button, CleanerCore::ScanResultExportSource source, Platform::Date scannedAt,
                    std::function<Snapshot()> snapshot, std::optional<QString> place);
    void run(const Export& button, const std::string& proposedName, const QString& message,
             std::optional<QString> place, Prepare prepare);
    void write(const QString& path, const Export& button, const Prepare& prepare);
    void finish(const QString& path, const Export& button, const std::optional<std::string>& error);
    // Lets the writes under way end, for a bounded time: a write on a mount that stopped answering
    // must not hold a quit for ever (the destination is then left as it was).
    void waitForWrites(std::chrono::milliseconds limit);

    Services services_;
    std::vector<Export> running_;
    QThreadPool worker_;
};

}  // namespace ZireviDU
