#pragma once

#include "ZireviDU/Core/Copy/StoredValueFault.h"
#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"
#include "ZireviDU/Widgets/Design/CoalescedCall.h"

#include <QWidget>

#include <optional>
#include <string>

class QPushButton;
class QVBoxLayout;

namespace ZireviDU {

class CleanerViewModel;
class CleanupIgnoreStore;
class MacInsightsViewModel;
class SettingsProblemRecord;
struct DashboardContext;

// What the program set aside of its stored data this run (a damaged history or clean record, a
// settings file, the snooze list, the metric history), said on whatever page the window shows, the first-run page
// included: the same cards that name the kept file and what was lost as Cleanup Review and the
// system pages show, and OK. It stays, page after page, until the person presses OK or opens the
// page that says it itself (Cleanup Review for the history, the settings and the snooze list, a
// system page for the metric history); on that page it leaves that part to the page. A fault found later in the
// run shows it again.
class StoredDataNotice final : public QWidget {
    Q_OBJECT

public:
    explicit StoredDataNotice(DashboardContext& context, QWidget* parent = nullptr);

    QPushButton* dismissButton() const { return dismiss_; }
    // The cards now shown, top to bottom.
    QList<QWidget*> shownCards() const;

private:
    // What is set aside now and not yet seen: the part each kind of data would show.
    struct Pending {
        std::optional<CleanupHistoryFaults> history;
        std::size_t settings = 0;  // settings files kept aside, oldest first
        std::optional<StoredValueFault> snoozeList;
        std::optional<StoredValueFault> metricHistory;
    };

    Pending pending() const;
    void acknowledgeSeenOnPage();
    void rebuild();
    void dismiss();

    DashboardContext& context_;
    CleanerViewModel* cleanup_ = nullptr;
    MacInsightsViewModel* insights_ = nullptr;
    SettingsProblemRecord* settings_ = nullptr;
    CleanupIgnoreStore* snoozeList_ = nullptr;
    // What the person has seen or put away.
    CleanupHistoryFaults seenHistory_;
    std::size_t seenSettings_ = 0;
    bool seenMetricHistory_ = false;
    bool seenSnoozeList_ = false;
    QVBoxLayout* cards_ = nullptr;
    QPushButton* dismiss_ = nullptr;
    CoalescedCall pendingRebuild_{this, [this] { rebuild(); }};
};

}  // namespace ZireviDU
