#pragma once

#include "CleanerCore/Insights/FileInsight.h"
#include "ZireviDU/Widgets/Design/CoalescedCall.h"
#include "ZireviDU/Widgets/Design/NameLines.h"
#include "ZireviDU/Widgets/Design/TextAdvances.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileRowView.h"

#include "ZireviDU/Widgets/Design/RedozuFontSpec.h"

#include <QColor>
#include <QHash>
#include <QStyledItemDelegate>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace ZireviDU {

class InsightListModel;

// Paints the insight lists' rows (one file row each, or a duplicate group's header and rows
// inside the group's card) and turns clicks into their actions: the row body toggles the file
// when it may be selected, the folder button reveals the file, and a group header's button
// selects or clears the group's extras.
class InsightRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    // A capsule label of a file row (the safety level, the badge) and the text it shows.
    struct Pill {
        QRect rect;
        QString text;  // in capitals, whole unless a whole line of the row is narrower than it
        bool isBadge = false;  // the row's own badge, drawn quietly; otherwise its safety
    };
    // Where each part of a file row lies within its item rectangle. The name is laid out first
    // and gives way last: it takes the first line whole while it fits beside the size, otherwise
    // the size moves down beside the folder and detail lines; a name that does not fit even the
    // whole line takes the row's whole width (the tile gives way, the size and the folder button
    // stand under it, beside the folder's and the detail's lines, or at the end of the folder's
    // line where the detail needs the whole width) and shows whole on as many lines as it
    // needs (see wholeNameLines); in a narrow list the kind's tile gives its room to the texts.
    // The pills follow the name when they fit after it (its last line), otherwise the folder's
    // whole path, otherwise they lead the detail line, otherwise they take lines of their own
    // under the detail: none is ever dropped. The detail shows whole on as many lines as it needs, and the
    // row is as tall as they are.
    struct FileLayout {
        QRect card;
        QRect selectionArea;
        QRect checkBox;
        QRect tile;
        QRect text;  // the text column, as wide as the name's line
        QRect name;
        QStringList nameLines;  // a name on several lines, as the row paints it; empty on one
        QRect parent;
        QRect detail;
        // The detail's lines, as the row paints them.
        QStringList detailLines;
        QRect size;
        QRect reveal;
        std::vector<Pill> pills;
        bool sizeBesideFolder = false;
        // The name is too long for one line beside the size and the folder button: it takes the
        // row's whole width, and the size and the button stand under it.
        bool sizeUnderName = false;
        // The pills do not fit after the name but after the folder's whole path.
        bool pillsOnFolderLine = false;
        bool pillsOnDetailLine = false;
        // The pills are wider together than the room beside the size: they take lines of the
        // whole text column under the detail.
        bool pillsUnderDetail = false;
    };
    // A header's title shares its line with the button; the byte and selection lines under it
    // take the whole width. When the list's widest title would not fit beside the button, the
    // button keeps beside the title with its own title on two lines where every button title of
    // the list holds on two lines there (a header a line lower than the button under the texts);
    // otherwise every header puts its button on a line of its own under the texts, and the title
    // takes the whole width too; when the widest title would not fit on one line, every header's
    // title has two.
    // The byte, selection and recommendation lines of each header wrap onto as many lines as
    // their texts need.
    struct Shape {
        bool isStacked = false;
        bool titleWraps = false;
        // The button's title on two lines: beside the title, where the widest title leaves too
        // little room for it on one; under the texts, where even the row's whole width does.
        bool buttonWraps = false;
        bool operator==(const Shape&) const = default;
    };
    struct HeaderLayout {
        QRect card;
        QRect title;
        QRect byteLine;
        QRect selectionLine;
        QRect button;
        QRect recommendation;  // empty when the group has no keeper recommendation
        QStringList byteLines;
        QStringList selectionLines;
        QStringList recommendationLines;
        Shape shape;
    };

    // What a file row's layout takes from its texts besides the list's width and shape: the
    // widths of its one-line texts and its detail, which wraps. Measured once per row and report;
    // rows alike share one, and are laid out once for all at each new width.
    struct FileMeasures {
        QString name;       // as shown
        int nameWidth = 0;  // with the pixel of slack elision needs
        int sizeWidth = 0;
        int parentWidth = 0;  // the folder's path, whole
        std::vector<QString> pills;  // the safety, then the row's badge if any
        std::vector<int> pillWidths;
        QString detail;  // as it wraps
        int detailWidth = 0;
        int detailWordWidth = 0;  // its widest word, which its lines must hold whole
    };
    // What a group header's layout takes from its texts: the button's width and the lines under
    // the title, as they wrap.
    struct HeaderMeasures {
        int buttonWidth = 0;
        QString byteLine;
        QString selectionLine;
        std::optional<QString> recommendationLine;
    };

    InsightRowDelegate(InsightListModel& model, QObject* parent = nullptr);

    // The width the list gives its rows. The headers' shape and whether names take two lines
    // follow it on the next turn of the event loop, never inside the resize that brought the
    // width: when a new width changes them, the rows are laid out again.
    void setRowWidth(int width);
    // Makes the heights of the rows `first` to `last` exact. A long list's rows past its first
    // ones answer an estimate until they are measured: the list measures the rows it shows.
    void measureRows(int first, int last);
    // Shapes the rows for `width` at once and answers row `row`'s height there: for a delegate
    // that measures apart from any list what a list of another width would show. It keeps no
    // height per row, so each new width costs only the rows asked.
    int rowHeightAt(int width, int row);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    FileLayout fileLayout(const QRect& rect, int row) const;
    HeaderLayout headerLayout(const QRect& rect, int row) const;
    // Every text the row paints: one map each with "text" (whole), "shown" (as painted, cut or
    // not), "rect", "primary" (the name, a group's title and its button's title) and "name".
    Q_INVOKABLE QVariantList rowTexts(const QModelIndex& index, const QRect& rowRect) const;
    // The whole text of the part under the point when the row shows it cut, otherwise nothing:
    // what the part's tooltip says.
    QString cutTextAt(const QModelIndex& index, const QRect& rowRect, QPoint point) const;

    // The kind's symbol and its standard colour, in the variant that reads in the current scheme.
    static std::string_view kindSymbol(CleanerCore::FileInsightKind kind);
    static QColor kindColor(CleanerCore::FileInsightKind kind);

signals:
    void revealRequested(int row);
    // The rows' heights were measured again at a new width without one the list laid out at
    // changing: the rows the list shows are to be measured at it.
    void rowHeightsForgotten();

private:
    // One text as the row paints it.
    struct PaintedText {
        QString text;
        QString shown;
        QRect rect;
        RedozuFontSpec spec;
        bool primary = false;
        // The item's name: the one primary text a long value of may give way after its first letters.
        bool name = false;
        bool path = false;
        bool badge = false;
        QStringList lines{};  // of a text wrapped onto several lines, as painted
    };
    std::vector<PaintedText> paintedTexts(const QRect& rect, int row) const;
    int fileRowHeight() const;
    // Whether a layout makes the wrapped texts' lines (to paint them) or only counts them (for a
    // row's height).
    enum class Lines { made, counted };
    FileLayout fileLayout(const QRect& rect, const FileMeasures& measures, Lines lines) const;
    HeaderLayout headerLayout(const QRect& rect, const HeaderMeasures& measures, Lines lines) const;
    // The row's measures: an index into fileMeasures_ or headerMeasures_, by the row's kind.
    int measuresOf(int row) const;
    // The entry of `entries` whose texts `key` names, added (with a height not yet known) when
    // no row measured the same texts before.
    template <typename Measures>
    int sharedEntry(const QString& key, Measures& measures, std::vector<Measures>& entries,
                    std::vector<int>& heights) const;
    FileMeasures measuredFile(int row) const;
    HeaderMeasures measuredHeader(int row) const;
    void forgetMeasures();
    // A row's height at the width its rows were last shaped for: exact for the list's first rows
    // and every row measured since (remembered per row), otherwise the estimate of its kind.
    int rowHeight(int row) const;
    int exactRowHeight(int row) const;
    // The height of the last row measured that is alike in kind (a group header, a file row, a
    // group's last file row), 0 while none is.
    int& typicalHeight(int row) const;
    int measuredRowHeight(int row) const;
    void forgetRowHeights();
    // The heights of the measures rows alike share, each a few rows' worth: not one per row.
    void forgetSharedHeights();
    int nameLineHeight(int nameLines) const;
    int detailLineHeight() const;
    int headerTitleLineHeight() const;
    int headerButtonHeight() const;
    // A row's slice of its group's card; the header's opens the card below the gap between groups.
    static QRect groupBand(const QRect& rect, bool opensGroup);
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
        int buttonTwoLines = 0;  // a wrapped group button title's
    };
    void measure();
    // The widths of the widest title, button and selection line a header of the list shows,
    // measured once per report, language and text scale rather than per header.
    void measureHeaderSamples();
    Shape headerShapeAt(int rowWidth) const;
    bool showsTileAt(int rowWidth) const;
    // Decides the headers' shape and the tile for the row width, and lays the rows out again at
    // it when a row's height changes.
    void shapeRows();
    // The part of a row's rectangle its texts are laid out in: as wide as the width its height was
    // measured at (the list keeps its scroll bar's room, shown or not), never wider.
    QRect laidOutRect(const QRect& rect) const;
    QRect fileCard(const QRect& rect) const;
    // The texts' column of a file row's card: from right of the symbol tile (or of the check box,
    // without the tile) to the size's right edge.
    static QRect textColumn(const QRect& card, bool withTile);

    InsightListModel& model_;
    Metrics metrics_;
    // Whether every button title of the list holds on two lines in a button `width` wide.
    bool buttonTitlesFitTwoLines(int width) const;

    int widestHeaderTitle_ = 0;
    int widestHeaderButton_ = 0;
    std::vector<QString> headerButtonTitles_;
    int rowWidth_ = 0;
    int shapedWidth_ = 0;  // the width the rows' heights were decided at
    int tileDroppedFrom_ = -1;  // the width the rows last showed their tile at before dropping it
    mutable std::vector<int> rowHeights_;  // 0 where not measured yet
    mutable std::array<int, 3> typicalHeights_{};
    mutable std::vector<int> rowMeasures_;  // -1 where not measured yet
    mutable std::vector<FileMeasures> fileMeasures_;
    mutable std::vector<HeaderMeasures> headerMeasures_;
    mutable QHash<QString, int> measuresByTexts_;
    // The card height of each file measures and the row height of each header measures at the
    // shaped width, 0 where not laid out yet.
    mutable std::vector<int> fileCardHeights_;
    mutable std::vector<int> headerHeights_;
    // The fonts the rows are measured in, made once per text scale and language; the texts rows
    // repeat (sizes, details, badges, group buttons) are shaped once.
    struct RowAdvances {
        QFontMetrics name;
        TextAdvances parent;
        TextAdvances size;
        TextAdvances detail;
        TextAdvances pill;
        TextAdvances button;
        // The widest word of each detail text: details repeat from row to row.
        QHash<QString, int> detailWords;
    };
    std::unique_ptr<RowAdvances> advances_;
    // The wrapped texts' line counts, per font.
    std::unique_ptr<WrappedLineCounts> detailLineCounts_;
    std::unique_ptr<WrappedLineCounts> lineCounts_;
    std::unique_ptr<WrappedLineCounts> selectionLineCounts_;
    Shape headerShape_;
    bool showsTile_ = true;
    CoalescedCall pendingShape_{this, [this] { shapeRows(); }};
};

}  // namespace ZireviDU
