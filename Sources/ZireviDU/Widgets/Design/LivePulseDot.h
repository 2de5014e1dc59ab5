#pragma once

#include "ZireviDU/Widgets/Design/RedozuTint.h"

#include <QWidget>

#include <chrono>

namespace ZireviDU {

// A small dot whose ring keeps growing to 2.4 times its size while fading out, once a second, to
// show that figures are live. Every dot of the application runs on one shared clock at a few
// frames a second, and only while a dot is shown, the desktop has not asked for less motion,
// and someone has used the application lately: after a while without input the dots rest (the
// ring faded) until the next input, so an open window nobody touches does not wake the process.
// Hidden from assistive technology.
class LivePulseDot : public QWidget {
    Q_OBJECT
public:
    explicit LivePulseDot(RedozuTint color, QWidget* parent = nullptr);
    ~LivePulseDot() override;

    bool isAnimating() const;
    // Where the pulse is within its second, 0 to 1 (ease-out applied when drawn).
    double phase() const;

    static constexpr int frameIntervalMs = 200;
    // How long the dots keep pulsing after the last input; tests shorten it.
    static void setIdleRest(std::chrono::milliseconds rest);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    RedozuTint color_;
};

}  // namespace ZireviDU
