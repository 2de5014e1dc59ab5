#pragma once

#include "ZireviDU/Core/Appearance/RedozuDesign.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewScreenServices.h"

#include <vector>

class QPushButton;
class QVBoxLayout;

namespace ZireviDU {

class AdaptiveGrid;
class AdvisorySectionHeader;
class RedozuPill;

// The Smart Cleanup Coach of the home page: one card per recommendation of the coach (one to
// three, in its order), each with a button to the section where the matter is reviewed. Nothing
// is selected or cleaned from here.
class SmartCleanupCoachPanel final : public RedozuCard {
    Q_OBJECT
public:
    explicit SmartCleanupCoachPanel(ReviewScreenServices services, QWidget* parent = nullptr);

    const std::vector<StorageRecommendation>& recommendations() const { return recommendations_; }
    const std::vector<QPushButton*>& actionButtons() const { return buttons_; }

    static RedozuDesign::PaletteColor tint(StorageRecommendation::Kind kind);

private:
    void refresh();
    QWidget* recommendationCard(const StorageRecommendation& recommendation);

    ReviewScreenServices services_;
    AdvisorySectionHeader* header_;
    RedozuPill* pill_;
    QVBoxLayout* column_;
    AdaptiveGrid* grid_ = nullptr;
    std::vector<StorageRecommendation> recommendations_;
    std::vector<QPushButton*> buttons_;
};

}  // namespace ZireviDU
