#pragma once

class QVBoxLayout;
class QWidget;
class QString;

namespace ZireviDU {

class RedozuCard;
class RedozuLabel;

// What the two metric cards (the home strip's pulse card and the system screens' metric card)
// share: the level-1 card frame with its column, and the big value line.
namespace MetricCardParts {

// Padding 15, full width, at least 126 high, and a column with spacing 10.
QVBoxLayout* frame(RedozuCard* card);
// 26-point semibold monospaced ink on one line, shrinking to 75 % before it is cut.
RedozuLabel* valueLabel(const QString& value, QWidget* parent);

}  // namespace MetricCardParts
}  // namespace ZireviDU
