/*
 * Builds a metric card once, in its constructor, from the content it is given: a header with title
 * and badge, the value, a subtitle, then a chart. The data decides which kind of chart appears,
 * and chart_ points at whichever was made.
 */
#include "ZireviDU/Design/DashboardPulseCard.h"

#include "ZireviDU/Design/MetricCardParts.h"
#include "ZireviDU/Design/RedozuLabel.h"
#include "ZireviDU/Design/RedozuProgressBar.h"
#include "ZireviDU/Design/StorageSparklineView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ZireviDU {

DashboardPulseCard::DashboardPulseCard(DashboardPulseCardContent content, QWidget* parent)
    : RedozuCard(22, 1, false, parent), content_(std::move(content))
{
    QVBoxLayout* column = MetricCardParts::frame(this);
    auto* header = new QHBoxLayout;
    auto* title = new RedozuLabel(content_.title, RedozuFontSpec::medium(10.5).monospaced().tracking(0.4),
                                  &RedozuDesign::Palette::ink3, this);
    title->setUppercase(true);
    title->setSingleLine();
    // The title takes the spare width and stays on one line, so a long title gives way before the
    // badge does.
    header->addWidget(title, 1, Qt::AlignBottom);
    header->addWidget(new RedozuPill(content_.badge, content_.badgeKind, this), 0, Qt::AlignBottom);
    column->addLayout(header);
    column->addWidget(MetricCardParts::valueLabel(content_.value, this));
    auto* subtitle = new RedozuLabel(content_.subtitle, RedozuFontSpec::regular(12), &RedozuDesign::Palette::ink3, this);
    subtitle->setMaximumLines(2);
    column->addWidget(subtitle);
    // A trend needs two points; with none or one the card shows the progress figure instead.
    if (content_.series.size() >= 2) {
        auto* sparkline = new StorageSparklineView(content_.series, content_.tint, content_.title, content_.value, true, this);
        sparkline->setFixedHeight(30);
        chart_ = sparkline;
        column->addWidget(sparkline);
    } else {
        column->addSpacing(4);
        chart_ = new RedozuProgressBar(content_.progress, content_.tint, this);
        column->addWidget(chart_);
    }
    // The stretch takes up extra height, keeping the content at the top of a taller card.
    column->addStretch(1);
}

}  // namespace ZireviDU
