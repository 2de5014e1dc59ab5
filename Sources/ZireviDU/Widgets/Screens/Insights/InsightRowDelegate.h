#pragma once

#include "CleanerCore/Insights/FileInsight.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileRowView.h"

#include <QColor>
#include <QStyledItemDelegate>

#include <string_view>

namespace ZireviDU {

class InsightListModel;

// Paints the insight lists' rows (one file row each, or a duplicate group's header and rows
// inside the group's card) and turns clicks into their actions: the row body toggles the file
// when it may be selected, the folder button reveals the file, and a group header's button
// selects or clears the group's extras.
class InsightRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Where each part of a file row lies within its item rectangle.
    struct FileLayout {
        QRect card;
        QRect selectionArea;
        QRect checkBox;
        QRect tile;
        QRect text;
        QRect size;
        QRect reveal;
    };
    struct HeaderLayout {
        QRect card;
        QRect text;
        QRect button;
    };

    InsightRowDelegate(InsightListModel& model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    FileLayout fileLayout(const QRect& rect, int row) const;
    HeaderLayout headerLayout(const QRect& rect, int row) const;

    // The kind's symbol and its standard colour, in the variant that reads in the current scheme.
    static std::string_view kindSymbol(CleanerCore::FileInsightKind kind);
    static QColor kindColor(CleanerCore::FileInsightKind kind);

signals:
    void revealRequested(int row);

private:
    int fileRowHeight() const;
    int headerHeight(int row) const;
    QRect groupBand(const QRect& rect, int row) const;
    void paintGroupBand(QPainter& painter, const QRect& rect, int row) const;
    void paintFileRow(QPainter& painter, const QRect& rect, int row, bool hasFocus) const;
    void paintHeader(QPainter& painter, const QRect& rect, int row, bool hasFocus) const;

    // Line heights of the row fonts, measured once per text scale: the list asks every row's
    // height when it lays out, and measuring fonts per row would cost whole frames.
    struct Metrics {
        int name = 0;
        int parent = 0;
        int detail = 0;
        int pill = 0;
        int title = 0;
        int line = 0;
        int selectionLine = 0;
    };
    void measure();

    InsightListModel& model_;
    Metrics metrics_;
};

}  // namespace ZireviDU
