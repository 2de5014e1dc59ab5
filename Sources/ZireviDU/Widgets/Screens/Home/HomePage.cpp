/*
 * Builds the home section from the cleanup workflow, the latest scan report, the system samples
 * and the disk capacity, and keeps it current in two ways. Changes of phase, access, report or
 * selection go through rebuildOn and lead to a new widget tree from buildContent, while samples
 * and capacity are written into the widgets already on screen. Both ways share the same helpers
 * for their values, so a card reads the same whether it was just built or refreshed. The
 * dependencies and the models in them may be null, and the builders then show default values or a
 * dash.
 */
#include "ZireviDU/Widgets/Screens/Home/HomePage.h"
#include "ZireviDU/Widgets/Screens/Review/ReviewEvidenceSummaryPanel.h"
#include "ZireviDU/Widgets/Screens/Review/SmartCleanupCoachPanel.h"

#include "CleanerCore/Model/ByteSizeFormatter.h"
#include "ZireviDU/Core/Appearance/DashboardStyle.h"
#include "ZireviDU/Widgets/Design/AdaptiveGrid.h"
#include "ZireviDU/Widgets/Design/DashboardHeroPill.h"
#include "ZireviDU/Widgets/Design/DashboardHeroRing.h"
#include "ZireviDU/Widgets/Design/DashboardPulseCard.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Design/WrappingRowLayout.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Core/Home/HomeMetrics.h"
#include "ZireviDU/Core/Home/HomeScreenCopy.h"
#include "ZireviDU/Widgets/Screens/Home/HomeHero.h"
#include "ZireviDU/Widgets/Screens/Home/HomeWidgets.h"
#include "ZireviDU/Widgets/Design/SideBySideOrStacked.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "ZireviDU/State/Insights/SystemMetricHistory.h"
#include "ZireviDU/State/System/DiskCapacityModel.h"

#include <QBoxLayout>
#include <QFrame>

namespace ZireviDU {
namespace {

using namespace HomeWidgets;
using Palette = RedozuDesign::Palette;

// Placeholder for a figure that is not known. It is a narrow literal read back with
// QString::fromUtf8, so it needs a UTF-8 execution character set.
constexpr char emDash[] = "\u2014";

// Stands in when there is no cleanup view model. buildScanSummary binds the report by reference,
// so this one has to outlive the call; the static gives it that lifetime without a copy.
const CleanerCore::ScanReport& emptyReport()
{
    static const CleanerCore::ScanReport report;
    return report;
}

QString byteText(std::int64_t bytes, AppLanguage language)
{
    return qText(CleanerCore::ByteSizeFormatter::string(bytes, rawValue(language)));
}

// Plain digits without group separators in any language: 12345 stays "12345".
QString decimal(std::int64_t value)
{
    return QString::number(value);
}

RedozuPill* pill(const HomeScreenCopy& copy, CopyText text, RedozuPillKind kind)
{
    return new RedozuPill(qText(copy.shown(text)), kind);
}

// One line of the cleanup flow. The dot is 9 wide and pushed down by 4 to sit beside the first
// text line, and stays there when the text wraps. The label builder is qualified because the
// parameter named text hides it.
QWidget* flowStep(const QString& text)
{
    auto* step = new QWidget;
    auto* layout = row(step, 10);
    layout->addWidget(dot(9, &Palette::accent, 4), 0, Qt::AlignTop);
    layout->addWidget(HomeWidgets::text(text, RedozuFontSpec::regular(12.5), &Palette::ink3), 1);
    return step;
}

}  // namespace

HomePage::HomePage(DashboardContext& context, QWidget* parent)
    : RebuildingPage(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("homePage"));
    // Keeps the width of the content the same whether or not it is taller than the window, so a
    // rebuild that changes the height does not also shift the layout sideways.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The phase decides whether figures or dashes are shown; the access grant affects the summary
    // text and whether a scan may start. Both touch many widgets at once, hence a rebuild rather
    // than an update in place.
    rebuildOn(&context.workflow, &DashboardWorkflow::cleanupPhaseChanged);
    rebuildOn(&context.workflow, &DashboardWorkflow::homeAccessChanged);
    // Each model is optional and is connected on its own, so a missing one only leaves its part of
    // the page at default values. The connections are made once, here: a model set on the
    // dependencies later would not be followed.
    if (const auto* dependencies = context.dependencies) {
        if (auto* cleanup = dependencies->cleanerViewModel) {
            rebuildOn(cleanup, &CleanerViewModel::reportChanged);
            rebuildOn(cleanup, &CleanerViewModel::selectedBytesChanged);
            rebuildOn(cleanup, &CleanerViewModel::selectedCountChanged);
        }
        // A new sample (every second while the monitor runs) updates the four cards in place: a
        // rebuild would take the keyboard focus and the screen reader's place with it.
        if (auto* insights = dependencies->insightsViewModel) {
            connect(insights, &MacInsightsViewModel::currentSystemSnapshotChanged, this, &HomePage::refreshPulseCards);
            connect(insights, &MacInsightsViewModel::systemMetricHistoryChanged, this, &HomePage::refreshPulseCards);
        }
        // Free space is read again each time the page opens and changes with every file written:
        // the ring follows it in place, as the four cards follow their samples.
        if (auto* disk = dependencies->diskCapacity) {
            connect(disk, &DiskCapacityModel::capacityChanged, this, &HomePage::refreshDiskRing);
        }
    }
    // Comes last, when the context is bound and the signals are connected. It is called from this
    // constructor because a virtual call made in the base constructor could not reach this class's
    // buildContent.
    start();
}

// Only these two phases count as having a result. In every other phase the page shows dashes and
// offers a scan, even if the view model still holds a report from before. The summary and the main
// button's click handler both rely on this one test.
bool HomePage::hasScanResult() const
{
    const auto phase = context_.workflow.cleanupPhase();
    return phase == DashboardCleanupPhase::ready || phase == DashboardCleanupPhase::finished;
}

// Makes a new tree on each call and points mainButton_, ring_ and pulseCards_ at the new widgets.
// ring_ and pulseCards_ are QPointers and turn null when their widgets die; mainButton_ is a raw
// pointer, so do not keep it across a rebuild. The copy object lives only for this call, which is
// why the refresh methods make their own with the language of that moment.
QWidget* HomePage::buildContent()
{
    const HomeScreenCopy copy(RedozuEnvironment::shared().language());
    auto* page = new QWidget;
    auto* layout = column(page, 18);
    layout->setContentsMargins(0, 0, 4, 12);
    layout->addWidget(buildHero(copy));
    layout->addWidget(buildMetricStrip(copy));
    layout->addWidget(new SmartCleanupCoachPanel(ReviewScreenServices::of(context_)));

    auto* scanAndSafety = new SideBySideOrStacked(760, 18);
    scanAndSafety->addPart(buildScanSummary(copy), 1);
    scanAndSafety->addPart(buildSafetyPanel(copy), 0, 360);
    layout->addWidget(scanAndSafety);
    layout->addWidget(new ReviewEvidenceSummaryPanel(ReviewScreenServices::of(context_)));
    layout->addStretch(1);
    return page;
}

QWidget* HomePage::buildHero(const HomeScreenCopy& copy)
{
    auto* hero = new HomeHero;
    hero->setAccessibleName(qText(copy.shown(HomeTexts::heroTitle)));
    auto* layout = row(hero, 24);
    layout->setContentsMargins(24, 24, 24, 24 + hero->contentsMargins().bottom());

    auto* texts = new QWidget;
    auto* textColumn = column(texts, 16);
    textColumn->addWidget(new DashboardHeroPill(qText(copy.shown(HomeTexts::heroPill))), 0, Qt::AlignLeft);
    // White in both schemes, because the hero's gradient is dark in both; a palette ink would turn
    // dark on dark in the light scheme. The body text below uses white at alpha 189, about 74
    // percent.
    auto* title = text(qText(copy.shown(HomeTexts::heroTitle)), RedozuFontSpec::bold(30), QColor(Qt::white));
    title->setHeading();
    textColumn->addWidget(title);
    auto* body = text(qText(copy.shown(HomeTexts::heroBody)), RedozuFontSpec::regular(14), QColor(255, 255, 255, 189));
    textColumn->addWidget(body);
    // The two pills go on two lines when the hero is too narrow for both side by side.
    auto* pills = new QWidget;
    auto* pillRow = new WrappingRowLayout(10, 8, pills);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->addWidget(pill(copy, HomeTexts::heroStatusPill, RedozuPillKind::safe));
    pillRow->addWidget(pill(copy, HomeTexts::heroCleanupPill, RedozuPillKind::accent));
    textColumn->addWidget(pills);
    layout->addWidget(texts, 1, Qt::AlignVCenter);

    // Created empty and filled by showDiskCapacity, the same code that serves later capacity
    // changes. ring_ must be assigned before that call, which returns at once when it is null.
    ring_ = new DashboardHeroRing(0, {}, {}, {});
    ring_->setObjectName(QStringLiteral("freeSpaceRing"));
    ring_->setFixedSize(210, 210);
    showDiskCapacity(copy);
    auto* ringColumn = new QWidget;
    ringColumn->setFixedWidth(230);
    column(ringColumn, 0)->addWidget(ring_, 0, Qt::AlignCenter);
    layout->addWidget(ringColumn, 0, Qt::AlignVCenter);
    return hero;
}

// The one source of the four cards' values, for the first build and for each refresh. The position
// in the array is the card's identity: entry i goes to pulseCards_[i], so reordering here without
// a rebuild would put values on the wrong cards. Without an insights model the snapshot stays
// default constructed and the CPU history empty.
std::array<DashboardPulseCardContent, 4> HomePage::pulseCardContents(const HomeScreenCopy& copy) const
{
    CleanerCore::SystemResourceSnapshot system;
    std::vector<double> cpuHistory;
    if (context_.dependencies != nullptr && context_.dependencies->insightsViewModel != nullptr) {
        system = context_.dependencies->insightsViewModel->currentSystemSnapshot();
        cpuHistory = context_.dependencies->insightsViewModel->systemMetricHistory().cpuLoad;
    }
    const RedozuCopy& catalogue = copy.catalogue;
    const double cpuNow = HomeMetrics::cpuNowFraction(system);
    const double cpuAverage = HomeMetrics::cpuAverageFraction(system);
    const double memory = HomeMetrics::memoryFraction(system);
    // Compared with the raw state from the snapshot, not the localized text, so the result does
    // not depend on the language. Any state other than these two, an empty one included, gets the
    // safe badge. The memory badge works the same way, with "High" as its only raised value.
    const bool thermalHigh = system.thermalState == "Critical" || system.thermalState == "Serious";
    const QString thermal = qText(catalogue.localizedThermalState(system.thermalState));
    return {{
        {qText(copy.shown(HomeTexts::cpuNowTitle)), qText(HomeMetrics::nearestPercentText(cpuNow)),
         qText(copy.shown(HomeTexts::cpuNowSubtitle)), cpuNow, qText(copy.shown(HomeTexts::cpuNowBadge)), RedozuPillKind::safe,
         &Palette::heatmapMid, std::move(cpuHistory)},
        {qText(copy.shown(HomeTexts::cpuAverageTitle)), qText(HomeMetrics::nearestPercentText(cpuAverage)),
         qText(catalogue.cpuSubtitle(system.cpuLoadAverage, system.activeProcessorCount)), cpuAverage,
         qText(copy.shown(HomeTexts::cpuAverageBadge)), RedozuPillKind::caution, &Palette::caution, {}},
        {qText(copy.shown(HomeTexts::memoryTitle)), qText(HomeMetrics::nearestPercentText(memory)),
         qText(catalogue.memoryPressure(system.memoryPressure)), memory, qText(catalogue.localizedPressure(system.memoryPressure)),
         system.memoryPressure == "High" ? RedozuPillKind::review : RedozuPillKind::safe, &Palette::safe, {}},
        {qText(copy.shown(HomeTexts::thermalTitle)), thermal, qText(copy.shown(HomeTexts::thermalSubtitle)),
         SystemMetricHistory::thermalPressureFor(system.thermalState), thermal,
         thermalHigh ? RedozuPillKind::review : RedozuPillKind::safe,
         RedozuTint(RedozuEnvironment::toQColor(
             DashboardStyle::thermalColor(system.thermalState, RedozuEnvironment::shared().palette()))),
         {}},
    }};
}

QWidget* HomePage::buildMetricStrip(const HomeScreenCopy& copy)
{
    auto* grid = new AdaptiveGrid(185, 12);
    grid->setRowsOfEqualHeight(true);
    grid->setFullRows(true);
    grid->setObjectName(QStringLiteral("homeMetricStrip"));
    // Not const, since each entry is moved into its card; the array is not read again afterwards.
    auto contents = pulseCardContents(copy);
    for (std::size_t index = 0; index < contents.size(); ++index) {
        pulseCards_[index] = new DashboardPulseCard(std::move(contents[index]));
        grid->addTile(pulseCards_[index]);
    }
    return grid;
}

// Replaces the content of the existing cards and leaves the widgets themselves alone. It can run
// on a sample that arrives before the cards are built or after they are destroyed, so each pointer
// is tested; the skipped values are not lost, as the next build reads the snapshot again.
void HomePage::refreshPulseCards()
{
    auto contents = pulseCardContents(HomeScreenCopy(RedozuEnvironment::shared().language()));
    for (std::size_t index = 0; index < contents.size(); ++index) {
        if (pulseCards_[index] != nullptr)
            pulseCards_[index]->setContent(std::move(contents[index]));
    }
}

void HomePage::showDiskCapacity(const HomeScreenCopy& copy)
{
    if (ring_ == nullptr) {
        return;
    }
    const DiskCapacitySnapshot disk = context_.dependencies != nullptr && context_.dependencies->diskCapacity != nullptr
                                          ? context_.dependencies->diskCapacity->capacity()
                                          : DiskCapacitySnapshot{};
    // A total below 1 means the capacity is not known, which must not read as a full disk. With a
    // total of 0 the line is a dash; with a known total and 0 bytes free it is the formatted zero.
    const QString subtitle = disk.totalBytes < 1 ? QString::fromUtf8(emDash) : byteText(disk.freeBytes, copy.language);
    ring_->setValues(HomeMetrics::diskFreeFraction(disk), qText(HomeMetrics::diskFreePercentageText(disk)),
                     qText(copy.shown(HomeTexts::ringTitle)), subtitle);
}

void HomePage::refreshDiskRing()
{
    showDiskCapacity(HomeScreenCopy(RedozuEnvironment::shared().language()));
}

// Shows the latest scan as figures. The result flag, not the presence of a report, governs every
// value, so the title, the tiles, the icon and the button always tell the same story within one
// build.
QWidget* HomePage::buildScanSummary(const HomeScreenCopy& copy)
{
    const bool result = hasScanResult();
    const CleanerViewModel* cleanup = context_.dependencies != nullptr ? context_.dependencies->cleanerViewModel : nullptr;
    const CleanerCore::ScanReport& report = cleanup != nullptr ? cleanup->report() : emptyReport();
    const bool dark = RedozuEnvironment::shared().isDark();

    auto* panel = card(28, 1, 20, 16);
    panel->setObjectName(QStringLiteral("homeScanSummary"));
    auto* header = new QWidget;
    auto* headerRow = row(header, 12);
    headerRow->addWidget(iconTile(result ? "checklist.checked" : "magnifyingglass", 20, &Palette::accent, 46, 16,
                                  RedozuTint(&Palette::accent).withOpacity(dark ? 0.18 : 0.12)),
                         0, Qt::AlignTop);
    auto* texts = new QWidget;
    auto* textColumn = column(texts, 5);
    auto* title = text(qText(copy.shown(result ? HomeTexts::summaryTitleWithResult : HomeTexts::summaryTitleWithout)),
                       RedozuFontSpec::bold(20), &Palette::ink);
    title->setObjectName(QStringLiteral("homeScanSummaryTitle"));
    title->setHeading();
    textColumn->addWidget(title);
    // A snapshot of the three access flags at build time. The text chosen from it stays until the
    // next rebuild, which is why the constructor listens to both the phase and the access signal.
    const MacAccessPolicy policy{context_.workflow.supportsDirectDistributionScans(),
                                 context_.workflow.hasHomeAccessBookmark(), context_.workflow.isCleanupBusy()};
    auto* body = text(qText(copy.catalogue.dashboardHomeScanSummaryBody(result, policy)), RedozuFontSpec::regular(13),
                      &Palette::ink3);
    body->setObjectName(QStringLiteral("homeScanSummaryBody"));
    textColumn->addWidget(body);
    headerRow->addWidget(texts, 1);
    panel->layout()->addWidget(header);

    const QString dash = QString::fromUtf8(emDash);
    auto* tiles = new AdaptiveGrid(136, 10);
    tiles->setObjectName(QStringLiteral("homeSummaryTiles"));
    tiles->addTile(buildSummaryTile(qText(copy.shown(HomeTexts::candidatesLabel)),
                                    result ? decimal(static_cast<std::int64_t>(report.candidates.size())) : dash,
                                    qText(copy.shown(result ? HomeTexts::candidatesWithResult : HomeTexts::candidatesWithout))));
    // The subtitle is shown with or without a result, so the count is forced to 0 when there is
    // none; otherwise a selection left in the view model could appear beside a dash.
    const std::int64_t selectedCount = result && cleanup != nullptr ? cleanup->selectedCount() : 0;
    tiles->addTile(buildSummaryTile(qText(copy.shown(HomeTexts::selectedSizeLabel)),
                                    result ? byteText(cleanup != nullptr ? cleanup->selectedBytes() : 0, copy.language) : dash,
                                    qText(copy.catalogue.selectedSubtitle(selectedCount))));
    tiles->addTile(buildSummaryTile(qText(copy.shown(HomeTexts::defaultSelectionLabel)),
                                    result ? decimal(HomeMetrics::safeCandidateCount(report)) : dash,
                                    qText(copy.shown(HomeTexts::defaultSelectionSubtitle))));
    tiles->addTile(buildSummaryTile(qText(copy.shown(HomeTexts::manualReviewLabel)),
                                    result ? decimal(HomeMetrics::reviewCandidateCount(report)) : dash,
                                    qText(copy.shown(HomeTexts::manualReviewSubtitle))));
    panel->layout()->addWidget(tiles);

    mainButton_ = button(qText(copy.shown(result ? HomeTexts::reviewCandidatesButton : HomeTexts::scanNowButton)),
                         result ? "list.bullet.rectangle" : "arrow.clockwise", true);
    mainButton_->setObjectName(QStringLiteral("homeMainButton"));
    // With a result the button only changes the section, so it needs no access and is always
    // enabled. Without one it needs the actions object and its permission to scan; null actions
    // leave it disabled. The answer is fixed until the next rebuild.
    const bool enabled = result || (context_.actions != nullptr && context_.actions->canStartCleanupScan());
    mainButton_->setEnabled(enabled);
    mainButton_->setToolTip(enabled ? QString() : qText(copy.shown(HomeTexts::scanNeedsAccessHelp)));
    connect(mainButton_, &QPushButton::clicked, this, &HomePage::pressMainButton);
    panel->layout()->addWidget(mainButton_);
    return panel;
}

// Label, value and subtitle stacked in a small card. The value arrives as finished text, so a dash
// and a number are laid out alike.
QWidget* HomePage::buildSummaryTile(const QString& label, const QString& value, const QString& subtitle)
{
    auto* tile = card(18, 2, 13, 6);
    tile->setMinimumHeight(106);
    auto* labelText = new RedozuLabel(label, RedozuFontSpec::medium(10.5).monospaced(), &Palette::ink4);
    labelText->setUppercase(true);
    tile->layout()->addWidget(labelText);
    auto* valueText = new RedozuLabel(value, RedozuFontSpec::medium(18).monospaced(), &Palette::ink);
    valueText->setSingleLine();
    valueText->setMinimumScale(0.75);
    valueText->setObjectName(QStringLiteral("tileValue"));
    tile->layout()->addWidget(valueText);
    tile->layout()->addWidget(text(subtitle, RedozuFontSpec::regular(11.5), &Palette::ink3));
    // addStretch is not part of QLayout. The cast holds because the card helper installs a
    // QBoxLayout through column; a different layout there would make it undefined behaviour. The
    // stretch keeps the texts at the top when the tile is taller than they are.
    static_cast<QBoxLayout*>(tile->layout())->addStretch(1);
    // Joins label and value, as in "Label: 12", so that the figure is announced with its meaning.
    tile->setAccessibleName(label + QStringLiteral(": ") + value);
    return tile;
}

// Fixed text apart from the language: nothing here depends on the scan or the workflow. The order
// in the step list below is the order on screen.
QWidget* HomePage::buildSafetyPanel(const HomeScreenCopy& copy)
{
    auto* panel = card(28, 1, 20, 14);
    panel->setObjectName(QStringLiteral("homeSafetyPanel"));
    auto* title = text(qText(copy.shown(HomeTexts::safetyTitle)), RedozuFontSpec::semibold(18), &Palette::ink);
    title->setHeading();
    panel->layout()->addWidget(title);
    panel->layout()->addWidget(text(qText(copy.shown(HomeTexts::safetyBody)), RedozuFontSpec::regular(13), &Palette::ink3));
    auto* pills = new QWidget;
    auto* pillColumn = column(pills, 8);
    pillColumn->addWidget(pill(copy, HomeTexts::safetyReviewPill, RedozuPillKind::safe), 0, Qt::AlignLeft);
    pillColumn->addWidget(pill(copy, HomeTexts::safetyTrashPill, RedozuPillKind::accent), 0, Qt::AlignLeft);
    pillColumn->addWidget(pill(copy, HomeTexts::safetyApprovePill, RedozuPillKind::review), 0, Qt::AlignLeft);
    panel->layout()->addWidget(pills);
    panel->layout()->addWidget(divider());
    for (const CopyText step : {HomeTexts::flowStep1, HomeTexts::flowStep2, HomeTexts::flowStep3})
        panel->layout()->addWidget(flowStep(qText(copy.shown(step))));
    return panel;
}

// Tests the phase again at the click instead of remembering what the button was built for, so a
// click acts on the current state. With a result it opens the cleanup section; otherwise it starts
// a scan, or does nothing when there are no actions.
void HomePage::pressMainButton()
{
    if (hasScanResult()) {
        context_.state.setSelectedSection(MacDashboardSection::cleanup);
    } else if (context_.actions != nullptr) {
        context_.actions->scanCleanup();
    }
}

}  // namespace ZireviDU
