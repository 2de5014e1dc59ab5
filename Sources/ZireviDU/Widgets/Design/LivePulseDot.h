#pragma once

#include "ZireviDU/Widgets/Design/RedozuTint.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace ZireviDU {

// A small dot whose ring keeps growing to 2.4 times its size while fading out, once a second, to
// show that figures are live. The animation runs only while the dot is shown, at a capped frame
// rate (about 30 per second), so a hidden sidebar or popover costs nothing. Hidden from
// assistive technology.
class LivePulseDot : public QWidget {
    Q_OBJECT
public:
    explicit LivePulseDot(RedozuTint color, QWidget* parent = nullptr);

    bool isAnimating() const { return timer_.isActive(); }
    // Where the pulse is within its second, 0 to 1 (ease-out applied when drawn).
    double phase() const;

    static constexpr int frameIntervalMs = 33;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    RedozuTint color_;
    QTimer timer_;
    QElapsedTimer clock_;
};

}  // namespace ZireviDU
