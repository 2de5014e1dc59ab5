/*
 * Builds the pieces of a metric card: its frame, its value line, and a header that positions a
 * title and a badge itself, without a layout. The header caches the narrowest width at which the
 * badge may stand beside the title. Both heightForWidth() and place() choose the arrangement by
 * that width and repeat the same arithmetic, so a change to one needs the same change in the
 * other. A refresh measures first, then places, then asks the parent for a new height; a resize
 * only places.
 */
#include "ZireviDU/Widgets/Design/MetricCardParts.h"

#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace ZireviDU {

namespace MetricCardParts {

QVBoxLayout* frame(RedozuCard* card)
{
    card->setPadding(15);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const QMargins shadow = RedozuCard::shadowMargins(card->fillLevel());
    // The shadow margins come on top, so that the 126 holds for the card without its shadow.
    card->setMinimumHeight(126 + shadow.top() + shadow.bottom());
    auto* column = new QVBoxLayout(card);
    column->setSpacing(10);
    return column;
}

RedozuLabel* valueLabel(const QString& value, QWidget* parent)
{
    auto* label = new RedozuLabel(value, RedozuFontSpec::semibold(26).monospaced(), &RedozuDesign::Palette::ink, parent);
    label->setSingleLine();
    label->setMinimumScale(0.75);
    return label;
}

int frameChrome(const RedozuCard* card)
{
    const QMargins frame = card->contentsMargins();
    const QMargins column = card->layout() != nullptr ? card->layout()->contentsMargins() : QMargins();
    return frame.left() + frame.right() + column.left() + column.right();
}

}  // namespace MetricCardParts

namespace {

// Between the title and the badge beside it (the card column's spacing), and under it.
constexpr int besideSpacing = 10;
constexpr int underSpacing = 6;

}  // namespace

MetricCardHeader::MetricCardHeader(RedozuLabel* title, RedozuPill* badge, QWidget* parent)
    : QWidget(parent), title_(title), badge_(badge)
{
    title_->setParent(this);
    badge_->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    RedozuEnvironment::follow(this, [this] { refresh(); });
    besideWidth_ = measureBesideWidth();
}

void MetricCardHeader::refresh()
{
    besideWidth_ = measureBesideWidth();
    place();
    updateGeometry();
}

// The title beside the badge may wrap onto a few lines: the narrowest width at which the
// title's own layout needs no more of them, looked for between its widest word and its whole
// width (a title that cannot wrap stays on one line).
int MetricCardHeader::measureBesideWidth() const
{
    constexpr int mostTitleLines = 3;
    const QFontMetrics metrics = title_->fontMetrics();
    const QString text = title_->sourceText();
    int widestWord = 0;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
    const int tallest = oneLineTitleHeight() + (mostTitleLines - 1) * metrics.lineSpacing();
    // Halves the range until both ends meet, which relies on the title never getting taller as it
    // gets wider. Between 41 and 201 the first try is 121: if the title fits there, 121 stays a
    // candidate, otherwise the search goes on from 122.
    int low = widestWord + 1;
    int high = std::max(low, metrics.horizontalAdvance(text) + 1);
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (title_->heightForWidth(middle) <= tallest)
            high = middle;
        else
            low = middle + 1;
    }
    return high + besideSpacing + badge_->sizeHint().width();
}

int MetricCardHeader::oneLineTitleHeight() const
{
    // At a width no title reaches, nothing has to wrap, so this is the height of a single line.
    return title_->heightForWidth(QWIDGETSIZE_MAX);
}

int MetricCardHeader::titleWidthAt(int width) const
{
    return besideAt(width) ? width - besideSpacing - badge_->sizeHint().width() : width;
}

int MetricCardHeader::heightForWidth(int width) const
{
    const int titleHeight = title_->heightForWidth(std::max(1, titleWidthAt(width)));
    const int badgeHeight = badge_->sizeHint().height();
    if (besideAt(width)) {
        const int firstLine = std::max(oneLineTitleHeight(), badgeHeight);
        return firstLine - oneLineTitleHeight() + titleHeight;
    }
    return titleHeight + underSpacing + badgeHeight;
}

QSize MetricCardHeader::sizeHint() const
{
    const int width = besideWidth_;
    return {width, heightForWidth(width)};
}

QSize MetricCardHeader::minimumSizeHint() const
{
    // The badge can always move under the title, so the wider of the two is enough, not their sum.
    const int width = std::max(title_->minimumSizeHint().width(), badge_->sizeHint().width());
    return {width, heightForWidth(width)};
}

void MetricCardHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

bool MetricCardHeader::event(QEvent* event)
{
    // The title or the badge asks for another size while the header is shown.
    if (event->type() == QEvent::LayoutRequest) {
        // Without a layout on the header, Qt posts a LayoutRequest here when a child calls
        // updateGeometry(); the cached width may be out of date by then, so placing alone would
        // not do.
        refresh();
    }
    return QWidget::event(event);
}

void MetricCardHeader::place()
{
    if (width() <= 0) {
        return;
    }
    const QSize badge = badge_->sizeHint();
    const int titleWidth = std::max(1, titleWidthAt(width()));
    const int titleHeight = title_->heightForWidth(titleWidth);
    if (besideAt(width())) {
        // The badge keeps to the title's first line, their bottoms on one line.
        const int firstLine = std::max(oneLineTitleHeight(), badge.height());
        title_->setGeometry(0, firstLine - oneLineTitleHeight(), titleWidth, titleHeight);
        badge_->setGeometry(width() - badge.width(), firstLine - badge.height(), badge.width(), badge.height());
    } else {
        title_->setGeometry(0, 0, titleWidth, titleHeight);
        badge_->setGeometry(0, titleHeight + underSpacing, badge.width(), badge.height());
    }
}

}  // namespace ZireviDU
