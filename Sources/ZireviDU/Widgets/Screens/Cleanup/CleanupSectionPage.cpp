#include "ZireviDU/Widgets/Screens/Cleanup/CleanupSectionPage.h"

#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"
#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/EmptyStateCard.h"
#include "ZireviDU/Widgets/Design/FocusLanding.h"
#include "ZireviDU/Widgets/Design/ListThenPanelScroll.h"
#include "ZireviDU/Widgets/Design/NoticeSlot.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CandidateListPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupDetailPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupExportActions.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupFilePanels.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistoryFaultNotice.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupHistorySurface.h"
#include "ZireviDU/Widgets/Screens/Cleanup/RestoreCenterPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/SettingsSetAsideNotice.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Frame/PlaceholderPage.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "ZireviDU/State/Preferences/SettingsProblemRecord.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace ZireviDU {
namespace {

AppLanguage language()
{
    return RedozuEnvironment::shared().language();
}

}  // namespace

CleanupSectionPage::CleanupSectionPage(CleanupScreenServices services, QWidget* parent)
    : QWidget(parent), services_(services)
{
    setObjectName(QStringLiteral("cleanupSection"));
    page_ = new QVBoxLayout(this);
    page_->setContentsMargins(0, 0, 0, 0);
    page_->setSpacing(12);
    // The notices about stored data kept aside (a damaged history, a settings file) stand at the
    // top of whichever scroll the page shows: placed once the page's parts are made.
    notices_ = new NoticeSlot(this);
    stack_ = new QStackedLayout;
    stack_->setContentsMargins(0, 0, 0, 0);
    page_->addLayout(stack_, 1);
    split_ = new QSplitter(Qt::Horizontal, this);
    split_->setObjectName(QStringLiteral("cleanupSplit"));
    split_->setChildrenCollapsible(false);
    split_->setHandleWidth(12);
    historySurface_ = new CleanupHistorySurface(this);
    splitScroll_ = new ListThenPanelScroll(split_, this);
    stack_->addWidget(splitScroll_);
    stack_->addWidget(historySurface_);
    if (services_.filePanels == nullptr) {
        ownedPanels_ = std::make_unique<FileDialogCleanupFilePanels>([this] { return window(); });
        services_.filePanels = ownedPanels_.get();
    }
    exports_ = std::make_unique<CleanupExportActions>(CleanupExportActions::Services{
        *services_.filePanels,
        [this](const QString& path) {
            if (services_.actions != nullptr) {
                services_.actions->revealExportedFile(path);
            }
        },
        [this](const std::string& title, const std::string& message) {
            if (services_.actions != nullptr) {
                services_.actions->setFinderRevealAlert(FinderRevealAlert{CleanerCore::UUID::make(), title, message});
            } else if (services_.dialogs != nullptr) {
                services_.dialogs->showAlert(qText(title), qText(message), qText(CleanupScreenCopy(language()).text(CleanupText::ok)));
            }
        },
        [] { return language(); }});
    listPane_ = new QStackedWidget(split_);
    listPane_->setObjectName(QStringLiteral("cleanupListPane"));
    list_ = new CandidateListPanel(
        services_.viewModel,
        [this](const std::string& path) {
            if (services_.actions != nullptr) {
                services_.actions->revealInFinder(path);
            }
        },
        listPane_);
    listPane_->addWidget(list_);
    statePage_ = new QScrollArea(listPane_);
    RedozuScrollArea::makeClear(*statePage_);
    auto* stateHost = new QWidget(statePage_);
    stateColumn_ = new QVBoxLayout(stateHost);
    stateColumn_->setContentsMargins(0, 0, 0, 0);
    stateColumn_->setSpacing(12);
    RedozuScrollArea::setClearContent(*statePage_, stateHost);
    listPane_->addWidget(statePage_);
    detail_ = new CleanupDetailPanel(
        services_, *exports_,
        {[this] { requestCleanSelected(); }, [this](const std::string& id, bool selected) { setRestoreSelected(id, selected); },
         [this](const std::unordered_set<std::string>& ids) { restoreSelectedTrashMoves(ids); }},
        split_, historySurface_);
    detail_->widget()->installEventFilter(this);
    split_->addWidget(listPane_);
    split_->addWidget(detail_);
    split_->setStretchFactor(0, 1);
    split_->setStretchFactor(1, 0);
    placeNotices();
    connect(listPane_, &QStackedWidget::currentChanged, this, &CleanupSectionPage::placeNotices);
    connect(stack_, &QStackedLayout::currentChanged, this, &CleanupSectionPage::placeNotices);
    // The user's width for the detail column is kept across sessions; any width in pixels is
    // clamped to what fits, a number no width can be is not used.
    if (const auto stored = Platform::acceptedNumber(services_.state.preferences(), detailWidthKey, [](double width) {
            return width >= std::numeric_limits<int>::min() && width <= std::numeric_limits<int>::max();
        })) {
        chosenDetailWidth_ = static_cast<int>(*stored);
    }
    connect(split_, &QSplitter::splitterMoved, this, [this] {
        // Under the list the handle shares the height, which is not kept.
        if (isDetailUnderList()) {
            return;
        }
        chosenDetailWidth_ = detail_->width();
        services_.state.preferences().setDouble(detailWidthKey, detail_->width());
    });
    // The open history card is the surface; closing it, or the surface's back button, returns
    // to the review with the list where it was.
    connect(detail_->historyCard(), &DetailDisclosureCard::expandedChanged, this, [this](bool expanded) {
        stack_->setCurrentWidget(expanded ? static_cast<QWidget*>(historySurface_) : splitScroll_);
        if (expanded) {
            historySurface_->backButton()->setFocus(Qt::OtherFocusReason);
        } else if (historySurface_->hasFocus() || historySurface_->isAncestorOf(QApplication::focusWidget())) {
            detail_->historyCard()->disclosureButton()->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(historySurface_, &CleanupHistorySurface::backRequested, this,
            [this] { detail_->historyCard()->setExpanded(false); });
    connect(&services_.viewModel, &CleanerViewModel::isAuditLogLoadedChanged, this, [this] { refreshFaultNotice(); });
    // What the page has to show before a scan arrives with the history's load, a clean or
    // restore of this run, or a settings file kept aside.
    const auto idleContentChanged = [this] { idleContentMayHaveChanged(); };
    for (auto change : {&CleanerViewModel::isAuditLogLoadedChanged, &CleanerViewModel::auditEntriesChanged,
                        &CleanerViewModel::lastCleanResultChanged, &CleanerViewModel::lastRestoreResultChanged}) {
        connect(&services_.viewModel, change, this, idleContentChanged);
    }
    if (MacInsightsViewModel* insights = services_.insightsViewModel) {
        connect(insights, &MacInsightsViewModel::auditEntriesChanged, this, idleContentChanged);
    }
    for (auto change : {&CleanerViewModel::phaseChanged, &CleanerViewModel::reportChanged,
                        &CleanerViewModel::lastCleanResultChanged}) {
        connect(&services_.viewModel, change, this, [this] { refreshListPane(); });
    }
    shownPhase_ = services_.viewModel.phase();
    connect(&services_.viewModel, &CleanerViewModel::phaseChanged, this, &CleanupSectionPage::followPhase);
    if (SettingsProblemRecord* settings = services_.settingsProblems) {
        connect(settings, &SettingsProblemRecord::changed, this, [this] {
            refreshSettingsNotice();
            idleContentMayHaveChanged();
        });
    }
    RedozuEnvironment::follow(this, [this] {
        shownFaults_ = {};
        refreshFaultNotice();
        shownSettingsProblems_ = 0;
        refreshSettingsNotice();
        // The host hands the idle state in the new language; the clean's result is said again.
        shownIdleState_.reset();
        refreshListPane();
        // The text size and the language decide the columns as much as the width does.
        pendingColumnFit_.schedule();
    });
}

bool CleanupSectionPage::hasIdleContent() const
{
    const bool settingsKeptAside =
        services_.settingsProblems != nullptr && !services_.settingsProblems->problems().empty();
    return detail_->hasHistory() || !services_.viewModel.historyFaults().isEmpty() || settingsKeptAside;
}

void CleanupSectionPage::showIdleState(const std::optional<DashboardEmptyState>& state,
                                       std::function<void(DashboardScanAction)> scan)
{
    idleScan_ = std::move(scan);
    if (!state) {
        if (idleCard_ == nullptr && !detail_->isIdle()) {
            return;
        }
        shownIdleState_.reset();
        if (idleCard_ != nullptr) {
            idleCard_->hide();
            idleCard_->deleteLater();
            idleCard_ = nullptr;
        }
        detail_->setIdle(false);
        refreshListPane();
        return;
    }
    detail_->setIdle(true);
    if (idleCard_ != nullptr && shownIdleState_ == state) {
        refreshListPane();
        return;
    }
    EmptyStateConfig config{qText(state->title), qText(state->message), state->systemImage, std::nullopt};
    if (state->primaryTitle) {
        config.primary = EmptyStatePrimaryAction{qText(*state->primaryTitle), [this, action = state->primaryAction] {
                                                     if (idleScan_) {
                                                         idleScan_(action);
                                                     }
                                                 }};
    }
    EmptyStateCard* card = addStateCard(std::move(config), QStringLiteral("emptyStateCard"));
    if (idleCard_ != nullptr) {
        idleCard_->deleteLater();
    }
    idleCard_ = card;
    shownIdleState_ = state;
    refreshListPane();
}

void CleanupSectionPage::refreshListPane()
{
    const CleanerViewModel& viewModel = services_.viewModel;
    const bool emptiedByClean = !idleCard_ && viewModel.phase() == CleanerViewModel::Phase::finished &&
                                viewModel.report().candidates.empty() && viewModel.lastCleanResult().has_value();
    const auto dropResult = [this] {
        if (resultCard_ != nullptr) {
            resultCard_->hide();
            resultCard_->deleteLater();
            resultCard_ = nullptr;
        }
    };
    if (!emptiedByClean) {
        dropResult();
        if (idleCard_ != nullptr) {
            showStateCard(idleCard_);
        } else {
            listPane_->setCurrentWidget(list_);
        }
        return;
    }
    // Instead of "no candidates": what the clean did and where to put it back.
    const CleanupScreenCopy copy(language());
    const CleanerCore::CleanResult& result = *viewModel.lastCleanResult();
    const auto report = CleanupScreenDecisions::latestCleanupImpactReport(
        viewModel.auditEntries(), CleanerCore::CleanupAuditSource::cleanupDashboard);
    const auto figures = CleanupScreenDecisions::lastCleanFigures(result, report);
    std::string message = copy.copy.lastCleanSubtitle(figures.succeeded, figures.failed, report);
    const bool restorable = CleanerCore::CleanupRestoreCenterSnapshot::make(result).trashMovedItemCount() >= 1;
    if (restorable) {
        message += "\n\n" + copy.text(CleanupText::cleanResultRestoreHint);
    }
    EmptyStateConfig config{qText(copy.copy.lastCleanTitle(report)) + QStringLiteral(" · ") + qText(copy.bytes(figures.bytes)),
                            qText(message), "checkmark.seal", std::nullopt};
    if (restorable) {
        config.primary = EmptyStatePrimaryAction{qText(copy.copy.restoreCenterTitle()), [this] { openRestoreCenter(); }};
    }
    if (resultCard_ != nullptr && resultCard_->config().title == config.title &&
        resultCard_->config().message == config.message && resultCard_->config().primary.has_value() == restorable) {
        showStateCard(resultCard_);
        return;
    }
    dropResult();
    resultCard_ = addStateCard(std::move(config), QStringLiteral("cleanResultState"));
}

EmptyStateCard* CleanupSectionPage::addStateCard(EmptyStateConfig config, const QString& name)
{
    auto* card = new EmptyStateCard(std::move(config), statePage_->widget());
    card->setObjectName(name);
    stateColumn_->addWidget(card, 1);
    showStateCard(card);
    return card;
}

void CleanupSectionPage::showStateCard(EmptyStateCard* card)
{
    for (EmptyStateCard* other : statePage_->widget()->findChildren<EmptyStateCard*>(Qt::FindDirectChildrenOnly)) {
        other->setVisible(other == card);
    }
    listPane_->setCurrentWidget(statePage_);
}

void CleanupSectionPage::followPhase()
{
    using Phase = CleanerViewModel::Phase;
    const Phase phase = services_.viewModel.phase();
    const Phase before = std::exchange(shownPhase_, phase);
    // A new scan, wherever it was started, shows its results: the history steps aside for them.
    if (phase == Phase::scanning) {
        detail_->historyCard()->setExpanded(false);
    }
    // Once the page stands again in place of the busy view, with what the work changed.
    if (before == Phase::cleaning && phase != Phase::cleaning) {
        // What the clean did is shown in view, however much stands above it in the column.
        QMetaObject::invokeMethod(detail_, &CleanupDetailPanel::bringLastCleanIntoView, Qt::QueuedConnection);
        QMetaObject::invokeMethod(this, &CleanupSectionPage::focusAfterClean, Qt::QueuedConnection);
    } else if (before == Phase::scanning && phase != Phase::scanning) {
        QMetaObject::invokeMethod(this, &CleanupSectionPage::focusAfterScan, Qt::QueuedConnection);
    } else if (before == Phase::restoring && phase != Phase::restoring) {
        QMetaObject::invokeMethod(this, &CleanupSectionPage::focusAfterRestore, Qt::QueuedConnection);
    }
}

void CleanupSectionPage::focusAfterScan()
{
    if (!isVisible() || listPane_->currentWidget() != list_) {
        return;
    }
    // The new results are read from the top: the detail column's figures and its move button.
    detail_->verticalScrollBar()->setValue(0);
    // Unless the person has gone on to a section of the sidebar meanwhile, the keyboard is where
    // the results are: the scan's button, the empty state's "Scan now" or the busy view's Cancel
    // have nothing more to do.
    const QWidget* focused = window()->focusWidget();
    if (focused != nullptr && focused->isVisible() && focused->inherits("ZireviDU::SidebarRowButton")) {
        return;
    }
    list_->focusCandidateFrom(0);
}

void CleanupSectionPage::focusAfterClean()
{
    if (!isVisible() || !FocusLanding::isLost(*window())) {
        return;
    }
    // The row that took the place of the first one cleaned, else what the clean did.
    if (listPane_->currentWidget() == list_ && list_->focusCandidateFrom(cleanedFromRow_)) {
        return;
    }
    if (resultCard_ != nullptr && resultCard_->isVisible()) {
        FocusLanding::land(resultCard_->primaryButton() != nullptr ? static_cast<QWidget&>(*resultCard_->primaryButton())
                                                                   : *resultCard_);
    }
}

void CleanupSectionPage::focusAfterRestore()
{
    if (!isVisible() || !FocusLanding::isLost(*window())) {
        return;
    }
    // The history's cards are rebuilt for the restore and shown a turn later: the focus lands
    // once they are.
    detail_->refreshNow();
    QMetaObject::invokeMethod(this, &CleanupSectionPage::landAfterRestore, Qt::QueuedConnection);
}

void CleanupSectionPage::landAfterRestore()
{
    if (!isVisible() || !FocusLanding::isLost(*window())) {
        return;
    }
    // What the restore did, else the next row that can still be put back.
    if (auto* result = qobject_cast<PanelCard*>(detail_->lastRestoreCard()); result != nullptr && result->isVisible()) {
        FocusLanding::land(*result->titleLabel());
        // Its heading and its figures, not the heading alone, also as the card grows while the
        // Restore Center and the history settle after the restore.
        RedozuScrollArea::keepWholeInView(*result);
    } else if (RestoreCenterPanel* center = detail_->restoreCenter()) {
        for (QCheckBox* toggle : center->toggles()) {
            if (toggle->isEnabled() && toggle->isVisible()) {
                FocusLanding::land(*toggle);
                return;
            }
        }
    }
}

void CleanupSectionPage::placeNotices()
{
    // At the top of the scroll the person reads: the history's while it is open on the page's
    // width, the page's above the list while the detail column stands under it, the empty
    // state's (or the clean's result's) where the list will be, else the detail column's beside
    // the list.
    if (stack_->currentWidget() == historySurface_) {
        historySurface_->holdNotices(*notices_);
    } else if (splitScroll_->isStacked()) {
        splitScroll_->holdNotices(*notices_);
    } else if (listPane_->currentWidget() == statePage_) {
        notices_->setContentsMargins(0, 0, 0, 0);
        notices_->placeIn(*stateColumn_, 0);
    } else {
        detail_->holdNotices(*notices_);
    }
}

void CleanupSectionPage::openRestoreCenter()
{
    detail_->historyCard()->setExpanded(true);
}

void CleanupSectionPage::refreshSettingsNotice()
{
    const std::size_t count = services_.settingsProblems != nullptr ? services_.settingsProblems->problems().size() : 0;
    if (settingsNotice_ != nullptr && count == shownSettingsProblems_) {
        return;
    }
    if (settingsNotice_ != nullptr) {
        settingsNotice_->hide();
        settingsNotice_->deleteLater();
        settingsNotice_ = nullptr;
    }
    shownSettingsProblems_ = count;
    if (count == 0) {
        return;
    }
    settingsNotice_ = new SettingsSetAsideNotice(services_.settingsProblems->problems(), language(), this);
    // Under the history's notice, above the review.
    notices_->addWidget(settingsNotice_);
}

void CleanupSectionPage::refreshFaultNotice()
{
    const CleanupHistoryFaults& faults = services_.viewModel.historyFaults();
    if (faultNotice_ != nullptr && faults == shownFaults_) {
        return;
    }
    if (faultNotice_ != nullptr) {
        faultNotice_->hide();
        faultNotice_->deleteLater();
        faultNotice_ = nullptr;
    }
    shownFaults_ = faults;
    if (faults.isEmpty()) {
        return;
    }
    faultNotice_ = new CleanupHistoryFaultNotice(faults, language(), this);
    notices_->insertWidget(0, faultNotice_);
}

void CleanupSectionPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Fitted after the layout pass that brought the size: the columns' widths change what the
    // page measures.
    pendingColumnFit_.schedule();
}

void CleanupSectionPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A hidden page hears no size request from its columns: they are fitted again once shown.
    pendingColumnFit_.schedule();
}

bool CleanupSectionPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == detail_->widget() && event->type() == QEvent::LayoutRequest) {
        pendingColumnFit_.schedule();
    }
    return QWidget::eventFilter(watched, event);
}

void CleanupSectionPage::fitColumns()
{
    const int total = QWidget::width();
    if (total <= 0) {
        return;
    }
    const int frame = 2 * detail_->frameWidth();
    // The notices count as the detail column's wherever they stand: moved above the list when it
    // goes under the list, they would otherwise make room for it again.
    const QMargins margins = detail_->widget()->layout()->contentsMargins();
    const int content = std::max(detail_->widget()->minimumSizeHint().width(),
                                 notices_->neededWidth() + margins.left() + margins.right());
    const int needs = content + detail_->verticalScrollBar()->sizeHint().width() + frame;
    // Its rows are compact: the column goes under the list only when its words have no room.
    const bool stacked = columns.lacksRoomForPanel(total, needs);
    if (stacked != isDetailUnderList()) {
        split_->setOrientation(stacked ? Qt::Vertical : Qt::Horizontal);
    }
    splitScroll_->setStacked(stacked, *listPane_, *detail_);
    placeNotices();
    if (stacked) {
        list_->setMinimumWidth(0);
        detail_->setMinimumWidth(0);
        detail_->setMaximumWidth(QWIDGETSIZE_MAX);
        return;
    }
    const int least = columns.panelWidth(total, needs);
    const int detail = columns.panelWidth(total, needs, chosenDetailWidth_);
    // A drag keeps within the rule's bounds: the list never narrower than its least, the detail
    // column never narrower than its words need nor wider than its most.
    list_->setMinimumWidth(std::min(columns.list.least, total - columns.gap - least));
    detail_->setMinimumWidth(least);
    detail_->setMaximumWidth(std::max(least, columns.panel.most));
    const QList<int> sizes = split_->sizes();
    if (sizes.size() != 2 || sizes[1] != detail || sizes[0] + sizes[1] != total - split_->handleWidth()) {
        split_->setSizes({total - split_->handleWidth() - detail, detail});
    }
}

bool CleanupSectionPage::isDetailUnderList() const
{
    return split_->orientation() == Qt::Vertical;
}

CleanupSectionPage::~CleanupSectionPage() = default;

void CleanupSectionPage::requestCleanSelected()
{
    if (services_.state.selectedSection() != MacDashboardSection::cleanup) {
        services_.state.setSelectedSection(MacDashboardSection::cleanup);
        return;
    }
    if (services_.dialogs == nullptr) {
        return;
    }
    const CleanupScreenCopy copy(language());
    CleanerViewModel& viewModel = services_.viewModel;
    // Frozen now: what the dialog describes is what a confirmation cleans.
    const CleanerViewModel::SelectionSnapshot snapshot = viewModel.selectionSnapshot(viewModel.visibleCandidateIDs(copy.copy));
    const CleanerCore::CleanupSelectionPreview preview = viewModel.cleanupPreview(snapshot);
    // The dialog names what it moves: the first few in the list's order, then how many more.
    std::vector<std::string> names;
    for (const CleanerCore::CleanupCandidate& candidate : viewModel.report().candidates) {
        if (names.size() == CleanupScreenCopy::namedItems) {
            break;
        }
        if (snapshot.ids.contains(candidate.id)) {
            names.push_back(candidate.displayName);
        }
    }
    const DestructiveConfirmation texts{
        qText(copy.text(CleanupText::moveConfirmTitle)),
        qText(copy.confirmMovePreviewMessage(preview, copy.bytes(preview.bytes), snapshot.hiddenSelectedCount, names)),
        qText(copy.text(CleanupText::moveSelected)), qText(copy.text(CleanupText::cancel))};
    services_.dialogs->confirmDestructive(texts, [this, snapshot] {
        const CleanupScreenCopy current(language());
        cleanedFromRow_ = list_->firstRowOf(snapshot.ids);
        restoreSelectedIDs_.clear();
        detail_->setRestoreCenterSelectedIDs(restoreSelectedIDs_);
        services_.viewModel.cleanSelected(CleanerCore::CleaningMode::moveToTrash, snapshot,
                                          current.copy.cleanFailureMessage(),
                                          current.copy.cleanCancelledMessage());
    });
}

void CleanupSectionPage::restoreSelectedTrashMoves(const std::unordered_set<std::string>& ids)
{
    if (ids.empty()) {
        return;
    }
    const CleanupScreenCopy copy(language());
    services_.viewModel.undoLastTrashClean(ids, copy.copy.restoreFailureMessage(), copy.copy.restoreCancelledMessage());
}

void CleanupSectionPage::setRestoreSelected(const std::string& id, bool selected)
{
    if (selected) {
        restoreSelectedIDs_.insert(id);
    } else {
        restoreSelectedIDs_.erase(id);
    }
    detail_->setRestoreCenterSelectedIDs(restoreSelectedIDs_);
}

QWidget* makeCleanupSectionPage(DashboardContext& context)
{
    const VarOzezuroDashboardDependencies* dependencies = context.dependencies;
    if (dependencies == nullptr || dependencies->cleanerViewModel == nullptr) {
        return new PlaceholderPage(context, MacDashboardSection::cleanup);
    }
    return new CleanupSectionPage(CleanupScreenServices{context.state, context.workflow, *dependencies->cleanerViewModel,
                                                        dependencies->insightsViewModel, dependencies->customFolderStore,
                                                        context.actions, context.dialogs, nullptr,
                                                        RedozuEnvironment::shared().homeDirectory(),
                                                        dependencies->settingsProblems});
}

}  // namespace ZireviDU
