#include "ZireviDU/Widgets/Design/NameLines.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace ZireviDU {

NameWidths::NameWidths(const QFont& font)
    : metrics_(font)
{
    for (char letter = ' '; letter < '\x7f'; ++letter) {
        advances_[static_cast<unsigned char>(letter)] = metrics_.horizontalAdvance(QLatin1Char(letter));
    }
}

bool endsNamePart(QChar letter)
{
    return letter.isSpace() || letter == u'-' || letter == u'_' || letter == u'.' || letter == u'+' ||
           letter == u'~' || letter == u',' || letter == u')';
}

namespace {

// The length of the longest start of `name` that fills at most `width` pixels, broken as `mode` says.
qsizetype firstLineLength(const QString& name, const QFont& font, int width, QTextOption::WrapMode mode)
{
    QTextLayout layout(name, font);
    QTextOption option;
    option.setWrapMode(mode);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width - 1);
    layout.endLayout();
    return std::max(line.textLength(), 1);
}

}  // namespace

namespace {

// The length of the first line of `name` across `width` pixels, when it is wider: broken where a
// word or one of the name's parts ends, unless that leaves much of the line empty (in a narrow
// list the name's letters count more than where it breaks).
qsizetype firstNameLineLength(const QString& name, const QFont& font, const QFontMetrics& metrics, int width)
{
    const qsizetype anywhere = firstLineLength(name, font, width, QTextOption::WrapAnywhere);
    // The last break between words on the line; none when the first word alone is wider than the
    // line ("org.gnome.TextEditor.spelling-" breaks only after its hyphen), which the layout then
    // breaks anywhere.
    qsizetype length = firstLineLength(name, font, width, QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, name);
    breaks.setPosition(length);
    if (!breaks.isAtBoundary()) {
        length = 0;
    }
    for (qsizetype end = anywhere; end > length; --end) {
        if (endsNamePart(name[end - 1])) {
            length = end;
            break;
        }
    }
    if (length == 0 || metrics.horizontalAdvance(name.left(length)) < 0.6 * width) {
        length = anywhere;
    }
    return std::min(length, name.size());
}

bool fitsOneLine(const QString& name, const QFontMetrics& metrics, int width)
{
    return metrics.horizontalAdvance(name) + 1 <= width || width <= 0;
}

}  // namespace

QStringList wholeNameLines(const QString& name, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    QStringList lines;
    QString rest = name;
    while (!fitsOneLine(rest, metrics, width)) {
        const qsizetype length = firstNameLineLength(rest, font, metrics, width);
        lines << rest.left(length);
        rest = rest.mid(length);
    }
    lines << rest;
    return lines;
}

namespace {

// The text with each space a line may not break after as a no-break space: the text layout breaks
// at every space, where the line-breaking rules keep a space with the mark that follows it (the
// French space before ":", "?", "!"). Of the same length, so its lines' positions are the text's.
QString withBreakableSpacesOnly(const QString& text)
{
    QString laidOut = text;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] == QLatin1Char(' ')) {
            breaks.setPosition(at + 1);
            if (!breaks.isAtBoundary()) {
                laidOut[at] = QChar(0x00a0);
            }
        }
    }
    return laidOut;
}

// Lays the text out in lines across `width` pixels, handing each line to `take`.
template <typename Take>
void layOutLines(const QString& text, const QFont& font, int width, const Take& take)
{
    QTextLayout layout(withBreakableSpacesOnly(text), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A pixel of slack, as a painter's text measures a hair wider than the layout's lines.
        line.setLineWidth(std::max(width - 1, 1));
        take(line);
    }
    layout.endLayout();
}

}  // namespace

QStringList wrappedLines(const QString& text, const QFont& font, int width)
{
    if (text.isEmpty()) {
        return {};
    }
    QStringList lines;
    layOutLines(text, font, width,
                [&](const QTextLine& line) { lines << text.mid(line.textStart(), line.textLength()); });
    return lines;
}

int widestUnbreakableRun(const QString& text, const QFontMetrics& metrics)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    int widest = 0;
    qsizetype start = 0;
    for (qsizetype next = breaks.toNextBoundary(); next > 0; next = breaks.toNextBoundary()) {
        widest = std::max(widest, metrics.horizontalAdvance(text.mid(start, next - start).trimmed()));
        start = next;
    }
    return widest;
}

WrappedLineCounts::WrappedLineCounts(const QFont& font)
    : font_(font), bearingSlack_(static_cast<int>(std::ceil(std::max(-QFontMetricsF(font).minRightBearing(), 0.0))) + 1)
{
}

int WrappedLineCounts::at(const QString& text, int width)
{
    if (text.isEmpty()) {
        return 0;
    }
    std::vector<Stretch>& known = stretches_[text];
    for (const Stretch& stretch : known) {
        if (stretch.narrowest <= width && width <= stretch.widest) {
            return stretch.lines;
        }
    }
    int lines = 0;
    qreal longest = 0;
    layOutLines(text, font_, width, [&](const QTextLine& line) {
        ++lines;
        longest = std::max(longest, line.naturalTextWidth());
    });
    // A narrower width keeps every line while its line width (one pixel less) still holds the
    // longest; a wider one keeps a single line.
    const int holdsLongest = static_cast<int>(std::ceil(longest)) + bearingSlack_ + 1;
    Stretch stretch{std::min(std::max(holdsLongest, 2), width), lines == 1 ? std::numeric_limits<int>::max() : width, lines};
    // A width too narrow for a line's first letter lays the line out over it anyway.
    if (width - 1 < 1 || longest > width - 1) {
        stretch.narrowest = stretch.widest = width;
    }
    constexpr std::size_t stretchesPerText = 8;
    if (known.size() >= stretchesPerText) {
        known.erase(known.begin());
    }
    known.push_back(stretch);
    return lines;
}

void paintLines(QPainter& painter, const QRect& rect, const QStringList& lines, bool centred, Qt::Alignment horizontal)
{
    const int height = QFontMetrics(painter.font()).height();
    const int top = centred ? rect.top() + (rect.height() - static_cast<int>(lines.size()) * height) / 2 : rect.top();
    QRect line(rect.left(), top, rect.width(), height);
    for (const QString& text : lines) {
        painter.drawText(line, static_cast<int>(horizontal & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine,
                         text);
        line.translate(0, height);
    }
}

}  // namespace ZireviDU
