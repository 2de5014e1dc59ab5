#include "ZireviDU/Widgets/Screens/Insights/InsightRowDelegate.h"

#include "ZireviDU/Core/Appearance/RedozuContrast.h"
#include "ZireviDU/Widgets/Design/NameLines.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/RoundedSlices.h"
#include "ZireviDU/Widgets/Design/RowSelectionIndicator.h"
#include "ZireviDU/Widgets/Design/TextRole.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightListModel.h"
#include "ZireviDU/State/Insights/DuplicateReviewGroupPresentation.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <iterator>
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
// The folder button's column at a file row's right end, with its gap to the size.
constexpr int revealColumn = 10 + revealSide;
constexpr int tileSide = 36;
// Narrower than this beside the kind's tile, a row's texts take the tile's room: the symbol
// gives way before the name.
constexpr int narrowestTextColumn = 220;
// A name no wider than this stands on one line in the narrowest text column a row keeps (the
// tile gives way first).
constexpr int namesFitFrom = 160;
constexpr int checkSide = 14;
constexpr int headerButtonGap = 12;   // between the title and the button beside it
constexpr int stackedButtonGap = 10;  // between the texts and the button under them
constexpr int buttonIconLeft = 12;
constexpr int buttonIconSide = 14;
constexpr int buttonTitleGap = 6;
constexpr int buttonTitleRight = 12;
constexpr int buttonHeight = 30;
constexpr int wrappedButtonPadding = 4;  // above and below a button title on two lines, as compact buttons keep
// A list's first rows are measured when it is laid out; past them, a row not measured yet is laid
// out at the height of the last row alike and measured once the list shows it.
constexpr int rowsMeasuredUpFront = 300;
// Bounds the widest words remembered per detail text, as TextAdvances bounds its advances.
constexpr qsizetype detailWordsKept = 4096;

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

constexpr int pillInset = 7;  // between the capsule's ends and its text
constexpr int pillGap = 6;    // between two pills, and between the name and the first pill

// The text as it shows on one line across `width` pixels: whole, or cut with an ellipsis.
QString elided(const QString& text, const RedozuFontSpec& spec, int width, Qt::TextElideMode mode = Qt::ElideRight)
{
    return QFontMetrics(fontOf(spec)).elidedText(text, mode, std::max(width, 0));
}

int pillHeight()
{
    return lineHeight(pillSpec) + 4;
}

int pillWidth(TextAdvances& pillAdvances, const QString& text)
{
    return pillAdvances.of(text.toUpper()) + 1 + 2 * pillInset;
}

constexpr int pillLineGap = 4;  // between two lines of capsules

int pillsWidth(const std::vector<int>& widths)
{
    int width = 0;
    for (const int pill : widths) {
        width += (width > 0 ? pillGap : 0) + pill;
    }
    return width;
}

// Whether the capsules stand side by side whole within `width`.
bool pillsFit(const InsightRowDelegate::FileMeasures& measures, int width)
{
    return pillsWidth(measures.pillWidths) < width;
}

// The capsules of the texts laid side by side from `origin`, each whole, going on on the next line
// where a line has no room for the next one: a safety or a role is never dropped, since a badge
// a person does not see warns nobody. Only a capsule wider than a whole line is cut to it (the
// fit check reports that).
std::vector<InsightRowDelegate::Pill> layPills(const InsightRowDelegate::FileMeasures& measures, int height, QPoint origin,
                                               int width)
{
    std::vector<InsightRowDelegate::Pill> pills;
    QPoint at = origin;
    const QFontMetrics metrics(fontOf(pillSpec));
    for (std::size_t index = 0; index < measures.pills.size(); ++index) {
        const int pillWidth = std::min(measures.pillWidths[index], std::max(width, 0));
        if (at.x() > origin.x() && at.x() + pillWidth > origin.x() + width) {
            at = QPoint(origin.x(), at.y() + height + pillLineGap);
        }
        const QString whole = measures.pills[index].toUpper();
        const QString shown = pillWidth < measures.pillWidths[index]
                                  ? metrics.elidedText(whole, Qt::ElideRight, std::max(pillWidth - 1 - 2 * pillInset, 0))
                                  : whole;
        pills.push_back({QRect(at, QSize(pillWidth, height)), shown, index > 0});
        at.rx() += pillWidth + pillGap;
    }
    return pills;
}

// How tall the capsules laid by layPills across `width` stand.
int pillsHeight(const InsightRowDelegate::FileMeasures& measures, int height, int width)
{
    const std::vector<InsightRowDelegate::Pill> pills = layPills(measures, height, QPoint(0, 0), width);
    return pills.empty() ? 0 : pills.back().rect.bottom() + 1;
}

std::vector<QString> pillTexts(const InsightFileRowView& view)
{
    std::vector<QString> texts{view.safetyName};
    if (view.badgeText) {
        texts.push_back(*view.badgeText);
    }
    return texts;
}

// Draws a capsule label filling `rect` with its text.
void paintPill(QPainter& painter, const QRect& rect, const QString& text, const QColor& foreground, const QColor& fill,
               const QColor& outline)
{
    const QRectF capsule{rect};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(capsule.adjusted(0.5, 0.5, -0.5, -0.5), rect.height() / 2.0, rect.height() / 2.0);
    painter.fillPath(path, fill);
    painter.strokePath(path, QPen(outline, 1));
    painter.setFont(fontOf(pillSpec));
    painter.setPen(foreground);
    painter.drawText(capsule, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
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

// Where the button's title is written, right of its symbol; a title on two lines keeps clear of
// the button's edges as well.
QRect buttonTitleRect(const QRect& button, bool wraps)
{
    const int left = button.left() + buttonIconLeft + buttonIconSide + buttonTitleGap;
    const QRect title(left, button.top(), std::max(button.right() + 1 - left, 0), button.height());
    return wraps ? title.adjusted(0, wrappedButtonPadding, -buttonTitleRight, -wrappedButtonPadding) : title;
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

// The text without the invisible joiners that keep Chinese and Japanese words on one line.
QString withoutWordJoiners(QString text)
{
    return text.remove(QChar(0x2060));
}

// Lines of a wrapped text, one under the other from the top of the rectangle.
void drawLines(QPainter& painter, const QRect& rect, const QStringList& lines, const RedozuFontSpec& spec,
               const QColor& color)
{
    painter.setFont(fontOf(spec));
    painter.setPen(color);
    paintWrappedLines(painter, rect, lines);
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
        forgetMeasures();
        forgetRowHeights();
        shapeRows();
    });
    // A selection changes a header's selection line, which may then take another number of lines;
    // a file row's lines do not follow its selection.
    connect(&model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& first, const QModelIndex& last) {
        for (int row = first.row(); row <= last.row() && row < static_cast<int>(rowHeights_.size()); ++row) {
            if (model_.entry(row).kind != InsightListModel::EntryKind::groupHeader) {
                continue;
            }
            const auto slot = static_cast<std::size_t>(row);
            const int before = rowHeights_[slot];
            rowHeights_[slot] = 0;
            if (slot < rowMeasures_.size()) {
                rowMeasures_[slot] = -1;
            }
            if (before != 0 && exactRowHeight(row) != before) {
                emit sizeHintChanged(model_.index(row, 0));
            }
        }
    });
}

void InsightRowDelegate::measure()
{
    const auto twoLines = [](const RedozuFontSpec& spec) {
        return QFontMetrics(fontOf(spec)).boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, QStringLiteral("X\nX")).height();
    };
    metrics_ = {lineHeight(nameSpec),
                lineHeight(parentSpec),
                lineHeight(detailSpec),
                pillHeight(),
                lineHeight(titleSpec),
                lineHeight(lineSpec),
                QFontMetrics(fontOf(selectionLineSpec)).height(),
                twoLines(buttonSpec)};
    advances_ = std::make_unique<RowAdvances>(RowAdvances{QFontMetrics(fontOf(nameSpec)), TextAdvances(fontOf(parentSpec)),
                                                          TextAdvances(fontOf(sizeSpec)),
                                                          TextAdvances(fontOf(detailSpec)), TextAdvances(fontOf(pillSpec)),
                                                          TextAdvances(fontOf(buttonSpec)), {}});
    detailLineCounts_ = std::make_unique<WrappedLineCounts>(fontOf(detailSpec));
    lineCounts_ = std::make_unique<WrappedLineCounts>(fontOf(lineSpec));
    selectionLineCounts_ = std::make_unique<WrappedLineCounts>(fontOf(selectionLineSpec));
    measureHeaderSamples();
    forgetMeasures();
    headerShape_ = headerShapeAt(rowWidth_);
    showsTile_ = showsTileAt(rowWidth_);
    shapedWidth_ = rowWidth_;
    forgetRowHeights();
}

bool InsightRowDelegate::showsTileAt(int rowWidth) const
{
    return textColumn(fileCard(QRect(0, 0, rowWidth, fileRowHeight())), true).width() >= narrowestTextColumn;
}

void InsightRowDelegate::measureHeaderSamples()
{
    const InsightListModel::GroupHeaderSamples samples = model_.groupHeaderSamples();
    widestHeaderTitle_ = widestAdvance(titleSpec, samples.titles);
    widestHeaderButton_ = groupButtonWidth(widestAdvance(buttonSpec, samples.buttonTitles));
    headerButtonTitles_ = samples.buttonTitles;
}

bool InsightRowDelegate::buttonTitlesFitTwoLines(int width) const
{
    const QRect title = buttonTitleRect(QRect(0, 0, width, metrics_.buttonTwoLines + 2 * wrappedButtonPadding), true);
    const QFontMetrics metrics(fontOf(buttonSpec));
    return title.width() > 0 && !headerButtonTitles_.empty() &&
           std::all_of(headerButtonTitles_.begin(), headerButtonTitles_.end(), [&](const QString& text) {
               const QRect needs = metrics.boundingRect(QRect(0, 0, title.width(), 1 << 20), Qt::TextWordWrap, text);
               return needs.width() <= title.width() && needs.height() <= title.height();
           });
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
    const int besideTitle = innerWidth - widestHeaderTitle_ - headerButtonGap;
    if (besideTitle >= widestHeaderButton_) {
        return {};
    }
    if (buttonTitlesFitTwoLines(besideTitle)) {
        return {false, false, true};
    }
    return {true, widestHeaderTitle_ > innerWidth, widestHeaderButton_ > innerWidth};
}

void InsightRowDelegate::shapeRows()
{
    const Shape shape = headerShapeAt(rowWidth_);
    // Without its tile a row has more room for its texts and may take fewer lines: dropping the
    // tile can take the list's scroll bar away, giving back the width the tile was dropped at.
    // Back at that width the tile stays away, or the two widths would take turns without end.
    bool showsTile = showsTileAt(rowWidth_);
    if (showsTile_ && !showsTile) {
        tileDroppedFrom_ = shapedWidth_;
    } else if (!showsTile_ && showsTile && rowWidth_ == tileDroppedFrom_) {
        showsTile = false;
    }
    // The names and details wrap: every new width may give a row another number of lines.
    const bool heightsFollowWidth = rowWidth_ != shapedWidth_;
    if (shape != headerShape_ || showsTile != showsTile_ || heightsFollowWidth) {
        headerShape_ = shape;
        showsTile_ = showsTile;
        shapedWidth_ = rowWidth_;
        // Every row is measured again at the new width, as tall as its lines there; the list lays
        // its rows out again when one of them takes another height (a height kept from another
        // width is a row drawn over its neighbour), and only then: a step that changes no
        // height leaves every row where it stands.
        const std::vector<int> before = rowHeights_;
        forgetRowHeights();
        for (std::size_t row = 0; row < before.size() && row < rowHeights_.size(); ++row) {
            if (before[row] != 0 && rowHeight(static_cast<int>(row)) != before[row]) {
                emit sizeHintChanged(QModelIndex());
                return;
            }
        }
        // The rows the list shows may have kept an estimate's height: they are measured again.
        emit rowHeightsForgotten();
    }
}

void InsightRowDelegate::forgetRowHeights()
{
    rowHeights_.assign(static_cast<std::size_t>(model_.rowCount()), 0);
    typicalHeights_ = {};
    forgetSharedHeights();
}

void InsightRowDelegate::forgetSharedHeights()
{
    fileCardHeights_.assign(fileMeasures_.size(), 0);
    headerHeights_.assign(headerMeasures_.size(), 0);
}

void InsightRowDelegate::forgetMeasures()
{
    rowMeasures_.clear();
    fileMeasures_.clear();
    headerMeasures_.clear();
    measuresByTexts_.clear();
    fileCardHeights_.clear();
    headerHeights_.clear();
}

InsightRowDelegate::FileMeasures InsightRowDelegate::measuredFile(int row) const
{
    const InsightFileRowView view = model_.fileRow(row, InsightListModel::AccessibilityLabel::skipped);
    FileMeasures measures;
    measures.name = view.shownName;
    measures.nameWidth = advances_->name.horizontalAdvance(view.shownName) + 2;
    measures.sizeWidth = advances_->size.of(view.sizeText) + 1;
    measures.parentWidth = advances_->parent.of(view.shownParent) + 1;
    measures.pills = pillTexts(view);
    for (const QString& pill : measures.pills) {
        measures.pillWidths.push_back(pillWidth(advances_->pill, pill));
    }
    measures.detail = environment().wrappableText(view.detailText);
    measures.detailWidth = advances_->detail.of(measures.detail) + 1;
    auto word = advances_->detailWords.constFind(measures.detail);
    if (word == advances_->detailWords.constEnd()) {
        if (advances_->detailWords.size() >= detailWordsKept) {
            advances_->detailWords.clear();
        }
        word = advances_->detailWords.insert(measures.detail,
                                             widestUnbreakableRun(measures.detail, advances_->detail.metrics()));
    }
    measures.detailWordWidth = word.value() + 1;
    return measures;
}

InsightRowDelegate::HeaderMeasures InsightRowDelegate::measuredHeader(int row) const
{
    // The title keeps to its one line (or wraps by the samples' shape): only the lines under it
    // give the header its height.
    const DuplicateGroupHeaderView header = model_.groupHeader(row, InsightListModel::HeaderTitle::skipped);
    const RedozuEnvironment& shared = environment();
    HeaderMeasures measures;
    measures.buttonWidth = groupButtonWidth(advances_->button.of(header.buttonTitle));
    measures.byteLine = shared.wrappableText(header.byteLine);
    measures.selectionLine = shared.wrappableText(header.selectionLine);
    if (header.recommendationLine) {
        measures.recommendationLine = shared.wrappableText(*header.recommendationLine);
    }
    return measures;
}

template <typename Measures>
int InsightRowDelegate::sharedEntry(const QString& key, Measures& measures, std::vector<Measures>& entries,
                                    std::vector<int>& heights) const
{
    const auto found = measuresByTexts_.constFind(key);
    if (found != measuresByTexts_.constEnd()) {
        return found.value();
    }
    const auto index = static_cast<int>(entries.size());
    entries.push_back(std::move(measures));
    heights.push_back(0);
    measuresByTexts_.insert(key, index);
    return index;
}

int InsightRowDelegate::measuresOf(int row) const
{
    const auto slot = static_cast<std::size_t>(row);
    if (slot >= rowMeasures_.size()) {
        rowMeasures_.resize(static_cast<std::size_t>(model_.rowCount()), -1);
    }
    if (slot < rowMeasures_.size() && rowMeasures_[slot] >= 0) {
        return rowMeasures_[slot];
    }
    // Rows alike share one entry, found by what they measure.
    const QChar separator(0x1f);
    QString key;
    int index = 0;
    if (model_.entry(row).kind == InsightListModel::EntryKind::groupHeader) {
        HeaderMeasures measures = measuredHeader(row);
        key = QStringList{QStringLiteral("h"), QString::number(measures.buttonWidth), measures.byteLine,
                          measures.selectionLine,
                          measures.recommendationLine ? QStringLiteral("+") + *measures.recommendationLine : QStringLiteral("-")}
                  .join(separator);
        index = sharedEntry(key, measures, headerMeasures_, headerHeights_);
    } else {
        FileMeasures measures = measuredFile(row);
        // Rows share their measures where they lay out alike: a name short enough to fit any text
        // column a row keeps counts by its width alone, so a long list of short names is measured
        // again at a new width in a few steps, not one per row; a longer name may break into lines
        // of its own and is measured as itself.
        const QString nameKey = measures.nameWidth > namesFitFrom ? measures.name : QString();
        QStringList parts{QStringLiteral("f"), QString::number(measures.nameWidth), nameKey,
                          QString::number(measures.sizeWidth), QString::number(measures.parentWidth),
                          measures.detail, QString::number(measures.detailWidth),
                          QString::number(measures.detailWordWidth)};
        for (std::size_t pill = 0; pill < measures.pills.size(); ++pill) {
            parts << measures.pills[pill] << QString::number(measures.pillWidths[pill]);
        }
        key = parts.join(separator);
        index = sharedEntry(key, measures, fileMeasures_, fileCardHeights_);
    }
    if (slot < rowMeasures_.size()) {
        rowMeasures_[slot] = index;
    }
    return index;
}

int& InsightRowDelegate::typicalHeight(int row) const
{
    const InsightListModel::Entry& entry = model_.entry(row);
    const std::size_t kind = entry.kind == InsightListModel::EntryKind::groupHeader ? 0 : entry.isLastInGroup ? 2 : 1;
    return typicalHeights_[kind];
}

int InsightRowDelegate::rowHeight(int row) const
{
    const auto slot = static_cast<std::size_t>(row);
    if (slot < rowHeights_.size() && rowHeights_[slot] != 0) {
        return rowHeights_[slot];
    }
    const int typical = row >= rowsMeasuredUpFront ? typicalHeight(row) : 0;
    return typical != 0 ? typical : exactRowHeight(row);
}

int InsightRowDelegate::exactRowHeight(int row) const
{
    const auto slot = static_cast<std::size_t>(row);
    if (slot >= rowHeights_.size()) {
        rowHeights_.resize(static_cast<std::size_t>(model_.rowCount()), 0);
    }
    if (slot >= rowHeights_.size()) {
        return measuredRowHeight(row);
    }
    if (rowHeights_[slot] == 0) {
        rowHeights_[slot] = measuredRowHeight(row);
        typicalHeight(row) = rowHeights_[slot];
    }
    return rowHeights_[slot];
}

void InsightRowDelegate::measureRows(int first, int last)
{
    for (int row = std::max(first, 0); row <= last && row < model_.rowCount(); ++row) {
        exactRowHeight(row);
    }
}

int InsightRowDelegate::rowHeightAt(int width, int row)
{
    // Shaped for the width at once, with only the heights that rows alike share forgotten: asked
    // this way for a few rows at each new width, the cost stays that of the rows asked, however
    // long the list.
    if (width != shapedWidth_) {
        rowWidth_ = width;
        shapedWidth_ = width;
        headerShape_ = headerShapeAt(width);
        showsTile_ = showsTileAt(width);
        forgetSharedHeights();
    }
    return measuredRowHeight(row);
}

int InsightRowDelegate::measuredRowHeight(int row) const
{
    const int width = shapedWidth_ > 0 ? shapedWidth_ : 600;
    const QRect rect(0, 0, width, 0);
    const InsightListModel::Entry& entry = model_.entry(row);
    const auto index = static_cast<std::size_t>(measuresOf(row));
    if (entry.kind == InsightListModel::EntryKind::groupHeader) {
        int& height = headerHeights_[index];
        if (height == 0) {
            const HeaderLayout layout = headerLayout(rect, headerMeasures_[index], Lines::counted);
            // The card's texts end 12 above the header's end, as they begin 14 below its top.
            const QRect last = layout.recommendation.isValid() ? layout.recommendation
                               : layout.shape.isStacked       ? layout.button
                                                              : layout.selectionLine;
            height = last.bottom() + 1 + 12;
        }
        return height;
    }
    int& card = fileCardHeights_[index];
    if (card == 0) {
        card = fileLayout(rect, fileMeasures_[index], Lines::counted).card.height();
    }
    if (!model_.isDuplicateReview()) {
        return card + 10;
    }
    return card + (entry.isLastInGroup ? groupPadding : rowSpacing);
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

int InsightRowDelegate::nameLineHeight(int nameLines) const
{
    return std::max(metrics_.name * std::max(nameLines, 1), metrics_.pill);
}

// The detail line may lead with the pills: it is as tall as they are, whichever line they take,
// so every row of a list keeps one height.
int InsightRowDelegate::detailLineHeight() const
{
    return std::max(metrics_.detail, metrics_.pill);
}

int InsightRowDelegate::fileRowHeight() const
{
    const int column = nameLineHeight(1) + 4 + metrics_.parent + 4 + detailLineHeight();
    return std::max(tileSide, column) + 20;
}

int InsightRowDelegate::headerTitleLineHeight() const
{
    if (headerShape_.isStacked) {
        return metrics_.title * (headerShape_.titleWraps ? 2 : 1);
    }
    return std::max(metrics_.title, headerButtonHeight());
}

int InsightRowDelegate::headerButtonHeight() const
{
    return headerShape_.buttonWraps ? metrics_.buttonTwoLines + 2 * wrappedButtonPadding : buttonHeight;
}

QSize InsightRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = option.rect.width() > 0 ? option.rect.width() : 600;
    return {width, rowHeight(index.row())};
}

QRect InsightRowDelegate::groupBand(const QRect& rect, bool opensGroup)
{
    QRect band = rect.adjusted(listPadding, 0, -listPadding, 0);
    if (opensGroup) {
        band.setTop(rect.top() + groupGap);
    }
    return band;
}

// The group's card runs through its header and rows: each item paints its slice of one rounded
// card, with the round corners only at the card's ends.
void InsightRowDelegate::paintGroupBand(QPainter& painter, const QRect& rect, int row) const
{
    const InsightListModel::Entry& entry = model_.entry(row);
    const QRect band = groupBand(rect, entry.kind == InsightListModel::EntryKind::groupHeader);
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

QRect InsightRowDelegate::fileCard(const QRect& rect) const
{
    if (model_.isDuplicateReview()) {
        const QRect band = rect.adjusted(listPadding, 0, -listPadding, 0);
        return {band.left() + groupPadding, rect.top(), band.width() - 2 * groupPadding, fileRowHeight()};
    }
    return {rect.left() + 10, rect.top() + 5, rect.width() - 20, fileRowHeight()};
}

QRect InsightRowDelegate::textColumn(const QRect& card, bool withTile)
{
    const int left = card.left() + 12 + checkSide + 14 + (withTile ? tileSide + 14 : 0);
    const int right = card.right() + 1 - 12 - revealColumn;  // the size's right edge
    return {left, card.top(), std::max(right - left, 0), card.height()};
}

QRect InsightRowDelegate::laidOutRect(const QRect& rect) const
{
    return shapedWidth_ > 0 && rect.width() > shapedWidth_ ? QRect(rect.topLeft(), QSize(shapedWidth_, rect.height()))
                                                          : rect;
}

InsightRowDelegate::FileLayout InsightRowDelegate::fileLayout(const QRect& rect, int row) const
{
    return fileLayout(laidOutRect(rect), fileMeasures_[static_cast<std::size_t>(measuresOf(row))], Lines::made);
}

InsightRowDelegate::FileLayout InsightRowDelegate::fileLayout(const QRect& rect, const FileMeasures& measures,
                                                              Lines lines) const
{
    FileLayout layout;
    // The name first: a pixel of slack, as elision measures a hair wider than the advance.
    const int nameWidth = measures.nameWidth;
    // A name too long for one line even with the size moved down takes the row's whole width:
    // the kind's tile gives its room and the size and the folder button step under the name. A
    // long name then needs the fewest lines it can, and the row the least height.
    layout.sizeUnderName = nameWidth > textColumn(fileCard(rect), showsTile_).width();
    const bool withTile = showsTile_ && !layout.sizeUnderName;
    const QRect column = textColumn(fileCard(rect), withTile);
    const int textLeft = column.left();
    const int sizeWidth = measures.sizeWidth;
    const int textRight = layout.sizeUnderName ? column.right() + 1 + revealColumn : column.right() + 1;
    const int whole = textRight - textLeft;
    // What the folder's line leaves beside the size (and, under a long name, the button).
    const int besideSize = std::max(column.width() - sizeWidth - 8, 0);
    // A detail whose widest word is wider than the room beside the size goes on under it, across
    // the whole column: a word is never broken between its letters.
    const bool detailUnderSize = !layout.sizeUnderName && !measures.detail.isEmpty() &&
                                 measures.detailWordWidth > besideSize;
    layout.sizeBesideFolder = layout.sizeUnderName || nameWidth > besideSize || detailUnderSize;
    const int lineWidth = layout.sizeBesideFolder ? whole : besideSize;
    // A name wider than its line takes the line whole and goes on on as many more as it needs (see
    // wholeNameLines): a name is never cut.
    if (nameWidth > lineWidth) {
        layout.nameLines = wholeNameLines(measures.name, fontOf(nameSpec), lineWidth);
        if (layout.nameLines.size() < 2) {
            layout.nameLines.clear();
        }
    }
    const int nameLine = nameLineHeight(std::max(static_cast<int>(layout.nameLines.size()), 1));
    const int top = column.top() + 10;
    const int lowerTop = top + nameLine + 4;
    layout.name = QRect(textLeft, top, std::min(nameWidth, lineWidth), nameLine);

    const int pillHeight = metrics_.pill;
    // The pills follow the name where they fit after it (after its last line when it wraps),
    // otherwise the folder's path where they fit after it whole, otherwise they lead the detail.
    const int nameEnd = layout.nameLines.isEmpty()
                            ? layout.name.right() + 1
                            : textLeft + advances_->name.horizontalAdvance(layout.nameLines.back()) + 1;
    const int lastNameLineTop = top + std::max(static_cast<int>(layout.nameLines.size()) - 1, 0) * metrics_.name;
    const int lastNameLine = layout.nameLines.isEmpty() ? nameLine : metrics_.name;
    const int afterName = nameEnd + pillGap;
    const int afterParent = textLeft + measures.parentWidth + pillGap;
    const bool pillsAfterName = pillsFit(measures, textLeft + lineWidth - afterName);
    layout.pillsOnFolderLine = !pillsAfterName && pillsFit(measures, textLeft + besideSize - afterParent);
    layout.pillsOnDetailLine = !pillsAfterName && !layout.pillsOnFolderLine;
    // Under a long name the size and the button stand beside the folder's and the detail's lines
    // where the detail fits beside them on one line; otherwise at the end of the folder's line
    // alone, which then holds the button, and the lines under it take the whole width.
    const bool sizeBesideLowerLines = layout.sizeUnderName && !layout.pillsOnDetailLine &&
                                      measures.detailWidth <= besideSize;
    const bool buttonOnFolderLine = layout.sizeUnderName && !sizeBesideLowerLines;
    const int detailRoom = buttonOnFolderLine ? whole : besideSize;
    const int folderLine = std::max({metrics_.parent, buttonOnFolderLine ? revealSide : 0,
                                     layout.pillsOnFolderLine ? pillHeight : 0});
    const int detailTop = lowerTop + folderLine + 4;
    // The path gives way to the pills after it only where it is shown whole.
    layout.parent = QRect(textLeft, lowerTop, layout.pillsOnFolderLine ? measures.parentWidth : besideSize, folderLine);
    if (layout.pillsOnFolderLine) {
        layout.pills = layPills(measures, pillHeight, QPoint(afterParent, lowerTop + (folderLine - pillHeight) / 2),
                                textLeft + besideSize - afterParent);
    }
    const int pillTop = detailTop + (detailLineHeight() - pillHeight) / 2;
    int bottom = detailTop + detailLineHeight();  // of the texts
    // The detail says why the file is listed: it shows whole, after the pills when it fits
    // beside them, otherwise on lines of its own under them.
    const QString& detail = measures.detail;
    int linesTop = detailTop;
    bool detailBesidePills = false;
    if (layout.pillsOnDetailLine) {
        // Capsules wider together than the room beside the size take lines of the whole column
        // of their own, under the detail.
        layout.pillsUnderDetail = !pillsFit(measures, detailRoom);
        if (!layout.pillsUnderDetail) {
            layout.pills = layPills(measures, pillHeight, QPoint(textLeft, pillTop), detailRoom);
        }
    }
    if (layout.pillsOnDetailLine && !layout.pillsUnderDetail) {
        const int afterPills = layout.pills.empty() ? textLeft : layout.pills.back().rect.right() + 1 + pillGap;
        const int room = textLeft + detailRoom - afterPills;
        if (!detail.isEmpty() && measures.detailWidth <= room) {
            layout.detail = QRect(afterPills, detailTop, room, detailLineHeight());
            layout.detailLines = QStringList{detail};
            detailBesidePills = true;
        } else if (!layout.pills.empty() && !detail.isEmpty()) {
            linesTop = detailTop + detailLineHeight() + 4;
        }
    } else if (pillsAfterName) {
        layout.pills = layPills(measures, pillHeight, QPoint(afterName, lastNameLineTop + (lastNameLine - pillHeight) / 2),
                                textLeft + lineWidth - afterName);
    }
    if (!detailBesidePills) {
        const int detailWidth = detailUnderSize ? whole : detailRoom;
        if (detailUnderSize) {
            linesTop = std::max(linesTop, detailTop + detailLineHeight() + 4);
        }
        int lineCount = 0;
        if (lines == Lines::made) {
            layout.detailLines = wrappedLines(detail, fontOf(detailSpec), detailWidth);
            lineCount = static_cast<int>(layout.detailLines.size());
        } else {
            lineCount = detailLineCounts_->at(detail, detailWidth);
        }
        layout.detail = QRect(textLeft, linesTop, detailWidth, std::max(lineCount * metrics_.detail, 0));
        bottom = std::max(linesTop + lineCount * metrics_.detail, linesTop == detailTop ? bottom : linesTop);
    }
    const int pillLineTop = bottom + 4;
    if (layout.pillsUnderDetail) {
        bottom = pillLineTop + pillsHeight(measures, pillHeight, textRight - textLeft);
    }

    // The card holds its texts, and at least the kind's tile, with 10 above and below them.
    layout.card = fileCard(rect);
    layout.card.setHeight(std::max(tileSide, bottom - top) + 20);
    const QRect& card = layout.card;
    const int middle = card.center().y();
    const int lowerLines = detailTop + detailLineHeight() - lowerTop;
    const int revealTop = buttonOnFolderLine     ? lowerTop + (folderLine - revealSide) / 2
                          : sizeBesideLowerLines ? lowerTop + (lowerLines - revealSide) / 2
                                                 : middle - revealSide / 2;
    layout.reveal = QRect(card.right() - 12 - revealSide + 1, revealTop, revealSide, revealSide);
    // The whole card toggles the file but for the button (which the delegate asks first); beside
    // a button centred on the card, the strip left of it.
    layout.selectionArea = layout.sizeUnderName
                               ? card
                               : QRect(card.left(), card.top(), layout.reveal.left() - card.left(), card.height());
    layout.checkBox = QRect(card.left() + 12, middle - checkSide / 2, checkSide, checkSide);
    if (withTile) {
        layout.tile = QRect(layout.checkBox.right() + 1 + 14, middle - tileSide / 2, tileSide, tileSide);
    }
    if (layout.pillsUnderDetail) {
        // Below the kind's tile and the reveal button (both centred on the card), the line may
        // take their room too.
        const int left = !layout.tile.isEmpty() && pillLineTop > layout.tile.bottom() ? layout.tile.left() : textLeft;
        const int right = pillLineTop > layout.reveal.bottom() ? layout.reveal.right() + 1 : textRight;
        // Measured across the text column, laid across at least as much.
        layout.pills = layPills(measures, pillHeight, QPoint(left, pillLineTop), std::max(right - left, textRight - textLeft));
    }
    layout.text = QRect(textLeft, top, lineWidth, card.height() - 20);
    if (layout.sizeUnderName) {
        layout.size = QRect(column.right() + 1 - sizeWidth, lowerTop, sizeWidth, buttonOnFolderLine ? folderLine : lowerLines);
    } else if (layout.sizeBesideFolder) {
        layout.size = QRect(textRight - sizeWidth, lowerTop, sizeWidth, detailTop + detailLineHeight() - lowerTop);
    } else {
        // Centred beside the lines above a badge line of the whole column's width.
        const int sizeBottom = layout.pillsUnderDetail ? pillLineTop : card.bottom() + 1;
        layout.size = QRect(textRight - sizeWidth, card.top(), sizeWidth, sizeBottom - card.top());
    }
    return layout;
}

InsightRowDelegate::HeaderLayout InsightRowDelegate::headerLayout(const QRect& rect, int row) const
{
    return headerLayout(laidOutRect(rect), headerMeasures_[static_cast<std::size_t>(measuresOf(row))], Lines::made);
}

InsightRowDelegate::HeaderLayout InsightRowDelegate::headerLayout(const QRect& rect, const HeaderMeasures& measures,
                                                                  Lines lines) const
{
    HeaderLayout layout;
    layout.card = groupBand(rect, true);
    layout.shape = headerShape_;
    const QRect inner = layout.card.adjusted(groupPadding, groupPadding, -groupPadding, 0);
    const int width = std::max(inner.width(), 0);
    const int buttonWidth = measures.buttonWidth;
    if (layout.shape.isStacked) {
        layout.title = QRect(inner.left(), inner.top(), width, headerTitleLineHeight());
    } else {
        // Beside the list's widest title, its title on two lines where the shape says so.
        const int shown = layout.shape.buttonWraps
                              ? std::min(buttonWidth, width - widestHeaderTitle_ - headerButtonGap)
                              : buttonWidth;
        layout.button = QRect(inner.right() - shown + 1, inner.top(), shown, headerButtonHeight());
        layout.title = QRect(inner.left(), inner.top(), std::max(layout.button.left() - headerButtonGap - inner.left(), 0),
                             headerTitleLineHeight());
    }
    // The lines under the title take the whole width and as many lines as their texts need.
    const auto block = [&](int top, const QString& text, QStringList& shown, WrappedLineCounts& counts,
                           const RedozuFontSpec& spec, int lineHeight) {
        int count = 0;
        if (lines == Lines::made) {
            shown = wrappedLines(text, fontOf(spec), width);
            count = static_cast<int>(shown.size());
        } else {
            count = counts.at(text, width);
        }
        return QRect(inner.left(), top, width, std::max(count, 1) * lineHeight);
    };
    layout.byteLine = block(layout.title.bottom() + 1 + 2, measures.byteLine, layout.byteLines, *lineCounts_, lineSpec,
                            metrics_.line);
    layout.selectionLine = block(layout.byteLine.bottom() + 1 + 2, measures.selectionLine, layout.selectionLines,
                                 *selectionLineCounts_, selectionLineSpec, metrics_.selectionLine);
    int bottom = layout.selectionLine.bottom() + 1;
    if (layout.shape.isStacked) {
        // At the leading edge, cut only where even the whole width is too narrow for it.
        layout.button = QRect(inner.left(), bottom + stackedButtonGap, std::min(width, buttonWidth), headerButtonHeight());
        bottom = layout.button.bottom() + 1;
    }
    if (measures.recommendationLine) {
        layout.recommendation = block(bottom + 4, *measures.recommendationLine, layout.recommendationLines,
                                      *lineCounts_, lineSpec, metrics_.line);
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
    const QRect rect = laidOutRect(option.rect);
    if (model_.isDuplicateReview()) {
        paintGroupBand(*painter, rect, row);
    }
    if (model_.entry(row).kind == InsightListModel::EntryKind::groupHeader) {
        paintHeader(*painter, rect, row, hasFocus);
    } else {
        paintFileRow(*painter, rect, row, hasFocus);
    }
    painter->restore();
}

void InsightRowDelegate::paintFileRow(QPainter& painter, const QRect& rect, int row, bool hasFocus) const
{
    const InsightFileRowView view = model_.fileRow(row, InsightListModel::AccessibilityLabel::skipped);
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
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    if (!layout.tile.isEmpty()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        RoundedSlices::fillRounded(painter, QRectF(layout.tile), 12, withAlpha(kind, RedozuContrast::tileOpacity(scheme)));
        const QPixmap icon = RedozuSymbols::pixmap(kindSymbol(view.file.kind), 17, kind, ratio);
        painter.drawPixmap(QRectF(layout.tile).center() - QPointF(8.5, 8.5), icon);
        painter.restore();
    }

    // The texts: the name, the folder, the detail and the size, each where the layout put it.
    const RedozuDesign::PaletteColor inks[] = {&Palette::ink, &Palette::ink3, &Palette::ink4, &Palette::ink};
    const std::vector<PaintedText> texts = paintedTexts(rect, row);
    for (std::size_t part = 0; part < std::size(inks) && part < texts.size(); ++part) {
        const PaintedText& text = texts[part];
        painter.setFont(fontOf(text.spec));
        painter.setPen(ink(inks[part]));
        if (part == 0 && !layout.nameLines.isEmpty()) {
            paintNameLines(painter, text.rect, layout.nameLines);
            continue;
        }
        if (part == 2 && !layout.detailLines.isEmpty()) {
            if (layout.detailLines.size() == 1) {
                painter.drawText(text.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, layout.detailLines.front());
            } else {
                paintWrappedLines(painter, text.rect, layout.detailLines);
            }
            continue;
        }
        const Qt::Alignment horizontal = part == 3 ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(text.rect, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, text.shown);
    }
    // The safety pill in the kind's colour, the badge in the quiet one.
    for (const Pill& pill : layout.pills) {
        if (!pill.isBadge) {
            paintPill(painter, pill.rect, pill.text, kind, withAlpha(kind, RedozuContrast::tileOpacity(scheme)),
                      withAlpha(kind, 0.8));
        } else {
            paintPill(painter, pill.rect, pill.text, ink(&Palette::ink3), ink(&Palette::elevated3), ink(&Palette::line));
        }
    }
    painter.restore();

    // The reveal button stays usable (and drawn in full) when the row may not be selected.
    const QPixmap folder = RedozuSymbols::pixmap("folder", 15, ink(&Palette::ink3), ratio);
    painter.drawPixmap(QRectF(layout.reveal).center() - QPointF(7.5, 7.5), folder);
}

void InsightRowDelegate::paintHeader(QPainter& painter, const QRect& rect, int row, bool hasFocus) const
{
    const DuplicateGroupHeaderView header = model_.groupHeader(row);
    const HeaderLayout layout = headerLayout(rect, row);
    if (layout.shape.titleWraps) {
        drawWrapped(painter, layout.title, header.title, titleSpec, ink(&Palette::ink));
    } else {
        drawElided(painter, layout.title, header.title, titleSpec, ink(&Palette::ink));
    }
    drawLines(painter, layout.byteLine, layout.byteLines, lineSpec, ink(&Palette::ink3));
    drawLines(painter, layout.selectionLine, layout.selectionLines, selectionLineSpec,
              ink(header.isUnavailable ? &Palette::ink4 : &Palette::ink2));
    if (header.recommendationLine) {
        drawLines(painter, layout.recommendation, layout.recommendationLines, lineSpec, ink(&Palette::ink3));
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
    const QRect titleRect = buttonTitleRect(layout.button, layout.shape.buttonWraps);
    if (layout.shape.buttonWraps) {
        // A title that fits one line stays centred like the others.
        painter.setFont(fontOf(buttonSpec));
        painter.setPen(ink(&Palette::ink));
        painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, header.buttonTitle);
    } else {
        drawElided(painter, titleRect, header.buttonTitle, buttonSpec, ink(&Palette::ink));
    }
    painter.restore();
}

std::vector<InsightRowDelegate::PaintedText> InsightRowDelegate::paintedTexts(const QRect& rect, int row) const
{
    std::vector<PaintedText> texts;
    const auto add = [&texts](const QString& text, const QRect& area, const RedozuFontSpec& spec, bool primary,
                              Qt::TextElideMode mode = Qt::ElideRight) {
        texts.push_back({text, elided(text, spec, area.width(), mode), area, spec, primary});
    };
    // A wrapped text must show whole: its lines are what the row paints of it (the marks that keep
    // its words and counts together are no part of it).
    const auto addLines = [&texts](const QString& text, const QStringList& lines, const QRect& area,
                                   const RedozuFontSpec& spec) {
        const QString painted = withoutWordJoiners(lines.join(QString()));
        texts.push_back({text, RedozuEnvironment::readsAs(painted, text) ? text : painted, area, spec, true});
        texts.back().lines = lines;
    };
    if (model_.entry(row).kind == InsightListModel::EntryKind::file) {
        // In this order: paintFileRow gives each its colour.
        const InsightFileRowView view = model_.fileRow(row, InsightListModel::AccessibilityLabel::skipped);
        const FileLayout layout = fileLayout(rect, row);
        if (!layout.nameLines.isEmpty()) {
            texts.push_back({view.shownName, layout.nameLines.join(QString()), layout.name, nameSpec, true});
            texts.back().lines = layout.nameLines;
        } else {
            add(view.shownName, layout.name, nameSpec, true);
        }
        texts.back().name = true;
        add(view.shownParent, layout.parent, parentSpec, false, Qt::ElideMiddle);
        texts.back().path = true;
        addLines(view.detailText, layout.detailLines, layout.detail, detailSpec);
        add(view.sizeText, layout.size, sizeSpec, false);
        // Each badge says what the row is (how safe, the copy to keep, an extra one): one the row
        // drops shows cut to nothing.
        const std::vector<QString> badges = pillTexts(view);
        for (std::size_t index = 0; index < badges.size(); ++index) {
            const QString whole = badges[index].toUpper();
            // The safety comes first, the row's own badge after it.
            const auto shown = std::find_if(layout.pills.begin(), layout.pills.end(),
                                            [&](const Pill& pill) { return pill.isBadge == (index > 0); });
            if (shown == layout.pills.end()) {
                texts.push_back({whole, QString(), QRect(), pillSpec, true});
            } else {
                texts.push_back({whole, shown->text, shown->rect.adjusted(pillInset, 0, -pillInset, 0), pillSpec, true});
            }
            texts.back().badge = true;
        }
        return texts;
    }
    const DuplicateGroupHeaderView header = model_.groupHeader(row);
    const HeaderLayout layout = headerLayout(rect, row);
    // A wrapped text shows whole while its lines hold it, and is cut where they do not.
    const auto addWrapping = [&texts, &add](const QString& text, const QRect& area, const RedozuFontSpec& spec,
                                            bool primary, bool wraps) {
        if (!wraps) {
            add(text, area, spec, primary);
            return;
        }
        const bool fits = fitsIn(QFontMetrics(fontOf(spec)), text, area, true);
        texts.push_back({text, fits ? text : elided(text, spec, area.width()), area, spec, primary});
    };
    addWrapping(header.title, layout.title, titleSpec, true, layout.shape.titleWraps);
    addLines(header.byteLine, layout.byteLines, layout.byteLine, lineSpec);
    addLines(header.selectionLine, layout.selectionLines, layout.selectionLine, selectionLineSpec);
    if (header.recommendationLine) {
        addLines(*header.recommendationLine, layout.recommendationLines, layout.recommendation, lineSpec);
    }
    addWrapping(header.buttonTitle, buttonTitleRect(layout.button, layout.shape.buttonWraps), buttonSpec, true,
                layout.shape.buttonWraps);
    return texts;
}

QVariantList InsightRowDelegate::rowTexts(const QModelIndex& index, const QRect& rowRect) const
{
    QVariantList parts;
    if (!index.isValid() || index.row() >= model_.rowCount()) {
        return parts;
    }
    for (const PaintedText& text : paintedTexts(rowRect, index.row())) {
        parts.append(TextRole::paintedText(text.text, text.shown, text.rect, {text.primary, text.name, text.path, text.badge},
                                           text.lines));
    }
    return parts;
}

QString InsightRowDelegate::cutTextAt(const QModelIndex& index, const QRect& rowRect, QPoint point) const
{
    if (!index.isValid() || index.row() >= model_.rowCount()) {
        return {};
    }
    for (const PaintedText& text : paintedTexts(rowRect, index.row())) {
        if (text.rect.contains(point)) {
            return text.shown == text.text ? QString() : text.text;
        }
    }
    return {};
}

bool InsightRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event == nullptr || event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QString text = cutTextAt(index, option.rect, event->pos());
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
