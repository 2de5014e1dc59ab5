#pragma once

namespace ZireviDU {

class DashboardActions;
class DashboardDialogsPresenter;
class DashboardRootState;
class DashboardWorkflow;

// What a dashboard page is built on: the window's state, the work behind it, the shared actions
// and the one place dialogs are shown. A page keeps the references; the context outlives every
// page of its window. `actions` and `dialogs` are set once the frame's services exist.
struct DashboardContext {
    DashboardRootState& state;
    DashboardWorkflow& workflow;
    DashboardActions* actions = nullptr;
    DashboardDialogsPresenter* dialogs = nullptr;
};

}  // namespace ZireviDU
