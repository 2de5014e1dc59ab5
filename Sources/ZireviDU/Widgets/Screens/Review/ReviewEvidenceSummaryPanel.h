#pragma once

#include "ZireviDU/Core/Appearance/RedozuDesign.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewScreenServices.h"

#include <array>

class QPushButton;

namespace ZireviDU {

class RedozuLabel;
class ReviewEvidenceHeader;
class SymbolView;

// The home page's compact view of the Review and Evidence section: the section header with its
// open button, then three items (review cadence, the first timeline point that leads somewhere,
// the project build/cache advice), each with a button to the section that acts on it. Reusable:
// the home page places it as it is.
class ReviewEvidenceSummaryPanel final : public RedozuCard {
    Q_OBJECT
public:
    explicit ReviewEvidenceSummaryPanel(ReviewScreenServices services, QWidget* parent = nullptr);

    struct Item {
        SymbolView* icon = nullptr;
        RedozuLabel* title = nullptr;
        RedozuLabel* body = nullptr;
        QPushButton* button = nullptr;
        MacDashboardSection destination = MacDashboardSection::dashboard;
        RedozuDesign::PaletteColor tint = &RedozuDesign::Palette::accent;
    };
    // Review, timeline, project.
    const std::array<Item, 3>& items() const { return items_; }
    ReviewEvidenceHeader* header() const { return header_; }

private:
    void refresh();
    void show(Item& item, const QString& title, const QString& body, const char* symbol,
              RedozuDesign::PaletteColor tint, const QString& actionTitle, MacDashboardSection destination);

    ReviewScreenServices services_;
    ReviewEvidenceHeader* header_;
    std::array<Item, 3> items_{};
};

}  // namespace ZireviDU
