#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace ZireviDU {

// The desktop's own file dialog, through the desktop portal's file chooser
// (org.freedesktop.portal.FileChooser), when a portal runs on the session bus. Nothing is started
// for it: without a running portal, or when the portal fails, the answer is `unavailable` at once
// and the caller shows Qt's dialog instead. Answers arrive later; nothing blocks the window.
class PortalFileChooser final : public QObject {
    Q_OBJECT

public:
    enum class Outcome { chosen, cancelled, unavailable };
    struct Answer {
        Outcome outcome = Outcome::unavailable;
        std::vector<QString> paths;  // local paths, when chosen
    };
    using Completion = std::function<void(const Answer&)>;

    struct FolderRequest {
        QString title;
        QString acceptLabel;
        QString startFolder;
        bool multiple = false;
    };
    struct SaveRequest {
        QString title;
        QString startFolder;
        QString proposedName;
        QString filterName;      // "JSON"
        QStringList patterns;    // "*.json"
    };

    explicit PortalFileChooser(QDBusConnection bus, QObject* parent = nullptr);

    void chooseFolders(QWidget* parent, const FolderRequest& request, Completion done);
    void chooseSaveLocation(QWidget* parent, const SaveRequest& request, Completion done);

    // The portal's "parent_window" for a window of this program: "x11:<id>" on X11, else empty.
    static QString parentWindowHandle(QWidget* window);
    // The local paths of the portal's "uris" answer; other schemes are left out.
    static std::vector<QString> localPaths(const QStringList& uris);

private:
    void request(const QString& method, QWidget* parent, const QString& title, QVariantMap options,
                 Completion done);

    QDBusConnection bus_;
    int nextToken_ = 0;
};

}  // namespace ZireviDU
