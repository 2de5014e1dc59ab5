#pragma once

#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/RedozuTint.h"

#include <vector>

class QVBoxLayout;

namespace ZireviDU {

class RedozuLabel;

struct DashboardPulseCardContent {
    QString title;
    QString value;
    QString subtitle;
    double progress = 0;
    QString badge;
    RedozuPillKind badgeKind = RedozuPillKind::neutral;
    RedozuTint tint = &RedozuDesign::Palette::accent;
    std::vector<double> series;  // recent samples, 0 to 1
};

// The compact metric card of the home strip: upper-case title (wrapping rather than cut) with a
// badge, a big value that shrinks to 75 % before it is cut, a subtitle on as many lines as it
// needs, and a 30-high sparkline (two samples or more) or a progress bar; at least 126 high.
class DashboardPulseCard : public RedozuCard {
    Q_OBJECT
public:
    explicit DashboardPulseCard(DashboardPulseCardContent content, QWidget* parent = nullptr);

    // Shows new figures in the same widgets, so focus and the reader's place survive a new sample;
    // only the chart is replaced, and only when the series crosses two samples (a sparkline kept
    // keeps its tint: the home strip's series card has a fixed one).
    void setContent(DashboardPulseCardContent content);
    const DashboardPulseCardContent& content() const { return content_; }
    QWidget* chart() const { return chart_; }

private:
    void showChart();

    DashboardPulseCardContent content_;
    RedozuLabel* title_ = nullptr;
    RedozuPill* badge_ = nullptr;
    RedozuLabel* value_ = nullptr;
    RedozuLabel* subtitle_ = nullptr;
    QVBoxLayout* chartSlot_ = nullptr;
    QWidget* chart_ = nullptr;
};

}  // namespace ZireviDU
