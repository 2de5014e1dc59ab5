#pragma once

#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewScreenServices.h"

#include <QStringList>

#include <optional>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace ZireviDU {

class AdvisorySectionHeader;
class AdaptiveGrid;
class RedozuLabel;
class RedozuPill;

// The Storage Evidence Timeline: one card per point of the timeline feed, in its order, so that
// estimates, Trash moves and freed space are never added into one total. A card whose point leads
// somewhere has a button that opens that section.
class StorageTimelinePanel final : public RedozuCard {
    Q_OBJECT
public:
    explicit StorageTimelinePanel(ReviewScreenServices services, QWidget* parent = nullptr);

    // The points shown, in order, and the open button of each (null for a point without one).
    const std::vector<StorageTrendTimeline::Point>& points() const { return points_; }
    const std::vector<QPushButton*>& openButtons() const { return buttons_; }

    // The open text of a section: "Open Cleanup Review", "정리 항목 검토 열기".
    static QString openTitle(MacDashboardSection section);

private:
    void refresh();
    QWidget* pointCard(const StorageTrendTimeline::Point& point);
    // Whether `shown` differs from the cards on screen only in their texts (same kinds, same
    // buttons), which then take the new texts in place.
    bool sameCardsAs(const QStringList& shown) const;
    void retext(const QStringList& shown);
    // What the cards of `points` show in the current language: their looks, texts and buttons.
    static QStringList shownTexts(const std::vector<StorageTrendTimeline::Point>& points);

    ReviewScreenServices services_;
    AdvisorySectionHeader* header_;
    RedozuPill* pill_;
    QVBoxLayout* column_;
    AdaptiveGrid* grid_ = nullptr;
    std::vector<StorageTrendTimeline::Point> points_;
    std::optional<QStringList> shown_;
    std::vector<QPushButton*> buttons_;
    struct CardTexts {
        RedozuLabel* title;
        RedozuLabel* body;
        RedozuLabel* detail;
    };
    std::vector<CardTexts> cardTexts_;  // one per card, in order
};

}  // namespace ZireviDU
