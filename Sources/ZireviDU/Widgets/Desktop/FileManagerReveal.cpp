#include "ZireviDU/Widgets/Desktop/FileManagerReveal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>

namespace ZireviDU {
namespace {

bool existsWithoutFollowingLinks(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

QString parentPath(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/'))) {
        trimmed.chop(1);
    }
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        return {};
    }
    return slash == 0 ? QStringLiteral("/") : trimmed.left(slash);
}

}  // namespace

FileManagerReveal::FileManagerReveal(QDBusConnection bus, FolderOpener openFolder, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), openFolder_(std::move(openFolder))
{
    if (!openFolder_) {
        openFolder_ = [](const QString& folder) { return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    }
}

bool FileManagerReveal::isDirectoryWithoutFollowingLinks(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

void FileManagerReveal::reveal(const QString& path, std::function<void(RevealOutcome)> done)
{
    if (!existsWithoutFollowingLinks(path)) {
        openParentFolder(path, done, RevealOutcome::openedParentOfMissingItem);
        return;
    }
    // Without a session bus no file manager can answer, and a call on it would never finish.
    if (!bus_.isConnected()) {
        openParentFolder(path, done, RevealOutcome::openedContainingFolder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, path, done](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        if (!call->isError()) {
            done(RevealOutcome::selectedItem);
            return;
        }
        // No file manager speaks the interface: its folder is the best we can do.
        openParentFolder(path, done, RevealOutcome::openedContainingFolder);
    });
}

void FileManagerReveal::openParentFolder(const QString& path, const std::function<void(RevealOutcome)>& done,
                                         RevealOutcome success)
{
    const QString parent = parentPath(path);
    if (!parent.isEmpty() && isDirectoryWithoutFollowingLinks(parent) && openFolder_(parent)) {
        done(success);
        return;
    }
    done(RevealOutcome::failed);
}

}  // namespace ZireviDU
