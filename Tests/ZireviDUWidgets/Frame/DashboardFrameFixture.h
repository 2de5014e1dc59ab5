/*
 * Builds the state, context, view and window in the order they depend on each other, for tests
 * that need a whole dashboard without stored settings. Tests change the state or the workflow and
 * read the widgets through `view`.
 */
#pragma once

// A dashboard window on in-memory preferences and a workflow of set phases.
#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDU/Widgets/Frame/DashboardPageRegistry.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/FixedDashboardWorkflow.h"

#include <memory>

struct DashboardFrameFixture {
    enum class View { now, later };

    // `View::later` leaves `view` and `window` null until the derived fixture calls buildView().
    explicit DashboardFrameFixture(ZireviDU::DashboardPageRegistry pages = {}, bool onboardingCompleted = true,
                                   View build = View::now)
        : state(makeState(preferences, onboardingCompleted))
    {
        if (build == View::now) {
            buildView(std::move(pages));
        }
    }

    // A fixture that adds the frame's services builds the view after them, so the view finds
    // the actions in the context.
    void buildView(ZireviDU::DashboardPageRegistry pages = {})
    {
        view = new ZireviDU::VarOzezuroDashboardView(context, std::move(pages));
        window = std::make_unique<ZireviDU::DashboardWindow>(view);
    }

    // Writes the preferences first, because the state is built from them. It is static and takes
    // them as an argument, since it runs while the fixture's members are still being initialized.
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
    // Handed to the window in buildView(); nothing here deletes it.
    ZireviDU::VarOzezuroDashboardView* view = nullptr;
    // Declared last, so it goes before the context and state beneath it.
    std::unique_ptr<ZireviDU::DashboardWindow> window;
};
