/*
 * Gathers the dashboard's models in one small value and derives the figures the review panels show
 * from them. of() fills the pointers from the context, and each feed method reads the models at
 * the time of the call, replacing a missing one with an empty value or false. The rules for
 * combining the data sit in ReviewEvidenceFeeds, CleanupScreenDecisions and SmartCleanupCoach; the
 * methods here only collect their inputs. watch() ties a receiver to the models' change signals so
 * that it knows when to ask again.
 */
#include "ZireviDU/Widgets/Screens/Review/ReviewScreenServices.h"

#include "ZireviDU/Widgets/Design/RefreshWhenShown.h"

#include "ZireviDU/Core/Advice/CleanupReviewPreferencesStore.h"
#include "ZireviDU/Core/Advice/SmartCleanupCoach.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Core/Review/ReviewEvidenceFeeds.h"
#include "ZireviDU/State/Access/CustomScanFolderStore.h"
#include "ZireviDU/State/Access/HomeAccessBookmarkStore.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "ZireviDU/State/Preferences/PreferencesChangeNotifier.h"
#include "ZireviDU/State/System/DiskCapacityModel.h"

#include <QWidget>

namespace ZireviDU {

namespace {

using CleanerCore::CleanupAuditEntry;
using CleanerCore::CleanupAuditSource;

// The empty fallbacks are function-local statics, so the references returned here stay valid after
// the call and callers can bind them to a local reference.
const std::vector<CleanupAuditEntry>& noEntries()
{
    static const std::vector<CleanupAuditEntry> empty;
    return empty;
}

const CleanerCore::ScanReport& emptyScan()
{
    static const CleanerCore::ScanReport empty;
    return empty;
}

const CleanerCore::MacStorageInsightReport& emptyInsights()
{
    static const CleanerCore::MacStorageInsightReport empty;
    return empty;
}

}  // namespace

// Fills the state and workflow by position, so the order in the braces must follow the order of
// the struct's fields. Without dependencies the five model pointers keep their null defaults and
// the feeds use their empty values.
ReviewScreenServices ReviewScreenServices::of(DashboardContext& context)
{
    ReviewScreenServices services{context.state, &context.workflow};
    if (const VarOzezuroDashboardDependencies* dependencies = context.dependencies) {
        services.cleaner = dependencies->cleanerViewModel;
        services.insights = dependencies->insightsViewModel;
        services.disk = dependencies->diskCapacity;
        services.folders = dependencies->customFolderStore;
        services.bookmarks = dependencies->homeAccessBookmarkStore;
    }
    return services;
}

CleanupReviewCadenceStatus ReviewScreenServices::reviewStatus() const
{
    Platform::Preferences& preferences = state.preferences();
    const CleanupReviewPreferencesStore store(preferences);
    // A review time that was never stored is read as 0, and that 0 is passed on as the last
    // review.
    const double stored =
        preferences.doubleValue(std::string(CleanupReviewPreferencesStore::lastReviewedAtDefaultsKey)).value_or(0);
    return ReviewEvidenceFeeds::reviewStatus(store.cadence(), stored, Platform::Date::now());
}

// Hands three figures to the feed: the latest impact report of each source, taken from that
// source's own entries, and the bytes of the restore snapshot, which is built from both lists
// together with the last clean result.
std::int64_t ReviewScreenServices::movedToTrashBytes() const
{
    const auto& cleanupEntries = cleaner != nullptr ? cleaner->auditEntries() : noEntries();
    const auto& insightEntries = insights != nullptr ? insights->auditEntries() : noEntries();
    const auto combined = CleanupScreenDecisions::combinedAuditEntries(cleanupEntries, insightEntries);
    const auto restore = CleanupScreenDecisions::cleanupHistoryRestoreCenterSnapshot(
        cleaner != nullptr ? cleaner->lastCleanResult() : std::nullopt, combined);
    return ReviewEvidenceFeeds::movedToTrashBytes(
        CleanupScreenDecisions::latestCleanupImpactReport(cleanupEntries, CleanupAuditSource::cleanupDashboard),
        CleanupScreenDecisions::latestCleanupImpactReport(insightEntries, CleanupAuditSource::macInsights),
        restore.trashMovedBytes());
}

std::int64_t ReviewScreenServices::actuallyRecoveredBytes() const
{
    const auto& cleanupEntries = cleaner != nullptr ? cleaner->auditEntries() : noEntries();
    const auto& insightEntries = insights != nullptr ? insights->auditEntries() : noEntries();
    // Takes the result of movedToTrashBytes() as an input, so a change to how that figure is
    // computed also reaches the recovered figure.
    return ReviewEvidenceFeeds::actuallyRecoveredBytes(
        CleanupScreenDecisions::latestCleanupImpactReport(cleanupEntries, CleanupAuditSource::cleanupDashboard),
        CleanupScreenDecisions::latestCleanupImpactReport(insightEntries, CleanupAuditSource::macInsights),
        movedToTrashBytes());
}

std::int64_t ReviewScreenServices::ignoredItemCount() const
{
    return cleaner != nullptr ? static_cast<std::int64_t>(cleaner->ignoredItems().size()) : 0;
}

DeveloperProjectAdvisorySummary ReviewScreenServices::projectSummary() const
{
    return ReviewEvidenceFeeds::projectAdvisorySummary(cleaner != nullptr ? cleaner->report() : emptyScan());
}

std::vector<StorageRecommendation> ReviewScreenServices::recommendations() const
{
    // The fields are set by position: direct scans supported, home bookmark present, cleaner busy.
    // A missing model makes its field false, and the null test must stay to the left of && so that
    // the pointer is not followed.
    const MacAccessPolicy policy{workflow != nullptr && workflow->supportsDirectDistributionScans(),
                                 bookmarks != nullptr && bookmarks->bookmark().has_value(),
                                 cleaner != nullptr && cleaner->isBusy()};
    return SmartCleanupCoach::recommendations(cleaner != nullptr ? cleaner->report() : emptyScan(),
                                              insights != nullptr ? insights->report() : emptyInsights(),
                                              disk != nullptr ? disk->capacity() : DiskCapacitySnapshot{}, policy,
                                              state.language());
}

// Takes the current time on each call, so two calls can differ even when no model has changed.
StorageTrendTimeline ReviewScreenServices::timeline() const
{
    const auto combined = CleanupScreenDecisions::combinedAuditEntries(
        cleaner != nullptr ? cleaner->auditEntries() : noEntries(),
        insights != nullptr ? insights->auditEntries() : noEntries());
    return ReviewEvidenceFeeds::storageTrendTimeline(
        disk != nullptr ? disk->capacity() : DiskCapacitySnapshot{}, cleaner != nullptr ? cleaner->report() : emptyScan(),
        insights != nullptr ? insights->report() : emptyInsights(), combined, Platform::Date::now());
}

bool ReviewScreenServices::hasCustomFolders() const
{
    return folders != nullptr && !folders->folders().empty();
}

// Can be const although it changes the dashboard: state is a reference, and the constness of this
// struct does not extend to what it refers to.
void ReviewScreenServices::select(MacDashboardSection section) const
{
    state.setSelectedSection(section);
}

// Registers one callback for all sources the feeds depend on. The receiver is the context of each
// connection, so Qt drops them when it is destroyed and a callback that captured it is not run
// afterwards.
void ReviewScreenServices::watch(QObject* receiver, const std::function<void()>& changed) const
{
    // A panel on a section nobody is looking at catches up when it is shown.
    std::function<void()> call = changed;
    // For a widget, model and preference changes go through a gate that can hold the refresh back
    // until the widget is shown. Any other QObject has no visibility to wait for and gets the
    // callback directly.
    if (auto* widget = qobject_cast<QWidget*>(receiver)) {
        auto* gate = new RefreshWhenShown(widget, changed);
        call = [gate] { gate->request(); };
    }
    if (cleaner != nullptr) {
        // Looping over the signals works only because these have the same pointer type. A signal
        // with other parameters needs its own connect call.
        for (auto signal : {&CleanerViewModel::reportChanged, &CleanerViewModel::auditEntriesChanged,
                            &CleanerViewModel::lastCleanResultChanged, &CleanerViewModel::ignoredItemsChanged,
                            &CleanerViewModel::phaseChanged}) {
            QObject::connect(cleaner, signal, receiver, call);
        }
    }
    if (insights != nullptr) {
        QObject::connect(insights, &MacInsightsViewModel::reportChanged, receiver, call);
        QObject::connect(insights, &MacInsightsViewModel::auditEntriesChanged, receiver, call);
    }
    if (disk != nullptr) {
        QObject::connect(disk, &DiskCapacityModel::capacityChanged, receiver, call);
    }
    if (folders != nullptr) {
        QObject::connect(folders, &CustomScanFolderStore::foldersChanged, receiver, call);
    }
    if (bookmarks != nullptr) {
        QObject::connect(bookmarks, &HomeAccessBookmarkStore::bookmarkChanged, receiver, call);
    }
    // The review preferences are written by the panels and may be written by another window.
    auto* notifier = new PreferencesChangeNotifier(state.preferences(), receiver);
    // Only keys under the review prefix cause a refresh; a change to any other preference is
    // ignored. A new review setting stored under another prefix would not reach the panels.
    QObject::connect(notifier, &PreferencesChangeNotifier::valueChanged, receiver, [call](const QString& key) {
        if (key.startsWith(QStringLiteral("redozu.cleanupReviewLoop."))) {
            call();
        }
    });
    // Passes changed and not call, so an environment change such as a new language does not go
    // through the gate.
    RedozuEnvironment::follow(receiver, changed);
}

}  // namespace ZireviDU
