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

    // Whether one of the known monitors is installed where this process can start it (inside a
    // sandbox the host's monitors are out of reach).
    bool isAvailable() const;
    // False when none is installed or it would not start.
    bool open() const;

private:
    ProgramFinder find_;
    Starter start_;
};

}  // namespace ZireviDU
