#include "ZireviDU/Widgets/Screens/Cleanup/CandidateRowDelegate.h"

#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"

#include "ZireviDU/Widgets/Design/NameLines.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuFontSpec.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/RowSelectionIndicator.h"
#include "ZireviDU/Widgets/Design/TextRole.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListModel.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <optional>

namespace ZireviDU {
namespace {

using Palette = RedozuDesign::Palette;

constexpr int rowRadius = 16;
constexpr int iconButton = 30;
constexpr int detailsLeading = 82;
// Above and below the header line. The disclosure shares the path's line, so a closed row is one
// header high and a long list shows many rows at once.
constexpr int headerPadding = 5;
// The least of the parent folder that should show beside the disclosure on its line.
constexpr int leastPathWidth = 60;
// The check box, the tile and their gaps, before the texts.
constexpr int leadingWidth = 12 + 14 + 14 + 36 + 14;
// A wide row's icon buttons with their gaps, and the gap before them.
constexpr int trailingWidth = 12 + iconButton + 12 + iconButton + 12 + 1;
// In a stacked row the icon buttons end the path's line, closer together.
constexpr int stackedButtonGap = 6;
constexpr int stackedChevronButton = 22;
// A wide row's name line keeps room for this many average characters; below that the row
// stacks, so a short name ("JetBrains", "fontconfig") reads whole.
constexpr int leastNameCharacters = 12;
// A wide row's second line gives the end of a long name room for this many average letters at
// least; below that the row stacks.
constexpr int leastSecondLineLetters = 8;
// A size text as wide as most: the wide row keeps its room on the name's line.
constexpr std::int64_t sampleSizeBytes = 9'990'000;
// A size text as wide as any a home folder holds.
constexpr std::int64_t widestSizeBytes = 999'900'000'000;

RedozuEnvironment& environment()
{
    return RedozuEnvironment::shared();
}

QFont font(const RedozuFontSpec& spec)
{
    return environment().font(spec);
}

QColor color(RedozuDesign::PaletteColor field)
{
    return environment().color(field);
}

QColor color(RedozuColor value, double opacity = 1.0)
{
    QColor result = RedozuEnvironment::toQColor(value);
    result.setAlphaF(static_cast<float>(result.alphaF() * opacity));
    return result;
}

const RedozuFontSpec nameSpec = RedozuFontSpec::semibold(13);
const RedozuFontSpec badgeSpec = RedozuFontSpec::medium(10).monospaced().tracking(0.5);
const RedozuFontSpec categorySpec = RedozuFontSpec::regular(10.5).monospaced();
const RedozuFontSpec pathSpec = RedozuFontSpec::regular(11).monospaced();
const RedozuFontSpec contextSpec = RedozuFontSpec::medium(11.5);
const RedozuFontSpec sizeSpec = RedozuFontSpec::medium(15).monospaced();
const RedozuFontSpec disclosureSpec = RedozuFontSpec::semibold(12);

// One wrapped text of the open explanation, in its font and colour.
struct DetailLine {
    QString text;
    RedozuFontSpec spec;
    QColor color;
    bool upperCase = false;
};

std::vector<DetailLine> detailLines(const CandidateRowView& row)
{
    const QColor tint = color(row.categoryColor);
    std::vector<DetailLine> lines{{qText(row.trustExplanationText), RedozuFontSpec::medium(13), color(&Palette::ink)}};
    if (row.appCacheContextText) {
        lines.push_back({qText(*row.appCacheContextText), RedozuFontSpec::medium(13), tint});
    }
    if (const auto& advisory = row.developerAdvisory) {
        lines.push_back({qText(row.developerAdvisorySectionTitle), RedozuFontSpec::semibold(10).monospaced().tracking(0.5),
                         tint, true});
        lines.push_back({qText(advisory->title), RedozuFontSpec::semibold(13), color(&Palette::ink)});
        for (const std::string* text : {&advisory->summary, &advisory->regeneration, &advisory->impact,
                                        &advisory->prerequisite, &advisory->action}) {
            lines.push_back({qText(*text), RedozuFontSpec::regular(12.5), color(&Palette::ink3)});
        }
    }
    lines.push_back({qText(row.reasonText), RedozuFontSpec::regular(13), color(&Palette::ink3)});
    lines.push_back({qText(row.actionText), RedozuFontSpec::medium(13), tint});
    return lines;
}

int wrappedHeight(const DetailLine& line, int width)
{
    const QFontMetrics metrics(font(line.spec));
    const QString text = line.upperCase ? line.text.toUpper() : line.text;
    return metrics.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), Qt::TextWordWrap, text).height();
}

int lineHeight(const RedozuFontSpec& spec)
{
    return QFontMetrics(font(spec)).height();
}

QRect shapeOf(const QRect& rect, bool selected)
{
    return RedozuCard::shapeRect(rect, selected ? 3 : 2).toAlignedRect();
}

}  // namespace

CandidateRowDelegate::CandidateRowDelegate(CandidateListModel& model, QListView& view, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), view_(view)
{
    // The heights follow the fonts, which change only with the text scale or the language.
    measureHeights();
    connect(&RedozuEnvironment::shared(), &RedozuEnvironment::changed, this, [this] {
        measureHeights();
        nameWidths_.clear();  // measured in the old font
        measureNames();
        emit sizeHintChanged(QModelIndex());
    });
    // Other rows bring other names; the list lays its rows out again anyway. A refresh of the
    // same rows keeps their names.
    connect(&model_, &QAbstractItemModel::modelReset, this, &CandidateRowDelegate::measureNames);
    view_.viewport()->installEventFilter(this);
}

void CandidateRowDelegate::measureNames()
{
    shapeDecidedWidth_ = -1;
    widestName_ = 0;
    const std::vector<CleanerCore::CleanupCandidate>* candidates = model_.candidates();
    if (candidates == nullptr) {
        return;
    }
    if (candidates != measuredCandidates_ || model_.revision() != measuredRevision_ ||
        nameWidths_.size() != candidates->size()) {
        nameWidths_.assign(candidates->size(), -1);
        measuredCandidates_ = candidates;
        measuredRevision_ = model_.revision();
    }
    std::optional<NameWidths> names;  // made only when a name is new
    for (const CandidateIndexSection& section : model_.shownSections()) {
        for (const std::size_t position : section.positions) {
            int& width = nameWidths_[position];
            if (width < 0) {
                if (!names) {
                    names.emplace(font(nameSpec));
                }
                const std::string& name = (*candidates)[position].displayName;
                width = names->of(name, [&] { return qText(CleanupScreenDecisions::shownName(name)); }) + 2;
            }
            widestName_ = std::max(widestName_, width);
        }
    }
}

int CandidateRowDelegate::nameWidth(const QString& name)
{
    // A pixel of slack, as elision measures a hair wider than the advance.
    return QFontMetrics(font(nameSpec)).horizontalAdvance(name) + 2;
}

CandidateRowDelegate::Shape CandidateRowDelegate::shapeAt(int rowWidth) const
{
    // Measured on the narrowest lines a row of this width may have: a selected row's card (its
    // shadow is wider) with a size as wide as any.
    if (rowWidth != shapeDecidedWidth_) {
        const QRect card = shapeOf(QRect(0, 0, rowWidth, 100), true);
        const int sizeWidth = std::max(widestSizeWidth_, sampleSizeWidth_);
        bool stacked = rowWidth < stackedBelow_;
        if (!stacked) {
            // A name on two lines goes on beside the disclosure and the size: where that leaves it
            // only a few letters, the row stacks and gives the name whole lines.
            const TextSpan span = textSpan(card, false);
            const int secondRoom = wideSecondRoom(span, sizeWidth, disclosureWidth_);
            stacked = widestName_ > nameRoom(span, false, sizeWidth, disclosureWidth_) &&
                      secondRoom < QFontMetrics(font(nameSpec)).averageCharWidth() * leastSecondLineLetters;
        }
        const bool namesWrap = widestName_ > nameRoom(textSpan(card, stacked), stacked, sizeWidth, disclosureWidth_);
        shapeDecision_ = {stacked, namesWrap};
        shapeDecidedWidth_ = rowWidth;
    }
    return shapeDecision_;
}

int CandidateRowDelegate::wideSecondRoom(const TextSpan& span, int sizeWidth, int disclosureWidth) const
{
    const int disclosureEnd = sizeOnNameLine(span, sizeWidth, disclosureWidth) ? span.end : span.end - sizeWidth - 12;
    return std::max(disclosureEnd - disclosureWidth - 8 - span.left, 0);
}

CandidateRowDelegate::TextSpan CandidateRowDelegate::textSpan(const QRect& card, bool stacked)
{
    const int end = stacked ? card.right() - 12 + 1 : card.right() + 1 - trailingWidth - 10;
    return {card.left() + leadingWidth, end};
}

bool CandidateRowDelegate::sizeOnNameLine(const TextSpan& span, int sizeWidth, int disclosureWidth) const
{
    return span.end - sizeWidth - 12 - disclosureWidth - 8 - span.left < leastPathWidth;
}

int CandidateRowDelegate::nameRoom(const TextSpan& span, bool stacked, int sizeWidth, int disclosureWidth) const
{
    const int end = !stacked && sizeOnNameLine(span, sizeWidth, disclosureWidth) ? span.end - sizeWidth - 8 : span.end;
    return std::max(end - span.left, 0);
}

void CandidateRowDelegate::measureHeights()
{
    headerHeight_ =
        4 + std::max(lineHeight(RedozuFontSpec::semibold(11).monospaced()), lineHeight(RedozuFontSpec::semibold(12)));
    lines_.nameText = lineHeight(nameSpec);
    lines_.name = std::max(lines_.nameText, lineHeight(badgeSpec) + 4);
    lines_.path = lineHeight(pathSpec);
    lines_.context = lineHeight(contextSpec);
    lines_.size = lineHeight(sizeSpec);
    lines_.disclosure = lineHeight(disclosureSpec);
    lines_.stackedMiddle = std::max({lines_.size, lines_.path, iconButton});
    lines_.stackedMiddleUnderTwoLines = std::max(lines_.path, iconButton - 2 * headerPadding);
    // The disclosure is centred on the second line and may reach into the row's padding, as it
    // always has, so that the rows stay as compact as before.
    lines_.wideSecond = lines_.path;
    const QMargins shadow = RedozuCard::shadowMargins(3);
    for (const bool namesWrap : {false, true}) {
        for (const bool hasAppContext : {false, true}) {
            const int context = hasAppContext ? 4 + lines_.context : 0;
            const int wrapped = namesWrap ? lines_.name + wideSecondHeight(true) + context : 0;
            const int wide = std::max({36, lines_.name + 4 + lines_.wideSecond + context, wrapped, iconButton});
            const int stacked = stackedRowLinesHeight(namesWrap) + context;
            for (const bool isStacked : {false, true}) {
                collapsedHeights_[namesWrap ? 1 : 0][isStacked ? 1 : 0][hasAppContext ? 1 : 0] =
                    shadow.top() + shadow.bottom() + (isStacked ? stacked : wide) + 2 * headerPadding;
            }
        }
    }
    // A wide row needs room for the least name, and for the disclosure and a common size on the
    // path's line.
    const CleanupScreenCopy screen(environment().language());
    const int sizeWidth = QFontMetrics(font(sizeSpec)).horizontalAdvance(qText(screen.bytes(sampleSizeBytes)));
    sampleSizeWidth_ = sizeWidth;
    widestSizeWidth_ = QFontMetrics(font(sizeSpec)).horizontalAdvance(qText(screen.bytes(widestSizeBytes)));
    const int leastName = QFontMetrics(font(nameSpec)).averageCharWidth() * leastNameCharacters;
    disclosureWidth_ =
        QFontMetrics(font(disclosureSpec)).horizontalAdvance(qText(screen.text(CleanupText::whyListed))) + 6 + 10;
    stackedBelow_ = shadow.left() + shadow.right() + leadingWidth + trailingWidth +
                    std::max(10 + leastName, 10 + leastPathWidth + 8 + disclosureWidth_ + 12 + sizeWidth);
    shapeDecidedWidth_ = -1;
}

int CandidateRowDelegate::rowWidth() const
{
    return std::max(view_.viewport()->width() - 2 * view_.spacing(), 200);
}

bool CandidateRowDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == view_.viewport()) {
        // The list lays its rows out again on a change of height only: rows that stack, or make
        // room for a second name line, change their height with the width. Posted: the list's
        // own layout resizes the viewport (its scroll bar shows) and must not be restarted from
        // within.
        if (shapeAt(rowWidth()) != measuredShape_ && !relayoutPosted_) {
            relayoutPosted_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    relayoutPosted_ = false;
                    // The list may have measured its rows at this width meanwhile.
                    if (shapeAt(rowWidth()) != measuredShape_) {
                        emit sizeHintChanged(QModelIndex());
                    }
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

int CandidateRowDelegate::headerHeight() const
{
    return headerHeight_;
}

int CandidateRowDelegate::collapsedHeight(const CandidateRowView& row, int rowWidth) const
{
    return collapsedHeight(shapeAt(rowWidth), row.appCacheContextText.has_value());
}

int CandidateRowDelegate::collapsedHeight(Shape shape, bool hasAppContext) const
{
    return collapsedHeights_[shape.namesWrap ? 1 : 0][shape.stacked ? 1 : 0][hasAppContext ? 1 : 0];
}

int CandidateRowDelegate::detailsHeight(const CandidateRowView& row, int width) const
{
    const auto lines = detailLines(row);
    int height = 8;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        height += wrappedHeight(lines[index], width) + (index > 0 ? 7 : 0);
    }
    return height;
}

QSize CandidateRowDelegate::sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const
{
    const int width = rowWidth();
    measuredShape_ = shapeAt(width);
    if (model_.isHeader(index.row())) {
        return {width, headerHeight()};
    }
    // Every row is measured when the list lays out: a closed row's height needs no texts.
    if (!model_.isExpanded(index.row())) {
        return {width, collapsedHeight(measuredShape_, model_.candidate(index.row())->appCacheContext.has_value())};
    }
    const CandidateRowView& row = model_.rowView(index.row());
    int height = collapsedHeight(row, width);
    {
        const QMargins shadow = RedozuCard::shadowMargins(3);
        height += 4 + detailsHeight(row, width - shadow.left() - shadow.right() - detailsLeading - 14) + 8;
    }
    return {width, height};
}

CandidateRowDelegate::Layout CandidateRowDelegate::layout(const QRect& rect, const CandidateRowView& row,
                                                          bool expanded) const
{
    return layout(rect, row, expanded, shapeAt(rect.width()));
}

CandidateRowDelegate::Layout CandidateRowDelegate::layout(const QRect& rect, const CandidateRowView& row, bool expanded,
                                                          Shape shape) const
{
    Layout result;
    result.card = shapeOf(rect, row.isSelected);
    result.stacked = shape.stacked;
    const QMargins shadow = RedozuCard::shadowMargins(3);
    const int header = collapsedHeight(shape, row.appCacheContextText.has_value()) - shadow.top() - shadow.bottom();
    if (result.stacked) {
        placeStacked(result, row, shape.namesWrap);
    } else {
        placeWide(result, row, header, shape.namesWrap);
    }
    result.selectionArea.setHeight(header);
    if (expanded) {
        const QRect& card = result.card;
        const int top = card.top() + header + 4;
        result.details = QRect(card.left() + detailsLeading, top, card.width() - detailsLeading - 14,
                               card.bottom() - 12 - top);
    }
    return result;
}

void CandidateRowDelegate::placeWide(Layout& result, const CandidateRowView& row, int header, bool namesWrap) const
{
    // The name's line runs up to the icon buttons; the size ends the second line, after the
    // path and the disclosure, so a long name keeps the room a size column would take.
    const QRect& card = result.card;
    const int middle = card.top() + header / 2;
    result.snooze = QRect(card.right() - 12 - iconButton, middle - iconButton / 2, iconButton, iconButton);
    result.reveal = result.snooze.translated(-(iconButton + 12), 0);
    result.selectionArea = QRect(card.left(), card.top(), result.reveal.left() - 12 - card.left(), header);
    result.checkBox = QRect(card.left() + 12, middle - 7, 14, 14);
    result.tile = QRect(result.checkBox.right() + 1 + 14, middle - 18, 36, 36);
    // Sizes of the common width share one right-aligned slot, so the disclosures line up.
    const int sizeWidth =
        std::max(QFontMetrics(font(sizeSpec)).horizontalAdvance(qText(row.sizeText)), sampleSizeWidth_);
    const TextSpan span = textSpan(card, false);
    const int disclosureWidth = QFontMetrics(font(disclosureSpec)).horizontalAdvance(qText(row.detailsTitle)) + 6 + 10;
    const int room = nameRoom(span, false, sizeWidth, disclosureWidth);
    // A name on two lines goes on where the path's line starts, and the path follows it there:
    // the row keeps its height.
    const bool wraps = namesWrap && nameWidth(qText(row.displayName)) > room;
    const int secondHeight = wideSecondHeight(wraps);
    const int gap = wraps ? 0 : 4;
    int metadataHeight = lines_.name + gap + secondHeight;
    if (row.appCacheContextText) {
        metadataHeight += 4 + lines_.context;
    }
    const int metadataTop = result.selectionArea.center().y() - metadataHeight / 2;
    const int secondTop = metadataTop + lines_.name + gap;
    // A narrow row (a long toggle title, a large text size) keeps the disclosure whole: the size
    // moves up to the end of the name's line and the disclosure takes its place.
    int disclosureEnd = span.end;
    if (sizeOnNameLine(span, sizeWidth, disclosureWidth)) {
        result.size = QRect(span.end - sizeWidth, metadataTop, sizeWidth, lines_.name);
    } else {
        result.size = QRect(span.end - sizeWidth, secondTop, sizeWidth, secondHeight);
        disclosureEnd = result.size.left() - 12;
    }
    const int disclosureHeight = std::max(lines_.path, lines_.disclosure);
    result.disclosure = QRect(std::max(span.left, disclosureEnd - disclosureWidth),
                              secondTop + (secondHeight - disclosureHeight) / 2, disclosureWidth, disclosureHeight);
    placeNameLine(result, row, QRect(span.left, metadataTop, room, lines_.name), wraps);
    const int pathTop = secondTop + (secondHeight - lines_.path) / 2;
    const int pathEnd = result.disclosure.left() - 8;
    int pathStart = span.left;
    if (wraps) {
        result.nameSecondWidth = wideSecondRoom(span, sizeWidth, disclosureWidth);
        const QFont nameFont = font(nameSpec);
        const QString rest = nameLines(qText(row.displayName), nameFont, room, result.nameSecondWidth).second;
        pathStart += QFontMetrics(nameFont).horizontalAdvance(rest) + 2 + 8;
    }
    const int pathLeft = placeFoldedBadge(result, row, QRect(pathStart, pathTop, 0, lines_.path), pathEnd);
    result.path = QRect(pathLeft, pathTop, std::max(pathEnd - pathLeft, 0), lines_.path);
    // After a name's second line, the path shows only with room for some of it.
    const int pathWidth = QFontMetrics(font(pathSpec)).horizontalAdvance(qText(row.parentPath)) + 1;
    if (wraps && result.path.width() < std::min(leastPathWidth, pathWidth)) {
        result.path = QRect();
    }
    if (row.appCacheContextText) {
        result.context = QRect(span.left, secondTop + secondHeight + 4, std::max(span.end - span.left, 0),
                               lines_.context);
    }
}

void CandidateRowDelegate::placeStacked(Layout& result, const CandidateRowView& row, bool namesWrap) const
{
    // Name (with badge and category) on the first line; size, path and three icon buttons (the
    // explanation's chevron, reveal, snooze) on the second; the app-cache line. The explanation's
    // title names its chevron in a tooltip, as the other two icons are named: a line of its own
    // would cost every row a third of its height, and a narrow list would show few rows. The check
    // box and the tile stand beside the first two lines.
    // A name on two lines keeps the row nearly as compact: the size ends its first line, and the
    // icon buttons reach into the row's padding beside the path.
    const QRect& card = result.card;
    const TextSpan span = textSpan(card, true);
    const int end = span.end;
    const int textLeft = span.left;
    const bool wraps = namesWrap && nameWidth(qText(row.displayName)) > end - textLeft;
    const int nameHeight = nameBlockHeight(wraps);
    const int middleHeight = wraps ? lines_.stackedMiddleUnderTwoLines : lines_.stackedMiddle;
    // A name on one line, in rows with room for two, stands with the rest in the middle of the row.
    const int top = card.top() + headerPadding + (stackedRowLinesHeight(namesWrap) - stackedLinesHeight(wraps)) / 2;
    const int middleTop = top + nameHeight + nameGap(wraps);
    const int middle = (top + middleTop + middleHeight) / 2;
    result.checkBox = QRect(card.left() + 12, middle - 7, 14, 14);
    result.tile = QRect(result.checkBox.right() + 1 + 14, middle - 18, 36, 36);

    result.snooze = QRect(end - iconButton, middleTop + (middleHeight - iconButton) / 2, iconButton, iconButton);
    result.reveal = result.snooze.translated(-(iconButton + stackedButtonGap), 0);
    // The chevron is smaller than the other two symbols; its button is narrower, for the path.
    result.disclosure = QRect(result.reveal.left() - stackedButtonGap - stackedChevronButton, result.reveal.top(),
                              stackedChevronButton, iconButton);
    const int sizeWidth = QFontMetrics(font(sizeSpec)).horizontalAdvance(qText(row.sizeText));
    int nameEnd = end;
    int pathStart = textLeft;
    if (wraps) {
        result.size = QRect(end - sizeWidth, top + (lines_.name - lines_.size) / 2, sizeWidth, lines_.size);
        nameEnd = result.size.left() - 8;
    } else {
        result.size = QRect(textLeft, middleTop + (middleHeight - lines_.size) / 2, sizeWidth, lines_.size);
        pathStart = result.size.right() + 1 + 10;
    }
    placeNameLine(result, row, QRect(textLeft, top, std::max(nameEnd - textLeft, 0), lines_.name), wraps);
    const int pathTop = middleTop + (middleHeight - lines_.path) / 2;
    const int pathEnd = result.disclosure.left() - 8;
    const int pathLeft = placeFoldedBadge(result, row, QRect(pathStart, pathTop, 0, lines_.path), pathEnd);
    result.path = QRect(pathLeft, pathTop, std::max(pathEnd - pathLeft, 0), lines_.path);

    if (row.appCacheContextText) {
        const int next = middleTop + middleHeight + 4;
        result.context = QRect(textLeft, next, std::max(end - textLeft, 0), lines_.context);
    }
    result.selectionArea = QRect(card.left(), card.top(), card.width(), 0);
}

int CandidateRowDelegate::badgeWidth(const CandidateRowView& row)
{
    return QFontMetrics(font(badgeSpec)).horizontalAdvance(qText(row.safetyName).toUpper()) + 14;
}

QRect CandidateRowDelegate::badgeRect(int left, const QRect& line, int width)
{
    const int badgeHeight = lineHeight(badgeSpec) + 4;
    return {left, line.top() + (line.height() - badgeHeight) / 2, width, badgeHeight};
}

void CandidateRowDelegate::placeNameLine(Layout& result, const CandidateRowView& row, const QRect& line,
                                         bool wraps) const
{
    // The name gives way last: it takes the whole line it needs, and a second one when it wraps;
    // the safety badge stands beside it only where both fit whole (else it folds into the next
    // line), and the category takes what is left, shown only whole.
    if (wraps) {
        result.name = QRect(line.left(), line.top(), line.width(), nameBlockHeight(true));
        result.nameWraps = true;
        return;
    }
    const int width = line.width();
    const int badge = badgeWidth(row);
    const int fullName = nameWidth(qText(row.displayName));
    const int shownWidth = std::min(fullName, width);
    result.name = QRect(line.left(), line.top(), shownWidth, line.height());
    int left = line.left() + shownWidth + 8;
    if (width - shownWidth - 8 >= badge && shownWidth == fullName) {
        result.badge = badgeRect(left, line, badge);
        left += badge + 8;
    }
    const int categoryWidth = QFontMetrics(font(categorySpec)).horizontalAdvance(qText(row.categoryName)) + 2;
    if (line.left() + width - left >= categoryWidth && shownWidth == fullName) {
        result.category = QRect(left, line.top(), categoryWidth, line.height());
    }
}

int CandidateRowDelegate::placeFoldedBadge(Layout& result, const CandidateRowView& row, const QRect& line,
                                           int right) const
{
    // A badge with no room beside the name opens the second line, before the path, when the
    // path keeps some room after it.
    const int badge = badgeWidth(row);
    const int pathWidth = QFontMetrics(font(pathSpec)).horizontalAdvance(qText(row.parentPath));
    if (!result.badge.isEmpty() || right - line.left() - badge - 8 < std::min(leastPathWidth, pathWidth)) {
        return line.left();
    }
    result.badge = badgeRect(line.left(), line, badge);
    return line.left() + badge + 8;
}

void CandidateRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (model_.isHeader(index.row())) {
        paintHeader(*painter, option.rect, index);
    } else {
        paintRow(*painter, option.rect, model_.rowView(index.row()), model_.isExpanded(index.row()),
                 option.state.testFlag(QStyle::State_HasFocus) && view_.hasFocus());
    }
    painter->restore();
}

std::vector<CandidateRowDelegate::PaintedText> CandidateRowDelegate::headerTexts(const QRect& rect,
                                                                                const QModelIndex& index) const
{
    const QRect inner = rect.adjusted(4, 4, -4, 0);
    const QString count = qText(RedozuCopy(environment().language())
                                    .foundAcrossItems(index.data(CandidateListModel::sectionCountRole).toLongLong()));
    const QFont countFont = font(RedozuFontSpec::semibold(12));
    const int countWidth = QFontMetrics(countFont).horizontalAdvance(count);
    const QFont titleFont = font(RedozuFontSpec::semibold(11).monospaced().tracking(0.5));
    const QRect titleRect = inner.adjusted(0, 0, -(countWidth + 8), 0);
    const QString title = index.data(CandidateListModel::sectionTitleRole).toString().toUpper();
    return {
        {count, count, QRect(inner.right() + 1 - countWidth, inner.top(), countWidth, inner.height()), countFont,
         color(&Palette::ink4), Qt::AlignRight | Qt::AlignVCenter, false},
        {title, QFontMetrics(titleFont).elidedText(title, Qt::ElideRight, titleRect.width()), titleRect, titleFont,
         color(&Palette::ink3), Qt::AlignLeft | Qt::AlignVCenter, true},
    };
}

std::vector<CandidateRowDelegate::PaintedText> CandidateRowDelegate::rowTextsOf(const Layout& parts,
                                                                                const CandidateRowView& row,
                                                                                bool expanded) const
{
    std::vector<PaintedText> texts;
    const auto add = [&texts](const QRect& area, const QString& text, const RedozuFontSpec& spec, const QColor& pen,
                              Qt::TextElideMode mode, int alignment, bool primary) {
        if (area.isEmpty()) {
            return;
        }
        const QFont shownFont = font(spec);
        texts.push_back({text, QFontMetrics(shownFont).elidedText(text, mode, area.width()), area, shownFont, pen,
                         alignment, primary});
    };
    const int leading = Qt::AlignLeft | Qt::AlignVCenter;
    add(parts.name, qText(row.displayName), nameSpec, color(&Palette::ink), Qt::ElideRight, leading, true);
    if (!texts.empty()) {
        PaintedText& name = texts.back();
        name.isName = true;
        if (parts.nameWraps) {
            name.lines = nameLines(name.text, name.font, parts.name.width(), parts.nameSecondWidth);
            name.shown = name.lines.first + name.lines.second;
        }
    }
    add(parts.badge, qText(row.safetyName).toUpper(), badgeSpec, color(row.safetyColor), Qt::ElideRight,
        Qt::AlignCenter, false);
    add(parts.category, qText(row.categoryName), categorySpec, color(&Palette::ink4), Qt::ElideRight, leading, false);
    add(parts.path, qText(row.parentPath), pathSpec, color(&Palette::ink3), Qt::ElideMiddle, leading, false);
    if (row.appCacheContextText) {
        add(parts.context, qText(*row.appCacheContextText), contextSpec, color(row.categoryColor), Qt::ElideRight,
            leading, false);
    }
    add(parts.size, qText(row.sizeText), sizeSpec, color(&Palette::ink), Qt::ElideNone, Qt::AlignRight | Qt::AlignVCenter,
        false);
    // Measured as the layout measured it, with room for the rounding of its whole-pixel width
    // (within the gap before the chevron): a title given its whole width is never cut. A stacked
    // row shows the chevron alone.
    if (!parts.stacked) {
        add(parts.disclosure.adjusted(0, 0, -14, 0), qText(row.detailsTitle), disclosureSpec, color(&Palette::accent),
            Qt::ElideRight, leading, false);
    }
    if (expanded && paintsExplanation_) {
        int top = parts.details.top();
        for (const DetailLine& line : detailLines(row)) {
            const int height = wrappedHeight(line, parts.details.width());
            const QString text = line.upperCase ? line.text.toUpper() : line.text;
            texts.push_back({text, text, QRect(parts.details.left(), top, parts.details.width(), height), font(line.spec),
                             line.color, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, false});
            top += height + 7;
        }
    }
    return texts;
}

QVariantList CandidateRowDelegate::rowTexts(const QModelIndex& index, const QRect& rowRect) const
{
    if (!index.isValid() || index.row() >= model_.rowCount()) {
        return {};
    }
    const std::vector<PaintedText> texts =
        model_.isHeader(index.row())
            ? headerTexts(rowRect, index)
            : rowTextsOf(layout(rowRect, model_.rowView(index.row()), model_.isExpanded(index.row())),
                         model_.rowView(index.row()), model_.isExpanded(index.row()));
    QVariantList result;
    for (const PaintedText& text : texts) {
        result.push_back(TextRole::paintedText(text.text, text.shown, text.rect, text.primary, text.isName));
    }
    return result;
}

void CandidateRowDelegate::drawTexts(QPainter& painter, const std::vector<PaintedText>& texts)
{
    for (const PaintedText& text : texts) {
        painter.setFont(text.font);
        painter.setPen(text.color);
        if (text.lines.second.isEmpty()) {
            painter.drawText(text.rect, text.alignment, text.shown);
        } else {
            paintNameLines(painter, text.rect, text.lines);
        }
    }
}

void CandidateRowDelegate::paintHeader(QPainter& painter, const QRect& rect, const QModelIndex& index) const
{
    drawTexts(painter, headerTexts(rect, index));
}

void CandidateRowDelegate::paintRow(QPainter& painter, const QRect& rect, const CandidateRowView& row, bool expanded,
                                    bool hasFocus) const
{
    const ColorScheme scheme = environment().colorScheme();
    const bool dark = environment().isDark();
    const Layout parts = layout(rect, row, expanded);
    RedozuCard::paint(painter, parts.card, rowRadius, row.isSelected ? 3 : 2, row.isSelected, scheme);
    if (hasFocus) {
        painter.setPen(QPen(color(&Palette::accent), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(parts.card).adjusted(1, 1, -1, -1), rowRadius, rowRadius);
    }
    RowSelectionIndicator::paint(painter, parts.checkBox.topLeft(), row.isSelected, true, scheme);

    const QColor tint = color(row.categoryColor);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color(row.categoryColor, dark ? 0.18 : 0.12));
    painter.drawRoundedRect(parts.tile, rowRadius, rowRadius);
    const QPixmap symbol = RedozuSymbols::pixmap(row.categoryIcon, 17, tint, painter.device()->devicePixelRatioF());
    const QSize symbolSize = symbol.deviceIndependentSize().toSize();
    painter.drawPixmap(QRect(QPoint(parts.tile.center().x() - symbolSize.width() / 2 + 1,
                                    parts.tile.center().y() - symbolSize.height() / 2 + 1),
                             symbolSize),
                       symbol);

    if (!parts.badge.isEmpty()) {
        const QRectF badgeRect(parts.badge);
        const qreal radius = badgeRect.height() / 2.0;
        painter.setBrush(color(row.safetyColor, dark ? 0.18 : 0.12));
        painter.setPen(QPen(color(row.safetyColor, 0.8), 1));
        painter.drawRoundedRect(badgeRect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }

    const QColor ink3 = color(&Palette::ink3);
    for (const auto& [area, symbolName] : {std::pair{parts.reveal, "folder"}, std::pair{parts.snooze, "clock.badge"}}) {
        const QPixmap icon = RedozuSymbols::pixmap(symbolName, 15, ink3, painter.device()->devicePixelRatioF());
        const QSize iconSize = icon.deviceIndependentSize().toSize();
        painter.drawPixmap(QRect(area.center() - QPoint(iconSize.width() / 2, iconSize.height() / 2), iconSize), icon);
    }
    const QPixmap chevron = RedozuSymbols::pixmap(expanded ? "chevron.up" : "chevron.down", parts.stacked ? 13 : 10,
                                                  color(&Palette::accent), painter.device()->devicePixelRatioF());
    if (parts.stacked) {
        const QSize chevronSize = chevron.deviceIndependentSize().toSize();
        painter.drawPixmap(QRect(parts.disclosure.center() - QPoint(chevronSize.width() / 2, chevronSize.height() / 2),
                                 chevronSize),
                           chevron);
    } else {
        painter.drawPixmap(QPoint(parts.disclosure.right() - 9, parts.disclosure.center().y() - 5), chevron);
    }

    drawTexts(painter, rowTextsOf(parts, row, expanded));
}

std::vector<CandidateRowDelegate::ExplanationLine> CandidateRowDelegate::explanationLines(const CandidateRowView& row)
{
    std::vector<ExplanationLine> shown;
    for (const DetailLine& line : detailLines(row)) {
        shown.push_back({line.upperCase ? line.text.toUpper() : line.text, font(line.spec), line.color});
    }
    return shown;
}

QString CandidateRowDelegate::iconButtonTitle(const QRect& rect, int row, const QPoint& point) const
{
    if (row < 0 || row >= model_.rowCount() || model_.isHeader(row)) {
        return {};
    }
    const CandidateRowView& value = model_.rowView(row);
    const Layout parts = layout(rect, value, model_.isExpanded(row));
    if (parts.reveal.contains(point)) {
        return qText(value.openInFinderTitle);
    }
    if (parts.snooze.contains(point)) {
        return qText(value.ignoreTitle);
    }
    if (parts.stacked && parts.disclosure.contains(point)) {
        return qText(value.detailsTitle);
    }
    return {};
}

bool CandidateRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    if (event == nullptr || event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    QString title = iconButtonTitle(option.rect, index.row(), event->pos());
    if (title.isEmpty()) {
        title = shortenedTextAt(index, option.rect, event->pos());
    }
    if (title.isEmpty()) {
        QToolTip::hideText();
        return true;  // the row reads itself; no tooltip of its whole text
    }
    QToolTip::showText(event->globalPos(), title.toHtmlEscaped(), view);
    return true;
}

QString CandidateRowDelegate::shortenedTextAt(const QModelIndex& index, const QRect& rect, const QPoint& point) const
{
    // A path or category shortened to its room shows whole under the pointer.
    for (const QVariant& entry : rowTexts(index, rect)) {
        const QVariantMap text = entry.toMap();
        if (text.value(QStringLiteral("rect")).toRect().contains(point) &&
            text.value(QStringLiteral("shown")) != text.value(QStringLiteral("text"))) {
            return text.value(QStringLiteral("text")).toString();
        }
    }
    return {};
}

bool CandidateRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* /*model*/, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease || model_.isHeader(index.row())) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    const int row = index.row();
    const CandidateRowView& value = model_.rowView(row);
    const Layout parts = layout(option.rect, value, model_.isExpanded(row));
    const QPoint point = mouse->position().toPoint();
    if (parts.reveal.contains(point)) {
        emit revealRequested(row);
    } else if (parts.snooze.contains(point)) {
        emit snoozeMenuRequested(row, parts.snooze);
    } else if (parts.disclosure.contains(point)) {
        model_.setExpanded(row, !model_.isExpanded(row));
    } else if (parts.selectionArea.contains(point)) {
        emit selectionToggled(row, !value.isSelected);
    } else {
        return false;
    }
    return true;
}

}  // namespace ZireviDU
