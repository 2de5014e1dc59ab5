#pragma once

#include "ZireviDU/Widgets/Design/AdaptiveGrid.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"

namespace ZireviDU {

class RedozuLabel;

// A compact label-and-value tile: the label in small upper-case monospaced ink4, the value in
// 18-point monospaced ink, on a level-2 card of radius 16. Neither is ever cut: the label asks
// for its whole line and wraps between words only where a column is narrower, never narrower
// than its longest word; the value shrinks a little before it wraps. In a grid, a column gives
// the label its whole line.
class ScanRunnerStat : public RedozuCard, public AdaptiveGridTile {
    Q_OBJECT
public:
    ScanRunnerStat(const QString& label, const QString& value, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setValue(const QString& value);
    QString value() const;
    RedozuLabel* label() const { return label_; }

    // The label on one line and the value, with the card's padding.
    int preferredColumnWidth() const override;

private:
    RedozuLabel* label_;
    RedozuLabel* value_;
};

}  // namespace ZireviDU
