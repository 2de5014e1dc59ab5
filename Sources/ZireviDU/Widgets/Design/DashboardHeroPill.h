#pragma once

#include <QWidget>

namespace ZireviDU {

class LivePulseDot;
class RedozuLabel;

// A capsule label with a live pulse dot for the hero area, in white at fixed opacities so it
// reads the same on the hero's dark ground in both schemes.
class DashboardHeroPill : public QWidget {
    Q_OBJECT
public:
    explicit DashboardHeroPill(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    LivePulseDot* dot() const { return dot_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LivePulseDot* dot_;
    RedozuLabel* label_;
};

}  // namespace ZireviDU
