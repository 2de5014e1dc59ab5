#pragma once

#include <QDBusConnection>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace ZireviDU {

// Asks the user for one folder. The answer arrives later (the panel never blocks the window):
// the chosen folder, or nothing when the user cancelled.
class FolderPicker {
public:
    struct Request {
        QString startFolder;
        QString prompt;   // the accept button
        QString message;  // the panel's title
    };
    using Completion = std::function<void(std::optional<QString> folder)>;

    virtual ~FolderPicker() = default;
    virtual void pickFolder(const Request& request, Completion completion) = 0;
};

class PortalFileChooser;

// The desktop's folder panel: the portal's file chooser where a portal runs on `bus`, else Qt's
// (QFileDialog in directory mode); window-modal on `parent`.
class FileDialogFolderPicker final : public FolderPicker {
public:
    explicit FileDialogFolderPicker(std::function<QWidget*()> parent,
                                    QDBusConnection bus = QDBusConnection::sessionBus());
    ~FileDialogFolderPicker() override;
    void pickFolder(const Request& request, Completion completion) override;

private:
    void pickWithQt(const Request& request, Completion completion);

    std::function<QWidget*()> parent_;
    std::unique_ptr<PortalFileChooser> portal_;
};

}  // namespace ZireviDU
