#pragma once

#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuTint.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewScreenServices.h"

#include <vector>

class QPushButton;
class QVBoxLayout;

namespace ZireviDU {

class AdvisorySectionHeader;
class RedozuLabel;
class RedozuPill;

// The project build and cache advisory: what the latest scan found in the user's project
// folders (size, projects, older ones, the first three findings with what to check), or how to
// get such evidence. Advisory only: its buttons open Cleanup or Settings.
class ProjectAdvisoryPanel final : public RedozuCard {
    Q_OBJECT
public:
    explicit ProjectAdvisoryPanel(ReviewScreenServices services, QWidget* parent = nullptr);

    // Size, projects and older hints; empty without findings.
    std::vector<QString> metricValues() const;
    std::size_t findingRowCount() const { return findingRows_; }
    QString emptyBody() const;
    QPushButton* openReviewButton() const { return openReview_; }
    QPushButton* openSettingsButton() const { return openSettings_; }

private:
    void refresh();
    QWidget* metricTile(CopyText label, const QString& value, const std::string& symbol, RedozuTint tint);
    QWidget* findingRow(const DeveloperProjectAdvisoryOpportunity& opportunity);
    QWidget* emptyCard(bool hasFolders);

    ReviewScreenServices services_;
    AdvisorySectionHeader* header_;
    RedozuPill* pill_;
    QWidget* content_ = nullptr;
    QVBoxLayout* contentSlot_;
    std::vector<RedozuLabel*> metricValues_;
    std::size_t findingRows_ = 0;
    RedozuLabel* emptyBody_ = nullptr;
    RedozuLabel* guardrail_;
    QPushButton* openReview_;
    QPushButton* openSettings_;
};

}  // namespace ZireviDU
