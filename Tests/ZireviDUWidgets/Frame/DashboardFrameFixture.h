#pragma once

// A dashboard window on in-memory preferences and a workflow of set phases.
#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDU/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Frame/DashboardWindow.h"
#include "ZireviDU/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/FixedDashboardWorkflow.h"

#include <memory>

struct DashboardFrameFixture {
    explicit DashboardFrameFixture(ZireviDU::DashboardPageRegistry pages = {}, bool onboardingCompleted = true)
        : state(makeState(preferences, onboardingCompleted))
    {
        view = new ZireviDU::VarOzezuroDashboardView(context, std::move(pages));
        window = std::make_unique<ZireviDU::DashboardWindow>(view);
    }

    static std::unique_ptr<ZireviDU::DashboardRootState> makeState(Platform::InMemoryPreferences& preferences,
                                                                    bool onboardingCompleted)
    {
        preferences.setString(ZireviDU::appLanguageStorageKey, "en");
        preferences.setBool(ZireviDU::DashboardPreferenceKey::onboardingCompleted, onboardingCompleted);
        return std::make_unique<ZireviDU::DashboardRootState>(preferences, std::vector<std::string>{});
    }

    Platform::InMemoryPreferences preferences;
    std::unique_ptr<ZireviDU::DashboardRootState> state;
    ZireviDU::FixedDashboardWorkflow workflow;
    ZireviDU::DashboardContext context{*state, workflow};
    ZireviDU::VarOzezuroDashboardView* view = nullptr;
    std::unique_ptr<ZireviDU::DashboardWindow> window;
};
