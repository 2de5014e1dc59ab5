#pragma once

#include "ZireviDU/Widgets/Screens/System/SystemSectionFrame.h"

namespace ZireviDU {

class ProjectAdvisoryPanel;
class ReviewEvidenceHeader;
class SafetyReviewPanel;
class StorageTimelinePanel;
struct DashboardContext;
struct ReviewScreenServices;

// The Review and Evidence section: its header, then the recurring safety review, the storage
// evidence timeline and the project build/cache advisory, on one scrolling page.
class ReviewEvidencePage final : public SystemSectionFrame {
    Q_OBJECT
public:
    explicit ReviewEvidencePage(const ReviewScreenServices& services, QWidget* parent = nullptr);

    ReviewEvidenceHeader* header() const { return header_; }
    SafetyReviewPanel* safetyReview() const { return safetyReview_; }
    StorageTimelinePanel* timeline() const { return timeline_; }
    ProjectAdvisoryPanel* projectAdvisory() const { return projectAdvisory_; }

private:
    ReviewEvidenceHeader* header_;
    SafetyReviewPanel* safetyReview_;
    StorageTimelinePanel* timeline_;
    ProjectAdvisoryPanel* projectAdvisory_;
};

// The page the router shows for the Review and Evidence section.
QWidget* makeReviewEvidencePage(DashboardContext& context);

}  // namespace ZireviDU
