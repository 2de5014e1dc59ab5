/*
 * Builds the iOS storage guide as one card: an introduction, a grid with a tile for each checklist
 * step, and two panels on what iOS allows and which actions are recommended. The page is text only
 * and starts nothing. All wording comes from the copy objects for the current language, so a
 * language change rebuilds the whole page. The helpers above the class each return a widget
 * without a parent, which the layout or grid they are added to takes over.
 */
#include "ZireviDU/Widgets/Screens/Home/IOSGuidePage.h"

#include "ZireviDU/Widgets/Design/AdaptiveGrid.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Core/Home/HomeScreenCopy.h"
#include "ZireviDU/Core/Home/IOSStorageChecklist.h"
#include "ZireviDU/Widgets/Screens/Home/HomeWidgets.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"

#include <QBoxLayout>

namespace ZireviDU {
namespace {

using namespace HomeWidgets;
using Palette = RedozuDesign::Palette;

// The small label that names who carries out a step. Its horizontal policy is Maximum, so it never
// grows past its text, while a narrow tile can still squeeze it.
QWidget* actorCapsule(const QString& name)
{
    auto* capsule = new RedozuCard(9, 3);
    capsule->setObjectName(QStringLiteral("guideActor"));
    capsule->setContentsMargins(7, 2, 7, 2);
    auto* layout = row(capsule, 0);
    auto* label = new RedozuLabel(name, RedozuFontSpec::medium(10).monospaced(), &Palette::accent);
    label->setPrefersOneLine();
    layout->addWidget(label);
    // As tall as its text needs where a long name wraps at a large text size.
    capsule->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return capsule;
}

QWidget* actionCard(const IOSStorageChecklistStep& step, const QString& actor)
{
    auto* card = new RedozuCard(16, 2);
    card->setPadding(16);
    // The step's id makes the object name unique per tile, so one card can be found whatever the
    // language.
    card->setObjectName(QStringLiteral("guideStep-") + qText(rawValue(step.id)));
    auto* layout = row(card, 12);
    layout->addWidget(iconTile(step.systemImage, 16, &Palette::accent, 32, 16, &Palette::accentSoft), 0, Qt::AlignTop);
    auto* texts = new QWidget;
    // From here on the local name hides the helper, hence the qualified call.
    auto* column = HomeWidgets::column(texts, 3);
    auto* title = text(qText(step.title), RedozuFontSpec::semibold(15), &Palette::ink);
    title->setObjectName(QStringLiteral("guideStepTitle"));
    column->addWidget(title);
    // At the leading edge without an item alignment: an aligned item is measured at the column's
    // width, so a name that wraps in the narrower capsule would not get its second line.
    auto* actorRow = new QHBoxLayout;
    actorRow->setContentsMargins(0, 0, 0, 0);
    actorRow->addWidget(actorCapsule(actor));
    // Takes up the rest of the row, which leaves the capsule at the leading edge.
    actorRow->addStretch(1);
    column->addLayout(actorRow);
    column->addWidget(text(qText(step.path), RedozuFontSpec::regular(11).monospaced(), &Palette::ink3));
    column->addWidget(text(qText(step.detail), RedozuFontSpec::regular(13), &Palette::ink2));
    column->addWidget(text(qText(step.safetyNote), RedozuFontSpec::regular(12), &Palette::ink2));
    layout->addWidget(texts, 1);
    card->setAccessibleName(qText(step.title));
    return card;
}

// An icon beside a wrapping line. The icon keeps to the first line through its top alignment, and
// the text takes the remaining width.
QWidget* symbolLine(const QString& text, std::string_view symbol)
{
    auto* line = new QWidget;
    auto* layout = row(line, 8);
    auto* icon = new SymbolView(std::string(symbol), 15, &Palette::ink2);
    // Left without a name, since the label next to it already says everything a screen reader
    // needs.
    icon->setAccessibleName(QString());
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(HomeWidgets::text(text, RedozuFontSpec::regular(15), &Palette::ink), 1);
    return line;
}

}  // namespace

IOSGuidePage::IOSGuidePage(DashboardContext& context, QWidget* parent)
    : RebuildingPage(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("iosGuidePage"));
    // The signal and the language read in buildContent come from the same state object, so the
    // rebuild sees the language that was announced.
    rebuildOn(&context.state, &DashboardRootState::languageChanged);
    start();
}

// Reads nothing but the language, so two builds in the same language give the same page.
QWidget* IOSGuidePage::buildContent()
{
    const HomeScreenCopy copy(context_.state.language());
    const RedozuCopy& catalogue = copy.catalogue;
    auto* page = new RedozuCard(28, 1);
    page->setPadding(20);
    auto* layout = column(page, 14);

    auto* intro = new PanelCard(qText(copy.shown(HomeTexts::guideTitle)), "iphone", &Palette::accent);
    intro->bodyLayout()->setSpacing(8);
    intro->bodyLayout()->addWidget(text(qText(catalogue.iOSTagline()), RedozuFontSpec::semibold(20), &Palette::ink));
    intro->bodyLayout()->addWidget(text(qText(copy.shown(HomeTexts::guideSentence)), RedozuFontSpec::regular(15), &Palette::ink));
    layout->addWidget(intro);

    auto* grid = new AdaptiveGrid(240, 12);
    grid->setObjectName(QStringLiteral("guideSteps"));
    // Made from the copy's language so that the steps and the surrounding texts cannot differ. It
    // is a named local because the loop also asks it for each step's actor name.
    const IOSStorageChecklistCopy checklist(copy.language);
    for (const IOSStorageChecklistStep& step : checklist.steps({}))
        grid->addTile(actionCard(step, qText(checklist.actorName(step.actor))));
    layout->addWidget(grid);

    auto* allows = new PanelCard(qText(catalogue.iOSAllowsTitle()), "checkmark.shield", &Palette::safe);
    allows->bodyLayout()->setSpacing(8);
    allows->bodyLayout()->addWidget(symbolLine(qText(catalogue.iOSAllowsAppCacheOnly()), "checkmark"));
    allows->bodyLayout()->addWidget(symbolLine(qText(catalogue.iOSAllowsGuideSettings()), "list.bullet.clipboard"));
    allows->bodyLayout()->addWidget(symbolLine(qText(catalogue.iOSAllowsNoSystemDataPromise()), "exclamationmark.triangle"));
    layout->addWidget(allows);

    auto* actions = new PanelCard(qText(catalogue.recommendedActionsTitle()), "gearshape", &Palette::caution);
    actions->bodyLayout()->setSpacing(8);
    actions->bodyLayout()->addWidget(text(qText(catalogue.recommendedActionsSettings()), RedozuFontSpec::regular(15), &Palette::ink));
    actions->bodyLayout()->addWidget(
        text(qText(catalogue.recommendedActionsSandboxWarning()), RedozuFontSpec::regular(13), &Palette::ink2));
    layout->addWidget(actions);
    // Takes the spare height when the page is taller than its panels, so they stay together at the
    // top instead of being spread out.
    layout->addStretch(1);
    return page;
}

}  // namespace ZireviDU
