#pragma once

#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewScreenServices.h"

#include <array>

class QPushButton;

namespace ZireviDU {

class AdvisorySectionHeader;
class ExclusiveChoices;
class RedozuLabel;
class RedozuPill;

// The Recurring Safety Review panel: the review cadence with its status and two buttons, the
// three review profiles, and what the latest cleans moved to the Trash against the space really
// freed. Its only effects are the three review preferences and the selected section.
class SafetyReviewPanel final : public RedozuCard {
    Q_OBJECT
public:
    explicit SafetyReviewPanel(ReviewScreenServices services, QWidget* parent = nullptr);

    AdvisorySectionHeader* header() const { return header_; }
    // Off, weekly, every 30 days.
    const std::array<QPushButton*, 3>& cadenceButtons() const { return cadence_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* markReviewedButton() const { return markReviewed_; }
    // Balanced, downloads, developer caches.
    const std::array<QPushButton*, 3>& profileRows() const { return profiles_; }
    QString statusText() const;
    QString movedText() const;
    QString recoveredText() const;

private:
    QWidget* makeCadenceCard();
    QWidget* makeProfileCard();
    QWidget* makeTrashCard();
    void refresh();

    ReviewScreenServices services_;
    AdvisorySectionHeader* header_;
    RedozuPill* pill_;
    RedozuLabel* cadenceTitle_ = nullptr;
    RedozuLabel* status_ = nullptr;
    std::array<QPushButton*, 3> cadence_{};
    QPushButton* open_ = nullptr;
    QPushButton* markReviewed_ = nullptr;
    RedozuLabel* profilesTitle_ = nullptr;
    RedozuPill* selectedPill_ = nullptr;
    std::array<QPushButton*, 3> profiles_{};
    ExclusiveChoices* cadenceChoices_ = nullptr;
    ExclusiveChoices* profileChoices_ = nullptr;
    std::array<RedozuCard*, 3> profileCards_{};
    std::array<std::array<RedozuLabel*, 3>, 3> profileTexts_{};
    RedozuLabel* trashTitle_ = nullptr;
    RedozuLabel* trashBody_ = nullptr;
    RedozuLabel* movedLabel_ = nullptr;
    RedozuLabel* moved_ = nullptr;
    RedozuLabel* recoveredLabel_ = nullptr;
    RedozuLabel* recovered_ = nullptr;
    RedozuLabel* warning_ = nullptr;
};

}  // namespace ZireviDU
