/*
 * Shows the items a clean left behind as cards, one per reason, with a button when there are too
 * many for the short form. The constructor groups the items once; after that showItems throws away
 * the cards and builds them again from the same groups, short or in full. The groups refer to
 * items by index, so the item list must stay as it was when it was grouped. The number of names on
 * show is the only record of which form is up, and the button reads it to decide what its next
 * press does.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/CleanFailureList.h"

#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"

#include "ZireviDU/Core/Appearance/DisplayText.h"
#include "ZireviDU/Core/Cleanup/CleanFailureCopy.h"
#include "ZireviDU/Widgets/Design/PathLabel.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace ZireviDU {
namespace {

using Palette = RedozuDesign::Palette;

const RedozuFontSpec reasonSpec = RedozuFontSpec::medium(12);
// How many letters of a reason a line holds at the least.
constexpr int readingCharacters = 22;
// Both groupCard and groupChromeWidth use this, so the list's least width keeps step with the
// padding its cards really have.
constexpr int groupPadding = 8;

// Shown with control and bidirectional characters escaped, and with a break chance where each
// part of a long name or path ends.
QString shown(const std::string& text)
{
    return PathLabel::withBreakChances(QString::fromStdString(DisplayText::escapedForDisplay(text)));
}

// Zero-width spaces are there for line breaking alone. They are taken out of text that is spoken
// or compared, where they would be stray characters inside a name.
QString withoutBreakChances(QString text)
{
    return text.remove(QChar(u'\u200B'));
}

RedozuLabel* wrappingText(const QString& text, RedozuFontSpec spec, RedozuTint color, QWidget* parent)
{
    auto* label = new RedozuLabel(text, spec, color, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

CleanFailureList::CleanFailureList(std::vector<CleanerCore::FailedCleanItem> items, AppLanguage language,
                                   QWidget* parent)
    : QWidget(parent), items_(std::move(items)), language_(language)
{
    setObjectName(QStringLiteral("cleanFailureList"));
    setFocusPolicy(Qt::TabFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(7);
    const RedozuCopy copy(language_);
    // The items have been moved into items_ by now, so the grouping and everything below read the
    // member and not the emptied parameter. The groups must exist before hidesSome and showItems
    // look at them.
    groups_ = CleanFailureCopy::groupedByReason(copy, items_);
    heading_ = wrappingText(qText(CleanFailureCopy::failedItemsTitle(copy, static_cast<std::int64_t>(items_.size()))),
                            RedozuFontSpec::semibold(12.5), &Palette::caution, this);
    heading_->setObjectName(QStringLiteral("cleanFailureHeading"));
    heading_->setHeading();
    column->addWidget(heading_);
    rows_ = new QWidget(this);
    auto* rowsColumn = new QVBoxLayout(rows_);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(7);
    column->addWidget(rows_);
    // Three reasons with at most three names each need no button. A fourth reason, or a fourth
    // name under one of them, brings it in.
    if (hidesSome()) {
        showAll_ = new VezaVeziveToolbarButton(QString(), false, 12, this);
        showAll_->setObjectName(QStringLiteral("cleanFailureShowAll"));
        // With 7 of 10 names showing, a press opens all; with 10 of 10 showing, it goes back to
        // the first few.
        connect(showAll_, &QPushButton::clicked, this, [this] { showItems(shownCount_ < static_cast<int>(items_.size())); });
        column->addWidget(showAll_);
    }
    showItems(false);
}

QSize CleanFailureList::minimumSizeHint() const
{
    QSize size = QWidget::minimumSizeHint();
    // A reason reads as a sentence, a few words a line, in its group card.
    const QFontMetrics reason(RedozuEnvironment::shared().font(reasonSpec));
    // With an average letter 7 wide, 22 letters take 154, and the card's padding adds 8 on each
    // side, so the list asks for at least 170 plus the card's layout margins.
    size.setWidth(std::max(size.width(), reason.averageCharWidth() * readingCharacters + groupChromeWidth()));
    return size;
}

int CleanFailureList::groupChromeWidth() const
{
    // What a group card adds around its reason: its padding and its layout's margins.
    const auto* card = rows_->findChild<const RedozuCard*>(QStringLiteral("cleanFailureGroup"));
    // The margins are read from a card now in the list. With no card, just the padding counts.
    const QMargins margins = card != nullptr && card->layout() != nullptr ? card->layout()->contentsMargins() : QMargins();
    return 2 * groupPadding + margins.left() + margins.right();
}

// Whether the first few reasons, each with its first few names, leave any item out.
bool CleanFailureList::hidesSome() const
{
    return groups_.size() > firstFewCount ||
           std::any_of(groups_.begin(), groups_.end(), [](const CleanFailureCopy::ReasonGroup& group) {
               return group.items.size() > firstFewCount;
           });
}

void CleanFailureList::showItems(bool all)
{
    auto* rowsColumn = static_cast<QVBoxLayout*>(rows_->layout());
    // Taking an item out of the layout does not delete its widget, so both are deleted here. The
    // cards can go at once because the button whose press leads here stands outside rows_.
    while (QLayoutItem* item = rowsColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    shownCount_ = 0;
    // With groups of 4, 1, 2 and 6 items, the short form shows three cards with 3, 1 and 2 names,
    // so shownCount_ becomes 6 of 13.
    const std::size_t groupCount = all ? groups_.size() : std::min<std::size_t>(groups_.size(), firstFewCount);
    for (std::size_t index = 0; index < groupCount; ++index) {
        const auto& group = groups_[index];
        const std::size_t nameCount =
            all ? group.items.size() : std::min<std::size_t>(group.items.size(), firstFewCount);
        rowsColumn->addWidget(groupCard(group, nameCount));
        shownCount_ += static_cast<int>(nameCount);
    }
    if (showAll_ != nullptr) {
        const RedozuCopy copy(language_);
        const auto count = static_cast<std::int64_t>(items_.size());
        showAll_->setText(qText(all ? CleanFailureCopy::showFewerFailedItems(copy)
                                    : CleanFailureCopy::showAllFailedItems(copy, count)));
        showAll_->setAccessibleName(showAll_->text());
        // It opens and closes the rest of the list: a disclosure.
        RedozuAccessibility::setExpandable(showAll_, all);
    }
}

// One reason, said once, over the names of the first `nameCount` items it was given for; each
// name's whole path is in its tooltip.
QWidget* CleanFailureList::groupCard(const CleanFailureCopy::ReasonGroup& group, std::size_t nameCount)
{
    auto* card = new RedozuCard(16, 3, false, rows_);
    card->setObjectName(QStringLiteral("cleanFailureGroup"));
    card->setPadding(groupPadding);
    auto* texts = new QVBoxLayout(card);
    texts->setSpacing(4);
    auto* reason = wrappingText(shown(group.reason), reasonSpec, &Palette::ink, card);
    reason->setObjectName(QStringLiteral("cleanFailureReason"));
    texts->addWidget(reason);
    auto* names = new QVBoxLayout;
    names->setContentsMargins(8, 0, 0, 0);
    names->setSpacing(2);
    QStringList spoken{withoutBreakChances(reason->text())};
    for (std::size_t index = 0; index < nameCount; ++index) {
        const auto& item = items_[group.items[index]];
        auto* name = wrappingText(shown(item.candidate.url.lastPathComponent()), RedozuFontSpec::regular(11.5),
                                  &Palette::ink2, card);
        name->setObjectName(QStringLiteral("cleanFailureName"));
        const auto path = DisplayText::escapedForDisplay(item.candidate.url.standardizedPath());
        // Qt shows a tooltip that looks like markup as rich text, so a path with angle brackets is
        // escaped to appear letter for letter.
        name->setToolTip(QString::fromStdString(path).toHtmlEscaped());
        names->addWidget(name);
        spoken.push_back(withoutBreakChances(name->text()));
    }
    texts->addLayout(names);
    // A screen reader gets the card as one phrase, the reason first and then its names, without
    // the break characters.
    card->setAccessibleName(spoken.join(QStringLiteral(", ")));
    return card;
}

QStringList CleanFailureList::shownTexts() const
{
    QStringList texts;
    // Children are found in the order they were made, and groupCard makes the reason before its
    // names, which gives the order the header promises.
    for (const RedozuLabel* label : rows_->findChildren<RedozuLabel*>())
        texts.push_back(withoutBreakChances(label->sourceText()));
    return texts;
}

void CleanFailureList::reveal()
{
    // The nearest scroll area is the one moved, with 20 pixels kept above or below the list;
    // scroll areas further out stay as they are.
    for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(ancestor)) {
            scroll->ensureWidgetVisible(this, 0, 20);
            break;
        }
    }
    if (showAll_ != nullptr)
        showAll_->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

VezaVeziveToolbarButton* reviewResultDetailsLink(AppLanguage language, QWidget* parent)
{
    // The link does nothing by itself: whoever makes it connects its press to the list.
    auto* link = new VezaVeziveToolbarButton(qText(CleanFailureCopy::reviewResultDetails(RedozuCopy(language))), false,
                                             12, parent);
    link->setObjectName(QStringLiteral("reviewResultDetails"));
    link->setSystemImage(QStringLiteral("list.bullet"));
    link->setAccessibleName(link->text());
    return link;
}

}  // namespace ZireviDU
