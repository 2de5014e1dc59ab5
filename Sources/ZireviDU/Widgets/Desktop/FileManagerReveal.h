#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <string>

namespace ZireviDU {

// What showing an item in the file manager came to.
enum class RevealOutcome {
    selectedItem,              // the file manager shows the item selected
    openedContainingFolder,    // no file manager took the request; the item's folder was opened
    openedParentOfMissingItem, // the item is gone; its folder was opened instead
    failed,                    // neither the item nor a folder to open it in
};

// Shows an item in the desktop's file manager through org.freedesktop.FileManager1.ShowItems.
// When no file manager answers, or the item is gone, it opens the item's folder, but only after
// checking (without following links) that the folder really is a folder: it never opens the
// item itself, which would run a program or open a document put in its place. Paths are the
// core's bytes throughout: a name that is not UTF-8 reaches the file manager as it is on disk.
class FileManagerReveal : public QObject {
    Q_OBJECT

public:
    // Opens a folder the desktop's way (the default uses QDesktopServices); true when it opened.
    using FolderOpener = std::function<bool(const std::string& folderPath)>;

    explicit FileManagerReveal(QDBusConnection bus, FolderOpener openFolder = {}, QObject* parent = nullptr);

    // Reports the outcome through `done` on this object's thread; never blocks on D-Bus.
    void reveal(const std::string& path, std::function<void(RevealOutcome)> done);

    static bool isDirectoryWithoutFollowingLinks(const std::string& path);
    // The file URL of `path`, its bytes percent-encoded as they are.
    static QUrl fileURL(const std::string& path);

private:
    void openParentFolder(const std::string& path, const std::function<void(RevealOutcome)>& done,
                          RevealOutcome success);

    QDBusConnection bus_;
    FolderOpener openFolder_;
};

}  // namespace ZireviDU
