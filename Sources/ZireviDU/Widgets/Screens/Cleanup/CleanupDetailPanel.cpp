/*
 * Keeps the column beside the cleanup list up to date: the selection and its move button, the
 * preview, the last clean's result, and cards that open to history, scan settings and scan
 * evidence. Changes in the models mark the parts they affect and schedule a refresh. The refresh
 * rewrites short texts in place, builds marked parts anew and puts each where its predecessor
 * stood. Content of the opening cards is built when they open, and history can go to a separate
 * surface instead of its card. While the panel is idle, the selection and result parts are hidden.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupDetailPanel.h"

#include "Platform/Foundation/FileURL.h"
#include "ZireviDU/Core/Cleanup/CleanFailureCopy.h"
#include "ZireviDU/Core/Cleanup/CleanNoticeCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"
#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuLinkButton.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"
#include "ZireviDU/Widgets/Design/NoticeSlot.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Widgets/Design/ResultAttention.h"
#include "ZireviDU/Widgets/Design/RedozuSymbols.h"
#include "ZireviDU/Widgets/Design/SkippedItemsDetailList.h"
#include "ZireviDU/Widgets/Design/StorageAccessPanel.h"
#include "ZireviDU/Core/Advice/StoragePermissionAdvisor.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/LanguagePicker.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanFailureList.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupExportActions.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupFilePanels.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistoryPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistorySurface.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupImpactReportPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupMetricCard.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupPreviewPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupWidgets.h"
#include "ZireviDU/Widgets/Screens/Cleanup/RestoreCenterPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/ScanEvidencePanels.h"
#include "ZireviDU/Widgets/Screens/Cleanup/ScanSettingsPanels.h"
#include "ZireviDU/State/Access/CustomScanFolderStore.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"

#include <QFile>
#include <QScrollBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZireviDU {
namespace {

using Palette = RedozuDesign::Palette;
namespace Decisions = CleanupScreenDecisions;

const RedozuTint systemBlue = RedozuTint::system(RedozuContrast::SystemColor::blue);
const RedozuTint systemGreen = RedozuTint::system(RedozuContrast::SystemColor::green);
const RedozuTint systemRed = RedozuTint::system(RedozuContrast::SystemColor::red);

// Asked afresh at each use, so whatever is built or rewritten after a language change comes out in
// the new language.
AppLanguage language()
{
    return RedozuEnvironment::shared().language();
}

// A card title of one long word (German compounds at the largest text size) shrinks a little
// before it wraps, so the narrow column need not grow for it.
void shrinkTitlesBeforeWrapping(QWidget* root)
{
    // findChildren leaves out the widget it is called on, so a root that is itself a card, as the
    // Finder notice is, has to be added by hand.
    QList<PanelCard*> cards = root->findChildren<PanelCard*>();
    if (auto* card = qobject_cast<PanelCard*>(root)) {
        cards.prepend(card);
    }
    for (PanelCard* card : cards) {
        CleanupWidgets::shrinkBeforeWrapping(*card->titleLabel());
    }
}

// Cards inside a disclosure card keep less padding, so the narrow column has room for text.
QWidget* withNestedPadding(QWidget* content)
{
    // Just the cards directly inside the content are changed; a card nested deeper keeps its own
    // padding.
    for (PanelCard* card : content->findChildren<PanelCard*>(QString(), Qt::FindDirectChildrenOnly)) {
        card->setPadding(12);
    }
    shrinkTitlesBeforeWrapping(content);
    return content;
}

// Puts `replacement` where `current` stood (or at `position` when there was none).
void replaceIn(QVBoxLayout* layout, QWidget*& current, QWidget* replacement, int position)
{
    shrinkTitlesBeforeWrapping(replacement);
    if (current != nullptr) {
        // The old widget stays in the layout until it is really deleted, so its index is still
        // good and the new one goes in right before it. Hiding it first keeps the two from showing
        // together. With deleteLater, a handler still running inside the old widget does not lose
        // its object under it.
        position = layout->indexOf(current);
        current->hide();
        current->deleteLater();
    }
    current = replacement;
    layout->insertWidget(position, replacement);
}

}  // namespace

CleanupDetailPanel::CleanupDetailPanel(CleanupScreenServices services, CleanupExportActions& exports, Actions actions,
                                       QWidget* parent, CleanupHistorySurface* historySurface)
    : QScrollArea(parent),
      services_(services),
      exports_(exports),
      actions_(std::move(actions)),
      historySurface_(historySurface)
{
    setObjectName(QStringLiteral("cleanupDetailPanel"));
    RedozuScrollArea::makeClear(*this);
    // A bar that is always there keeps the width left for the text from changing as cards open and
    // close.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The page beside it sets its width (see CleanupSectionPage::columns).
    setMinimumWidth(leastWidth);
    // The widgets must exist before anything refreshes them, so building comes first, then the
    // connections, and last a first refresh that fills in the empty texts.
    build();
    bindSources();
    RedozuEnvironment::follow(this, [this] {
        // The built parts hold texts in the language they were made with, so a change of
        // environment marks all of them. The header texts need no mark, as every refresh writes
        // them.
        previewDirty_ = resultsDirty_ = historyDirty_ = settingsDirty_ = evidenceDirty_ = accessDirty_ = true;
        shownPreview_.reset();
        scheduleRefresh();
    });
    refreshNow();
}

// Makes the widgets that last as long as the panel, mostly without text, which refreshHeader and
// refreshSelection supply. The preview, results, impact report, access panel and Finder notice are
// not made here: their refresh methods put them in the column and later replace them.
void CleanupDetailPanel::build()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("cleanupDetailContent"));
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(20, 20, 20, 20);
    column_->setSpacing(14);

    auto* header = new QWidget(content);
    QVBoxLayout* headerColumn = CleanupWidgets::column(header, 4);
    headerColumn->setContentsMargins(0, 0, 0, 2);
    title_ = new RedozuLabel(QString(), RedozuFontSpec::bold(20), &Palette::ink, header);
    title_->setHeading();
    CleanupWidgets::shrinkBeforeWrapping(*title_);
    // wrappingLabel hands back a more general type, and this cast relies on the object being a
    // RedozuLabel. The same holds for the error label below.
    guidance_ = static_cast<RedozuLabel*>(
        CleanupWidgets::wrappingLabel(QString(), RedozuFontSpec::regular(13), &Palette::ink3, header));
    headerColumn->addWidget(title_);
    headerColumn->addWidget(guidance_);
    column_->addWidget(header);

    selectionMetric_ = new CleanupMetricCard(QString(), QString(), QString(), content);
    column_->addWidget(selectionMetric_);
    moveButton_ = new VezaVeziveToolbarButton(QString(), true, 15, content);
    moveButton_->setSystemImage(QStringLiteral("trash"));
    connect(moveButton_, &QPushButton::clicked, this, [this] {
        // An action that was not supplied leaves the press without effect.
        if (actions_.requestCleanSelected) {
            actions_.requestCleanSelected();
        }
    });
    column_->addWidget(moveButton_);

    const CleanupScreenCopy copy(language());
    const QString openDetails = qText(copy.text(CleanupText::openDetails));
    // With a history surface the card is no more than a switch: its builder gives no content, and
    // the connection below sends the history to the surface as the card opens and closes.
    historyCard_ = new DetailDisclosureCard(QString(), openDetails, "clock.arrow.circlepath", &Palette::accent,
                                            [this]() -> QWidget* {
                                                return historySurface_ != nullptr
                                                           ? nullptr
                                                           : withNestedPadding(buildHistoryContent());
                                            },
                                            content);
    if (historySurface_ != nullptr) {
        connect(historyCard_, &DetailDisclosureCard::expandedChanged, this,
                [this](bool expanded) { showHistoryOnSurface(expanded); });
    }
    settingsCard_ = new DetailDisclosureCard(QString(), openDetails, "slider.horizontal.3", &Palette::accent,
                                             [this] { return withNestedPadding(buildSettingsContent()); }, content);
    evidenceCard_ = new DetailDisclosureCard(QString(), openDetails, "info.circle", systemBlue,
                                             [this] { return withNestedPadding(buildEvidenceContent()); }, content);
    error_ = static_cast<RedozuLabel*>(
        CleanupWidgets::wrappingLabel(QString(), RedozuFontSpec::regular(15), systemRed, content));
    error_->setObjectName(QStringLiteral("cleanupError"));
    // The history and the Restore Center open from the top of the column, one click from the
    // review's first screen, above the selection's cards.
    column_->insertWidget(column_->indexOf(header) + 1, historyCard_);
    column_->addWidget(settingsCard_);
    column_->addWidget(evidenceCard_);
    // This reaches the titles that exist now. Parts put in the column later get the same treatment
    // from replaceIn, and contents of the opening cards from withNestedPadding.
    shrinkTitlesBeforeWrapping(content);
    column_->addWidget(error_);
    reviewDetails_ = reviewResultDetailsLink(language(), content);
    // The list is looked up at the moment of the press, since each rebuild of the results makes
    // another one and a result without failures has none.
    connect(reviewDetails_, &QPushButton::clicked, this, [this] {
        if (failureList_ != nullptr)
            failureList_->reveal();
    });
    column_->addWidget(reviewDetails_);
    // The stretch takes up spare height, so a short column stays at the top and its cards are not
    // pulled apart.
    column_->addStretch(1);
    RedozuScrollArea::setClearContent(*this, content);
}

void CleanupDetailPanel::bindSources()
{
    CleanerViewModel& viewModel = services_.viewModel;
    // Connects each listed signal of one source so that it sets the given flag and schedules a
    // refresh. A null flag is for parts that every refresh writes anyway, where there is nothing
    // to mark.
    const auto connectAll = [this](auto* source, const auto& changes, bool CleanupDetailPanel::*flag) {
        for (auto change : changes) {
            connect(source, change, this, [this, flag] {
                if (flag != nullptr) {
                    this->*flag = true;
                }
                scheduleRefresh();
            });
        }
    };
    using Model = void (CleanerViewModel::*)();
    connectAll(&viewModel, std::initializer_list<Model>{&CleanerViewModel::selectionPreviewChanged}, &CleanupDetailPanel::previewDirty_);
    // The count, the bytes and the error text are rewritten by every refresh, so these signals
    // just have to cause one.
    connectAll(&viewModel, std::initializer_list<Model>{&CleanerViewModel::selectedCountChanged, &CleanerViewModel::selectedBytesChanged,
                            &CleanerViewModel::errorMessageChanged},
               nullptr);
    // The audit log counts here too: the impact report comes from it, and the last clean's figures
    // are worked out with that report at hand.
    connectAll(&viewModel, std::initializer_list<Model>{&CleanerViewModel::lastCleanResultChanged, &CleanerViewModel::auditEntriesChanged},
               &CleanupDetailPanel::resultsDirty_);
    connectAll(&viewModel, std::initializer_list<Model>{&CleanerViewModel::lastCleanResultChanged, &CleanerViewModel::lastRestoreResultChanged,
                            &CleanerViewModel::auditEntriesChanged, &CleanerViewModel::isAuditLogLoadedChanged},
               &CleanupDetailPanel::historyDirty_);
    // The settings take their enabled or disabled state when they are built, so a new phase means
    // building them again. The scan export in the evidence depends on the phase in the same way.
    connectAll(&viewModel, std::initializer_list<Model>{&CleanerViewModel::phaseChanged}, &CleanupDetailPanel::settingsDirty_);
    connectAll(&viewModel, std::initializer_list<Model>{&CleanerViewModel::phaseChanged, &CleanerViewModel::reportChanged},
               &CleanupDetailPanel::evidenceDirty_);
    connectAll(&viewModel, std::initializer_list<Model>{&CleanerViewModel::reportChanged},
               &CleanupDetailPanel::accessDirty_);
    // The insights model, the folder store and the actions may each be absent. Then their signals
    // are not connected, and the methods below check for null before using them.
    if (MacInsightsViewModel* insights = services_.insightsViewModel) {
        connectAll(insights, std::initializer_list<void (MacInsightsViewModel::*)()>{&MacInsightsViewModel::auditEntriesChanged, &MacInsightsViewModel::isAuditLogLoadedChanged},
                   &CleanupDetailPanel::historyDirty_);
    }
    if (CustomScanFolderStore* folders = services_.customFolders) {
        connectAll(folders, std::initializer_list<void (CustomScanFolderStore::*)()>{&CustomScanFolderStore::foldersChanged, &CustomScanFolderStore::lastErrorMessageChanged},
                   &CleanupDetailPanel::settingsDirty_);
        // The access panel depends on how many folders there are but not on the store's error
        // text, so it listens to one signal fewer than the settings do.
        connectAll(folders, std::initializer_list<void (CustomScanFolderStore::*)()>{&CustomScanFolderStore::foldersChanged},
                   &CleanupDetailPanel::accessDirty_);
    }
    connectAll(&services_.state, std::initializer_list<void (DashboardRootState::*)()>{&DashboardRootState::scanModeChanged}, &CleanupDetailPanel::settingsDirty_);
    // Whether the move button is enabled depends on the section on screen, and refreshSelection
    // works that out on every refresh.
    connectAll(&services_.state, std::initializer_list<void (DashboardRootState::*)()>{&DashboardRootState::selectedSectionChanged}, nullptr);
    connectAll(&services_.workflow, std::initializer_list<void (DashboardWorkflow::*)()>{&DashboardWorkflow::cleanupPhaseChanged, &DashboardWorkflow::insightPhaseChanged},
               &CleanupDetailPanel::settingsDirty_);
    if (DashboardActions* actions = services_.actions) {
        connectAll(actions, std::initializer_list<void (DashboardActions::*)()>{&DashboardActions::finderRevealNoticeChanged}, nullptr);
    }
}

void CleanupDetailPanel::scheduleRefresh()
{
    pendingRefresh_.schedule();
}

// The order matters. The impact report is placed by the preview's position, so the preview comes
// before the results. The link to the failed items depends on the list that refreshResults may
// just have made or dropped, so it comes after them.
void CleanupDetailPanel::refreshNow()
{
    pendingRefresh_.settle();
    refreshHeader();
    refreshSelection();
    refreshPreview();
    refreshResults();
    refreshDisclosure(historyCard_, historyDirty_);
    refreshDisclosure(settingsCard_, settingsDirty_);
    refreshDisclosure(evidenceCard_, evidenceDirty_);
    refreshAccessPanel();
    // A preview made a moment ago knows nothing of the idle state, so visibility is set after
    // refreshPreview and on every refresh.
    for (QWidget* selectionPart : {static_cast<QWidget*>(selectionMetric_), static_cast<QWidget*>(moveButton_), preview_}) {
        selectionPart->setVisible(!idle_);
    }
    const auto& error = services_.viewModel.errorMessage();
    error_->setVisible(error.has_value());
    error_->setText(error ? qText(CleanNoticeCopy::notice(RedozuCopy(language()), *error,
                                                          services_.viewModel.noticeRefusal()))
                          : QString());
    refreshReviewDetailsLink();
    refreshNotice();
}

// These texts belong to widgets that are never rebuilt, so they are written again each time; that
// is how a change of language reaches them.
void CleanupDetailPanel::refreshHeader()
{
    const CleanupScreenCopy copy(language());
    title_->setText(qText(copy.text(CleanupText::detailTitle)));
    guidance_->setText(qText(copy.text(CleanupText::detailGuidance)));
    moveButton_->setText(qText(copy.text(CleanupText::moveSelected)));
    moveButton_->setAccessibleName(moveButton_->text());
    const QString openDetails = qText(copy.text(CleanupText::openDetails));
    historyCard_->setTitle(qText(copy.text(CleanupText::historyCardTitle)));
    settingsCard_->setTitle(qText(copy.text(CleanupText::scanSettingsTitle)));
    evidenceCard_->setTitle(qText(copy.text(CleanupText::evidenceTitle)));
    for (DetailDisclosureCard* card : {historyCard_, settingsCard_, evidenceCard_}) {
        card->setDetailsTitle(openDetails);
        // The three buttons show the same words, so the card's title goes in front of them to tell
        // the buttons apart when they are spoken.
        card->disclosureButton()->setAccessibleName(card->title() + QStringLiteral(", ") + openDetails);
    }
}

void CleanupDetailPanel::refreshSelection()
{
    const CleanupScreenCopy copy(language());
    const CleanerViewModel& viewModel = services_.viewModel;
    selectionMetric_->setValues(qText(copy.text(CleanupText::selectedMetricTitle)),
                                qText(copy.bytes(viewModel.selectedBytes())),
                                qText(copy.copy.selectedSubtitle(viewModel.selectedCount())));
    // The button depends on three things together: the cleanup section being the one selected, the
    // number of selected items, and whether the model is busy.
    moveButton_->setEnabled(Decisions::canCleanCleanupSelection(
        services_.state.selectedSection() == MacDashboardSection::cleanup, viewModel.selectedCount(),
        viewModel.isBusy()));
}

void CleanupDetailPanel::refreshPreview()
{
    const auto& preview = services_.viewModel.selectionPreview();
    // The preview is compared by value as well as by flag. It is rebuilt when either says so, and
    // a refresh caused by something else leaves the panel on screen untouched.
    if (!previewDirty_ && shownPreview_ == preview) {
        return;
    }
    previewDirty_ = false;
    shownPreview_ = preview;
    // The place below the move button matters for the first preview alone; later ones take the
    // spot of the one before.
    replaceIn(column_, preview_, new CleanupPreviewPanel(preview, language(), widget()), column_->indexOf(moveButton_) + 1);
}

void CleanupDetailPanel::holdNotices(NoticeSlot& notices)
{
    notices.setContentsMargins(0, 0, 0, 0);
    // The slot goes in at the very top, above the title. Other parts find their places with
    // indexOf at the time they are inserted, so the shift by one does not upset them. The slot has
    // no margins of its own because the column already has them.
    notices.placeIn(*column_, 0);
}

void CleanupDetailPanel::bringLastCleanIntoView()
{
    // A clean may have ended with its refresh still waiting, so the panel is brought up to date
    // before the result card is looked for.
    refreshNow();
    auto* card = widget()->findChild<QWidget*>(QStringLiteral("lastCleanMetric"));
    // With no such card, or with a hidden one, as while the panel is idle, the scroll position is
    // left alone.
    if (card == nullptr || !card->isVisible()) {
        return;
    }
    RedozuScrollArea::showWhole(*card);
}

// Builds two separate areas from the same report: the last clean's result above the history card,
// and the impact report below the preview. Each is swapped in whole, so neither keeps a card from
// an earlier clean.
void CleanupDetailPanel::refreshResults()
{
    if (!resultsDirty_) {
        return;
    }
    resultsDirty_ = false;
    const CleanupScreenCopy copy(language());
    const CleanerViewModel& viewModel = services_.viewModel;
    auto* area = new QWidget(widget());
    area->setObjectName(QStringLiteral("cleanupResults"));
    QVBoxLayout* cards = CleanupWidgets::column(area, 14);
    // Cleans logged from another source do not count here: the report is asked for with the
    // cleanup dashboard's entries in mind, and it may be absent.
    const auto report =
        Decisions::latestCleanupImpactReport(viewModel.auditEntries(), CleanerCore::CleanupAuditSource::cleanupDashboard);
    if (const auto& result = viewModel.lastCleanResult()) {
        const auto figures = Decisions::lastCleanFigures(*result, report);
        auto* card = new CleanupMetricCard(qText(copy.copy.lastCleanTitle(report)), qText(copy.bytes(figures.bytes)),
                                           qText(copy.copy.lastCleanSubtitle(figures.succeeded, figures.failed, report)), area);
        card->setObjectName(QStringLiteral("lastCleanMetric"));
        // Where the moved items can be put back, one click from the result.
        if (CleanerCore::CleanupRestoreCenterSnapshot::make(*result).trashMovedItemCount() >= 1) {
            auto* hint = CleanupWidgets::wrappingLabel(qText(copy.text(CleanupText::cleanResultRestoreHint)),
                                                       RedozuFontSpec::regular(13), &Palette::ink3, card);
            hint->setObjectName(QStringLiteral("lastCleanRestoreHint"));
            card->bodyLayout()->addWidget(hint);
        }
        addFailedItems(*card, *card->bodyLayout(), *result);
        cards->addWidget(card);
    }
    // The idle state is read here, at build time, and not by the visibility loop in refreshNow.
    // That is why setIdle marks the results.
    area->setVisible(cards->count() > 0 && !idle_);
    // What this run's clean did stands first, in view without scrolling, above the history.
    replaceIn(column_, results_, area, column_->indexOf(historyCard_));

    // The before-and-after report of the latest logged clean follows the selection's preview.
    auto* impactArea = new QWidget(widget());
    impactArea->setObjectName(QStringLiteral("cleanupImpact"));
    QVBoxLayout* impactCards = CleanupWidgets::column(impactArea, 14);
    if (report) {
        impactCards->addWidget(new CleanupImpactReportPanel(*report, language(), impactArea));
    }
    // With no report, an empty hidden area is still put in place. It takes the earlier report off
    // the screen and holds the spot for the next one.
    impactArea->setVisible(report.has_value() && !idle_);
    replaceIn(column_, impact_, impactArea, column_->indexOf(preview_) + 1);
}

// The items the latest clean did not move, each with its reason, under the result's figures.
void CleanupDetailPanel::addFailedItems(QWidget& card, QBoxLayout& body, const CleanerCore::CleanResult& result)
{
    // The old list belongs to a card about to be replaced, so it is let go first. After a result
    // without failures the pointer stays null, which hides the link to the details.
    failureList_ = nullptr;
    if (result.failedItems.empty()) {
        return;
    }
    failureList_ = new CleanFailureList(result.failedItems, language(), &card);
    body.addWidget(failureList_);
}

// "Review the result details" beside the notice of a clean that left items behind leads to them.
void CleanupDetailPanel::refreshReviewDetailsLink()
{
    reviewDetails_->setText(qText(CleanFailureCopy::reviewResultDetails(RedozuCopy(language()))));
    reviewDetails_->setAccessibleName(reviewDetails_->text());
    // The link needs a notice to stand beside, a list to lead to and a panel that is not idle. If
    // one of these is lacking, it is hidden.
    reviewDetails_->setVisible(services_.viewModel.errorMessage().has_value() && failureList_ != nullptr && !idle_);
}

// Renews the content of one opening card when its flag is set. The history card gets two more
// things on every refresh: its visibility, and the busy state of the Restore Center inside it.
void CleanupDetailPanel::refreshDisclosure(DetailDisclosureCard* card, bool& dirty)
{
    if (card == historyCard_) {
        const CleanerViewModel& viewModel = services_.viewModel;
        card->setVisible(hasHistory());
        // A change of busy state alone does not mark the history, so it is passed to the Restore
        // Center already there. When the history is marked, the rebuild reads the busy state
        // itself.
        if (RestoreCenterPanel* center = restoreCenter(); center != nullptr && !dirty) {
            center->setBusy(viewModel.isBusy());
        }
    }
    if (!dirty) {
        return;
    }
    // The flag is cleared even for a closed card, because its content will be built from current
    // data when it opens.
    dirty = false;
    if (!card->isExpanded()) {
        return;
    }
    // Here the card has no content of its own to renew, so the surface is filled directly and the
    // card is not closed and opened.
    if (card == historyCard_ && historySurface_ != nullptr) {
        showHistoryOnSurface(true);
        return;
    }
    // Closing and opening the card makes it call its builder again, which is how its content is
    // renewed.
    card->setExpanded(false);
    card->setExpanded(true);
}

// The history card shows when at least one of three things holds: something moved to the Trash is
// on record, there is a restore result, or either log has an entry. A last clean that moved one
// item is therefore enough while both logs are still empty.
bool CleanupDetailPanel::hasHistory() const
{
    const CleanerViewModel& viewModel = services_.viewModel;
    const auto combined = Decisions::combinedAuditEntries(
        viewModel.auditEntries(), services_.insightsViewModel ? services_.insightsViewModel->auditEntries()
                                                              : std::vector<CleanerCore::CleanupAuditEntry>{});
    const auto snapshot = Decisions::cleanupHistoryRestoreCenterSnapshot(viewModel.lastCleanResult(), combined);
    return snapshot.trashMovedItemCount() >= 1 || viewModel.lastRestoreResult().has_value() || !combined.empty();
}

void CleanupDetailPanel::setIdle(bool idle)
{
    if (idle == idle_) {
        return;
    }
    idle_ = idle;
    // The visibility of the result areas is set as they are built, so they have to be built again
    // for the new state to show.
    resultsDirty_ = true;
    refreshNow();
}

// Needs a history surface; the callers check for one. The result card is looked up twice on
// purpose: first the old card, which gives up its attention before its content is replaced, then
// the new one, which receives it. Either may be absent.
void CleanupDetailPanel::showHistoryOnSurface(bool expanded)
{
    // The restore's result stays where the person reads it as the history is made again (its
    // entry is written after the result is shown).
    const ResultAttention attention = ResultAttention::release(qobject_cast<PanelCard*>(lastRestoreCard()));
    historySurface_->setContent(expanded ? buildHistoryContent() : nullptr);
    attention.handTo(qobject_cast<PanelCard*>(lastRestoreCard()));
    if (expanded) {
        // The history has just been built from current data, so the mark is dropped to spare the
        // next refresh from building it again.
        historyDirty_ = false;
    }
}

QWidget* CleanupDetailPanel::historyContent() const
{
    return historySurface_ != nullptr ? historySurface_->content() : historyCard_->content();
}

// Found anew on each call and not kept, since the panel goes away with the content it sits in
// whenever the history is rebuilt.
RestoreCenterPanel* CleanupDetailPanel::restoreCenter() const
{
    QWidget* content = historyContent();
    return content != nullptr ? content->findChild<RestoreCenterPanel*>() : nullptr;
}

QWidget* CleanupDetailPanel::lastRestoreCard() const
{
    QWidget* content = historyContent();
    return content != nullptr ? content->findChild<QWidget*>(QStringLiteral("lastRestoreMetric")) : nullptr;
}

void CleanupDetailPanel::setRestoreCenterSelectedIDs(const std::unordered_set<std::string>& ids)
{
    // The choice is kept here as well as passed on, so it outlives the Restore Center: the next
    // one built starts with the same items selected, even if none exists now.
    restoreSelectedIDs_ = ids;
    if (RestoreCenterPanel* center = restoreCenter()) {
        center->setSelectedIDs(ids);
    }
}

// Makes the history from the model's present state, for the card or the surface alike. The content
// has no parent yet, so whoever calls this must give it one. A missing insights model counts as an
// empty log.
QWidget* CleanupDetailPanel::buildHistoryContent()
{
    const CleanupScreenCopy copy(language());
    const CleanerViewModel& viewModel = services_.viewModel;
    MacInsightsViewModel* insights = services_.insightsViewModel;
    const auto combined = Decisions::combinedAuditEntries(
        viewModel.auditEntries(), insights ? insights->auditEntries() : std::vector<CleanerCore::CleanupAuditEntry>{});
    auto* content = new QWidget;
    QVBoxLayout* column = CleanupWidgets::column(content, 12);
    auto snapshot = Decisions::cleanupHistoryRestoreCenterSnapshot(viewModel.lastCleanResult(), combined);
    // The Restore Center is left out when nothing was moved to the Trash. The snapshot is moved
    // into it, so it must not be read afterwards.
    if (snapshot.trashMovedItemCount() >= 1) {
        auto* center = new RestoreCenterPanel(std::move(snapshot), language(), services_.homeDirectory,
                                              {actions_.setRestoreSelected, [this](const std::string& path) { reveal(path); },
                                               actions_.restore},
                                              content);
        center->setSelectedIDs(restoreSelectedIDs_);
        center->setBusy(viewModel.isBusy());
        column->addWidget(center);
    }
    if (const auto& restore = viewModel.lastRestoreResult()) {
        auto* card = new CleanupMetricCard(
            qText(copy.text(CleanupText::lastRestoreTitle)), qText(copy.bytes(restore->restoredBytes())),
            qText(copy.copy.lastRestoreSubtitle(static_cast<std::int64_t>(restore->restoredItems.size()),
                                             static_cast<std::int64_t>(restore->failedItems.size()))),
            content);
        card->setObjectName(QStringLiteral("lastRestoreMetric"));
        column->addWidget(card);
    }
    // The history counts as loading until both logs are in; an absent insights model is not waited
    // for.
    const bool loading = !viewModel.isAuditLogLoaded() || (insights != nullptr && !insights->isAuditLogLoaded());
    column->addWidget(new CleanupHistoryPanel(
        combined, loading, language(),
        [this](CleanerCore::ScanResultExportFormat format, CleanerCore::ReportExportPrivacyMode privacyMode) {
            // The export gets a function that reads both logs when it is called, and not the
            // entries listed here, so what it writes is not tied to the moment the panel was
            // built.
            exports_.exportAuditLog(
                [this] {
                    return Decisions::combinedAuditEntries(
                        services_.viewModel.auditEntries(),
                        services_.insightsViewModel ? services_.insightsViewModel->auditEntries()
                                                    : std::vector<CleanerCore::CleanupAuditEntry>{});
                },
                format, privacyMode);
        },
        ExportActivity{&exports_, CleanupExportActions::Source::history}, content));
    return content;
}

// The values passed below are fixed at the time of building: scan mode, folders, error text and
// busy state. A change to one of them shows when the settings are built again, which the
// connections in bindSources see to.
QWidget* CleanupDetailPanel::buildSettingsContent()
{
    auto* content = new QWidget;
    QVBoxLayout* column = CleanupWidgets::column(content, 12);
    column->addWidget(new LanguagePickerCard(services_.state, content));
    const bool direct = services_.workflow.supportsDirectDistributionScans();
    column->addWidget(new ScanModePicker(language(), direct, services_.state.scanMode(),
                                         services_.workflow.isCleaningOrRestoring(),
                                         [this](CleanerCore::CleanupScanMode mode) {
                                             // A mode change goes through the actions when there
                                             // are any. Without them it is set on the state
                                             // directly, and then not while something is being
                                             // cleaned or restored.
                                             if (services_.actions != nullptr) {
                                                 services_.actions->setScanMode(mode);
                                             } else if (!services_.workflow.isCleaningOrRestoring()) {
                                                 services_.state.setScanMode(mode);
                                             }
                                         },
                                         content));
    if (CustomScanFolderStore* store = services_.customFolders) {
        column->addWidget(new CustomFolderPanel(
            store->folders(), store->lastErrorMessage(), services_.viewModel.isBusy(), language(),
            services_.homeDirectory,
            {[this] { addCustomFolders(); }, [this](const std::string& path) { reveal(path); },
             [this](const CleanerCore::UUID& id) {
                 // A scan follows when the store reports the folder as removed. The removal comes
                 // first in the condition, so it happens even when there are no actions to start a
                 // scan.
                 if (services_.customFolders->removeFolder(id) && services_.actions != nullptr) {
                     services_.actions->scanCleanup();
                 }
             }},
            content));
    }
    // The warning is part of the content and has no switch of its own: a change of scan mode
    // rebuilds the settings, which adds it or leaves it out.
    if (services_.state.scanMode() == CleanerCore::CleanupScanMode::aggressive) {
        const RedozuCopy copy(language());
        auto* warning = new PanelCard(qText(copy.aggressiveWarningTitle()), "exclamationmark.triangle.fill",
                                      RedozuTint::systemOrange(), content);
        warning->setObjectName(QStringLiteral("aggressiveWarning"));
        warning->bodyLayout()->addWidget(CleanupWidgets::wrappingLabel(
            qText(copy.aggressiveWarningBody()), RedozuFontSpec::regular(15), RedozuTint::systemOrange(), warning));
        column->addWidget(warning);
    }
    return content;
}

QWidget* CleanupDetailPanel::buildEvidenceContent()
{
    const CleanupScreenCopy copy(language());
    const CleanerViewModel& viewModel = services_.viewModel;
    auto* content = new QWidget;
    QVBoxLayout* column = CleanupWidgets::column(content, 12);
    // The export depends on the phase as well as on the busy state, and both are read here once; a
    // change of phase has the card built again.
    const bool readyOrFinished = viewModel.phase() == CleanerViewModel::Phase::ready ||
                                 viewModel.phase() == CleanerViewModel::Phase::finished;
    column->addWidget(scanExportCard(
        qText(copy.text(CleanupText::cleanupExportBody)), isScanExportDisabled(readyOrFinished, viewModel.isBusy()),
        language(),
        [this](CleanerCore::ScanResultExportFormat format, CleanerCore::ReportExportPrivacyMode privacyMode) {
            // The scan time and the snapshot are taken when the export is asked for, so they
            // belong to the list as it stands then.
            exports_.exportCleanupScan(services_.viewModel.report().scannedAt,
                                       CleanupExportActions::snapshotOf(services_.viewModel), format,
                                       privacyMode);
        },
        ExportActivity{&exports_, CleanupExportActions::Source::cleanupScan}, content));
    // Known with the list: no walk over its candidates here.
    if (const auto categories = viewModel.candidateListAvailableCategories(); !categories.empty()) {
        column->addWidget(new CategoryGuidePanel(categories, language(), content));
    }
    auto* safety = new PanelCard(qText(copy.text(CleanupText::safetyModelTitle)), "shield.checkered", systemGreen, content);
    safety->setObjectName(QStringLiteral("safetyModel"));
    safety->bodyLayout()->setSpacing(8);
    for (const auto& [symbol, rule] : {std::pair{"trash", CleanupText::safetyRule1},
                                       std::pair{"folder.badge.gearshape", CleanupText::safetyRule2},
                                       std::pair{"shield", CleanupText::safetyRule3}}) {
        // The scan's reach names the cache folder as it is on disk.
        const std::string text =
            copy.copy.format(rule, {TranslationArgument::path(RedozuEnvironment::shared().shownCacheDirectory())});
        safety->bodyLayout()->addWidget(
            CleanupWidgets::iconLabel(symbol, qText(text), RedozuFontSpec::regular(15), &Palette::ink, safety));
    }
    column->addWidget(safety);
    const auto& skipped = viewModel.report().skippedItems;
    if (!skipped.empty()) {
        auto* card = new PanelCard(qText(copy.text(CleanupText::skippedTitle)), "forward.end.fill", &Palette::ink4, content);
        card->setObjectName(QStringLiteral("skippedItems"));
        card->bodyLayout()->setSpacing(10);
        card->bodyLayout()->addWidget(
            CleanupWidgets::wrappingLabel(qText(copy.copy.skippedSummary(static_cast<std::int64_t>(skipped.size()))),
                                          RedozuFontSpec::regular(15), &Palette::ink3, card));
        // The function given to the list can run after this method has returned, so it holds the
        // language by value and makes its own copy texts instead of using the local ones.
        const AppLanguage shownLanguage = language();
        card->bodyLayout()->addWidget(new SkippedItemsDetailList(
            skipped, 6, [shownLanguage](std::int64_t count) { return CleanupScreenCopy(shownLanguage).skippedMore(count); },
            copy.copy, card));
        column->addWidget(card);
    }
    return content;
}

// Has no flag: each refresh compares nothing and either takes the card away or makes a new one.
// Without actions there is no notice.
void CleanupDetailPanel::refreshNotice()
{
    const std::optional<FinderRevealNotice> notice =
        services_.actions != nullptr ? services_.actions->finderRevealNotice() : std::nullopt;
    if (!notice) {
        if (notice_ != nullptr) {
            notice_->hide();
            notice_->deleteLater();
            // The card itself lives until the event loop deletes it, so the pointer is cleared
            // now. Otherwise the next notice would be placed by a widget that is gone.
            notice_ = nullptr;
        }
        return;
    }
    const CleanupScreenCopy copy(language());
    auto* card = new PanelCard(qText(notice->title), "folder.fill", systemBlue, widget());
    card->setObjectName(QStringLiteral("finderRevealNotice"));
    card->bodyLayout()->setSpacing(8);
    card->bodyLayout()->addWidget(
        CleanupWidgets::iconLabel("folder", qText(notice->message), RedozuFontSpec::regular(15), &Palette::ink3, card));
    auto* ok = new RedozuLinkButton(qText(copy.text(CleanupText::ok)), {}, card);
    // The press clears the notice and leaves the card alone; a refresh that then finds no notice
    // takes it away.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (services_.actions != nullptr) {
            services_.actions->clearFinderRevealNotice();
        }
    });
    card->bodyLayout()->addWidget(ok, 0, Qt::AlignLeft);
    replaceIn(column_, notice_, card, column_->indexOf(error_) + 1);
}

// Works from the skipped items and the number of chosen folders, so it runs when the report or the
// folders have changed, or the environment has. A missing folder store counts as no folders.
void CleanupDetailPanel::refreshAccessPanel()
{
    if (!accessDirty_) {
        return;
    }
    accessDirty_ = false;
    const auto& skipped = services_.viewModel.report().skippedItems;
    const std::size_t folders = services_.customFolders != nullptr ? services_.customFolders->folders().size() : 0;
    if (!Decisions::shouldShowCleanupAccessPanel(folders, skipped)) {
        if (access_ != nullptr) {
            access_->hide();
            access_->deleteLater();
            access_ = nullptr;
        }
        return;
    }
    StorageAccessPanel::Input input;
    // This counts the skipped items that have to do with permissions, not all of them: with 10
    // skipped and 4 of those for lack of access, the panel is given 4.
    input.skippedCount =
        static_cast<std::int64_t>(StoragePermissionAdvisor::permissionRelatedSkippedItems(skipped).size());
    input.includesCustomFolders = folders > 0;
    input.diagnoses = StoragePermissionAdvisor::diagnoses(skipped);
    auto* panel = new StorageAccessPanel(std::move(input), widget());
    panel->setObjectName(QStringLiteral("cleanupAccessPanel"));
    // The first panel goes right below the settings card, where the folders are managed; later
    // ones take its place.
    replaceIn(column_, access_, panel, column_->indexOf(settingsCard_) + 1);
}

// Needs both the file panels and a folder store, and does nothing if either is absent. The chosen
// folders come back through the function below, where an empty choice adds nothing and starts no
// scan.
void CleanupDetailPanel::addCustomFolders()
{
    if (services_.filePanels == nullptr || services_.customFolders == nullptr) {
        return;
    }
    const CleanupScreenCopy copy(language());
    services_.filePanels->chooseFolders(
        {qText(services_.homeDirectory), qText(copy.text(CleanupText::addFolder)),
         qText(copy.text(CleanupText::customFoldersDescription))},
        [this](std::vector<QString> folders) {
            bool added = false;
            for (const QString& folder : folders) {
                // addFolder stands before the \"or\" so that it is called for every folder. The
                // other way round, the first success would skip the rest. If the second of three
                // folders is refused, the third is still tried and the result stays true.
                added = services_.customFolders->addFolder(
                            Platform::FileURL::fileURLWithPath(QFile::encodeName(folder).toStdString(), true)) ||
                        added;
            }
            // One scan covers the whole choice, however many folders were added.
            if (added && services_.actions != nullptr) {
                services_.actions->scanCleanup();
            }
        });
}

// The history and the settings both send their paths here. Without actions the request has no
// effect.
void CleanupDetailPanel::reveal(const std::string& path)
{
    if (services_.actions != nullptr) {
        services_.actions->revealInFinder(path);
    }
}

}  // namespace ZireviDU
