#pragma once

#include "ZireviDU/Widgets/Design/RedozuTint.h"

#include <QProgressBar>

#include <optional>

namespace ZireviDU {

// A thin bar, 8 high: the elevated3 track and, above 0, a fill of at least 4 wide in the tint
// (accent without one). Its accessible value is the whole percent, cut, not rounded ("99%" at
// 0.999). A QProgressBar underneath, so assistive technology reads it as one.
class RedozuProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit RedozuProgressBar(double fraction = 0, std::optional<RedozuTint> tint = std::nullopt, QWidget* parent = nullptr);

    // Negative and not-a-number values show as 0, values above 1 as 1.
    void setFraction(double fraction);
    double fraction() const { return fraction_; }
    void setTint(std::optional<RedozuTint> tint);

    static double clamped(double fraction);
    // The fill's width in a bar `width` wide; 0 when the fraction is 0.
    static qreal fillWidth(double fraction, qreal width);

    QSize sizeHint() const override { return {120, 8}; }
    QSize minimumSizeHint() const override { return {8, 8}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_ = 0;
    std::optional<RedozuTint> tint_;
};

}  // namespace ZireviDU
