#pragma once

#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"

#include <functional>
#include <map>
#include <optional>

class QWidget;

namespace ZireviDU {

struct DashboardContext;

// Builds one page of the dashboard; the router takes ownership of the widget.
using DashboardPageFactory = std::function<QWidget*(DashboardContext&)>;

// Which screen fills each part of the content column. A screen adds its factory here (see
// dashboardPages()) and never edits the frame; a section without a page shows a placeholder.
//
// For the cleanup section and the five insight sections the factory builds the screen shown once
// results exist (phase ready or finished); the router puts the empty-state and busy layers in
// front of it itself.
class DashboardPageRegistry {
public:
    void addSection(MacDashboardSection section, DashboardPageFactory factory);
    void setOnboarding(DashboardPageFactory factory) { onboarding_ = std::move(factory); }
    void setAccessBanner(DashboardPageFactory factory) { accessBanner_ = std::move(factory); }
    // The notice of stored data set aside, above whatever page shows (the first-run page too).
    void setStoredDataNotice(DashboardPageFactory factory) { storedDataNotice_ = std::move(factory); }

    const DashboardPageFactory* section(MacDashboardSection section) const;
    const DashboardPageFactory* onboarding() const { return onboarding_ ? &onboarding_ : nullptr; }
    const DashboardPageFactory* accessBanner() const { return accessBanner_ ? &accessBanner_ : nullptr; }
    const DashboardPageFactory* storedDataNotice() const { return storedDataNotice_ ? &storedDataNotice_ : nullptr; }

private:
    std::map<MacDashboardSection, DashboardPageFactory> sections_;
    DashboardPageFactory onboarding_;
    DashboardPageFactory accessBanner_;
    DashboardPageFactory storedDataNotice_;
};

// The application's pages: the one table screens add themselves to.
DashboardPageRegistry dashboardPages();

}  // namespace ZireviDU
