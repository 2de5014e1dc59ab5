/*
 * Shows the recurring safety review as three cards: cadence, cleanup profile, and trash against
 * recovered space. The make functions build each card once and store pointers to the labels and
 * buttons whose content changes; refresh() then fills them from the preferences and the services'
 * feeds. A click on a cadence or profile writes the preference first and then calls refresh(), so
 * the stored value decides what appears selected. Changes made elsewhere arrive through the
 * services' watch().
 */
#include "ZireviDU/Widgets/Screens/Review/SafetyReviewPanel.h"

#include "ZireviDU/Core/Advice/CleanupReviewPreferencesStore.h"
#include "ZireviDU/Core/Advice/CleanupReviewProfile.h"
#include "ZireviDU/Core/Appearance/DashboardStyle.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Widgets/Design/AdaptiveGrid.h"
#include "ZireviDU/Widgets/Design/ExclusiveChoices.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/SideBySideOrStacked.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Core/Review/ReviewEvidenceCopy.h"
#include "ZireviDU/Widgets/Screens/Review/AdvisorySectionHeader.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewCardParts.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZireviDU {

namespace {

using namespace ReviewCardParts;
namespace Copy = ReviewEvidenceCopy;
using Palette = RedozuDesign::Palette;

// This array, cadenceNames and cadence_ share one index: position 1 is weekly, its name and its
// button. Reorder or extend them together, or a button will store a cadence other than the one it
// names.
constexpr std::array<CleanupReviewCadence, 3> cadences{CleanupReviewCadence::off, CleanupReviewCadence::weekly,
                                                       CleanupReviewCadence::monthly};
constexpr std::array<CopyText, 3> cadenceNames{Copy::cadenceOff, Copy::cadenceWeekly, Copy::cadenceMonthly};

// Passes a left click anywhere on a row to the row's button.
class RowClickForwarder final : public QObject {
public:
    RowClickForwarder(QAbstractButton* target, QObject* parent) : QObject(parent), target_(target) {}

protected:
    // Sees the events delivered to the row itself. Labels let mouse events pass up to their
    // parent, so a click on the texts arrives here, while the mark button handles its own clicks
    // and is not triggered a second time.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto* row = qobject_cast<QWidget*>(watched);
            // The release is delivered to the row where the press began, even when the pointer has
            // left it. Testing the position lets the user cancel: in a row 300 wide, a release at
            // x = 310 picks nothing.
            if (mouse->button() == Qt::LeftButton && row != nullptr && row->rect().contains(mouse->position().toPoint())) {
                // Uses click() so that the button emits clicked and runs the same handler as a
                // direct press or the keyboard.
                target_->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Not owned. The button must live as long as the filter can receive events, which holds here
    // because both belong to the row.
    QAbstractButton* target_;
};

// The title row of a card: an icon tile beside a title over a wrapping line.
QHBoxLayout* titleRow(SymbolView* tile, RedozuLabel* title, RedozuLabel* line)
{
    // Created without a parent; the caller's addLayout() takes ownership.
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    column->addWidget(title);
    column->addWidget(line);
    row->addLayout(column, 1);
    return row;
}

RedozuLabel* cardTitle()
{
    return wrapping(RedozuFontSpec::semibold(14.5), &Palette::ink);
}

// Makes a store over the window's preferences for each use, so the panel has no settings object of
// its own to keep up to date.
CleanupReviewPreferencesStore reviewPreferences(const ReviewScreenServices& services)
{
    return CleanupReviewPreferencesStore(services.state.preferences());
}

}  // namespace

SafetyReviewPanel::SafetyReviewPanel(ReviewScreenServices services, QWidget* parent)
    : RedozuCard(28, 1, false, parent), services_(services)
{
    setObjectName(QStringLiteral("safetyReviewPanel"));
    // Gives the panel its padding and its layout. This must happen once and before the grid is
    // added, as a widget can have only one top-level layout.
    const auto top = startAdvisoryPanel(*this, RedozuPillKind::safe);
    QVBoxLayout* column = top.column;
    pill_ = top.pill;
    header_ = top.header;
    auto* grid = new AdaptiveGrid(300, 12);
    grid->addTile(makeCadenceCard());
    grid->addTile(makeProfileCard());
    grid->addTile(makeTrashCard());
    column->addWidget(grid);
    // Registered after the cards are built, because refresh() uses the pointers the three make
    // functions store.
    services_.watch(this, [this] { refresh(); });
}

// Builds the cadence card: a title with the review status, one segment per cadence, and the two
// action buttons. The texts and the selected segment are left to refresh().
QWidget* SafetyReviewPanel::makeCadenceCard()
{
    RedozuCard* card = ReviewCardParts::card(20, 2, 14, 260);
    auto* column = new QVBoxLayout(card);
    column->setSpacing(12);
    cadenceTitle_ = cardTitle();
    status_ = wrapping(RedozuFontSpec::regular(12.2), &Palette::ink3);
    column->addLayout(titleRow(iconTile("calendar.badge.clock", 16, 34, 12, &Palette::accent, &Palette::accentSoft),
                               cadenceTitle_, status_));
    // Segments wrap onto two rows in a narrow card rather than cutting their names.
    auto* picker = new AdaptiveGrid(104, 6);
    cadenceChoices_ = new ExclusiveChoices(*picker);
    for (std::size_t index = 0; index < cadences.size(); ++index) {
        auto* segment = new VezaVeziveToolbarButton(QString(), false, 8);
        cadenceChoices_->add(segment);
        // The index is captured by value, since the loop variable is gone when the click comes.
        // Calling refresh() here updates the status line and segments at once, without relying on
        // the watch callback.
        connect(segment, &QPushButton::clicked, this, [this, index] {
            reviewPreferences(services_).setCadence(cadences[index]);
            refresh();
        });
        picker->addTile(segment);
        cadence_[index] = segment;
    }
    column->addWidget(picker);
    open_ = actionButton("checklist.checked");
    markReviewed_ = actionButton("checkmark.circle");
    connect(open_, &QPushButton::clicked, this, [this] { services_.select(MacDashboardSection::cleanup); });
    connect(markReviewed_, &QPushButton::clicked, this, [this] {
        // Stores the time of the click, which reviewStatus() reads again in the refresh() that
        // follows.
        reviewPreferences(services_).markReviewed(Platform::Date::now());
        refresh();
    });
    // Side by side while both fit the card's width, otherwise one above the other.
    auto* actions = new SideBySideOrStacked(0, 8);
    actions->addPart(open_, 1);
    actions->addPart(markReviewed_, 1);
    column->addWidget(actions);
    column->addStretch(1);
    return card;
}

// Builds one row per profile from a round mark and three lines of text. The mark is the actual
// control, and the row only passes clicks on to it.
QWidget* SafetyReviewPanel::makeProfileCard()
{
    RedozuCard* card = ReviewCardParts::card(20, 2, 14, 260);
    auto* column = new QVBoxLayout(card);
    column->setSpacing(12);
    // The title and the chosen profile's pill share a line while they fit, else the pill goes below.
    auto* header = new SideBySideOrStacked(0, 8, SideBySideOrStacked::Widths::natural);
    profilesTitle_ = cardTitle();
    selectedPill_ = new RedozuPill(QString(), RedozuPillKind::accent);
    header->addPart(profilesTitle_, 1);
    header->addPart(selectedPill_);
    column->addWidget(header);
    // The card is the group the profiles' choices are read in, named by its title.
    profileChoices_ = new ExclusiveChoices(*card);
    const auto& profiles = CleanupReviewProfile::builtIn();
    // Stops at the shorter of the two lists. With, say, four slots and five built-in profiles, the
    // fifth gets no row; with three profiles, the fourth slot stays unused. refresh() uses the
    // same double bound, so it touches only slots that were filled here.
    for (std::size_t index = 0; index < profiles.size() && index < profiles_.size(); ++index) {
        RedozuCard* row = ReviewCardParts::card(12, 2, 9);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setSpacing(10);
        auto* mark = new QPushButton;
        mark->setFlat(true);
        mark->setIconSize(QSize(16, 16));
        mark->setFixedSize(24, 24);
        profileChoices_->add(mark);
        rowLayout->addWidget(mark, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(3);
        // The order is name, summary, guardrail, and refresh() writes to these positions by
        // number.
        profileTexts_[index] = {wrapping(RedozuFontSpec::semibold(13), &Palette::ink),
                                wrapping(RedozuFontSpec::regular(11.5), &Palette::ink3),
                                wrapping(RedozuFontSpec::medium(11), &Palette::safe)};
        for (RedozuLabel* label : profileTexts_[index]) {
            texts->addWidget(label);
        }
        rowLayout->addLayout(texts, 1);
        // Copied out so the handler needs neither the loop index nor the profile list.
        const CleanupReviewProfileID id = profiles[index].id;
        connect(mark, &QPushButton::clicked, this, [this, id] {
            reviewPreferences(services_).selectProfile(id);
            refresh();
        });
        // The whole row picks the profile, not only its small mark.
        row->setCursor(Qt::PointingHandCursor);
        // The row is the parent of the filter, so the filter is deleted with it and needs no
        // clean-up of its own.
        row->installEventFilter(new RowClickForwarder(mark, row));
        column->addWidget(row);
        profiles_[index] = mark;
        profileCards_[index] = row;
    }
    column->addStretch(1);
    return card;
}

QWidget* SafetyReviewPanel::makeTrashCard()
{
    RedozuCard* card = ReviewCardParts::card(20, 2, 14, 260);
    auto* column = new QVBoxLayout(card);
    column->setSpacing(12);
    trashTitle_ = cardTitle();
    trashBody_ = wrapping(RedozuFontSpec::regular(12.2), &Palette::ink3);
    column->addLayout(titleRow(iconTile("trash.circle.fill", 16, 34, 12, &Palette::caution, &Palette::cautionSoft),
                               trashTitle_, trashBody_));
    auto* tiles = new AdaptiveGrid(132, 10);
    // Takes the label pointers by reference so that it can set the panel's members while building
    // the tile. Passed by value, movedLabel_ and the others would stay unset and refresh() would
    // fail on them.
    const auto tile = [](RedozuLabel*& label, RedozuLabel*& value, RedozuTint colour) {
        RedozuCard* result = ReviewCardParts::card(12, 3, 9);
        auto* layout = new QVBoxLayout(result);
        layout->setSpacing(5);
        label = wrapping(RedozuFontSpec::semibold(11), colour);
        value = wrapping(RedozuFontSpec::medium(16).monospaced(), &Palette::ink);
        layout->addWidget(label);
        layout->addWidget(value);
        return result;
    };
    tiles->addTile(tile(movedLabel_, moved_, &Palette::caution));
    tiles->addTile(tile(recoveredLabel_, recovered_, &Palette::safe));
    column->addWidget(tiles);
    warning_ = wrapping(RedozuFontSpec::medium(11.5), &Palette::caution);
    column->addWidget(warning_);
    column->addStretch(1);
    return card;
}

// Brings every text, selection and figure up to date. It creates no widgets and can therefore run
// any number of times; the labels are built empty, so all wording, including that which never
// depends on data, is set here to follow the language.
void SafetyReviewPanel::refresh()
{
    const AppLanguage shown = language();
    const RedozuCopy copy(shown);
    const auto preferences = reviewPreferences(services_);
    header_->setTexts(text(Copy::reviewTitle), text(Copy::reviewBody));
    pill_->setText(text(Copy::reviewPill));

    cadenceTitle_->setText(text(Copy::reviewCadence));
    cadenceChoices_->setHeading(text(Copy::reviewCadence));
    status_->setText(qText(copy.cleanupReviewCadenceStatus(services_.reviewStatus())));
    for (std::size_t index = 0; index < cadence_.size(); ++index) {
        setButtonText(cadence_[index], text(cadenceNames[index]));
        // Selection comes from the stored cadence and not from the button that was clicked.
        // Checked state and primary look use the same comparison, so they cannot disagree.
        cadence_[index]->setChecked(preferences.cadence() == cadences[index]);
        // The cast holds because makeCadenceCard() puts nothing but VezaVeziveToolbarButton
        // objects into cadence_. A different kind of button there would make it undefined
        // behaviour.
        static_cast<VezaVeziveToolbarButton*>(cadence_[index])->setPrimary(preferences.cadence() == cadences[index]);
    }
    setButtonText(open_, text(Copy::openCleanupCandidates));
    setButtonText(markReviewed_, text(Copy::markReviewed));

    profilesTitle_->setText(text(Copy::profilesTitle));
    profileChoices_->setHeading(text(Copy::profilesTitle));
    selectedPill_->setText(text(Copy::profilesPill));
    const auto& profiles = CleanupReviewProfile::builtIn();
    const auto& palette = RedozuEnvironment::shared().palette();
    for (std::size_t index = 0; index < profiles_.size() && index < profiles.size(); ++index) {
        const CleanupReviewProfile& profile = profiles[index];
        const bool selected = profile.id == preferences.selectedProfile().id;
        profileTexts_[index][0]->setText(qText(copy.cleanupReviewProfileName(profile)));
        profileTexts_[index][1]->setText(qText(copy.cleanupReviewProfileSummary(profile, services_.ignoredItemCount())));
        profileTexts_[index][2]->setText(qText(copy.cleanupReviewProfileGuardrail(profile)));
        // The mark is drawn again on each refresh, since its colour comes from the current palette
        // and its resolution from the screen the panel is on. The size of 16 matches the icon size
        // set in makeProfileCard().
        profiles_[index]->setIcon(QIcon(RedozuSymbols::pixmap(
            selected ? "checkmark.circle.fill" : "circle", 16,
            RedozuEnvironment::toQColor(selected ? palette.safe : palette.ink4), devicePixelRatioF())));
        // The mark has an icon but no text, so it borrows its name and description from the
        // labels. These lines must stay after the labels are set, or screen readers would get the
        // previous wording.
        profiles_[index]->setAccessibleName(profileTexts_[index][0]->sourceText());
        profiles_[index]->setAccessibleDescription(profileTexts_[index][1]->sourceText());
        profiles_[index]->setChecked(selected);
        // Level 2 is the level the row was built with; the chosen profile's row is raised to 3.
        profileCards_[index]->setFillLevel(selected ? 3 : 2);
    }

    trashTitle_->setText(text(Copy::trashTitle));
    trashBody_->setText(text(Copy::trashBody));
    movedLabel_->setText(text(Copy::movedTile));
    recoveredLabel_->setText(text(Copy::recoveredTile));
    // The conversion to unsigned expects a figure of zero or more: -1 would turn into
    // 18446744073709551615 and be shown as a huge size.
    moved_->setText(qText(DashboardStyle::byteText(static_cast<std::uint64_t>(services_.movedToTrashBytes()), shown)));
    recovered_->setText(
        qText(DashboardStyle::byteText(static_cast<std::uint64_t>(services_.actuallyRecoveredBytes()), shown)));
    warning_->setText(text(Copy::trashWarning));
}

// Reads back what the label holds instead of computing the status again, so the answer matches the
// last refresh(). The two getters below work the same way.
QString SafetyReviewPanel::statusText() const
{
    return status_->sourceText();
}

QString SafetyReviewPanel::movedText() const
{
    return moved_->sourceText();
}

QString SafetyReviewPanel::recoveredText() const
{
    return recovered_->sourceText();
}

}  // namespace ZireviDU
