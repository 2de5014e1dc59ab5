/*
 * Builds three fixed rows once and refills them from each snapshot. setSnapshot turns the figures
 * into texts, bar fractions and tints and hands each set to showRow. fitColumns then gives the
 * three titles one common width and the three values another, so the bars between them line up.
 * Each row keeps its last tint, because the environment callback set up in the constructor has to
 * colour the bars again without a new snapshot.
 */
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarSystemMetrics.h"

#include "ZireviDU/Core/Dashboard/SystemAnalysisFigures.h"
#include "ZireviDU/Core/Dashboard/SystemAnalysisGrading.h"

#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuProgressBar.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarStrings.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ZireviDU {

using RedozuDesign::Palette;

namespace {

// Indexes into rows_. The constructor adds the rows in array order, so this is also their order
// from top to bottom.
enum RowIndex { cpuRow, memoryRow, thermalRow };

constexpr double titleWidth = 54;
constexpr double valueWidth = 44;

}  // namespace

RedozuMenuBarSystemMetrics::RedozuMenuBarSystemMetrics(QWidget* parent) : RedozuCard(16, 2, false, parent)
{
    setPadding(10);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    rows_[cpuRow] = makeRow("cpuRow", "cpu.fill");
    rows_[memoryRow] = makeRow("memoryRow", "memorychip.fill");
    rows_[thermalRow] = makeRow("thermalRow", "thermometer.medium");
    for (const Row& row : rows_) {
        layout->addWidget(row.row);
    }
    // The bar holds a resolved colour, so it has to be looked up again when the environment
    // changes; the symbol is handed the palette entry itself. A row's tint is null until the first
    // setSnapshot, and such rows are passed over.
    RedozuEnvironment::follow(this, [this] {
        fitColumns();
        for (Row& row : rows_) {
            if (row.tint != nullptr) {
                row.bar->setTint(RedozuEnvironment::shared().color(row.tint));
            }
        }
    });
}

void RedozuMenuBarSystemMetrics::fitColumns()
{
    // The columns are sized in points, so they grow with the text scale: the titles' 54 points
    // wide, or as wide as the longest title in the chosen language needs ("Arbeitsspeicher",
    // "Mémoire"); the values' 44 points, or as wide as the widest value needs at the least size it
    // shrinks to ("Unbekannt"). A name or a state is never cut: the bars give way.
    const auto& environment = RedozuEnvironment::shared();
    // Asking for the pixel size of 100 gives the text scale as a percentage. If it answers 125,
    // the scale is 1.25 and the columns start at 68 (67.5 rounded) and 55 pixels.
    const double scale = environment.pixelSize(100) / 100.0;
    // This must stay the font that makeRow gives the titles, or the measured widths would not
    // match the drawn text.
    const QFontMetrics metrics(environment.font(RedozuFontSpec::semibold(11.5)));
    int titles = static_cast<int>(std::lround(titleWidth * scale));
    int values = static_cast<int>(std::lround(valueWidth * scale));
    for (const Row& row : rows_) {
        titles = std::max(titles, metrics.horizontalAdvance(row.title->sourceText()) + 1);
        values = std::max(values, row.value->minimumSizeHint().width());
    }
    // A second pass is needed because the widths are maxima over all three rows and are known only
    // once the last row has been measured.
    for (Row& row : rows_) {
        row.title->setFixedWidth(titles);
        row.value->setFixedWidth(values);
    }
}

// Every widget has a Qt parent, so the returned Row holds plain pointers and may be copied. Its
// title, value and tint stay empty until showRow fills them.
RedozuMenuBarSystemMetrics::Row RedozuMenuBarSystemMetrics::makeRow(const char* name, const char* symbol)
{
    Row row;
    row.row = new QWidget(this);
    row.row->setObjectName(QString::fromLatin1(name));
    auto* layout = new QHBoxLayout(row.row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(9);
    row.symbol = new SymbolView(symbol, 12, row.row);
    row.symbol->setFixedWidth(17);
    row.title = new RedozuLabel(QString(), RedozuFontSpec::semibold(11.5), &Palette::ink3, row.row);
    row.title->setSingleLine();
    row.bar = new RedozuProgressBar(0, std::nullopt, row.row);
    row.bar->setObjectName(QString::fromLatin1(name) + QStringLiteral("Bar"));
    row.value = new RedozuLabel(QString(), RedozuFontSpec::medium(11.5).monospaced(), &Palette::ink, row.row);
    row.value->setObjectName(QString::fromLatin1(name) + QStringLiteral("Value"));
    row.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.value->setSingleLine();
    // The value may shrink to three quarters of its size. fitColumns reads the minimum size hint
    // that follows from this, so the column can be narrower than the full-size text.
    row.value->setMinimumScale(0.75);
    layout->addWidget(row.symbol, 0, Qt::AlignVCenter);
    layout->addWidget(row.title, 0, Qt::AlignVCenter);
    // The bar alone has a stretch factor, so it takes whatever width the fixed columns leave.
    layout->addWidget(row.bar, 1, Qt::AlignVCenter);
    layout->addWidget(row.value, 0, Qt::AlignVCenter);
    return row;
}

void RedozuMenuBarSystemMetrics::setSnapshot(const RedozuMenuBarStatusSnapshot& snapshot, const RedozuMenuBarStrings& strings)
{
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    showRow(rows_[cpuRow], text(strings.text("CPU", "CPU")), text(RedozuMenuBarStrings::percent(snapshot.cpuLoadFraction())),
            snapshot.cpuLoadFraction(), &Palette::heatmapMid);
    // The bar's length shows the used share alone, while its colour also depends on the pressure,
    // so two equally long bars can differ in colour.
    showRow(rows_[memoryRow], text(strings.text("Memory", "메모리")),
            text(RedozuMenuBarStrings::percent(snapshot.memoryUsedFraction())), snapshot.memoryUsedFraction(),
            memoryTint(snapshot.memoryUsedFraction(), snapshot.systemSnapshot.memoryPressure));
    const std::string& thermal = snapshot.systemSnapshot.thermalState;
    showRow(rows_[thermalRow], text(strings.text("Thermal", "발열")), text(strings.localizedThermalState(thermal)),
            thermalProgress(thermal), thermalTint(thermal));
    // This comes last because the column widths depend on the texts just set; a longer title after
    // a change of language widens all three rows.
    fitColumns();
}

void RedozuMenuBarSystemMetrics::showRow(Row& row, const QString& title, const QString& value, double progress,
                                         RedozuDesign::PaletteColor tint)
{
    row.title->setText(title);
    row.value->setText(value);
    row.bar->setFraction(progress);
    // Kept for the environment callback, which resolves the bar's colour from it again.
    row.tint = tint;
    row.symbol->setColor(tint);
    row.bar->setTint(RedozuEnvironment::shared().color(tint));
    RedozuAccessibility::group(row.row, title + QLatin1Char(' ') + value);
}

// The match is exact and case-sensitive: "Nominal" gives 0.22, but "nominal" or an empty state
// gives 0, an empty bar.
double RedozuMenuBarSystemMetrics::thermalProgress(std::string_view thermalState)
{
    if (thermalState == "Critical") {
        return 1.0;
    }
    if (thermalState == "Serious") {
        return 0.76;
    }
    if (thermalState == "Fair") {
        return 0.48;
    }
    if (thermalState == "Nominal") {
        return 0.22;
    }
    return 0;
}

// Works in two steps, from share and pressure to a level and from the level to a colour. The
// thresholds live in the grading code, not here.
RedozuDesign::PaletteColor RedozuMenuBarSystemMetrics::memoryTint(double usedFraction, std::string_view pressure)
{
    return SystemAnalysisFigures::levelTint(SystemAnalysisGrading::memoryAnalysisLevel(usedFraction, pressure));
}

// States that share a colour are told apart by the bar's length: Serious fills 0.76 and Critical
// all of it, while Nominal fills 0.22 and an unknown state nothing.
RedozuDesign::PaletteColor RedozuMenuBarSystemMetrics::thermalTint(std::string_view thermalState)
{
    if (thermalState == "Critical" || thermalState == "Serious") {
        return &Palette::review;
    }
    if (thermalState == "Fair") {
        return &Palette::caution;
    }
    return &Palette::safe;
}

}  // namespace ZireviDU
