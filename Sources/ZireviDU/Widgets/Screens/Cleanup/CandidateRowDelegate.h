#pragma once

#include "ZireviDU/Core/Cleanup/CandidateRowView.h"
#include "ZireviDU/State/Cleanup/CandidateListMeasures.h"
#include "ZireviDU/Widgets/Design/NameLines.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateRowLayout.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QStringList>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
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
    // Where each part of a candidate row lies within the row's rectangle (see CandidateRowLayout).
    using Layout = CandidateRowLayout::Parts;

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

    // The parts of the candidate row `row` laid out in `rect`, open or closed as it is.
    Layout layout(const QRect& rect, int row) const;
    // The widths of the row's texts that its layout takes.
    CandidateRowLayout::Texts textWidths(const CandidateRowView& row) const;
    // Every text the row at `index` paints when laid out in `rowRect`, as the paint draws it:
    // one map per text with "text" (whole), "shown" (as painted, after eliding), "rect" (where),
    // "primary" (the item's name and a section's title; paths, details, categories are not),
    // "name" (the item's name alone), "path" (the parent folder) and "badge" (the safety badge and
    // the category).
    Q_INVOKABLE QVariantList rowTexts(const QModelIndex& index, const QRect& rowRect) const;
    // Whether rows `rowWidth` wide are stacked: too narrow for the wide row's lines. Every row of a
    // list is as wide as the list, so its rows stack together.
    bool isStacked(int rowWidth) const { return rowLayout_.isStackedAt(rowWidth); }
    // The lines the candidate row `row` takes when `rowWidth` wide.
    CandidateRowLayout::Shape shapeOf(int row, int rowWidth) const;
    // The height of the candidate row `row` closed and `rowWidth` wide.
    int closedRowHeight(int row, int rowWidth) const;
    // Lets the list measure one row for all while every row is as high as every other (no name
    // wraps, every row takes the same lines).
    void updateUniformRows();
    // Measures a whole list's rows as this delegate would, on any thread, with the fonts, language
    // and home folder of now; a list's measures are taken up when its rows are installed, after
    // `offerMeasures`, so a new list is laid out without measuring each row here.
    CandidateListMeasurer measurer();
    void offerMeasures(std::shared_ptr<const CandidateListMeasures> measures) { offered_ = std::move(measures); }

protected:
    // Lays the list's rows out again at each new width.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void selectionToggled(int row, bool selected);
    void revealRequested(int row);
    // The snooze menu of the row, to open below `anchor` (view coordinates).
    void snoozeMenuRequested(int row, QRect anchor);

private:
    // One text as the paint draws it.
    struct PaintedText {
        QString text;
        QString shown;
        QRect rect;
        QFont font;
        QColor color;
        int alignment = 0;
        bool primary = false;
        bool isName = false;  // the item's own name, whole on as many lines as it needs
        QStringList lines = {};  // the name's, when it takes several
        bool isPath = false;
        bool isBadge = false;
    };

    void measureHeights();
    // The fonts, language and home folder the widths are measured with, as one text.
    QString measureKey() const;
    // The badge and category widths in the current language.
    void measureTags();
    // The widths of each shown row's name, name with its badge and category, and path, which
    // decide its shape, and the widest and narrowest of each among the shown rows.
    void measureNames();
    CandidateRowLayout::ShapeWidths widthsAt(std::size_t position) const;
    // The lines the name of the candidate at `position` (row `row`) takes `width` wide.
    const QStringList& nameLinesAt(int row, std::size_t position, int width) const;
    // The widths of the candidate at `position`, or the widest row's while it is not measured.
    CandidateRowLayout::ShapeWidths measuredWidthsAt(std::optional<std::size_t> position) const;
    // Whether every shown row takes the same lines when `rowWidth` wide.
    bool rowsShareShapeAt(int rowWidth) const;
    static int nameWidth(const QString& name);
    static int badgeWidth(const QString& safetyName);
    static int categoryWidth(const QString& categoryName);
    // The width the list gives each row.
    int rowWidth() const;
    int headerHeight() const;
    int detailsHeight(const CandidateRowView& row, int width) const;
    std::vector<PaintedText> headerTexts(const QRect& rect, const QModelIndex& index) const;
    std::vector<PaintedText> rowTextsOf(const Layout& parts, const CandidateRowView& row, bool expanded) const;
    static void drawTexts(QPainter& painter, const std::vector<PaintedText>& texts);
    void paintHeader(QPainter& painter, const QRect& rect, const QModelIndex& index) const;
    void paintRow(QPainter& painter, const QRect& rect, int row, bool hasFocus) const;

    CandidateListModel& model_;
    QListView& view_;
    int headerHeight_ = 0;
    CandidateRowLayout rowLayout_{CandidateRowLayout::Metrics{}};
    // Each candidate's name and path widths by its position among the candidates, -1 until
    // measured: kept for one set of candidates and one font, so a keystroke takes the widths of
    // the shown rows without measuring any again. The badges and categories by their kind.
    std::vector<int> nameWidths_;
    std::vector<int> pathWidths_;
    std::vector<int> badgeWidths_;
    std::vector<int> categoryWidths_;
    const void* measuredCandidates_ = nullptr;
    std::uint64_t measuredRevision_ = 0;
    std::shared_ptr<const CandidateListMeasures> offered_;
    // The widest and narrowest over every candidate, when the list's measures brought them: a
    // list showing every candidate takes them without looking at any row.
    std::optional<std::pair<CandidateRowLayout::ShapeWidths, CandidateRowLayout::ShapeWidths>> everyRowWidths_;
    // The widest and narrowest of each width among the shown rows: rows take the same lines
    // at a width where these two do.
    CandidateRowLayout::ShapeWidths widest_;
    CandidateRowLayout::ShapeWidths narrowest_;
    // The lines of each name wider than its room, by its position, with the width they were
    // laid out at.
    struct NameLinesAt {
        int width = -1;
        QStringList lines;
    };
    mutable QHash<std::size_t, NameLinesAt> nameLines_;
    bool relayoutPosted_ = false;
    bool paintsExplanation_ = true;
};

}  // namespace ZireviDU
