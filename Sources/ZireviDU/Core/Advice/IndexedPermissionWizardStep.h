#pragma once

#include "ZireviDU/Core/Advice/StoragePermissionWizardStep.h"

#include <string>

namespace ZireviDU {

// A wizard step with its zero-based position, so equal steps at different positions stay
// distinct in the wizard's list.
struct IndexedPermissionWizardStep {
    int index = 0;
    StoragePermissionWizardStep step;

    // The position in decimal, "-", and the step's id.
    std::string id() const { return std::to_string(index) + "-" + step.id(); }
};

}  // namespace ZireviDU
