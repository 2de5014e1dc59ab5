/*
 * Appends a settings problem and signals it unless its kind and shown path are already noted; a
 * repeat is dropped even when its detail differs.
 */
#include "ZireviDU/State/Preferences/SettingsProblemRecord.h"

#include <algorithm>

namespace ZireviDU {

void SettingsProblemRecord::record(const SettingsFileProblem& problem)
{
    const bool known = std::any_of(problems_.begin(), problems_.end(), [&](const SettingsFileProblem& noted) {
        return noted.kind == problem.kind && noted.shownPath() == problem.shownPath();
    });
    if (known) {
        return;
    }
    problems_.push_back(problem);
    emit changed();
}

}  // namespace ZireviDU
