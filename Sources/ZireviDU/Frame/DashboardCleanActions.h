#pragma once

#include "ZireviDU/Frame/DashboardContext.h"
#include "ZireviDU/State/Insights/MacInsightFileSection.h"

#include <QObject>

#include <optional>

namespace ZireviDU {

// The dashboard's destructive steps of the insight and system screens, each confirmed in the one
// dialog place before it runs: moving a section's selected insight files to the Trash and sending
// quit requests to the applications chosen for resource relief. (The Cleanup page freezes and
// confirms its own candidate moves and restores.)
class DashboardCleanActions : public QObject {
    Q_OBJECT

public:
    explicit DashboardCleanActions(DashboardContext& context, QObject* parent = nullptr);

    // Opens the confirmation for moving a section's selected insight files; its confirm moves
    // them (cleanSelectedInsight), its Cancel forgets the section.
    void confirmInsightClean(MacInsightFileSection section);
    void cleanSelectedInsight();
    const std::optional<MacInsightFileSection>& pendingInsightSection() const { return pendingInsightSection_; }

    // Opens the quit-request confirmation for the applications selected in resource relief.
    void confirmSelectedResourceRelief();
    void requestSelectedResourceRelief();

private:
    DashboardContext& context_;
    std::optional<MacInsightFileSection> pendingInsightSection_;
};

}  // namespace ZireviDU
