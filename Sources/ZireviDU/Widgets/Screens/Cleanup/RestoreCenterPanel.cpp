#include "ZireviDU/Widgets/Screens/Cleanup/RestoreCenterPanel.h"

#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Copy/StoredDataFaultCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"
#include "ZireviDU/Widgets/Design/PathLabel.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuLinkButton.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/SideBySideOrStacked.h"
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

// The Trash path stays beside its label while that leaves it room for this many letters a line.
constexpr int leastTrashPathLetters = 20;
constexpr int trashLineSpacing = 6;

// A row's name beside its reveal buttons asks for room for a name of about thirty characters;
// with less, the buttons go under it.
class NameBlock final : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {widthBesideButtons, QWidget::sizeHint().height()}; }

private:
    static constexpr int widthBesideButtons = 240;
};

// A path whole, on as many lines as the row's width needs, broken after its separators: the card
// asks the reader to review each path, and a path cut in the middle hides the part that tells
// two apart. Selecting and copying it gives the path.
PathLabel* pathLines(const QString& path, RedozuFontSpec spec, RedozuTint color, QWidget* parent)
{
    auto* label = new PathLabel(path, spec, color, parent);
    label->setToolTip(path.toHtmlEscaped());
    return label;
}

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
    // The rows' shadows below them keep them apart.
    rows_ = CleanupWidgets::column(list, 2);
    body->addWidget(list);

    hint_ = static_cast<RedozuLabel*>(
        CleanupWidgets::wrappingLabel(QString(), RedozuFontSpec::regular(11), &Palette::ink3, this));
    body->addWidget(hint_);
    restoreButton_ = new VezaVeziveToolbarButton(QString(), true, 15, this);
    restoreButton_->setSystemImage(QStringLiteral("arrow.uturn.backward"));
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
    // A screen reader entering the row names the item whose controls follow.
    const QString shownName = qText(Decisions::shownName(item.candidate.displayName));
    row->setAccessibleName(shownName);
    row->setPadding(QMargins(8, 3, 8, 3));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);  // the card's padding is all the room around the row
    layout->setSpacing(8);
    auto* toggle = new QCheckBox(row);
    // The id as the core's bytes: a name that is not UTF-8 would not survive a QString.
    toggle->setProperty("candidateID", QByteArray::fromStdString(item.candidate.id));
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

    // The item's name, whole (it wraps rather than being cut), with the reveal buttons beside it
    // while they leave it room and under it otherwise; where it was, and where it lies in the
    // Trash, each whole on its own lines; its size and whether it can be put back.
    auto* details = new QWidget(row);
    QVBoxLayout* column = CleanupWidgets::column(details, 1);
    auto* head = new SideBySideOrStacked(0, 8, SideBySideOrStacked::Widths::fill, details);
    auto* nameBlock = new NameBlock(head);
    auto* name = new PathLabel(shownName, RedozuFontSpec::semibold(13), &Palette::ink, nameBlock);
    name->setObjectName(QStringLiteral("restoreName"));
    CleanupWidgets::column(nameBlock, 0)->addWidget(name);
    auto* buttonRow = new QWidget(head);
    auto* buttons = new WrappingRowLayout(12, 2, buttonRow);
    buttons->addWidget(
        revealButton(copy.restoreCenterRevealOriginal(), "folder", location, item.candidate.url.path(), buttonRow));
    if (item.destinationURL) {
        buttons->addWidget(revealButton(copy.restoreCenterRevealTrashLocation(), "trash", qText(*trashPath),
                                        item.destinationURL->path(), buttonRow));
    }
    head->addPart(nameBlock, 1);
    head->addPart(buttonRow);
    column->addWidget(head);

    auto* locationLabel = pathLines(location, RedozuFontSpec::medium(10.5).monospaced(), &Palette::ink2, details);
    locationLabel->setObjectName(QStringLiteral("restoreLocation"));
    column->addWidget(locationLabel);
    if (trashPath) {
        // The Trash path beside its label, wrapping under itself; in a narrow card the path goes
        // under the label, so that a long name never widens the card.
        const QString trashTitle = qText(copy.restoreCenterTrashLocationLabel());
        const RedozuFontSpec trashTitleSpec = RedozuFontSpec::medium(11);
        const RedozuFontSpec trashPathSpec = RedozuFontSpec::regular(10.5).monospaced();
        const int beside = QFontMetrics(RedozuEnvironment::shared().font(trashTitleSpec)).horizontalAdvance(trashTitle) +
                           trashLineSpacing +
                           QFontMetrics(RedozuEnvironment::shared().font(trashPathSpec)).averageCharWidth() *
                               leastTrashPathLetters;
        auto* trash = new SideBySideOrStacked(beside, trashLineSpacing, SideBySideOrStacked::Widths::fill, details);
        auto* trashLabelTitle = new RedozuLabel(trashTitle, trashTitleSpec, &Palette::ink3, trash);
        trashLabelTitle->setPrefersOneLine();
        auto* trashLabel = pathLines(qText(*trashPath), trashPathSpec, &Palette::ink3, trash);
        trashLabel->setObjectName(QStringLiteral("restoreTrashLocation"));
        trash->addPart(trashLabelTitle);
        trash->addPart(trashLabel, 1);
        column->addWidget(trash);
    } else {
        column->addWidget(new RedozuLabel(qText(copy.restoreCenterTrashLocationUnavailable()),
                                          RedozuFontSpec::regular(11), &Palette::ink3, details));
    }

    auto* facts = new QWidget(details);
    auto* factsLine = new QHBoxLayout(facts);
    factsLine->setContentsMargins(0, 0, 0, 0);
    factsLine->setSpacing(8);
    factsLine->addWidget(new RedozuLabel(qText(size), RedozuFontSpec::semibold(11), &Palette::ink3, facts), 0, Qt::AlignTop);
    factsLine->addWidget(CleanupWidgets::wrappingLabel(status, RedozuFontSpec::medium(11),
                                                       eligible ? &Palette::safe : &Palette::caution, facts),
                         1);
    column->addWidget(facts);
    layout->addWidget(details, 1);
    return row;
}

QWidget* RestoreCenterPanel::revealButton(const std::string& title, const char* symbol, const QString& shownPath,
                                          const std::string& path, QWidget* parent)
{
    auto* button = new RedozuLinkButton(qText(title), symbol, parent);
    button->setToolTip(shownPath.toHtmlEscaped());
    // Every row has buttons of these titles: the path says which one this is.
    button->setAccessibleDescription(shownPath);
    connect(button, &QPushButton::clicked, this, [this, path] {
        if (actions_.reveal) {
            actions_.reveal(path);
        }
    });
    return button;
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
        toggle->setChecked(rowEligible && selectedIDs_.contains(toggle->property("candidateID").toByteArray().toStdString()));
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
