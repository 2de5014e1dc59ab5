#pragma once

#include "ZireviDU/State/Preferences/SettingsFileProblem.h"

#include <QObject>

#include <vector>

namespace ZireviDU {

// The settings files kept aside during this run (a damaged file, or one with a value that could
// not be read), so that the first screen can keep saying where the copy is after the one-time
// notice was dismissed. Main thread only.
class SettingsProblemRecord final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The problems that kept a copy of the file aside, oldest first, one per copy.
    const std::vector<SettingsFileProblem>& keptAside() const { return keptAside_; }

    // Notes `problem` when it kept a copy aside that is not noted yet; other problems change
    // nothing (a failed save keeps no copy: its notice says all there is).
    void record(const SettingsFileProblem& problem);

signals:
    void changed();

private:
    std::vector<SettingsFileProblem> keptAside_;
};

}  // namespace ZireviDU
