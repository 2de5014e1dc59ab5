#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>


class QWidget;

namespace ZireviDU {

// The texts of one destructive confirmation.
struct DestructiveConfirmation {
    QString title;
    QString message;
    QString confirmTitle;
    QString cancelTitle;
};

// Shows the dashboard's confirmations and alerts, one place for the whole window: window-modal
// message boxes opened without a nested event loop. A destructive confirmation makes Cancel both
// the default and the escape button, so Enter or Escape never confirms it.
class DashboardDialogsPresenter : public QObject {
    Q_OBJECT

public:
    explicit DashboardDialogsPresenter(std::function<QWidget*()> window, QObject* parent = nullptr);

    // `onConfirm` runs when the destructive button is used, `onCancel` for Cancel and Escape.
    QMessageBox* confirmDestructive(const DestructiveConfirmation& texts, std::function<void()> onConfirm,
                                    std::function<void()> onCancel = {});
    // An alert with one dismiss button; `onDismiss` runs when it closes.
    QMessageBox* showAlert(const QString& title, const QString& message, const QString& dismissTitle,
                           std::function<void()> onDismiss = {});

    // The dialog on screen, if any.
    QMessageBox* current() const { return current_; }

signals:
    void dialogOpened(QMessageBox* dialog);

private:
    QMessageBox* makeBox(const QString& title, const QString& message);
    // After a dialog closed with the window's focus nowhere: to the control that opened it, or the
    // one after it when it can no longer take the focus.
    void returnFocus(QWidget* opener);

    std::function<QWidget*()> window_;
    QPointer<QMessageBox> current_;
};

}  // namespace ZireviDU
