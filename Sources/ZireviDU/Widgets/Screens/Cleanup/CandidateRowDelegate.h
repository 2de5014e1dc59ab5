#pragma once

#include "ZireviDU/Core/Cleanup/CandidateRowView.h"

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
    // line, the disclosure among them as a chevron named by its tooltip.
    struct Layout {
        QRect card;
        QRect selectionArea;
        QRect checkBox;
        QRect tile;
        QRect name;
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
    // Whether rows `rowWidth` wide are stacked. Every row of a list is as wide as the list, so
    // its rows stay of one height.
    bool isStacked(int rowWidth) const { return rowWidth < stackedBelow_; }
    // The height of a closed row `rowWidth` wide.
    int closedRowHeight(int rowWidth, bool hasAppContext) const { return collapsedHeight(isStacked(rowWidth), hasAppContext); }

protected:
    // Lays the list out again when its width crosses into or out of stacked rows.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void selectionToggled(int row, bool selected);
    void revealRequested(int row);
    // The snooze menu of the row, to open below `anchor` (view coordinates).
    void snoozeMenuRequested(int row, QRect anchor);

private:
    // Line heights of a row's parts in the current fonts.
    struct Lines {
        int name = 0;  // the name's line, which also holds the badge
        int path = 0;
        int context = 0;
        int size = 0;
        int disclosure = 0;
        int stackedMiddle = 0;  // a stacked row's line of size, path and icon buttons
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
    };

    void measureHeights();
    // The width the list gives each row.
    int rowWidth() const;
    int headerHeight() const;
    int collapsedHeight(const CandidateRowView& row, int rowWidth) const;
    int collapsedHeight(bool stacked, bool hasAppContext) const;
    void placeWide(Layout& parts, const CandidateRowView& row, int header) const;
    void placeStacked(Layout& parts, const CandidateRowView& row) const;
    void placeNameLine(Layout& parts, const CandidateRowView& row, const QRect& line) const;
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
    // Wide, then stacked; each without and with an app-cache line.
    int collapsedHeights_[2][2] = {{0, 0}, {0, 0}};
    int stackedBelow_ = 0;
    int sampleSizeWidth_ = 0;  // a size text as wide as most
    // Whether the rows were last measured stacked.
    mutable bool measuredStacked_ = false;
    bool relayoutPosted_ = false;
    bool paintsExplanation_ = true;
};

}  // namespace ZireviDU
