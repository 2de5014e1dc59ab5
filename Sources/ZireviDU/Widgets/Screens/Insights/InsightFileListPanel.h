#pragma once

#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/State/Insights/MacInsightFileSection.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QListView;
class QScrollArea;
class QPushButton;
class QStackedWidget;

namespace ZireviDU {

class EmptyStateCard;
class InsightListModel;
class InsightRowDelegate;
class MacInsightsViewModel;
class RedozuLabel;
class RowActionControls;
class SummaryCapsule;

// The selection figures of one insight list, as its header and action panel show them.
struct InsightListSelection {
    std::int64_t fileCount = 0;
    std::int64_t selectableCount = 0;
    std::int64_t selectedCount = 0;
    std::int64_t selectedBytes = 0;  // saturating: a damaged size cannot wrap the total

    bool canSelectAny() const { return selectableCount > 0; }
    bool hasAllSelectableSelected() const { return selectableCount > 0 && selectableCount == selectedCount; }

    static InsightListSelection of(const MacInsightsViewModel& viewModel, MacInsightFileSection section);
};

// The left side of an insight file screen: a header (title, count, the select-all toggle and the
// selection pill) over the section's rows, or its empty state. For duplicates the rows are the
// duplicate review's group cards. Clicks, Space and Enter toggle rows and groups.
class InsightFileListPanel final : public RedozuCard {
    Q_OBJECT

public:
    InsightFileListPanel(MacInsightsViewModel& viewModel, MacInsightFileSection section,
                         std::function<void(const std::string& path)> reveal, QWidget* parent = nullptr);

    QListView* listView() const { return list_; }
    InsightListModel* model() const { return model_; }
    QPushButton* selectAllButton() const { return selectAll_; }
    SummaryCapsule* pill() const { return pill_; }
    // The current row's reveal button, for the keyboard and screen readers.
    // The buttons and menu of the rows' actions (a file's reveal, a group's select button).
    RowActionControls* rowActions() const { return rowActions_; }
    EmptyStateCard* emptyState() const { return empty_; }
    bool isShowingEmptyState() const;

    // How many of the list's first rows, up to `atMost`, would show whole were the panel `width`
    // wide and its rows' view `viewHeight` tall: what a page asks before giving the list
    // another width. The rows the list shows keep their measures.
    int wholeRowsAt(int width, int viewHeight, int atMost);
    // The panel's height besides its rows' view: its header, divider and padding at its width.
    int heightAroundRows() const;

    // The list takes what the action panel leaves: it asks only for its minimum width.
    QSize sizeHint() const override { return {540, 600}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshTexts();
    // The rows' width in a view `viewWidth` wide: they keep the room of the list's scroll bar,
    // shown or not, so the bar coming or going leaves their shape as it is.
    int rowWidthIn(int viewWidth) const;
    void refreshHeader();
    void refreshBody();
    void pressSelectAll();
    // A duplicate group is known by a file it holds: the first file under the header at `row`
    // (empty when none follows), and the header over a file's row now.
    std::string firstFileIDUnderHeader(int row) const;
    std::optional<int> headerRowOfFile(const std::string& fileID) const;

    MacInsightsViewModel& viewModel_;
    MacInsightFileSection section_;
    std::function<void(const std::string&)> reveal_;
    RedozuLabel* title_;
    RedozuLabel* subtitle_;
    QPushButton* selectAll_;
    SummaryCapsule* pill_;
    QStackedWidget* body_;
    QListView* list_;
    InsightListModel* model_;
    InsightRowDelegate* delegate_;
    // Measures the rows at widths the list does not have; made when first asked.
    InsightRowDelegate* probe_ = nullptr;
    RowActionControls* rowActions_ = nullptr;
    QWidget* emptyHost_;
    QScrollArea* emptyScroll_ = nullptr;
    EmptyStateCard* empty_ = nullptr;
};

}  // namespace ZireviDU
