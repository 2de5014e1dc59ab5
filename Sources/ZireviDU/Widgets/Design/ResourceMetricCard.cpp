/*
 * Lays out one resource's labels and chart and fills them from `content_`. The constructor builds
 * the lasting parts once and calls `rebuild()`, which `setContent()` calls again for new data; the
 * labels are refilled in place and only the chart widget is replaced. The series size decides both
 * the pill and the kind of chart.
 */
#include "ZireviDU/Widgets/Design/ResourceMetricCard.h"

#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Widgets/Design/MetricCardParts.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/RedozuProgressBar.h"
#include "ZireviDU/Widgets/Design/StorageSparklineView.h"

#include <QVBoxLayout>

namespace ZireviDU {

namespace {

QString pillText(bool trend)
{
    const RedozuCopy copy(RedozuEnvironment::shared().language());
    return QString::fromStdString(trend ? copy.text({"Trend", "추세"}) : copy.text({"Now", "현재"}));
}

}  // namespace

ResourceMetricCard::ResourceMetricCard(ResourceMetricCardContent content, QWidget* parent)
    : RedozuCard(22, 1, false, parent), content_(std::move(content))
{
    QVBoxLayout* column = MetricCardParts::frame(this);
    title_ = new RedozuLabel(QString(), RedozuFontSpec::semibold(12), &RedozuDesign::Palette::ink3, this);
    pill_ = new RedozuPill(QString(), RedozuPillKind::safe, this);
    header_ = new MetricCardHeader(title_, pill_, this);
    column->addWidget(header_);
    value_ = MetricCardParts::valueLabel(QString(), this);
    column->addWidget(value_);
    // A holder with its own layout keeps the chart's place between value and subtitle while the
    // chart itself is replaced.
    chartHolder_ = new QWidget(this);
    auto* chartLayout = new QVBoxLayout(chartHolder_);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(chartHolder_);
    subtitle_ = new RedozuLabel(QString(), RedozuFontSpec::regular(12), &RedozuDesign::Palette::ink3, this);
    column->addWidget(subtitle_);
    column->addStretch(1);
    // Needs the parts above to exist, as it writes to them.
    rebuild();
    connect(&RedozuEnvironment::shared(), &RedozuEnvironment::changed, this, [this] {
        // Of the card's texts only the pill's are chosen here by language; the header is refreshed
        // after them, as the new word can be of another width.
        pill_->setText(pillText(content_.series.size() >= 2));
        header_->refresh();
    });
}

void ResourceMetricCard::setContent(ResourceMetricCardContent content)
{
    content_ = std::move(content);
    rebuild();
}

int ResourceMetricCard::preferredColumnWidth() const
{
    return header_->besideWidth() + MetricCardParts::frameChrome(this);
}

QString ResourceMetricCard::chartLabel(const ResourceMetricCardContent& content)
{
    // A label of blanks alone counts as missing, so the title stands in for it.
    const QString trimmed = content.seriesAccessibilityLabel.trimmed();
    return trimmed.isEmpty() ? content.title : trimmed;
}

QString ResourceMetricCard::chartValue(const ResourceMetricCardContent& content)
{
    const QString trimmed = content.seriesAccessibilityValue.trimmed();
    return trimmed.isEmpty() ? content.value : trimmed;
}

void ResourceMetricCard::rebuild()
{
    // One sample makes no line, so a series of 0 or 1 samples shows `progress` as a bar.
    const bool trend = content_.series.size() >= 2;
    title_->setText(content_.title);
    pill_->setText(pillText(trend));
    pill_->setKind(trend ? RedozuPillKind::caution : RedozuPillKind::safe);
    header_->refresh();
    value_->setText(content_.value);
    subtitle_->setText(content_.subtitle);
    // Null on the first call, where delete does nothing; later it also takes the old chart out of
    // the holder's layout, so the layout holds one chart at a time.
    delete chart_;
    if (trend) {
        auto* sparkline = new StorageSparklineView(content_.series, content_.tint, chartLabel(content_),
                                                   chartValue(content_), true, chartHolder_);
        sparkline->setFixedHeight(32);
        // 32 for the line plus 2 above and 2 below makes 36; the bar branch sets the margins back
        // to 0, since the holder outlives the chart.
        chartHolder_->layout()->setContentsMargins(0, 2, 0, 2);
        chart_ = sparkline;
    } else {
        chart_ = new RedozuProgressBar(content_.progress, content_.tint, chartHolder_);
        chartHolder_->layout()->setContentsMargins(0, 0, 0, 0);
    }
    chartHolder_->layout()->addWidget(chart_);
}

}  // namespace ZireviDU
