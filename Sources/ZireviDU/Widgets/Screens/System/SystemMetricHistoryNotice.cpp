/*
 * Creates and updates a caution-coloured label that is shown only while the view model reports a
 * load failure for the metric history. make() returns it hidden, and each refresh() derives both
 * visibility and text from that failure.
 */
#include "ZireviDU/Widgets/Screens/System/SystemMetricHistoryNotice.h"

#include "ZireviDU/Core/Copy/StoredDataFaultCopy.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Screens/System/SystemSectionFrame.h"

namespace ZireviDU::SystemMetricHistoryNotice {

RedozuLabel* make(QWidget* parent)
{
    RedozuLabel* notice = SystemSectionFrame::paragraph(13, parent);
    notice->setObjectName(QStringLiteral("metricHistoryNotice"));
    notice->setColor(&RedozuDesign::Palette::caution);
    notice->hide();
    return notice;
}

void refresh(RedozuLabel& notice, const MacInsightsViewModel& insights, AppLanguage language)
{
    const auto& failure = insights.systemMetricHistoryLoadFailure();
    notice.setVisible(failure.has_value());
    // Without a failure the text is cleared too, so the hidden label keeps no old message.
    notice.setText(failure ? qText(StoredDataFaultCopy::systemMetricHistorySetAsideNotice(RedozuCopy(language), *failure)) : QString());
}

}  // namespace ZireviDU::SystemMetricHistoryNotice
