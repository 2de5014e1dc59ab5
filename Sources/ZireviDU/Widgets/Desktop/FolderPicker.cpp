/*
 * Asks for a folder through the desktop portal first and shows a Qt dialog only when the portal
 * reports itself unavailable. Either way the completion gets one folder or nothing. The parent
 * window is looked up anew for each dialog, so the fallback uses whatever window is current by
 * then.
 */
#include "ZireviDU/Widgets/Desktop/FolderPicker.h"

#include "ZireviDU/Widgets/Desktop/PortalFileChooser.h"

#include <QFileDialog>

namespace ZireviDU {

FileDialogFolderPicker::FileDialogFolderPicker(std::function<QWidget*()> parent, QDBusConnection bus)
    : parent_(std::move(parent)), portal_(std::make_unique<PortalFileChooser>(std::move(bus)))
{
}

// Defined here because the header only forward-declares PortalFileChooser, and unique_ptr needs
// the complete type to delete it.
FileDialogFolderPicker::~FileDialogFolderPicker() = default;

void FileDialogFolderPicker::pickFolder(const Request& request, Completion completion)
{
    // Pending requests are children of portal_, so they end with the picker and the captured this
    // is not used after it.
    portal_->chooseFolders(parent_ ? parent_() : nullptr, {request.message, request.prompt, request.startFolder, false},
                           [this, request, completion](const PortalFileChooser::Answer& answer) {
                               switch (answer.outcome) {
                               // A chosen answer holds at least one path, since the portal code
                               // turns an empty list into a cancellation; front() relies on that.
                               case PortalFileChooser::Outcome::chosen: completion(answer.paths.front()); return;
                               case PortalFileChooser::Outcome::cancelled: completion(std::nullopt); return;
                               case PortalFileChooser::Outcome::unavailable: pickWithQt(request, completion); return;
                               }
                           });
}

void FileDialogFolderPicker::pickWithQt(const Request& request, Completion completion)
{
    auto* dialog = new QFileDialog(parent_ ? parent_() : nullptr, request.message, request.startFolder);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setOption(QFileDialog::ReadOnly);  // no new folders from the panel
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    dialog->setWindowModality(Qt::WindowModal);
    // Accepting emits fileSelected and then finished. The flag, shared by both handlers and
    // outliving this function, keeps finished from answering a second time with nothing.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [completion, answered](const QString& folder) {
        *answered = true;
        completion(folder.isEmpty() ? std::nullopt : std::optional<QString>(folder));
    });
    QObject::connect(dialog, &QFileDialog::finished, dialog, [completion, answered](int) {
        if (!*answered) {
            *answered = true;
            completion(std::nullopt);
        }
    });
    dialog->open();
}

}  // namespace ZireviDU
