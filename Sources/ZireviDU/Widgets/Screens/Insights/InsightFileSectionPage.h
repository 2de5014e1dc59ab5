#pragma once

#include "ZireviDU/Widgets/Screens/Insights/InsightScreenServices.h"
#include "ZireviDU/State/Insights/MacInsightFileSection.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace ZireviDU {

class CleanupExportActions;
class CleanupFilePanels;
class InsightActionPanel;
class InsightFileListPanel;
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

private:
    std::unique_ptr<CleanupFilePanels> ownedPanels_;
    std::unique_ptr<CleanupExportActions> exports_;
    InsightFileListPanel* list_;
    InsightActionPanel* actions_;
};

// The services of the insight screens from a dashboard context; null without an insight view
// model.
std::optional<InsightScreenServices> insightScreenServices(DashboardContext& context);

QWidget* makeLargeFilesPage(DashboardContext& context);
QWidget* makeDownloadsPage(DashboardContext& context);
QWidget* makeDuplicatesPage(DashboardContext& context);
QWidget* makeSecurityReviewPage(DashboardContext& context);

}  // namespace ZireviDU
