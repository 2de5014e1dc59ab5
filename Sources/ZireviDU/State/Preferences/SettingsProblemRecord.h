#pragma once

#include "ZireviDU/State/Preferences/SettingsFileProblem.h"

#include <QObject>

#include <vector>

namespace ZireviDU {

// What went wrong with the settings file during this run (a damaged file or value kept aside, a
// file that could not be read or used, a failed save), each said once in the window's notices,
// which name the copy kept aside or the file. Main thread only.
class SettingsProblemRecord final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The problems of this run, oldest first, one per kind and path (a copy, or the file).
    const std::vector<SettingsFileProblem>& problems() const { return problems_; }

    // Notes `problem` unless the same kind was noted for the same path.
    void record(const SettingsFileProblem& problem);

signals:
    void changed();

private:
    std::vector<SettingsFileProblem> problems_;
};

}  // namespace ZireviDU
