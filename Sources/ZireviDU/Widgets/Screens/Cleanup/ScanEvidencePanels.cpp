/*
 * Builds two pieces of the cleanup screen: the scan export card and the category guide. Both work
 * once, at construction: the caller hands in the text, language and state, and widgets are made
 * from them, so a change of language means building new widgets. scanExportCard() wraps
 * scanExportPanel(), which can also be used alone inside another card. The guide instead walks the
 * categories in the order given.
 */
#include "ZireviDU/Widgets/Screens/Cleanup/ScanEvidencePanels.h"

#include "ZireviDU/Core/Appearance/DashboardStyle.h"
#include "ZireviDU/Core/Cleanup/CandidateRowView.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupWidgets.h"

#include <QVBoxLayout>

namespace ZireviDU {
namespace {

using Palette = RedozuDesign::Palette;
using CleanerCore::CleanupCategory;

const RedozuTint systemBlue = RedozuTint::system(RedozuContrast::SystemColor::blue);

// Only three categories have an advisory; nullopt tells the guide to leave the guidance block out.
// A list holding simulatorCaches and one category outside the three therefore gives two entries
// but one block.
std::optional<DeveloperCleanupAdvisoryKind> guidanceKind(CleanupCategory category)
{
    switch (category) {
    case CleanupCategory::xcodeDerivedData:
        return DeveloperCleanupAdvisoryKind::xcodeDerivedData;
    case CleanupCategory::simulatorCaches:
        return DeveloperCleanupAdvisoryKind::simulatorCaches;
    case CleanupCategory::xcodeDeviceSupport:
        return DeveloperCleanupAdvisoryKind::xcodeDeviceSupport;
    // The default also takes in categories added later: they get no guidance until a case is added
    // here, and the compiler will not point that out.
    default:
        return std::nullopt;
    }
}

}  // namespace

bool isScanExportDisabled(bool isReadyOrFinished, bool isBusy)
{
    // A finished scan with nothing running gives !true || false, so export is enabled; the same
    // scan while busy gives true and disables it.
    return !isReadyOrFinished || isBusy;
}

QWidget* scanExportPanel(const QString& bodyText, bool isDisabled, AppLanguage language, ExportAction exportAction,
                         ExportActivity activity, QWidget* parent)
{
    const CleanupScreenCopy copy(language);
    auto* panel = new QWidget(parent);
    QVBoxLayout* column = CleanupWidgets::column(panel, 10);
    column->addWidget(CleanupWidgets::wrappingLabel(bodyText, RedozuFontSpec::regular(15), &Palette::ink3, panel));
    // The action is moved into the button rows, so it must not be used after this line.
    column->addWidget(exportButtonRows(language, isDisabled, std::move(exportAction), activity, panel));
    column->addWidget(CleanupWidgets::wrappingLabel(qText(copy.text(CleanupText::redactionNote)),
                                                    RedozuFontSpec::regular(12), &Palette::ink4, panel));
    return panel;
}

// The card is made before the panel because it is the panel's parent and so owns it.
PanelCard* scanExportCard(const QString& bodyText, bool isDisabled, AppLanguage language, ExportAction exportAction,
                          ExportActivity activity, QWidget* parent)
{
    const CleanupScreenCopy copy(language);
    auto* card = new PanelCard(qText(copy.text(CleanupText::exportScanTitle)), "square.and.arrow.up", systemBlue, parent);
    card->setObjectName(QStringLiteral("scanExport"));
    card->bodyLayout()->addWidget(scanExportPanel(bodyText, isDisabled, language, std::move(exportAction), activity, card));
    return card;
}

// The base gets an empty title because the copy that supplies the real one exists only inside the
// body.
CategoryGuidePanel::CategoryGuidePanel(const std::vector<CleanupCategory>& categories, AppLanguage language,
                                       QWidget* parent)
    : PanelCard(QString(), "list.bullet.rectangle", systemBlue, parent)
{
    const CleanupScreenCopy copy(language);
    setTitle(qText(copy.text(CleanupText::categoryGuideTitle)));
    setObjectName(QStringLiteral("categoryGuide"));
    QVBoxLayout* body = bodyLayout();
    body->setSpacing(10);
    const RedozuDesign::Palette& palette = RedozuEnvironment::shared().palette();
    const std::string cacheFolder = RedozuEnvironment::shared().shownCacheDirectory();
    for (const CleanupCategory category : categories) {
        // A fixed colour from the palette in force at construction, shared by the category's name
        // and its guidance heading.
        const QColor tint = RedozuEnvironment::toQColor(DashboardStyle::categoryColor(category, palette));
        auto* entry = new QWidget(this);
        QVBoxLayout* column = CleanupWidgets::column(entry, 3);
        column->addWidget(CleanupWidgets::iconLabel(candidateCategoryIcon(category), qText(copy.copy.categoryName(category)),
                                                    RedozuFontSpec::semibold(15), tint, entry));
        column->addWidget(CleanupWidgets::wrappingLabel(qText(copy.copy.categoryExplanation(category, cacheFolder)),
                                                        RedozuFontSpec::regular(13), &Palette::ink3, entry));
        // The block goes into the entry's own column, so it sits 3 pixels below its category while
        // whole entries stand 10 apart.
        if (const auto kind = guidanceKind(category)) {
            const DeveloperCleanupAdvisory advisory = copy.copy.developerCleanupAdvisory(*kind);
            auto* block = new QWidget(entry);
            block->setObjectName(QStringLiteral("guidanceBlock"));
            QVBoxLayout* lines = CleanupWidgets::column(block, 3);
            lines->setContentsMargins(0, 3, 0, 0);
            auto* heading = new RedozuLabel(qText(copy.text(CleanupText::developerGuidance)),
                                            RedozuFontSpec::semibold(10).monospaced(), tint, block);
            heading->setUppercase(true);
            lines->addWidget(heading);
            lines->addWidget(CleanupWidgets::wrappingLabel(qText(advisory.title), RedozuFontSpec::semibold(12.5),
                                                           &Palette::ink, block));
            // The five parts are joined into one string so that they wrap as a single paragraph
            // instead of five labels.
            const std::string bodyText = advisory.summary + " " + advisory.regeneration + " " + advisory.impact + " " +
                                         advisory.prerequisite + " " + advisory.action;
            lines->addWidget(CleanupWidgets::wrappingLabel(qText(bodyText), RedozuFontSpec::regular(12.5), &Palette::ink3,
                                                           block));
            // The block is a bare container, so it needs a name of its own for a screen reader to
            // announce the advisory as a unit.
            block->setAccessibleName(qText(advisory.accessibilitySummary()));
            column->addWidget(block);
            // Counts blocks built, not distinct kinds: a category listed twice counts twice.
            ++guidanceBlocks_;
        }
        body->addWidget(entry);
    }
}

}  // namespace ZireviDU
