/*
 * Builds the cleanup history card and the export buttons, which other cards can use too through
 * exportButtonRows. The card takes one of three forms: a loading line, an empty line, or the
 * explanation, exports and rows of the first entries. It is filled once in the constructor and has
 * no way to update its entries, so new history needs a new panel. Only the export buttons change
 * afterwards, following the signal of the CleanupExportActions they were given.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistoryPanel.h"

#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"
#include "ZireviDU/Core/Copy/StoredDataFaultCopy.h"
#include "CleanerCore/Audit/CleanupRestoreCenterSnapshot.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Design/WrappingRowLayout.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupWidgets.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZireviDU {
namespace {

using Palette = RedozuDesign::Palette;
using CleanerCore::ReportExportPrivacyMode;
using CleanerCore::ScanResultExportFormat;

QWidget* entryRow(const CleanerCore::CleanupAuditEntry& entry, const CleanupScreenCopy& copy, QWidget* parent)
{
    // The date and the size are formatted once and used both in the visible labels and in the
    // accessible name, so the two agree.
    const std::string date = CleanupScreenDecisions::auditDateString(entry.occurredAt, copy.language);
    const std::string bytes = copy.bytes(entry.affectedBytes);
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("historyRow"));
    QVBoxLayout* column = CleanupWidgets::column(row, 3);
    column->setContentsMargins(0, 2, 0, 2);
    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    // Every operation other than a restore is titled as a cleaning.
    const bool restore = entry.operation == CleanerCore::CleanupAuditOperation::restore;
    auto* operation = new RedozuLabel(
        qText(copy.text(restore ? CleanupText::operationRestore : CleanupText::operationClean)),
        RedozuFontSpec::semibold(13), &Palette::ink, row);
    auto* source = new RedozuLabel(qText(copy.copy.auditSourceName(entry.source)),
                                   RedozuFontSpec::regular(10.5).monospaced(), &Palette::ink3, row);
    source->setSingleLine();
    auto* when = new RedozuLabel(qText(date), RedozuFontSpec::regular(10.5).monospaced(), &Palette::ink3, row);
    // On one line while the row has room for it, wrapping whole only in a narrow row.
    when->setPrefersOneLine();
    first->addWidget(operation, 0, Qt::AlignBaseline);
    first->addWidget(source, 0, Qt::AlignBaseline);
    first->addStretch(1);
    first->addWidget(when, 0, Qt::AlignBaseline);
    column->addLayout(first);
    auto* summary = new RedozuLabel(qText(copy.copy.auditEntrySummary(entry, bytes)),
                                    RedozuFontSpec::regular(10.5).monospaced(), &Palette::ink3, row);
    summary->setMaximumLines(2);
    column->addWidget(summary);
    // An entry may have moved more items than it lists. With 40 listed and 3 unlisted, the note is
    // given 40 and the total of 43; with none unlisted the row has no note.
    if (const auto unlisted = CleanerCore::CleanupRestoreCenterSnapshot::unlistedMovedItemCountOf(entry); unlisted > 0) {
        const auto listed = static_cast<std::int64_t>(entry.cleanedItems.size());
        auto* note = CleanupWidgets::wrappingLabel(qText(StoredDataFaultCopy::unlistedMovedItemsNote(copy.copy, listed, listed + unlisted)),
                                                   RedozuFontSpec::regular(12), &Palette::caution, row);
        note->setObjectName(QStringLiteral("historyRowUnlisted"));
        column->addWidget(note);
    }
    // The row's whole content as one label, which is also what rowLabels() returns.
    row->setAccessibleName(qText(copy.copy.auditEntryAccessibilityLabel(entry, bytes, date)));
    return row;
}

}  // namespace

// The returned widget owns the buttons and is the context of their connections, so these end with
// it. The exports object is held as a plain pointer and must outlive the widget's construction and
// its signals.
QWidget* exportButtonRows(AppLanguage language, bool isDisabled, ExportAction exportAction, ExportActivity activity,
                          QWidget* parent)
{
    const CleanupScreenCopy copy(language);
    auto* rows = new QWidget(parent);
    // Each button at the width of its whole title, as many to a line as fit.
    auto* flow = new WrappingRowLayout(8, 8, rows);
    struct Button {
        ScanResultExportFormat format;
        ReportExportPrivacyMode privacy;
        const char* symbol;
    };
    // Creation order is also the order on screen: the full pair, then the redacted pair. The flow
    // layout breaks lines by width, so a pair is not bound to a line of its own.
    const Button buttons[2][2] = {
        {{ScanResultExportFormat::json, ReportExportPrivacyMode::full, "doc.badge.gearshape"},
         {ScanResultExportFormat::csv, ReportExportPrivacyMode::full, "tablecells"}},
        {{ScanResultExportFormat::json, ReportExportPrivacyMode::redacted, "eye.slash"},
         {ScanResultExportFormat::csv, ReportExportPrivacyMode::redacted, "tablecells.badge.ellipsis"}},
    };
    std::vector<std::pair<VezaVeziveToolbarButton*, CleanupExportActions::Export>> made;
    for (const auto& pair : buttons) {
        for (const Button& button : pair) {
            VezaVeziveToolbarButton* push = CleanupWidgets::symbolButton(
                qText(copy.exportButtonTitle(button.format, button.privacy)), button.symbol, rows);
            // The final state when no exports object is given; otherwise follow() below sets it
            // again.
            push->setEnabled(!isDisabled);
            // Captures the button's data by value, since the table is a local that is gone by the
            // time of a click.
            QObject::connect(push, &QPushButton::clicked, rows,
                             [exportAction, button] { exportAction(button.format, button.privacy); });
            flow->addWidget(push);
            // Pairs each button with the export it stands for, source included, so an export of
            // the same format from another source does not mark this button busy.
            made.emplace_back(push, CleanupExportActions::Export{activity.source, button.format, button.privacy});
        }
    }
    if (const CleanupExportActions* exports = activity.exports) {
        // One export under way disables all four buttons, but only the button whose source, format
        // and privacy match shows as busy. When isDisabled is set, the end of an export does not
        // enable them again.
        const auto follow = [made, isDisabled, exports] {
            for (const auto& [push, button] : made) {
                push->setEnabled(!isDisabled && !exports->isExporting());
                push->setBusy(exports->isExporting(button));
            }
        };
        // Run once right away, so that buttons built in the middle of an export start out disabled
        // rather than waiting for the next signal.
        follow();
        QObject::connect(exports, &CleanupExportActions::exportingChanged, rows, follow);
    }
    return rows;
}

CleanupHistoryPanel::CleanupHistoryPanel(const std::vector<CleanerCore::CleanupAuditEntry>& entries, bool isLoading,
                                         AppLanguage language, ExportAction exportAction, ExportActivity activity,
                                         QWidget* parent)
    : PanelCard(QString(), "clock.arrow.circlepath", &Palette::accent, parent)
{
    const CleanupScreenCopy copy(language);
    setTitle(qText(copy.text(CleanupText::historyTitle)));
    setObjectName(QStringLiteral("cleanupHistory"));
    QVBoxLayout* body = bodyLayout();
    body->setSpacing(8);
    // Loading matters only while there are no entries: if some are already present they are shown
    // without a loading line.
    if (entries.empty()) {
        if (isLoading) {
            auto* line = new QWidget(this);
            line->setObjectName(QStringLiteral("historyLoading"));
            auto* row = new QHBoxLayout(line);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(8);
            auto* spinner = new QProgressBar(line);
            // An equal minimum and maximum of zero makes Qt draw a moving busy indicator instead
            // of a share done.
            spinner->setRange(0, 0);
            spinner->setTextVisible(false);
            spinner->setFixedSize(16, 6);
            row->addWidget(spinner);
            row->addWidget(CleanupWidgets::wrappingLabel(qText(copy.text(CleanupText::historyLoading)),
                                                         RedozuFontSpec::regular(13), &Palette::ink4, line),
                           1);
            body->addWidget(line);
        } else {
            body->addWidget(CleanupWidgets::wrappingLabel(qText(copy.text(CleanupText::historyEmpty)),
                                                          RedozuFontSpec::regular(13), &Palette::ink4, this));
        }
        // An empty history gets no export buttons, explanation or redaction note.
        return;
    }
    body->addWidget(CleanupWidgets::wrappingLabel(qText(copy.text(CleanupText::historyExplanation)),
                                                  RedozuFontSpec::regular(13), &Palette::ink4, this));
    body->addWidget(exportButtonRows(language, false, std::move(exportAction), activity, this));
    body->addWidget(CleanupWidgets::wrappingLabel(qText(copy.text(CleanupText::redactionNote)),
                                                  RedozuFontSpec::regular(12), &Palette::ink4, this));
    // Takes entries from the front without sorting, so the caller must pass the newest first.
    // Twelve entries give five rows, three give three.
    for (std::size_t index = 0; index < entries.size() && index < shownEntryLimit; ++index) {
        body->addWidget(entryRow(entries[index], copy, this));
    }
}

QStringList CleanupHistoryPanel::rowLabels() const
{
    QStringList labels;
    // Finds the rows by the object name set in entryRow; renaming it there would empty this list.
    // The order is that in which the rows were created, which is top to bottom.
    for (const QWidget* row : findChildren<QWidget*>(QStringLiteral("historyRow"))) {
        labels << row->accessibleName();
    }
    return labels;
}

}  // namespace ZireviDU
