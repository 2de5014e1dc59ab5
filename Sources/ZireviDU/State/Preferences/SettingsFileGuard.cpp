#include "ZireviDU/State/Preferences/SettingsFileGuard.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDU/State/Preferences/QSettingsPreferences.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <cstdio>

namespace ZireviDU {
namespace {

// Far beyond any settings file this program writes; a larger one is not searched for odd bytes.
constexpr std::uint64_t maximumCheckedBytes = 16 * 1024 * 1024;

void reportOnStandardError(const QString& text)
{
    std::fprintf(stderr, "Redozu: %s\n", qPrintable(text));
}

// Bytes that are not UTF-8: Qt reads them as U+FFFD and its next save writes that in their place.
bool holdsUndecodableBytes(const QString& path, const Platform::FileSystem& fileSystem)
{
    const auto bytes = fileSystem.readFile(path.toStdString(), maximumCheckedBytes);
    return bytes && !Platform::Text::isValidUTF8(*bytes);
}

}  // namespace

QString keepSettingsFileAside(const QString& path, const Platform::FileSystem& fileSystem)
{
    // Only a regular file is copied: a FIFO put there since would block the copy.
    const auto status = fileSystem.status(path.toStdString());
    if (!status || !status->isRegularFile())
        return {};
    const QString base =
        path + QStringLiteral(".unreadable-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString copy = attempt == 1 ? base : base + QLatin1Char('-') + QString::number(attempt);
        if (fileSystem.status(copy.toStdString()))
            continue;  // an earlier copy (or anything else) keeps its name
        if (QFile::copy(path, copy))
            return copy;
    }
    return {};
}

OpenedSettings openSettingsFile(const QString& path, const Platform::FileSystem& fileSystem)
{
    OpenedSettings opened;
    const auto status = fileSystem.status(path.toStdString());
    if (!status && status.error().code != ENOENT) {
        reportOnStandardError(QStringLiteral("the settings file %1 cannot be looked at (%2); starting with the defaults")
                                  .arg(path, QString::fromStdString(status.error().description())));
        opened.preferences = std::make_unique<Platform::InMemoryPreferences>();
        opened.problem = SettingsFileProblem{SettingsFileProblem::Kind::notARegularFile, path, {}, {}};
        return opened;
    }
    if (status && !status->isRegularFile()) {
        reportOnStandardError(
            QStringLiteral("%1 is not a regular file; starting with the default settings and saving none").arg(path));
        opened.preferences = std::make_unique<Platform::InMemoryPreferences>();
        opened.problem = SettingsFileProblem{SettingsFileProblem::Kind::notARegularFile, path, {}, {}};
        return opened;
    }
    auto settings = std::make_unique<QSettingsPreferences>(path, fileSystem);
    const bool parsed = settings->wasReadable();
    if (!parsed || holdsUndecodableBytes(path, fileSystem)) {
        const QString copy = keepSettingsFileAside(path, fileSystem);
        reportOnStandardError(!copy.isEmpty()
                                  ? QStringLiteral("the settings file %1 could not be read; a copy is kept at %2").arg(path, copy)
                                  : QStringLiteral("the settings file %1 could not be read nor copied aside; "
                                                   "starting with the defaults and saving none")
                                        .arg(path));
        if (copy.isEmpty()) {
            opened.preferences = std::make_unique<Platform::InMemoryPreferences>();
            opened.problem = SettingsFileProblem{SettingsFileProblem::Kind::notARegularFile, path, {}, {}};
            return opened;
        }
        opened.problem = SettingsFileProblem{SettingsFileProblem::Kind::unreadable, path, copy, {}};
        // With the copy kept, the file is written in its own form now, so that the next start
        // neither finds the damage again nor keeps another copy of it.
        settings->keepOnlyOwnKeys();
    }
    opened.settingsFile = settings.get();
    opened.preferences = std::move(settings);
    return opened;
}

}  // namespace ZireviDU
