#include "ZireviDU/Widgets/Screens/Cleanup/CandidateRowLayout.h"

#include "ZireviDU/Widgets/Design/RedozuCard.h"

#include <algorithm>

namespace ZireviDU {
namespace {

constexpr int iconButton = 30;
// Above and below the header's lines.
constexpr int headerPadding = 5;
// The check box, the tile and their gaps, before the texts.
constexpr int leadingWidth = 12 + 14 + 14 + 36 + 14;
// A wide row's icon buttons with their gaps, and the gap before them.
constexpr int trailingWidth = 12 + iconButton + 12 + iconButton + 12 + 1;
// In a stacked row the icon buttons end the size's line, closer together; the explanation's
// chevron is smaller than the other two symbols, its button narrower.
constexpr int stackedButtonGap = 6;
constexpr int stackedChevronButton = 22;
constexpr int stackedButtons = stackedChevronButton + stackedButtonGap + iconButton + stackedButtonGap + iconButton;
// Between two lines of the header; closer under a name on several lines.
constexpr int lineGap = 4;

int nameGap(bool wraps)
{
    return wraps ? 2 : lineGap;
}

}  // namespace

QRect CandidateRowLayout::cardOf(const QRect& rect, bool selected)
{
    return RedozuCard::shapeRect(rect, selected ? 3 : 2).toAlignedRect();
}

CandidateRowLayout::TextSpan CandidateRowLayout::textSpan(const QRect& card, bool stacked)
{
    const int end = stacked ? card.right() - 12 + 1 : card.right() + 1 - trailingWidth - 10;
    return {card.left() + leadingWidth, end};
}

int CandidateRowLayout::nameLine() const
{
    return std::max(metrics_.nameText, metrics_.tag);
}

int CandidateRowLayout::nameBlock(int nameLines) const
{
    return nameLine() + (std::max(nameLines, 1) - 1) * metrics_.nameText;
}

bool CandidateRowLayout::sizeOnNameLine(const TextSpan& span, int sizeWidth, int disclosureWidth) const
{
    return span.end - sizeWidth - 12 - disclosureWidth - 8 - span.left < metrics_.leastPathWidth;
}

int CandidateRowLayout::wideNameRoom(const TextSpan& span, int sizeWidth, int disclosureWidth) const
{
    const int end = sizeOnNameLine(span, sizeWidth, disclosureWidth) ? span.end - sizeWidth - 8 : span.end;
    return std::max(end - span.left, 0);
}

int CandidateRowLayout::leastWideRowWidth() const
{
    const QMargins& shadow = metrics_.shadow;
    return shadow.left() + shadow.right() + leadingWidth + trailingWidth +
           std::max(10 + metrics_.leastNameWidth,
                    10 + metrics_.leastPathWidth + 8 + metrics_.disclosureWidth + 12 + metrics_.sampleSizeWidth);
}

CandidateRowLayout::Shape CandidateRowLayout::shapeAt(int rowWidth, const ShapeWidths& widths,
                                                      const NameLineCount& countLines) const
{
    // Decided on the narrowest lines a row of this width may have: a selected row's card (its
    // shadow is wider) with a size as wide as any.
    const QRect card = cardOf(QRect(0, 0, rowWidth, 100), true);
    const int sizeWidth = std::max(metrics_.widestSizeWidth, metrics_.sampleSizeWidth);
    Shape shape;
    shape.stacked = isStackedAt(rowWidth);
    const TextSpan span = textSpan(card, shape.stacked);
    const int room = shape.stacked ? span.end - span.left : wideNameRoom(span, sizeWidth, metrics_.disclosureWidth);
    // A stacked row's wrapping name ends its first line before the size.
    shape.nameRoom = shape.stacked ? std::max(span.end - sizeWidth - 8 - span.left, 1) : std::max(room, 1);
    const bool nameWraps = widths.name > room;
    shape.nameLines = nameWraps ? std::max(countLines(shape.nameRoom), 2) : 1;
    shape.tagsOnOwnLine = nameWraps || widths.nameWithTags > room;
    shape.tagsWrap = shape.tagsOnOwnLine && widths.tags > span.end - span.left;
    int pathRoom = 0;
    if (shape.stacked) {
        pathRoom = span.end - stackedButtons - 8 - (span.left + sizeWidth + 10);
    } else {
        const int disclosureEnd = sizeOnNameLine(span, sizeWidth, metrics_.disclosureWidth) ? span.end
                                                                                           : span.end - sizeWidth - 12;
        pathRoom = disclosureEnd - metrics_.disclosureWidth - 8 - span.left;
    }
    shape.pathOnOwnLine = widths.path > pathRoom;
    return shape;
}

int CandidateRowLayout::tagBlock(const Shape& shape) const
{
    if (!shape.tagsOnOwnLine) {
        return 0;
    }
    return shape.tagsWrap ? 2 * metrics_.tag + lineGap : metrics_.tag;
}

int CandidateRowLayout::wideBlockHeight(const Shape& shape, int nameLines, bool hasAppContext) const
{
    int height = nameBlock(nameLines);
    if (shape.tagsOnOwnLine) {
        height += lineGap + tagBlock(shape);
    }
    if (shape.pathOnOwnLine) {
        height += lineGap + metrics_.path;
    }
    height += lineGap + std::max(metrics_.path, metrics_.disclosure);
    if (hasAppContext) {
        height += lineGap + metrics_.context;
    }
    return height;
}

int CandidateRowLayout::stackedMiddle(const Shape& shape, bool wraps) const
{
    if (shape.pathOnOwnLine) {
        return std::max(metrics_.size, iconButton);
    }
    // Under a name on several lines the size ends the name's first line, and the icon buttons
    // reach into the row's padding beside the path: the name's further lines cost the row little
    // height.
    return wraps ? std::max(metrics_.path, iconButton - 2 * headerPadding)
                 : std::max({metrics_.size, metrics_.path, iconButton});
}

int CandidateRowLayout::stackedLines(const Shape& shape, int nameLines) const
{
    const bool wraps = nameLines > 1;
    return nameBlock(nameLines) + nameGap(wraps) + (shape.tagsOnOwnLine ? tagBlock(shape) + lineGap : 0) +
           stackedMiddle(shape, wraps) + (shape.pathOnOwnLine ? lineGap + metrics_.path : 0);
}

int CandidateRowLayout::stackedRowLines(const Shape& shape) const
{
    const int nameLines = shape.nameLines;
    return nameLines > 1 ? std::max(stackedLines(shape, nameLines), stackedLines(shape, 1)) : stackedLines(shape, 1);
}

int CandidateRowLayout::closedHeight(const Shape& shape, bool hasAppContext) const
{
    const int context = hasAppContext ? lineGap + metrics_.context : 0;
    const int lines = shape.stacked
                          ? stackedRowLines(shape) + context
                          : std::max({36, wideBlockHeight(shape, shape.nameLines, hasAppContext), iconButton});
    return metrics_.shadow.top() + metrics_.shadow.bottom() + lines + 2 * headerPadding;
}

int CandidateRowLayout::detailsWidth(int rowWidth) const
{
    return rowWidth - metrics_.shadow.left() - metrics_.shadow.right() - detailsLeading - 14;
}

CandidateRowLayout::Parts CandidateRowLayout::place(const QRect& rect, const Texts& texts, bool selected,
                                                    const Shape& shape, bool expanded,
                                                    const QStringList& nameLines) const
{
    Parts parts;
    parts.card = cardOf(rect, selected);
    parts.stacked = shape.stacked;
    const int header =
        closedHeight(shape, texts.hasAppContext) - metrics_.shadow.top() - metrics_.shadow.bottom();
    if (shape.stacked) {
        placeStacked(parts, texts, shape);
    } else {
        placeWide(parts, texts, shape, header);
    }
    if (parts.nameWraps) {
        parts.nameLines = nameLines;
    }
    parts.selectionArea.setHeight(header);
    if (expanded) {
        const QRect& card = parts.card;
        const int top = card.top() + header + 4;
        parts.details = QRect(card.left() + detailsLeading, top, card.width() - detailsLeading - 14, card.bottom() - 12 - top);
    }
    return parts;
}

void CandidateRowLayout::placeTags(Parts& parts, const Texts& texts, int left, int top, int height, bool wrap) const
{
    parts.badge = QRect(left, top + (height - metrics_.tag) / 2, texts.badge, metrics_.tag);
    parts.category = wrap ? QRect(left, top + height + lineGap, texts.category, height)
                          : QRect(parts.badge.right() + 1 + tagGap, top, texts.category, height);
}

void CandidateRowLayout::placeWide(Parts& parts, const Texts& texts, const Shape& shape, int header) const
{
    // Lines from the top: the name (and its badge and category while they fit after it); the badge
    // and category; the path when it takes a line of its own; the path, the disclosure and the
    // size; the application's line.
    const QRect& card = parts.card;
    const int middle = card.top() + header / 2;
    parts.snooze = QRect(card.right() - 12 - iconButton, middle - iconButton / 2, iconButton, iconButton);
    parts.reveal = parts.snooze.translated(-(iconButton + 12), 0);
    parts.selectionArea = QRect(card.left(), card.top(), parts.reveal.left() - 12 - card.left(), header);
    parts.checkBox = QRect(card.left() + 12, middle - 7, 14, 14);
    parts.tile = QRect(parts.checkBox.right() + 1 + 14, middle - 18, 36, 36);
    // Sizes of the common width share one right-aligned slot, so the disclosures line up.
    const int sizeWidth = std::max(texts.size, metrics_.sampleSizeWidth);
    const TextSpan span = textSpan(card, false);
    const int room = wideNameRoom(span, sizeWidth, texts.disclosure);
    // A wrapping name's lines take the width they were counted at, which the row's own room holds.
    const int nameLines = shape.nameLines;
    const bool wraps = nameLines > 1;
    const int top = middle - wideBlockHeight(shape, nameLines, texts.hasAppContext) / 2;
    parts.name = QRect(span.left, top, wraps ? std::min(shape.nameRoom, room) : std::min(texts.name, room),
                       nameBlock(nameLines));
    parts.nameWraps = wraps;
    int next = top + nameBlock(nameLines) + lineGap;
    if (shape.tagsOnOwnLine) {
        placeTags(parts, texts, span.left, next, metrics_.tag, shape.tagsWrap);
        next += tagBlock(shape) + lineGap;
    } else {
        placeTags(parts, texts, parts.name.right() + 1 + tagGap, top, nameLine());
    }
    if (shape.pathOnOwnLine) {
        parts.path = QRect(span.left, next, std::max(span.end - span.left, 0), metrics_.path);
        next += metrics_.path + lineGap;
    }
    const int lastHeight = std::max(metrics_.path, metrics_.disclosure);
    int disclosureEnd = span.end;
    if (sizeOnNameLine(span, sizeWidth, texts.disclosure)) {
        parts.size = QRect(span.end - sizeWidth, top, sizeWidth, nameLine());
    } else {
        parts.size = QRect(span.end - sizeWidth, next, sizeWidth, lastHeight);
        disclosureEnd = parts.size.left() - 12;
    }
    parts.disclosure = QRect(std::max(span.left, disclosureEnd - texts.disclosure), next, texts.disclosure, lastHeight);
    if (!shape.pathOnOwnLine) {
        parts.path = QRect(span.left, next + (lastHeight - metrics_.path) / 2,
                           std::max(parts.disclosure.left() - 8 - span.left, 0), metrics_.path);
    }
    if (texts.hasAppContext) {
        parts.context = QRect(span.left, next + lastHeight + lineGap, std::max(span.end - span.left, 0), metrics_.context);
    }
}

void CandidateRowLayout::placeStacked(Parts& parts, const Texts& texts, const Shape& shape) const
{
    // The name (with its badge and category while they fit after it); the badge and category; the
    // size, the path and three icon buttons (the explanation's chevron, reveal, snooze); the path
    // when it takes a line of its own; the application's line. The explanation's title names its
    // chevron in a tooltip, as the other two icons are named. The check box and the tile stand
    // beside the first lines. A name on several lines keeps the row nearly as compact: the size ends
    // its first line.
    const QRect& card = parts.card;
    const TextSpan span = textSpan(card, true);
    const int end = span.end;
    const int textLeft = span.left;
    const int nameLines = shape.nameLines;
    const bool wraps = nameLines > 1;
    const int middleHeight = stackedMiddle(shape, wraps);
    const int top = card.top() + headerPadding + (stackedRowLines(shape) - stackedLines(shape, nameLines)) / 2;
    int middleTop = top + nameBlock(nameLines) + nameGap(wraps);
    if (shape.tagsOnOwnLine) {
        placeTags(parts, texts, textLeft, middleTop, metrics_.tag, shape.tagsWrap);
        middleTop += tagBlock(shape) + lineGap;
    }
    const int middle = (top + middleTop + middleHeight) / 2;
    parts.checkBox = QRect(card.left() + 12, middle - 7, 14, 14);
    parts.tile = QRect(parts.checkBox.right() + 1 + 14, middle - 18, 36, 36);

    parts.snooze = QRect(end - iconButton, middleTop + (middleHeight - iconButton) / 2, iconButton, iconButton);
    parts.reveal = parts.snooze.translated(-(iconButton + stackedButtonGap), 0);
    parts.disclosure = QRect(parts.reveal.left() - stackedButtonGap - stackedChevronButton, parts.reveal.top(),
                             stackedChevronButton, iconButton);
    int nameEnd = end;
    int pathStart = textLeft;
    if (wraps) {
        parts.size = QRect(end - texts.size, top + (nameLine() - metrics_.size) / 2, texts.size, metrics_.size);
        nameEnd = parts.size.left() - 8;
    } else {
        parts.size = QRect(textLeft, middleTop + (middleHeight - metrics_.size) / 2, texts.size, metrics_.size);
        pathStart = parts.size.right() + 1 + 10;
    }
    parts.name = QRect(textLeft, top,
                       wraps ? std::min(shape.nameRoom, std::max(nameEnd - textLeft, 0)) : std::min(texts.name, end - textLeft),
                       nameBlock(nameLines));
    parts.nameWraps = wraps;
    if (!shape.tagsOnOwnLine) {
        placeTags(parts, texts, parts.name.right() + 1 + tagGap, top, nameLine());
    }
    int below = middleTop + middleHeight;
    if (shape.pathOnOwnLine) {
        parts.path = QRect(textLeft, below + lineGap, std::max(end - textLeft, 0), metrics_.path);
        below = parts.path.bottom() + 1;
    } else {
        parts.path = QRect(pathStart, middleTop + (middleHeight - metrics_.path) / 2,
                           std::max(parts.disclosure.left() - 8 - pathStart, 0), metrics_.path);
    }
    if (texts.hasAppContext) {
        parts.context = QRect(textLeft, below + lineGap, std::max(end - textLeft, 0), metrics_.context);
    }
    parts.selectionArea = QRect(card.left(), card.top(), card.width(), 0);
}

}  // namespace ZireviDU
