/*
 * Shows a running scan as a card with a headline, a location line, a bar, four counts and a cancel
 * button. setProgress() stores the new value, moves the bar and calls applyTexts(), which rewrites
 * the remaining texts from progress_ and the shared environment. An environment change runs
 * applyTexts() too, so a new language needs no new progress value. The headline comes from the
 * caller and changes only through setMessage().
 */
#include "ZireviDU/Widgets/Design/ScanRunnerView.h"

#include "ZireviDU/Core/Appearance/DisplayText.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Widgets/Design/AdaptiveGrid.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuProgressBar.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/ScanRunnerStat.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZireviDU {

namespace {

// The phase words before the first location and once the scanner is done, and what the location
// line says while the list is prepared.
constexpr CopyText startingPhase{"Starting", "시작 중"};
constexpr CopyText finishingPhase{"Finishing", "마무리 중"};
constexpr CopyText preparingTheList{"Preparing the list", "목록 준비 중"};

}  // namespace

ScanRunnerView::ScanRunnerView(const QString& message, const CleanerCore::StorageScanProgress& progress,
                               std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent), progress_(progress), onCancel_(std::move(onCancel))
{
    auto* outer = new QVBoxLayout(this);
    // Equal stretches above and below keep the card in the vertical middle.
    outer->addStretch(1);
    card_ = new RedozuCard(28, 1, false, this);
    card_->setPadding(24);
    outer->addWidget(card_);
    outer->addStretch(1);

    auto* column = new QVBoxLayout(card_);
    column->setSpacing(18);
    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    auto* icon = new SymbolView("waveform.path.ecg.rectangle", 18, &RedozuDesign::Palette::accent, card_);
    icon->setTile(42, 16, &RedozuDesign::Palette::accentSoft);
    header->addWidget(icon, 0, Qt::AlignTop);
    auto* headings = new QVBoxLayout;
    headings->setSpacing(5);
    message_ = new RedozuLabel(message, RedozuFontSpec::semibold(18), &RedozuDesign::Palette::ink, card_);
    hint_ = new RedozuLabel(QString(), RedozuFontSpec::regular(11).monospaced(), &RedozuDesign::Palette::ink3, card_);
    headings->addWidget(message_);
    headings->addWidget(hint_);
    header->addLayout(headings, 1);
    cancel_ = new QPushButton(card_);
    cancel_->setMinimumHeight(32);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // An empty callback is allowed; the click then does nothing.
        if (onCancel_) {
            onCancel_();
        }
    });
    header->addWidget(cancel_, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* progressBlock = new QVBoxLayout;
    progressBlock->setSpacing(8);
    auto* locationLine = new QHBoxLayout;
    locationLine->setSpacing(8);
    visiting_ = new RedozuLabel(QString(), RedozuFontSpec::medium(10.5).monospaced().tracking(0.4), &RedozuDesign::Palette::ink4, card_);
    // Upper-casing affects only what is shown; phaseText() still returns the word as written.
    visiting_->setUppercase(true);
    auto* separator = new RedozuLabel(QStringLiteral("·"), RedozuFontSpec::regular(11).monospaced(), &RedozuDesign::Palette::ink4, card_);
    // Only the path gives way: it is cut in its middle, while the phase word and the caption take
    // their whole line (and wrap between words only in a line too narrow for them).
    location_ = new RedozuLabel(QString(), RedozuFontSpec::regular(11.5).monospaced(), &RedozuDesign::Palette::ink2, card_);
    location_->setSingleLine(Qt::ElideMiddle);
    caption_ = new RedozuLabel(QString(), RedozuFontSpec::medium(11).monospaced(), &RedozuDesign::Palette::ink3, card_);
    for (RedozuLabel* whole : {visiting_, separator, caption_}) {
        whole->setPrefersOneLine();
    }
    locationLine->addWidget(visiting_, 0, Qt::AlignBottom);
    locationLine->addWidget(separator, 0, Qt::AlignBottom);
    // The path has the only stretch factor in this line, so it takes the width the other three
    // labels leave.
    locationLine->addWidget(location_, 1, Qt::AlignBottom);
    locationLine->addWidget(caption_, 0, Qt::AlignBottom);
    progressBlock->addLayout(locationLine);
    // The bar and the texts read the same finer fraction, set together: an animated fill lags
    // behind its text, and further behind while the window is busy.
    bar_ = new RedozuProgressBar(progress.finerFractionCompleted, std::nullopt, card_);
    progressBlock->addWidget(bar_);
    column->addLayout(progressBlock);

    auto* grid = new AdaptiveGrid(124, 10, card_);
    // Taken by reference, so each new tile is stored in stats_ itself. The tiles start empty;
    // applyTexts() fills them by index.
    for (auto& stat : stats_) {
        stat = new ScanRunnerStat(QString(), QString(), grid);
        grid->addTile(stat);
    }
    column->addWidget(grid);
    // Registered after the labels, the button and the tiles exist, because applyTexts() writes
    // through all of those pointers.
    RedozuEnvironment::follow(this, [this] { applyTexts(); });
    // One element for assistive technology that contains its parts.
    RedozuAccessibility::group(card_, message);
}

void ScanRunnerView::setMessage(const QString& message)
{
    // The message is both the visible headline and the card's accessible name, so the two are set
    // together.
    message_->setText(message);
    RedozuAccessibility::group(card_, message);
}

void ScanRunnerView::setProgress(const CleanerCore::StorageScanProgress& progress)
{
    // An equal value changes nothing on screen, so repeated reports skip the text and icon work
    // below.
    if (progress == progress_) {
        return;
    }
    // Stored before applyTexts(), which reads progress_ and takes no argument.
    progress_ = progress;
    bar_->setFraction(progress.finerFractionCompleted);
    applyTexts();
}

// Returns the whole path, even while the label shows it cut in the middle.
QString ScanRunnerView::locationText() const { return location_->sourceText(); }

QString ScanRunnerView::phaseText() const { return visiting_->sourceText(); }

ScanRunnerView::Phase ScanRunnerView::phaseOf(const CleanerCore::StorageScanProgress& progress)
{
    // A folder decides first: with one set, the phase is visiting even at a fraction of 1.
    if (progress.currentURL) {
        return Phase::visiting;
    }
    // Without a folder: before the first one, or once the scanner has done its whole (the list
    // is being prepared then).
    if (progress.fractionCompleted >= 1) {
        return Phase::finishing;
    }
    // Between two folders the scan still counts as visiting: no folder and a finer fraction of
    // 0.004 give visiting, while exactly 0 gives starting.
    return progress.finerFractionCompleted > 0 ? Phase::visiting : Phase::starting;
}

QString ScanRunnerView::progressCaption() const { return caption_->sourceText(); }

// Rewrites the texts in full on each call and keeps no record of what changed, so it can run at
// any time after construction.
void ScanRunnerView::applyTexts()
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    const RedozuCopy copy(environment.language());
    // One number serves both the caption and the first tile, so the two cannot disagree: 37 gives
    // "37%" in the tile and goes into the caption as 37.
    const int percent = progress_.finerPercentage();
    const Phase phase = phaseOf(progress_);
    hint_->setText(qText(copy.scanRunnerHint()));
    cancel_->setText(qText(copy.cancelOperation()));
    // The colour and the pixel ratio are fixed in the pixmap, so the icon is made anew here to
    // follow the environment.
    cancel_->setIcon(QIcon(RedozuSymbols::pixmap("xmark", 14, environment.color(&RedozuDesign::Palette::ink),
                                                 devicePixelRatioF())));
    switch (phase) {
    case Phase::starting: visiting_->setText(qText(copy.text(startingPhase))); break;
    case Phase::visiting: visiting_->setText(qText(copy.scanRunnerVisiting())); break;
    case Phase::finishing: visiting_->setText(qText(copy.text(finishingPhase))); break;
    }
    if (progress_.currentURL) {
        // The home folder is shortened on the raw path and the result is escaped afterwards;
        // escaping first could change the characters the home folder is compared with.
        location_->setText(qText(DisplayText::escapedForDisplay(
            DisplayText::abbreviatingWithTilde(progress_.currentURL->path(), environment.homeDirectory()))));
    } else {
        // Without a folder, starting and visiting share the same preparing text; only finishing
        // speaks of the list.
        location_->setText(qText(phase == Phase::finishing ? copy.text(preparingTheList) : copy.scanRunnerPreparing()));
    }
    caption_->setText(qText(copy.scanRunnerProgress(percent)));
    // The order here fixes what stat(index) returns: 0 progress, 1 scanned, 2 candidates, 3
    // skipped. QString::number() adds no group separators, so 12345 stays "12345".
    const std::array<std::pair<std::string, QString>, 4> counts{{
        {copy.scanRunnerProgressLabel(), QString::number(percent) + QLatin1Char('%')},
        {copy.scanRunnerScannedLabel(), QString::number(progress_.completedItems)},
        {copy.scanRunnerCandidatesLabel(), QString::number(progress_.foundCandidates)},
        {copy.scanRunnerSkippedLabel(), QString::number(progress_.skippedItems)},
    }};
    for (std::size_t index = 0; index < stats_.size(); ++index) {
        // The label goes first because setValue() builds the tile's accessible name from the label
        // it finds.
        stats_[index]->setLabel(qText(counts[index].first));
        stats_[index]->setValue(counts[index].second);
    }
}

}  // namespace ZireviDU
