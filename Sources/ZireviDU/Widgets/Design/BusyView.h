#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace ZireviDU {

class RedozuLabel;

// What a long operation other than a cleanup scan shows in place of the content: a spinning
// indicator with its message and a cancel button that is never disabled, on a centred card.
class BusyView : public QWidget {
    Q_OBJECT
public:
    BusyView(const QString& message, std::function<void()> onCancel, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString message() const;
    QPushButton* cancelButton() const { return cancel_; }

private:
    RedozuLabel* message_;
    QPushButton* cancel_;
};

// The caution shown for the aggressive scan mode, in the desktop's orange.
QWidget* makeAggressiveWarning(QWidget* parent = nullptr);

}  // namespace ZireviDU
