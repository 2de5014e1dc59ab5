#include "ZireviDU/Widgets/Screens/Cleanup/CleanFailureList.h"

#include "ZireviDU/Core/Appearance/DisplayText.h"
#include "ZireviDU/Core/Cleanup/CleanFailureCopy.h"
#include "ZireviDU/Widgets/Design/PathLabel.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace ZireviDU {
namespace {

using Palette = RedozuDesign::Palette;

// Shown with control and bidirectional characters escaped, and with a break chance where each
// part of a long name or path ends.
QString shown(const std::string& text)
{
    return PathLabel::withBreakChances(QString::fromStdString(DisplayText::escapedForDisplay(text)));
}

RedozuLabel* wrappingText(const QString& text, RedozuFontSpec spec, RedozuTint color, QWidget* parent)
{
    auto* label = new RedozuLabel(text, spec, color, parent);
    label->setWordWrap(true);
    label->setBreaksLongWords();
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
    const auto count = static_cast<std::int64_t>(items_.size());
    heading_ = wrappingText(qText(CleanFailureCopy::failedItemsTitle(copy, count)), RedozuFontSpec::semibold(12.5),
                            &Palette::caution, this);
    heading_->setObjectName(QStringLiteral("cleanFailureHeading"));
    heading_->setHeading();
    column->addWidget(heading_);
    rows_ = new QWidget(this);
    auto* rowsColumn = new QVBoxLayout(rows_);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(7);
    column->addWidget(rows_);
    if (count > firstFewCount) {
        showAll_ = new VezaVeziveToolbarButton(QString(), false, 12, this);
        showAll_->setObjectName(QStringLiteral("cleanFailureShowAll"));
        connect(showAll_, &QPushButton::clicked, this, [this] { showItems(shownCount_ < static_cast<int>(items_.size())); });
        column->addWidget(showAll_);
    }
    showItems(false);
}

void CleanFailureList::showItems(bool all)
{
    auto* rowsColumn = static_cast<QVBoxLayout*>(rows_->layout());
    while (QLayoutItem* item = rowsColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const RedozuCopy copy(language_);
    const auto count = static_cast<int>(items_.size());
    shownCount_ = all ? count : std::min(count, firstFewCount);
    for (int index = 0; index < shownCount_; ++index) {
        const auto& item = items_[static_cast<std::size_t>(index)];
        auto* row = new RedozuCard(16, 3, false, rows_);
        row->setObjectName(QStringLiteral("cleanFailureRow"));
        row->setPadding(8);
        auto* texts = new QVBoxLayout(row);
        texts->setSpacing(2);
        const auto path = item.candidate.url.standardizedPath();
        auto* name = wrappingText(shown(item.candidate.url.lastPathComponent()), RedozuFontSpec::medium(12),
                                  &Palette::ink, row);
        name->setObjectName(QStringLiteral("cleanFailureName"));
        name->setToolTip(QString::fromStdString(DisplayText::escapedForDisplay(path)).toHtmlEscaped());
        auto* reason = wrappingText(shown(CleanFailureCopy::reason(copy, item.reason, path)),
                                    RedozuFontSpec::regular(11.5), &Palette::ink3, row);
        reason->setObjectName(QStringLiteral("cleanFailureReason"));
        texts->addWidget(name);
        texts->addWidget(reason);
        row->setAccessibleName(name->text().remove(QChar(u'\u200B')) + QStringLiteral(", ") +
                               reason->text().remove(QChar(u'\u200B')));
        rowsColumn->addWidget(row);
    }
    if (showAll_ != nullptr) {
        const bool showsAll = shownCount_ == count;
        showAll_->setText(qText(showsAll ? CleanFailureCopy::showFewerFailedItems(copy)
                                         : CleanFailureCopy::showAllFailedItems(copy, count)));
        showAll_->setAccessibleName(showAll_->text());
    }
}

QStringList CleanFailureList::shownTexts() const
{
    QStringList texts;
    for (const RedozuLabel* label : rows_->findChildren<RedozuLabel*>())
        texts.push_back(label->sourceText().remove(QChar(u'\u200B')));
    return texts;
}

void CleanFailureList::reveal()
{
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
    auto* link = new VezaVeziveToolbarButton(qText(CleanFailureCopy::reviewResultDetails(RedozuCopy(language))), false,
                                             12, parent);
    link->setObjectName(QStringLiteral("reviewResultDetails"));
    link->setSystemImage(QStringLiteral("list.bullet"));
    link->setAccessibleName(link->text());
    return link;
}

}  // namespace ZireviDU
