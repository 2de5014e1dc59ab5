/*
 * Asks the desktop's file manager over D-Bus to select an item and falls back to opening the
 * folder that holds it. A missing item or an unconnected bus leads to the folder at once, and then
 * the handler runs before reveal returns; otherwise the outcome follows the D-Bus reply. Each
 * fallback goes through one method, which checks the folder before opening it and reports failure
 * if it cannot.
 */
#include "ZireviDU/Widgets/Desktop/FileManagerReveal.h"

#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FileURL.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>

namespace ZireviDU {
namespace {

bool existsWithoutFollowingLinks(const std::string& path)
{
    return Platform::systemFileSystem().status(path).ok();
}

// Works on the text alone. Trailing slashes go first, so "/a/b/" gives "/a" and not "/a/b"; "/a"
// and "/" both give "/", and a bare name without a slash gives an empty string.
std::string parentPath(std::string_view path)
{
    while (path.size() > 1 && path.ends_with('/')) {
        path.remove_suffix(1);
    }
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    return slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
}

}  // namespace

FileManagerReveal::FileManagerReveal(QDBusConnection bus, FolderOpener openFolder, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), openFolder_(std::move(openFolder))
{
    // Filled in here so that openParentFolder can call the opener without checking for an empty
    // function.
    if (!openFolder_) {
        openFolder_ = [](const std::string& folder) { return QDesktopServices::openUrl(fileURL(folder)); };
    }
}

QUrl FileManagerReveal::fileURL(const std::string& path)
{
    // Percent-encoded, the text is ASCII, and QUrl keeps the bytes it encodes as they are.
    return QUrl(QString::fromLatin1(Platform::FileURL::fileURLWithPath(path).absoluteString()), QUrl::StrictMode);
}

bool FileManagerReveal::isDirectoryWithoutFollowingLinks(const std::string& path)
{
    const auto status = Platform::systemFileSystem().status(path);
    return status && status->isDirectory();
}

void FileManagerReveal::reveal(const std::string& path, std::function<void(RevealOutcome)> done)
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
    call << QStringList{fileURL(path).toString(QUrl::FullyEncoded)} << QString();
    // The wait ends after 5000 ms; a file manager that stays silent that long arrives below as an
    // error and gets the folder fallback.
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

void FileManagerReveal::openParentFolder(const std::string& path, const std::function<void(RevealOutcome)>& done,
                                         RevealOutcome success)
{
    const std::string parent = parentPath(path);
    // The order matters: the opener is called only for a parent that has a name and was found to
    // be a directory.
    if (!parent.empty() && isDirectoryWithoutFollowingLinks(parent) && openFolder_(parent)) {
        done(success);
        return;
    }
    done(RevealOutcome::failed);
}

}  // namespace ZireviDU
