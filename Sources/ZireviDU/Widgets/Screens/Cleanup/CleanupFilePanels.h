#pragma once

#include <QDBusConnection>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace ZireviDU {

// The file panels of the cleanup screens: choosing folders to add to the scan and choosing
// where an export is saved. Answers arrive later; the panels never block the window. Tests pass
// a fake that answers at once.
class CleanupFilePanels {
public:
    struct FolderRequest {
        QString startFolder;
        QString prompt;   // the accept button
        QString message;  // the panel's title
    };
    struct SaveRequest {
        QString proposedName;   // with its extension
        QString filter;         // one type, "JSON (*.json)"
        QString defaultSuffix;  // "json" or "csv"
        QString message;
        QString startFolder;    // where the panel opens; the home folder when empty
    };

    virtual ~CleanupFilePanels() = default;
    // The chosen folders, none when cancelled.
    virtual void chooseFolders(const FolderRequest& request, std::function<void(std::vector<QString>)> done) = 0;
    // The chosen file, none when cancelled.
    virtual void chooseSaveLocation(const SaveRequest& request, std::function<void(std::optional<QString>)> done) = 0;
};

class PortalFileChooser;

// The desktop's panels: the portal's file chooser where a portal runs on `bus`, else Qt's
// window-modal QFileDialogs on `window`, opened with open().
class FileDialogCleanupFilePanels final : public CleanupFilePanels {
public:
    explicit FileDialogCleanupFilePanels(std::function<QWidget*()> window,
                                         QDBusConnection bus = QDBusConnection::sessionBus());
    ~FileDialogCleanupFilePanels() override;

    void chooseFolders(const FolderRequest& request, std::function<void(std::vector<QString>)> done) override;
    void chooseSaveLocation(const SaveRequest& request, std::function<void(std::optional<QString>)> done) override;

private:
    void chooseFoldersWithQt(const FolderRequest& request, std::function<void(std::vector<QString>)> done);
    void chooseSaveLocationWithQt(const SaveRequest& request, std::function<void(std::optional<QString>)> done);

    std::function<QWidget*()> window_;
    std::unique_ptr<PortalFileChooser> portal_;
};

}  // namespace ZireviDU
