#pragma once

#include "ZireviDU/Widgets/Design/AdaptiveGrid.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuTint.h"

#include <vector>

namespace ZireviDU {

class MetricCardHeader;
class RedozuLabel;
class RedozuPill;

struct ResourceMetricCardContent {
    QString title;
    QString value;  // already formatted
    QString subtitle;
    double progress = 0;  // the bar while the series has fewer than two samples
    RedozuTint tint = &RedozuDesign::Palette::accent;
    std::vector<double> series;  // fractions, oldest first
    QString seriesAccessibilityLabel;
    QString seriesAccessibilityValue;
};

// One measured resource: title with a "Now" or "Trend" pill, the value, a progress bar (fewer
// than two samples) or a filled sparkline, and a subtitle on as many lines as it needs, on a
// level-1 card at least 126 high. Its title is never cut: in a grid it asks for a column wide
// enough for the title and pill on one line; narrower, the pill goes under the title. Rebuilt in
// place by `setContent()` on every new sample and on language changes.
class ResourceMetricCard : public RedozuCard, public AdaptiveGridTile {
    Q_OBJECT
public:
    explicit ResourceMetricCard(ResourceMetricCardContent content, QWidget* parent = nullptr);

    void setContent(ResourceMetricCardContent content);
    const ResourceMetricCardContent& content() const { return content_; }
    // The chart shown: a RedozuProgressBar or a StorageSparklineView.
    QWidget* chart() const { return chart_; }
    RedozuPill* pill() const { return pill_; }
    MetricCardHeader* header() const { return header_; }

    // The title and pill on one line, with the card's padding.
    int preferredColumnWidth() const override;

    // The chart's spoken label and value: the given texts trimmed, else the title and the value.
    static QString chartLabel(const ResourceMetricCardContent& content);
    static QString chartValue(const ResourceMetricCardContent& content);

private:
    void rebuild();

    ResourceMetricCardContent content_;
    RedozuLabel* title_;
    RedozuPill* pill_;
    MetricCardHeader* header_;
    RedozuLabel* value_;
    QWidget* chartHolder_;
    QWidget* chart_ = nullptr;
    RedozuLabel* subtitle_;
};

}  // namespace ZireviDU
