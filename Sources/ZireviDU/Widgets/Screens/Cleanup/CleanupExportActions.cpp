#include "ZireviDU/Widgets/Screens/Cleanup/CleanupExportActions.h"

#include "CleanerCore/Export/CleanupAuditExporter.h"
#include "CleanerCore/Export/ScanResultExporter.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/Environment/XDGUserDirectories.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupFilePanels.h"

#include <QSaveFile>

#include <exception>
#include <memory>

namespace ZireviDU {

using CleanerCore::ScanResultExportFormat;

CleanupExportActions::CleanupExportActions(Services services) : services_(std::move(services)) {}

QString CleanupExportActions::defaultStartFolder()
{
    const auto environment = Platform::PlatformEnvironment::current();
    return QString::fromStdString(Platform::XDGUserDirectories::documentsOrHome(
        environment.configHome, environment.homeDirectory, Platform::systemFileSystem()));
}

std::optional<std::string> CleanupExportActions::writeAtomically(const QString& path, const std::string& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString().toStdString();
    }
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        const std::string error = file.errorString().toStdString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) {
        return file.errorString().toStdString();
    }
    return std::nullopt;
}

void CleanupExportActions::exportAuditLog(std::function<std::vector<CleanerCore::CleanupAuditEntry>()> entries,
                                          ScanResultExportFormat format,
                                          CleanerCore::ReportExportPrivacyMode privacyMode)
{
    if (entries().empty()) {
        return;
    }
    const CleanupScreenCopy copy(services_.language());
    run(CleanerCore::CleanupAuditExporter::defaultFilename(services_.now(), format, privacyMode), format,
        QString::fromStdString(copy.text(CleanupText::historySavePanelMessage)), FailureText::history,
        [entries = std::move(entries), format, privacyMode](Platform::Date exportedAt) {
            return CleanerCore::CleanupAuditExporter::data(entries(), format, privacyMode, exportedAt);
        });
}

void CleanupExportActions::exportCleanupScan(const CleanerCore::ScanReport& report,
                                             const std::unordered_set<std::string>& selectedIDs,
                                             ScanResultExportFormat format,
                                             CleanerCore::ReportExportPrivacyMode privacyMode)
{
    const CleanupScreenCopy copy(services_.language());
    run(CleanerCore::ScanResultExporter::defaultFilename(CleanerCore::ScanResultExportSource::cleanup,
                                                         report.scannedAt, format, privacyMode),
        format, QString::fromStdString(copy.copy.scanExportPanelMessage()), FailureText::scan,
        [report, selectedIDs, format, privacyMode](Platform::Date exportedAt) {
            return CleanerCore::ScanResultExporter::data(report, selectedIDs, format, privacyMode, exportedAt);
        });
}

void CleanupExportActions::exportInsightScan(const CleanerCore::MacStorageInsightReport& report,
                                             const std::unordered_set<std::string>& selectedIDs,
                                             ScanResultExportFormat format,
                                             CleanerCore::ReportExportPrivacyMode privacyMode)
{
    const CleanupScreenCopy copy(services_.language());
    run(CleanerCore::ScanResultExporter::defaultFilename(CleanerCore::ScanResultExportSource::macInsights,
                                                         report.scannedAt, format, privacyMode),
        format, QString::fromStdString(copy.copy.scanExportPanelMessage()), FailureText::scan,
        [report, selectedIDs, format, privacyMode](Platform::Date exportedAt) {
            return CleanerCore::ScanResultExporter::data(report, selectedIDs, format, privacyMode, exportedAt);
        });
}

void CleanupExportActions::run(const std::string& proposedName, ScanResultExportFormat format, const QString& message,
                               FailureText failureText, Producer produce)
{
    const bool json = format == ScanResultExportFormat::json;
    CleanupFilePanels::SaveRequest request{QString::fromStdString(proposedName),
                                           json ? QStringLiteral("JSON (*.json)") : QStringLiteral("CSV (*.csv)"),
                                           json ? QStringLiteral("json") : QStringLiteral("csv"), message,
                                           services_.startFolder ? services_.startFolder() : QString()};
    services_.panels.chooseSaveLocation(request, [services = services_, failureText,
                                                  produce = std::move(produce)](std::optional<QString> path) {
        if (!path || path->isEmpty()) {
            return;
        }
        std::optional<std::string> error;
        try {
            error = writeAtomically(*path, produce(services.now()));
        } catch (const std::exception& exception) {
            error = exception.what();
        }
        if (!error) {
            services.reveal(*path);
            return;
        }
        const CleanupScreenCopy copy(services.language());
        services.alert(copy.text(CleanupText::exportFailed), failureText == FailureText::history
                                                                  ? copy.copy.auditLogExportFailedMessage(*error)
                                                                  : copy.copy.scanExportFailedMessage(*error));
    });
}

}  // namespace ZireviDU
