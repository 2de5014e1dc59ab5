/*
 * Builds a single page of sample widgets from fixed, made-up values, so it can be drawn without a
 * scan or live readings. Each helper above the constructor makes one group under the parent it is
 * given and returns it, and the constructor sets the groups into a two-column grid. Widgets belong
 * to their Qt parents, so nothing here is deleted by hand. The shared environment is read for the
 * home folder and language while the page is being built, so it has to be set up before the
 * gallery is constructed.
 */
#include "DesignGallery.h"

#include "ZireviDU/Core/Advice/StoragePermissionAdvisor.h"
#include "ZireviDU/Widgets/Design/BusyView.h"
#include "ZireviDU/Widgets/Design/DashboardHeroPill.h"
#include "ZireviDU/Widgets/Design/DashboardHeroRing.h"
#include "ZireviDU/Widgets/Design/DashboardPulseCard.h"
#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/EmptyStateCard.h"
#include "ZireviDU/Widgets/Design/LivePulseDot.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Widgets/Design/RedozuBrandMark.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/RedozuProgressBar.h"
#include "ZireviDU/Widgets/Design/ResourceMetricCard.h"
#include "ZireviDU/Widgets/Design/RowSelectionIndicator.h"
#include "ZireviDU/Widgets/Design/ScanRunnerStat.h"
#include "ZireviDU/Widgets/Design/ScanRunnerView.h"
#include "ZireviDU/Widgets/Design/SkippedItemsDetailList.h"
#include "ZireviDU/Widgets/Design/StorageAccessPanel.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace RedozuTour {

using namespace ZireviDU;
using P = RedozuDesign::Palette;

namespace {

// The hero pieces sit on the dark hero ground in both schemes.
class HeroGround : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Paints only the rounded shape; the corners outside the 22-pixel radius stay unpainted and
    // show the parent's background.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // QPainter starts with a thin black pen, which would outline the shape and spill past the
        // right and bottom edges of rect().
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x0C, 0x2A, 0x22));
        painter.drawRoundedRect(rect(), 22, 22);
    }
};

QWidget* controlsRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(12);
    layout->addWidget(new RedozuBrandMark(row));
    for (auto kind : {RedozuPillKind::neutral, RedozuPillKind::accent, RedozuPillKind::safe, RedozuPillKind::caution,
                      RedozuPillKind::review}) {
        layout->addWidget(new RedozuPill(QStringLiteral("pill"), kind, row));
    }
    // Three of the four combinations of the two flags; false with false is not shown.
    layout->addWidget(new RowSelectionIndicator(true, true, row));
    layout->addWidget(new RowSelectionIndicator(false, true, row));
    layout->addWidget(new RowSelectionIndicator(true, false, row));
    layout->addWidget(new VezaVeziveToolbarButton(QStringLiteral("Scan Home"), true, 15, row));
    layout->addWidget(new VezaVeziveToolbarButton(QStringLiteral("Export"), false, 15, row));
    // Takes the same arguments as the "Scan Home" button apart from its title, so the two differ
    // in look only by being enabled or disabled.
    auto* disabled = new VezaVeziveToolbarButton(QStringLiteral("Move to Trash"), true, 15, row);
    disabled->setEnabled(false);
    layout->addWidget(disabled);
    // The stretch takes the spare width, which keeps the samples together at the left instead of
    // spreading them over the row.
    layout->addStretch(1);
    return row;
}

QWidget* progressColumn(QWidget* parent)
{
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    // Covers both ends, a middle value and one just above zero: 0.001 of a 600-pixel bar is 0.6
    // pixel, less than one pixel if drawn strictly to scale.
    for (double value : {0.0, 0.001, 0.42, 1.0}) {
        layout->addWidget(new RedozuProgressBar(value, std::nullopt, column));
    }
    // The bars above pass no tint; this one passes a palette entry, so both ways of colouring can
    // be compared.
    layout->addWidget(new RedozuProgressBar(0.7, RedozuTint(&P::caution), column));
    return column;
}

QWidget* heroRow(QWidget* parent)
{
    auto* ground = new HeroGround(parent);
    auto* layout = new QHBoxLayout(ground);
    layout->setContentsMargins(20, 20, 20, 20);
    // The fraction and its texts are passed separately and must be changed together: 120 GB of 480
    // GB is 0.25, written as 25%.
    layout->addWidget(new DashboardHeroRing(0.25, QStringLiteral("25%"), QStringLiteral("FREE SPACE"),
                                            QStringLiteral("120 GB of 480 GB"), ground));
    // Made without a parent because addLayout() below hands it to the row; its widgets are already
    // children of the ground.
    auto* side = new QVBoxLayout;
    side->addWidget(new DashboardHeroPill(QStringLiteral("Live system pulse"), ground));
    side->addWidget(new LivePulseDot(&P::safe, ground));
    side->addStretch(1);
    layout->addLayout(side);
    layout->addStretch(1);
    return ground;
}

QWidget* cardsGrid(QWidget* parent)
{
    auto* grid = new QWidget(parent);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(12);
    // The figures agree with each other: 3.05 over 8 cores is about 0.38, which is also the
    // percentage and the last value in the list.
    layout->addWidget(new DashboardPulseCard({QStringLiteral("Cpu load"), QStringLiteral("38%"),
                                              QStringLiteral("1-min average 3.05 · 8 active cores"), 0.38,
                                              QStringLiteral("live"), RedozuPillKind::safe, &P::accent,
                                              {0.2, 0.35, 0.3, 0.5, 0.38}},
                                             grid),
                      0, 0);
    // The empty list at the end shows the card with no values to plot, next to one that has five.
    layout->addWidget(new DashboardPulseCard({QStringLiteral("Memory"), QStringLiteral("61%"),
                                              QStringLiteral("Estimated memory use: Normal"), 0.61,
                                              QStringLiteral("normal"), RedozuPillKind::neutral, &P::caution, {}},
                                             grid),
                      0, 1);
    // 2.41 over 8 cores is about 0.3, the same as the fraction and the last listed value.
    layout->addWidget(new ResourceMetricCard({QStringLiteral("CPU load"), QStringLiteral("2.41"),
                                              QStringLiteral("1-min 2.41 across 8 active cores"), 0.3, &P::accent,
                                              {0.1, 0.4, 0.25, 0.6, 0.3}, QString(), QString()},
                                             grid),
                      1, 0);
    // A list with a single value is an edge case of its own, since one point cannot make a line.
    layout->addWidget(new ResourceMetricCard({QStringLiteral("Uptime"), QStringLiteral("3d 4h"),
                                              QStringLiteral("Since the last start"), 0.5, &P::safe, {0.5},
                                              QString(), QString()},
                                             grid),
                      1, 1);
    auto* stats = new QWidget(grid);
    auto* statsLayout = new QHBoxLayout(stats);
    // Without this the style's default margins would inset the stats from the edges of the cards
    // above.
    statsLayout->setContentsMargins(0, 0, 0, 0);
    statsLayout->addWidget(new ScanRunnerStat(QStringLiteral("Scanned"), QStringLiteral("12345"), stats));
    statsLayout->addWidget(new ScanRunnerStat(QStringLiteral("Skipped"), QStringLiteral("7"), stats));
    // Row 2, column 0, one row high and two columns wide, so the stats run under both cards.
    layout->addWidget(stats, 2, 0, 1, 2);
    return grid;
}

QWidget* panelsColumn(QWidget* parent)
{
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setSpacing(12);
    auto* skipped = new PanelCard(QStringLiteral("Skipped"), "forward.end.fill", &P::ink4, column);
    // The second path holds U+202E, which reverses the display of what follows: printed raw, the
    // name would read "invoiceexe.pdf" although it ends in ".exe". It shows how the list presents
    // such a name.
    const std::vector<CleanerCore::SkippedItem> items{
        {Platform::FileURL::fileURLWithPath(RedozuEnvironment::shared().homeDirectory() + "/.local/share/evolution/mail"),
         "Permission denied"},
        {Platform::FileURL::fileURLWithPath("/srv/invoice\u202Efdp.exe"), "Operation not permitted"},
        {Platform::FileURL::fileURLWithPath("/srv/a"), "x"},
    };
    // Three items are passed with a 2, one more than that number. The callback words a count, so 1
    // becomes "1 more skipped items".
    skipped->bodyLayout()->addWidget(new SkippedItemsDetailList(
        items, 2, [](std::int64_t n) { return std::to_string(n) + " more skipped items"; },
        RedozuCopy(RedozuEnvironment::shared().language()), skipped));
    layout->addWidget(skipped);
    // The callback returns a label with no parent, so it relies on the card to take ownership.
    auto* disclosure = new DetailDisclosureCard(QStringLiteral("History"), QStringLiteral("Show details"), "clock",
                                                &P::accent, [] { return new QLabel(QStringLiteral("Details")); }, column);
    // Opened in code because nobody clicks in a still picture.
    disclosure->setExpanded(true);
    layout->addWidget(disclosure);
    layout->addWidget(makeAggressiveWarning(column));
    return column;
}

QWidget* accessPanel(QWidget* parent)
{
    const std::string home = RedozuEnvironment::shared().homeDirectory();
    const std::vector<CleanerCore::SkippedItem> blocked{
        {Platform::FileURL::fileURLWithPath(home + "/.var/app/org.example.Mail/cache"), "Permission denied"},
        {Platform::FileURL::fileURLWithPath(home + "/.cache/restricted"), "Permission denied"},
    };
    // The diagnoses come from the real advisor run on the sample paths, not from hand-written
    // text. The literal 2 equals the number of those paths and does not follow the list if it
    // changes.
    auto* panel = new StorageAccessPanel({std::nullopt, std::nullopt, 2, true, StoragePermissionAdvisor::diagnoses(blocked)},
                                         parent);
    // The disclosure is a child made inside the panel, so it is looked up by type once the panel
    // exists. If the panel has none, the lookup gives null and the panel is returned as it is.
    if (auto* disclosure = panel->findChild<PermissionSamplePathsDisclosure*>()) {
        disclosure->setExpanded(true);
    }
    return panel;
}

}  // namespace

DesignGallery::DesignGallery(QWidget* parent) : QWidget(parent)
{
    // A plain child widget does not fill its own background, so without this the samples would sit
    // on whatever lies behind the page.
    setAutoFillBackground(true);
    resize(1280, 2600);
    auto* page = new QGridLayout(this);
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(16);
    page->addWidget(controlsRow(this), 0, 0, 1, 2);
    page->addWidget(progressColumn(this), 1, 0);
    page->addWidget(heroRow(this), 1, 1);
    page->addWidget(cardsGrid(this), 2, 0);
    page->addWidget(panelsColumn(this), 2, 1);
    // The empty callback gives the card an action to show while pressing it does nothing; the scan
    // and busy views below do the same.
    page->addWidget(new EmptyStateCard({QStringLiteral("No cleanup scan yet"),
                                        QStringLiteral("Scan your home folder to see what can be reviewed."),
                                        "sparkles",
                                        EmptyStatePrimaryAction{QStringLiteral("Scan Home"), [] {}}},
                                       this),
                    3, 0);
    // A progress value put together by hand, so the view shows a scan midway although none is
    // running.
    auto progress = CleanerCore::StorageScanProgress::make(
        Platform::FileURL::fileURLWithPath(RedozuEnvironment::shared().homeDirectory() + "/.cache/com.example"),
        1, 3, 12345, 40, std::nullopt, 87, 7, 0.125);
    page->addWidget(new ScanRunnerView(QStringLiteral("Scanning your home folder"), progress, [] {}, this), 3, 1);
    page->addWidget(new BusyView(QStringLiteral("Moving to Trash…"), [] {}, this), 4, 0);
    page->addWidget(accessPanel(this), 4, 1);
    // Row 5 holds nothing. As the only row with a stretch factor it takes the spare height, so the
    // rows above are not pulled apart.
    page->setRowStretch(5, 1);
}

}  // namespace RedozuTour
