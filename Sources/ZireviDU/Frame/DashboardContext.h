#pragma once

namespace ZireviDU {

class DashboardRootState;
class DashboardWorkflow;

// What a dashboard page is built on: the window's state and the work behind it. A page keeps
// the references; the context outlives every page of its window.
struct DashboardContext {
    DashboardRootState& state;
    DashboardWorkflow& workflow;
};

}  // namespace ZireviDU
