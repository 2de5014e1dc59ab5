#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include <QFont>
#include <QHash>

#include <array>
#include <string_view>
#include <vector>

class QFont;
class QPainter;
class QRect;

namespace ZireviDU {

// Where a file name's reader sees its parts end: "google-chrome-stable_current_amd64-v2.deb"
// breaks after "current_" rather than inside "amd64".
bool endsNamePart(QChar letter);

// Where a name's extension begins: just past its last dot, when one to eight letters or digits
// follow it ("img", "AppImage", the "gz" of "tar.gz"); -1 when it has none. A reader keeps the
// extension with the rest of the name: no line begins with it.
qsizetype extensionStart(const QString& name);

// A name whole across as many lines of `width` pixels as it needs: one line when it fits;
// otherwise each line broken where one of the name's parts or a word ends, never just before its
// extension. A line ends inside a part only when the part that would begin the next line is
// itself wider than a line, or, where keeping parts whole would take more than one line more than
// filling the lines would, when no part ends late on the line. Joined, the lines give the name
// back.
QStringList wholeNameLines(const QString& name, const QFont& font, int width);

// A text broken into lines across `width` pixels where a reader breaks it: between words, and
// inside a word only when that word alone is wider than the line. Joined, the lines give the
// text back. Chinese and Japanese texts should come through the environment's wrappableText first,
// so that they break between words too.
QStringList wrappedLines(const QString& text, const QFont& font, int width);

// The width of the widest run of a laid-out text between two chances to break a line: its longest
// word with what clings to it (in Chinese and Japanese, through the environment's wrappableText,
// a whole word). A line narrower than that breaks the word between its letters.
int widestUnbreakableRun(const QString& text, const QFontMetrics& metrics);

// How many lines wrappedLines gives texts in one font, for a list that lays its rows out again at
// each new width. A text is laid out once per stretch of widths: at a width, its lines would break
// the same way across any narrower width that still holds its longest line (and across any wider
// one, where it holds on one line), so the count is remembered for those widths.
class WrappedLineCounts {
public:
    explicit WrappedLineCounts(const QFont& font);

    int at(const QString& text, int width);

private:
    struct Stretch {
        int narrowest = 0;
        int widest = 0;
        int lines = 0;
    };
    QFont font_;
    // Added to a line's natural width: the layout keeps room for a last letter reaching past its
    // advance, and a pixel more so rounding never decides.
    int bearingSlack_ = 0;
    QHash<QString, std::vector<Stretch>> stretches_;
};

// Paints the lines in the painter's font and pen, one under the other a font height apart, each
// placed across `rect` as `horizontal` says: from the top of `rect`, or about its middle when
// `centred` (one line alone in the middle).
void paintLines(QPainter& painter, const QRect& rect, const QStringList& lines, bool centred,
                Qt::Alignment horizontal = Qt::AlignLeft);
// The lines from the top left of `rect`.
inline void paintWrappedLines(QPainter& painter, const QRect& rect, const QStringList& lines)
{
    paintLines(painter, rect, lines, false);
}
// The lines from the left of `rect`, about its middle.
inline void paintNameLines(QPainter& painter, const QRect& rect, const QStringList& lines)
{
    paintLines(painter, rect, lines, true);
}

// The widths of a long list's names in one font, for deciding once whether its names fit their
// line or wrap. Shaping every name would cost each new list or filter keystroke dearly; a name of
// printable ASCII (most are) is summed from a table of letter advances instead: kerning only ever
// takes a pixel or two off that sum, so at worst a name is laid out on several lines a hair early
// (where the lines are laid out, it may then still take one).
class NameWidths {
public:
    explicit NameWidths(const QFont& font);

    // The width of `name` (UTF-8) as a row draws it; `shown` makes the drawn text, asked only for a
    // name that is not all printable ASCII, which is measured whole.
    template <typename Shown>
    int of(std::string_view name, const Shown& shown) const
    {
        int sum = 0;
        for (const char letter : name) {
            if (letter < ' ' || letter > '~') {
                return metrics_.horizontalAdvance(shown());
            }
            sum += advances_[static_cast<unsigned char>(letter)];
        }
        return sum;
    }

private:
    QFontMetrics metrics_;
    std::array<int, 128> advances_{};
};

}  // namespace ZireviDU
