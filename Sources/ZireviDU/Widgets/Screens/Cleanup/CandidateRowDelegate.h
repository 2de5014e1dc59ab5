#pragma once

#include "ZireviDU/Core/Cleanup/CandidateRowView.h"
#include "ZireviDU/Widgets/Design/NameLines.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>
#include <QVariantList>

#include <functional>
#include <vector>

class QListView;

namespace ZireviDU {

class CandidateListModel;

// Paints the candidate list's rows and section headers, and turns clicks into the row's
// actions: the selection area toggles the selection, the two icon buttons reveal the item and
// open the snooze menu, and the "why" button opens or closes the explanation.
class CandidateRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Where each part of a candidate row lies within the row's rectangle. A wide row reads
    // name | icon buttons over path | disclosure | size; a stacked row (narrow, or a large text
    // size) gives the name its whole line and puts the size and the icon buttons on the path's
    // line, the disclosure among them as a chevron named by its tooltip. A name wider than its
    // line goes on on a second line when the list's rows make room for one (see namesWrapAt).
    struct Layout {
        QRect card;
        QRect selectionArea;
        QRect checkBox;
        QRect tile;
        QRect name;  // both of the name's lines when it takes two
        bool nameWraps = false;
        int nameSecondWidth = -1;  // the room of a wide row's second name line, which the path follows
        QRect badge;     // empty when the line has no room for it
        QRect category;  // empty when the line has no room for it
        QRect path;
        QRect context;   // empty without an app-cache line
        QRect size;
        QRect reveal;
        QRect snooze;
        QRect disclosure;  // a stacked row's is an icon button
        QRect details;  // empty while collapsed
        bool stacked = false;
    };

    // One paragraph of an open row's explanation, as it is shown.
    struct ExplanationLine {
        QString text;
        QFont font;
        QColor color;
    };

    CandidateRowDelegate(CandidateListModel& model, QListView& view, QObject* parent = nullptr);

    // The paragraphs of a row's explanation, top to bottom, 7 apart.
    static std::vector<ExplanationLine> explanationLines(const CandidateRowView& row);
    // Whether the delegate paints the explanation of open rows itself (else widgets over the rows
    // show it, so it can be selected).
    void setPaintsExplanation(bool paints) { paintsExplanation_ = paints; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The two icon buttons name themselves in a tooltip: they show a symbol only.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // The tooltip at `point` of a candidate row laid out in `rect`; empty outside the icon buttons.
    QString iconButtonTitle(const QRect& rect, int row, const QPoint& point) const;
    // The whole text of a text shortened where `point` lies, or empty.
    QString shortenedTextAt(const QModelIndex& index, const QRect& rect, const QPoint& point) const;

    Layout layout(const QRect& rect, const CandidateRowView& row, bool expanded) const;
    // Every text the row at `index` paints when laid out in `rowRect`, as the paint draws it:
    // one map per text with "text" (whole), "shown" (as painted, after eliding), "rect" (where)
    // "primary" (the item's name and a section's title; paths, details, categories are not) and
    // "name" (the item's name alone).
    Q_INVOKABLE QVariantList rowTexts(const QModelIndex& index, const QRect& rowRect) const;
    // Whether rows `rowWidth` wide are stacked: too narrow for the wide row's lines, or for the
    // end of a name on two lines beside the path's line. Every row of a list is as wide as the
    // list, so its rows stay of one height.
    bool isStacked(int rowWidth) const { return shapeAt(rowWidth).stacked; }
    // Whether the rows of a list `rowWidth` wide make room for a second line of the name: some
    // shown name is wider than the line a row gives it.
    bool namesWrapAt(int rowWidth) const { return shapeAt(rowWidth).namesWrap; }
    // The height of a closed row `rowWidth` wide.
    int closedRowHeight(int rowWidth, bool hasAppContext) const { return collapsedHeight(shapeAt(rowWidth), hasAppContext); }

protected:
    // Lays the list out again when its width crosses into or out of stacked rows.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void selectionToggled(int row, bool selected);
    void revealRequested(int row);
    // The snooze menu of the row, to open below `anchor` (view coordinates).
    void snoozeMenuRequested(int row, QRect anchor);

private:
    // What every row of a list shares at one width.
    struct Shape {
        bool stacked = false;
        bool namesWrap = false;
        friend bool operator==(const Shape&, const Shape&) = default;
    };

    // Line heights of a row's parts in the current fonts.
    struct Lines {
        int name = 0;  // the name's line, which also holds the badge
        int nameText = 0;  // one line of the name's text: what a second line adds
        int path = 0;
        int context = 0;
        int size = 0;
        int disclosure = 0;
        int stackedMiddle = 0;  // a stacked row's line of size, path and icon buttons
        // The same line under a name on two lines, without the size (it ends the name's first
        // line): the icon buttons reach into the row's padding, so the second name line costs the
        // row little of its height.
        int stackedMiddleUnderTwoLines = 0;
        int wideSecond = 0;     // a wide row's line of path, disclosure and size
    };

    // One text as the paint draws it.
    struct PaintedText {
        QString text;
        QString shown;
        QRect rect;
        QFont font;
        QColor color;
        int alignment = 0;
        bool primary = false;
        bool isName = false;  // the item's own name, which alone may show only its first letters when long
        NameLines lines = {};  // the name's, when it takes two
    };

    // The room a row's texts span in a card: from after the tile up to the icon buttons (wide)
    // or the card's padding (stacked).
    struct TextSpan {
        int left = 0;
        int end = 0;  // just past the texts
    };

    void measureHeights();
    // The widest shown name, which decides whether the rows make room for a second name line.
    void measureNames();
    // Decided once per width and list, on the narrowest lines a row of that width may have.
    Shape shapeAt(int rowWidth) const;
    // How wide a wide row's second line is up to the disclosure.
    int wideSecondRoom(const TextSpan& span, int sizeWidth, int disclosureWidth) const;
    Layout layout(const QRect& rect, const CandidateRowView& row, bool expanded, Shape shape) const;
    static TextSpan textSpan(const QRect& card, bool stacked);
    // Whether a wide row's size leaves the path's line to the disclosure and ends the name's line.
    bool sizeOnNameLine(const TextSpan& span, int sizeWidth, int disclosureWidth) const;
    // How wide the name's line of a row is.
    int nameRoom(const TextSpan& span, bool stacked, int sizeWidth, int disclosureWidth) const;
    static int nameWidth(const QString& name);
    int nameBlockHeight(bool wraps) const { return lines_.name + (wraps ? lines_.nameText : 0); }
    // A wide row's second line, which also holds the end of a name on two lines.
    int wideSecondHeight(bool wraps) const
    {
        return wraps ? std::max(lines_.nameText, lines_.wideSecond) : lines_.wideSecond;
    }
    // Between the name and the next line; closer under a name on two lines.
    static int nameGap(bool wraps) { return wraps ? 2 : 4; }
    // The name's and the second line's height in a stacked row whose name takes one or two lines.
    int stackedLinesHeight(bool twoNameLines) const
    {
        return nameBlockHeight(twoNameLines) + nameGap(twoNameLines) +
               (twoNameLines ? lines_.stackedMiddleUnderTwoLines : lines_.stackedMiddle);
    }
    // The same in every row of a list, whose rows make room for two name lines or not.
    int stackedRowLinesHeight(bool namesWrap) const
    {
        return namesWrap ? std::max(stackedLinesHeight(true), stackedLinesHeight(false)) : stackedLinesHeight(false);
    }
    // The width the list gives each row.
    int rowWidth() const;
    int headerHeight() const;
    int collapsedHeight(const CandidateRowView& row, int rowWidth) const;
    int collapsedHeight(Shape shape, bool hasAppContext) const;
    void placeWide(Layout& parts, const CandidateRowView& row, int header, bool namesWrap) const;
    void placeStacked(Layout& parts, const CandidateRowView& row, bool namesWrap) const;
    // `line` is the name's first line; a wrapping name takes a second one below it.
    void placeNameLine(Layout& parts, const CandidateRowView& row, const QRect& line, bool wraps) const;
    // Puts the badge that found no room beside the name at the start of `line` when the path
    // keeps room up to `right`; returns where the path starts.
    int placeFoldedBadge(Layout& parts, const CandidateRowView& row, const QRect& line, int right) const;
    static int badgeWidth(const CandidateRowView& row);
    static QRect badgeRect(int left, const QRect& line, int width);
    int detailsHeight(const CandidateRowView& row, int width) const;
    std::vector<PaintedText> headerTexts(const QRect& rect, const QModelIndex& index) const;
    std::vector<PaintedText> rowTextsOf(const Layout& parts, const CandidateRowView& row, bool expanded) const;
    static void drawTexts(QPainter& painter, const std::vector<PaintedText>& texts);
    void paintHeader(QPainter& painter, const QRect& rect, const QModelIndex& index) const;
    void paintRow(QPainter& painter, const QRect& rect, const CandidateRowView& row, bool expanded,
                  bool hasFocus) const;

    CandidateListModel& model_;
    QListView& view_;
    int headerHeight_ = 0;
    Lines lines_;
    // With one and two name lines; wide, then stacked; each without and with an app-cache line.
    int collapsedHeights_[2][2][2] = {};
    int stackedBelow_ = 0;
    int sampleSizeWidth_ = 0;  // a size text as wide as most
    int widestSizeWidth_ = 0;  // a size text as wide as any
    int disclosureWidth_ = 0;
    int widestName_ = 0;
    // Each candidate's name width by its position among the candidates, -1 until measured: kept
    // for one set of candidates and one font, so a keystroke takes the widest of the shown names
    // without measuring any again.
    std::vector<int> nameWidths_;
    const void* measuredCandidates_ = nullptr;
    std::uint64_t measuredRevision_ = 0;
    // The width shapeAt last decided for, and what it decided.
    mutable int shapeDecidedWidth_ = -1;
    mutable Shape shapeDecision_;
    // The shape the rows were last measured in.
    mutable Shape measuredShape_;
    bool relayoutPosted_ = false;
    bool paintsExplanation_ = true;
};

}  // namespace ZireviDU
