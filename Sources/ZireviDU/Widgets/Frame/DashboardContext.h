#pragma once

namespace ZireviDU {

class DashboardActions;
class DashboardDialogsPresenter;
class DashboardRootState;
class DashboardWorkflow;
struct VarOzezuroDashboardDependencies;

// What a dashboard page is built on: the window's state, the work behind it, the shared actions
// and the one place dialogs are shown. A page keeps the references; the context outlives every
// page of its window. `actions` and `dialogs` are set once the frame's services exist;
// `dependencies` holds the view models and stores screens bind to (absent in frame-only tests).
struct DashboardContext {
    DashboardRootState& state;
    DashboardWorkflow& workflow;
    DashboardActions* actions = nullptr;
    DashboardDialogsPresenter* dialogs = nullptr;
    const VarOzezuroDashboardDependencies* dependencies = nullptr;
};

}  // namespace ZireviDU
