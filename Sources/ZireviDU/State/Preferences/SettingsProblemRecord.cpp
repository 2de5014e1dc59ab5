#include "ZireviDU/State/Preferences/SettingsProblemRecord.h"

#include <algorithm>

namespace ZireviDU {

void SettingsProblemRecord::record(const SettingsFileProblem& problem)
{
    if (problem.keptCopy.isEmpty()) {
        return;
    }
    const bool known = std::any_of(keptAside_.begin(), keptAside_.end(), [&](const SettingsFileProblem& noted) {
        return noted.keptCopy == problem.keptCopy;
    });
    if (known) {
        return;
    }
    keptAside_.push_back(problem);
    emit changed();
}

}  // namespace ZireviDU
