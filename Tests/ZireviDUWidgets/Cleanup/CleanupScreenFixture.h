#pragma once

#include "Platform/Preferences/InMemoryPreferences.h"
#include "Support/LayoutFit.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListModel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupDetailPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupFilePanels.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupSectionPage.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/FixedDashboardWorkflow.h"
#include "ZireviDUState/Cleanup/CleanerViewModelFixture.h"

#include <QApplication>

#include <optional>
#include <vector>

// File panels that answer at once with what the test set, and record what they were asked.
struct FakeFilePanels final : ZireviDU::CleanupFilePanels {
    std::optional<QString> saveAnswer;
    std::vector<QString> folderAnswer;
    std::vector<SaveRequest> saveRequests;

    void chooseFolders(const FolderRequest& /*request*/, std::function<void(std::vector<QString>)> done) override
    {
        done(folderAnswer);
    }
    void chooseSaveLocation(const SaveRequest& request, std::function<void(std::optional<QString>)> done) override
    {
        saveRequests.push_back(request);
        done(saveAnswer);
    }
};

// The Cleanup section on a fixture home: the real view model (its scan replaced by `report` when
// one is given, else scanning the fixture cache), the window's state in English with Cleanup
// shown, and the page itself.
struct CleanupScreenFixture : CleanerViewModelFixture {
    Platform::InMemoryPreferences statePreferences;
    ZireviDU::DashboardRootState state{statePreferences, {"en"}};
    ZireviDU::FixedDashboardWorkflow workflow;
    FakeFilePanels panels;
    std::unique_ptr<ZireviDU::DashboardDialogsPresenter> dialogs;
    std::unique_ptr<ZireviDU::CleanupSectionPage> page;

    explicit CleanupScreenFixture(std::optional<CleanerCore::ScanReport> report = std::nullopt,
                                  const std::function<void(TestSupport::FixtureTree&)>& prepare = {})
    {
        if (prepare) {
            prepare(tree);
        }
        ZireviDU::RedozuEnvironment::shared().setLanguage(ZireviDU::AppLanguage::english);
        ZireviDU::RedozuEnvironment::shared().setHomeDirectory(tree.path("home/tester"));
        if (report) {
            services.scan = [report](const auto&, Platform::Date, const auto&, std::stop_token) { return *report; };
        }
        state.setSelectedSection(ZireviDU::MacDashboardSection::cleanup);
        start();
        EXPECT_TRUE(scanCacheAndWait());
        dialogs = std::make_unique<ZireviDU::DashboardDialogsPresenter>([this] { return page.get(); });
        page = std::make_unique<ZireviDU::CleanupSectionPage>(ZireviDU::CleanupScreenServices{
            state, workflow, *model, nullptr, nullptr, nullptr, dialogs.get(), &panels, tree.path("home/tester")});
        page->resize(1100, 800);
        page->show();
        settle();
    }
    ~CleanupScreenFixture() { page.reset(); }

    ZireviDU::CandidateListPanel& list() const { return *page->candidateList(); }
    ZireviDU::CandidateListModel& rows() const { return list().model(); }
    ZireviDU::CleanupDetailPanel& detail() const { return *page->detailPanel(); }
    // Until no event is left: the page shares its width between its columns after the layout
    // pass that brought the width, and the list lays its rows out again at the new width.
    void settle() const
    {
        TestSupport::settleLayouts();
        list().refreshNow();
        detail().refreshNow();
    }
};
