#pragma once

#include "ZireviDU/Widgets/Design/CoalescedCall.h"
#include "ZireviDU/Widgets/Design/SplitColumns.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightScreenServices.h"
#include "ZireviDU/State/Insights/MacInsightFileSection.h"

#include <QSize>
#include <QWidget>

#include <memory>
#include <optional>

class QBoxLayout;

namespace ZireviDU {

class CleanupExportActions;
class CleanupFilePanels;
class InsightActionPanel;
class InsightFileListPanel;
class ListThenPanelScroll;
struct DashboardContext;

// One insight file section: the section's list (the duplicate review for duplicates) beside
// its action panel.
class InsightFileSectionPage final : public QWidget {
    Q_OBJECT

public:
    // Without `filePanels` the page asks for save locations with the desktop's file dialogs.
    InsightFileSectionPage(InsightScreenServices services, MacInsightFileSection section,
                           CleanupFilePanels* filePanels = nullptr, QWidget* parent = nullptr);
    ~InsightFileSectionPage() override;

    InsightFileListPanel* list() const { return list_; }
    InsightActionPanel* actionPanel() const { return actions_; }
    // Whether the action panel stands under the list (a window narrow for its text) rather than
    // beside it.
    bool isPanelUnderList() const;

    // The list beside the action panel: the list takes the width first.
    static constexpr SplitColumns columns{{SplitColumns::leastListWidth, 760}, {280, 320, 400}, 18};
    static constexpr int rowsToCompare = 3;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the action panel its width by the split pages' rule, or sets it under the list when
    // the list beside it would be too narrow to read, after the layout pass that brought a new
    // width or new cards.
    void fitColumns();
    // Whether the list beside the panel would show fewer of its first rows whole than a person
    // compares at a glance (`rowsToCompare`, or all it has), as in a short window with large
    // text: the panel then goes under the list too.
    bool showsTooFewRowsBeside(int panelNeeds);

    std::unique_ptr<CleanupFilePanels> ownedPanels_;
    std::unique_ptr<CleanupExportActions> exports_;
    QBoxLayout* row_;
    ListThenPanelScroll* scroll_;
    InsightFileListPanel* list_;
    InsightActionPanel* actions_;
    CoalescedCall pendingColumnFit_{this, [this] { fitColumns(); }};
    // Once too few rows showed beside the panel, the panel stays under the list while the page
    // grows no wider or taller than this (the list's rows and texts unchanged): beside, the list
    // would show those few rows again, and the two arrangements would take turns.
    std::optional<QSize> stackedForRowsUpTo_;
    // The height the list's card took around its rows when it last stood beside the panel: its
    // header is taller there, beside a narrower list, than under the panel's stacked width.
    std::optional<int> heightAroundRowsBeside_;
};

// The services of the insight screens from a dashboard context; null without an insight view
// model.
std::optional<InsightScreenServices> insightScreenServices(DashboardContext& context);

QWidget* makeLargeFilesPage(DashboardContext& context);
QWidget* makeDownloadsPage(DashboardContext& context);
QWidget* makeDuplicatesPage(DashboardContext& context);
QWidget* makeSecurityReviewPage(DashboardContext& context);

}  // namespace ZireviDU
