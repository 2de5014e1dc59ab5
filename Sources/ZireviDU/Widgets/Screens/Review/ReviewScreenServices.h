#pragma once

#include "ZireviDU/Core/Advice/CleanupReviewCadenceStatus.h"
#include "ZireviDU/Core/Advice/DeveloperProjectAdvisorySummary.h"
#include "ZireviDU/Core/Advice/StorageRecommendation.h"
#include "ZireviDU/Core/Advice/StorageTrendTimeline.h"
#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <vector>

namespace ZireviDU {

class CleanerViewModel;
class CustomScanFolderStore;
class DashboardRootState;
class DashboardWorkflow;
class DiskCapacityModel;
class HomeAccessBookmarkStore;
class MacInsightsViewModel;
class PreferencesChangeNotifier;
struct DashboardContext;

// What the review and evidence panels read: the window's state and the models behind it. Every
// feed is computed afresh from them when asked; a panel asks on each change `watch()` reports.
// Models a window lacks (frame-only tests) read as empty.
struct ReviewScreenServices {
    DashboardRootState& state;
    DashboardWorkflow* workflow = nullptr;  // whether direct scanning is available
    CleanerViewModel* cleaner = nullptr;
    MacInsightsViewModel* insights = nullptr;
    DiskCapacityModel* disk = nullptr;
    CustomScanFolderStore* folders = nullptr;
    HomeAccessBookmarkStore* bookmarks = nullptr;

    static ReviewScreenServices of(DashboardContext& context);

    CleanupReviewCadenceStatus reviewStatus() const;
    std::int64_t movedToTrashBytes() const;
    std::int64_t actuallyRecoveredBytes() const;
    std::int64_t ignoredItemCount() const;
    DeveloperProjectAdvisorySummary projectSummary() const;
    std::vector<StorageRecommendation> recommendations() const;
    StorageTrendTimeline timeline() const;
    bool hasCustomFolders() const;

    void select(MacDashboardSection section) const;

    // Runs `changed` after every change of what the feeds read (scans, history, disk, folders,
    // grant, review preferences, language), for as long as `receiver` lives.
    void watch(QObject* receiver, const std::function<void()>& changed) const;
};

}  // namespace ZireviDU
