/*
 * Puts the review header and three panels into the column of a scrolling section frame. One
 * services value, made from the dashboard context, is passed to each part, so they all read the
 * same models.
 */
#include "ZireviDU/Widgets/Screens/Review/ReviewEvidencePage.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Screens/Review/ProjectAdvisoryPanel.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewEvidenceHeader.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewScreenServices.h"
#include "ZireviDU/Widgets/Screens/Review/SafetyReviewPanel.h"
#include "ZireviDU/Widgets/Screens/Review/StorageTimelinePanel.h"

#include <QVBoxLayout>

namespace ZireviDU {

ReviewEvidencePage::ReviewEvidencePage(const ReviewScreenServices& services, QWidget* parent)
    : SystemSectionFrame(parent, SystemSectionFrame::Framing::plain)
{
    setObjectName(QStringLiteral("reviewEvidenceSection"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column()->setSpacing(18);
    column()->setContentsMargins(0, 0, 0, 12);
    header_ = new ReviewEvidenceHeader(services, false);
    safetyReview_ = new SafetyReviewPanel(services);
    timeline_ = new StorageTimelinePanel(services);
    projectAdvisory_ = new ProjectAdvisoryPanel(services);
    column()->addWidget(header_);
    column()->addWidget(safetyReview_);
    column()->addWidget(timeline_);
    column()->addWidget(projectAdvisory_);
    // The stretch takes the spare height on a tall window, which keeps the panels together at the
    // top.
    column()->addStretch(1);
    // The header does not subscribe to anything itself, so the page refreshes its texts when the
    // environment changes.
    RedozuEnvironment::follow(this, [this] { header_->refresh(); });
}

QWidget* makeReviewEvidencePage(DashboardContext& context)
{
    return new ReviewEvidencePage(ReviewScreenServices::of(context));
}

}  // namespace ZireviDU
