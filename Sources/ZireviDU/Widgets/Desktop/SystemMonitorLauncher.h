#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace ZireviDU {

// Opens the desktop's system monitor: the first of the known monitors that is installed,
// started directly (no shell) and left running on its own.
class SystemMonitorLauncher {
public:
    using ProgramFinder = std::function<QString(const QString& name)>;  // a full path, or empty
    using Starter = std::function<bool(const QString& program)>;

    explicit SystemMonitorLauncher(ProgramFinder find = {}, Starter start = {});

    static const QStringList& knownMonitors();

    // False when none is installed or it would not start; the caller shows nothing either way.
    bool open() const;

private:
    ProgramFinder find_;
    Starter start_;
};

}  // namespace ZireviDU
