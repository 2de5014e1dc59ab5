#include "CleanupScreenFixture.h"

#include "CleanerCore/Export/CleanupAuditExporter.h"
#include "CleanerCore/Export/ScanResultExporter.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"
#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/PathLabel.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupExportActions.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistoryPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupImpactReportPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupMetricCard.h"
#include "ZireviDU/Widgets/Screens/Cleanup/RestoreCenterPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/ScanSettingsPanels.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace {

using namespace CleanerCore;
using ZireviDU::AppLanguage;

// Three cache files of 4, 8 and 16 KiB, scanned for real and all selected.
struct FilesFixture : CleanupScreenFixture {
    FilesFixture()
        : CleanupScreenFixture(std::nullopt, [](TestSupport::FixtureTree& tree) {
              tree.file("home/tester/.cache/a", 4096).file("home/tester/.cache/b", 8192).file("home/tester/.cache/c",
                                                                                             16384);
          })
    {
    }
    const CleanupCandidate& named(const std::string& name) const { return candidateNamed(name); }
    QMessageBox* confirmation() const { return dialogs->current(); }
};

TEST(CleanupDetailPanel, MetricAndMoveButtonFollowSelectionBusyAndSection)
{
    FilesFixture f;
    auto& detail = f.detail();
    EXPECT_EQ(detail.selectionMetric()->value(), "28 KB");
    EXPECT_TRUE(detail.moveButton()->isEnabled());

    f.model->clearSelection();
    f.settle();
    EXPECT_EQ(detail.selectionMetric()->value(), "0 bytes");
    EXPECT_FALSE(detail.moveButton()->isEnabled());

    f.model->setSelected(f.named("a"), true);
    f.state.setSelectedSection(ZireviDU::MacDashboardSection::dashboard);
    f.settle();
    EXPECT_FALSE(detail.moveButton()->isEnabled());
}

TEST(CleanupDetailPanel, ConfirmationDescribesAndCleansTheFrozenSelectionWithCancelAsDefault)
{
    FilesFixture f;
    f.model->setSelected(f.named("c"), false);
    f.settle();
    f.detail().moveButton()->click();
    QMessageBox* box = f.confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->defaultButton()->objectName(), "cancelButton");
    EXPECT_EQ(box->escapeButton(), box->defaultButton());
    const ZireviDU::CleanupScreenCopy copy(AppLanguage::english);
    CleanupSelectionPreview preview;
    preview.count = 2;
    preview.safetyBreakdown.safeCount = 2;
    // It names what it moves.
    EXPECT_EQ(box->informativeText().toStdString(), copy.confirmMovePreviewMessage(preview, "12 KB", 0, {"a", "b"}));
    EXPECT_TRUE(box->informativeText().contains(QStringLiteral("\n\nItems: a, b\n\n")));

    // Changing the selection while the dialog is open changes nothing that is cleaned.
    f.model->setSelected(f.named("c"), true);
    box->findChild<QPushButton*>(QStringLiteral("confirmButton"))->click();
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_EQ(f.reportNames(), std::vector<std::string>{"c"});
    EXPECT_TRUE(f.tree.exists("home/tester/.cache/c"));
    EXPECT_FALSE(f.tree.exists("home/tester/.cache/a"));

    f.settle();
    ASSERT_NE(f.detail().resultsArea()->findChild<ZireviDU::CleanupMetricCard*>("lastCleanMetric"), nullptr);
    auto* impact = f.detail().resultsArea()->findChild<ZireviDU::CleanupImpactReportPanel*>();
    ASSERT_NE(impact, nullptr);
}

TEST(CleanupDetailPanel, RestoreCenterRestoresTheTickedItemsFromTheFixtureTrash)
{
    FilesFixture f;
    f.model->cleanSelected(CleaningMode::moveToTrash);
    ASSERT_TRUE(f.waitUntilIdle());
    f.settle();
    ASSERT_TRUE(f.detail().historyCard()->isVisible());
    f.detail().historyCard()->setExpanded(true);
    ZireviDU::RestoreCenterPanel* center = f.detail().restoreCenter();
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->toggles().size(), 3u);
    EXPECT_EQ(center->restoreButton()->text(), "Try Restoring 0 Selected Items");
    EXPECT_FALSE(center->restoreButton()->isEnabled());

    QCheckBox* first = center->toggles().front();
    EXPECT_TRUE(first->isEnabled());
    first->click();
    EXPECT_EQ(center->restoreButton()->text(), "Try Restoring 1 Selected Item");
    EXPECT_EQ(center->selectionHint().left(22), "1 of 3 eligible items ");
    const std::string restoredID = first->property("candidateID").toString().toStdString();
    center->restoreButton()->click();
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_EQ(f.model->lastRestoreResult()->restoredItems.size(), 1u);
    EXPECT_TRUE(f.tree.exists("home/tester/.cache/" + restoredID.substr(restoredID.rfind('/') + 1)));
}

TEST(RestoreCenterPanel, CopyingAPathGivesItsExactText)
{
    const QString original = QStringLiteral("/home/u/.cache/a/thumbnails/large");
    CleanedItem item;
    item.candidate = CleanupCandidate::make(Platform::FileURL::fileURLWithPath(original.toStdString()), std::nullopt,
                                            CleanupCategory::userCaches, 5, std::nullopt, std::nullopt, true,
                                            CleanupSafety::safe, false, std::nullopt);
    item.destinationURL = Platform::FileURL::fileURLWithPath("/home/u/.local/share/Trash/files/b");
    CleanupAuditEntry entry;
    entry.occurredAt = Platform::Date{800000000};
    entry.cleanedItems = {item};
    ZireviDU::RestoreCenterPanel panel(CleanupRestoreCenterSnapshot::make(entry), AppLanguage::english, "/home/v", {});
    panel.resize(240, 600);
    panel.show();
    auto* location = panel.findChild<ZireviDU::PathLabel*>("restoreLocation");
    ASSERT_NE(location, nullptr);
    const QString shown = QString::fromStdString(item.candidate.url.path());
    EXPECT_EQ(location->path(), shown);
    EXPECT_EQ(location->accessibleName(), shown);
    location->setSelection(0, static_cast<int>(location->text().size()));
    QTest::keySequence(location, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);
    // Part of it, across a dot and a slash: ten drawn characters, of which two are the break
    // chances after them.
    location->setSelection(static_cast<int>(location->text().indexOf(QStringLiteral(".\u200Bcache"))), 10);
    QTest::keySequence(location, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(".cache/a"));
    auto* trash = panel.findChild<ZireviDU::PathLabel*>("restoreTrashLocation");
    ASSERT_NE(trash, nullptr);
    EXPECT_EQ(trash->path(), "/home/u/.local/share/Trash/files/b");
}

TEST(RestoreCenterPanel, HistorySnapshotsAreForReviewOnly)
{
    CleanedItem item;
    item.candidate = CleanupCandidate::make(Platform::FileURL::fileURLWithPath("/home/u/.cache/a"), std::nullopt,
                                            CleanupCategory::userCaches, 5, std::nullopt, std::nullopt, true,
                                            CleanupSafety::safe, false, std::nullopt);
    item.destinationURL = Platform::FileURL::fileURLWithPath("/home/u/.local/share/Trash/files/a");
    item.restoreSourceIdentity = FileResourceIdentity{};
    CleanupAuditEntry entry;
    entry.occurredAt = Platform::Date{800000000};
    entry.cleanedItems = {item};
    ZireviDU::RestoreCenterPanel panel(CleanupRestoreCenterSnapshot::make(entry), AppLanguage::english, "/home/u", {});
    panel.setSelectedIDs({item.candidate.id});
    ASSERT_EQ(panel.toggles().size(), 1u);
    EXPECT_FALSE(panel.toggles()[0]->isEnabled());
    EXPECT_FALSE(panel.toggles()[0]->isChecked());
    EXPECT_FALSE(panel.restoreButton()->isEnabled());
    EXPECT_EQ(panel.restoreButton()->text(), "Try Restoring 0 Selected Items");
    EXPECT_NE(panel.countsLine().indexOf("1 recorded Trash move"), -1);
    EXPECT_EQ(ZireviDU::RestoreCenterPanel::statusText(item, false, AppLanguage::english),
              ZireviDU::RedozuCopy(AppLanguage::english).restoreCenterHistoryOnlyStatus());
    EXPECT_NE(panel.toggles()[0]->accessibleName().indexOf("~/.cache/a"), -1);
}

TEST(CleanupHistoryPanel, ShowsTheNewestFiveRowsAndItsLoadingAndEmptyStates)
{
    std::vector<CleanupAuditEntry> entries;
    for (int index = 0; index < 7; ++index) {
        CleanupAuditEntry entry;
        entry.id = UUID::make();
        entry.occurredAt = Platform::Date::fromUnixSeconds(1765706400.0 - index * 3600.0);
        entry.operation = index == 1 ? CleanupAuditOperation::restore : CleanupAuditOperation::clean;
        entries.push_back(entry);
    }
    for (const AppLanguage language : {AppLanguage::english, AppLanguage::korean, AppLanguage::german}) {
        ZireviDU::CleanupHistoryPanel panel(entries, false, language, {});
        const QStringList rows = panel.rowLabels();
        ASSERT_EQ(rows.size(), 5);
        const std::string date = ZireviDU::CleanupScreenDecisions::auditDateString(entries[0].occurredAt, language);
        EXPECT_NE(rows[0].indexOf(QString::fromStdString(date)), -1) << rows[0].toStdString();
    }
    ZireviDU::CleanupHistoryPanel loading({}, true, AppLanguage::english, {});
    EXPECT_NE(loading.findChild<QWidget*>("historyLoading"), nullptr);
    EXPECT_TRUE(loading.findChildren<QPushButton*>().isEmpty());
    ZireviDU::CleanupHistoryPanel empty({}, false, AppLanguage::english, {});
    EXPECT_EQ(empty.findChild<QWidget*>("historyLoading"), nullptr);
    EXPECT_TRUE(empty.findChildren<QPushButton*>().isEmpty());
    ZireviDU::CleanupHistoryPanel loadingWithRows(entries, true, AppLanguage::english, {});
    EXPECT_EQ(loadingWithRows.findChild<QWidget*>("historyLoading"), nullptr);
    EXPECT_EQ(loadingWithRows.findChildren<QPushButton*>().size(), 4);
}

TEST(CleanupHistoryPanel, SaysWhereADamagedHistoryWasKeptAndMarksAnInterruptedClean)
{
    const std::string kept = "/home/tester/.local/share/Redozu/cleanup-audit-log.json.undecodable-1-X";
    CleanupAuditEntry interrupted;
    interrupted.id = UUID::make();
    interrupted.wasInterrupted = true;
    interrupted.succeededItemCount = 3;
    const struct {
        AppLanguage language;
        const char* notice;
        const char* mark;
    } cases[] = {
        {AppLanguage::english, "The cleanup history could not be read.", "interrupted"},
        {AppLanguage::korean, "정리 기록을 읽을 수 없었습니다.", "중단됨"},
        {AppLanguage::german, "Der Bereinigungsverlauf konnte nicht gelesen werden.", "unterbrochen"},
        {AppLanguage::japanese, "クリーンアップ履歴を読み込めませんでした。", "中断"},
    };
    for (const auto& c : cases) {
        ZireviDU::CleanupHistoryPanel panel({interrupted}, false, c.language, {}, nullptr, kept);
        const auto* notice = panel.findChild<QLabel*>("historySetAsideNotice");
        const auto* path = panel.findChild<QLabel*>("historySetAsidePath");
        ASSERT_TRUE(notice != nullptr && path != nullptr);
        EXPECT_TRUE(notice->text().startsWith(QString::fromUtf8(c.notice))) << notice->text().toStdString();
        EXPECT_EQ(path->text().toStdString(), kept);
        ASSERT_EQ(panel.rowLabels().size(), 1);
        EXPECT_NE(panel.rowLabels()[0].indexOf(QString::fromUtf8(c.mark)), -1) << panel.rowLabels()[0].toStdString();
    }
    ZireviDU::CleanupHistoryPanel empty({}, false, AppLanguage::english, {}, nullptr, kept);
    EXPECT_NE(empty.findChild<QLabel*>("historySetAsideNotice"), nullptr) << "said also when nothing could be read";
    ZireviDU::CleanupHistoryPanel healthy({}, false, AppLanguage::english, {});
    EXPECT_EQ(healthy.findChild<QLabel*>("historySetAsideNotice"), nullptr);
}

TEST(CleanupHistoryPanel, EveryExportButtonDrawsItsSymbol)
{
    QWidget parent;
    QWidget* rows = ZireviDU::exportButtonRows(AppLanguage::english, false, {}, &parent);
    const auto buttons = rows->findChildren<ZireviDU::VezaVeziveToolbarButton*>();
    ASSERT_EQ(buttons.size(), 4);
    for (const ZireviDU::VezaVeziveToolbarButton* button : buttons) {
        const QString symbol = button->systemImage();
        EXPECT_FALSE(ZireviDU::RedozuSymbols::icon(symbol.toStdString()).isNull())
            << button->text().toStdString() << ": " << symbol.toStdString();
    }
}

struct ExportFixture {
    TestSupport::FixtureTree tree;
    FakeFilePanels panels;
    std::vector<QString> revealed;
    std::vector<std::string> alerts;
    Platform::Date now = Platform::Date::fromUnixSeconds(1765706400);
    ZireviDU::CleanupExportActions exports{{panels, [this](const QString& path) { revealed.push_back(path); },
                                            [this](const std::string& title, const std::string&) {
                                                alerts.push_back(title);
                                            },
                                            [] { return AppLanguage::english; }, [this] { return now; },
                                            [this] { return QString::fromStdString(tree.path("Documents")); }}};

    std::string written(const QString& path) const
    {
        std::ifstream file(path.toStdString(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
};

TEST(CleanupExportActions, WritesTheExportersBytesAndRevealsTheFile)
{
    ExportFixture f;
    CleanupAuditEntry entry;
    entry.occurredAt = Platform::Date{800000000};
    const std::vector<CleanupAuditEntry> entries{entry};
    ScanReport report;
    report.scannedAt = Platform::Date{800000000};
    report.candidates.push_back(CleanupCandidate::make(Platform::FileURL::fileURLWithPath("/h/.cache/a"), std::nullopt,
                                                       CleanupCategory::userCaches, 7, std::nullopt, std::nullopt,
                                                       true, CleanupSafety::safe, false, std::nullopt));
    int index = 0;
    for (const auto format : {ScanResultExportFormat::json, ScanResultExportFormat::csv}) {
        for (const auto privacy : {ReportExportPrivacyMode::full, ReportExportPrivacyMode::redacted}) {
            const QString historyPath = QString::fromStdString(f.tree.path("history-" + std::to_string(index)));
            f.panels.saveAnswer = historyPath;
            f.exports.exportAuditLog([&] { return entries; }, format, privacy);
            EXPECT_EQ(f.written(historyPath), CleanupAuditExporter::data(entries, format, privacy, f.now));
            EXPECT_EQ(f.panels.saveRequests.back().proposedName.toStdString(),
                      CleanupAuditExporter::defaultFilename(f.now, format, privacy));
            ++index;
        }
        const QString scanPath = QString::fromStdString(f.tree.path("scan-" + std::to_string(index)));
        f.panels.saveAnswer = scanPath;
        f.exports.exportCleanupScan(report, {report.candidates[0].id}, format, ReportExportPrivacyMode::full);
        EXPECT_EQ(f.written(scanPath), ScanResultExporter::data(report, {report.candidates[0].id}, format,
                                                                 ReportExportPrivacyMode::full, f.now));
        EXPECT_EQ(f.panels.saveRequests.back().defaultSuffix, format == ScanResultExportFormat::json ? "json" : "csv");
    }
    for (const auto& request : f.panels.saveRequests) {
        EXPECT_EQ(request.startFolder.toStdString(), f.tree.path("Documents"));
    }
    EXPECT_EQ(f.revealed.size(), 6u);
    EXPECT_TRUE(f.alerts.empty());

    // Cancelling writes nothing and says nothing; an empty history asks nothing.
    f.panels.saveAnswer.reset();
    f.exports.exportCleanupScan(report, {}, ScanResultExportFormat::csv, ReportExportPrivacyMode::full);
    const std::size_t asked = f.panels.saveRequests.size();
    f.exports.exportAuditLog([] { return std::vector<CleanupAuditEntry>{}; }, ScanResultExportFormat::csv,
                             ReportExportPrivacyMode::full);
    EXPECT_EQ(f.panels.saveRequests.size(), asked);
    EXPECT_EQ(f.revealed.size(), 6u);
    EXPECT_TRUE(f.alerts.empty());
}

TEST(CleanupExportActions, AFolderThatIsAFileFailsWithExportFailedAndWritesNothing)
{
    ExportFixture f;
    f.tree.file("blocker", 3);
    f.panels.saveAnswer = QString::fromStdString(f.tree.path("blocker/export.csv"));
    f.exports.exportCleanupScan(ScanReport{}, {}, ScanResultExportFormat::csv, ReportExportPrivacyMode::full);
    EXPECT_EQ(f.alerts, std::vector<std::string>{"Export Failed"});
    EXPECT_TRUE(f.revealed.empty());
    EXPECT_EQ(f.tree.read("blocker"), "xxx");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.tree.root()), {}), 1);
}

TEST(ScanSettingsPanels, SegmentsFollowTheVariantAndLockWhileFilesMove)
{
    std::vector<CleanupScanMode> chosen;
    ZireviDU::ScanModePicker store(AppLanguage::english, false, CleanupScanMode::standard, false,
                                   [&](CleanupScanMode mode) { chosen.push_back(mode); });
    ASSERT_EQ(store.segments().size(), 2u);
    store.segments()[1]->click();
    store.segments()[0]->click();  // the current mode: nothing stored
    EXPECT_EQ(chosen, std::vector<CleanupScanMode>{CleanupScanMode::aggressive});

    ZireviDU::ScanModePicker moving(AppLanguage::english, true, CleanupScanMode::standard, true, {});
    ASSERT_EQ(moving.segments().size(), 3u);
    for (QAbstractButton* segment : moving.segments()) {
        EXPECT_FALSE(segment->isEnabled());
    }

    ZireviDU::CustomFolderPanel busy({}, std::string("Could not save."), true, AppLanguage::english, "/home/u", {});
    EXPECT_FALSE(busy.addButton()->isEnabled());
    EXPECT_NE(busy.findChild<QWidget*>("customFolderError"), nullptr);
}

}  // namespace
