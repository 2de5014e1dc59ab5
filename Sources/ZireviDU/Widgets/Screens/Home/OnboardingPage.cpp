/*
 * Builds the first-run page as one hero card (header, language row, three step cards, two buttons)
 * with a note under it. The constructor connects the state and workflow signals and ends with
 * start(), which builds the content for the first time; a later signal has the base class replace
 * the whole content. The widgets therefore need no update code: language, variant, bookmark and
 * busy state are read anew at each build. The buttons only pass the user's choice on, the primary
 * one to the dashboard actions and the other to the dashboard state.
 */
#include "ZireviDU/Widgets/Screens/Home/OnboardingPage.h"

#include "ZireviDU/Widgets/Design/LivePulseDot.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardContext.h"
#include "ZireviDU/Widgets/Frame/LanguagePicker.h"
#include "ZireviDU/Core/Home/HomeScreenCopy.h"
#include "ZireviDU/Widgets/Screens/Home/HomeWidgets.h"
#include "ZireviDU/Widgets/Design/SideBySideOrStacked.h"
#include "ZireviDU/State/Access/HomeAccessBookmarkStore.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace ZireviDU {
namespace {

using namespace HomeWidgets;
using Palette = RedozuDesign::Palette;

// Caps the content's width so that its texts do not run across a wide window; a narrower page
// still shrinks it.
constexpr int pageMaximumWidth = 860;

// The symbol is only a view, so the characters behind it must live until stepCard() has copied
// them into the SymbolView. The tint names a palette field and not a fixed colour.
struct StepCard {
    QString number;
    QString title;
    QString body;
    std::string_view symbol;
    RedozuDesign::PaletteColor tint;
};

QWidget* stepCard(const StepCard& step)
{
    auto* card = HomeWidgets::card(20, 2, 16, 10);
    // A floor for cards with little text; longer texts still make the card grow.
    card->setMinimumHeight(154);
    // Gives a screen reader the card as one phrase, the title, a full stop and then the body.
    card->setAccessibleName(step.title + QStringLiteral(". ") + step.body);
    auto* top = new QWidget;
    auto* topRow = row(top, 8);
    // Reading the appearance once is enough, because a change of it builds this page again and so
    // picks the other opacity, 0.18 for dark and 0.12 for light.
    const bool dark = RedozuEnvironment::shared().isDark();
    auto* number = new RedozuLabel(step.number, RedozuFontSpec::bold(11).monospaced(), step.tint);
    number->setAlignment(Qt::AlignCenter);
    number->setFixedSize(30, 30);
    auto* tile = iconTile("", 11, step.tint, 30, 10, RedozuTint(step.tint).withOpacity(dark ? 0.18 : 0.12));
    column(tile, 0)->addWidget(number);
    topRow->addWidget(tile);
    auto* symbol = new SymbolView(std::string(step.symbol), 13, step.tint);
    // The symbol only decorates the number and title, so it gets no name of its own.
    symbol->setAccessibleName(QString());
    topRow->addWidget(symbol);
    topRow->addStretch(1);
    card->layout()->addWidget(top);
    card->layout()->addWidget(text(step.title, RedozuFontSpec::semibold(15), &Palette::ink));
    card->layout()->addWidget(text(step.body, RedozuFontSpec::regular(12.5), &Palette::ink2));
    // The stretch takes up spare height, so the texts stay at the top when a neighbouring card is
    // taller. The cast is unchecked and holds only while HomeWidgets::card() gives its card a box
    // layout.
    static_cast<QBoxLayout*>(card->layout())->addStretch(1);
    return card;
}

}  // namespace

// start() has to come last: it runs the virtual buildContent(), which needs context_ and must not
// be reached from the base constructor, where this class's override is not yet in place.
OnboardingPage::OnboardingPage(DashboardContext& context, QWidget* parent)
    : RebuildingPage(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("onboardingPage"));
    // A bar that is always there leaves the content the same width whether or not it overflows, so
    // lines do not wrap differently after a rebuild.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rebuildOn(&context.state, &DashboardRootState::languageChanged);
    // buildActions() reads the bookmark and the busy state from the workflow, so this signal and
    // the next one refresh the primary button's text, symbol and enabled state.
    rebuildOn(&context.workflow, &DashboardWorkflow::homeAccessChanged);
    rebuildOn(&context.workflow, &DashboardWorkflow::cleanupPhaseChanged);
    start();
}

QWidget* OnboardingPage::buildContent()
{
    // Lives only for this call: the builders take it by reference, and the click handlers capture
    // nothing but this.
    const HomeScreenCopy copy(context_.state.language());
    const bool direct = context_.workflow.supportsDirectDistributionScans();
    auto* page = new QWidget;
    page->setAccessibleName(qText(copy.catalogue.macOnboardingTitle()));
    auto* outer = row(page, 0);
    outer->setContentsMargins(0, 12, 0, 12);
    auto* content = new QWidget;
    content->setMaximumWidth(pageMaximumWidth);
    auto* layout = column(content, 18);
    layout->addWidget(buildHeroCard(copy));
    layout->addWidget(buildSkipNote(copy, direct));
    // Keeps the hero card and the note at the top when the page is taller than they are.
    layout->addStretch(1);
    outer->addWidget(content, 1);
    return page;
}

QWidget* OnboardingPage::buildHeroCard(const HomeScreenCopy& copy)
{
    const bool direct = context_.workflow.supportsDirectDistributionScans();
    auto* hero = card(28, 1, 28, 16);
    hero->layout()->addWidget(buildHeader(copy));
    hero->layout()->addWidget(buildLanguageRow(copy));
    hero->layout()->addWidget(buildStepGrid(copy, direct));
    hero->layout()->addWidget(buildActions(copy, direct));
    return hero;
}

QWidget* OnboardingPage::buildHeader(const HomeScreenCopy& copy)
{
    auto* header = new QWidget;
    auto* layout = row(header, 16);
    const bool dark = RedozuEnvironment::shared().isDark();
    layout->addWidget(iconTile("shield.checkered", 24, &Palette::safe, 46, 17,
                               RedozuTint(&Palette::safeSoft).withOpacity(dark ? 0.42 : 0.8)),
                      0, Qt::AlignTop);
    auto* texts = new QWidget;
    auto* textColumn = column(texts, 8);
    auto* eyebrow = new RedozuLabel(qText(copy.catalogue.macOnboardingEyebrow()), RedozuFontSpec::bold(11).monospaced(),
                                    &Palette::accent);
    eyebrow->setUppercase(true);
    textColumn->addWidget(eyebrow);
    auto* title = text(qText(copy.catalogue.macOnboardingTitle()), RedozuFontSpec::bold(26), &Palette::ink);
    title->setHeading();
    textColumn->addWidget(title);
    textColumn->addWidget(text(qText(copy.catalogue.macOnboardingBody()), RedozuFontSpec::regular(14), &Palette::ink2));
    layout->addWidget(texts, 1);
    return header;
}

QWidget* OnboardingPage::buildLanguageRow(const HomeScreenCopy& copy)
{
    auto* tile = new RedozuCard(18, 2);
    tile->setPadding(14);
    auto* layout = row(tile, 12);
    auto* globe = new SymbolView("globe", 16, &Palette::accent);
    globe->setFixedSize(28, 28);
    globe->setAccessibleName(QString());
    layout->addWidget(globe, 0, Qt::AlignVCenter);
    const QString title = qText(copy.catalogue.macOnboardingLanguageTitle());
    const QString body = qText(copy.catalogue.macOnboardingLanguageBody());
    auto* texts = new QWidget;
    auto* textColumn = column(texts, 3);
    textColumn->addWidget(text(title, RedozuFontSpec::semibold(14), &Palette::ink));
    textColumn->addWidget(text(body, RedozuFontSpec::regular(12.5), &Palette::ink3));
    layout->addWidget(texts, 1);
    layout->addSpacing(10);
    // The frame's picker, without its own texts: the row above names it.
    auto* picker = new LanguagePicker(context_.state);
    picker->title()->hide();
    picker->explanation()->hide();
    picker->layout()->setContentsMargins(0, 0, 0, 0);
    QComboBox* menu = picker->menu();
    // The name also lets rebuildNow() hand the focus back to this menu when the page is built
    // again in the language just picked.
    menu->setObjectName(QStringLiteral("onboardingLanguageMenu"));
    menu->setMinimumWidth(160);
    menu->setMaximumWidth(260);
    // The picker's own labels are hidden, so the menu takes over the row's texts for screen
    // readers.
    menu->setAccessibleName(title);
    menu->setAccessibleDescription(body);
    layout->addWidget(picker, 0, Qt::AlignVCenter);
    return tile;
}

// Only the second card depends on the variant: its title, body and symbol follow direct, while the
// first and third use the same texts in both.
QWidget* OnboardingPage::buildStepGrid(const HomeScreenCopy& copy, bool direct)
{
    auto* grid = new SideBySideOrStacked(720, 12);
    grid->setObjectName(QStringLiteral("onboardingSteps"));
    grid->addPart(stepCard({QStringLiteral("01"), qText(copy.catalogue.macOnboardingScanFirstTitle()),
                            qText(copy.catalogue.macOnboardingScanFirstBody()), "doc.text.magnifyingglass",
                            &Palette::accent}),
                  1);
    auto* access = stepCard({QStringLiteral("02"), qText(copy.onboardingAccessTitle(direct)),
                             qText(copy.onboardingAccessBody(direct)), HomeScreenCopy::onboardingAccessSymbol(direct),
                             &Palette::caution});
    access->setObjectName(QStringLiteral("onboardingAccessCard"));
    grid->addPart(access, 1);
    grid->addPart(stepCard({QStringLiteral("03"), qText(copy.catalogue.macOnboardingSafetyTitle()),
                            qText(copy.catalogue.macOnboardingSafetyBody()), "checkmark.shield", &Palette::safe}),
                  1);
    return grid;
}

QWidget* OnboardingPage::buildActions(const HomeScreenCopy& copy, bool direct)
{
    // One snapshot feeds both the button's text and its symbol, so the two agree. For example
    // {false, true, false} stands for a variant without direct scans that has a bookmark and no
    // cleanup under way.
    const MacAccessPolicy policy{direct, context_.workflow.hasHomeAccessBookmark(), context_.workflow.isCleanupBusy()};
    auto* actions = new SideBySideOrStacked(0, 10, SideBySideOrStacked::Widths::natural);
    actions->setObjectName(QStringLiteral("onboardingActions"));
    auto* primary = button(qText(copy.catalogue.macOnboardingPrimaryButton(policy)),
                           HomeScreenCopy::onboardingPrimarySymbol(policy), true);
    primary->setObjectName(QStringLiteral("onboardingPrimary"));
    // Without actions the button stays enabled, but a click does nothing: the handler looks at
    // context_.actions again when it runs.
    primary->setEnabled(context_.actions == nullptr || !context_.actions->isMacOnboardingPrimaryActionDisabled());
    connect(primary, &QPushButton::clicked, this, [this] {
        if (context_.actions != nullptr)
            context_.actions->requestHomeAccessFromOnboarding();
    });
    auto* later = button(qText(copy.catalogue.macOnboardingSecondaryButton()), "", false);
    later->setObjectName(QStringLiteral("onboardingLater"));
    // Goes straight to the state, so it works without actions and asks for neither access nor a
    // scan.
    connect(later, &QPushButton::clicked, this, [this] { context_.state.setMacOnboardingCompleted(true); });
    // The base class deletes the old content only after buildContent() returns, so both members
    // already point at the new buttons by then. A pointer taken from primaryButton() or
    // laterButton() must not be kept across a rebuild.
    primary_ = primary;
    later_ = later;
    actions->addPart(primary);
    actions->addPart(later);
    return actions;
}

QWidget* OnboardingPage::buildSkipNote(const HomeScreenCopy& copy, bool direct)
{
    auto* note = new QWidget;
    note->setObjectName(QStringLiteral("onboardingSkipNote"));
    auto* layout = row(note, 10);
    layout->setContentsMargins(4, 0, 4, 0);
    // Aligned to the top so that the dot stays beside the first line when the text wraps.
    layout->addWidget(new LivePulseDot(&Palette::accent), 0, Qt::AlignTop);
    const QString textValue = qText(copy.onboardingSkipNote(direct));
    auto* label = text(textValue, RedozuFontSpec::regular(12.5), &Palette::ink3);
    label->setObjectName(QStringLiteral("onboardingSkipText"));
    layout->addWidget(label, 1);
    note->setAccessibleName(textValue);
    return note;
}

}  // namespace ZireviDU
