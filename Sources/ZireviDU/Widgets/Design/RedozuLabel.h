#pragma once

#include "ZireviDU/Widgets/Design/RedozuFontSpec.h"
#include "ZireviDU/Widgets/Design/RedozuTint.h"

#include <QLabel>
#include <QStringList>

#include <utility>
#include <vector>


namespace ZireviDU {

// A plain-text label in a design font and a palette colour that follows the environment (scheme
// and text scale). Data is never read as rich text. Options cover the design's text rules:
// upper case, one line cut at the end or in the middle, a value that shrinks before it is cut,
// and a limit on wrapped lines.
class RedozuLabel : public QLabel {
    Q_OBJECT
public:
    RedozuLabel(const QString& text, RedozuFontSpec spec, RedozuTint color, QWidget* parent = nullptr);

    void setSpec(RedozuFontSpec spec);
    // A palette field, or a fixed colour that is the same in both schemes (hero texts).
    void setColor(RedozuTint color);
    void setFixedColor(const QColor& color) { setColor(RedozuTint(color)); }
    // Shows the text in upper case (Korean and other caseless scripts are unchanged).
    void setUppercase(bool uppercase);
    // One line, cut with an ellipsis where the mode says; Qt::ElideNone wraps instead.
    void setSingleLine(Qt::TextElideMode elideMode = Qt::ElideRight);
    // Where a shortened single line is cut: in the middle for a path.
    Qt::TextElideMode elideMode() const { return elideMode_; }
    // On one line, shrink down to this share of the size (0.75 for values); a text that still
    // does not fit then wraps at that size instead of being cut. It asks for the width of its
    // longest word at that size, whatever text or text size it is given later, so no word of it
    // ever runs past its edge.
    void setMinimumScale(double scale);
    // Shrunk to its least size and still wrapped onto lines at its current width.
    bool isWrappedAfterShrinking() const { return wrapsAt(contentsRect().width()); }
    // Still wraps, but asks for the width of its whole text on one line (a short tag), where a
    // wrapping label would ask for a narrower block and break a text that had room.
    void setPrefersOneLine();
    // Wraps onto at most this many lines (0: as many as it needs).
    void setMaximumLines(int lines);
    int maximumLines() const { return maximumLines_; }
    // Read as a heading by assistive technology, named by its text. A heading may be drawn one
    // step smaller where its longest word does not fit (see drawnFont).
    void setHeading();

    void setText(const QString& text);
    QString sourceText() const { return source_; }
    // The text as drawn at the current size is shorter than the whole text (cut with an ellipsis,
    // or wrapped onto more lines than the limit). A shortened label carries its whole text as
    // its tooltip, unless it was given a tooltip of its own.
    bool isShortened() const;
    // The lines a wrapping label with a line limit shows at its current width, as drawn: when the
    // text goes on past the limit, the last one ends with an ellipsis. Empty for any other label.
    QStringList limitedLines() const;
    // The font the text is drawn in at the current width: a value shrunk to fit its line, or, for a
    // wrapping heading whose longest word is wider than its width, one step of the text scale
    // smaller (never breaking the word; it asks for the width of that word at that size as its
    // least). A paragraph is always drawn at the size the person chose: it asks for the width of
    // its longest word at that size, and its page makes the room or moves it.
    QFont drawnFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyDesign();
    void updateShortenedToolTip();
    // Names the label by its text where it reads otherwise than it shows (see the definition).
    void updateOwnAccessibleName();
    // The contents less the margin: where the text is drawn.
    QRect textArea() const;
    // A wrapping label's lines at its current width in its drawn font, cut at its line limit (the
    // last one then ends with an ellipsis): what it says is shortened and what it paints when cut.
    // Laid out once per text, font and width.
    struct ShownLines {
        QString text;  // as laid out
        QFont font;
        int room = -1;
        int maximumLines = 0;
        QStringList lines;
        bool cut = false;  // the text goes on past the line limit
    };
    const ShownLines& shownLines() const;
    // Paints the lines from the top left of the contents, one under the other, in `drawn`.
    void paintLines(const QFont& drawn, const QStringList& lines);
    QString shownText() const;
    bool shrinksToFit() const { return singleLine_ && minimumScale_ < 1.0; }
    // The width the text takes on one line in `drawn`: a pixel more than its rounded advance, as
    // its glyphs reach a fraction past it and a line cut with an ellipsis measures them so.
    int lineWidth(const QFont& drawn) const;
    // The font the text is drawn in across this many pixels: smaller, down to the minimum scale,
    // when the text is wider.
    QFont fittedFont(int available) const;
    bool wrapsAt(int available) const;
    // The font a single line is drawn in across this many pixels (see fittedFont).
    QFont oneLineFont(int available) const;
    // The one line as it is painted in `drawn` across this many pixels, when it does not wrap:
    // whole, or cut with an ellipsis where the mode says. Whether the label is shortened is read
    // from it.
    QString paintedLine(const QFont& drawn, int available) const;
    int measuredHeightForWidth(int width) const;
    bool wraps() const { return !singleLine_ && wordWrap(); }
    // The font a wrapping label draws in across this many pixels (see drawnFont).
    QFont wrappingFontAt(int available) const;
    // The one step smaller font.
    QFont steppedFont() const;
    // The widths of the laid-out text's longest word, each a pixel more than its rounded advance
    // (a line breaks a word that fills it to a fraction).
    struct LongestWord {
        int atSize = 0;        // in the label's font
        int stepped = 0;       // one step smaller, measured for a heading only
        int atLeastScale = 0;  // at the least share of its size a shrinking label is drawn in
    };
    const LongestWord& longestWord() const;

    // What a measured height depends on besides the width.
    struct MeasuredState {
        QString text;
        QFont font;
        QMargins contentsMargins;
        int margin = 0;
        int indent = 0;
        bool wordWrap = false;
        bool singleLine = false;
        double minimumScale = 1.0;
        bool uppercase = false;
        bool operator==(const MeasuredState&) const = default;
    };

    QString source_;
    RedozuFontSpec spec_;
    RedozuTint color_;
    bool uppercase_ = false;
    bool singleLine_ = false;
    bool prefersOneLine_ = false;
    Qt::TextElideMode elideMode_ = Qt::ElideRight;
    double minimumScale_ = 1.0;
    int maximumLines_ = 0;
    bool heading_ = false;
    QString shortenedToolTip_;  // the tooltip this label set itself, empty when none
    QString ownAccessibleName_;  // the accessible name this label set itself, empty when none
    mutable MeasuredState measuredState_;
    mutable std::vector<std::pair<int, int>> measuredHeights_;  // (width, height), latest last
    // The longest word's widths, for the text, font and least scale they were measured in.
    mutable QString measuredWordsText_;
    mutable QFont measuredWordsFont_;
    mutable double measuredWordsScale_ = 1.0;
    mutable bool measuredWordsHeading_ = false;
    mutable LongestWord longestWord_;
    mutable ShownLines shownLines_;
};

}  // namespace ZireviDU
