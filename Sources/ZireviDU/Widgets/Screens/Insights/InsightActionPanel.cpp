/*
 * Builds the scrolling column of cards that goes with one section of insight files: scanning
 * again, export, the selection with its move button, cautions, and the outcome of the latest
 * clean. A changed report, phase, result, error, home access or environment makes rebuild() clear
 * the column and fill it again, while a changed selection only rewrites figures through
 * refreshSelection(). A clean goes from requestCleanSelected() through the confirmation to
 * cleanSelectedInsight() and the view model. When the phase leaves cleaning, rebuild() queues
 * showCleanResult(), which brings the new result card into view. Pointers to cards hold only until
 * the next rebuild.
 */
#include "ZireviDU/Widgets/Screens/Insights/InsightActionPanel.h"

#include "ZireviDU/Core/Advice/StoragePermissionAdvisor.h"
#include "ZireviDU/Core/Cleanup/CleanNoticeCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"
#include "ZireviDU/Widgets/Design/FocusLanding.h"
#include "ZireviDU/Widgets/Design/NoticeSlot.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"
#include "ZireviDU/Widgets/Design/ResultAttention.h"
#include "ZireviDU/Widgets/Design/SkippedItemsDetailList.h"
#include "ZireviDU/Widgets/Design/StorageAccessPanel.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/Core/Insights/InsightScreenCopy.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanFailureList.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupExportActions.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupImpactReportPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupMetricCard.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupWidgets.h"
#include "ZireviDU/Widgets/Screens/Cleanup/ScanEvidencePanels.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileListPanel.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightScrollingColumn.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace ZireviDU {

namespace {

using Palette = RedozuDesign::Palette;
namespace Decisions = CleanupScreenDecisions;

const RedozuTint systemRed = RedozuTint::system(RedozuContrast::SystemColor::red);
constexpr int skippedListLimit = 6;

AppLanguage language()
{
    return RedozuEnvironment::shared().language();
}

// Of the history, the panel shows the latest insight clean's report only.
std::optional<CleanerCore::CleanupStorageImpactReport> latestInsightImpact(const MacInsightsViewModel& viewModel)
{
    return Decisions::latestCleanupImpactReport(viewModel.auditEntries(), CleanerCore::CleanupAuditSource::macInsights);
}

QWidget* bodyText(const QString& text, QWidget* parent)
{
    return CleanupWidgets::wrappingLabel(text, RedozuFontSpec::regular(15), &Palette::ink3, parent);
}

}  // namespace

InsightActionPanel::InsightActionPanel(InsightScreenServices services, MacInsightFileSection section, QWidget* parent)
    : RedozuCard(28, 1, false, parent), services_(services), section_(section)
{
    setObjectName(QStringLiteral("insightActionPanel"));
    // This call fills in content_, which the notice slot and the event filter below need, so it
    // has to come first.
    column_ = insightScrollingColumn(*this, 14, 14, content_);
    notices_ = NoticeSlot::of(*content_);
    // The scroll area keeps its content's new needs to itself: the column's width follows them.
    content_->installEventFilter(this);
    // Never wider than its hint, which follows the cards as their texts change.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    MacInsightsViewModel* viewModel = &services_.viewModel;
    // One loop can connect all four because these signals share a type; a signal with other
    // arguments would need its own connection.
    for (auto signal : {&MacInsightsViewModel::reportChanged, &MacInsightsViewModel::phaseChanged,
                        &MacInsightsViewModel::lastCleanResultChanged, &MacInsightsViewModel::errorMessageChanged}) {
        connect(viewModel, signal, this, &InsightActionPanel::rebuild);
    }
    // A history that changed elsewhere (another page's clean, the store's answer to the entry
    // just written) leaves the panel, and the result the person reads in it, as it is.
    connect(viewModel, &MacInsightsViewModel::auditEntriesChanged, this, [this] {
        // shownImpact_ is the report the status cards were last built from. Two empty optionals
        // compare equal, so a history without any insight clean causes no rebuild.
        if (latestInsightImpact(services_.viewModel) != shownImpact_) {
            rebuild();
        }
    });
    // Kept apart from rebuild(): ticking a file must not replace the cards and buttons the person
    // is working with.
    connect(viewModel, &MacInsightsViewModel::selectedIDsChanged, this, &InsightActionPanel::refreshSelection);
    connect(&services_.workflow, &DashboardWorkflow::homeAccessChanged, this, &InsightActionPanel::rebuild);
    RedozuEnvironment::follow(this, [this] { rebuild(); });
}

// A layout request on the content means that a card's size needs have changed. updateGeometry()
// makes the layout around the panel ask for its size hints again, and the event still goes on to
// the base class.
bool InsightActionPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
    }
    return RedozuCard::eventFilter(watched, event);
}

void InsightActionPanel::rebuild()
{
    // Has to be taken before the column is cleared, while the old result card still exists. It is
    // handed to the new card at the end, or to null when there is no result any more.
    const ResultAttention attention = ResultAttention::release(cleanResult_);
    CleanupWidgets::clear(column_);
    scanButton_ = nullptr;
    // addStatusCards() sets this only when there is a result; without the reset it would go on
    // pointing at a card that was cleared away.
    cleanResult_ = nullptr;
    addControlCard();
    addExportCard();
    const InsightScreenCopy copy(language());
    // Made with empty values; refreshSelection() fills in the figures further down, so they are
    // worked out in one place.
    selectionCard_ = new CleanupMetricCard(qText(copy.text(InsightText::selected)), QString(), QString(), content_);
    selectionCard_->setObjectName(QStringLiteral("insightSelectedMetric"));
    column_->addWidget(selectionCard_);
    const CopyText moveTitle =
        section_ == MacInsightFileSection::duplicates ? InsightText::moveExtras : InsightText::moveSelected;
    moveButton_ = new VezaVeziveToolbarButton(qText(copy.text(moveTitle)), true, 15, content_);
    moveButton_->setObjectName(QStringLiteral("insightMoveButton"));
    moveButton_->setSystemImage(QStringLiteral("trash"));
    moveButton_->setAccessibleName(moveButton_->text());
    connect(moveButton_, &QPushButton::clicked, this, &InsightActionPanel::requestCleanSelected);
    column_->addWidget(moveButton_);
    addSafetyCards();
    addStatusCards();
    // Takes up the height left over, so the cards stay together at the top.
    column_->addStretch(1);
    refreshSelection();
    updateGeometry();
    attention.handTo(cleanResult_);
    const bool cleaning = services_.viewModel.phase() == MacInsightsViewModel::Phase::cleaning;
    // The exchange stores the new state and yields the previous one, so this holds only on the
    // step out of cleaning: true before and false now. The next rebuild finds false and queues
    // nothing. The exchange must stand first in the condition, since behind "!cleaning &&" it
    // would be skipped during a clean and the true would never be stored.
    if (std::exchange(cleaning_, cleaning) && !cleaning) {
        // Once the page stands again in place of the busy view.
        QMetaObject::invokeMethod(this, &InsightActionPanel::showCleanResult, Qt::QueuedConnection);
    }
}

void InsightActionPanel::showCleanResult()
{
    // The call was queued, so another rebuild may have removed the result card, or the page may
    // have been left, before it runs.
    if (cleanResult_ == nullptr || !isVisible()) {
        return;
    }
    // The person confirmed the move here and waits for its outcome; the button they pressed was
    // made again meanwhile, and the window handed its focus on to whatever came next.
    if (std::exchange(resultAwaited_, false) || FocusLanding::isLost(*window())) {
        FocusLanding::land(*cleanResult_->titleLabel());
    }
    RedozuScrollArea::keepWholeInView(*cleanResult_);
}

namespace {

// The width the panel asks for as long as its cards need no more than that.
constexpr int idealWidth = 320;

}  // namespace

// Adds up the width around the content: the panel's own margins, those of its layout, the frame of
// the scroll area on both sides and a vertical scroll bar. The bar is counted even when it is not
// shown, so its appearance takes no width from the cards.
int InsightActionPanel::chromeWidth() const
{
    int width = contentsMargins().left() + contentsMargins().right();
    if (layout() != nullptr) {
        width += layout()->contentsMargins().left() + layout()->contentsMargins().right();
    }
    // A scroll area holds its content inside a viewport, so the area is the content's grandparent.
    // Were it some other widget, the cast would give null and no frame would be added.
    if (const auto* scroll = content_ != nullptr ? qobject_cast<const QScrollArea*>(content_->parentWidget()->parentWidget())
                                                 : nullptr) {
        width += 2 * scroll->frameWidth();
    }
    return width + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
}

QSize InsightActionPanel::sizeHint() const
{
    // A little room beyond what its cards need, no more: the list beside it is the page's main
    // content and takes the rest, so its names show whole.
    return {std::max(idealWidth, minimumSizeHint().width()), 600};
}

QSize InsightActionPanel::minimumSizeHint() const
{
    // Qt may ask for a size before the constructor has made the content.
    if (content_ == nullptr) {
        return {280, RedozuCard::minimumSizeHint().height()};
    }
    // The page's notices count where they stand above the list too: the panel's width, and so
    // the page's shape, stays as it is when they move.
    const QMargins margins = content_->layout()->contentsMargins();
    const int notices = notices_ != nullptr ? notices_->neededWidth() + margins.left() + margins.right() : 0;
    const int content = std::max({content_->minimumSizeHint().width(), widestButtonNeeds(), notices});
    // 280 is the floor: content of 300 with 24 around it gives 324, while content of 230 with the
    // same 24 gives 254 and is raised to 280.
    return {std::max(280, content + chromeWidth()), RedozuCard::minimumSizeHint().height()};
}

int InsightActionPanel::widestButtonNeeds() const
{
    // The export card's buttons share a row that wraps between them, yet ask for no width of
    // their own: the column keeps room for the widest whole title with the insets around it.
    int widest = 0;
    for (const QPushButton* button : content_->findChildren<QPushButton*>()) {
        // A button with height for width can wrap its title and needs no such room. isHidden() is
        // asked instead of !isVisible(), because before the panel is shown no button is visible,
        // and all of them would be left out of the measure.
        if (button->hasHeightForWidth() || button->isHidden()) {
            continue;
        }
        int width = button->sizeHint().width();
        // Walks from the button's parent up to and including content_, adding the side margins of
        // each widget and of its layout. A button of 150 in a card with layout margins of 16 a
        // side, within a content layout of 10 a side, needs 150 + 32 + 20 = 202.
        for (const QWidget* around = button->parentWidget(); around != nullptr && around != content_->parentWidget();
             around = around->parentWidget()) {
            width += around->contentsMargins().left() + around->contentsMargins().right();
            if (around->layout() != nullptr) {
                width += around->layout()->contentsMargins().left() + around->layout()->contentsMargins().right();
            }
        }
        widest = std::max(widest, width);
    }
    return widest;
}

void InsightActionPanel::addControlCard()
{
    const InsightScreenCopy copy(language());
    auto* card = new PanelCard(qText(copy.text(InsightText::reviewAndClean)), "slider.horizontal.3", &Palette::accent,
                               content_);
    card->setObjectName(QStringLiteral("insightControl"));
    card->bodyLayout()->setSpacing(10);
    // The cast relies on MacInsightFileSection and InsightListKind keeping the same numeric
    // values; a section added to one needs its match in the other.
    card->bodyLayout()->addWidget(bodyText(qText(copy.controlDescription(static_cast<InsightListKind>(section_))), card));
    scanButton_ = CleanupWidgets::symbolButton(qText(copy.text(InsightText::scanAgain)), "arrow.clockwise", card);
    scanButton_->setObjectName(QStringLiteral("insightScanAgain"));
    scanButton_->setEnabled(!services_.isScanAgainDisabled());
    // The button can be disabled because work is under way or for want of access. The help text
    // fits only the second case, so a busy view model suppresses it.
    const bool accessHelp = services_.isScanAgainDisabled() && !services_.viewModel.isBusy();
    scanButton_->setToolTip(accessHelp ? qText(copy.text(InsightText::grantAccessHelp)) : QString());
    connect(scanButton_, &QPushButton::clicked, this, [this] { services_.scanInsights(); });
    card->bodyLayout()->addWidget(scanButton_);
    column_->addWidget(card);
}

void InsightActionPanel::addExportCard()
{
    const MacInsightsViewModel& viewModel = services_.viewModel;
    const bool readyOrFinished = viewModel.phase() == MacInsightsViewModel::Phase::ready ||
                                 viewModel.phase() == MacInsightsViewModel::Phase::finished;
    const CleanupScreenCopy copy(language());
    // The action is handed on to the card and may be run later, so it checks that the panel still
    // exists.
    QPointer<InsightActionPanel> self(this);
    auto exportAction = [self](CleanerCore::ScanResultExportFormat format, CleanerCore::ReportExportPrivacyMode mode) {
        if (self && self->services_.exports != nullptr) {
            // The model is read when the action runs and not when the card is built, so the export
            // holds the scan as it stands at that moment.
            const MacInsightsViewModel& model = self->services_.viewModel;
            self->services_.exports->exportInsightScan(model.report().scannedAt, CleanupExportActions::snapshotOf(model),
                                                       format, mode);
        }
    };
    column_->addWidget(scanExportCard(qText(copy.text(CleanupText::insightExportBody)),
                                      isScanExportDisabled(readyOrFinished, viewModel.isBusy()), language(),
                                      exportAction,
                                      ExportActivity{services_.exports, CleanupExportActions::Source::insightScan},
                                      content_));
}

void InsightActionPanel::addSafetyCards()
{
    const InsightScreenCopy copy(language());
    // Adds one caution card to the column at once, so the order of the calls below is the order on
    // screen.
    auto add = [&](const char* name, const CopyText& title, const CopyText& text, const char* symbol) {
        auto* card = new PanelCard(qText(copy.text(title)), symbol, RedozuTint::systemOrange(), content_);
        card->setObjectName(QLatin1String(name));
        card->bodyLayout()->addWidget(bodyText(qText(copy.text(text)), card));
        column_->addWidget(card);
    };
    if (section_ == MacInsightFileSection::duplicates) {
        add("duplicateCaution", InsightText::duplicateCautionTitle, InsightText::duplicateCautionText, "doc.on.doc");
        // Two separate limits are told here: this one concerns the duplicate groups alone, while
        // isTruncated below concerns the report as a whole and is told in every section. Both
        // cards can stand together.
        if (services_.viewModel.report().duplicatesTruncated) {
            add("duplicatesCapped", InsightText::duplicatesCappedTitle, InsightText::duplicatesCappedText,
                "exclamationmark.triangle");
        }
    }
    if (section_ == MacInsightFileSection::security) {
        add("reviewItems", InsightText::reviewItemsTitle, InsightText::reviewItemsText, "doc.badge.gearshape");
    }
    if (services_.viewModel.report().isTruncated) {
        add("performanceGuardrail", InsightText::guardrailTitle, InsightText::guardrailText, "speedometer");
    }
}

void InsightActionPanel::addStatusCards()
{
    const InsightScreenCopy copy(language());
    const RedozuCopy& words = copy.copy();
    const MacInsightsViewModel& viewModel = services_.viewModel;
    const auto& skipped = viewModel.report().skippedItems;
    if (!skipped.empty()) {
        auto* card = new PanelCard(qText(copy.text(InsightText::skippedTitle)), "clock.badge.exclamationmark",
                                   RedozuTint::systemOrange(), content_);
        card->setObjectName(QStringLiteral("insightSkipped"));
        card->bodyLayout()->setSpacing(10);
        card->bodyLayout()->addWidget(bodyText(qText(copy.skippedBody(static_cast<std::int64_t>(skipped.size()))), card));
        // The callback captures the language by value and makes its own copy object, so it does
        // not depend on this method's locals.
        const AppLanguage shownLanguage = language();
        card->bodyLayout()->addWidget(new SkippedItemsDetailList(
            skipped, skippedListLimit,
            [shownLanguage](std::int64_t hidden) { return RedozuCopy(shownLanguage).skippedMore(hidden); }, words, card));
        column_->addWidget(card);
    }
    // A narrower set than the skipped items above: it decides whether the access panel appears and
    // gives its count, while the diagnoses are worked out from the full list.
    const auto permissionRelated = StoragePermissionAdvisor::permissionRelatedSkippedItems(skipped);
    if (!permissionRelated.empty()) {
        StorageAccessPanel::Input input;
        input.skippedCount = static_cast<std::int64_t>(permissionRelated.size());
        input.diagnoses = StoragePermissionAdvisor::diagnoses(skipped);
        auto* access = new StorageAccessPanel(std::move(input), content_);
        access->setObjectName(QStringLiteral("insightFolderAccess"));
        column_->addWidget(access);
    }
    const auto report = latestInsightImpact(viewModel);
    // Recorded even when it is empty, since the handler of auditEntriesChanged compares with it to
    // tell whether what is shown is out of date. The same report serves the title, the figures and
    // the panel below, which therefore agree.
    shownImpact_ = report;
    if (const auto& result = viewModel.lastCleanResult()) {
        const auto figures = Decisions::lastCleanFigures(*result, report);
        auto* card = new CleanupMetricCard(qText(words.lastCleanTitle(report)), qText(copy.byteSize(figures.bytes)),
                                           qText(words.lastCleanSubtitle(figures.succeeded, figures.failed, report)), content_);
        card->setObjectName(QStringLiteral("insightLastClean"));
        // Sets failureList_, which addReviewDetailsLink() reads, so the result card has to be
        // built before the error text.
        addFailedItems(*card, *result);
        cleanResult_ = card;
        column_->addWidget(card);
    }
    if (report) {
        auto* panel = new CleanupImpactReportPanel(*report, language(), content_);
        panel->setObjectName(QStringLiteral("insightImpactReport"));
        column_->addWidget(panel);
    }
    if (const auto& error = viewModel.errorMessage()) {
        QWidget* label =
            CleanupWidgets::wrappingLabel(qText(CleanNoticeCopy::notice(words, *error, viewModel.noticeRefusal())),
                                          RedozuFontSpec::regular(15),
                                          systemRed, content_);
        label->setObjectName(QStringLiteral("insightError"));
        column_->addWidget(label);
        addReviewDetailsLink();
    }
}

// The items the latest clean did not move, each with its reason, under the result's figures.
void InsightActionPanel::addFailedItems(CleanupMetricCard& card, const CleanerCore::CleanResult& result)
{
    // Reset first, so that a clean without failures leaves no list behind for the link to lead to.
    failureList_ = nullptr;
    if (result.failedItems.empty()) {
        return;
    }
    failureList_ = new CleanFailureList(result.failedItems, language(), &card);
    card.bodyLayout()->addWidget(failureList_);
}

// "Review the result details" under the notice of a clean that left items behind leads to them.
void InsightActionPanel::addReviewDetailsLink()
{
    if (failureList_ == nullptr) {
        return;
    }
    VezaVeziveToolbarButton* link = reviewResultDetailsLink(language(), content_);
    // Held weakly: the list belongs to the result card, and a click after the card is gone does
    // nothing.
    QPointer<CleanFailureList> list = failureList_;
    connect(link, &QPushButton::clicked, this, [list] {
        if (list != nullptr) {
            list->reveal();
        }
    });
    column_->addWidget(link);
}

void InsightActionPanel::refreshSelection()
{
    // A selection can change before the first rebuild has made the card and the button.
    if (selectionCard_ == nullptr || moveButton_ == nullptr) {
        return;
    }
    const InsightScreenCopy copy(language());
    const InsightListSelection figures = InsightListSelection::of(services_.viewModel, section_);
    const std::string subtitle = section_ == MacInsightFileSection::duplicates
                                     ? copy.duplicateSelectedExtrasSubtitle(figures.selectedCount)
                                     : copy.copy().selectedSubtitle(figures.selectedCount);
    selectionCard_->setValues(qText(copy.text(InsightText::selected)), qText(copy.byteSize(figures.selectedBytes)),
                              qText(subtitle));
    // A move needs at least one selected file and no work under way. The phase signal leads here
    // through rebuild(), which keeps the button in step with the busy state.
    moveButton_->setEnabled(figures.selectedCount > 0 && !services_.viewModel.isBusy());
}

NoticeSlot& InsightActionPanel::notices() const
{
    return *notices_;
}

// Puts the given slot at the top of the content's own layout, above the cards. That layout must be
// a QBoxLayout, as the cast result is used directly; the slot's margins are dropped because the
// layout around it has its own.
void InsightActionPanel::holdNotices(NoticeSlot& notices)
{
    notices.setContentsMargins(0, 0, 0, 0);
    notices.placeIn(*qobject_cast<QBoxLayout*>(content_->layout()), 0);
}

// Lists the widgets of the column from top to bottom, not only those that addStatusCards() made.
// The closing stretch has no widget and is passed over.
QStringList InsightActionPanel::statusCardNames() const
{
    QStringList names;
    for (int index = 0; index < column_->count(); ++index) {
        if (QWidget* widget = column_->itemAt(index)->widget()) {
            names << widget->objectName();
        }
    }
    return names;
}

void InsightActionPanel::requestCleanSelected()
{
    // Kept for cleanSelectedInsight(), which runs only after the person has answered the dialog.
    pendingInsightSection_ = section_;
    if (services_.dialogs == nullptr) {
        return;
    }
    const InsightScreenCopy copy(language());
    const auto pending = static_cast<InsightListKind>(section_);
    // The count and size in the message are those at the time of asking. The clean itself is given
    // only the section, so the view model decides which files it covers.
    const InsightListSelection figures = InsightListSelection::of(services_.viewModel, section_);
    std::vector<std::string> names;
    for (const CleanerCore::FileInsight& file : services_.viewModel.selectedFiles(section_)) {
        names.push_back(file.displayName);
    }
    std::string message = copy.cleanConfirmationMessage(pending, figures.selectedCount, copy.byteSize(figures.selectedBytes));
    // With no names to tell, the text is empty and the message gets no trailing blank lines.
    if (const std::string moved = CleanupScreenCopy(language()).confirmMoveNames(names, figures.selectedCount);
        !moved.empty()) {
        message += "\n\n" + moved;
    }
    const DestructiveConfirmation texts{
        qText(copy.cleanConfirmationTitle(pending)),
        qText(message),
        qText(copy.cleanConfirmationButtonTitle(pending)), qText(copy.text(InsightText::cancel))};
    // The answer may come after the page has gone, so both callbacks check the panel before they
    // touch it.
    QPointer<InsightActionPanel> self(this);
    services_.dialogs->confirmDestructive(
        texts,
        [self] {
            if (self) {
                self->cleanSelectedInsight();
            }
        },
        [self] {
            if (self) {
                // A declined move forgets the section, so no later call can act on it.
                self->pendingInsightSection_.reset();
            }
        });
}

void InsightActionPanel::cleanSelectedInsight()
{
    // Without a section kept by a request there is nothing to clean; as it is cleared below, one
    // confirmation starts one clean.
    if (!pendingInsightSection_) {
        return;
    }
    // Set before the clean starts, since the view model may change its phase during the call, and
    // the outcome must find the flag already there.
    resultAwaited_ = true;
    const RedozuCopy copy(language());
    services_.viewModel.cleanSelected(*pendingInsightSection_, copy.cleanFailureMessage(), copy.cleanCancelledMessage());
    pendingInsightSection_.reset();
}

}  // namespace ZireviDU
