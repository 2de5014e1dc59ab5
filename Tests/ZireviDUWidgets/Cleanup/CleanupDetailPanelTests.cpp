/*
 * Exercises the cleanup screen's detail column and its panels by building the real widgets and
 * reading back what they show. Some tests run on a fixture: it lays out a small file tree, a clean
 * or restore runs on it, and the test waits for idle and lets the page settle before it reads
 * labels, buttons and files. The others build a CleanupAuditEntry by hand, turn it into a Restore
 * Center snapshot or pass it to a history panel, and need no clean at all. Language and text scale
 * live in one RedozuEnvironment shared by the whole process, so a test that changes them puts
 * English and the standard scale back at its end.
 */
#include "CleanupScreenFixture.h"

#include "Support/InView.h"
#include "Support/LayoutFit.h"

#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"
#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/PathLabel.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanFailureList.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistoryPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupImpactReportPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupMetricCard.h"
#include "ZireviDU/Widgets/Screens/Cleanup/RestoreCenterPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/ScanEvidencePanels.h"
#include "ZireviDU/Widgets/Screens/Cleanup/ScanSettingsPanels.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>


namespace {

using namespace CleanerCore;
using ZireviDU::AppLanguage;

// Three cache files of 4, 8 and 16 KiB, scanned for real and all selected.
struct FilesFixture : CleanupScreenFixture {
    // The sizes are powers of two so that every subset has its own sum: all three make 28672
    // bytes, shown as 28 KB, and a with b makes 12288, shown as 12 KB.
    FilesFixture()
        : CleanupScreenFixture(std::nullopt, [](TestSupport::FixtureTree& tree) {
              tree.file("home/tester/.cache/a", 4096).file("home/tester/.cache/b", 8192).file("home/tester/.cache/c",
                                                                                             16384);
          })
    {
    }
    const CleanupCandidate& named(const std::string& name) const { return candidateNamed(name); }
    // The message box open at the moment. It is a pointer the caller checks for null before
    // reading it, since a click that opened nothing would leave none.
    QMessageBox* confirmation() const { return dialogs->current(); }
};

// A file system on which the history's folder is full: the clean's record cannot be written.
Platform::FaultInjectingFileSystem& fullHistoryDisk()
{
    // One instance for the whole process, so it outlives any fixture whose store was made with it.
    // For the same reason its faults stay armed from one fixture to the next until reset() is
    // called.
    static Platform::FaultInjectingFileSystem faults;
    return faults;
}

// Four cache files, one with a long name, whose clean is refused for a full disk; the history on
// the same disk cannot be written either.
struct FullDiskFixture : CleanupScreenFixture {
    // 120 + 1 + 120 + 4 = 245 characters, within the 255 bytes that common Linux file systems
    // allow for a name. With no space in it, a label has to break it inside a part to stay narrow.
    // It is static so that the setup lambda can read it while the fixture is still being
    // constructed.
    static inline const std::string longName = std::string(120, 'n') + "-" + std::string(120, 'm') + ".log";

    // The setup lambda is handed to the base constructor and captures this before the derived part
    // exists. It must therefore use nothing but the base's members, here auditURL() and
    // auditOperations, and the static name. A data member added to this struct would not be
    // initialised yet if the lambda touched it there.
    FullDiskFixture()
        : CleanupScreenFixture(std::nullopt, [this](TestSupport::FixtureTree& tree) {
              tree.file("home/tester/.cache/" + longName, 4096).file("home/tester/.cache/b", 8192).file(
                  "home/tester/.cache/c", 16384).file("home/tester/.cache/d", 32768);
              // Clears what an earlier fixture may have armed on the shared instance before this
              // one arms its own fault.
              fullHistoryDisk().reset();
              // Every whole-file write below the folder of the history file fails with ENOSPC. The
              // record a clean writes before moving anything belongs in that same folder, so this
              // one fault both refuses the clean and stops the history entry.
              fullHistoryDisk().failBelow(Platform::FileOperation::writeAll,
                                          auditURL().deletingLastPathComponent().path(), ENOSPC);
              // The screen's history operations are bound to a store on the faulty file system.
              // Without this the history would go to a disk that works and the second sentence of
              // the notice would not appear.
              auditOperations = ZireviDU::AsyncCleanupAuditStore::Operations::of(
                  CleanupAuditStore(auditURL(), fullHistoryDisk()));
          })
    {
    }
};

// After a clean on a full disk the result says the reason once, in the person's language with the
// full disk named, over the names of the items it kept: the first few, then all of them; the
// notice gives the refusal before saying that the history could not be saved either, and the link
// under it leads to the list. Long names wrap: the list never widens its column.
TEST(CleanupDetailPanel, TheResultOfACleanOnAFullDiskSaysTheReasonOnceOverTheItemsNames)
{
    FullDiskFixture f;
    // Set before the clean, so that the refusal, the list and the notice are all made in French.
    // The environment is shared, so the last line of the test sets English again for the tests
    // that follow.
    ZireviDU::RedozuEnvironment::shared().setLanguage(AppLanguage::french);
    f.model->cleanSelected(CleaningMode::moveToTrash);
    ASSERT_TRUE(f.waitUntilIdle());
    // Recording the history is waited for apart from the clean itself. The notice's second
    // sentence tells of that write's failure, so reading the notice earlier could find the refusal
    // alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.model->isRecordingHistory(); }));
    f.settle();
    auto& detail = f.detail();
    ZireviDU::CleanFailureList* list = detail.failureList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->heading()->sourceText(), QStringLiteral("Non déplacés : 4 éléments"));
    // The whole sentence is expected, with the folder put in for %1. It checks that the system's
    // error is translated inside the translated refusal, rather than left in English.
    const QString reason = QStringLiteral("Rien n’a été déplacé : l’enregistrement de ce nettoyage n’a pas pu être "
                                          "écrit dans %1 : Le disque est plein (plus d’espace disponible sur le "
                                          "périphérique)")
                               .arg(QString::fromStdString(f.auditURL().deletingLastPathComponent().path()));
    QStringList shown = list->shownTexts();
    // One text for the reason, then the first few names. Four items failed, and the button checked
    // further down shows that the collapsed list holds some of them back.
    ASSERT_EQ(shown.size(), 1 + ZireviDU::CleanFailureList::firstFewCount);
    EXPECT_EQ(shown[0], reason);
    EXPECT_EQ(shown.count(reason), 1) << "the reason is said once";
    // The order matters: the refusal comes first, then, on a line of its own, the history failure
    // that followed from the same full disk.
    EXPECT_EQ(detail.errorLine()->sourceText(),
              reason + QStringLiteral("\nL’historique du nettoyage n’a pas pu être enregistré non plus."));
    // A minimum width at or above leastWidth would force the detail column wider. It is checked
    // again after the list is expanded, when the long name is sure to be among the texts.
    EXPECT_LT(list->minimumSizeHint().width(), ZireviDU::CleanupDetailPanel::leastWidth);

    ASSERT_NE(list->showAllButton(), nullptr);
    EXPECT_EQ(list->showAllButton()->text(), QStringLiteral("Afficher les 4"));
    list->showAllButton()->click();
    EXPECT_EQ(list->shownItemCount(), 4);
    shown = list->shownTexts();
    // The reason and four names make five texts. Expanding adds names under the heading they
    // already have and does not repeat the reason.
    EXPECT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.count(reason), 1);
    EXPECT_TRUE(shown.contains(QString::fromStdString(FullDiskFixture::longName)));
    EXPECT_LT(list->minimumSizeHint().width(), ZireviDU::CleanupDetailPanel::leastWidth) << "the long name wraps";

    ASSERT_TRUE(detail.reviewDetailsLink()->isVisible());
    EXPECT_EQ(detail.reviewDetailsLink()->text(), QStringLiteral("Consulter le détail du résultat"));
    // The link moves the keyboard focus as well as the view, so someone working without a mouse
    // carries on from the list's own button instead of from the top of the window.
    detail.reviewDetailsLink()->click();
    EXPECT_EQ(detail.window()->focusWidget(), list->showAllButton()) << "the keyboard goes on from the list";
    ZireviDU::RedozuEnvironment::shared().setLanguage(AppLanguage::english);
}

// Mixed reasons read one by one, each over its own items: the first few reasons with their first
// few names, then all of them.
TEST(CleanupDetailPanel, TheFailedItemsOfMixedReasonsShowEachReasonOverItsOwnNames)
{
    // Makes a failed item whose stored reason ends in its own path, such as "Refusing to clean
    // symbolic link: /home/tester/.cache/b". The raw texts of a1 and a2 therefore differ, and the
    // list can group them only if the path is taken apart from the reason.
    const auto failed = [](const std::string& name, const std::string& reason) {
        const auto url = Platform::FileURL::fileURLWithPath("/home/tester/.cache/" + name);
        return FailedCleanItem{CleanupCandidate::make(url, std::nullopt, CleanupCategory::userCaches, 1, std::nullopt,
                                                      std::nullopt, false, CleanupSafety::safe, false, std::nullopt),
                               Platform::FailureReason::fromStoredText(reason + url.path()), {}, {}, {}};
    };
    const std::string fullDisk = "Could not move to the Trash (No space left on device): ";
    // Seven items with four reasons, and the full-disk ones are not next to each other. Groups are
    // expected in the order their reason first appears, and names in the order given within a
    // group.
    ZireviDU::CleanFailureList list({failed("a1", fullDisk), failed("b", "Refusing to clean symbolic link: "),
                                     failed("a2", fullDisk), failed("a3", fullDisk), failed("a4", fullDisk),
                                     failed("c", "Refusing to clean critical path: "),
                                     failed("d", "Refusing to clean because the item changed since it was scanned: ")},
                                    AppLanguage::english);
    const QString full =
        QStringLiteral("Could not move the item to the Trash: The disk is full (no space left on the device)");
    const QString link = QStringLiteral("The item is a link, and links are not cleaned");
    const QString system = QStringLiteral("The item is a protected system location");
    // Collapsed, three reasons show with at most three names each: a1, a2 and a3, then b, then c,
    // which makes five items. The fourth full-disk name, a4, and the whole fourth reason with d
    // are held back.
    EXPECT_EQ(list.shownTexts(), (QStringList{full, "a1", "a2", "a3", link, "b", system, "c"}));
    EXPECT_EQ(list.shownItemCount(), 5);
    const auto* firstGroup = list.findChild<QWidget*>(QStringLiteral("cleanFailureGroup"));
    ASSERT_NE(firstGroup, nullptr);
    // A screen reader hears the reason together with the names in view. The hidden a4 is not
    // announced while the list is collapsed.
    EXPECT_EQ(firstGroup->accessibleName(), full + QStringLiteral(", a1, a2, a3"));
    ASSERT_NE(list.showAllButton(), nullptr);
    // The number counts all the failed items, those in view included: 5 shown and 2 hidden make 7.
    EXPECT_EQ(list.showAllButton()->text(), QStringLiteral("Show all 7"));
    list.showAllButton()->click();
    EXPECT_EQ(list.shownTexts(), (QStringList{full, "a1", "a2", "a3", "a4", link, "b", system, "c",
                                              "The item changed since it was scanned", "d"}));
    EXPECT_EQ(list.showAllButton()->text(), QStringLiteral("Show fewer"));
    // The same button collapses the list again, back to the five items it began with, so the state
    // can be switched both ways.
    list.showAllButton()->click();
    EXPECT_EQ(list.shownItemCount(), 5);
}

// However narrow the column it is given, a clean's reasons read as sentences, a few words a line,
// never one long word a line or a word broken ("Bereinigungsverlau/f"): the list asks for that
// width, and a column that cannot give it stands under the list.
TEST(CleanupDetailPanel, AReasonReadsAsASentenceInTheNarrowestColumn)
{
    ZireviDU::RedozuEnvironment& environment = ZireviDU::RedozuEnvironment::shared();
    environment.setLanguage(AppLanguage::german);
    // German words at the largest type are a hard case for a narrow column. Both settings are made
    // before the list is built, so its minimum width is worked out with them.
    environment.setTextScale(ZireviDU::RedozuTextScale::extraLarge);
    const auto url = Platform::FileURL::fileURLWithPath("/home/tester/.cache/thumbnails");
    const FailedCleanItem item{CleanupCandidate::make(url, std::nullopt, CleanupCategory::userCaches, 1, std::nullopt,
                                                      std::nullopt, false, CleanupSafety::safe, false, std::nullopt),
                               Platform::FailureReason::fromStoredText(
                                   "Refusing to clean because the item changed since it was scanned: " + url.path()),
                               {}, {}, {}};
    ZireviDU::CleanFailureList list({item}, AppLanguage::german);
    // The list is laid out at exactly the least width it asks for. If that request were too small,
    // the sentence would break badly here.
    const int width = list.minimumSizeHint().width();
    // heightForWidth gives -1 for a widget whose height does not depend on its width. The size
    // hint's height is used then, as a negative height would leave no room for the text.
    list.resize(width, list.heightForWidth(width) > 0 ? list.heightForWidth(width) : list.sizeHint().height());
    // Lets show() polish and lay out the widget as usual without putting a window on the screen.
    list.setAttribute(Qt::WA_DontShowOnScreen);
    list.show();
    TestSupport::settleLayouts();
    const auto* reason = list.findChild<ZireviDU::RedozuLabel*>(QStringLiteral("cleanFailureReason"));
    ASSERT_NE(reason, nullptr);
    // Room for about sixteen average characters, which is a few words a line. Measuring in the
    // label's own font keeps the limit right at any text scale.
    EXPECT_GE(reason->width(), 16 * reason->fontMetrics().averageCharWidth());
    // The problems are joined into one string and compared with an empty one, so a failure prints
    // what did not fit instead of a bare count.
    EXPECT_EQ(TestSupport::layoutFitProblems(&list).join(QLatin1Char('\n')).toStdString(), "");
    environment.setTextScale(ZireviDU::RedozuTextScale::standard);
    environment.setLanguage(AppLanguage::english);
}

// Reads the size card and the move button after each change of state. The button needs both a
// selection and the right section, so the test takes away one and then the other.
TEST(CleanupDetailPanel, MetricAndMoveButtonFollowSelectionBusyAndSection)
{
    FilesFixture f;
    auto& detail = f.detail();
    // 4096 + 8192 + 16384 = 28672 bytes, which is 28 times 1024. A no-break space stands between
    // number and unit, so the two cannot part at a line end, and the expected text must contain it
    // too.
    EXPECT_EQ(detail.selectionMetric()->value(), "28\u00A0KB");
    EXPECT_TRUE(detail.moveButton()->isEnabled());

    f.model->clearSelection();
    f.settle();
    EXPECT_EQ(detail.selectionMetric()->value(), "0\u00A0bytes");
    EXPECT_FALSE(detail.moveButton()->isEnabled());

    f.model->setSelected(f.named("a"), true);
    // One file is selected again first, so the button being off can come from the section alone
    // and not from an empty selection.
    f.state.setSelectedSection(ZireviDU::MacDashboardSection::dashboard);
    f.settle();
    EXPECT_FALSE(detail.moveButton()->isEnabled());
}

// Opens the confirmation for a and b, changes the selection behind it, then confirms. What is
// moved has to be what the dialog described when it opened, whatever happens to the live selection
// meanwhile.
TEST(CleanupDetailPanel, ConfirmationDescribesAndCleansTheFrozenSelectionWithCancelAsDefault)
{
    FilesFixture f;
    // Leaves a and b selected: 4096 + 8192 = 12288 bytes, the 12 KB of the message. Leaving c out
    // also gives the test a file to add later, while the dialog is open.
    f.model->setSelected(f.named("c"), false);
    f.settle();
    f.detail().moveButton()->click();
    QMessageBox* box = f.confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->defaultButton()->objectName(), "cancelButton");
    // Escape and the default button are the same one, so neither Enter nor Escape can start the
    // move by accident.
    EXPECT_EQ(box->escapeButton(), box->defaultButton());
    const ZireviDU::CleanupScreenCopy copy(AppLanguage::english);
    // The expected preview is filled in by hand: two items, both rated safe. The message is then
    // compared with what the copy makes of those numbers, so a wrong count, size or order passed
    // by the screen shows up.
    CleanupSelectionPreview preview;
    preview.count = 2;
    preview.safetyBreakdown.safeCount = 2;
    // It names what it moves, in the list's order (the larger first).
    EXPECT_EQ(box->informativeText().toStdString(), copy.confirmMovePreviewMessage(preview, "12\u00A0KB", 0, {"b", "a"}));
    // The line above builds its expected text with the screen's own copy class. This one pins the
    // literal wording and the blank lines around the names, which that comparison would not notice
    // changing.
    EXPECT_TRUE(box->informativeText().contains(QStringLiteral("\n\nItems: b, a\n\n")));

    // Changing the selection while the dialog is open changes nothing that is cleaned.
    f.model->setSelected(f.named("c"), true);
    // c is selected again by now. If the confirm button read the live selection, c would be moved
    // as well and the next checks would fail.
    box->findChild<QPushButton*>(QStringLiteral("confirmButton"))->click();
    ASSERT_TRUE(f.waitUntilIdle());
    // The report keeps what was not cleaned, so c alone remains in it. The two checks on the tree
    // then confirm the same on disk.
    EXPECT_EQ(f.reportNames(), std::vector<std::string>{"c"});
    EXPECT_TRUE(f.tree.exists("home/tester/.cache/c"));
    EXPECT_FALSE(f.tree.exists("home/tester/.cache/a"));

    f.settle();
    // The result card and the impact report are looked for once the page has settled, as they
    // appear in answer to the finished clean.
    ASSERT_NE(f.detail().resultsArea()->findChild<ZireviDU::CleanupMetricCard*>("lastCleanMetric"), nullptr);
    auto* impact = f.detail().impactArea()->findChild<ZireviDU::CleanupImpactReportPanel*>();
    ASSERT_NE(impact, nullptr);
}

// Moves the three files to the fixture's Trash, ticks one in the Restore Center and restores it.
// The test does not assume which row comes first: it reads the row's ID and looks for that file.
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
    // Nothing is ticked to begin with, so the count is 0 and the button is off. Restoring needs a
    // deliberate choice.
    EXPECT_EQ(center->restoreButton()->text(), "Try Restoring 0 Selected Items");
    EXPECT_FALSE(center->restoreButton()->isEnabled());

    QCheckBox* first = center->toggles().front();
    EXPECT_TRUE(first->isEnabled());
    first->click();
    EXPECT_EQ(center->restoreButton()->text(), "Try Restoring 1 Selected Item");
    // The first 22 characters are the counting part, "1 of 3 eligible items " with its last space.
    // The rest of the sentence is left open to change.
    EXPECT_EQ(center->selectionHint().left(22), "1 of 3 eligible items ");
    // The ID ends with the file's path, so the part after the last slash is its name: an ID ending
    // in "/.cache/a" gives "a". The ID is copied before the restore, while the checkbox is certain
    // to exist.
    const std::string restoredID = first->property("candidateID").toByteArray().toStdString();
    center->restoreButton()->click();
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_EQ(f.model->lastRestoreResult()->restoredItems.size(), 1u);
    EXPECT_TRUE(f.tree.exists("home/tester/.cache/" + restoredID.substr(restoredID.rfind('/') + 1)));
}

// A name that is not UTF-8 keeps its bytes in its row: its tick follows the selection both ways,
// and the one ticked is the one put back.
TEST(CleanupDetailPanel, ARestoreCenterRowOfANameThatIsNotUTF8IsTickedAndUnticked)
{
    // The bytes FF and FE never occur in valid UTF-8. Turned into a QString they would become
    // replacement characters, and an ID rebuilt from that text would match no file. The escape
    // ends at the n, which is not a hexadecimal digit, so the name stays as meant.
    const std::string name = "bad\xFF\xFEname";
    CleanupScreenFixture f(std::nullopt, [&](TestSupport::FixtureTree& tree) {
        tree.file("home/tester/.cache/a", 4096).file("home/tester/.cache/" + name, 8192);
    });
    f.model->cleanSelected(CleaningMode::moveToTrash);
    ASSERT_TRUE(f.waitUntilIdle());
    f.settle();
    f.detail().historyCard()->setExpanded(true);
    ZireviDU::RestoreCenterPanel* center = f.detail().restoreCenter();
    ASSERT_NE(center, nullptr);
    QCheckBox* toggle = nullptr;
    // Rows are matched by the bytes in their candidateID property, not by the text they draw,
    // since the drawn text cannot hold these bytes.
    for (auto* each : center->toggles())
        if (each->property("candidateID").toByteArray().toStdString().ends_with("/" + name))
            toggle = each;
    ASSERT_NE(toggle, nullptr);
    toggle->click();
    EXPECT_TRUE(toggle->isChecked());
    // The page keeps the set of ticked IDs. Looking there as well as at the checkbox shows that
    // the bytes survive the way from the row to the page.
    ASSERT_EQ(f.page->restoreCenterSelectedIDs().size(), 1u);
    EXPECT_TRUE(f.page->restoreCenterSelectedIDs().begin()->ends_with("/" + name));
    EXPECT_EQ(center->selectionHint().left(22), "1 of 2 eligible items ");
    toggle->click();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_TRUE(f.page->restoreCenterSelectedIDs().empty());
    EXPECT_EQ(center->selectionHint().left(22), "0 of 2 eligible items ");

    // The earlier clicks ticked and unticked the row, so a third is needed to have it ticked for
    // the restore.
    toggle->click();
    center->restoreButton()->click();
    ASSERT_TRUE(f.waitUntilIdle());
    EXPECT_TRUE(f.tree.exists("home/tester/.cache/" + name));
    // The other file stays in the Trash. A restore that could not match the odd name and fell back
    // to everything would bring it back.
    EXPECT_FALSE(f.tree.exists("home/tester/.cache/a"));
}

// An interrupted clean that moved more items than its entry names: the history row and the
// Restore Center say how many moved and how many are listed; an entry that names all says nothing.
TEST(RestoreCenterPanel, AnEntryNamingFewerItemsThanMovedSaysHowManyAreListed)
{
    CleanedItem item;
    item.candidate = CleanupCandidate::make(Platform::FileURL::fileURLWithPath("/home/u/.cache/a"), std::nullopt,
                                            CleanupCategory::userCaches, 5, std::nullopt, std::nullopt, true,
                                            CleanupSafety::safe, false, std::nullopt);
    item.destinationURL = Platform::FileURL::fileURLWithPath("/home/u/.local/share/Trash/files/a");
    CleanupAuditEntry entry;
    entry.id = UUID::make();
    entry.occurredAt = Platform::Date{800000000};
    entry.mode = CleaningMode::moveToTrash;
    entry.wasInterrupted = true;
    // Three copies of one item are enough, as the note depends on how many items are listed and
    // not on which they are.
    entry.cleanedItems.assign(3, item);
    // 450 moved against 3 listed: the difference is what makes the note appear.
    entry.succeededItemCount = 450;
    const struct {
        AppLanguage language;
        const char* note;
    } cases[] = {
        {AppLanguage::english, "3 of 450 moved items are listed here. The others are in the Trash"},
        {AppLanguage::korean, "이동한 항목 450개 중 3개만 여기에 표시됩니다."},
        {AppLanguage::german, "3 von 450 verschobenen Elementen werden hier aufgeführt."},
        {AppLanguage::french, "3 éléments déplacés sur 450 sont listés ici."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        ZireviDU::CleanupHistoryPanel history({entry}, false, c.language, {});
        const auto* row = history.findChild<QLabel*>("historyRowUnlisted");
        ASSERT_NE(row, nullptr);
        // The expected texts are the opening words of each note, so only the start is compared.
        // That covers both numbers and their place in the sentence, which differs between
        // languages.
        EXPECT_TRUE(ZireviDU::RedozuEnvironment::readingOf(row->text()).startsWith(QString::fromUtf8(c.note)))
            << row->text().toStdString();
        ZireviDU::RestoreCenterPanel center(CleanupRestoreCenterSnapshot::make(entry), c.language, "/home/u", {});
        const auto* note = center.findChild<QLabel*>("restoreCenterUnlisted");
        ASSERT_NE(note, nullptr);
        // The history row and the Restore Center must use the same sentence, so that a reader who
        // meets both is not told two things.
        EXPECT_EQ(note->text(), row->text());
    }
    // Now 3 moved and 3 listed. Nothing is left out, so neither panel may create its note, even
    // though the entry is still marked as interrupted.
    entry.succeededItemCount = 3;
    ZireviDU::CleanupHistoryPanel whole({entry}, false, AppLanguage::english, {});
    EXPECT_EQ(whole.findChild<QLabel*>("historyRowUnlisted"), nullptr);
    ZireviDU::RestoreCenterPanel all(CleanupRestoreCenterSnapshot::make(entry), AppLanguage::english, "/home/u", {});
    EXPECT_EQ(all.findChild<QLabel*>("restoreCenterUnlisted"), nullptr);
}

// The label draws a path with invisible break chances in it, so text copied from it would not be a
// usable path unless they were taken out. The test copies the whole path, then a piece of it.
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
    // The home folder passed is /home/v while the path lies under /home/u. The path is therefore
    // not abbreviated with a tilde, and the shown and copied texts can be compared with the full
    // one.
    ZireviDU::RestoreCenterPanel panel(CleanupRestoreCenterSnapshot::make(entry), AppLanguage::english, "/home/v", {});
    panel.resize(240, 600);
    panel.show();
    auto* location = panel.findChild<ZireviDU::PathLabel*>("restoreLocation");
    ASSERT_NE(location, nullptr);
    const QString shown = QString::fromStdString(item.candidate.url.path());
    EXPECT_EQ(location->path(), shown);
    EXPECT_EQ(location->accessibleName(), shown);
    // Selects everything drawn, break chances included, so the copy that follows has to remove
    // them to equal the path.
    location->setSelection(0, static_cast<int>(location->text().size()));
    QTest::keySequence(location, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);
    // Part of it, across a dot and a slash: ten drawn characters, of which two are the break
    // chances after them.
    location->setSelection(static_cast<int>(location->text().indexOf(QStringLiteral(".\u200Bcache"))), 10);
    QTest::keySequence(location, QKeySequence::Copy);
    // The ten drawn characters are the dot, a zero-width space, the five of "cache", the slash,
    // another zero-width space and "a". The copy drops the two spaces and leaves the eight of
    // ".cache/a".
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(".cache/a"));
    auto* trash = panel.findChild<ZireviDU::PathLabel*>("restoreTrashLocation");
    ASSERT_NE(trash, nullptr);
    // The Trash name b differs from the original's name, so the two labels cannot be swapped
    // without this check failing.
    EXPECT_EQ(trash->path(), "/home/u/.local/share/Trash/files/b");
}

// A name read from disk with a right-to-left override shows the override escaped, as its path does,
// so "invoice\u202Efdp.exe" cannot read as a PDF.
TEST(RestoreCenterPanel, ANameWithABidirectionalOverrideShowsItEscaped)
{
    CleanedItem item;
    item.candidate = CleanupCandidate::make(Platform::FileURL::fileURLWithPath("/home/u/.cache/invoice\u202Efdp.exe"),
                                            std::nullopt, CleanupCategory::userCaches, 5, std::nullopt, std::nullopt,
                                            true, CleanupSafety::safe, false, std::nullopt);
    // The Trash path has no override in it, so the character can come from the original name
    // alone.
    item.destinationURL = Platform::FileURL::fileURLWithPath("/home/u/.local/share/Trash/files/invoice");
    CleanupAuditEntry entry;
    entry.occurredAt = Platform::Date{800000000};
    entry.cleanedItems = {item};
    ZireviDU::RestoreCenterPanel panel(CleanupRestoreCenterSnapshot::make(entry), AppLanguage::english, "/home/u", {});
    auto* name = panel.findChild<ZireviDU::PathLabel*>("restoreName");
    ASSERT_NE(name, nullptr);
    // The doubled backslash in the literal is one in the text. The label holds eight visible
    // characters, from the backslash to the closing brace, in place of one invisible character
    // that would reverse what follows it.
    EXPECT_EQ(name->path(), QStringLiteral("invoice\\u{202E}fdp.exe"));
}

// The card asks the reader to review each path: a long one shows whole on several lines, broken
// after its separators, never cut in the middle.
TEST(RestoreCenterPanel, PathsShowWholeOnLinesBrokenAfterSeparators)
{
    const std::string original = "/home/u/.cache/org.gnome.TextEditor.SpellChecker/hunspell-spelling-dictionary";
    CleanedItem item;
    item.candidate = CleanupCandidate::make(Platform::FileURL::fileURLWithPath(original), std::nullopt,
                                            CleanupCategory::userCaches, 5, std::nullopt, std::nullopt, true,
                                            CleanupSafety::safe, false, std::nullopt);
    item.destinationURL =
        Platform::FileURL::fileURLWithPath("/home/u/.local/share/Trash/files/hunspell-spelling-dictionary.2");
    CleanupAuditEntry entry;
    entry.occurredAt = Platform::Date{800000000};
    entry.cleanedItems = {item};
    ZireviDU::RestoreCenterPanel panel(CleanupRestoreCenterSnapshot::make(entry), AppLanguage::english, "/home/u", {});
    // Taller than the card needs: the page around it scrolls.
    panel.resize(300, 4000);
    panel.show();
    // Wrapping decides the labels' heights, so they are measured after the layouts have come to
    // rest.
    TestSupport::settleLayouts();
    for (const char* name : {"restoreLocation", "restoreTrashLocation"}) {
        SCOPED_TRACE(name);
        auto* path = panel.findChild<ZireviDU::PathLabel*>(QString::fromLatin1(name));
        ASSERT_NE(path, nullptr);
        EXPECT_FALSE(path->isShortened());
        // At least two lines high, which shows that the path did wrap in a panel 300 wide.
        EXPECT_GE(path->height(), 2 * path->fontMetrics().height());
        // As tall as the text needs at the width it was given. A label squeezed below that would
        // hide its last line even though it is not marked as shortened.
        EXPECT_GE(path->height(), path->heightForWidth(path->width()));
    }
    // Reports only fit problems that name one of the two path labels. Other widgets in the panel
    // are not this test's subject.
    for (const QString& problem : TestSupport::layoutFitProblems(&panel)) {
        EXPECT_FALSE(problem.contains(QStringLiteral("restoreLocation")) ||
                     problem.contains(QStringLiteral("restoreTrashLocation")))
            << problem.toStdString();
    }
}

// A name of 255\u00A0bytes wraps onto lines of the card's width rather than widening the Restore Center
// past its view: where its parts end, and anywhere in a part of one long word. The card asks for no
// more width than it does for a short name, its buttons stay in sight and the fit check finds
// nothing.
TEST(RestoreCenterPanel, ALongNameWrapsWithinTheCardAndKeepsItsButtonsInSight)
{
    // Builds a snapshot with one item of the given name, used both for the original path and for
    // the Trash path, so a long name strains each label of the card.
    const auto snapshotNaming = [](const std::string& name) {
        CleanedItem item;
        item.candidate = CleanupCandidate::make(Platform::FileURL::fileURLWithPath("/home/u/.cache/" + name), std::nullopt,
                                                CleanupCategory::userCaches, 5, std::nullopt, std::nullopt, true,
                                                CleanupSafety::safe, false, std::nullopt);
        item.destinationURL = Platform::FileURL::fileURLWithPath("/home/u/.local/share/Trash/files/" + name);
        CleanupAuditEntry entry;
        entry.occurredAt = Platform::Date{800000000};
        entry.cleanedItems = {item};
        return CleanupRestoreCenterSnapshot::make(entry);
    };
    // The width asked for with a one-letter name is the measure for the long ones. The panel is a
    // temporary that is gone at the end of the statement, and only the number is kept.
    const int shortNameWidth =
        ZireviDU::RestoreCenterPanel(snapshotNaming("a"), AppLanguage::english, "/home/u", {}).minimumSizeHint().width();
    // Both names are 255 bytes long; the second is 17 + 234 + 4. The first has no place where a
    // part ends, so it must break inside the word, while the second offers its hyphens and its dot
    // as well.
    for (const std::string& name : {std::string(255, 'x'), "screen-recording-" + std::string(234, 'y') + ".mov"}) {
        SCOPED_TRACE(name.substr(0, 20));
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        // The window is the panel's parent and destroys it, so the panel is not deleted here. It
        // is also the frame against which the buttons are measured below.
        auto* panel = new ZireviDU::RestoreCenterPanel(snapshotNaming(name), AppLanguage::english, "/home/u", {}, &window);
        column->addWidget(panel);
        // The stretch takes up the spare height of the tall window, so the panel is not pulled
        // apart vertically.
        column->addStretch(1);
        EXPECT_LE(panel->minimumSizeHint().width(), shortNameWidth);
        // The window gets just the width of the short-name card. Any widening by the long name
        // would then push something out of it.
        window.resize(shortNameWidth, 3000);
        window.show();
        TestSupport::settleLayouts();
        auto* shown = panel->findChild<ZireviDU::PathLabel*>("restoreName");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->path().toStdString(), name);
        EXPECT_FALSE(shown->isShortened());
        for (const QPushButton* button : panel->findChildren<QPushButton*>()) {
            if (button->isVisible()) {
                // A button's position is relative to its parent, so it is mapped to the window
                // first. The whole rectangle has to lie inside, not just its corner.
                EXPECT_TRUE(window.rect().contains(QRect(button->mapTo(&window, QPoint(0, 0)), button->size())))
                    << button->text().toStdString();
            }
        }
        const QStringList problems = TestSupport::layoutFitProblems(&window);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    }
}

// The scan-export card at the least width it asks for, which the detail column gives it within its
// most: every button title wraps whole between its words, none cut.
TEST(ScanEvidencePanels, ExportButtonTitlesWrapWholeInANarrowColumn)
{
    for (const AppLanguage language : {AppLanguage::english, AppLanguage::german, AppLanguage::french}) {
        SCOPED_TRACE(std::string(ZireviDU::rawValue(language)));
        QWidget window;
        // No margins, so the window's least width is that of the card and nothing is added to it.
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(ZireviDU::scanExportCard(QStringLiteral("Export the scan."), false, language, {}, {}, &window));
        column->addStretch(1);
        EXPECT_LE(window.minimumSizeHint().width(), 300);
        // Uses the least width the card itself asks for. The height is generous, as titles on
        // several lines make the buttons taller.
        window.resize(window.minimumSizeHint().width(), 900);
        window.show();
        TestSupport::settleLayouts();
        const auto buttons = window.findChildren<ZireviDU::VezaVeziveToolbarButton*>();
        EXPECT_EQ(buttons.size(), 4);
        const QStringList problems = TestSupport::layoutFitProblems(&window);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    }
}

// A snapshot made from a recorded entry lists what was moved but offers no restore. The test tries
// to select the item anyway and expects row, count and button to stay as they were.
TEST(RestoreCenterPanel, HistorySnapshotsAreForReviewOnly)
{
    CleanedItem item;
    item.candidate = CleanupCandidate::make(Platform::FileURL::fileURLWithPath("/home/u/.cache/a"), std::nullopt,
                                            CleanupCategory::userCaches, 5, std::nullopt, std::nullopt, true,
                                            CleanupSafety::safe, false, std::nullopt);
    item.destinationURL = Platform::FileURL::fileURLWithPath("/home/u/.local/share/Trash/files/a");
    // The item does carry an identity for its restore source, so the row is not locked for want of
    // one: it is locked because the snapshot comes from the history.
    item.restoreSourceIdentity = FileResourceIdentity{};
    CleanupAuditEntry entry;
    entry.occurredAt = Platform::Date{800000000};
    entry.cleanedItems = {item};
    ZireviDU::RestoreCenterPanel panel(CleanupRestoreCenterSnapshot::make(entry), AppLanguage::english, "/home/u", {});
    // An ID that belongs to a real row, yet the selection must not take: the box stays unticked
    // and the button still counts 0.
    panel.setSelectedIDs({item.candidate.id});
    ASSERT_EQ(panel.toggles().size(), 1u);
    EXPECT_FALSE(panel.toggles()[0]->isEnabled());
    EXPECT_FALSE(panel.toggles()[0]->isChecked());
    EXPECT_FALSE(panel.restoreButton()->isEnabled());
    EXPECT_EQ(panel.restoreButton()->text(), "Try Restoring 0 Selected Items");
    EXPECT_NE(panel.countsLine().indexOf("1 recorded Trash move"), -1);
    EXPECT_EQ(ZireviDU::RestoreCenterPanel::statusText(item, false, AppLanguage::english),
              ZireviDU::RedozuCopy(AppLanguage::english).restoreCenterHistoryOnlyStatus());
    // With /home/u as the home folder, the row's accessible name gives the path in its short form
    // with the tilde.
    EXPECT_NE(panel.toggles()[0]->accessibleName().indexOf("~/.cache/a"), -1);
}

// Seven entries go in and five rows come out. The panel is then built without entries and while
// loading, to tell its loading, empty and filled states apart.
TEST(CleanupHistoryPanel, ShowsTheNewestFiveRowsAndItsLoadingAndEmptyStates)
{
    std::vector<CleanupAuditEntry> entries;
    for (int index = 0; index < 7; ++index) {
        CleanupAuditEntry entry;
        entry.id = UUID::make();
        // Each entry lies 3600 seconds before the one above it, so the vector is already in
        // newest-first order and entries[0] must be the first row.
        entry.occurredAt = Platform::Date::fromUnixSeconds(1765706400.0 - index * 3600.0);
        // One of the rows is a restore, so the list is not made of cleans alone.
        entry.operation = index == 1 ? CleanupAuditOperation::restore : CleanupAuditOperation::clean;
        entries.push_back(entry);
    }
    for (const AppLanguage language : {AppLanguage::english, AppLanguage::korean, AppLanguage::german}) {
        ZireviDU::CleanupHistoryPanel panel(entries, false, language, {});
        const QStringList rows = panel.rowLabels();
        ASSERT_EQ(rows.size(), 5);
        // The date is formatted by the same function in the same language, so the test does not
        // depend on the time zone or locale of the machine.
        const std::string date = ZireviDU::CleanupScreenDecisions::auditDateString(entries[0].occurredAt, language);
        EXPECT_NE(rows[0].indexOf(QString::fromStdString(date)), -1) << rows[0].toStdString();
    }
    ZireviDU::CleanupHistoryPanel loading({}, true, AppLanguage::english, {});
    EXPECT_NE(loading.findChild<QWidget*>("historyLoading"), nullptr);
    EXPECT_TRUE(loading.findChildren<QPushButton*>().isEmpty());
    ZireviDU::CleanupHistoryPanel empty({}, false, AppLanguage::english, {});
    EXPECT_EQ(empty.findChild<QWidget*>("historyLoading"), nullptr);
    EXPECT_TRUE(empty.findChildren<QPushButton*>().isEmpty());
    // Entries together with the loading flag: the rows win and the indicator is left out, so a
    // reload does not blank a list that is already there.
    ZireviDU::CleanupHistoryPanel loadingWithRows(entries, true, AppLanguage::english, {});
    EXPECT_EQ(loadingWithRows.findChild<QWidget*>("historyLoading"), nullptr);
    // Four buttons, the same number that exportButtonRows makes. With no entries there were none,
    // as there would be nothing to export.
    EXPECT_EQ(loadingWithRows.findChildren<QPushButton*>().size(), 4);
}

// The same entry is shown in four languages, and its single row must carry that language's word
// for an interrupted clean.
TEST(CleanupHistoryPanel, MarksAnInterruptedClean)
{
    CleanupAuditEntry interrupted;
    interrupted.id = UUID::make();
    interrupted.wasInterrupted = true;
    interrupted.succeededItemCount = 3;
    const struct {
        AppLanguage language;
        const char* mark;
    } cases[] = {
        {AppLanguage::english, "interrupted"},
        {AppLanguage::korean, "중단됨"},
        {AppLanguage::german, "unterbrochen"},
        {AppLanguage::japanese, "中断"},
    };
    for (const auto& c : cases) {
        ZireviDU::CleanupHistoryPanel panel({interrupted}, false, c.language, {});
        ASSERT_EQ(panel.rowLabels().size(), 1);
        EXPECT_NE(panel.rowLabels()[0].indexOf(QString::fromUtf8(c.mark)), -1) << panel.rowLabels()[0].toStdString();
    }
}

// A damaged history, a record of an unfinished clean with a damaged line, and a folder where a
// record belongs: with no history left, the history card is hidden, so the page says it above
// everything else, in the person's language.
TEST(CleanupSectionPage, WhatTheHistoryLoadFoundDamagedIsSaidAtTheTopWithNoHistoryLeft)
{
    const std::string folder = "home/tester/.local/share/Redozu/";
    // A clean's record is named after the history file, with ".journal-" and a UUID behind it. The
    // names are made to that pattern so that the load takes them for records.
    const std::string record = "cleanup-audit-log.json.journal-" + UUID::make().uuidString();
    const std::string notARecord = "cleanup-audit-log.json.journal-" + UUID::make().uuidString();
    CleanupScreenFixture f(std::nullopt, [&](TestSupport::FixtureTree& tree) {
        // Three kinds of damage: a history that is not JSON, a record cut off in the middle of its
        // line as by a write that stopped, and a folder under a record's name.
        tree.fileWithContents(folder + "cleanup-audit-log.json", "not json {")
            .fileWithContents(folder + record, "{\"kind\":\"mo")
            .directory(folder + notARecord);
    });
    EXPECT_TRUE(f.model->auditEntries().empty());
    EXPECT_FALSE(f.detail().historyCard()->isVisible());
    QWidget* notice = f.page->historyFaultNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    // At the top of the page's own scroll, above the review, scrolling with it.
    EXPECT_EQ(TestSupport::noticeStandsAtTopOfPageScroll(*notice).toStdString(), "");

    // Captures notice by reference. The loop over the languages assigns a new pointer to it, and
    // the helper then reads that notice without being defined again.
    const auto texts = [&](const char* name) {
        QStringList shown;
        // Japanese lines carry word joiners that keep words whole when they wrap.
        for (const auto* label : notice->findChildren<QLabel*>(QString::fromLatin1(name)))
            shown << QString(label->text()).remove(QChar(0x2060));
        return shown;
    };
    const QString dataFolder = QString::fromStdString(f.tree.path(folder));
    ASSERT_EQ(texts("historySetAsideNoticePath").size(), 1);
    // The damaged history is set aside under its old name with an ".undecodable-" suffix. What
    // follows the suffix is not fixed, so the start alone is compared.
    EXPECT_TRUE(texts("historySetAsideNoticePath")[0].startsWith(dataFolder + "cleanup-audit-log.json.undecodable-"));
    ASSERT_EQ(texts("journalSetAsideNoticePath").size(), 1);
    const QString kept = texts("journalSetAsideNoticePath")[0];
    EXPECT_TRUE(kept.startsWith(dataFolder + QString::fromStdString(record) + ".undecodable-")) << kept.toStdString();
    // The path shown to the person is used to open the file, which proves both that it leads
    // somewhere and that the damaged bytes are still there to be looked at.
    EXPECT_EQ(*f.fileSystem.readFile(kept.toStdString(), 1024), "{\"kind\":\"mo") << "kept unchanged";
    // The folder is reported under its own name with no suffix, and the next check finds it where
    // it was: it is neither moved nor removed.
    EXPECT_EQ(texts("journalUntouchedNoticePath"), QStringList{dataFolder + QString::fromStdString(notARecord)});
    EXPECT_TRUE(f.fileSystem.directoryExists(f.tree.path(folder + notARecord)));

    const struct {
        AppLanguage language;
        const char* history;
        const char* record;
    } languages[] = {
        {AppLanguage::english, "The cleanup history could not be read.", "The record of a clean that never finished"},
        {AppLanguage::korean, "정리 기록을 읽을 수 없었습니다.", "완료되지 않은 정리의 기록에"},
        {AppLanguage::german, "Der Bereinigungsverlauf konnte nicht gelesen werden.", "Die Aufzeichnung einer"},
        {AppLanguage::japanese, "クリーンアップ履歴を読み込めませんでした。", "完了しなかったクリーンアップの記録に"},
    };
    for (const auto& c : languages) {
        // Changes the language of a page that is already showing the notice, so this also checks
        // that the texts follow the change.
        ZireviDU::RedozuEnvironment::shared().setLanguage(c.language);
        QApplication::processEvents();
        // The notice is fetched again after the events have run, since the pointer from before the
        // language change may no longer be the one shown.
        notice = f.page->historyFaultNotice();
        ASSERT_NE(notice, nullptr);
        ASSERT_EQ(texts("historySetAsideNotice").size(), 1);
        EXPECT_TRUE(texts("historySetAsideNotice")[0].startsWith(QString::fromUtf8(c.history)));
        ASSERT_EQ(texts("journalSetAsideNotice").size(), 1);
        EXPECT_TRUE(texts("journalSetAsideNotice")[0].startsWith(QString::fromUtf8(c.record)))
            << texts("journalSetAsideNotice")[0].toStdString();
        EXPECT_EQ(texts("journalUntouchedNotice").size(), 1);
    }
    ZireviDU::RedozuEnvironment::shared().setLanguage(AppLanguage::english);
}

// Looks up the symbol name of every export button in the icon table. A misspelt name would give a
// null icon and a button without a picture, which nothing else here would notice.
TEST(CleanupHistoryPanel, EveryExportButtonDrawsItsSymbol)
{
    QWidget parent;
    QWidget* rows = ZireviDU::exportButtonRows(AppLanguage::english, false, {}, {}, &parent);
    const auto buttons = rows->findChildren<ZireviDU::VezaVeziveToolbarButton*>();
    ASSERT_EQ(buttons.size(), 4);
    for (const ZireviDU::VezaVeziveToolbarButton* button : buttons) {
        const QString symbol = button->systemImage();
        EXPECT_FALSE(ZireviDU::RedozuSymbols::icon(symbol.toStdString()).isNull())
            << button->text().toStdString() << ": " << symbol.toStdString();
    }
}

// The picker has two segments or three, depending on the flag after the language. With the last
// flag set, every segment is locked.
TEST(ScanSettingsPanels, SegmentsFollowTheVariantAndLockWhileFilesMove)
{
    std::vector<CleanupScanMode> chosen;
    ZireviDU::ScanModePicker store(AppLanguage::english, false, CleanupScanMode::standard, false,
                                   [&](CleanupScanMode mode) { chosen.push_back(mode); });
    ASSERT_EQ(store.segments().size(), 2u);
    store.segments()[1]->click();
    store.segments()[0]->click();  // the current mode: nothing stored
    // Two clicks but one stored mode. The picker goes on comparing with the standard mode it was
    // built with, so the click on the first segment counts as no change; applying the choice is
    // left to whoever gets the callback.
    EXPECT_EQ(chosen, std::vector<CleanupScanMode>{CleanupScanMode::aggressive});

    // The callback is empty, which is fine here as no segment is clicked.
    ZireviDU::ScanModePicker moving(AppLanguage::english, true, CleanupScanMode::standard, true, {});
    ASSERT_EQ(moving.segments().size(), 3u);
    for (QAbstractButton* segment : moving.segments()) {
        EXPECT_FALSE(segment->isEnabled());
    }

    // The busy flag turns off adding a folder, while the error text still gets its widget: being
    // locked does not hide what went wrong before.
    ZireviDU::CustomFolderPanel busy({}, std::string("Could not save."), true, AppLanguage::english, "/home/u", {});
    EXPECT_FALSE(busy.addButton()->isEnabled());
    EXPECT_NE(busy.findChild<QWidget*>("customFolderError"), nullptr);
}

}  // namespace
