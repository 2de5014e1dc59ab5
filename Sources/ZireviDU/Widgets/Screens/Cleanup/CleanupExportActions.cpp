/*
 * Turns a request to save the history or a scan into a file on disk, in two stages joined by
 * closures. The public export calls build a prepare closure and pass it to `run`, which settles
 * the destination. `write` then calls that closure to copy the data, and gives the resulting work
 * to a single-thread pool that makes the bytes and saves them. Both failure paths and success end
 * in `finish`, which reveals the file or shows an alert. `running_` holds one entry per write from
 * its start until its result arrives, and the `exportingChanged` signal follows each change to it.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupExportActions.h"

#include "CleanerCore/Export/CleanupAuditExporter.h"
#include "CleanerCore/Export/ScanResultExporter.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/Environment/XDGUserDirectories.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupFilePanels.h"

#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Concurrency/MainThreadDelivery.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>
#include <memory>

namespace ZireviDU {

using CleanerCore::ScanResultExportFormat;

namespace {

// A quit waits this long at most for a write under way.
constexpr std::chrono::seconds quitWaitLimit{5};

// Turns position flags into candidate identifiers, which the exporter takes. The loop stops at the
// shorter of the two lists, so candidates without a flag count as unselected: with three
// candidates and flags {1, 0}, only the first identifier is returned. The report must not be null.
std::unordered_set<std::string> selectedIDs(const CleanupExportActions::CleanupScanSnapshot& snapshot)
{
    std::unordered_set<std::string> ids;
    const auto& candidates = snapshot.report->candidates;
    for (std::size_t position = 0; position < candidates.size() && position < snapshot.selectedPositions.size();
         ++position) {
        if (snapshot.selectedPositions[position] != 0) {
            ids.insert(candidates[position].id);
        }
    }
    return ids;
}

// Overload that lets `exportScan` treat both snapshot types alike. It returns a reference into the
// snapshot, so the snapshot has to stay alive while the result is in use.
const std::unordered_set<std::string>& selectedIDs(const CleanupExportActions::InsightScanSnapshot& snapshot)
{
    return snapshot.selectedIDs;
}

}  // namespace

CleanupExportActions::CleanupExportActions(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services))
{
    // One write at a time, in the order asked for.
    worker_.setMaxThreadCount(1);
    // Without an application object there is no quit signal to connect to, and only the destructor
    // waits.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { waitForWrites(quitWaitLimit); });
    }
}

// Called without an argument, `waitForDone` has no time limit, unlike the wait at quit.
CleanupExportActions::~CleanupExportActions() { worker_.waitForDone(); }

void CleanupExportActions::waitForWrites(std::chrono::milliseconds limit)
{
    // The pool takes its limit as an int of milliseconds, so the five seconds used at quit arrive
    // here as 5000. Running out of time is not reported to the caller.
    worker_.waitForDone(static_cast<int>(limit.count()));
}

bool CleanupExportActions::isExporting(const Export& button) const
{
    // Equality covers source, format and privacy mode, so a running full JSON export does not mark
    // the CSV button of the same card as busy.
    return std::find(running_.begin(), running_.end(), button) != running_.end();
}

std::function<CleanupExportActions::CleanupScanSnapshot()> CleanupExportActions::snapshotOf(const CleanerViewModel& viewModel)
{
    // Nothing is read here: the view model is captured by reference and its report and selection
    // are fetched on each call of the closure.
    return [&viewModel] {
        return CleanupScanSnapshot{viewModel.sharedReport(), viewModel.selectedPositions()};
    };
}

std::function<CleanupExportActions::InsightScanSnapshot()> CleanupExportActions::snapshotOf(
    const MacInsightsViewModel& viewModel)
{
    return [&viewModel] { return InsightScanSnapshot{viewModel.sharedReport(), viewModel.selectedIDs()}; };
}

QString CleanupExportActions::defaultStartFolder()
{
    const auto environment = Platform::PlatformEnvironment::current();
    return QString::fromStdString(Platform::XDGUserDirectories::documentsOrHome(
        environment.configHome, environment.homeDirectory, Platform::systemFileSystem()));
}

std::optional<std::string> CleanupExportActions::writeAtomically(const QString& path, const std::string& bytes)
{
    // Until `commit` succeeds the bytes stay out of the destination; leaving early discards them.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString().toStdString();
    }
    // A short write counts as a failure too. The error text is copied before `cancelWriting`,
    // which sets an error of its own.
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
                                          CleanerCore::ReportExportPrivacyMode privacyMode, std::optional<QString> place)
{
    // This call only tests for emptiness. The entries are fetched again after the place is chosen,
    // so the file can hold more or fewer than were seen here.
    if (entries().empty()) {
        return;
    }
    const CleanupScreenCopy copy(services_.language());
    run({Source::history, format, privacyMode}, CleanerCore::CleanupAuditExporter::defaultFilename(services_.now(), format, privacyMode),
        QString::fromStdString(copy.text(CleanupText::historySavePanelMessage)), std::move(place),
        [entries = std::move(entries), format, privacyMode](Platform::Date exportedAt) -> Work {
            // The capture calls the outer function and stores its result under the same name, so
            // the worker's closure holds a plain list and not the function that reads the history.
            return [entries = entries(), format, privacyMode, exportedAt] {
                return CleanerCore::CleanupAuditExporter::data(entries, format, privacyMode, exportedAt);
            };
        });
}

void CleanupExportActions::exportCleanupScan(Platform::Date scannedAt, std::function<CleanupScanSnapshot()> snapshot,
                                             ScanResultExportFormat format,
                                             CleanerCore::ReportExportPrivacyMode privacyMode, std::optional<QString> place)
{
    exportScan({Source::cleanupScan, format, privacyMode}, CleanerCore::ScanResultExportSource::cleanup, scannedAt,
               std::move(snapshot), std::move(place));
}

void CleanupExportActions::exportInsightScan(Platform::Date scannedAt, std::function<InsightScanSnapshot()> snapshot,
                                             ScanResultExportFormat format,
                                             CleanerCore::ReportExportPrivacyMode privacyMode, std::optional<QString> place)
{
    exportScan({Source::insightScan, format, privacyMode}, CleanerCore::ScanResultExportSource::macInsights, scannedAt,
               std::move(snapshot), std::move(place));
}

// Shared by both scan exports. A snapshot type needs a `report` pointer and a `selectedIDs`
// overload above to work here.
template <typename Snapshot>
void CleanupExportActions::exportScan(const Export& button, CleanerCore::ScanResultExportSource source,
                                      Platform::Date scannedAt, std::function<Snapshot()> snapshot,
                                      std::optional<QString> place)
{
    const CleanupScreenCopy copy(services_.language());
    run(button,
        CleanerCore::ScanResultExporter::defaultFilename(source, scannedAt, button.format, button.privacyMode),
        QString::fromStdString(copy.copy.scanExportPanelMessage()), std::move(place),
        [snapshot = std::move(snapshot), button](Platform::Date exportedAt) -> Work {
            // `snapshot()` runs while this closure is being built, before the worker sees it. The
            // identifiers are worked out later, inside the work itself.
            return [taken = snapshot(), button, exportedAt] {
                return CleanerCore::ScanResultExporter::data(*taken.report, selectedIDs(taken), button.format,
                                                             button.privacyMode, exportedAt);
            };
        });
}

void CleanupExportActions::run(const Export& button, const std::string& proposedName, const QString& message,
                               std::optional<QString> place, Prepare prepare)
{
    // A given place goes straight to `write`, so the data is taken during this call.
    if (place) {
        write(*place, button, prepare);
        return;
    }
    // Any format other than JSON gets the CSV filter and suffix.
    const bool json = button.format == ScanResultExportFormat::json;
    CleanupFilePanels::SaveRequest request{QString::fromStdString(proposedName),
                                           json ? QStringLiteral("JSON (*.json)") : QStringLiteral("CSV (*.csv)"),
                                           json ? QStringLiteral("json") : QStringLiteral("csv"), message,
                                           services_.startFolder ? services_.startFolder() : QString()};
    // The answer may come after this object is gone, hence the guarded pointer and the captures by
    // value. No value or an empty path ends the export with no entry in `running_` and no signal.
    services_.panels.chooseSaveLocation(request, [self = QPointer<CleanupExportActions>(this), button,
                                                  prepare = std::move(prepare)](std::optional<QString> path) {
        if (self && path && !path->isEmpty()) {
            self->write(*path, button, prepare);
        }
    });
}

void CleanupExportActions::write(const QString& path, const Export& button, const Prepare& prepare)
{
    Work work;
    try {
        // The export time is read here, after the place is chosen, not when the button was
        // pressed.
        work = prepare(services_.now());
    } catch (const std::exception& exception) {
        // A failed preparation is reported before anything joins `running_`, so there is no entry
        // to remove.
        finish(path, button, std::string(exception.what()));
        return;
    }
    running_.push_back(button);
    emit exportingChanged();
    // The bytes and what they were made from are released on the worker too.
    deliverOnReceiver<std::optional<std::string>>(
        QtConcurrent::run(&worker_,
                          [path, work = std::move(work)]() mutable -> std::optional<std::string> {
                              std::optional<std::string> error;
                              try {
                                  // `work()` makes all the bytes before the file is opened, so an
                                  // exporter that throws never touches the destination. Its
                                  // message is returned as a value, like a write error.
                                  error = writeAtomically(path, work());
                              } catch (const std::exception& exception) {
                                  error = exception.what();
                              }
                              work = nullptr;
                              return error;
                          }),
        this, [this, path, button](std::optional<std::string> error) {
            // Removes one matching entry only. If the same button was used twice, the list holds
            // two equal entries, and that button stays busy until the second result arrives. The
            // entry pushed in `write` guarantees that the search finds one.
            running_.erase(std::find(running_.begin(), running_.end(), button));
            emit exportingChanged();
            // Comes after the removal, so this export no longer counts as running when the file is
            // revealed or the alert shows.
            finish(path, button, error);
        });
}

void CleanupExportActions::finish(const QString& path, const Export& button, const std::optional<std::string>& error)
{
    // Only the absence of a value means success; an empty error text is still a failure.
    if (!error) {
        services_.reveal(path);
        return;
    }
    // The language is read again here, so the alert uses the one in force when the export ends.
    const CleanupScreenCopy copy(services_.language());
    services_.alert(copy.text(CleanupText::exportFailed), button.source == Source::history
                                                               ? copy.copy.auditLogExportFailedMessage(*error)
                                                               : copy.copy.scanExportFailedMessage(*error));
}

}  // namespace ZireviDU
