#pragma once

#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchDestination.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarReminder.h"

#include <functional>
#include <vector>

class QVBoxLayout;

namespace ZireviDU {

class RedozuLabel;
class RedozuMenuBarStatusSnapshot;
class RedozuMenuBarStrings;

// The "Quick Triage" card of the popover: one row per active reminder with its explanation and a
// button that asks for the dashboard section where the cause can be reviewed, or a one-line
// all-clear. It only routes; it never cleans or quits anything.
class RedozuMenuBarTriagePanel : public RedozuCard {
    Q_OBJECT

public:
    using ReviewAction = std::function<void(RedozuDashboardLaunchDestination)>;

    explicit RedozuMenuBarTriagePanel(ReviewAction onReview, QWidget* parent = nullptr);

    // Rows are kept while the same kinds stay listed, so keyboard focus survives a refresh.
    void setContent(const std::vector<RedozuMenuBarReminder>& reminders, const RedozuMenuBarStatusSnapshot& snapshot,
                    const RedozuMenuBarStrings& strings);

    // The row widgets in list order; each is named after its kind's raw value.
    std::vector<QWidget*> rows() const;

private:
    void rebuildRows(const std::vector<RedozuMenuBarReminder>& reminders);

    ReviewAction onReview_;
    RedozuLabel* title_;
    RedozuLabel* explanation_;
    QWidget* emptyState_;
    RedozuLabel* emptyText_;
    QVBoxLayout* rowsLayout_;
    std::vector<RedozuMenuBarReminder> shownReminders_;
};

}  // namespace ZireviDU
