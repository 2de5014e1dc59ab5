#pragma once

#include <QWidget>

namespace ZireviDU {

// The hero's ring gauge, 210 × 210: a white track, a `safe` arc from the top, clockwise, for the
// share (clamped to 0…1, not-a-number as 0), a fixed dark disc and the value, title and subtitle
// in white. One accessibility element: the title as its name, "value, subtitle" as its value.
class DashboardHeroRing : public QWidget {
    Q_OBJECT
public:
    DashboardHeroRing(double progress, const QString& value, const QString& title, const QString& subtitle,
                      QWidget* parent = nullptr);

    void setValues(double progress, const QString& value, const QString& title, const QString& subtitle);
    double drawnShare() const { return share_; }
    static double clampedShare(double progress);

    QSize sizeHint() const override { return {210, 210}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double share_ = 0;
    QString value_;
    QString title_;
    QString subtitle_;
};

}  // namespace ZireviDU
