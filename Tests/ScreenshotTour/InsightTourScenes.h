#pragma once

#include "TourScenes.h"

namespace RedozuTour {

// The storage map and the four insight lists, with a scanned fixture home and empty.
std::vector<TourScene> insightScenes();

}  // namespace RedozuTour
