/*
 * Shows review cadence, storage timeline and project advice as three equal cards under a shared
 * header, each with a button leading to a section. The constructor builds the widgets once with
 * empty texts and registers refresh() with the services' watch(). On a change, refresh() asks the
 * services for fresh feeds and passes one set of values per card to show(), which also stores the
 * destination the card's button will use.
 */
#include "ZireviDU/Widgets/Screens/Review/ReviewEvidenceSummaryPanel.h"

#include "ZireviDU/Core/Appearance/DashboardStyle.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Widgets/Design/AdaptiveGrid.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Core/Review/ReviewEvidenceCopy.h"
#include "ZireviDU/Core/Review/ReviewEvidenceFeeds.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewCardParts.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewEvidenceHeader.h"
#include "ZireviDU/Widgets/Screens/Review/StorageTimelinePanel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>


namespace ZireviDU {

namespace {

using namespace ReviewCardParts;
namespace Copy = ReviewEvidenceCopy;
using Palette = RedozuDesign::Palette;
using Kind = StorageTrendTimeline::Point::Kind;

// Picks the colour for a timeline point by how much it asks of the user. The switch has no
// default, so a compiler can warn when a new kind is not listed; the kinds that break out, and any
// value outside the list, end up with the safe colour.
RedozuDesign::PaletteColor pointTint(Kind kind)
{
    switch (kind) {
    case Kind::lowDiskReminder:
    case Kind::movedToTrashPending: return &Palette::caution;
    case Kind::cleanupScanEstimate:
    case Kind::insightReviewOpportunity: return &Palette::accent;
    case Kind::currentStorage:
    case Kind::recoveredSpace: break;
    }
    return &Palette::safe;
}

}  // namespace

ReviewEvidenceSummaryPanel::ReviewEvidenceSummaryPanel(ReviewScreenServices services, QWidget* parent)
    : RedozuCard(28, 1, false, parent), services_(services)
{
    setObjectName(QStringLiteral("reviewEvidenceSummaryPanel"));
    setPadding(18);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(14);
    header_ = new ReviewEvidenceHeader(services_, true);
    column->addWidget(header_);
    auto* grid = new AdaptiveGrid(280, 12);
    for (Item& item : items_) {
        // The qualified name is needed: the new variable card hides the function card() from its
        // own initializer onwards.
        RedozuCard* card = ReviewCardParts::card(20, 2, 14, 198);
        auto* layout = new QVBoxLayout(card);
        layout->setSpacing(10);
        auto* top = new QHBoxLayout;
        top->setSpacing(10);
        // Symbol and colours are only a starting state; show() sets all three again.
        item.icon = iconTile("calendar.badge.clock", 15, 32, 11, &Palette::accent, &Palette::accentSoft);
        top->addWidget(item.icon, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        item.title = wrapping(RedozuFontSpec::semibold(13.8), &Palette::ink);
        item.body = wrapping(RedozuFontSpec::regular(12), &Palette::ink3);
        texts->addWidget(item.title);
        texts->addWidget(item.body);
        top->addLayout(texts, 1);
        layout->addLayout(top);
        // Pushes the button to the bottom edge, so buttons line up across cards of equal height
        // even when the texts differ in length.
        layout->addStretch(1);
        item.button = actionButton("arrow.right");
        layout->addWidget(item.button);
        // The pointer stays valid because items_ is a fixed array inside this panel. The handler
        // reads the destination at the time of the click, so show() can change where a button
        // leads without reconnecting it.
        Item* target = &item;
        connect(item.button, &QPushButton::clicked, this, [this, target] { services_.select(target->destination); });
        grid->addTile(card);
    }
    column->addWidget(grid);
    // This callback is the one place that runs refresh(). It is registered last because refresh()
    // uses header_ and the widgets of all three items.
    services_.watch(this, [this] { refresh(); });
}

void ReviewEvidenceSummaryPanel::show(Item& item, const QString& title, const QString& body, const char* symbol,
                                      RedozuDesign::PaletteColor tint, const QString& actionTitle,
                                      MacDashboardSection destination)
{
    item.title->setText(title);
    item.body->setText(body);
    item.icon->setSymbol(symbol);
    item.icon->setColor(tint);
    // The size and radius repeat those given to iconTile() in the constructor, so change both
    // places together or the tile will alter its shape on the first refresh.
    item.icon->setTile(32, 11, RedozuTint(tint).withOpacity(0.12, 0.18));
    setButtonText(item.button, actionTitle);
    // Two cards, or a card and the header, may open the same page under the same words: the
    // card's title says which of them this is.
    item.button->setAccessibleDescription(title);
    item.destination = destination;
    item.tint = tint;
}

// Rewrites all three cards from the current feeds. Every branch calls show() with a full set of
// values, so nothing is left over from the state a card was in before.
void ReviewEvidenceSummaryPanel::refresh()
{
    const RedozuCopy copy(language());
    header_->refresh();
    show(items_[0], text(Copy::reviewCadence), qText(copy.cleanupReviewCadenceStatus(services_.reviewStatus())),
         "calendar.badge.clock", &Palette::accent, text(Copy::openCleanupCandidates), MacDashboardSection::cleanup);

    // Kept in a local because told is a pointer obtained from this timeline and is read in the
    // branches below.
    const StorageTrendTimeline timeline = services_.timeline();
    // There are three cases: a point with an action leads to that action's destination, a point
    // without one leads to the evidence section, and no point at all shows the empty text. The
    // null test comes first, as the action can only be read from an existing point.
    if (const StorageTrendTimeline::Point* told = timeline.summaryPoint(); told != nullptr && told->action) {
        show(items_[1], text(Copy::timelineTitle), qText(copy.storageTimelinePointBody(*told)), "list.bullet.rectangle.fill",
             pointTint(told->kind), StorageTimelinePanel::openTitle(told->action->destination), told->action->destination);
    } else if (told != nullptr) {
        // A recorded move or recovery with nothing to act on here: the timeline shows it in full.
        show(items_[1], text(Copy::timelineTitle), qText(copy.storageTimelinePointBody(*told)), "list.bullet.rectangle.fill",
             pointTint(told->kind), text(Copy::openReviewEvidence), MacDashboardSection::reviewEvidence);
    } else {
        show(items_[1], text(Copy::timelineTitle), text(Copy::emptyTimelineBody), "list.bullet.rectangle.fill", &Palette::safe,
             text(Copy::openReviewEvidence), MacDashboardSection::reviewEvidence);
    }

    const DeveloperProjectAdvisorySummary summary = services_.projectSummary();
    if (!summary.opportunities.empty()) {
        std::int64_t total = 0;
        for (const auto& opportunity : summary.opportunities) {
            // Sizes are signed 64-bit values, and a plain addition past 9223372036854775807 would
            // be undefined behaviour, so the sum goes through the saturating helper.
            total = DashboardStyle::saturatingByteSum(total, opportunity.sizeBytes);
        }
        const std::string size = DashboardStyle::byteText(static_cast<std::uint64_t>(total), language());
        show(items_[2], text(Copy::projectTitle),
             qText(copy.dashboardReviewEvidenceProjectSummary(size, summary.projectCount(), summary.inactiveOrStaleCount())),
             "folder.badge.gearshape", &Palette::caution, text(Copy::openCleanupReview),
             ReviewEvidenceFeeds::destination(ReviewEvidenceFeeds::DeveloperProjectAdvisoryAction::openCleanupReview));
    } else {
        // With no opportunities the card turns to the safe colour and offers the folder settings
        // instead. Its text depends on whether the user has added any custom folders.
        show(items_[2], text(Copy::projectTitle),
             text(services_.hasCustomFolders() ? Copy::projectEmptyWithFolders : Copy::projectEmptyNoFolders),
             "folder.badge.gearshape", &Palette::safe, text(Copy::projectFolderSettings),
             ReviewEvidenceFeeds::destination(
                 ReviewEvidenceFeeds::DeveloperProjectAdvisoryAction::openProjectFolderSettings));
    }
}

}  // namespace ZireviDU
