#include "ZireviDU/Widgets/Screens/Insights/InsightRowDelegate.h"

#include "ZireviDU/Core/Appearance/RedozuContrast.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/RowSelectionIndicator.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightListModel.h"
#include "ZireviDU/State/Insights/DuplicateReviewGroupPresentation.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <vector>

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
constexpr int headerButtonGap = 12;   // between the title and the button beside it
constexpr int stackedButtonGap = 10;  // between the texts and the button under them
constexpr int buttonIconLeft = 12;
constexpr int buttonIconSide = 14;
constexpr int buttonTitleGap = 6;
constexpr int buttonTitleRight = 12;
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

// A group button's width around a title of the advance.
int groupButtonWidth(int titleAdvance)
{
    return buttonIconLeft + buttonIconSide + buttonTitleGap + titleAdvance + buttonTitleRight;
}

// Where the button's title is written, right of its symbol.
QRect buttonTitleRect(const QRect& button)
{
    const int left = button.left() + buttonIconLeft + buttonIconSide + buttonTitleGap;
    return {left, button.top(), std::max(button.right() + 1 - left, 0), button.height()};
}

// Whether the text shows whole in the rectangle, on one line or wrapped onto as many as it holds:
// elision measures a hair wider than the rounded advance, so a pixel is kept to spare.
bool fitsIn(const QFontMetrics& metrics, const QString& text, const QRect& rect, bool wraps)
{
    if (!wraps) {
        return metrics.horizontalAdvance(text) + 1 <= rect.width();
    }
    return metrics.boundingRect(QRect(0, 0, rect.width(), 1 << 20), Qt::TextWordWrap, text).height() <= rect.height();
}

// Word-wrapped inside the rectangle; a text longer than the rectangle holds ends where it is cut
// (its tooltip says it whole).
void drawWrapped(QPainter& painter, const QRect& rect, const QString& text, const RedozuFontSpec& spec,
                 const QColor& color)
{
    painter.setFont(fontOf(spec));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

// The widest of the texts in the font, with the pixel elision needs.
int widestAdvance(const RedozuFontSpec& spec, const std::vector<QString>& texts)
{
    const QFontMetrics metrics(fontOf(spec));
    int widest = 0;
    for (const QString& text : texts) {
        widest = std::max(widest, metrics.horizontalAdvance(text) + 1);
    }
    return widest;
}

}  // namespace

InsightRowDelegate::InsightRowDelegate(InsightListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model)
{
    RedozuEnvironment::follow(this, [this] {
        measure();
        // Every row's height follows the text scale.
        emit sizeHintChanged(QModelIndex());
    });
    // A new report or language brings other texts; the list lays its rows out again anyway.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        measureHeaderSamples();
        shapeHeaders();
    });
}

void InsightRowDelegate::measure()
{
    const QFontMetrics selection(fontOf(selectionLineSpec));
    metrics_ = {lineHeight(nameSpec),  lineHeight(parentSpec), lineHeight(detailSpec),
                pillHeight(),          lineHeight(titleSpec),  lineHeight(lineSpec),
                selection.height(),    selection.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, QStringLiteral("X\nX")).height()};
    measureHeaderSamples();
    headerShape_ = headerShapeAt(rowWidth_);
}

void InsightRowDelegate::measureHeaderSamples()
{
    const InsightListModel::GroupHeaderSamples samples = model_.groupHeaderSamples();
    widestHeaderTitle_ = widestAdvance(titleSpec, samples.titles);
    widestHeaderButton_ = groupButtonWidth(widestAdvance(buttonSpec, samples.buttonTitles));
    widestSelectionLine_ = widestAdvance(selectionLineSpec, samples.selectionLines);
}

void InsightRowDelegate::setRowWidth(int width)
{
    rowWidth_ = width;
    // The shape changes the rows' heights: decided after the layout pass that brought the width.
    pendingShape_.schedule();
}

InsightRowDelegate::Shape InsightRowDelegate::headerShapeAt(int rowWidth) const
{
    const int innerWidth = rowWidth - 2 * (listPadding + groupPadding);
    return {widestHeaderTitle_ + headerButtonGap + widestHeaderButton_ > innerWidth,
            widestSelectionLine_ > innerWidth};
}

void InsightRowDelegate::shapeHeaders()
{
    const Shape shape = headerShapeAt(rowWidth_);
    if (shape != headerShape_) {
        headerShape_ = shape;
        emit sizeHintChanged(QModelIndex());
    }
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

int InsightRowDelegate::headerTitleLineHeight() const
{
    return headerShape_.isStacked ? metrics_.title : std::max(metrics_.title, buttonHeight);
}

int InsightRowDelegate::headerSelectionLineHeight() const
{
    return headerShape_.selectionLineWraps ? metrics_.selectionTwoLines : metrics_.selectionLine;
}

int InsightRowDelegate::headerHeight(int row) const
{
    int height = groupGap + groupPadding + headerTitleLineHeight() + 4 + metrics_.line + 4 +
                 headerSelectionLineHeight() + 12;
    if (headerShape_.isStacked) {
        height += stackedButtonGap + buttonHeight;
    }
    if (model_.group(row).keeperRecommendation.has_value()) {
        height += metrics_.line + 12;
    }
    return height;
}

QSize InsightRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const InsightListModel::Entry& entry = model_.entry(row);
    const int width = option.rect.width() > 0 ? option.rect.width() : 600;
    if (entry.kind == InsightListModel::EntryKind::groupHeader) {
        return {width, headerHeight(row)};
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
    return headerLayout(rect, row, model_.groupHeader(row));
}

InsightRowDelegate::HeaderLayout InsightRowDelegate::headerLayout(const QRect& rect, int row,
                                                                  const DuplicateGroupHeaderView& header) const
{
    HeaderLayout layout;
    layout.card = groupBand(rect, row);
    layout.shape = headerShape_;
    const QRect inner = layout.card.adjusted(groupPadding, groupPadding, -groupPadding, 0);
    const int width = std::max(inner.width(), 0);
    const int buttonWidth = groupButtonWidth(QFontMetrics(fontOf(buttonSpec)).horizontalAdvance(header.buttonTitle));
    if (layout.shape.isStacked) {
        layout.title = QRect(inner.left(), inner.top(), width, headerTitleLineHeight());
    } else {
        layout.button = QRect(inner.right() - buttonWidth + 1, inner.top(), buttonWidth, buttonHeight);
        layout.title = QRect(inner.left(), inner.top(), std::max(layout.button.left() - headerButtonGap - inner.left(), 0),
                             headerTitleLineHeight());
    }
    layout.byteLine = QRect(inner.left(), layout.title.bottom() + 1 + 4, width, metrics_.line);
    layout.selectionLine = QRect(inner.left(), layout.byteLine.bottom() + 1 + 4, width, headerSelectionLineHeight());
    int bottom = layout.selectionLine.bottom() + 1;
    if (layout.shape.isStacked) {
        // At the leading edge, cut only where even the whole width is too narrow for it.
        layout.button = QRect(inner.left(), bottom + stackedButtonGap, std::min(width, buttonWidth), buttonHeight);
        bottom = layout.button.bottom() + 1;
    }
    if (header.recommendationLine) {
        layout.recommendation = QRect(inner.left(), bottom + 12, width, metrics_.line);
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
    const HeaderLayout layout = headerLayout(rect, row, header);
    drawElided(painter, layout.title, header.title, titleSpec, ink(&Palette::ink));
    drawElided(painter, layout.byteLine, header.byteLine, lineSpec, ink(&Palette::ink3));
    const QColor selectionInk = ink(header.isUnavailable ? &Palette::ink4 : &Palette::ink2);
    if (layout.shape.selectionLineWraps) {
        drawWrapped(painter, layout.selectionLine, header.selectionLine, selectionLineSpec, selectionInk);
    } else {
        drawElided(painter, layout.selectionLine, header.selectionLine, selectionLineSpec, selectionInk);
    }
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
    const HeaderLayout layout = headerLayout(rect, row, header);
    struct Part {
        QRect area;
        QRect textArea;
        const RedozuFontSpec& spec;
        QString text;
        bool wraps = false;
    };
    const Part parts[] = {
        {layout.title, layout.title, titleSpec, header.title},
        {layout.byteLine, layout.byteLine, lineSpec, header.byteLine},
        {layout.selectionLine, layout.selectionLine, selectionLineSpec, header.selectionLine,
         layout.shape.selectionLineWraps},
        {layout.recommendation, layout.recommendation, lineSpec, header.recommendationLine.value_or(QString())},
        {layout.button, buttonTitleRect(layout.button), buttonSpec, header.buttonTitle},
    };
    for (const Part& part : parts) {
        if (part.area.contains(point)) {
            return fitsIn(QFontMetrics(fontOf(part.spec)), part.text, part.textArea, part.wraps) ? QString() : part.text;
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
