#include "ZireviDU/Widgets/Screens/Cleanup/CleanupFilePanels.h"

#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QTreeView>

namespace ZireviDU {

FileDialogCleanupFilePanels::FileDialogCleanupFilePanels(std::function<QWidget*()> window) : window_(std::move(window))
{
}

void FileDialogCleanupFilePanels::chooseFolders(const FolderRequest& request,
                                                std::function<void(std::vector<QString>)> done)
{
    auto* dialog = new QFileDialog(window_ ? window_() : nullptr, request.message, request.startFolder);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    // Qt's own dialog is the one that allows choosing several folders at once.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    for (auto* view : dialog->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QListView*>(view) != nullptr || qobject_cast<QTreeView*>(view) != nullptr) {
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        }
    }
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    auto answer = std::make_shared<std::function<void(std::vector<QString>)>>(std::move(done));
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, answer](int result) {
        std::vector<QString> folders;
        if (result == QDialog::Accepted) {
            for (const QString& folder : dialog->selectedFiles()) {
                folders.push_back(folder);
            }
        }
        (*answer)(std::move(folders));
    });
    dialog->open();
}

void FileDialogCleanupFilePanels::chooseSaveLocation(const SaveRequest& request,
                                                     std::function<void(std::optional<QString>)> done)
{
    // Never the process's working folder, which is wherever the program happened to be started.
    auto* dialog = new QFileDialog(window_ ? window_() : nullptr, request.message,
                                   request.startFolder.isEmpty() ? QDir::homePath() : request.startFolder);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(request.filter);
    dialog->setDefaultSuffix(request.defaultSuffix);
    dialog->selectFile(request.proposedName);
    auto answer = std::make_shared<std::function<void(std::optional<QString>)>>(std::move(done));
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, answer](int result) {
        const QStringList files = dialog->selectedFiles();
        if (result != QDialog::Accepted || files.isEmpty()) {
            (*answer)(std::nullopt);
            return;
        }
        (*answer)(files.front());
    });
    dialog->open();
}

}  // namespace ZireviDU
