#pragma once

#include <QMargins>
#include <QRect>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace ZireviDU {

// Where each part of a candidate row lies, and how tall a closed row is: a plain value computed
// from the widths of the row's texts and of the list's widest ones. Painting, hit-testing, the
// fit record and the keyboard's buttons over a row all read the one answer.
//
// A wide row reads name | icon buttons over path | disclosure | size; a stacked row (a narrow
// list, a large text size) gives the name its whole line and puts the size, the path and three
// icon buttons (the explanation's chevron among them) on the next. Whether a row is wide or
// stacked is the list's: every row is as wide as the list. What else a row takes is its own, so a
// long name makes its own row taller and no other. The name gives way last: it shows whole, on
// as many lines as it needs. The safety badge and the category stand after the name while
// the row has room for them there, and otherwise on a line of their own under it: a badge a
// person does not see warns nobody. The path shares its line while that keeps room for a good
// part of it, and otherwise takes a line of its own; only the path may then be shortened, in its
// middle.
class CandidateRowLayout {
public:
    // Line heights and widths in the list's fonts, measured once per text size and language.
    struct Metrics {
        int nameText = 0;         // one line of the name
        int tag = 0;              // the badge's capsule, which the category's line matches
        int path = 0;
        int context = 0;          // the application's line
        int size = 0;
        int disclosure = 0;       // the explanation's title
        int sampleSizeWidth = 0;  // a size text as wide as most
        int widestSizeWidth = 0;  // a size text as wide as any
        int disclosureWidth = 0;  // the explanation's title with its chevron
        int leastNameWidth = 0;   // a wide row keeps room for a short name whole
        int leastPathWidth = 0;   // a wide row's path line keeps room for this much of a path
        QMargins shadow;          // the selected card's shadow around the row
    };

    // The lines a row takes at one width.
    struct Shape {
        bool stacked = false;
        int nameLines = 1;           // the name's lines, counted at nameRoom when it is wider
        int nameRoom = 0;            // the width a wrapping name's lines take
        bool tagsOnOwnLine = false;  // the badge and the category stand under the name
        bool tagsWrap = false;       // there, the category under the badge
        bool pathOnOwnLine = false;  // a stacked row's path takes a line of its own
        friend bool operator==(const Shape&, const Shape&) = default;
    };

    // The widths of a row's texts that decide its shape.
    struct ShapeWidths {
        int name = 0;
        int nameWithTags = 0;  // a name with its badge and category after it
        int tags = 0;          // a badge with its category after it
        int path = 0;
    };

    // The widths of one row's texts.
    struct Texts {
        int name = 0;
        int badge = 0;
        int category = 0;
        int size = 0;
        int disclosure = 0;
        bool hasAppContext = false;
    };

    // Where each part of a row lies within the row's rectangle.
    struct Parts {
        QRect card;
        QRect selectionArea;
        QRect checkBox;
        QRect tile;
        QRect name;  // all of the name's lines when it takes several
        bool nameWraps = false;
        QStringList nameLines;  // a wrapping name's lines as counted for the row's height
        QRect badge;
        QRect category;
        QRect path;
        QRect context;  // empty without an app-cache line
        QRect size;
        QRect reveal;
        QRect snooze;
        QRect disclosure;  // a stacked row's is an icon button
        QRect details;     // empty while collapsed
        bool stacked = false;
    };

    // The gap between the badge and what follows it, and between the name and the badge.
    static constexpr int tagGap = 8;
    // Where an open row's explanation begins, from the card's left edge.
    static constexpr int detailsLeading = 82;

    explicit CandidateRowLayout(const Metrics& metrics) : metrics_(metrics) {}

    // How many lines a name wider than its room takes across `nameRoom` pixels (see wholeNameLines).
    using NameLineCount = std::function<int(int nameRoom)>;
    // The count for a name whose letters are not at hand: the least a name wider than its room takes.
    static int twoLines(int /*nameRoom*/) { return 2; }
    // The lines a row takes `rowWidth` wide; a name wider than its room takes as many as `countLines`
    // gives at the shape's nameRoom.
    Shape shapeAt(int rowWidth, const ShapeWidths& widths, const NameLineCount& countLines = twoLines) const;
    // Whether rows `rowWidth` wide are stacked: too narrow for the wide row's lines.
    bool isStackedAt(int rowWidth) const { return rowWidth < leastWideRowWidth(); }
    // A closed row's height, shadow included.
    int closedHeight(const Shape& shape, bool hasAppContext) const;
    // The parts of a row laid out in `rect`; an open row's explanation fills what is below its
    // header.
    // `nameLines` are a wrapping name's lines, as counted for the shape.
    Parts place(const QRect& rect, const Texts& texts, bool selected, const Shape& shape, bool expanded,
                const QStringList& nameLines = {}) const;
    // The width an open row's explanation has in a row `rowWidth` wide.
    int detailsWidth(int rowWidth) const;
    // The card of a row laid out in `rect`.
    static QRect cardOf(const QRect& rect, bool selected);

private:
    // The room a row's texts span in a card: from after the tile up to the icon buttons (wide)
    // or the card's padding (stacked).
    struct TextSpan {
        int left = 0;
        int end = 0;  // just past the texts
    };

    static TextSpan textSpan(const QRect& card, bool stacked);
    int nameLine() const;
    int nameBlock(int nameLines) const;
    // Whether a wide row's size ends the name's line, leaving the path's line to the disclosure.
    bool sizeOnNameLine(const TextSpan& span, int sizeWidth, int disclosureWidth) const;
    int wideNameRoom(const TextSpan& span, int sizeWidth, int disclosureWidth) const;
    int wideBlockHeight(const Shape& shape, int nameLines, bool hasAppContext) const;
    // A stacked row's line of size, path and icon buttons.
    int stackedMiddle(const Shape& shape, bool wraps) const;
    int stackedLines(const Shape& shape, int nameLines) const;
    // A stacked row's lines, whose name takes one or more.
    int stackedRowLines(const Shape& shape) const;
    // The least row width that lays a row out wide.
    int leastWideRowWidth() const;
    void placeWide(Parts& parts, const Texts& texts, const Shape& shape, int header) const;
    void placeStacked(Parts& parts, const Texts& texts, const Shape& shape) const;
    // The height of the badge and category's own lines.
    int tagBlock(const Shape& shape) const;
    // The badge and the category from `left` on a line `height` high, each whole; the category
    // under the badge when they wrap.
    void placeTags(Parts& parts, const Texts& texts, int left, int top, int height, bool wrap = false) const;

    Metrics metrics_;
};

}  // namespace ZireviDU
