#pragma once

#include "ZireviDU/Core/Advice/StoragePermissionWizardStep.h"

#include <string_view>

namespace ZireviDU {

// The symbol of a wizard step: by issue kind for a review step ("magnifyingglass" without one),
// by role for the others.
std::string_view permissionWizardIcon(const StoragePermissionWizardStep& step);

}  // namespace ZireviDU
