#pragma once

#include <QString>

#include <functional>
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

// The desktop's folder panel (QFileDialog in directory mode), window-modal on `parent`.
class FileDialogFolderPicker final : public FolderPicker {
public:
    explicit FileDialogFolderPicker(std::function<QWidget*()> parent);
    void pickFolder(const Request& request, Completion completion) override;

private:
    std::function<QWidget*()> parent_;
};

}  // namespace ZireviDU
