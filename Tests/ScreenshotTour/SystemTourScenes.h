#pragma once

#include "TourScenes.h"

#include <vector>

namespace RedozuTour {

// The System, CPU Analysis and Memory Analysis sections on a fixed sample, history and list of
// applications (the window's own sections show this machine, without relief candidates).
std::vector<TourScene> systemScenes();

}  // namespace RedozuTour
