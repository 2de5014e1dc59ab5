/*
 * Runs exports of the cleanup scan and the cleanup history against a fixture folder and checks the
 * path from the save panel's answer, through a worker, to the file and the result said afterwards.
 * The fake panel answers within the export call, so when that call returns the worker has been
 * started or the request has ended. Results come back through two callbacks that record revealed
 * paths and alert titles, and waiting for them needs the event loop to run. Expected bytes and
 * names come from the exporters themselves, called with the same data and a clock that stands
 * still. The last test ties export buttons to one export object and reads their state during a run
 * and after it.
 */
#include "CleanupScreenFixture.h"

#include "CleanerCore/Export/CleanupAuditExporter.h"
#include "CleanerCore/Export/ScanResultExporter.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupExportActions.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistoryPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/ScanEvidencePanels.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <filesystem>
#include <fstream>

namespace {

using namespace CleanerCore;
using ZireviDU::AppLanguage;
using ZireviDU::CleanupExportActions;
using ZireviDU::VezaVeziveToolbarButton;

ScanReport oneCandidateReport()
{
    ScanReport report;
    report.scannedAt = Platform::Date{800000000};
    report.candidates.push_back(CleanupCandidate::make(Platform::FileURL::fileURLWithPath("/h/.cache/a"), std::nullopt,
                                                       CleanupCategory::userCaches, 7, std::nullopt, std::nullopt,
                                                       true, CleanupSafety::safe, false, std::nullopt));
    return report;
}

// Reads the test's own report and selection when asked, as the view model's reader does.
std::function<CleanupExportActions::CleanupScanSnapshot()> snapshotOf(const ScanReport& report,
                                                                      const std::unordered_set<std::string>& ids)
{
    // Both arguments are held by reference, so a change made to them before the reader is called
    // shows in the snapshot. Some tests pass {} for the ids: that temporary lives only until the
    // export call returns, so the reader has to be called within it.
    return [&report, &ids] {
        std::vector<std::uint8_t> positions;
        // One flag for each candidate, in the report's order: the one-candidate report gives {1}
        // when ids holds its id and {0} when ids is empty.
        for (const CleanupCandidate& candidate : report.candidates) {
            positions.push_back(ids.contains(candidate.id) ? 1 : 0);
        }
        // The report is copied here, so what a test does to its own report after this moment
        // cannot reach the snapshot.
        return CleanupExportActions::CleanupScanSnapshot{std::make_shared<const ScanReport>(report), positions};
    };
}

// Members are destroyed in reverse order, so exports goes first, while the panels, the lists and
// the folder that its callbacks use still exist. A new member used by a callback belongs above it.
// The callbacks hold this, so the fixture must not be moved.
struct ExportFixture {
    TestSupport::FixtureTree tree;
    FakeFilePanels panels;
    std::vector<QString> revealed;
    std::vector<std::string> alerts;
    bool revealedOnWindowThread = true;
    // The exports read this clock through their services, and the tests pass the same value to the
    // exporters, so both sides of a comparison carry one date.
    Platform::Date now = Platform::Date::fromUnixSeconds(1765706400);
    std::unique_ptr<CleanupExportActions> exports = std::make_unique<CleanupExportActions>(CleanupExportActions::Services{
        panels,
        [this](const QString& path) {
            // Joined with the earlier value, so one reveal on another thread is not hidden by a
            // later one on the right thread. The flag starts true and stays so when nothing is
            // revealed, so it means something only beside a check of revealed.
            revealedOnWindowThread = revealedOnWindowThread && QThread::currentThread() == qApp->thread();
            revealed.push_back(path);
        },
        [this](const std::string& title, const std::string&) { alerts.push_back(title); },
        [] { return AppLanguage::english; }, [this] { return now; },
        [this] { return QString::fromStdString(tree.path("Documents")); }});

    // Read in binary so that line ends are compared as they were written. A file that cannot be
    // opened reads as an empty string and fails the comparison.
    std::string written(const QString& path) const
    {
        std::ifstream file(path.toStdString(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // Until every export asked for has been written and its result said.
    bool settled() const
    {
        // qWaitFor keeps processing events while it waits, which a result handed back to the
        // window's thread needs. It returns false when the export still runs at the timeout, so
        // the tests assert it before they read a file.
        return QTest::qWaitFor([this] { return !exports->isExporting(); });
    }
};

// The test checks that entries, selection, format, privacy and date reach the exporters unchanged,
// not what the formats look like, because the exporters also make the expected bytes.
TEST(CleanupExportActions, WritesTheExportersBytesAndRevealsTheFile)
{
    ExportFixture f;
    CleanupAuditEntry entry;
    entry.occurredAt = Platform::Date{800000000};
    const std::vector<CleanupAuditEntry> entries{entry};
    const ScanReport report = oneCandidateReport();
    const std::unordered_set<std::string> ids{report.candidates[0].id};
    int index = 0;
    for (const auto format : {ScanResultExportFormat::json, ScanResultExportFormat::csv}) {
        for (const auto privacy : {ReportExportPrivacyMode::full, ReportExportPrivacyMode::redacted}) {
            // index grows with the history files only, so the names run history-0, history-1,
            // scan-2, history-2, history-3, scan-4. No name comes twice, so a file left by an
            // earlier step cannot pass for a new one.
            const QString historyPath = QString::fromStdString(f.tree.path("history-" + std::to_string(index)));
            f.panels.saveAnswer = historyPath;
            f.exports->exportAuditLog([&] { return entries; }, format, privacy);
            // The file has to be complete before it is read, and the next round sets another
            // saveAnswer.
            ASSERT_TRUE(f.settled());
            EXPECT_EQ(f.written(historyPath), CleanupAuditExporter::data(entries, format, privacy, f.now));
            EXPECT_EQ(f.panels.saveRequests.back().proposedName.toStdString(),
                      CleanupAuditExporter::defaultFilename(f.now, format, privacy));
            ++index;
        }
        const QString scanPath = QString::fromStdString(f.tree.path("scan-" + std::to_string(index)));
        f.panels.saveAnswer = scanPath;
        f.exports->exportCleanupScan(report.scannedAt, snapshotOf(report, ids), format, ReportExportPrivacyMode::full);
        ASSERT_TRUE(f.settled());
        EXPECT_EQ(f.written(scanPath), ScanResultExporter::data(report, ids, format, ReportExportPrivacyMode::full, f.now));
        EXPECT_EQ(f.panels.saveRequests.back().defaultSuffix, format == ScanResultExportFormat::json ? "json" : "csv");
        // A scan's file is named after the date of the scan, while the history's name above takes
        // the date of the export.
        EXPECT_EQ(f.panels.saveRequests.back().proposedName.toStdString(),
                  ScanResultExporter::defaultFilename(ScanResultExportSource::cleanup, report.scannedAt, format,
                                                      ReportExportPrivacyMode::full));
    }
    for (const auto& request : f.panels.saveRequests) {
        EXPECT_EQ(request.startFolder.toStdString(), f.tree.path("Documents"));
    }
    // Each of the two formats gives two history files, one for each privacy mode, and one scan
    // file: 2 x (2 + 1) = 6.
    EXPECT_EQ(f.revealed.size(), 6u);
    EXPECT_TRUE(f.alerts.empty());

    // Cancelling writes nothing and says nothing; an empty history asks nothing.
    f.panels.saveAnswer.reset();
    f.exports->exportCleanupScan(report.scannedAt, snapshotOf(report, {}), ScanResultExportFormat::csv,
                                 ReportExportPrivacyMode::full);
    // No wait is needed: the panel has already answered with no path, so an export started in
    // spite of that would still be running here.
    EXPECT_FALSE(f.exports->isExporting());
    // Counted after the cancelled request, so an equal count below means that the empty history
    // opened no panel.
    const std::size_t asked = f.panels.saveRequests.size();
    f.exports->exportAuditLog([] { return std::vector<CleanupAuditEntry>{}; }, ScanResultExportFormat::csv,
                              ReportExportPrivacyMode::full);
    EXPECT_EQ(f.panels.saveRequests.size(), asked);
    EXPECT_EQ(f.revealed.size(), 6u);
    EXPECT_TRUE(f.alerts.empty());
}

// The panel's answer only starts the export: the file is made and written while the window's
// thread goes on, from what the list held when the place was chosen, and the result is said
// on the window's thread afterwards.
TEST(CleanupExportActions, WritesOnAWorkerFromWhatTheListHeldWhenThePlaceWasChosen)
{
    ExportFixture f;
    ScanReport report = oneCandidateReport();
    std::unordered_set<std::string> ids{report.candidates[0].id};
    // The copy keeps the report as it was when the place was chosen, since report itself is
    // emptied before the comparison.
    const ScanReport chosen = report;
    const QString path = QString::fromStdString(f.tree.path("scan.json"));
    f.panels.saveAnswer = path;
    QSignalSpy changes(f.exports.get(), &CleanupExportActions::exportingChanged);

    f.exports->exportCleanupScan(report.scannedAt, snapshotOf(report, ids), ScanResultExportFormat::json,
                                 ReportExportPrivacyMode::redacted);
    // No event has been processed since the call, so a result that comes back through the window's
    // event loop cannot have arrived, however fast the worker was.
    EXPECT_TRUE(f.exports->isExporting());
    EXPECT_TRUE(f.revealed.empty());
    // The list changes while the worker writes (a clean removed the item): the file does not.
    report.candidates.clear();
    ids.clear();

    ASSERT_TRUE(f.settled());
    EXPECT_EQ(f.written(path), ScanResultExporter::data(chosen, {chosen.candidates[0].id}, ScanResultExportFormat::json,
                                                        ReportExportPrivacyMode::redacted, f.now));
    EXPECT_EQ(f.revealed, std::vector<QString>{path});
    EXPECT_TRUE(f.revealedOnWindowThread);
    // The signal comes once when the export starts and once when it ends.
    EXPECT_EQ(changes.size(), 2);
}

// The target's parent is a regular file, so the write fails because of the path itself and does
// not depend on the permissions of the account that runs the test.
TEST(CleanupExportActions, AFolderThatIsAFileFailsWithExportFailedAndWritesNothing)
{
    ExportFixture f;
    f.tree.file("blocker", 3);
    // This scan has no candidates, yet it is still exported and gets as far as the failed write,
    // whereas an empty history stops before the panel.
    const ScanReport report;
    f.panels.saveAnswer = QString::fromStdString(f.tree.path("blocker/export.csv"));
    f.exports->exportCleanupScan(report.scannedAt, snapshotOf(report, {}), ScanResultExportFormat::csv,
                                 ReportExportPrivacyMode::full);
    ASSERT_TRUE(f.settled());
    EXPECT_EQ(f.alerts, std::vector<std::string>{"Export Failed"});
    EXPECT_TRUE(f.revealed.empty());
    // The blocker keeps its three bytes, so the failed export did not replace it with a folder or
    // a file of its own.
    EXPECT_EQ(f.tree.read("blocker"), "xxx");
    // The blocker is the only entry left in the root, so a temporary file left behind would raise
    // the count to 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.tree.root()), {}), 1);
}

// The page goes (the window closes, the program quits) while the worker writes: the file is
// finished whole first, and no result is said by what is gone.
TEST(CleanupExportActions, GoingAwayDuringAnExportFinishesTheFileAndSaysNothing)
{
    ExportFixture f;
    ScanReport report = oneCandidateReport();
    // With the first candidate this makes 20001 rows, enough work that the worker is likely to be
    // still writing when the export object is destroyed.
    for (int copy = 0; copy < 20000; ++copy) {
        report.candidates.push_back(report.candidates[0]);
    }
    const QString path = QString::fromStdString(f.tree.path("scan.csv"));
    f.panels.saveAnswer = path;
    f.exports->exportCleanupScan(report.scannedAt, snapshotOf(report, {}), ScanResultExportFormat::csv,
                                 ReportExportPrivacyMode::full);
    // Destruction has to wait for the worker, because the file is compared below without any other
    // wait.
    f.exports.reset();
    // Gives a result already posted to this thread its chance to run, so that one said too late
    // would show in revealed.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.written(path), ScanResultExporter::data(report, {}, ScanResultExportFormat::csv,
                                                        ReportExportPrivacyMode::full, f.now));
    EXPECT_TRUE(f.revealed.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.tree.root()), {}), 1);
}

// Searches children at any depth and compares the whole title, so the text must be in the language
// the card was built with. It gives null when no button matches.
VezaVeziveToolbarButton* buttonTitled(QWidget& parent, const QString& title)
{
    for (auto* button : parent.findChildren<VezaVeziveToolbarButton*>()) {
        if (button->text() == title) {
            return button;
        }
    }
    return nullptr;
}

// Asks the accessibility interface, as a screen reader does, so the tests can hold it against
// isBusy(). The widget must have such an interface, since its state is read at once.
bool readAsBusy(QWidget* button)
{
    return QAccessible::queryAccessibleInterface(button)->state().busy;
}

// While an export runs every export button of the cards that share it is disabled, and only the
// pressed one turns busy, on the card shown and on a card built meanwhile (the detail panel
// rebuilds its cards as the list changes); a card disabled for its own reasons stays so after.
TEST(CleanupExportActions, ThePressedButtonIsBusyAndEveryExportButtonWaitsUntilTheResult)
{
    using Source = CleanupExportActions::Source;
    ExportFixture f;
    const ScanReport report = oneCandidateReport();
    f.panels.saveAnswer = QString::fromStdString(f.tree.path("scan.json"));
    const auto exportScan = [&](ScanResultExportFormat format, ReportExportPrivacyMode mode) {
        f.exports->exportCleanupScan(report.scannedAt, snapshotOf(report, {}), format, mode);
    };
    // The widgets are declared after f, so they are destroyed before the export object that their
    // cards refer to.
    QWidget window;
    ZireviDU::scanExportCard(QStringLiteral("Export the scan."), false, AppLanguage::english, exportScan,
                             {f.exports.get(), Source::cleanupScan}, &window);
    QWidget history;
    ZireviDU::exportButtonRows(AppLanguage::english, false, {}, {f.exports.get(), Source::history}, &history);
    QWidget unavailable;
    // This group is switched off for a reason of its own, so the end of an export must not enable
    // it.
    ZireviDU::exportButtonRows(AppLanguage::english, true, {}, {f.exports.get(), Source::insightScan}, &unavailable);
    const QString pressedTitle = QStringLiteral("Export Redacted JSON");
    VezaVeziveToolbarButton* pressed = buttonTitled(window, pressedTitle);
    ASSERT_NE(pressed, nullptr);
    EXPECT_FALSE(readAsBusy(pressed));

    // click() needs no shown window. The fake panel answers inside it, so the export is already
    // running when it returns.
    pressed->click();
    ASSERT_TRUE(f.exports->isExporting());
    // This card is built after the export began and so missed the signal of its start: it has to
    // take the busy state from the export object while it is being built.
    QWidget rebuilt;
    ZireviDU::scanExportCard(QStringLiteral("Export the scan."), false, AppLanguage::english, exportScan,
                             {f.exports.get(), Source::cleanupScan}, &rebuilt);
    for (QWidget* card : {&window, &rebuilt, &history, &unavailable}) {
        const auto buttons = card->findChildren<VezaVeziveToolbarButton*>();
        // Two formats times two privacy modes.
        ASSERT_EQ(buttons.size(), 4);
        for (VezaVeziveToolbarButton* button : buttons) {
            // The title alone does not decide: the button must also belong to a card with the
            // source of the running export, which only window and rebuilt have.
            const bool busy = card != &history && card != &unavailable && button->text() == pressedTitle;
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
            EXPECT_EQ(button->isBusy(), busy) << button->text().toStdString();
            EXPECT_EQ(readAsBusy(button), busy) << button->text().toStdString();
        }
    }

    ASSERT_TRUE(f.settled());
    EXPECT_EQ(f.revealed.size(), 1u);
    // The card built during the export must follow its end as well, not only the one that was
    // pressed.
    for (QWidget* card : {&window, &rebuilt, &history, &unavailable}) {
        for (VezaVeziveToolbarButton* button : card->findChildren<VezaVeziveToolbarButton*>()) {
            EXPECT_EQ(button->isEnabled(), card != &unavailable) << button->text().toStdString();
            EXPECT_FALSE(button->isBusy());
            EXPECT_FALSE(readAsBusy(button));
        }
    }
}

}  // namespace
