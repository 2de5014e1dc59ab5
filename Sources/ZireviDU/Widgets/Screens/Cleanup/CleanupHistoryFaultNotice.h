#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"

namespace ZireviDU {

// What the load of the cleanup history found damaged, said at the top of the Cleanup page so that
// it is seen whether or not any history is left to show: each fault's sentence above the path of
// the file kept or left (texts are selectable, so a path can be copied).
class CleanupHistoryFaultNotice final : public PanelCard {
    Q_OBJECT

public:
    // `faults` must not be empty.
    CleanupHistoryFaultNotice(const CleanupHistoryFaults& faults, AppLanguage language, QWidget* parent = nullptr);
};

}  // namespace ZireviDU
