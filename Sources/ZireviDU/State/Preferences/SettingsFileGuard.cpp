#include "ZireviDU/State/Preferences/SettingsFileGuard.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Preferences/InMemoryPreferences.h"
#include "ZireviDU/State/Preferences/QSettingsPreferences.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ZireviDU {
namespace {

void reportOnStandardError(const QString& text)
{
    std::fprintf(stderr, "Redozu: %s\n", qPrintable(text));
}

// Where `bytes` can be cut so that no UTF-8 sequence begun in them is split: before a lead byte
// among the last three whose sequence runs past the end, else at the end.
std::size_t endOfWholeSequences(std::string_view bytes)
{
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte: its lead lies further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

// Bytes that are not UTF-8: Qt reads them as U+FFFD and its next save writes that in their place.
// The whole file is read, however large, a piece at a time, so that no size escapes the check and
// none is held twice; a file that cannot be read here is left to the settings reader to judge.
bool holdsUndecodableBytes(const QString& path, const Platform::FileSystem& fileSystem)
{
    constexpr std::size_t pieceBytes = 1 << 20;
    const auto parent = fileSystem.openParent(path.toStdString(), Platform::LinkPolicy::refuseFinalLink);
    if (!parent)
        return false;
    const auto file = fileSystem.openFileForReadingAt(parent->first, parent->second);
    if (!file)
        return false;
    // Up to three bytes of a sequence the last piece cut are carried to the front of the next.
    std::string buffer(pieceBytes + 3, '\0');
    std::size_t carried = 0;
    std::uint64_t offset = 0;
    for (;;) {
        const auto count = fileSystem.readAt(*file, buffer.data() + carried, pieceBytes, offset);
        if (!count)
            return false;
        if (*count == 0)
            return carried > 0;  // the file ends inside a sequence
        offset += *count;
        const std::string_view read(buffer.data(), carried + *count);
        const auto whole = endOfWholeSequences(read);
        if (!Platform::Text::isValidUTF8(read.substr(0, whole)))
            return true;
        carried = read.size() - whole;
        std::memmove(buffer.data(), read.data() + whole, carried);
    }
}

// Whether the file can be opened for reading, asked through the file system as every other read
// of it is (the settings reader itself cannot be asked: it only says that something failed).
std::optional<Platform::SystemError> openingFailure(const QString& path, const Platform::FileSystem& fileSystem)
{
    const auto parent = fileSystem.openParent(path.toStdString(), Platform::LinkPolicy::refuseFinalLink);
    if (!parent)
        return parent.error();
    if (const auto file = fileSystem.openFileForReadingAt(parent->first, parent->second); !file)
        return file.error();
    return std::nullopt;
}

// A settings file this run may not use: it starts from the defaults and writes nothing, so
// whatever stands at the path is left exactly as it is.
OpenedSettings unusedFile(const QString& path, SettingsProblemKind kind)
{
    OpenedSettings opened;
    opened.preferences = std::make_unique<Platform::InMemoryPreferences>();
    opened.problem = SettingsFileProblem{kind, path, {}, {}};
    return opened;
}

SettingsProblemKind unreadableKind(const Platform::SystemError& error)
{
    return error.code == EACCES || error.code == EPERM ? SettingsProblemKind::notPermitted
                                                        : SettingsProblemKind::cannotOpen;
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
    const auto status = fileSystem.status(path.toStdString());
    if (!status && status.error().code != ENOENT) {
        reportOnStandardError(QStringLiteral("the settings file %1 cannot be looked at (%2); starting with the defaults")
                                  .arg(path, QString::fromStdString(status.error().description())));
        return unusedFile(path, unreadableKind(status.error()));
    }
    if (status && !status->isRegularFile()) {
        reportOnStandardError(
            QStringLiteral("%1 is not a regular file; starting with the default settings and saving none").arg(path));
        return unusedFile(path, SettingsProblemKind::notARegularFile);
    }
    if (const auto failure = status ? openingFailure(path, fileSystem) : std::nullopt;
        failure && failure->code != ENOENT) {
        reportOnStandardError(QStringLiteral("the settings file %1 cannot be read (%2); starting with the default "
                                             "settings and saving none")
                                  .arg(path, QString::fromStdString(failure->description())));
        return unusedFile(path, unreadableKind(*failure));
    }
    OpenedSettings opened;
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
            return unusedFile(path, SettingsProblemKind::cannotOpen);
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
