#pragma once

#include "ZireviDU/Widgets/Design/PanelCard.h"

namespace ZireviDU {

class RedozuLabel;

// The small metric card: a titled card with one large monospaced value and a subtitle line.
// The Cleanup detail panel shows the selected size and the latest results with it, the insight
// action panel its own figures.
class CleanupMetricCard final : public PanelCard {
    Q_OBJECT

public:
    CleanupMetricCard(const QString& title, const QString& value, const QString& subtitle, QWidget* parent = nullptr);

    void setValues(const QString& title, const QString& value, const QString& subtitle);
    QString value() const;
    QString subtitle() const;

private:
    RedozuLabel* value_;
    RedozuLabel* subtitle_;
};

}  // namespace ZireviDU
