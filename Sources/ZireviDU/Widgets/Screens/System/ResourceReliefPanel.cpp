/*
 * Lists running applications by their share of CPU or memory, lets a person tick some of them, and
 * asks them to quit after a confirmation. The ticks live in the relief view model rather than in
 * the panel: a toggle writes to it, and syncSelection() copies its state back to the check boxes
 * and the quit button. refresh() redoes the texts, the candidate rows and the result rows, and
 * runs on changes of candidates, capability, results or environment. Quitting goes from
 * requestQuit() through the dialog to confirmQuit(), which narrows the selection to the named
 * applications before the request is sent.
 */
#include "ZireviDU/Widgets/Screens/System/ResourceReliefPanel.h"

#include "ZireviDU/Core/Appearance/DisplayText.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Core/Dashboard/SystemScreenCopy.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Screens/System/SystemSectionFrame.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "ZireviDU/State/System/MacResourceReliefViewModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_set>

namespace ZireviDU {

namespace {

using CleanerCore::ResourceReliefActionStatus;
using CleanerCore::ResourceReliefCandidate;
using Palette = RedozuDesign::Palette;

AppLanguage language()
{
    return RedozuEnvironment::shared().language();
}

QString text(CopyText copy)
{
    return qText(frameText(language(), copy));
}

RedozuTint shareColor(ResourceReliefDisplayMetric metric)
{
    return metric == ResourceReliefDisplayMetric::cpu ? RedozuTint(&Palette::heatmapMid) : RedozuTint(&Palette::safe);
}

// A rounded box on a tint at low opacity (the share badge's capsule, the sandbox box).
class TintedBox final : public QWidget {
public:
    TintedBox(RedozuTint tint, qreal radius, QWidget* parent = nullptr) : QWidget(parent), tint_(tint), radius_(radius)
    {
        // The tint is resolved anew at each paint, so a repaint is all that a change of the
        // environment needs.
        RedozuEnvironment::follow(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = tint_.resolve();
        // Scales the alpha the tint already has instead of replacing it: an opaque tint ends at
        // 0.12 in a capsule and 0.1 in a box, a half transparent one at 0.06 and 0.05.
        fill.setAlphaF(fill.alphaF() * (radius_ < 0 ? 0.12 : 0.1));
        // Read at paint time, so a capsule stays round when its height changes: 20 pixels high
        // gives a radius of 10.
        const qreal radius = radius_ < 0 ? height() / 2.0 : radius_;  // negative: a capsule
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(path, fill);
    }

private:
    RedozuTint tint_;
    qreal radius_;
};

QWidget* shareBadge(const ResourceReliefCandidate& candidate, ResourceReliefDisplayMetric metric)
{
    const RedozuCopy copy(language());
    // The radius of -1 selects the capsule shape and its slightly stronger fill in paintEvent().
    auto* badge = new TintedBox(shareColor(metric), -1);
    auto* layout = new QHBoxLayout(badge);
    layout->setContentsMargins(8, 3, 8, 3);
    const QString suffix = metric == ResourceReliefDisplayMetric::cpu ? QStringLiteral(" CPU") : QStringLiteral(" MEM");
    auto* label = new RedozuLabel(qText(copy.resourceReliefPercent(RedozuCopy::resourceReliefShare(candidate, metric))) +
                                      suffix,
                                  RedozuFontSpec::semibold(11).monospaced(), shareColor(metric), badge);
    label->setSingleLine(Qt::ElideNone);
    layout->addWidget(label);
    badge->setAccessibleName(qText(copy.resourceReliefMetricAccessibility(candidate, metric)));
    // The label carries the same spoken text as the badge, so a screen reader that lands on either
    // one hears the full description instead of the short percentage.
    label->setAccessibleName(badge->accessibleName());
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

struct ResultLook {
    const char* symbol;
    RedozuTint colour;
};

// A stale candidate looks like a failed send. alreadyExited and protected_ leave the switch and
// get the same triangle in a neutral colour, so they read as less urgent.
ResultLook resultLook(ResourceReliefActionStatus status)
{
    switch (status) {
    case ResourceReliefActionStatus::requestSent: return {"checkmark.circle.fill", &Palette::safe};
    case ResourceReliefActionStatus::failedToSend:
    case ResourceReliefActionStatus::staleCandidate: return {"exclamationmark.triangle.fill", &Palette::caution};
    case ResourceReliefActionStatus::unavailableInSandbox: return {"lock.fill", &Palette::ink3};
    case ResourceReliefActionStatus::alreadyExited:
    case ResourceReliefActionStatus::protected_: break;
    }
    return {"exclamationmark.triangle.fill", &Palette::ink3};
}

// A symbol beside a wrapping label, top-aligned.
QHBoxLayout* symbolRow(const std::string& symbol, RedozuTint colour, RedozuLabel* label)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(new SymbolView(symbol, 14, colour), 0, Qt::AlignTop);
    row->addWidget(label, 1);
    return row;
}

// Empties a layout together with the widgets in it. A layout does not own its widgets, their
// parent widget does, so deleting the items alone would leave the old rows on screen.
void clearLayout(QLayout* layout)
{
    // takeAt(0) removes the item and hands it to the caller, so the loop ends when the layout is
    // empty and each item is deleted below.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // The widget is deleted only when the event loop runs again, so it is hidden now to
            // keep it from overlapping the new rows.
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* child = item->layout()) {
            // The result rows are nested layouts from symbolRow(), whose symbol and label are
            // reached only by this recursion.
            clearLayout(child);
            child->deleteLater();
        }
        delete item;
    }
}

}  // namespace

// Builds both states of the panel once, the candidate list and the unavailable box, and leaves the
// texts empty. refresh() fills them in and decides which state is visible.
ResourceReliefPanel::ResourceReliefPanel(Services services, ResourceReliefDisplayMetric metric, QWidget* parent)
    : PanelCard(QString(), "app.badge",
                metric == ResourceReliefDisplayMetric::cpu ? RedozuTint(&Palette::heatmapMid) : RedozuTint(&Palette::safe),
                parent),
      services_(services), metric_(metric)
{
    setObjectName(metric == ResourceReliefDisplayMetric::cpu ? QStringLiteral("cpuReliefPanel")
                                                             : QStringLiteral("memoryReliefPanel"));
    QVBoxLayout* body = bodyLayout();
    body->setSpacing(14);
    body_ = SystemSectionFrame::paragraph(14);
    body->addWidget(body_);

    available_ = new QWidget;
    auto* availableLayout = new QVBoxLayout(available_);
    availableLayout->setContentsMargins(0, 0, 0, 0);
    availableLayout->setSpacing(14);
    // The rows get a holder of their own, so clearLayout() can empty candidateRows_ without
    // touching the empty text or the buttons around it.
    auto* candidateHolder = new QWidget;
    candidateRows_ = new QVBoxLayout(candidateHolder);
    candidateRows_->setContentsMargins(0, 0, 0, 0);
    candidateRows_->setSpacing(8);
    empty_ = SystemSectionFrame::paragraph(13);
    availableLayout->addWidget(empty_);
    availableLayout->addWidget(candidateHolder);
    refresh_ = SystemSectionFrame::actionButton("arrow.clockwise");
    quit_ = SystemSectionFrame::actionButton("power");
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(refresh_);
    buttons->addWidget(quit_);
    buttons->addStretch(1);
    availableLayout->addLayout(buttons);
    body->addWidget(available_);

    unavailable_ = new TintedBox(&Palette::caution, 14);
    unavailable_->setObjectName(QStringLiteral("reliefUnavailableBox"));
    auto* unavailableLayout = new QVBoxLayout(unavailable_);
    unavailableLayout->setContentsMargins(12, 12, 12, 12);
    unavailableLayout->setSpacing(10);
    unavailableText_ = new RedozuLabel(QString(), RedozuFontSpec::semibold(13), &Palette::ink, unavailable_);
    unavailableText_->setWordWrap(true);
    unavailableLayout->addLayout(symbolRow("lock.fill", &Palette::caution, unavailableText_));
    openActivityMonitor_ = SystemSectionFrame::actionButton("gauge.with.dots.needle.67percent");
    unavailableRefresh_ = SystemSectionFrame::actionButton("arrow.clockwise");
    auto* unavailableButtons = new QHBoxLayout;
    unavailableButtons->setSpacing(10);
    unavailableButtons->addWidget(openActivityMonitor_);
    unavailableButtons->addWidget(unavailableRefresh_);
    unavailableButtons->addStretch(1);
    unavailableLayout->addLayout(unavailableButtons);
    body->addWidget(unavailable_);

    // The results sit outside both state widgets, so they stay visible whether or not quitting is
    // available.
    auto* resultHolder = new QWidget;
    resultRows_ = new QVBoxLayout(resultHolder);
    resultRows_->setContentsMargins(0, 0, 0, 0);
    resultRows_->setSpacing(7);
    body->addWidget(resultHolder);

    MacResourceReliefViewModel& relief = services_.relief;
    connect(refresh_, &QPushButton::clicked, &relief, &MacResourceReliefViewModel::refreshCandidates);
    connect(quit_, &QPushButton::clicked, this, &ResourceReliefPanel::requestQuit);
    connect(openActivityMonitor_, &QPushButton::clicked, this, [this] {
        if (services_.actions != nullptr) {
            services_.actions->openActivityMonitor();
        }
    });
    // This button also renews the system snapshot, which the refresh button of the candidate list
    // does not do. insights is optional and is checked at each click.
    connect(unavailableRefresh_, &QPushButton::clicked, this, [this] {
        services_.relief.refreshCandidates();
        if (services_.insights != nullptr) {
            services_.insights->refreshSystemSnapshot();
        }
    });
    // One loop can connect these signals because they share a signature. Each of them can change
    // which rows or which state is shown, so each leads to a full refresh().
    for (auto signal : {&MacResourceReliefViewModel::candidatesChanged, &MacResourceReliefViewModel::capabilityChanged,
                        &MacResourceReliefViewModel::lastResultsChanged}) {
        connect(&relief, signal, this, &ResourceReliefPanel::refresh);
    }
    // A tick only updates the ticks and the quit button, so keyboard focus stays on the row.
    connect(&relief, &MacResourceReliefViewModel::selectedIDsChanged, this, &ResourceReliefPanel::syncSelection);
    connect(&relief, &MacResourceReliefViewModel::canRequestQuitForSelectionChanged, this,
            &ResourceReliefPanel::syncSelection);
    // Comes last because refresh() touches nearly every widget created above.
    RedozuEnvironment::follow(this, [this] { refresh(); });
}

// The steps at the end depend on their order: rebuildCandidates() creates check boxes without
// ticks, and syncSelection() then sets them from the view model. The other way round, selected
// applications would appear unticked after each refresh.
void ResourceReliefPanel::refresh()
{
    const bool cpu = metric_ == ResourceReliefDisplayMetric::cpu;
    setTitle(text(cpu ? SystemScreenCopy::cpuReliefTitle : SystemScreenCopy::memoryReliefTitle));
    body_->setText(text(cpu ? SystemScreenCopy::cpuReliefBody : SystemScreenCopy::memoryReliefBody));
    const bool canQuit = services_.relief.capability().canRequestQuitOtherApplications;
    // Both visibilities come from the same flag, so exactly one of the two states is shown.
    available_->setVisible(canQuit);
    unavailable_->setVisible(!canQuit);
    empty_->setText(text(SystemScreenCopy::reliefEmpty));
    SystemSectionFrame::setButtonText(refresh_, text(SystemScreenCopy::refreshApps));
    SystemSectionFrame::setButtonText(unavailableRefresh_, text(SystemScreenCopy::refreshApps));
    SystemSectionFrame::setButtonText(openActivityMonitor_, text(SystemScreenCopy::openActivityMonitor));
    // Without a system monitor to start, the button would do nothing: it is not offered.
    openActivityMonitor_->setVisible(services_.actions != nullptr && services_.actions->canOpenActivityMonitor());
    unavailableText_->setText(text(SystemScreenCopy::sandboxExplanation));
    rebuildCandidates();
    rebuildResults();
    syncSelection();
}

// Brings the quit button and the ticks in line with the view model without rebuilding a row. It
// serves both the selection signals and the end of refresh().
void ResourceReliefPanel::syncSelection()
{
    const RedozuCopy copy(language());
    SystemSectionFrame::setButtonText(
        quit_, qText(copy.resourceReliefQuitButton(static_cast<std::int64_t>(services_.relief.selectedCount()))));
    quit_->setEnabled(services_.relief.canRequestQuitForSelection());
    const auto& candidates = services_.relief.displayedCandidates(metric_);
    // toggles_[i] belongs to candidates[i]. The lengths can differ, since the rows are capped at
    // maximumCandidateRows, so both are checked: 3 toggles against 5 candidates updates the first
    // 3.
    for (std::size_t index = 0; index < toggles_.size() && index < candidates.size(); ++index) {
        // Without the blocker, setChecked() would emit toggled, and the handler from
        // rebuildCandidates() would write the value back to the view model while it is being read.
        const QSignalBlocker blocker(toggles_[index]);
        toggles_[index]->setChecked(services_.relief.isSelected(candidates[index].id));
    }
}

void ResourceReliefPanel::rebuildCandidates()
{
    clearLayout(candidateRows_);
    // The check boxes behind these pointers are already waiting for deletion, so the list is
    // emptied before new ones are added.
    toggles_.clear();
    const RedozuCopy copy(language());
    const auto& candidates = services_.relief.displayedCandidates(metric_);
    empty_->setVisible(candidates.empty());
    // Rows are built for the first maximumCandidateRows candidates at most, in the order the view
    // model gives for this metric.
    const std::size_t shown = std::min(candidates.size(), maximumCandidateRows);
    for (std::size_t index = 0; index < shown; ++index) {
        const ResourceReliefCandidate& candidate = candidates[index];
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        auto* toggle = new QCheckBox;
        const QString detail = qText(copy.resourceReliefCandidateDetail(candidate));
        toggle->setAccessibleName(qText(DisplayText::escapedForDisplay(candidate.displayName)));
        toggle->setAccessibleDescription(detail);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = new RedozuLabel(qText(DisplayText::escapedForDisplay(candidate.displayName)), RedozuFontSpec::semibold(13), &Palette::ink);
        name->setSingleLine();
        auto* detailLabel = new RedozuLabel(detail, RedozuFontSpec::regular(10.5).monospaced(), &Palette::ink3);
        detailLabel->setSingleLine(Qt::ElideMiddle);
        texts->addWidget(name);
        texts->addWidget(detailLabel);
        layout->addWidget(toggle, 0, Qt::AlignTop);
        layout->addLayout(texts, 1);
        layout->addSpacing(8);
        layout->addWidget(shareBadge(candidate, metric_), 0, Qt::AlignTop);
        // Disabling the row disables its children too, so a candidate that is not actionable stays
        // visible but its check box cannot be ticked.
        row->setEnabled(candidate.eligibility.isActionable);
        // The candidate is captured by value: the list it comes from belongs to the view model and
        // may have changed by the time the box is ticked.
        connect(toggle, &QCheckBox::toggled, this, [this, candidate](bool selected) {
            services_.relief.setSelected(candidate, selected);
        });
        candidateRows_->addWidget(row);
        toggles_.push_back(toggle);
    }
}

// Shows the first maximumResultRows results, each as a symbol row coloured by its status. results_
// keeps the labels in the same order for resultTexts(), and is cleared along with the rows so that
// it does not point to deleted labels.
void ResourceReliefPanel::rebuildResults()
{
    clearLayout(resultRows_);
    results_.clear();
    const RedozuCopy copy(language());
    const auto& results = services_.relief.lastResults();
    const std::size_t shown = std::min(results.size(), maximumResultRows);
    for (std::size_t index = 0; index < shown; ++index) {
        const ResultLook look = resultLook(results[index].status);
        auto* label = new RedozuLabel(qText(copy.resourceReliefResultText(results[index])), RedozuFontSpec::regular(12.5),
                                      &Palette::ink2);
        label->setWordWrap(true);
        resultRows_->addLayout(symbolRow(look.symbol, look.colour, label));
        results_.push_back(label);
    }
}

std::vector<QString> ResourceReliefPanel::resultTexts() const
{
    std::vector<QString> texts;
    for (const RedozuLabel* label : results_) {
        texts.push_back(label->sourceText());
    }
    return texts;
}

// isVisibleTo() answers as if the panel itself were shown, so the result is right even before the
// panel appears. It also counts a hidden available_, so the unavailable state gives an empty
// string.
QString ResourceReliefPanel::emptyText() const
{
    return empty_->isVisibleTo(this) ? empty_->sourceText() : QString();
}

void ResourceReliefPanel::requestQuit()
{
    MacResourceReliefViewModel& relief = services_.relief;
    // The button may be out of step with the view model, so the condition is checked again at the
    // click. Without a dialog presenter there is no way to confirm, and no request is made.
    if (!relief.canRequestQuitForSelection() || services_.dialogs == nullptr) {
        return;
    }
    // Named in this section's order, then those only the other section shows.
    std::vector<std::string> ids;
    std::vector<std::string> names;
    for (const ResourceReliefCandidate& candidate : relief.displayedCandidates(metric_)) {
        if (relief.isSelected(candidate.id)) {
            ids.push_back(candidate.id.rawValue);
            names.push_back(candidate.displayName);
        }
    }
    if (ids.empty()) {
        return;
    }
    const RedozuCopy copy(language());
    const auto count = static_cast<std::int64_t>(ids.size());
    const DestructiveConfirmation texts{qText(frameText(language(), FrameCopy::reliefDialogTitle)),
                                        qText(copy.resourceReliefConfirmMessage(names)),
                                        qText(copy.resourceReliefConfirmButton(count)), qText(copy.cancel())};
    // The ids are copied into the callback, which fixes what the dialog named. confirmQuit()
    // compares the selection at the time of the answer with this list.
    services_.dialogs->confirmDestructive(texts, [this, ids] { confirmQuit(ids); });
}

// Runs once the dialog is confirmed. The view model sends its request for the whole current
// selection, so the selection is first cut down to the named ids. If A and B were named and C is
// also selected now, C is deselected and the request covers what is still selected of A and B.
void ResourceReliefPanel::confirmQuit(const std::vector<std::string>& namedIDs)
{
    MacResourceReliefViewModel& relief = services_.relief;
    const std::unordered_set<std::string> named(namedIDs.begin(), namedIDs.end());
    // Anything selected after the dialog opened was not named, so it is not asked.
    for (const ResourceReliefCandidate& candidate : relief.candidates()) {
        if (relief.isSelected(candidate.id) && !named.contains(candidate.id.rawValue)) {
            relief.setSelected(candidate, false);
        }
    }
    // The completion callback may run after the insights view model is gone. The QPointer turns
    // null in that case and the snapshot is skipped. The panel itself is not captured, so the
    // callback does not depend on its lifetime.
    QPointer<MacInsightsViewModel> insights = services_.insights;
    relief.requestQuitForSelection([insights](const auto&) {
        if (insights) {
            insights->refreshSystemSnapshot();
        }
    });
}

}  // namespace ZireviDU
