/*
 * Builds and opens the window's message boxes and gives the keyboard focus back once they are
 * answered. Both public methods get a prepared box from makeBox(), add their buttons, connect the
 * caller's callbacks and then open it without waiting. Results therefore arrive later, through the
 * box's finished signal. Only one box is current at a time, and it deletes itself when closed, so
 * callers must not keep the returned pointer beyond that.
 */
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"

#include "ZireviDU/Widgets/Design/FocusLanding.h"

#include <QMessageBox>
#include <QPushButton>

namespace ZireviDU {

DashboardDialogsPresenter::DashboardDialogsPresenter(std::function<QWidget*()> window, QObject* parent)
    : QObject(parent), window_(std::move(window))
{
}

QMessageBox* DashboardDialogsPresenter::makeBox(const QString& title, const QString& message)
{
    // Closing an open box finishes it without its confirm button, so a pending confirmation runs
    // its onCancel and a pending alert its onDismiss before the new box is made.
    if (current_) {
        current_->close();
    }
    auto* box = new QMessageBox(window_ ? window_() : nullptr);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // Texts carry file names and paths: never read them as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(title);
    box->setInformativeText(message);
    box->setWindowTitle(title);
    box->setAccessibleName(title);
    box->setAccessibleDescription(message);
    current_ = box;
    // Answered, the dialog hands the keyboard back to what opened it.
    QWidget* window = window_ ? window_() : nullptr;
    // The focused control is noted before the box opens, in a QPointer that turns null if the
    // control is deleted meanwhile. The queued call lets the caller's own finished handlers run
    // first, so returnFocus() sees the window as they left it.
    connect(box, &QMessageBox::finished, this,
            [this, opener = QPointer<QWidget>(window != nullptr ? window->focusWidget() : nullptr)](int) {
                QMetaObject::invokeMethod(this, [this, opener] { returnFocus(opener); }, Qt::QueuedConnection);
            });
    return box;
}

void DashboardDialogsPresenter::returnFocus(QWidget* opener)
{
    QWidget* window = window_ ? window_() : nullptr;
    // Work the answer started (a clean) places the focus itself when it ends; so does a page
    // that went away with the opener.
    if (window == nullptr || opener == nullptr || !FocusLanding::isLost(*window) || opener->parentWidget() == nullptr ||
        !opener->parentWidget()->isVisible()) {
        return;
    }
    // The opener may be disabled or hidden by now, in which case the focus goes to a control after
    // it, if there is one.
    if (QWidget* next = FocusLanding::controlOrNext(*window, opener)) {
        FocusLanding::land(*next);
    }
}

QMessageBox* DashboardDialogsPresenter::confirmDestructive(const DestructiveConfirmation& texts,
                                                           std::function<void()> onConfirm,
                                                           std::function<void()> onCancel)
{
    QMessageBox* box = makeBox(texts.title, texts.message);
    box->setIcon(QMessageBox::Warning);
    QPushButton* confirm = box->addButton(texts.confirmTitle, QMessageBox::DestructiveRole);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    QPushButton* cancel = box->addButton(texts.cancelTitle, QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // Everything except a click on the confirm button counts as cancel: the Cancel button, Escape,
    // or being replaced by another dialog. With `this` as context, neither callback runs once the
    // presenter is gone.
    connect(box, &QMessageBox::finished, this,
            [box, confirm, onConfirm = std::move(onConfirm), onCancel = std::move(onCancel)](int) {
                if (box->clickedButton() == confirm) {
                    if (onConfirm) {
                        onConfirm();
                    }
                } else if (onCancel) {
                    onCancel();
                }
            });
    // The handlers are connected before the box opens, and dialogOpened follows, so its receivers
    // get a box that is already open and complete.
    box->open();
    emit dialogOpened(box);
    return box;
}

QMessageBox* DashboardDialogsPresenter::showAlert(const QString& title, const QString& message,
                                                  const QString& dismissTitle, std::function<void()> onDismiss)
{
    QMessageBox* box = makeBox(title, message);
    box->setIcon(QMessageBox::Information);
    QPushButton* dismiss = box->addButton(dismissTitle, QMessageBox::RejectRole);
    dismiss->setObjectName(QStringLiteral("dismissButton"));
    box->setDefaultButton(dismiss);
    box->setEscapeButton(dismiss);
    // The button is not checked, since every way of closing an alert counts as dismissing it.
    connect(box, &QMessageBox::finished, this, [onDismiss = std::move(onDismiss)](int) {
        if (onDismiss) {
            onDismiss();
        }
    });
    box->open();
    emit dialogOpened(box);
    return box;
}

}  // namespace ZireviDU
