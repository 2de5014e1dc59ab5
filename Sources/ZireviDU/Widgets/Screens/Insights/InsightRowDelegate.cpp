#include "ZireviDU/Widgets/Screens/Insights/InsightRowDelegate.h"

#include "ZireviDU/Core/Appearance/RedozuContrast.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/RowSelectionIndicator.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightListModel.h"
#include "ZireviDU/State/Insights/DuplicateReviewGroupPresentation.h"

#include <QHelpEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace ZireviDU {

namespace {

using Palette = RedozuDesign::Palette;

constexpr int cardRadius = 16;
constexpr int groupRadius = 16;
constexpr int groupPadding = 14;
constexpr int listPadding = 12;  // around the duplicate review's cards
constexpr int groupGap = 12;      // between two group cards
constexpr int rowSpacing = 8;     // between the rows of one group
constexpr int revealSide = 30;
constexpr int tileSide = 36;
constexpr int checkSide = 14;
constexpr int headerButtonGap = 12;  // between the texts and the button beside them
constexpr int stackedButtonGap = 10;  // between the texts and the button under them
constexpr int buttonIconLeft = 12;
constexpr int buttonIconSide = 14;
constexpr int buttonTitleGap = 6;
constexpr int buttonHeight = 30;

const RedozuEnvironment& environment()
{
    return RedozuEnvironment::shared();
}

QFont fontOf(RedozuFontSpec spec)
{
    return environment().font(spec);
}

QColor ink(RedozuDesign::PaletteColor field)
{
    return environment().color(field);
}

const RedozuFontSpec nameSpec = RedozuFontSpec::semibold(13);
const RedozuFontSpec parentSpec = RedozuFontSpec::regular(11).monospaced();
const RedozuFontSpec detailSpec = RedozuFontSpec::regular(10.5).monospaced();
const RedozuFontSpec sizeSpec = RedozuFontSpec::medium(15).monospaced();
const RedozuFontSpec pillSpec{10, QFont::Medium, RedozuFontSpec::Design::monospaced, 0.5};
const RedozuFontSpec titleSpec = RedozuFontSpec::bold(16);
const RedozuFontSpec lineSpec = RedozuFontSpec::regular(12);
const RedozuFontSpec selectionLineSpec = RedozuFontSpec::semibold(12);
const RedozuFontSpec buttonSpec = RedozuFontSpec::medium(13);

int lineHeight(const RedozuFontSpec& spec)
{
    return QFontMetrics(fontOf(spec)).height();
}

int pillHeight()
{
    return lineHeight(pillSpec) + 4;
}

QSize pillSize(const QString& text)
{
    return {QFontMetrics(fontOf(pillSpec)).horizontalAdvance(text.toUpper()) + 14, pillHeight()};
}

// Draws a capsule label; returns its width.
int paintPill(QPainter& painter, QPoint origin, const QString& text, const QColor& foreground, const QColor& fill,
              const QColor& outline)
{
    const QSize size = pillSize(text);
    const QRectF capsule{QPointF(origin), QSizeF(size)};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(capsule.adjusted(0.5, 0.5, -0.5, -0.5), size.height() / 2.0, size.height() / 2.0);
    painter.fillPath(path, fill);
    painter.strokePath(path, QPen(outline, 1));
    painter.setFont(fontOf(pillSpec));
    painter.setPen(foreground);
    painter.drawText(capsule, Qt::AlignCenter, text.toUpper());
    painter.restore();
    return size.width();
}

QColor withAlpha(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

void drawElided(QPainter& painter, const QRect& rect, const QString& text, const RedozuFontSpec& spec,
                const QColor& color, Qt::TextElideMode mode = Qt::ElideRight, int flags = Qt::AlignLeft)
{
    const QFont font = fontOf(spec);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, flags | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(font).elidedText(text, mode, std::max(rect.width(), 0)));
}

QSize groupButtonSize(const QFont& font, const QString& title)
{
    return {QFontMetrics(font).horizontalAdvance(title) + buttonIconLeft + buttonIconSide + buttonTitleGap + 12,
            buttonHeight};
}

// Where the button's title is written, right of its symbol.
QRect buttonTitleRect(const QRect& button)
{
    const int left = button.left() + buttonIconLeft + buttonIconSide + buttonTitleGap;
    return {left, button.top(), std::max(button.right() + 1 - left, 0), button.height()};
}

// Whether the text shows whole on one line of the width: the same test elision makes, with a
// pixel to spare because the elision measures a hair wider than the rounded advance.
bool fitsOnOneLine(const QFont& font, const QString& text, int width)
{
    return QFontMetrics(font).horizontalAdvance(text) + 1 <= width;
}

}  // namespace

InsightRowDelegate::InsightRowDelegate(InsightListModel& model, QListView& view, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), view_(view)
{
    RedozuEnvironment::follow(this, [this] { measure(); });
}

void InsightRowDelegate::measure()
{
    metrics_ = {lineHeight(nameSpec),
                lineHeight(parentSpec),
                lineHeight(detailSpec),
                pillHeight(),
                lineHeight(titleSpec),
                lineHeight(lineSpec),
                lineHeight(selectionLineSpec),
                fontOf(titleSpec),
                fontOf(lineSpec),
                fontOf(selectionLineSpec),
                fontOf(buttonSpec)};
}

std::string_view InsightRowDelegate::kindSymbol(CleanerCore::FileInsightKind kind)
{
    switch (kind) {
    case CleanerCore::FileInsightKind::largeFile: return "internaldrive";
    case CleanerCore::FileInsightKind::download: return "arrow.down.circle";
    case CleanerCore::FileInsightKind::duplicate: return "doc.on.doc";
    case CleanerCore::FileInsightKind::securitySignal: return "doc.badge.gearshape";
    }
    return "doc.on.doc";
}

QColor InsightRowDelegate::kindColor(CleanerCore::FileInsightKind kind)
{
    using RedozuContrast::SystemColor;
    const auto standard = [](SystemColor color) {
        return RedozuEnvironment::toQColor(RedozuContrast::systemColor(color, environment().colorScheme()));
    };
    switch (kind) {
    case CleanerCore::FileInsightKind::largeFile: return standard(SystemColor::blue);
    case CleanerCore::FileInsightKind::download: return standard(SystemColor::cyan);
    case CleanerCore::FileInsightKind::duplicate:
    case CleanerCore::FileInsightKind::securitySignal: return standard(SystemColor::orange);
    }
    return standard(SystemColor::orange);
}

int InsightRowDelegate::fileRowHeight() const
{
    const int nameLine = std::max(metrics_.name, metrics_.pill);
    const int column = nameLine + 4 + metrics_.parent + 4 + metrics_.detail;
    return std::max(tileSide, column) + 20;
}

int InsightRowDelegate::headerTextsHeight() const
{
    return metrics_.title + 4 + metrics_.line + 4 + metrics_.selectionLine;
}

bool InsightRowDelegate::headerTextsFit(const DuplicateGroupHeaderView& header, int width) const
{
    return fitsOnOneLine(metrics_.titleFont, header.title, width) &&
           fitsOnOneLine(metrics_.lineFont, header.byteLine, width) &&
           fitsOnOneLine(metrics_.selectionLineFont, header.selectionLine, width);
}

bool InsightRowDelegate::isHeaderStacked(int row, int listWidth) const
{
    return headerLayout(QRect(0, 0, listWidth, 0), row).isStacked;
}

int InsightRowDelegate::headerHeight(int row, int listWidth) const
{
    int height = groupGap + groupPadding + headerTextsHeight() + 12;
    if (isHeaderStacked(row, listWidth)) {
        height += stackedButtonGap + buttonHeight;
    }
    if (model_.group(row).keeperRecommendation.has_value()) {
        height += metrics_.line + 12;
    }
    return height;
}

QSize InsightRowDelegate::sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const
{
    const int row = index.row();
    const InsightListModel::Entry& entry = model_.entry(row);
    // The list stretches its rows to the viewport's width: a header is measured at that width.
    const int width = std::max(view_.viewport()->width() - 2 * view_.spacing(), 1);
    if (entry.kind == InsightListModel::EntryKind::groupHeader) {
        return {width, headerHeight(row, width)};
    }
    if (!model_.isDuplicateReview()) {
        return {width, fileRowHeight() + 10};
    }
    return {width, fileRowHeight() + (entry.isLastInGroup ? groupPadding : rowSpacing)};
}

QRect InsightRowDelegate::groupBand(const QRect& rect, int row) const
{
    const InsightListModel::Entry& entry = model_.entry(row);
    QRect band = rect.adjusted(listPadding, 0, -listPadding, 0);
    if (entry.kind == InsightListModel::EntryKind::groupHeader) {
        band.setTop(rect.top() + groupGap);
    }
    return band;
}

// The group's card runs through its header and rows: each item paints its slice of one rounded
// card, with the round corners only at the card's ends.
void InsightRowDelegate::paintGroupBand(QPainter& painter, const QRect& rect, int row) const
{
    const InsightListModel::Entry& entry = model_.entry(row);
    const QRect band = groupBand(rect, row);
    QRectF shape = QRectF(band).adjusted(0.5, 0, -0.5, 0);
    const bool opens = entry.kind == InsightListModel::EntryKind::groupHeader;
    const bool closes = entry.isLastInGroup;
    if (!opens) {
        shape.setTop(shape.top() - 2 * groupRadius);
    } else {
        shape.setTop(shape.top() + 0.5);
    }
    if (!closes) {
        shape.setBottom(shape.bottom() + 2 * groupRadius);
    } else {
        shape.setBottom(shape.bottom() - 0.5);
    }
    painter.save();
    painter.setClipRect(band);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(shape, groupRadius, groupRadius);
    painter.fillPath(path, ink(&Palette::elevated2));
    painter.strokePath(path, QPen(ink(&Palette::line), 1));
    painter.restore();
}

InsightRowDelegate::FileLayout InsightRowDelegate::fileLayout(const QRect& rect, int row) const
{
    FileLayout layout;
    if (model_.isDuplicateReview()) {
        const QRect band = groupBand(rect, row);
        layout.card = QRect(band.left() + groupPadding, rect.top(), band.width() - 2 * groupPadding, fileRowHeight());
    } else {
        layout.card = QRect(rect.left() + 10, rect.top() + 5, rect.width() - 20, fileRowHeight());
    }
    const QRect& card = layout.card;
    const int middle = card.center().y();
    layout.reveal = QRect(card.right() - 12 - revealSide + 1, middle - revealSide / 2, revealSide, revealSide);
    layout.selectionArea = QRect(card.left(), card.top(), layout.reveal.left() - card.left(), card.height());
    layout.checkBox = QRect(card.left() + 12, middle - checkSide / 2, checkSide, checkSide);
    layout.tile = QRect(layout.checkBox.right() + 1 + 14, middle - tileSide / 2, tileSide, tileSide);
    const InsightFileRowView view = model_.fileRow(row);
    const int sizeWidth = QFontMetrics(fontOf(sizeSpec)).horizontalAdvance(view.sizeText);
    const int sizeRight = layout.reveal.left() - 10;
    layout.size = QRect(sizeRight - sizeWidth, card.top(), sizeWidth, card.height());
    const int textLeft = layout.tile.right() + 1 + 14;
    layout.text = QRect(textLeft, card.top() + 10, std::max(layout.size.left() - 8 - textLeft, 0), card.height() - 20);
    return layout;
}

InsightRowDelegate::HeaderLayout InsightRowDelegate::headerLayout(const QRect& rect, int row) const
{
    HeaderLayout layout;
    layout.card = groupBand(rect, row);
    const QRect inner = layout.card.adjusted(groupPadding, groupPadding, -groupPadding, 0);
    const DuplicateGroupHeaderView header = model_.groupHeader(row);
    const QSize button = groupButtonSize(metrics_.buttonFont, header.buttonTitle);
    const int textsHeight = headerTextsHeight();
    const int besideWidth = std::max(inner.width() - button.width() - headerButtonGap, 0);
    layout.isStacked = !headerTextsFit(header, besideWidth);
    int textsBottom = inner.top() + textsHeight;
    if (layout.isStacked) {
        // The texts take the whole width; the button, under them at the leading edge, is cut
        // only where even the whole width is too narrow for it.
        layout.text = QRect(inner.left(), inner.top(), std::max(inner.width(), 0), textsHeight);
        layout.button = QRect(inner.left(), textsBottom + stackedButtonGap,
                              std::clamp(inner.width(), 0, button.width()), button.height());
        textsBottom = layout.button.bottom() + 1;
    } else {
        layout.button = QRect(inner.right() - button.width() + 1, inner.top(), button.width(), button.height());
        layout.text = QRect(inner.left(), inner.top(), besideWidth, textsHeight);
    }
    const QRect& text = layout.text;
    layout.title = QRect(text.left(), text.top(), text.width(), metrics_.title);
    layout.byteLine = QRect(text.left(), layout.title.bottom() + 1 + 4, text.width(), metrics_.line);
    layout.selectionLine = QRect(text.left(), layout.byteLine.bottom() + 1 + 4, text.width(), metrics_.selectionLine);
    if (header.recommendationLine) {
        layout.recommendation = QRect(inner.left(), textsBottom + 12, std::max(inner.width(), 0), metrics_.line);
    }
    return layout;
}

void InsightRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    // The ring only when focus came from the keyboard, as buttons draw theirs.
    const bool hasFocus = option.state.testFlag(QStyle::State_HasFocus) &&
                          option.state.testFlag(QStyle::State_KeyboardFocusChange);
    painter->save();
    if (model_.isDuplicateReview()) {
        paintGroupBand(*painter, option.rect, row);
    }
    if (model_.entry(row).kind == InsightListModel::EntryKind::groupHeader) {
        paintHeader(*painter, option.rect, row, hasFocus);
    } else {
        paintFileRow(*painter, option.rect, row, hasFocus);
    }
    painter->restore();
}

void InsightRowDelegate::paintFileRow(QPainter& painter, const QRect& rect, int row, bool hasFocus) const
{
    const InsightFileRowView view = model_.fileRow(row);
    const FileLayout layout = fileLayout(rect, row);
    const ColorScheme scheme = environment().colorScheme();
    RedozuCard::paint(painter, QRectF(layout.card), cardRadius, view.isSelected ? 3 : 2, view.isSelected, scheme);
    if (hasFocus) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ink(&Palette::accent), 2));
        painter.drawRoundedRect(QRectF(layout.card).adjusted(1, 1, -1, -1), cardRadius, cardRadius);
        painter.restore();
    }

    painter.save();
    painter.setOpacity(view.isSelectionEnabled ? 1.0 : 0.72);
    RowSelectionIndicator::paint(painter, layout.checkBox.topLeft(), view.isSelected, view.isSelectionEnabled, scheme);

    const QColor kind = kindColor(view.file.kind);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(layout.tile), 12, 12);
    painter.fillPath(tile, withAlpha(kind, RedozuContrast::tileOpacity(scheme)));
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap icon = RedozuSymbols::pixmap(kindSymbol(view.file.kind), 17, kind, ratio);
    painter.drawPixmap(QRectF(layout.tile).center() - QPointF(8.5, 8.5), icon);
    painter.restore();

    // Text column: the name and its pills, the parent folder, the detail line.
    const QRect& text = layout.text;
    const int nameLine = std::max(lineHeight(nameSpec), pillHeight());
    const int pillTop = text.top() + (nameLine - pillHeight()) / 2;
    int pillsWidth = pillSize(view.safetyName).width() + 6;
    if (view.badgeText) {
        pillsWidth += pillSize(*view.badgeText).width() + 6;
    }
    const QFont nameFont = fontOf(nameSpec);
    // A little slack: elision measures a hair wider than the advance.
    const int nameWidth = std::min(QFontMetrics(nameFont).horizontalAdvance(view.shownName) + 4,
                                   std::max(text.width() - pillsWidth, 0));
    drawElided(painter, QRect(text.left(), text.top(), nameWidth, nameLine), view.shownName, nameSpec,
               ink(&Palette::ink));
    int pillLeft = text.left() + nameWidth + 6;
    pillLeft += paintPill(painter, QPoint(pillLeft, pillTop), view.safetyName, kind, withAlpha(kind, RedozuContrast::tileOpacity(scheme)),
                          withAlpha(kind, 0.8)) +
                6;
    if (view.badgeText) {
        paintPill(painter, QPoint(pillLeft, pillTop), *view.badgeText, ink(&Palette::ink3), ink(&Palette::elevated3),
                  ink(&Palette::line));
    }
    const int parentTop = text.top() + nameLine + 4;
    drawElided(painter, QRect(text.left(), parentTop, text.width(), lineHeight(parentSpec)), view.shownParent,
               parentSpec, ink(&Palette::ink3), Qt::ElideMiddle);
    const int detailTop = parentTop + lineHeight(parentSpec) + 4;
    drawElided(painter, QRect(text.left(), detailTop, text.width(), lineHeight(detailSpec)), view.detailText,
               detailSpec, ink(&Palette::ink4));
    drawElided(painter, layout.size, view.sizeText, sizeSpec, ink(&Palette::ink), Qt::ElideNone, Qt::AlignRight);
    painter.restore();

    // The reveal button stays usable (and drawn in full) when the row may not be selected.
    const QPixmap folder = RedozuSymbols::pixmap("folder", 15, ink(&Palette::ink3), ratio);
    painter.drawPixmap(QRectF(layout.reveal).center() - QPointF(7.5, 7.5), folder);
}

void InsightRowDelegate::paintHeader(QPainter& painter, const QRect& rect, int row, bool hasFocus) const
{
    const DuplicateGroupHeaderView header = model_.groupHeader(row);
    const HeaderLayout layout = headerLayout(rect, row);
    drawElided(painter, layout.title, header.title, titleSpec, ink(&Palette::ink));
    drawElided(painter, layout.byteLine, header.byteLine, lineSpec, ink(&Palette::ink3));
    drawElided(painter, layout.selectionLine, header.selectionLine, selectionLineSpec,
               ink(header.isUnavailable ? &Palette::ink4 : &Palette::ink2));
    if (header.recommendationLine) {
        drawElided(painter, layout.recommendation, *header.recommendationLine, lineSpec, ink(&Palette::ink3));
    }

    // The group's button, drawn like the window's secondary buttons.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(header.isButtonEnabled ? 1.0 : 0.45);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(layout.button).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(shape, ink(&Palette::elevated1));
    painter.strokePath(shape, QPen(ink(hasFocus ? &Palette::accent : &Palette::line), hasFocus ? 2 : 1));
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap icon = RedozuSymbols::pixmap(header.buttonSymbol, 14, ink(&Palette::accent), ratio);
    const QRect iconRect(layout.button.left() + buttonIconLeft, layout.button.center().y() - buttonIconSide / 2,
                         buttonIconSide, buttonIconSide);
    painter.drawPixmap(iconRect.topLeft(), icon);
    drawElided(painter, buttonTitleRect(layout.button), header.buttonTitle, buttonSpec, ink(&Palette::ink));
    painter.restore();
}

QString InsightRowDelegate::headerCutText(const QRect& rect, int row, QPoint point) const
{
    const DuplicateGroupHeaderView header = model_.groupHeader(row);
    const HeaderLayout layout = headerLayout(rect, row);
    struct Part {
        QRect area;
        int textWidth;
        const QFont& font;
        QString text;
    };
    const Part parts[] = {
        {layout.title, layout.title.width(), metrics_.titleFont, header.title},
        {layout.byteLine, layout.byteLine.width(), metrics_.lineFont, header.byteLine},
        {layout.selectionLine, layout.selectionLine.width(), metrics_.selectionLineFont, header.selectionLine},
        {layout.recommendation, layout.recommendation.width(), metrics_.lineFont,
         header.recommendationLine.value_or(QString())},
        {layout.button, buttonTitleRect(layout.button).width(), metrics_.buttonFont, header.buttonTitle},
    };
    for (const Part& part : parts) {
        if (part.area.contains(point)) {
            return fitsOnOneLine(part.font, part.text, part.textWidth) ? QString() : part.text;
        }
    }
    return {};
}

bool InsightRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event == nullptr || event->type() != QEvent::ToolTip || !index.isValid() ||
        model_.entry(index.row()).kind != InsightListModel::EntryKind::groupHeader) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QString text = headerCutText(option.rect, index.row(), event->pos());
    if (text.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), text.toHtmlEscaped(), view);
    return true;
}

bool InsightRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease) {
        return event->type() == QEvent::MouseButtonDblClick;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    const QPoint at = mouse->position().toPoint();
    const int row = index.row();
    if (model_.entry(row).kind == InsightListModel::EntryKind::groupHeader) {
        if (headerLayout(option.rect, row).button.contains(at)) {
            model_.toggleGroup(row);
            return true;
        }
        return false;
    }
    const FileLayout layout = fileLayout(option.rect, row);
    if (layout.reveal.contains(at)) {
        emit revealRequested(row);
        return true;
    }
    if (layout.selectionArea.contains(at)) {
        model_.toggleSelection(row);
        return true;
    }
    return false;
}

}  // namespace ZireviDU
