/*
 * Shows a card for each kind of stored data that was set aside and not yet seen, and hides itself
 * when there is none. Signals from the view model, the settings record and the root state schedule
 * a rebuild. The rebuild first marks as seen what the selected page says itself, then asks
 * pending() what is left and makes the cards afresh. What was seen is remembered as a copy of the
 * faults for the history, a count for the settings files, and a flag each for the snooze list and
 * the metric history. The dismiss button updates these same fields and runs the same rebuild, so
 * pending() alone decides what shows.
 */
#include "ZireviDU/Widgets/Screens/Home/StoredDataNotice.h"

#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Copy/StoredDataFaultCopy.h"
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Cleanup/CleanupIgnoreStore.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "ZireviDU/State/Preferences/SettingsProblemRecord.h"
#include "ZireviDU/Widgets/Design/FocusLanding.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/ReadingOrder.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLinkButton.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistoryFaultNotice.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupWidgets.h"
#include "ZireviDU/Widgets/Screens/Cleanup/SettingsSetAsideNotice.h"

#include <QVBoxLayout>

namespace ZireviDU {
namespace {

AppLanguage language()
{
    return RedozuEnvironment::shared().language();
}

// The pages that say a kind of set-aside data themselves: Cleanup Review the history and the
// settings above its content, and the snooze list in its detail column.
bool pageSaysCleanupData(MacDashboardSection section)
{
    return section == MacDashboardSection::cleanup;
}

bool pageSaysMetricHistory(MacDashboardSection section)
{
    return section == MacDashboardSection::system || section == MacDashboardSection::cpuAnalysis ||
           section == MacDashboardSection::memoryAnalysis;
}

// A card titled by the page that shows what it says.
PanelCard* setAsideCard(MacDashboardSection page, const QString& objectName, const std::string& text, QWidget* parent)
{
    const RedozuCopy copy(language());
    auto* card = new PanelCard(qText(copy.macDashboardSectionTitle(page)), "exclamationmark.triangle",
                               &RedozuDesign::Palette::caution, parent);
    card->setObjectName(objectName);
    card->bodyLayout()->addWidget(CleanupWidgets::wrappingLabel(qText(text), RedozuFontSpec::regular(13),
                                                                &RedozuDesign::Palette::caution, card));
    return card;
}

}  // namespace

StoredDataNotice::StoredDataNotice(DashboardContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("storedDataNotice"));
    // Without dependencies these pointers stay null. Later code allows for that, directly or, for
    // the settings card, through the count that pending() returned.
    if (const VarOzezuroDashboardDependencies* dependencies = context_.dependencies) {
        cleanup_ = dependencies->cleanerViewModel;
        insights_ = dependencies->insightsViewModel;
        settings_ = dependencies->settingsProblems;
        snoozeList_ = dependencies->ignoreStore;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    cards_ = new QVBoxLayout;
    cards_->setSpacing(12);
    column->addLayout(cards_);
    dismiss_ = new RedozuLinkButton(QString(), {}, this);
    dismiss_->setObjectName(QStringLiteral("storedDataNoticeDismiss"));
    column->addWidget(dismiss_, 0, Qt::AlignLeft);
    connect(dismiss_, &QPushButton::clicked, this, &StoredDataNotice::dismiss);

    const auto changed = [this] { pendingRebuild_.schedule(); };
    if (cleanup_ != nullptr) {
        connect(cleanup_, &CleanerViewModel::isAuditLogLoadedChanged, this, changed);
    }
    if (settings_ != nullptr) {
        connect(settings_, &SettingsProblemRecord::changed, this, changed);
    }
    // The section decides which data the page says itself, and the first-run state decides whether
    // the page counts at all, so a change of either can add or remove cards.
    connect(&context_.state, &DashboardRootState::selectedSectionChanged, this, changed);
    connect(&context_.state, &DashboardRootState::macOnboardingCompletedChanged, this, changed);
    // Hidden until a rebuild finds at least one card; from then on rebuild() sets the visibility
    // from the card count.
    hide();
    // Also in a new language: the cards are made again in it.
    RedozuEnvironment::follow(this, [this] { rebuild(); });
}

// Compares what the stores report now with the seen fields and changes neither, so it can be asked
// at any time.
StoredDataNotice::Pending StoredDataNotice::pending() const
{
    Pending pending;
    // Compared by value and not by a flag: faults that differ from those already seen bring the
    // card back.
    if (cleanup_ != nullptr && !cleanup_->historyFaults().isEmpty() && cleanup_->historyFaults() != seenHistory_) {
        pending.history = cleanup_->historyFaults();
    }
    // The count of all problems is returned, not just the new ones: with 2 seen and 3 recorded the
    // result is 3, and the card is given the whole list. With 3 seen and 3 recorded it stays 0 and
    // no card is made.
    if (settings_ != nullptr && settings_->problems().size() > seenSettings_) {
        pending.settings = settings_->problems().size();
    }
    if (snoozeList_ != nullptr && snoozeList_->loadFault() && !seenSnoozeList_) {
        pending.snoozeList = snoozeList_->loadFault();
    }
    if (insights_ != nullptr && insights_->systemMetricHistoryLoadFailure() && !seenMetricHistory_) {
        pending.metricHistory = insights_->systemMetricHistoryLoadFailure();
    }
    return pending;
}

void StoredDataNotice::acknowledgeSeenOnPage()
{
    // During the first run the selected section is not yet what the person reads, so nothing may
    // be marked as seen on its account.
    if (!context_.state.isMacOnboardingCompleted()) {
        return;
    }
    const MacDashboardSection section = context_.state.selectedSection();
    if (pageSaysCleanupData(section)) {
        // Taken anew at each rebuild while the section is selected, so a fault that arrives while
        // the person is on that page is left to the page as well.
        seenHistory_ = cleanup_ != nullptr ? cleanup_->historyFaults() : CleanupHistoryFaults{};
        seenSettings_ = settings_ != nullptr ? settings_->problems().size() : 0;
        // Its detail column says it (the view model's message) until the next snooze is saved.
        seenSnoozeList_ = true;
    }
    if (pageSaysMetricHistory(section)) {
        seenMetricHistory_ = true;
    }
}

void StoredDataNotice::rebuild()
{
    // This run covers whatever change was scheduled, also when dismiss() or a new language called
    // it directly.
    pendingRebuild_.settle();
    // Must come before pending(), or the notice would repeat what the page below it already says.
    acknowledgeSeenOnPage();
    // takeAt() hands over the layout item, and deleting that item does not delete its widget. The
    // card is a child of the notice, so it has to be deleted on its own, and first, while the item
    // can still name it.
    while (QLayoutItem* item = cards_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const Pending shown = pending();
    const AppLanguage shownLanguage = language();
    if (shown.history) {
        cards_->addWidget(new CleanupHistoryFaultNotice(*shown.history, shownLanguage, this));
    }
    if (shown.settings > 0) {
        cards_->addWidget(new SettingsSetAsideNotice(settings_->problems(), shownLanguage, this));
    }
    const RedozuCopy copy(shownLanguage);
    if (shown.snoozeList) {
        cards_->addWidget(setAsideCard(MacDashboardSection::cleanup, QStringLiteral("snoozeListSetAsideNotice"),
                                       StoredDataFaultCopy::snoozeListSetAsideNotice(copy, *shown.snoozeList), this));
    }
    if (shown.metricHistory) {
        cards_->addWidget(setAsideCard(MacDashboardSection::system, QStringLiteral("metricHistorySetAsideNotice"),
                                       StoredDataFaultCopy::systemMetricHistorySetAsideNotice(copy, *shown.metricHistory),
                                       this));
    }
    // The button is made without a title, so this gives it one and keeps it in the current
    // language.
    dismiss_->setText(qText(frameText(shownLanguage, FrameCopy::ok)));
    setVisible(cards_->count() > 0);
}

// Only rebuild() fills the layout, and it adds nothing but widgets, so the list holds no null
// entries.
QList<QWidget*> StoredDataNotice::shownCards() const
{
    QList<QWidget*> cards;
    for (int index = 0; index < cards_->count(); ++index) {
        cards << cards_->itemAt(index)->widget();
    }
    return cards;
}

void StoredDataNotice::dismiss()
{
    // Put away from the keyboard, the notice hands the focus to what follows it.
    QWidget* next = dismiss_->hasFocus() ? ReadingOrder::nextTabStop(*window(), dismiss_, true) : nullptr;
    // The fields are set before rebuild(), which then finds nothing pending and hides the notice.
    if (cleanup_ != nullptr) {
        seenHistory_ = cleanup_->historyFaults();
    }
    seenSettings_ = settings_ != nullptr ? settings_->problems().size() : 0;
    seenMetricHistory_ = true;
    seenSnoozeList_ = true;
    rebuild();
    // next is null when the button did not hold the focus, so a focus elsewhere is left where it
    // is. The visibility is checked after the rebuild, as that may have changed what can take the
    // focus.
    if (next != nullptr && next->isVisible()) {
        FocusLanding::land(*next);
    }
}

}  // namespace ZireviDU
