#include "ZireviDU/State/Preferences/SettingsFileGuard.h"

#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDU/State/Preferences/QSettingsPreferences.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <cstdio>

namespace ZireviDU {
namespace {

void reportOnStandardError(const QString& text)
{
    std::fprintf(stderr, "Redozu: %s\n", qPrintable(text));
}

}  // namespace

OpenedSettings openSettingsFile(const QString& path, const Platform::FileSystem& fileSystem)
{
    OpenedSettings opened;
    const auto status = fileSystem.status(path.toStdString());
    if (!status && status.error().code != ENOENT) {
        reportOnStandardError(QStringLiteral("the settings file %1 cannot be looked at (%2); starting with the defaults")
                                  .arg(path, QString::fromStdString(status.error().description())));
        opened.preferences = std::make_unique<Platform::InMemoryPreferences>();
        opened.problem = SettingsFileProblem{SettingsFileProblem::Kind::notARegularFile, path, {}};
        return opened;
    }
    if (status && !status->isRegularFile()) {
        reportOnStandardError(
            QStringLiteral("%1 is not a regular file; starting with the default settings and saving none").arg(path));
        opened.preferences = std::make_unique<Platform::InMemoryPreferences>();
        opened.problem = SettingsFileProblem{SettingsFileProblem::Kind::notARegularFile, path, {}};
        return opened;
    }
    auto settings = std::make_unique<QSettingsPreferences>(path);
    if (!settings->wasReadable()) {
        const QString copy =
            path + QStringLiteral(".unreadable-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        const bool kept = QFile::copy(path, copy);
        reportOnStandardError(kept ? QStringLiteral("the settings file %1 could not be read; a copy is kept at %2").arg(path, copy)
                                   : QStringLiteral("the settings file %1 could not be read nor copied aside; "
                                                    "starting with the defaults and saving none")
                                         .arg(path));
        if (!kept) {
            opened.preferences = std::make_unique<Platform::InMemoryPreferences>();
            opened.problem = SettingsFileProblem{SettingsFileProblem::Kind::notARegularFile, path, {}};
            return opened;
        }
        opened.problem = SettingsFileProblem{SettingsFileProblem::Kind::unreadable, path, copy};
    }
    opened.preferences = std::move(settings);
    return opened;
}

}  // namespace ZireviDU
