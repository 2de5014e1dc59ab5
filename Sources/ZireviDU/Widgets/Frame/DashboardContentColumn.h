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

// The content column under the toolbar: the onboarding page alone until onboarding is done,
// then the access banner (when the situation calls for it) above the selected section's body;
// above both, while there is one, the notice of stored data set aside.
// Section bodies are built the first time their section is shown and kept afterwards.
class DashboardContentColumn : public QWidget {
    Q_OBJECT

public:
    DashboardContentColumn(DashboardContext& context, DashboardPageRegistry pages, QWidget* parent = nullptr);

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

    DashboardContext& context_;
    DashboardPageRegistry pages_;
    FramePalette palette_;
    QStackedWidget* outer_;
    QWidget* onboarding_ = nullptr;
    QWidget* main_;
    QWidget* banner_ = nullptr;
    QWidget* storedDataNotice_ = nullptr;
    QStackedWidget* body_;
    std::map<MacDashboardSection, DashboardSectionHost*> hosts_;
};

}  // namespace ZireviDU
