#pragma once

#include "ZireviDU/Core/Dashboard/DashboardRouting.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/FramePalette.h"

#include <QWidget>

#include <map>

class QStackedWidget;
class QVBoxLayout;

namespace ZireviDU {

class DashboardSectionHost;
class NoticeSlot;

// The content column under the toolbar: the onboarding page alone until onboarding is done,
// then the access banner (when the situation calls for it) above the selected section's body;
// at the top of the shown page's own scroll, while there is one, the notice of stored data set
// aside.
// Section bodies are built the first time their section is shown and kept afterwards.
class DashboardContentColumn : public QWidget {
    Q_OBJECT

public:
    DashboardContentColumn(DashboardContext& context, DashboardPageRegistry pages, QWidget* parent = nullptr);
    ~DashboardContentColumn() override;

    void refresh(const FramePalette& palette);
    // The shown section's scan runner takes the scan's latest progress.
    void refreshScanProgress();

    bool isShowingOnboarding() const;
    bool isShowingAccessBanner() const;
    DashboardSectionHost* currentSection() const;
    DashboardSectionHost* sectionHost(MacDashboardSection section);
    // The notice of stored data set aside (null when the pages have none).
    QWidget* storedDataNotice() const { return storedDataNotice_; }

signals:
    void scanRequested(ZireviDU::DashboardScanAction action);

private:
    QWidget* makeOnboardingPage();
    // The notice of stored data set aside stands at the top of `page`'s own scroll.
    void placeStoredDataNotice(QWidget& page);

    DashboardContext& context_;
    DashboardPageRegistry pages_;
    FramePalette palette_;
    QStackedWidget* outer_;
    QWidget* onboarding_ = nullptr;
    QWidget* main_;
    QWidget* banner_ = nullptr;
    QWidget* storedDataNotice_ = nullptr;
    NoticeSlot* fallbackNotices_ = nullptr;  // for a page with no place of its own for notices
    QStackedWidget* body_;
    std::map<MacDashboardSection, DashboardSectionHost*> hosts_;
};

}  // namespace ZireviDU
