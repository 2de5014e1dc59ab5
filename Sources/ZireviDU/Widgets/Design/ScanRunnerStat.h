#pragma once

#include "ZireviDU/Widgets/Design/RedozuCard.h"

namespace ZireviDU {

class RedozuLabel;

// A compact label-and-value tile: the label in small upper-case monospaced ink4, the value in
// 18-point monospaced ink, on a level-2 card of radius 16.
class ScanRunnerStat : public RedozuCard {
    Q_OBJECT
public:
    ScanRunnerStat(const QString& label, const QString& value, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setValue(const QString& value);
    QString value() const;

private:
    RedozuLabel* label_;
    RedozuLabel* value_;
};

}  // namespace ZireviDU
