#pragma once

#include "TourScenes.h"

#include <vector>

namespace RedozuTour {

// The Review and Evidence section and the home page's review panels on fixed review preferences
// and a nearly full disk.
std::vector<TourScene> reviewScenes();

}  // namespace RedozuTour
