/*
 * Shows the points of the timeline feed as cards and changes as little as possible when new
 * figures arrive. refresh() turns the points into a flat list of strings and compares it with
 * shown_, the list behind the cards on screen. An equal list changes nothing, a list with the same
 * kinds and button texts goes through retext(), and any other list rebuilds the grid with
 * pointCard(). buttons_ and cardTexts_ run parallel to the cards, and retext() depends on that
 * shared order.
 */
#include "ZireviDU/Widgets/Screens/Review/StorageTimelinePanel.h"

#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Widgets/Design/AdaptiveGrid.h"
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

// What shownTexts() gives for each card: its kind, title, body, detail and button text.
enum ShownText : qsizetype { kindText, titleText, bodyText, detailText, buttonText, textsPerCard };

using namespace ReviewCardParts;
namespace Copy = ReviewEvidenceCopy;
using Palette = RedozuDesign::Palette;
using Kind = StorageTrendTimeline::Point::Kind;

struct KindLook {
    const char* symbol;
    RedozuDesign::PaletteColor tint;
};

// recoveredSpace leaves the switch and takes the look returned at the end, as would a value
// outside the enum. The symbols are string literals, so the returned pointer stays valid.
KindLook kindLook(Kind kind)
{
    switch (kind) {
    case Kind::currentStorage: return {"internaldrive", &Palette::safe};
    case Kind::lowDiskReminder: return {"exclamationmark.triangle.fill", &Palette::caution};
    case Kind::cleanupScanEstimate: return {"magnifyingglass.circle.fill", &Palette::accent};
    case Kind::insightReviewOpportunity: return {"list.bullet.rectangle.fill", &Palette::accent};
    case Kind::movedToTrashPending: return {"trash.circle.fill", &Palette::caution};
    case Kind::recoveredSpace: break;
    }
    return {"checkmark.circle.fill", &Palette::safe};
}

}  // namespace

StorageTimelinePanel::StorageTimelinePanel(ReviewScreenServices services, QWidget* parent)
    : RedozuCard(28, 1, false, parent), services_(services)
{
    setObjectName(QStringLiteral("storageTimelinePanel"));
    const auto top = startAdvisoryPanel(*this, RedozuPillKind::accent);
    column_ = top.column;
    pill_ = top.pill;
    header_ = top.header;
    // The callback runs refresh(), which needs header_, pill_ and column_, so it is registered
    // after they are set.
    services_.watch(this, [this] { refresh(); });
}

QString StorageTimelinePanel::openTitle(MacDashboardSection section)
{
    return qText(RedozuCopy(language()).smartCleanupOpenSectionCTA(section));
}

// Each point adds exactly textsPerCard strings, in the order of ShownText, so a text is found by
// arithmetic: the detail of the second card is at 1 * 5 + 3 = 8. A point without an action still
// adds an empty button text; leaving it out would shift every later card.
QStringList StorageTimelinePanel::shownTexts(const std::vector<StorageTrendTimeline::Point>& points)
{
    const RedozuCopy copy(language());
    QStringList texts;
    for (const StorageTrendTimeline::Point& point : points) {
        // The kind is stored as a number because it decides the symbol and tint, which a change of
        // texts alone cannot update.
        texts << QString::number(static_cast<int>(point.kind)) << qText(copy.storageTimelinePointTitle(point))
              << qText(copy.storageTimelinePointBody(point)) << qText(copy.storageTimelinePointDetail(point))
              << (point.action ? openTitle(point.action->destination) : QString());
    }
    return texts;
}

QWidget* StorageTimelinePanel::pointCard(const StorageTrendTimeline::Point& point)
{
    const RedozuCopy copy(language());
    const KindLook look = kindLook(point.kind);
    RedozuCard* card = ReviewCardParts::card(20, 2, 14, 210);
    card->setMinimumWidth(280);
    auto* layout = new QVBoxLayout(card);
    layout->setSpacing(10);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(new SymbolView(look.symbol, 14, look.tint), 0, Qt::AlignTop);
    RedozuLabel* title = wrapping(RedozuFontSpec::semibold(14), look.tint);
    title->setText(qText(copy.storageTimelinePointTitle(point)));
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);
    RedozuLabel* body = wrapping(RedozuFontSpec::regular(12.5), &Palette::ink3);
    body->setText(qText(copy.storageTimelinePointBody(point)));
    layout->addWidget(body);
    RedozuLabel* detail = wrapping(RedozuFontSpec::medium(11).monospaced(), &Palette::ink4);
    detail->setText(qText(copy.storageTimelinePointDetail(point)));
    layout->addWidget(detail);
    layout->addStretch(1);
    QPushButton* button = nullptr;
    if (point.action) {
        // Taken by value for the click handler, since points_ is replaced on each refresh().
        const MacDashboardSection destination = point.action->destination;
        button = actionButton("arrow.right");
        setButtonText(button, openTitle(destination));
        // Several cards may open the same section: each button says which card it belongs to.
        button->setAccessibleDescription(title->sourceText());
        connect(button, &QPushButton::clicked, this, [this, destination] { services_.select(destination); });
        layout->addWidget(button);
    }
    // A null is stored for a card without a button, which keeps the index of a card the same in
    // buttons_, cardTexts_ and points_.
    buttons_.push_back(button);
    cardTexts_.push_back({title, body, detail});
    card->setAccessibleName(title->sourceText());
    return card;
}

// Compares the two parts retext() cannot change: the kind, which sets the look, and the button
// text. With three cards both lists hold 15 strings and the loop starts at 0, 5 and 10, reading
// offsets 0 and 4 from each start.
bool StorageTimelinePanel::sameCardsAs(const QStringList& shown) const
{
    // Equal sizes mean equal numbers of cards, and they keep the indexing of *shown_ below within
    // range.
    if (!shown_ || shown_->size() != shown.size() || grid_ == nullptr)
        return false;
    for (qsizetype card = 0; card < shown.size(); card += textsPerCard) {
        if (shown[card + kindText] != (*shown_)[card + kindText] ||
            shown[card + buttonText] != (*shown_)[card + buttonText])
            return false;
    }
    return true;
}

// Call only after sameCardsAs() has accepted the same list: the loop runs over the existing cards
// and reads `shown` without checking its length.
void StorageTimelinePanel::retext(const QStringList& shown)
{
    for (std::size_t index = 0; index < cardTexts_.size(); ++index) {
        const qsizetype first = static_cast<qsizetype>(index) * textsPerCard;
        const CardTexts& texts = cardTexts_[index];
        texts.title->setText(shown[first + titleText]);
        texts.body->setText(shown[first + bodyText]);
        texts.detail->setText(shown[first + detailText]);
        // The card's layout made the card the parent of its title label, so the parent found here
        // is the widget whose accessible name pointCard() set.
        if (QWidget* card = texts.title->parentWidget())
            card->setAccessibleName(texts.title->sourceText());
        if (buttons_[index] != nullptr)
            buttons_[index]->setAccessibleDescription(texts.title->sourceText());
    }
}

void StorageTimelinePanel::refresh()
{
    header_->setTexts(text(Copy::timelineTitle), text(Copy::timelineBody));
    pill_->setText(text(Copy::reviewFirst));
    // Stored before the comparisons, so points() gives the latest reading even when the cards stay
    // as they are.
    points_ = services_.timeline().points;
    // The current figures move with every file written: a reading the cards show alike (their
    // sizes rounded as shown) leaves them, and a focused button among them, in place.
    QStringList shown = shownTexts(points_);
    // shown_ is empty as an optional until the first run, so a first reading without points still
    // differs from it and passes on to the code below.
    if (shown_ == shown) {
        return;
    }
    // New figures on the same cards change their texts only: the cards and their buttons stay, so
    // a button a person has tabbed to keeps the focus while the free space moves.
    if (sameCardsAs(shown)) {
        retext(shown);
        // Moved only after retext() has read the list.
        shown_ = std::move(shown);
        return;
    }
    shown_ = std::move(shown);
    buttons_.clear();
    cardTexts_.clear();
    if (grid_ != nullptr) {
        grid_->hide();
        grid_->deleteLater();
        // Reset here because the return for an empty feed skips the creation of a new grid, and
        // the old one is already due for deletion.
        grid_ = nullptr;
    }
    if (points_.empty()) {
        return;  // the header alone: no placeholder card
    }
    grid_ = new AdaptiveGrid(300, 12);
    for (const StorageTrendTimeline::Point& point : points_) {
        grid_->addTile(pointCard(point));
    }
    column_->addWidget(grid_);
}

}  // namespace ZireviDU
