/*
 * Builds the storage map from the view model's report and builds it anew whenever the report
 * changes. One pass makes the header with its scan button, then either the empty state or a
 * treemap with one row per item, both scaled to the same largest size. Phase and home access
 * changes touch only the button's state. A chosen cell is matched to its row by item id. The
 * widget pointers the page keeps are valid only until the next rebuild, so nothing should hold on
 * to them across one.
 */
#include "ZireviDU/Widgets/Screens/Insights/StorageMapPage.h"

#include "ZireviDU/Core/Appearance/DashboardStyle.h"
#include "ZireviDU/Widgets/Design/EmptyStateCard.h"
#include "ZireviDU/Widgets/Design/FocusLanding.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/Widgets/Frame/PlaceholderPage.h"
#include "ZireviDU/Core/Insights/InsightScreenCopy.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupWidgets.h"
#include "ZireviDU/Widgets/Screens/Insights/HeatmapRowView.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightFileSectionPage.h"
#include "ZireviDU/Widgets/Screens/Insights/InsightScrollingColumn.h"
#include "ZireviDU/Widgets/Screens/Insights/StorageTreemapView.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace ZireviDU {

namespace {

using Palette = RedozuDesign::Palette;
using CleanerCore::StorageMapItem;

}  // namespace

std::int64_t StorageMapPage::maxBytes(const std::vector<StorageMapItem>& items)
{
    // Starting at 1 keeps the scale positive: sizes 0 and 0 give 1, as does an empty list, while
    // 300 and 50 give 300.
    std::int64_t largest = 1;
    for (const StorageMapItem& item : items) {
        largest = std::max(largest, item.sizeBytes);
    }
    return largest;
}

bool StorageMapPage::hasMapData(const std::vector<StorageMapItem>& items)
{
    std::int64_t total = 0;
    for (const StorageMapItem& item : items) {
        // A plain sum of huge sizes could overflow to a negative total, and a full map would then
        // show as empty.
        total = DashboardStyle::saturatingByteSum(total, item.sizeBytes);
    }
    return total > 0;
}

StorageMapPage::StorageMapPage(InsightScreenServices services, QWidget* parent)
    : RedozuCard(28, 1, false, parent), services_(services)
{
    setObjectName(QStringLiteral("storageMap"));
    body_ = insightScrollingColumn(*this, 16, 12, content_);

    MacInsightsViewModel* viewModel = &services_.viewModel;
    connect(viewModel, &MacInsightsViewModel::reportChanged, this, &StorageMapPage::rebuild);
    connect(viewModel, &MacInsightsViewModel::phaseChanged, this, &StorageMapPage::refreshScanButton);
    // Once the page stands again in place of the busy view, after its cards were made again.
    for (auto signal : {&MacInsightsViewModel::phaseChanged, &MacInsightsViewModel::reportChanged}) {
        connect(viewModel, signal, this, [this] {
            // Queued, so the slots connected to the same signal, rebuild among them, have run
            // before the focus is placed. Both signals may queue a call; the first to find the
            // page visible and idle uses up the awaited scan.
            QMetaObject::invokeMethod(this, &StorageMapPage::landFocusAfterScan, Qt::QueuedConnection);
        });
    }
    connect(&services_.workflow, &DashboardWorkflow::homeAccessChanged, this, &StorageMapPage::refreshScanButton);
    RedozuEnvironment::follow(this, [this] { rebuild(); });
}

void StorageMapPage::rebuild()
{
    // The old widgets go first and the pointers to them right after, so the accessors never hand
    // out a row or map of the last report. scan_ needs no reset, as it is assigned again below on
    // either path.
    CleanupWidgets::clear(body_);
    rows_.clear();
    treemap_ = nullptr;
    empty_ = nullptr;
    const AppLanguage language = RedozuEnvironment::shared().language();
    const InsightScreenCopy copy(language);

    auto* header = new QWidget(content_);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(6, 0, 6, 0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    auto* title = new RedozuLabel(qText(copy.text(InsightText::heatmapTitle)), RedozuFontSpec::bold(20), &Palette::ink,
                                  header);
    title->setHeading();
    titles->addWidget(title);
    titles->addWidget(new RedozuLabel(qText(copy.text(InsightText::heatmapSubtitle)), RedozuFontSpec::regular(13),
                                      &Palette::ink3, header));
    headerRow->addLayout(titles, 1);
    scan_ = CleanupWidgets::symbolButton(qText(copy.text(InsightText::scanAgain)), "arrow.clockwise", header);
    scan_->setObjectName(QStringLiteral("heatmapScanAgain"));
    scan_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(scan_, &QPushButton::clicked, this, [this] {
        // Stays set through the scan until landFocusAfterScan finds the page visible and idle
        // again.
        scanAwaited_ = true;
        services_.scanInsights();
    });
    headerRow->addWidget(scan_);
    body_->addWidget(header);
    // A new button starts enabled and without a tooltip, so its state is set now rather than at
    // the next phase change.
    refreshScanButton();

    const std::vector<StorageMapItem>& items = services_.viewModel.report().heatmapItems;
    if (items.empty() || !hasMapData(items)) {
        empty_ = new EmptyStateCard({qText(copy.text(InsightText::noItemsTitle)),
                                     qText(copy.text(InsightText::heatmapEmptyMessage)), "square.grid.3x3", std::nullopt},
                                    content_);
        empty_->setObjectName(QStringLiteral("heatmapEmptyState"));
        empty_->setMinimumHeight(320);
        body_->addWidget(empty_);
        body_->addStretch(1);
        // Leaves treemap_ null and rows_ empty, which sends the focus to the scan button and makes
        // highlightedRow answer null.
        return;
    }
    const std::int64_t largest = maxBytes(items);
    const QString partial = qText(copy.text(InsightText::partial));
    treemap_ = new StorageTreemapView(content_);
    treemap_->setFixedHeight(360);
    treemap_->setAccessibleName(qText(copy.text(InsightText::heatmapTitle)));
    // The two formatters capture the language by value and make their own copy object, since the
    // view may call them after this method's `copy` is gone.
    treemap_->setItems(items, largest,
                       {[language](const StorageMapItem& item) { return qText(InsightScreenCopy(language).byteSize(item.sizeBytes)); },
                        [language](const StorageMapItem& item) {
                            return qText(InsightScreenCopy(language).itemsScannedCount(item.itemCount));
                        },
                        partial});
    connect(treemap_, &StorageTreemapView::cellChosen, this, &StorageMapPage::chooseCell);
    body_->addWidget(treemap_);
    auto* rowsHost = new QWidget(content_);
    QVBoxLayout* rowColumn = CleanupWidgets::column(rowsHost, 8);
    // The two empty texts are the size and the item count, filled in for each item below; the
    // other two are the same in every row.
    const HeatmapRowView::Texts shared{{}, {}, partial, qText(copy.text(InsightText::showInFinder))};
    for (const StorageMapItem& item : items) {
        HeatmapRowView::Texts texts = shared;
        texts.sizeText = qText(copy.byteSize(item.sizeBytes));
        texts.itemCountText = qText(copy.itemsScannedCount(item.itemCount));
        // The callback keeps its own copy of the path, because a click can come long after this
        // loop's `item` reference has ended.
        const std::string path = item.url.path();
        auto* row = new HeatmapRowView(item, largest, texts, [this, path] { services_.reveal(path); }, rowsHost);
        rowColumn->addWidget(row);
        rows_.push_back(row);
    }
    body_->addWidget(rowsHost);
    body_->addStretch(1);
}

void StorageMapPage::refreshScanButton()
{
    // The signals are connected before a button exists, so a change may arrive ahead of the first
    // rebuild.
    if (scan_ == nullptr) {
        return;
    }
    const InsightScreenCopy copy(RedozuEnvironment::shared().language());
    scan_->setEnabled(!services_.isScanAgainDisabled());
    // While a scan runs the button is disabled without a tooltip, even if access is missing too;
    // the grant text appears only once the view model is idle.
    const bool accessHelp = !services_.viewModel.isBusy() && services_.needsAccessHelp();
    scan_->setToolTip(accessHelp ? qText(copy.text(InsightText::grantAccessHelp)) : QString());
}

void StorageMapPage::landFocusAfterScan()
{
    // Leaving here keeps scanAwaited_ set, so a call that comes too early does not use up the
    // scan's claim to the focus. Past this point the flag is cleared whatever follows.
    if (!isVisible() || services_.viewModel.isBusy()) {
        return;
    }
    // The scan the person started here made again the button they pressed, and the busy view's
    // Cancel went with the busy view: the keyboard goes to the map the scan made, else to Scan
    // Again, as it does whenever the window's focus rests on nothing.
    if (!std::exchange(scanAwaited_, false) && !FocusLanding::isLost(*window())) {
        return;
    }
    QWidget* next = treemap_ != nullptr ? static_cast<QWidget*>(treemap_) : scan_;
    // The scan button may be disabled, for instance when home access is missing; the focus then
    // stays where it is.
    if (next != nullptr && next->isVisible() && next->isEnabled()) {
        FocusLanding::land(*next);
    }
}

void StorageMapPage::chooseCell(const StorageMapItem& item)
{
    for (HeatmapRowView* row : rows_) {
        // Sets every row, not just the match, so the row chosen before loses its highlight.
        row->setSelected(row->item().id == item.id);
    }
    services_.reveal(item.url.path());
}

HeatmapRowView* StorageMapPage::highlightedRow() const
{
    const auto found = std::find_if(rows_.begin(), rows_.end(), [](HeatmapRowView* row) { return row->isSelected(); });
    // chooseCell marks rows by id, so the first selected one is the answer; it is null until a
    // cell is chosen and again after a rebuild makes new rows.
    return found == rows_.end() ? nullptr : *found;
}

QWidget* makeStorageMapPage(DashboardContext& context)
{
    const auto services = insightScreenServices(context);
    if (!services) {
        // Without the services the section still gets a page, so the caller receives a widget
        // either way.
        return new PlaceholderPage(context, MacDashboardSection::heatmap);
    }
    return new StorageMapPage(*services);
}

}  // namespace ZireviDU
