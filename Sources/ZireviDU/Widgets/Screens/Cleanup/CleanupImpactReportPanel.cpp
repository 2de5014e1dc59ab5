/*
 * Shows what a cleanup achieved against what was expected: three figures, a progress bar and a
 * summary sentence. The cleaning mode and whether the run was cancelled decide the colors, and the
 * mode also decides which byte count the third figure holds. The two static functions make those
 * choices from the report alone, and the constructor draws on them, so figure, bar and spoken
 * label stay in step. The card is a snapshot; only the arrangement of the figures changes later,
 * with the width.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupImpactReportPanel.h"

#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuProgressBar.h"
#include "ZireviDU/Widgets/Design/SideBySideOrStacked.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupWidgets.h"

#include <QBoxLayout>

namespace ZireviDU {
namespace {

using Palette = RedozuDesign::Palette;
using CleanerCore::CleaningMode;

// One figure: a small icon and title above a large value. Its expanding width lets the figures
// share the row.
QWidget* figure(const std::string& symbol, const QString& title, RedozuTint titleColor, const QString& value,
                QWidget* parent)
{
    auto* box = new QWidget(parent);
    QVBoxLayout* layout = CleanupWidgets::column(box, 5);
    layout->addWidget(CleanupWidgets::iconLabel(symbol, title, RedozuFontSpec::semibold(11.5), titleColor, box, 12));
    layout->addWidget(CleanupWidgets::wrappingLabel(value, RedozuFontSpec::medium(17).monospaced(), &Palette::ink, box));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return box;
}

}  // namespace

RedozuDesign::PaletteColor CleanupImpactReportPanel::outcomeTint(const CleanerCore::CleanupStorageImpactReport& report)
{
    // Checked before the mode, so a cancelled permanent deletion is tinted as a caution too. Of
    // the finished runs only a permanent deletion gets the safe tint; items moved to the Trash
    // still take up space.
    if (report.wasCancelled) {
        return &Palette::caution;
    }
    return report.mode == CleaningMode::deletePermanently ? &Palette::safe : &Palette::caution;
}

// After a move to the Trash the third figure is the space still to be recovered; in any other mode
// it is what remains of the expected bytes.
std::int64_t CleanupImpactReportPanel::secondaryBytes(const CleanerCore::CleanupStorageImpactReport& report)
{
    if (report.mode == CleaningMode::moveToTrash) {
        return report.pendingRecoveryBytes();
    }
    return report.remainingExpectedBytes();
}

CleanupImpactReportPanel::CleanupImpactReportPanel(const CleanerCore::CleanupStorageImpactReport& report,
                                                   AppLanguage language, QWidget* parent)
    : PanelCard(QString(), "arrow.left.arrow.right.circle.fill", &Palette::accent, parent)
{
    const CleanupScreenCopy copy(language);
    setTitle(qText(copy.text(CleanupText::impactTitle)));
    setObjectName(QStringLiteral("cleanupImpactReport"));
    // These texts are formatted once and reused in the figures, the summary and the accessible
    // name.
    const std::string expected = copy.bytes(report.expectedBytes);
    const std::string affected = copy.bytes(report.affectedBytes);
    const std::string secondary = copy.bytes(secondaryBytes(report));
    const std::string percent = copy.impactPercent(report.outcomeFraction());

    auto* content = new QWidget(this);
    QVBoxLayout* column = CleanupWidgets::column(content, 12);
    // The row or the stack is chosen per width outside the layout pass.
    figures_ = new SideBySideOrStacked(0, 10, SideBySideOrStacked::Widths::fill, content);
    // Used only to tint the third figure: quiet after a completed permanent deletion, a caution
    // after a cancelled run or a move to the Trash.
    const bool finishedDelete = report.mode == CleaningMode::deletePermanently && !report.wasCancelled;
    figures_->addPart(figure("target", qText(copy.copy.cleanupImpactExpectedLabel(report)), &Palette::accent,
                             qText(expected), figures_),
                      1);
    figures_->addPart(figure(report.mode == CleaningMode::moveToTrash ? "trash.circle.fill" : "checkmark.circle.fill",
                             qText(copy.copy.cleanupImpactActualLabel(report)), outcomeTint(report), qText(affected),
                             figures_),
                      1);
    figures_->addPart(figure("minus.circle.fill", qText(copy.copy.cleanupImpactUnreclaimedLabel(report)),
                             finishedDelete ? &Palette::ink3 : &Palette::caution, qText(secondary), figures_),
                      1);
    column->addWidget(figures_);
    // A report without a fraction draws an empty bar. The percent text above is given the optional
    // itself, so it can tell a missing fraction from a real zero.
    bar_ = new RedozuProgressBar(report.outcomeFraction().value_or(0.0), outcomeTint(report), content);
    column->addWidget(bar_);
    column->addWidget(CleanupWidgets::wrappingLabel(qText(copy.copy.cleanupImpactSummary(report, percent)),
                                                    RedozuFontSpec::regular(13), &Palette::ink3, content));
    // One label for the whole content, so the figures are heard together with their meaning rather
    // than as loose numbers.
    content->setAccessibleName(
        qText(copy.copy.cleanupImpactAccessibilityLabel(report, expected, affected, secondary, percent)));
    bodyLayout()->addWidget(content);
}

// Tells the arrangement in use at the moment of the call, which may differ after a resize.
bool CleanupImpactReportPanel::figuresStacked() const
{
    return !figures_->isSideBySide();
}

}  // namespace ZireviDU
