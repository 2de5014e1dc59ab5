#include "ZireviDU/Widgets/Screens/Cleanup/RestoreCenterPanel.h"

#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Copy/StoredDataFaultCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"
#include "ZireviDU/Widgets/Design/PathLabel.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Design/WrappingRowLayout.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ZireviDU {
namespace {

using Palette = RedozuDesign::Palette;
namespace Decisions = CleanupScreenDecisions;

}  // namespace

std::string RestoreCenterPanel::statusText(const CleanerCore::CleanedItem& item, bool allowsRestoreAttempt,
                                           AppLanguage language)
{
    const RedozuCopy copy(language);
    const bool recorded = item.hasRecordedRestoreIdentity();
    if (allowsRestoreAttempt && recorded) {
        return copy.restoreCenterReadyStatus();
    }
    if (!allowsRestoreAttempt && recorded) {
        return copy.restoreCenterHistoryOnlyStatus();
    }
    return copy.restoreCenterUnavailableStatus();
}

RestoreCenterPanel::RestoreCenterPanel(CleanerCore::CleanupRestoreCenterSnapshot snapshot, AppLanguage language,
                                       std::string homeDirectory, Actions actions, QWidget* parent)
    : PanelCard(QString(), "arrow.uturn.backward.circle.fill", &Palette::caution, parent),
      snapshot_(std::move(snapshot)),
      language_(language),
      homeDirectory_(std::move(homeDirectory)),
      actions_(std::move(actions))
{
    const CleanupScreenCopy screen(language_);
    const RedozuCopy& copy = screen.copy;
    setTitle(qText(copy.restoreCenterTitle()));
    setObjectName(QStringLiteral("restoreCenter"));
    QVBoxLayout* body = bodyLayout();
    body->setSpacing(10);
    body->addWidget(CleanupWidgets::wrappingLabel(qText(copy.restoreCenterBody()), RedozuFontSpec::regular(13),
                                                  &Palette::ink2, this));
    counts_ = static_cast<RedozuLabel*>(
        CleanupWidgets::wrappingLabel(QString(), RedozuFontSpec::regular(13), &Palette::ink3, this));
    body->addWidget(counts_);
    // The recorded clean moved more than its entry names: the list is not all of it.
    if (snapshot_.unlistedMovedItemCount > 0) {
        const std::int64_t listed = snapshot_.recentItemCount();
        auto* unlisted = CleanupWidgets::wrappingLabel(
            qText(StoredDataFaultCopy::unlistedMovedItemsNote(copy, listed, listed + snapshot_.unlistedMovedItemCount)),
            RedozuFontSpec::regular(13), &Palette::caution, this);
        unlisted->setObjectName(QStringLiteral("restoreCenterUnlisted"));
        body->addWidget(unlisted);
    }
    if (snapshot_.recordedAt && snapshot_.auditSource) {
        body->addWidget(CleanupWidgets::wrappingLabel(
            qText(copy.restoreCenterLedgerNote(copy.auditSourceName(*snapshot_.auditSource),
                                            Decisions::auditDateString(*snapshot_.recordedAt, language_))),
            RedozuFontSpec::regular(11.5), &Palette::ink4, this));
    }

    // The rows stand in the card itself: the page around it scrolls, so the list shows as many
    // rows as the window has room for instead of one at a time in a box of its own.
    auto* list = new QWidget(this);
    list->setObjectName(QStringLiteral("restoreRows"));
    rows_ = CleanupWidgets::column(list, 7);
    body->addWidget(list);

    hint_ = static_cast<RedozuLabel*>(
        CleanupWidgets::wrappingLabel(QString(), RedozuFontSpec::regular(11), &Palette::ink3, this));
    body->addWidget(hint_);
    restoreButton_ = new VezaVeziveToolbarButton(QString(), true, 15, this);
    restoreButton_->setSystemImage(QStringLiteral("arrow.uturn.backward"));
    restoreButton_->setMinimumWidth(1);  // cut the title rather than widen the panel
    restoreButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(restoreButton_, &QPushButton::clicked, this, [this] {
        const auto ids = Decisions::selectedEligibleIDs(snapshot_, selectedIDs_);
        if (!ids.empty() && actions_.restore) {
            actions_.restore(ids);
        }
    });
    body->addWidget(restoreButton_);
    buildMoreRows();
    refresh();
}

bool RestoreCenterPanel::isEligible(const CleanerCore::CleanedItem& item) const
{
    return snapshot_.allowsRestoreAttempts && item.hasRecordedRestoreIdentity();
}

void RestoreCenterPanel::showEvent(QShowEvent* event)
{
    PanelCard::showEvent(event);
    // Further rows are built as the page that holds the card scrolls towards its last row.
    if (followedScroll_ != nullptr) {
        return;
    }
    for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(ancestor)) {
            followedScroll_ = area;
            connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
                const QWidget* viewport = followedScroll_->viewport();
                const int listBottom = rows_->parentWidget()->mapTo(viewport, QPoint(0, rows_->parentWidget()->height())).y();
                if (listBottom < viewport->height() + moreRowsAhead) {
                    buildMoreRows();
                }
            });
            return;
        }
    }
}

void RestoreCenterPanel::buildMoreRows()
{
    const std::size_t end = std::min(snapshot_.trashMovedItems.size(), builtRows_ + rowBatch);
    for (; builtRows_ < end; ++builtRows_) {
        rows_->addWidget(buildRow(snapshot_.trashMovedItems[builtRows_]));
    }
    refresh();
}

QWidget* RestoreCenterPanel::buildRow(const CleanerCore::CleanedItem& item)
{
    const CleanupScreenCopy screen(language_);
    const RedozuCopy& copy = screen.copy;
    const bool eligible = isEligible(item);
    const QString location = qText(Decisions::shownPath(item.candidate.url.path(), homeDirectory_));
    std::optional<std::string> trashPath;
    if (item.destinationURL) {
        trashPath = Decisions::shownPath(item.destinationURL->path(), homeDirectory_);
    }
    const std::string size = screen.bytes(item.candidate.sizeBytes);
    const QString status = qText(statusText(item, snapshot_.allowsRestoreAttempts, language_));

    auto* row = new RedozuCard(16, 3, false, rows_->parentWidget());
    row->setObjectName(QStringLiteral("restoreRow"));
    row->setPadding(QMargins(8, 4, 8, 4));
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(8);
    auto* toggle = new QCheckBox(row);
    toggle->setProperty("candidateID", qText(item.candidate.id));
    toggle->setProperty("eligible", eligible);
    toggle->setToolTip(status.toHtmlEscaped());
    toggle->setAccessibleDescription(status);
    toggle->setAccessibleName(location + QStringLiteral(", ") + qText(copy.restoreCenterItemSubtitle(size, trashPath)) +
                              QStringLiteral(", ") + status);
    const std::string id = item.candidate.id;
    connect(toggle, &QCheckBox::toggled, this, [this, id](bool on) {
        if (actions_.setSelected) {
            actions_.setSelected(id, on);
        }
    });
    toggles_.push_back(toggle);
    layout->addWidget(toggle, 0, Qt::AlignTop);

    // The item's name first and whole (it wraps rather than being cut) with its size; under it
    // where it was, where it lies in the Trash and whether it can be put back; the reveal buttons
    // beside all of these, so a row is as short as its texts and a screen shows several.
    auto* details = new QWidget(row);
    QVBoxLayout* column = CleanupWidgets::column(details, 1);
    auto* head = new QWidget(details);
    auto* headLine = new QHBoxLayout(head);
    headLine->setContentsMargins(0, 0, 0, 0);
    headLine->setSpacing(8);
    auto* name = new PathLabel(qText(item.candidate.displayName), RedozuFontSpec::semibold(13), &Palette::ink, head);
    name->setObjectName(QStringLiteral("restoreName"));
    headLine->addWidget(name, 1, Qt::AlignBottom);
    headLine->addWidget(new RedozuLabel(qText(size), RedozuFontSpec::regular(11), &Palette::ink3, head), 0, Qt::AlignBottom);
    column->addWidget(head);
    // Beside the texts at their whole width, the second under the first when the row is narrow.
    auto* buttonRow = new QWidget(row);
    auto* buttons = new WrappingRowLayout(8, 4, buttonRow);
    auto* revealOriginal = new VezaVeziveToolbarButton(qText(copy.restoreCenterRevealOriginal()), false, 15, buttonRow);
    revealOriginal->setSystemImage(QStringLiteral("folder"));
    revealOriginal->setToolTip(location.toHtmlEscaped());
    const QString originalPath = qText(item.candidate.url.path());
    connect(revealOriginal, &QPushButton::clicked, this, [this, originalPath] {
        if (actions_.reveal) {
            actions_.reveal(originalPath);
        }
    });
    buttons->addWidget(revealOriginal);
    if (item.destinationURL) {
        auto* revealTrash = new VezaVeziveToolbarButton(qText(copy.restoreCenterRevealTrashLocation()), false, 15, buttonRow);
        revealTrash->setSystemImage(QStringLiteral("trash"));
        revealTrash->setToolTip(qText(*trashPath).toHtmlEscaped());
        const QString destination = qText(item.destinationURL->path());
        connect(revealTrash, &QPushButton::clicked, this, [this, destination] {
            if (actions_.reveal) {
                actions_.reveal(destination);
            }
        });
        buttons->addWidget(revealTrash);
    }

    auto* locationLabel = new PathLabel(location, RedozuFontSpec::medium(10.5).monospaced(), &Palette::ink2, details);
    locationLabel->setObjectName(QStringLiteral("restoreLocation"));
    locationLabel->setToolTip(location.toHtmlEscaped());
    column->addWidget(locationLabel);
    if (trashPath) {
        auto* trash = new QWidget(details);
        auto* trashLine = new QHBoxLayout(trash);
        trashLine->setContentsMargins(0, 0, 0, 0);
        trashLine->setSpacing(6);
        trashLine->addWidget(
            new RedozuLabel(qText(copy.restoreCenterTrashLocationLabel()), RedozuFontSpec::medium(11), &Palette::ink3, trash),
            0, Qt::AlignTop);
        auto* trashLabel = new PathLabel(qText(*trashPath), RedozuFontSpec::regular(10.5).monospaced(), &Palette::ink3, trash);
        trashLabel->setObjectName(QStringLiteral("restoreTrashLocation"));
        trashLabel->setToolTip(qText(*trashPath).toHtmlEscaped());
        trashLine->addWidget(trashLabel, 1);
        column->addWidget(trash);
    } else {
        column->addWidget(new RedozuLabel(qText(copy.restoreCenterTrashLocationUnavailable()), RedozuFontSpec::regular(11),
                                          &Palette::ink3, details));
    }
    column->addWidget(CleanupWidgets::wrappingLabel(status, RedozuFontSpec::medium(11),
                                                    eligible ? &Palette::safe : &Palette::caution, details));
    layout->addWidget(details, 1);
    layout->addWidget(buttonRow, 0, Qt::AlignVCenter);
    return row;
}

void RestoreCenterPanel::setSelectedIDs(const std::unordered_set<std::string>& ids)
{
    selectedIDs_ = ids;
    refresh();
}

void RestoreCenterPanel::setBusy(bool busy)
{
    busy_ = busy;
    refresh();
}

void RestoreCenterPanel::refresh()
{
    const CleanupScreenCopy screen(language_);
    const RedozuCopy& copy = screen.copy;
    const auto eligible = Decisions::restoreEligibleItems(snapshot_);
    const auto selected = Decisions::selectedEligibleIDs(snapshot_, selectedIDs_);
    const auto eligibleCount = static_cast<std::int64_t>(eligible.size());
    const auto selectedCount = static_cast<std::int64_t>(selected.size());
    counts_->setText(qText(copy.restoreCenterSummary(snapshot_.trashMovedItemCount(), eligibleCount,
                                                  snapshot_.recentItemCount(), screen.bytes(snapshot_.trashMovedBytes()),
                                                  screen.bytes(Decisions::itemBytes(eligible)))));
    hint_->setText(qText(copy.restoreCenterSelectionHint(selectedCount, eligibleCount)));
    restoreButton_->setText(qText(copy.restoreCenterRestoreSelected(selectedCount)));
    restoreButton_->setAccessibleName(restoreButton_->text());
    restoreButton_->setEnabled(!busy_ && selectedCount > 0 && snapshot_.allowsRestoreAttempts);
    for (QCheckBox* toggle : toggles_) {
        const bool rowEligible = toggle->property("eligible").toBool();
        const QSignalBlocker blocker(toggle);
        toggle->setChecked(rowEligible && selectedIDs_.contains(toggle->property("candidateID").toString().toStdString()));
        toggle->setEnabled(rowEligible && !busy_);
    }
}

QString RestoreCenterPanel::selectionHint() const
{
    return hint_->sourceText();
}

QString RestoreCenterPanel::countsLine() const
{
    return counts_->sourceText();
}

}  // namespace ZireviDU
