/*
 * Fills the coach panel with one card per recommendation and rebuilds those cards only when the
 * recommendations differ from the ones already shown. The constructor lays out the header and
 * pill, then registers refresh() with the services. Each refresh() fetches the current list,
 * compares it with recommendations_, and on a difference replaces the whole grid through
 * recommendationCard(). buttons_ is filled during that rebuild and follows the order of
 * recommendations_. A click leaves the panel through services_.select(), which receives the
 * section to open.
 */
#include "ZireviDU/Widgets/Screens/Review/SmartCleanupCoachPanel.h"

#include "ZireviDU/Widgets/Design/AdaptiveGrid.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Core/Review/ReviewEvidenceCopy.h"
#include "ZireviDU/Widgets/Screens/Review/AdvisorySectionHeader.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewCardParts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace ZireviDU {

namespace {

using namespace ReviewCardParts;
namespace Copy = ReviewEvidenceCopy;
using Palette = RedozuDesign::Palette;
using Kind = StorageRecommendation::Kind;

}  // namespace

SmartCleanupCoachPanel::SmartCleanupCoachPanel(ReviewScreenServices services, QWidget* parent)
    : RedozuCard(28, 1, false, parent), services_(services)
{
    setObjectName(QStringLiteral("smartCleanupCoachPanel"));
    const auto top = startAdvisoryPanel(*this, RedozuPillKind::safe);
    column_ = top.column;
    pill_ = top.pill;
    header_ = top.header;
    // Registered last because refresh() uses header_, pill_ and column_, which the lines above
    // set.
    services_.watch(this, [this] { refresh(); });
}

// The switch has no default label, so a compiler that checks enum switches can point out a kind
// added later. scanPrimer, or a value outside the enum, ends at the return below.
RedozuDesign::PaletteColor SmartCleanupCoachPanel::tint(Kind kind)
{
    switch (kind) {
    case Kind::lowDiskReview:
    case Kind::permissionGuide: return &Palette::caution;
    case Kind::duplicateReview:
    case Kind::cleanupReview: return &Palette::accent;
    case Kind::largeFileReview:
    case Kind::downloadsReview: return &Palette::heatmapMid;
    case Kind::scanPrimer: break;
    }
    return &Palette::safe;
}

QWidget* SmartCleanupCoachPanel::recommendationCard(const StorageRecommendation& recommendation)
{
    const RedozuDesign::PaletteColor colour = tint(recommendation.kind);
    RedozuCard* card = ReviewCardParts::card(20, 2, 14, 190);
    auto* layout = new QVBoxLayout(card);
    layout->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(iconTile(recommendation.systemImage, 16, 34, 12, colour, RedozuTint(colour).withOpacity(0.13, 0.2)),
                      0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    RedozuLabel* title = wrapping(RedozuFontSpec::semibold(14), &Palette::ink);
    title->setText(qText(recommendation.title));
    RedozuLabel* detail = wrapping(RedozuFontSpec::medium(11).monospaced(), colour);
    detail->setText(qText(recommendation.detail));
    texts->addWidget(title);
    texts->addWidget(detail);
    header->addLayout(texts, 1);
    layout->addLayout(header);
    RedozuLabel* body = wrapping(RedozuFontSpec::regular(12.5), &Palette::ink3);
    body->setText(qText(recommendation.body));
    layout->addWidget(body);
    layout->addStretch(1);
    QPushButton* button = actionButton("arrow.right");
    setButtonText(button, qText(recommendation.actionTitle));
    // Several recommendations may open the same section: each button says which one it acts on.
    button->setAccessibleDescription(title->sourceText());
    // Copied so that the click handler does not refer to the recommendation, whose vector is
    // replaced by a later refresh().
    const MacDashboardSection destination = recommendation.action.destination;
    connect(button, &QPushButton::clicked, this, [this, destination] { services_.select(destination); });
    layout->addWidget(button);
    buttons_.push_back(button);
    card->setAccessibleName(title->sourceText());
    return card;
}

void SmartCleanupCoachPanel::refresh()
{
    header_->setTexts(text(Copy::coachTitle), text(Copy::coachBody));
    pill_->setText(text(Copy::reviewFirst));
    auto next = services_.recommendations();
    // Free space is read again with every file written: a reading that changes no card (their
    // texts carry the language) leaves the cards, and a focused button among them, in place.
    if (grid_ != nullptr && next == recommendations_) {
        return;
    }
    recommendations_ = std::move(next);
    // The old buttons go away with the old grid, so their pointers are dropped before new cards
    // append theirs.
    buttons_.clear();
    if (grid_ != nullptr) {
        grid_->hide();
        // Deletion waits for the event loop, so a button whose click led here can finish its
        // signal. Until then hide() keeps the old grid from showing beside the new one.
        grid_->deleteLater();
    }
    grid_ = new AdaptiveGrid(220, 12);
    for (const StorageRecommendation& recommendation : recommendations_) {
        grid_->addTile(recommendationCard(recommendation));
    }
    column_->addWidget(grid_);
}

}  // namespace ZireviDU
