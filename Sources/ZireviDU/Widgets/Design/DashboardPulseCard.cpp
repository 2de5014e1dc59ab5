/*
 * Builds a metric card as a column of header, value, subtitle and a slot for one chart, then
 * refreshes it in place. The constructor and setContent both store the content first and end in
 * showChart, which reads the stored copy and decides between sparkline and progress bar. The
 * stretch after the slot takes the spare height, so the rows stay together at the top.
 */
#include "ZireviDU/Widgets/Design/DashboardPulseCard.h"

#include "ZireviDU/Widgets/Design/MetricCardParts.h"
#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuProgressBar.h"
#include "ZireviDU/Widgets/Design/StorageSparklineView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ZireviDU {
namespace {

// The bar sits a little lower than the sparkline, whose line needs the room above it.
constexpr int barTopSpacing = 4;

}  // namespace

DashboardPulseCard::DashboardPulseCard(DashboardPulseCardContent content, QWidget* parent)
    : RedozuCard(22, 1, false, parent), content_(std::move(content))
{
    QVBoxLayout* column = MetricCardParts::frame(this);
    auto* header = new QHBoxLayout;
    title_ = new RedozuLabel(content_.title, RedozuFontSpec::medium(10.5).monospaced().tracking(0.4),
                             &RedozuDesign::Palette::ink3, this);
    title_->setUppercase(true);
    header->addWidget(title_, 1, Qt::AlignBottom);
    badge_ = new RedozuPill(content_.badge, content_.badgeKind, this);
    header->addWidget(badge_, 0, Qt::AlignBottom);
    column->addLayout(header);
    value_ = MetricCardParts::valueLabel(content_.value, this);
    column->addWidget(value_);
    subtitle_ = new RedozuLabel(content_.subtitle, RedozuFontSpec::regular(12), &RedozuDesign::Palette::ink3, this);
    column->addWidget(subtitle_);
    chartSlot_ = new QVBoxLayout;
    chartSlot_->setSpacing(0);
    column->addLayout(chartSlot_);
    column->addStretch(1);
    showChart();
}

void DashboardPulseCard::setContent(DashboardPulseCardContent content)
{
    content_ = std::move(content);
    title_->setText(content_.title);
    badge_->setText(content_.badge);
    badge_->setKind(content_.badgeKind);
    value_->setText(content_.value);
    subtitle_->setText(content_.subtitle);
    showChart();
}

// Keeps the current chart if it is already of the needed kind, else swaps it. On the first call
// chart_ is null, both casts give null and a chart is created. Going from one sample to two
// replaces the bar with a sparkline; from two to three only updates the sparkline.
void DashboardPulseCard::showChart()
{
    const bool sparkline = content_.series.size() >= 2;
    if (auto* line = qobject_cast<StorageSparklineView*>(chart_); line != nullptr && sparkline) {
        line->setValues(content_.series);
        line->setAccessibleName(content_.title);
        line->setAccessibleDescription(content_.value);
        RedozuAccessibility::setValue(line, content_.value);
        return;
    }
    if (auto* bar = qobject_cast<RedozuProgressBar*>(chart_); bar != nullptr && !sparkline) {
        bar->setFraction(content_.progress);
        bar->setTint(content_.tint);
        return;
    }
    // Deleting the widget also takes it out of the slot's layout. Pointers obtained earlier from
    // chart() dangle from here on.
    delete chart_;
    if (sparkline) {
        auto* line = new StorageSparklineView(content_.series, content_.tint, content_.title, content_.value, true, this);
        line->setFixedHeight(30);
        chart_ = line;
    } else {
        chart_ = new RedozuProgressBar(content_.progress, content_.tint, this);
    }
    // The slot outlives its charts, so its top margin is set anew with each swap.
    chartSlot_->setContentsMargins(0, sparkline ? 0 : barTopSpacing, 0, 0);
    chartSlot_->addWidget(chart_);
}

}  // namespace ZireviDU
