#pragma once

#include <QWidget>

namespace ZireviDU {

class RedozuLabel;
class RedozuMenuBarStatusModel;

// A compact status line for a text-carrying status item: a stethoscope beside "Free 42% · CPU
// 13%" of the model's newest sample, redrawn whenever the model publishes. The application shows
// an icon-only tray item, so nothing uses it there; it is offered for hosts that show text.
class RedozuMenuBarStatusLabel : public QWidget {
    Q_OBJECT

public:
    explicit RedozuMenuBarStatusLabel(RedozuMenuBarStatusModel& model, QWidget* parent = nullptr);

    QString text() const;

private:
    void refresh();

    RedozuMenuBarStatusModel& model_;
    RedozuLabel* label_;
};

}  // namespace ZireviDU
