/*
 * Finds and starts a system monitor through two replaceable functions, one that looks a program up
 * and one that starts it. isAvailable() and open() walk the same list and ask the finder anew on
 * each call, so no result is remembered between them. An empty function given to the constructor
 * is replaced by a Qt default.
 */
#include "ZireviDU/Widgets/Desktop/SystemMonitorLauncher.h"

#include <algorithm>

#include <QProcess>
#include <QStandardPaths>

namespace ZireviDU {

SystemMonitorLauncher::SystemMonitorLauncher(ProgramFinder find, Starter start)
    : find_(std::move(find)), start_(std::move(start))
{
    if (!find_) {
        find_ = [](const QString& name) { return QStandardPaths::findExecutable(name); };
    }
    if (!start_) {
        start_ = [](const QString& program) { return QProcess::startDetached(program, {}); };
    }
}

const QStringList& SystemMonitorLauncher::knownMonitors()
{
    // The order is the preference: open() takes the first name that is found.
    static const QStringList monitors{QStringLiteral("gnome-system-monitor"), QStringLiteral("plasma-systemmonitor"),
                                      QStringLiteral("ksysguard"), QStringLiteral("xfce4-taskmanager"),
                                      QStringLiteral("mate-system-monitor"), QStringLiteral("lxtask")};
    return monitors;
}

bool SystemMonitorLauncher::isAvailable() const
{
    return std::any_of(knownMonitors().begin(), knownMonitors().end(),
                       [this](const QString& name) { return !find_(name).isEmpty(); });
}

bool SystemMonitorLauncher::open() const
{
    for (const QString& name : knownMonitors()) {
        const QString program = find_(name);
        if (!program.isEmpty()) {
            // The first monitor found decides the result; if it does not start, the later names
            // are not tried.
            return start_(program);
        }
    }
    return false;
}

}  // namespace ZireviDU
