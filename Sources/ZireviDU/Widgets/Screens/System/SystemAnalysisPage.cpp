/*
 * Builds one analysis page for either CPU or memory and keeps it current. The constructor creates
 * the widgets once, mostly without text, and refresh() then fills titles, pills, cards and panels
 * from the view model's current snapshot and history. Two change signals of the view model and the
 * shared environment all lead to that same refresh(), so a new sample and a language change take
 * one path. The metric fixed at construction selects the wording, figures and cards. The factory
 * functions at the end fall back to a placeholder page without an insights view model, and omit
 * the relief panel without its own view model.
 */
#include "ZireviDU/Widgets/Screens/System/SystemAnalysisPage.h"

#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Core/Dashboard/SystemAnalysisFigures.h"
#include "ZireviDU/Core/Dashboard/SystemScreenCopy.h"
#include "ZireviDU/Widgets/Design/AdaptiveGrid.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/ResourceMetricCard.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Frame/PlaceholderPage.h"
#include "ZireviDU/Widgets/Screens/System/ResourceReliefPanel.h"
#include "ZireviDU/Widgets/Screens/System/SystemMetricCards.h"
#include "ZireviDU/Widgets/Screens/System/SystemMetricHistoryNotice.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ZireviDU {

namespace {

namespace Copy = SystemScreenCopy;
using Palette = RedozuDesign::Palette;

QString text(AppLanguage language, CopyText copy)
{
    return QString::fromStdString(frameText(language, copy));
}

// Nominal leaves the switch and shares the final return, so a value outside the three enumerators
// also gets the safe kind. With no default label, a compiler can still warn when a level is added
// and not handled here.
RedozuPillKind levelPillKind(SystemAnalysisLevel level)
{
    switch (level) {
    case SystemAnalysisLevel::elevated: return RedozuPillKind::caution;
    case SystemAnalysisLevel::high: return RedozuPillKind::review;
    case SystemAnalysisLevel::nominal: break;
    }
    return RedozuPillKind::safe;
}

// Must cover the same levels as levelPillKind(), because refresh() puts both results on one pill:
// high gives the high wording together with the review kind.
CopyText levelName(SystemAnalysisLevel level)
{
    switch (level) {
    case SystemAnalysisLevel::elevated: return Copy::levelElevated;
    case SystemAnalysisLevel::high: return Copy::levelHigh;
    case SystemAnalysisLevel::nominal: break;
    }
    return Copy::levelNominal;
}

// What the two screens differ in.
struct ScreenTexts {
    CopyText heroTitle;
    CopyText heroBody;
    std::string heroSymbol;
    // Takes the address of a Palette entry, not a colour value of its own.
    RedozuDesign::PaletteColor heroTint;
    std::string interpretationSymbol;
    CopyText interpretationBullet;
    CopyText methodBody;
    CopyText methodBullet;
};

// The braces fill ScreenTexts by position, so their order must follow the struct. Several
// neighbouring fields share the type CopyText, and swapping two of them would still compile. A
// metric other than cpu gets the memory texts.
ScreenTexts screenTexts(ResourceReliefDisplayMetric metric)
{
    if (metric == ResourceReliefDisplayMetric::cpu) {
        return {Copy::cpuHeroTitle,      Copy::cpuHeroBody,       "cpu",
                &Palette::heatmapMid,    "waveform.path.ecg",     Copy::cpuNoDeleteBullet,
                Copy::cpuMethodBody,     Copy::cpuMethodBullet};
    }
    return {Copy::memoryHeroTitle,   Copy::memoryHeroBody,    "memorychip",
            &Palette::safe,          "gauge.with.dots.needle.67percent", Copy::memoryTrashBullet,
            Copy::memoryMethodBody,  Copy::memoryMethodBullet};
}

}  // namespace

// Keeps a reference to the view model, which must therefore outlive the page. The relief panel may
// be null.
SystemAnalysisPage::SystemAnalysisPage(MacInsightsViewModel& insights, ResourceReliefDisplayMetric metric,
                                       ResourceReliefPanel* reliefPanel, QWidget* parent)
    : SystemSectionFrame(parent), insights_(insights), metric_(metric), relief_(reliefPanel)
{
    const ScreenTexts texts = screenTexts(metric);
    setObjectName(metric == ResourceReliefDisplayMetric::cpu ? QStringLiteral("cpuAnalysisSection")
                                                             : QStringLiteral("memoryAnalysisSection"));
    // The title stays empty here because it depends on the language; refresh() sets it.
    hero_ = new PanelCard(QString(), texts.heroSymbol, texts.heroTint);
    hero_->bodyLayout()->setSpacing(12);
    heroBody_ = paragraph(15);
    hero_->bodyLayout()->addWidget(heroBody_);
    auto* pillRow = new QHBoxLayout;
    pillRow->setSpacing(8);
    // Iterating by reference to the pointer stores each new pill in the member array, where
    // refresh() finds it by index.
    for (RedozuPill*& pill : pills_) {
        pill = new RedozuPill(QString(), RedozuPillKind::safe);
        pillRow->addWidget(pill, 0, Qt::AlignVCenter);
    }
    pillRow->addStretch(1);
    hero_->bodyLayout()->addLayout(pillRow);
    column()->addWidget(hero_);

    // The notice joins the column before a refresh can run: Qt would open a parentless widget as
    // its own window once it is made visible.
    historyNotice_ = SystemMetricHistoryNotice::make();
    column()->addWidget(historyNotice_);
    auto* cardGrid = new AdaptiveGrid(240, 14);
    cardGrid->setRowsOfEqualHeight(true);
    cardGrid->setFullRows(true);
    for (ResourceMetricCard*& card : cards_) {
        card = new ResourceMetricCard({});
        cardGrid->addTile(card);
    }
    column()->addWidget(cardGrid);

    auto* panelGrid = new AdaptiveGrid(320, 14);
    panelGrid->setColumnsLimitedToTiles(true);
    interpretation_ = makeTextPanel(texts.interpretationSymbol);
    method_ = makeTextPanel("checkmark.seal");
    method_.card->setTint(&Palette::accent);
    panelGrid->addTile(interpretation_.card);
    panelGrid->addTile(method_.card);
    column()->addWidget(panelGrid);

    // The factory creates the panel without a parent, so adding it to the column is what brings it
    // into this page's widget tree.
    if (relief_ != nullptr) {
        column()->addWidget(relief_);
    }
    column()->addStretch(1);

    // These hookups come last because refresh() dereferences every widget built above. The
    // constructor never calls refresh() directly, so the first fill also arrives through one of
    // them.
    connect(&insights_, &MacInsightsViewModel::currentSystemSnapshotChanged, this, &SystemAnalysisPage::refresh);
    connect(&insights_, &MacInsightsViewModel::systemMetricHistoryChanged, this, &SystemAnalysisPage::refresh);
    RedozuEnvironment::follow(this, [this] { refresh(); });
}

// The returned struct only holds pointers for later updates. The labels start without text and are
// owned through Qt once their layouts are attached to the card.
SystemAnalysisPage::TextPanel SystemAnalysisPage::makeTextPanel(const std::string& symbol)
{
    TextPanel panel;
    panel.card = new PanelCard(QString(), symbol, &Palette::accent);
    panel.card->bodyLayout()->setSpacing(10);
    panel.body = paragraph(14);
    panel.card->bodyLayout()->addWidget(panel.body);
    auto* bullets = new QVBoxLayout;
    bullets->setSpacing(8);
    for (RedozuLabel*& bullet : panel.bullets) {
        bullet = paragraph(13);
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(new SymbolView("checkmark.circle.fill", 13, &Palette::safe), 0, Qt::AlignTop);
        row->addWidget(bullet, 1);
        bullets->addLayout(row);
    }
    panel.card->bodyLayout()->addLayout(bullets);
    // Takes up spare height, so the text stays at the top when the card is taller than its
    // content.
    panel.card->bodyLayout()->addStretch(1);
    return panel;
}

void SystemAnalysisPage::refresh()
{
    const AppLanguage language = RedozuEnvironment::shared().language();
    const RedozuCopy copy(language);
    const ScreenTexts texts = screenTexts(metric_);
    const bool cpu = metric_ == ResourceReliefDisplayMetric::cpu;
    const CleanerCore::SystemResourceSnapshot& snapshot = insights_.currentSystemSnapshot();
    const SystemMetricHistory& history = insights_.systemMetricHistory();
    SystemMetricHistoryNotice::refresh(*historyNotice_, insights_, language);
    // This one level drives the first pill, the interpretation tint, its body and its first
    // bullet, so they cannot disagree within a refresh.
    const SystemAnalysisLevel level = cpu ? SystemAnalysisFigures::cpuFigures(snapshot).level
                                          : SystemAnalysisFigures::memoryFigures(snapshot).level;
    const SystemTrendDirection trend =
        SystemAnalysisFigures::trendDirection(cpu ? history.cpuLoad : history.memoryUsage);

    hero_->setTitle(text(language, texts.heroTitle));
    heroBody_->setText(text(language, texts.heroBody));
    pills_[0]->setText(text(language, levelName(level)));
    pills_[0]->setKind(levelPillKind(level));
    pills_[1]->setText(QString::fromStdString(copy.systemTrendName(trend)));
    // Only a rising trend is marked with caution; every other direction uses the safe kind.
    pills_[1]->setKind(trend == SystemTrendDirection::rising ? RedozuPillKind::caution : RedozuPillKind::safe);
    pills_[2]->setText(text(language, Copy::safetyMode));
    pills_[2]->setKind(RedozuPillKind::safe);

    const auto contents = cpu ? SystemMetricCards::cpuAnalysis(snapshot, history, language)
                              : SystemMetricCards::memoryAnalysis(snapshot, history, language);
    // The loop is bounded by the four cards, not by the contents, so both builders must return at
    // least four entries.
    for (std::size_t index = 0; index < cards_.size(); ++index) {
        cards_[index]->setContent(contents[index]);
    }

    interpretation_.card->setTitle(text(language, Copy::interpretationTitle));
    interpretation_.card->setTint(SystemAnalysisFigures::levelTint(level));
    interpretation_.body->setText(QString::fromStdString(cpu ? copy.cpuAnalysisInterpretation(level)
                                                             : copy.memoryAnalysisInterpretation(level)));
    interpretation_.bullets[0]->setText(
        QString::fromStdString(cpu ? copy.cpuAnalysisPrimaryAction(level) : copy.memoryAnalysisPrimaryAction(level)));
    interpretation_.bullets[1]->setText(text(language, texts.interpretationBullet));
    method_.card->setTitle(text(language, Copy::methodTitle));
    method_.body->setText(text(language, texts.methodBody));
    method_.bullets[0]->setText(text(language, Copy::localMetricsBullet));
    method_.bullets[1]->setText(text(language, texts.methodBullet));
}

namespace {

QWidget* makeAnalysisPage(DashboardContext& context, ResourceReliefDisplayMetric metric, MacDashboardSection section)
{
    const VarOzezuroDashboardDependencies* dependencies = context.dependencies;
    if (dependencies == nullptr || dependencies->insightsViewModel == nullptr) {
        return new PlaceholderPage(context, section);
    }
    // Stays null without a relief view model, and the page then simply ends after the text panels.
    ResourceReliefPanel* relief = nullptr;
    if (dependencies->resourceReliefViewModel != nullptr) {
        relief = new ResourceReliefPanel({*dependencies->resourceReliefViewModel, dependencies->insightsViewModel,
                                          context.actions, context.dialogs},
                                         metric);
    }
    return new SystemAnalysisPage(*dependencies->insightsViewModel, metric, relief);
}

}  // namespace

// Metric and section are passed separately and must name the same screen: the metric shapes the
// real page, while the section is used only for the placeholder.
QWidget* makeCPUAnalysisPage(DashboardContext& context)
{
    return makeAnalysisPage(context, ResourceReliefDisplayMetric::cpu, MacDashboardSection::cpuAnalysis);
}

QWidget* makeMemoryAnalysisPage(DashboardContext& context)
{
    return makeAnalysisPage(context, ResourceReliefDisplayMetric::memory, MacDashboardSection::memoryAnalysis);
}

}  // namespace ZireviDU
