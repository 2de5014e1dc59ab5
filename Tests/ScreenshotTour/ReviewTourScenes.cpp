/*
 * Builds two screenshot scenes, the review evidence page and a column with the two home review
 * panels, on made-up preferences and a made-up disk reading. Staging either one calls
 * freshStage(), which replaces the single ReviewStage held in currentStage() and hands its
 * services to new widgets that showWholePage() puts into a window. The stage is kept in a static
 * because the returned window is photographed after the staging function has ended.
 */
#include "ReviewTourScenes.h"

#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDU/Core/Advice/CleanupReviewPreferencesStore.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewEvidencePage.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewEvidenceSummaryPanel.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewScreenServices.h"
#include "ZireviDU/Widgets/Screens/Review/SmartCleanupCoachPanel.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/System/DiskCapacityModel.h"

#include <QApplication>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace RedozuTour {
namespace {

// Review preferences of a user who reviews monthly, and a disk with 9% free.
struct ReviewStage {
    // Must stay declared before state, which is constructed from it.
    Platform::InMemoryPreferences preferences;
    ZireviDU::DashboardRootState state{preferences, {"en"}};
    ZireviDU::DiskCapacityModel disk{[] { return ZireviDU::DiskCapacitySnapshot{1000LL << 30, 90LL << 30}; }};

    ReviewStage()
    {
        ZireviDU::CleanupReviewPreferencesStore store(preferences);
        store.setCadence(ZireviDU::CleanupReviewCadence::monthly);
        store.selectProfile(ZireviDU::CleanupReviewProfileID::developerCaches);
        // Nine days back, 9 * 86400 = 777600 seconds, so the last review lies well within a
        // monthly cadence.
        store.markReviewed(Platform::Date::now().addingSeconds(-9 * 86400.0));
        disk.refresh();
        // Runs the event loop until the reading is over; the limit of 200 turns ends the
        // constructor even if isReading() stays true.
        for (int turn = 0; turn < 200 && disk.isReading(); ++turn) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    ZireviDU::ReviewScreenServices services() { return {state, nullptr, nullptr, nullptr, &disk}; }
};

std::unique_ptr<ReviewStage>& currentStage()
{
    static std::unique_ptr<ReviewStage> stage;
    return stage;
}

ReviewStage& freshStage()
{
    // Destroys the old stage first; the assignment alone would build the new one while the old one
    // still existed.
    currentStage().reset();
    currentStage() = std::make_unique<ReviewStage>();
    // The state was constructed with "en", so the language of the current look is applied
    // afterwards.
    currentStage()->state.setLanguage(ZireviDU::RedozuEnvironment::shared().language());
    return *currentStage();
}

}  // namespace

std::vector<TourScene> reviewScenes()
{
    return {
        {"reviewEvidence-fixture",
         [](TourStage& tour) {
             ReviewStage& stage = freshStage();
             return showWholePage(tour, new ZireviDU::ReviewEvidencePage(stage.services()));
         }},
        {"homeReviewPanels-fixture",
         [](TourStage& tour) {
             ReviewStage& stage = freshStage();
             auto* column = new QWidget;
             auto* layout = new QVBoxLayout(column);
             layout->setContentsMargins(0, 0, 0, 0);
             layout->setSpacing(18);
             layout->addWidget(new ZireviDU::SmartCleanupCoachPanel(stage.services()));
             layout->addWidget(new ZireviDU::ReviewEvidenceSummaryPanel(stage.services()));
             layout->addStretch(1);
             return showWholePage(tour, column);
         }},
    };
}

}  // namespace RedozuTour
