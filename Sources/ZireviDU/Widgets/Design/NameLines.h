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

// An item's name as a list row shows it, on one or two lines.
struct NameLines {
    QString first;
    QString second;  // empty when the first holds the whole name
};

// Where a file name's reader sees its parts end: "google-chrome-stable_current_amd64-v2.deb"
// breaks after "current_" rather than inside "amd64".
bool endsNamePart(QChar letter);

// A name across at most two lines of `width` pixels: whole on the first when it fits there,
// otherwise broken where a word ends (or anywhere, in a name of one long word) with the rest on
// the second line, cut there only when even two lines are too short. The second line may be
// shorter (`secondWidth`), when other texts follow the name on it.
NameLines nameLines(const QString& name, const QFont& font, int width, int secondWidth = -1);

// A name whole across as many lines of `width` pixels as it needs, each broken as nameLines
// breaks its first (where one of the name's parts ends): one line when it fits. Joined, the
// lines give the name back.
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

// Paints the lines in the painter's font and pen from the top left of `rect`, one under the
// other, a font height apart.
void paintWrappedLines(QPainter& painter, const QRect& rect, const QStringList& lines);

// Paints the lines in the painter's font and pen, from the left of `rect`, one under the other
// about its middle (one line alone in the middle).
void paintNameLines(QPainter& painter, const QRect& rect, const NameLines& lines);
void paintNameLines(QPainter& painter, const QRect& rect, const QStringList& lines);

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
