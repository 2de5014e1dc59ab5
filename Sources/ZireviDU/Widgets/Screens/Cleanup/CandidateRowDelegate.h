#pragma once

#include "ZireviDU/Core/Cleanup/CandidateRowView.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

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
    // Where each part of a candidate row lies within the row's rectangle.
    struct Layout {
        QRect card;
        QRect selectionArea;
        QRect checkBox;
        QRect tile;
        QRect size;
        QRect reveal;
        QRect snooze;
        QRect disclosure;
        QRect details;  // empty while collapsed
        int metadataLeft = 0;
        int metadataRight = 0;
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

    Layout layout(const QRect& rect, const CandidateRowView& row, bool expanded) const;

signals:
    void selectionToggled(int row, bool selected);
    void revealRequested(int row);
    // The snooze menu of the row, to open below `anchor` (view coordinates).
    void snoozeMenuRequested(int row, QRect anchor);

private:
    void measureHeights();
    int headerHeight() const;
    int collapsedHeight(const CandidateRowView& row) const;
    int collapsedHeight(bool hasAppContext) const;
    int detailsHeight(const CandidateRowView& row, int width) const;
    void paintHeader(QPainter& painter, const QRect& rect, const QModelIndex& index) const;
    void paintRow(QPainter& painter, const QRect& rect, const CandidateRowView& row, bool expanded,
                  bool hasFocus) const;
    void paintMetadata(QPainter& painter, const Layout& layout, const CandidateRowView& row) const;
    void paintDetails(QPainter& painter, const Layout& layout, const CandidateRowView& row) const;

    CandidateListModel& model_;
    QListView& view_;
    int headerHeight_ = 0;
    int collapsedHeights_[2] = {0, 0};  // without and with an app-cache line
    bool paintsExplanation_ = true;
};

}  // namespace ZireviDU
