#pragma once

#include "ZireviDU/Widgets/Frame/FramePalette.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ZireviDU {

// The layer shown while a scan, clean or restore runs: its message, its progress and Cancel.
class FrameBusyView : public QWidget {
    Q_OBJECT

public:
    explicit FrameBusyView(QWidget* parent = nullptr);

    // A negative fraction shows a moving bar (progress not known).
    void show(const QString& message, double fraction, const QString& cancelTitle, const FramePalette& palette);
    QString message() const;

signals:
    void cancelRequested();

private:
    QLabel* message_;
    QProgressBar* progress_;
    QPushButton* cancel_;
};

}  // namespace ZireviDU
