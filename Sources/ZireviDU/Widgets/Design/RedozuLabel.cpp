#include "ZireviDU/Widgets/Design/RedozuLabel.h"

#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/NameLines.h"

#include <QPainter>

#include <algorithm>

namespace ZireviDU {

RedozuLabel::RedozuLabel(const QString& text, RedozuFontSpec spec, RedozuTint color, QWidget* parent)
    : QLabel(parent), source_(text), spec_(spec), color_(std::move(color))
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    RedozuEnvironment::follow(this, [this] { applyDesign(); });
}

void RedozuLabel::setSpec(RedozuFontSpec spec)
{
    spec_ = spec;
    applyDesign();
}

void RedozuLabel::setColor(RedozuTint color)
{
    color_ = std::move(color);
    applyDesign();
}

void RedozuLabel::setUppercase(bool uppercase)
{
    uppercase_ = uppercase;
    applyDesign();
}

void RedozuLabel::setSingleLine(Qt::TextElideMode elideMode)
{
    singleLine_ = elideMode != Qt::ElideNone;
    elideMode_ = elideMode;
    setWordWrap(!singleLine_);
    applyDesign();
}

void RedozuLabel::setPrefersOneLine()
{
    prefersOneLine_ = true;
    updateGeometry();
}

void RedozuLabel::setMinimumScale(double scale)
{
    minimumScale_ = scale;
    applyDesign();  // a text that shrinks may wrap: it is laid out as wrapped texts are
}

void RedozuLabel::setMaximumLines(int lines)
{
    maximumLines_ = lines;
    applyDesign();
}

void RedozuLabel::setHeading()
{
    heading_ = true;
    updateOwnAccessibleName();
    RedozuAccessibility::markHeading(this);
    updateGeometry();
}

void RedozuLabel::setText(const QString& text)
{
    // Screens refresh their texts often with the same words: only a new text is laid out again.
    if (text == source_ && !QLabel::text().isNull()) {
        return;
    }
    source_ = text;
    applyDesign();
}

QString RedozuLabel::shownText() const { return uppercase_ ? source_.toUpper() : source_; }

void RedozuLabel::applyDesign()
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    setFont(environment.font(spec_));
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color_.resolve(environment.colorScheme()));
    setPalette(colors);
    // A wrapping label breaks Chinese and Japanese between words and keeps a count with what it
    // counts; a single line never breaks, unless it shrinks and then wraps.
    const QString laidOut = singleLine_ && !shrinksToFit() ? shownText() : environment.wrappableText(shownText());
    QLabel::setText(laidOut);
    setMaximumHeight(maximumLines_ > 0 ? fontMetrics().lineSpacing() * maximumLines_ + 1 : QWIDGETSIZE_MAX);
    updateGeometry();
    updateShortenedToolTip();
    update();
}

bool RedozuLabel::isShortened() const
{
    const int available = contentsRect().width();
    if (available <= 0 || source_.isEmpty()) {
        return false;
    }
    if (singleLine_) {
        if (wrapsAt(available)) {
            return height() < heightForWidth(width());
        }
        return paintedLine(oneLineFont(available), available) != shownText();
    }
    return maximumLines_ > 0 && shownLines().cut;
}

QStringList RedozuLabel::limitedLines() const
{
    if (singleLine_ || maximumLines_ <= 0 || source_.isEmpty()) {
        return {};
    }
    return shownLines().lines;
}

QRect RedozuLabel::textArea() const
{
    return contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
}

const RedozuLabel::ShownLines& RedozuLabel::shownLines() const
{
    const int room = std::max(textArea().width(), 1);
    const QFont drawn = drawnFont();
    ShownLines& shown = shownLines_;
    if (shown.room == room && shown.maximumLines == maximumLines_ && shown.text == QLabel::text() && shown.font == drawn) {
        return shown;
    }
    shown = {QLabel::text(), drawn, room, maximumLines_, wrappedLines(QLabel::text(), drawn, room), false};
    if (maximumLines_ > 0 && shown.lines.size() > maximumLines_) {
        // The last line shown ends with an ellipsis: the text goes on, whole in the tooltip.
        const QString rest = shown.lines.mid(maximumLines_ - 1).join(QString());
        shown.lines.resize(maximumLines_);
        shown.lines.last() = QFontMetrics(drawn).elidedText(rest, Qt::ElideRight, room);
        shown.cut = true;
    }
    return shown;
}

void RedozuLabel::paintLines(const QFont& drawn, const QStringList& lines)
{
    QPainter painter(this);
    painter.setFont(drawn);
    painter.setPen(palette().color(QPalette::WindowText));
    ZireviDU::paintLines(painter, textArea(), lines, false, alignment());
}

void RedozuLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateShortenedToolTip();
}

void RedozuLabel::updateShortenedToolTip()
{
    // A tooltip set by the label's owner stays as it is.
    if (!toolTip().isEmpty() && toolTip() != shortenedToolTip_) {
        shortenedToolTip_.clear();
    } else {
        shortenedToolTip_ = isShortened() ? source_.toHtmlEscaped() : QString();
        setToolTip(shortenedToolTip_);
    }
    updateOwnAccessibleName();
}

void RedozuLabel::updateOwnAccessibleName()
{
    // A heading, and a text laid out with break marks, are always read by their text as shown; a
    // shortened text is read out whole, as its tooltip shows it, unless its owner named the label.
    // The name follows the text and goes when the text no longer needs it.
    const bool alwaysNamed = heading_ || QLabel::text() != shownText();
    const bool namedByOwner = !accessibleName().isEmpty() && accessibleName() != ownAccessibleName_;
    if (namedByOwner && !alwaysNamed) {
        return;
    }
    const QString name = alwaysNamed || !shortenedToolTip_.isEmpty() ? shownText() : QString();
    if (name != accessibleName()) {
        setAccessibleName(name);
    }
    ownAccessibleName_ = name;
}

QSize RedozuLabel::sizeHint() const
{
    if (!singleLine_ && prefersOneLine_) {
        const QMargins margins = contentsMargins();
        return {fontMetrics().horizontalAdvance(QLabel::text()) + 1 + margins.left() + margins.right(),
                heightForWidth(QWIDGETSIZE_MAX)};
    }
    if (!singleLine_) {
        return QLabel::sizeHint();
    }
    return {lineWidth(font()), fontMetrics().height()};
}

QSize RedozuLabel::minimumSizeHint() const
{
    if (!singleLine_) {
        const QSize byWords = QLabel::minimumSizeHint();
        if (!wraps()) {
            return byWords;
        }
        // Room for the longest word (a heading's one step smaller): a word is never broken between
        // its letters, and a paragraph keeps the size the person chose.
        const QMargins margins = contentsMargins();
        const int word = heading_ ? longestWord().stepped : longestWord().atSize;
        const int least = word + 1 + margins.left() + margins.right() + 2 * margin();
        return {std::min(byWords.width(), least), byWords.height()};
    }
    if (shrinksToFit()) {
        const QMargins margins = contentsMargins();
        return {longestWord().atLeastScale + margins.left() + margins.right(), fontMetrics().height()};
    }
    return {0, fontMetrics().height()};
}

const RedozuLabel::LongestWord& RedozuLabel::longestWord() const
{
    const QString laidOut = QLabel::text();
    if (laidOut != measuredWordsText_ || font() != measuredWordsFont_ || minimumScale_ != measuredWordsScale_ ||
        heading_ != measuredWordsHeading_) {
        measuredWordsText_ = laidOut;
        measuredWordsFont_ = font();
        measuredWordsScale_ = minimumScale_;
        measuredWordsHeading_ = heading_;
        QFont least = font();
        least.setPixelSize(std::max(1, static_cast<int>(least.pixelSize() * minimumScale_)));
        const auto widest = [&laidOut](const QFont& drawn) {
            return widestUnbreakableRun(laidOut, QFontMetrics(drawn)) + 1;
        };
        // Each size measured is a font the label would not need otherwise: the smaller ones only
        // where they are drawn.
        longestWord_ = {widest(font()), heading_ ? widest(steppedFont()) : 0, minimumScale_ < 1.0 ? widest(least) : 0};
    }
    return longestWord_;
}

QFont RedozuLabel::steppedFont() const
{
    return RedozuEnvironment::shared().font(spec_.oneStepSmaller());
}

QFont RedozuLabel::wrappingFontAt(int available) const
{
    return heading_ && wraps() && longestWord().atSize > available ? steppedFont() : font();
}

QFont RedozuLabel::drawnFont() const
{
    if (shrinksToFit()) {
        return fittedFont(contentsRect().width());
    }
    const QMargins margins = contentsMargins();
    return wrappingFontAt(width() - margins.left() - margins.right() - 2 * margin());
}

int RedozuLabel::lineWidth(const QFont& drawn) const
{
    return QFontMetrics(drawn).horizontalAdvance(shownText()) + 1;
}

QFont RedozuLabel::fittedFont(int available) const
{
    QFont fitted = font();
    const int natural = lineWidth(fitted);
    if (natural > available) {
        const int least = std::max(1, static_cast<int>(fitted.pixelSize() * minimumScale_));
        int size = std::max(least, static_cast<int>(fitted.pixelSize() * static_cast<double>(available) / natural));
        fitted.setPixelSize(size);
        // Glyph sizes do not scale evenly: a size that still does not hold the line gives one more.
        while (size > least && lineWidth(fitted) > available) {
            fitted.setPixelSize(--size);
        }
    }
    return fitted;
}

QFont RedozuLabel::oneLineFont(int available) const
{
    return minimumScale_ < 1.0 ? fittedFont(available) : font();
}

QString RedozuLabel::paintedLine(const QFont& drawn, int available) const
{
    return QFontMetrics(drawn).elidedText(shownText(), elideMode_, available);
}

bool RedozuLabel::wrapsAt(int available) const
{
    return shrinksToFit() && lineWidth(fittedFont(available)) > available;
}

bool RedozuLabel::hasHeightForWidth() const { return shrinksToFit() || QLabel::hasHeightForWidth(); }

int RedozuLabel::heightForWidth(int width) const
{
    // Layouts ask again and again for the same few widths while a page settles; laying the text
    // out each time was most of the cost of showing a page.
    MeasuredState state{QLabel::text(), font(),        contentsMargins(), margin(),        indent(),
                        wordWrap(),     singleLine_, minimumScale_,     uppercase_};
    if (!(state == measuredState_)) {
        measuredState_ = std::move(state);
        measuredHeights_.clear();
    }
    for (const auto& [measuredWidth, height] : measuredHeights_) {
        if (measuredWidth == width) {
            return height;
        }
    }
    const int height = measuredHeightForWidth(width);
    if (measuredHeights_.size() >= 4) {
        measuredHeights_.erase(measuredHeights_.begin());
    }
    measuredHeights_.emplace_back(width, height);
    return height;
}

int RedozuLabel::measuredHeightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int room = width - margins.left() - margins.right() - 2 * margin();
    if (const QFont drawn = wrappingFontAt(room); drawn != font()) {
        const auto lines = static_cast<int>(wrappedLines(QLabel::text(), drawn, std::max(room, 1)).size());
        return std::max(lines, 1) * QFontMetrics(drawn).height() + margins.top() + margins.bottom() + 2 * margin();
    }
    if (!shrinksToFit()) {
        return QLabel::heightForWidth(width);
    }
    const int available = width - margins.left() - margins.right();
    if (!wrapsAt(available)) {
        return fontMetrics().height() + margins.top() + margins.bottom();
    }
    const QRect wrapped = QFontMetrics(fittedFont(available))
                              .boundingRect(QRect(0, 0, std::max(1, available), QWIDGETSIZE_MAX),
                                            static_cast<int>(alignment()) | Qt::TextWordWrap, QLabel::text());
    return std::max(fontMetrics().height(), wrapped.height()) + margins.top() + margins.bottom();
}

void RedozuLabel::paintEvent(QPaintEvent* event)
{
    if (!singleLine_) {
        // A text that goes on past its line limit says so: its last line ends with an ellipsis. A
        // word wider than the label: the whole text one step smaller, broken between words. Any
        // other text is drawn as the label lays it out.
        const bool stepsSmaller = wrappingFontAt(textArea().width()) != font();
        if ((maximumLines_ > 0 || stepsSmaller) && !source_.isEmpty()) {
            const ShownLines& shown = shownLines();
            if (shown.cut || stepsSmaller) {
                paintLines(shown.font, shown.lines);
                return;
            }
        }
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const int available = contentsRect().width();
    const QFont drawn = oneLineFont(available);
    painter.setFont(drawn);
    painter.setPen(palette().color(QPalette::WindowText));
    if (wrapsAt(available)) {
        painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextWordWrap, QLabel::text());
        return;
    }
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, paintedLine(drawn, available));
}

}  // namespace ZireviDU
