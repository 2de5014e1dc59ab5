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

qsizetype extensionStart(const QString& name)
{
    constexpr qsizetype longestExtension = 8;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype length = name.size() - dot - 1;
    if (dot <= 0 || length < 1 || length > longestExtension) {
        return -1;
    }
    for (qsizetype at = dot + 1; at < name.size(); ++at) {
        if (!name[at].isLetterOrNumber()) {
            return -1;
        }
    }
    return dot + 1;
}

namespace {

// Where a line of a name may end: after one of its parts or a word, and never at its extension
// or inside it. Positions count from the name's start.
class NameBreaks {
public:
    explicit NameBreaks(const QString& name)
        : name_(name), words_(QTextBoundaryFinder::Line, name), extension_(extensionStart(name))
    {
    }

    // The last place after `start` and at most `end`; `start` when there is none.
    qsizetype lastBetween(qsizetype start, qsizetype end)
    {
        for (qsizetype at = end; at > start; --at) {
            if (allows(at)) {
                return at;
            }
        }
        return start;
    }

    // The first place after `start`, or the name's end.
    qsizetype firstAfter(qsizetype start)
    {
        qsizetype at = start + 1;
        while (at < name_.size() && !allows(at)) {
            ++at;
        }
        return std::min(at, name_.size());
    }

    // Where a line that must end between letters ends: at most at `end`, and before the letter
    // ahead of the extension's dot, which the extension keeps with it.
    qsizetype anywhereUpTo(qsizetype start, qsizetype end) const
    {
        return extension_ - 2 > start ? std::min(end, extension_ - 2) : end;
    }

private:
    bool allows(qsizetype at)
    {
        if (extension_ > 0 && at >= extension_) {
            return false;
        }
        if (endsNamePart(name_[at - 1])) {
            return true;
        }
        words_.setPosition(at);
        return words_.isAtBoundary();
    }

    const QString& name_;
    QTextBoundaryFinder words_;
    qsizetype extension_;
};

bool fitsOneLine(const QString& text, const QFontMetrics& metrics, int width)
{
    return metrics.horizontalAdvance(text) + 1 <= width || width <= 0;
}

// How a line of a name ends where the last part on it ends early.
enum class EarlyPartEnd {
    // There, when the part after it fits a line whole.
    keepsNextPartWhole,
    // Only when the line is filled to 60 %; otherwise at its last letter (in a narrow list the
    // name's letters count more than where it breaks).
    fillsTheLine,
};

// The end of the line of `name` that begins at `start`, across `width` pixels, the rest being
// wider. `keptPartWhole` becomes true when the line ends early to keep the next part whole.
qsizetype nameLineEnd(const QString& name, qsizetype start, const QFont& font, const QFontMetrics& metrics, int width,
                      NameBreaks& breaks, EarlyPartEnd early, bool& keptPartWhole)
{
    const QString rest = name.mid(start);
    const qsizetype fits = start + std::min(firstLineLength(rest, font, width, QTextOption::WrapAnywhere), rest.size());
    const qsizetype end = breaks.lastBetween(start, fits);
    if (end > start) {
        if (metrics.horizontalAdvance(name.mid(start, end - start)) >= 0.6 * width) {
            return end;
        }
        if (early == EarlyPartEnd::keepsNextPartWhole &&
            fitsOneLine(name.mid(end, breaks.firstAfter(end) - end), metrics, width)) {
            keptPartWhole = true;
            return end;
        }
    }
    return std::max(breaks.anywhereUpTo(start, fits), start + 1);
}

QStringList nameLines(const QString& name, const QFont& font, const QFontMetrics& metrics, int width,
                      EarlyPartEnd early, bool& keptPartWhole)
{
    NameBreaks breaks(name);
    QStringList lines;
    qsizetype start = 0;
    while (!fitsOneLine(name.mid(start), metrics, width)) {
        const qsizetype end = nameLineEnd(name, start, font, metrics, width, breaks, early, keptPartWhole);
        lines << name.mid(start, end - start);
        start = end;
    }
    lines << name.mid(start);
    return lines;
}

}  // namespace

QStringList wholeNameLines(const QString& name, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    if (fitsOneLine(name, metrics, width)) {
        return {name};
    }
    bool keptPartWhole = false;
    QStringList lines = nameLines(name, font, metrics, width, EarlyPartEnd::keepsNextPartWhole, keptPartWhole);
    // Parts kept whole may leave lines short: up to one line more than the name's letters need
    // is taken as it is; past that, lines filled to their last letter decide.
    const double lineWidth = std::max(width - 1, 1);
    const auto leastLines = static_cast<qsizetype>(std::ceil(metrics.horizontalAdvance(name) / lineWidth));
    if (keptPartWhole && lines.size() > leastLines + 1) {
        QStringList filled = nameLines(name, font, metrics, width, EarlyPartEnd::fillsTheLine, keptPartWhole);
        if (lines.size() > filled.size() + 1) {
            lines = std::move(filled);
        }
    }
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
