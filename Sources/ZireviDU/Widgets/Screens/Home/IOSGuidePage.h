#pragma once

#include "ZireviDU/Widgets/Screens/Home/RebuildingPage.h"

namespace ZireviDU {

struct DashboardContext;
struct IOSStorageChecklistStep;

// The iPhone and iPad storage guide: why the iOS sandbox keeps any app away from other apps'
// caches and System Data, the seven storage steps as read-only cards, what iOS allows and what the
// user does in Settings. It has no controls and never reads or writes checklist progress.
class IOSGuidePage : public RebuildingPage {
    Q_OBJECT

public:
    explicit IOSGuidePage(DashboardContext& context, QWidget* parent = nullptr);

protected:
    QWidget* buildContent() override;

private:
    DashboardContext& context_;
};

}  // namespace ZireviDU
