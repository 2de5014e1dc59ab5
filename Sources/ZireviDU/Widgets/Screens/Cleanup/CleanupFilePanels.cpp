/*
 * Asks the user for folders to scan or for a place to save an export, and hands the answer to a
 * callback. Each request goes first to the portal's file chooser; only when that reports itself
 * unavailable does the same request go to a Qt dialog, with the same callback. The parent window
 * is looked up anew for each panel, so it may change between requests. Neither route waits in
 * place: the callback runs once the portal answers or the Qt dialog finishes.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupFilePanels.h"

#include "ZireviDU/Widgets/Desktop/PortalFileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QTreeView>

namespace ZireviDU {

namespace {

// "JSON (*.json)": the name before the parenthesis and the patterns inside it.
std::pair<QString, QStringList> splitFilter(const QString& filter)
{
    // For "JSON (*.json)" the parentheses stand at 5 and 12, so the name is the first five
    // characters trimmed to "JSON" and the one pattern is the six characters between them. Several
    // patterns are parted by spaces, and doubled spaces add no empty pattern.
    const qsizetype open = filter.indexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    // Without a proper pair of parentheses the whole text is the name and the pattern list stays
    // empty.
    if (open < 0 || close <= open) {
        return {filter.trimmed(), {}};
    }
    return {filter.left(open).trimmed(), filter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)};
}

}  // namespace

FileDialogCleanupFilePanels::FileDialogCleanupFilePanels(std::function<QWidget*()> window, QDBusConnection bus)
    : window_(std::move(window)), portal_(std::make_unique<PortalFileChooser>(std::move(bus)))
{
}

// Defined here because the header only forward-declares PortalFileChooser, and the unique_ptr
// needs the complete type to delete it.
FileDialogCleanupFilePanels::~FileDialogCleanupFilePanels() = default;

void FileDialogCleanupFilePanels::chooseFolders(const FolderRequest& request,
                                                std::function<void(std::vector<QString>)> done)
{
    // An empty window function gives a panel without a parent. The request and the callback are
    // captured by value, since the caller's references may be gone when the answer arrives.
    portal_->chooseFolders(window_ ? window_() : nullptr, {request.message, request.prompt, request.startFolder, true},
                           [this, request, done](const PortalFileChooser::Answer& answer) {
                               // Only an unavailable portal opens the Qt dialog. A cancel must
                               // not, or the user would be asked a second time.
                               if (answer.outcome == PortalFileChooser::Outcome::unavailable) {
                                   chooseFoldersWithQt(request, done);
                                   return;
                               }
                               done(answer.paths);
                           });
}

void FileDialogCleanupFilePanels::chooseSaveLocation(const SaveRequest& request,
                                                     std::function<void(std::optional<QString>)> done)
{
    // The portal takes the filter's name and patterns apart; the Qt route passes the same filter
    // string on whole.
    const auto [filterName, patterns] = splitFilter(request.filter);
    // Never the process's working folder, which is wherever the program happened to be started.
    const QString start = request.startFolder.isEmpty() ? QDir::homePath() : request.startFolder;
    portal_->chooseSaveLocation(window_ ? window_() : nullptr,
                                {request.message, start, request.proposedName, filterName, patterns},
                                [this, request, done](const PortalFileChooser::Answer& answer) {
                                    switch (answer.outcome) {
                                    // Taking the front relies on a chosen answer holding at least
                                    // one path.
                                    case PortalFileChooser::Outcome::chosen: done(answer.paths.front()); return;
                                    case PortalFileChooser::Outcome::cancelled: done(std::nullopt); return;
                                    case PortalFileChooser::Outcome::unavailable:
                                        chooseSaveLocationWithQt(request, done);
                                        return;
                                    }
                                });
}

void FileDialogCleanupFilePanels::chooseFoldersWithQt(const FolderRequest& request,
                                                      std::function<void(std::vector<QString>)> done)
{
    auto* dialog = new QFileDialog(window_ ? window_() : nullptr, request.message, request.startFolder);
    // Nothing else keeps the dialog, so it deletes itself once closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    // Qt's own dialog is the one that allows choosing several folders at once.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Directory mode by itself selects a single folder, so the dialog's own list and tree views
    // are switched to extended selection. Those views belong to Qt's dialog, which is why the
    // native one is turned off before this loop.
    for (auto* view : dialog->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QListView*>(view) != nullptr || qobject_cast<QTreeView*>(view) != nullptr) {
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        }
    }
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    auto answer = std::make_shared<std::function<void(std::vector<QString>)>>(std::move(done));
    // The finished signal comes for accepting and for dismissing alike, so the callback also runs
    // on a cancel, then with an empty list.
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

void FileDialogCleanupFilePanels::chooseSaveLocationWithQt(const SaveRequest& request,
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
    // Added to a name typed without an extension: with "json", "report" is returned as
    // "report.json".
    dialog->setDefaultSuffix(request.defaultSuffix);
    dialog->selectFile(request.proposedName);
    auto answer = std::make_shared<std::function<void(std::optional<QString>)>>(std::move(done));
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, answer](int result) {
        const QStringList files = dialog->selectedFiles();
        // A dismissed dialog and an accepted one without a file both answer with no value; the
        // second check also guards the front() below.
        if (result != QDialog::Accepted || files.isEmpty()) {
            (*answer)(std::nullopt);
            return;
        }
        (*answer)(files.front());
    });
    dialog->open();
}

}  // namespace ZireviDU
