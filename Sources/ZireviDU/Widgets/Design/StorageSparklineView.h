#pragma once

#include "ZireviDU/Widgets/Design/RedozuTint.h"

#include <QWidget>

#include <vector>

namespace ZireviDU {

// A series of fractions (oldest first) as a line with the area beneath it filled. It takes all
// the space its container gives; the caller sets the height. One accessibility element with the
// given label and value, hidden when both are blank.
class StorageSparklineView : public QWidget {
    Q_OBJECT
public:
    StorageSparklineView(std::vector<double> values, RedozuTint tint, const QString& accessibilityLabel,
                         const QString& accessibilityValue, bool fill = true, QWidget* parent = nullptr);

    void setValues(std::vector<double> values);
    const std::vector<double>& values() const { return values_; }

    QSize sizeHint() const override { return {120, 32}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> values_;
    RedozuTint tint_;
    bool fill_;
};

}  // namespace ZireviDU
