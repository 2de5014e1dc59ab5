/*
 * Builds the settings page as a column of cards for language, appearance, text size, safety
 * policy, ignored items and folder access, with access diagnostics added when there is something
 * to tell. The constructor connects the signals of the state, the workflow and the available
 * stores, and each build reads their current values again. Controls do not alter the cards
 * themselves: they write to the state, the cleanup view model or the dashboard actions, and the
 * resulting signals bring the page up to date. Dependencies and actions may be null, so the
 * builders and handlers check them before use.
 */
#include "ZireviDU/Widgets/Screens/Home/SettingsPage.h"

#include "CleanerCore/Model/ByteSizeFormatter.h"
#include "ZireviDU/Core/Advice/StoragePermissionAdvisor.h"
#include "ZireviDU/Core/Appearance/DisplayText.h"
#include "ZireviDU/Widgets/Design/PanelCard.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuPill.h"
#include "ZireviDU/Widgets/Design/StorageAccessPanel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/LanguagePicker.h"
#include "ZireviDU/Core/Home/HomeScreenCopy.h"
#include "ZireviDU/Widgets/Screens/Home/HomeWidgets.h"
#include "ZireviDU/Widgets/Design/RedozuSegmentedControl.h"
#include "ZireviDU/State/Access/CustomScanFolderStore.h"
#include "ZireviDU/State/Access/HomeAccessBookmarkStore.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace ZireviDU {
namespace {

using namespace HomeWidgets;
using Palette = RedozuDesign::Palette;

// The widest the card column gets; buildContent() leaves the rest of a wide page free at both
// sides.
constexpr int maximumColumnWidth = 760;

// Starts a card with its title in the page's language; the caller fills bodyLayout(), whose parts
// stand spacing apart.
PanelCard* panel(const HomeScreenCopy& copy, CopyText title, std::string_view symbol, RedozuTint tint, int spacing)
{
    auto* card = new PanelCard(qText(copy.shown(title)), std::string(symbol), std::move(tint));
    card->bodyLayout()->setSpacing(spacing);
    return card;
}

// Says whether the label has its line to itself and may wrap freely, or whether another part, such
// as the pill in the appearance card, follows it.
enum class LabelLine { own, shared };

// A label that shares its line with a part after it asks for its whole text's width: as a plain
// wrapping label it would ask for a narrower block and break a short title that had room.
QWidget* labelWithSymbol(const QString& text, std::string_view symbol, RedozuFontSpec spec,
                         LabelLine line = LabelLine::own)
{
    auto* holder = new QWidget;
    auto* layout = row(holder, 8);
    auto* icon = new SymbolView(std::string(symbol), 15, &Palette::ink3);
    // The label beside it already says everything, so the symbol gets no name for screen readers.
    icon->setAccessibleName(QString());
    layout->addWidget(icon, 0, Qt::AlignTop);
    RedozuLabel* label = HomeWidgets::text(text, spec, &Palette::ink);
    if (line == LabelLine::shared) {
        label->setPrefersOneLine();
    }
    layout->addWidget(label, 1);
    return holder;
}

// The object name must be Latin-1. It is also what rebuildNow() uses to find the button that had
// the focus, so it should stay the same between builds.
QPushButton* smallButton(const QString& title, std::string_view symbol, const char* objectName)
{
    auto* button = new QPushButton(title);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setProperty("symbol", qText(symbol));
    button->setAccessibleName(title);
    // Keeps the button from growing beyond its own text when the layout has room to spare.
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return button;
}

}  // namespace

SettingsPage::SettingsPage(DashboardContext& context, QWidget* parent)
    : RebuildingPage(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("settingsPage"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Its texts and pickers follow the text size themselves: the segment chosen with the arrow
    // keys stays the focused object while the sizes change around it.
    keepThroughTextSizeChanges();
    // builtAppearance_ is the mode the content was last built for. If the environment's own change
    // has already rebuilt the page for the new mode, this handler leaves it alone and spares a
    // second build.
    connect(&context.state, &DashboardRootState::appearanceChanged, this, [this] {
        if (context_.state.appearanceMode() != builtAppearance_) {
            scheduleRebuild();
        }
    });
    rebuildOn(&context.state, &DashboardRootState::languageChanged);
    // The workflow signals matter to the folder access card, whose revoke button depends on
    // running work and whose status depends on the grant, and to the diagnostics, which use the
    // insight report.
    rebuildOn(&context.workflow, &DashboardWorkflow::cleanupPhaseChanged);
    rebuildOn(&context.workflow, &DashboardWorkflow::homeAccessChanged);
    rebuildOn(&context.workflow, &DashboardWorkflow::insightReportChanged);
    if (const auto* dependencies = context.dependencies) {
        if (auto* cleanup = dependencies->cleanerViewModel) {
            rebuildOn(cleanup, &CleanerViewModel::ignoredItemsChanged);
            rebuildOn(cleanup, &CleanerViewModel::reportChanged);
        }
        if (auto* store = dependencies->homeAccessBookmarkStore) {
            rebuildOn(store, &HomeAccessBookmarkStore::bookmarkChanged);
            rebuildOn(store, &HomeAccessBookmarkStore::lastErrorMessageChanged);
        }
        // Needs no check of the store, as rebuildOn() ignores a null sender.
        rebuildOn(dependencies->customFolderStore, &CustomScanFolderStore::foldersChanged);
    }
    start();
}

QWidget* SettingsPage::buildContent()
{
    const HomeScreenCopy copy(context_.state.language());
    // Noted at every build, whatever caused it, since the appearanceChanged handler compares
    // against it.
    builtAppearance_ = context_.state.appearanceMode();
    // The whole scrolling column sits on one card surface.
    auto* page = new RedozuCard(28, 1);
    auto* outer = row(page, 0);
    outer->setContentsMargins(20, 20, 20, 20);
    auto* cards = new QWidget;
    cards->setMaximumWidth(maximumColumnWidth);
    auto* layout = column(cards, 14);
    layout->addWidget(buildLanguageCard());
    layout->addWidget(buildAppearanceCard(copy));
    layout->addWidget(buildTextScaleCard(copy));
    layout->addWidget(buildSafetyPolicyCard(copy));
    layout->addWidget(buildIgnoreListCard(copy));
    layout->addWidget(buildFolderAccessCard(copy));
    // Null means there is nothing to diagnose, and the column then ends with the folder access
    // card.
    if (QWidget* diagnostics = buildAccessDiagnostics(copy))
        layout->addWidget(diagnostics);
    layout->addStretch(1);
    // The cards have the only stretch factor, so they take the width first, and the two spacers
    // share what is left beyond the maximum. With 1000 pixels inside the margins the cards get 760
    // and each side 120.
    outer->addStretch(0);
    outer->addWidget(cards, 1);
    outer->addStretch(0);
    return page;
}

QWidget* SettingsPage::buildLanguageCard()
{
    auto* card = new LanguagePickerCard(context_.state);
    // Named so that the focus can return to this menu after the rebuild that a new language
    // causes.
    card->picker()->menu()->setObjectName(QStringLiteral("settingsLanguageMenu"));
    return card;
}

QWidget* SettingsPage::buildAppearanceCard(const HomeScreenCopy& copy)
{
    auto* card = panel(copy, HomeTexts::appearanceTitle, "circle.lefthalf.filled", &Palette::accent, 10);
    card->setObjectName(QStringLiteral("appearanceCard"));
    auto* line = new QWidget;
    auto* lineLayout = row(line, 8);
    lineLayout->addWidget(labelWithSymbol(qText(copy.shown(HomeTexts::appearanceLabel)), "macwindow",
                                          RedozuFontSpec::semibold(15), LabelLine::shared));
    // The pill shows the appearance in effect and not the choice: the chosen mode is resolved
    // against the system's colour scheme, which is what tells a user of the system setting whether
    // that means light or dark now.
    const bool dark = resolvedColorScheme(context_.state.appearanceMode(),
                                          RedozuEnvironment::shared().systemColorScheme()) == ColorScheme::dark;
    auto* effective = new RedozuPill(qText(copy.shown(dark ? HomeTexts::appearanceDark : HomeTexts::appearanceLight)),
                                     RedozuPillKind::neutral);
    effective->setObjectName(QStringLiteral("effectiveAppearance"));
    lineLayout->addWidget(effective);
    lineLayout->addStretch(1);
    card->bodyLayout()->addWidget(line);
    // Used twice, as the visible explanation and as the picker's hint.
    const QString hint = qText(copy.shown(HomeTexts::appearanceText));
    card->bodyLayout()->addWidget(text(hint, RedozuFontSpec::regular(15), &Palette::ink2));
    // The labels must stand in the order of the RedozuAppearanceMode values, because the mode is
    // cast to an index here and the chosen index is cast back below. A new mode needs its label at
    // the matching place.
    auto* picker = new RedozuSegmentedControl(
        QStringLiteral("appearancePicker"),
        {qText(copy.shown(HomeTexts::appearanceSystem)), qText(copy.shown(HomeTexts::appearanceLight)),
         qText(copy.shown(HomeTexts::appearanceDark))},
        static_cast<int>(context_.state.appearanceMode()), qText(copy.shown(HomeTexts::appearanceLabel)), hint);
    connect(picker, &RedozuSegmentedControl::chosen, this,
            [this](int index) { context_.state.setAppearanceMode(static_cast<RedozuAppearanceMode>(index)); });
    card->bodyLayout()->addWidget(picker);
    return card;
}

QWidget* SettingsPage::buildTextScaleCard(const HomeScreenCopy& copy)
{
    auto* card = panel(copy, HomeTexts::textSizeTitle, "textformat.size", &Palette::accent, 10);
    const QString hint = qText(copy.shown(HomeTexts::textSizeText));
    card->bodyLayout()->addWidget(text(hint, RedozuFontSpec::regular(15), &Palette::ink2));
    // As with the appearance, the labels must follow the order of the RedozuTextScale values,
    // since the index is cast in both directions.
    auto* picker = new RedozuSegmentedControl(
        QStringLiteral("textScalePicker"),
        {qText(copy.shown(HomeTexts::textSizeStandard)), qText(copy.shown(HomeTexts::textSizeLarge)),
         qText(copy.shown(HomeTexts::textSizeExtraLarge))},
        static_cast<int>(context_.state.textScale()), qText(copy.shown(HomeTexts::textSizeTitle)), hint);
    // A change of the text size alone does not rebuild the page, so this picker stays the same
    // object and keeps the focus while the user steps through the sizes.
    connect(picker, &RedozuSegmentedControl::chosen, this,
            [this](int index) { context_.state.setTextScale(static_cast<RedozuTextScale>(index)); });
    card->bodyLayout()->addWidget(picker);
    return card;
}

QWidget* SettingsPage::buildSafetyPolicyCard(const HomeScreenCopy& copy)
{
    auto* card = panel(copy, HomeTexts::safetyPolicyTitle, "shield.checkered", &Palette::safe, 8);
    card->bodyLayout()->addWidget(text(qText(copy.shown(HomeTexts::safetyPolicyNote)), RedozuFontSpec::regular(13),
                                       &Palette::ink3));
    // Text and symbol are paired by index, so policyRowSymbols needs an entry for each of the
    // policyRows, in the same order. The shown cache directory is passed along for the row's text.
    for (std::size_t index = 0; index < std::size(HomeTexts::policyRows); ++index) {
        card->bodyLayout()->addWidget(labelWithSymbol(qText(copy.policyRow(index, RedozuEnvironment::shared().shownCacheDirectory())),
                                                      HomeTexts::policyRowSymbols[index], RedozuFontSpec::regular(15)));
    }
    return card;
}

QWidget* SettingsPage::buildIgnoreListCard(const HomeScreenCopy& copy)
{
    auto* card = panel(copy, HomeTexts::ignoreListTitle, "eye.slash", &Palette::caution, 10);
    card->setObjectName(QStringLiteral("ignoreListCard"));
    card->bodyLayout()->addWidget(text(qText(copy.shown(HomeTexts::ignoreListExplanation)), RedozuFontSpec::regular(15),
                                       &Palette::ink2));
    const CleanerViewModel* cleanup = context_.dependencies != nullptr ? context_.dependencies->cleanerViewModel : nullptr;
    // A missing view model and an empty list look the same to the user: one line of text, and no
    // button to clear the list.
    if (cleanup == nullptr || cleanup->ignoredItems().empty()) {
        auto* empty = text(qText(copy.shown(HomeTexts::ignoreListEmpty)), RedozuFontSpec::regular(13), &Palette::ink3);
        empty->setObjectName(QStringLiteral("ignoreListEmpty"));
        card->bodyLayout()->addWidget(empty);
        return card;
    }
    auto* list = new QWidget;
    auto* rows = column(list, 8);
    for (const IgnoredCleanupItem& item : cleanup->ignoredItems())
        rows->addWidget(buildIgnoredRow(copy, item));
    auto* clear = smallButton(qText(copy.shown(HomeTexts::clearIgnoreList)), "trash", "clearIgnoreList");
    connect(clear, &QPushButton::clicked, this, &SettingsPage::clearIgnoreList);
    // Inside the list's own column, so the button stands below the last row and is there only when
    // there are rows.
    rows->addWidget(clear, 0, Qt::AlignLeft);
    card->bodyLayout()->addWidget(list);
    return card;
}

QWidget* SettingsPage::buildIgnoredRow(const HomeScreenCopy& copy, const IgnoredCleanupItem& item)
{
    auto* rowCard = new RedozuCard(16, 2);
    rowCard->setPadding(10);
    rowCard->setObjectName(QStringLiteral("ignoredRow"));
    auto* layout = row(rowCard, 10);
    auto* texts = new QWidget;
    auto* lines = column(texts, 3);
    // Name and path go through the display escaping before they reach a label, and the accessible
    // name below reuses the escaped name.
    const QString name = qText(DisplayText::escapedForDisplay(item.displayName));
    lines->addWidget(new RedozuLabel(name, RedozuFontSpec::semibold(13), &Palette::ink));
    const QString path = qText(DisplayText::escapedForDisplay(item.path));
    auto* pathLabel = new RedozuLabel(path, RedozuFontSpec::regular(10.5).monospaced(), &Palette::ink3);
    // Cutting in the middle keeps both the start of the path and the item's own name readable; the
    // tooltip has the whole path.
    pathLabel->setSingleLine(Qt::ElideMiddle);
    // Qt shows a tooltip that looks like markup as rich text, so a folder called "<b>x</b>" would
    // appear as a bold x without this escaping.
    pathLabel->setToolTip(path.toHtmlEscaped());
    lines->addWidget(pathLabel);
    const std::string size = CleanerCore::ByteSizeFormatter::string(item.sizeBytes, rawValue(copy.language));
    lines->addWidget(new RedozuLabel(qText(copy.catalogue.categoryName(item.category) + " · " + size),
                                     RedozuFontSpec::regular(10), &Palette::ink3));
    lines->addWidget(text(qText(copy.catalogue.ignoredCandidateDurationDescription(item.duration, item.expiresAt)),
                          RedozuFontSpec::regular(10), &Palette::ink3));
    layout->addWidget(texts, 1);
    layout->addSpacing(8);
    auto* again = smallButton(qText(copy.shown(HomeTexts::showAgain)), "eye", "showAgain");
    // Every row has a button with the same text, so the item's name is added to tell them apart by
    // ear.
    again->setAccessibleName(again->text() + QStringLiteral(": ") + name);
    // The id is copied into the handler because item refers into the view model's list, which can
    // change while the button exists.
    connect(again, &QPushButton::clicked, this, [this, id = item.id] { showAgain(id); });
    layout->addWidget(again, 0, Qt::AlignTop);
    return rowCard;
}

QWidget* SettingsPage::buildFolderAccessCard(const HomeScreenCopy& copy)
{
    // Chooses between the two guidance texts here and is passed on to the status part, which also
    // words its title by it.
    const bool direct = context_.workflow.supportsDirectDistributionScans();
    auto* card = panel(copy, HomeTexts::folderAccessTitle, "lock.fill", &Palette::caution, 14);
    card->setObjectName(QStringLiteral("folderAccessCard"));
    card->bodyLayout()->addWidget(buildHomeAccessStatus(copy, direct));
    card->bodyLayout()->addWidget(divider());
    auto* guidance = text(qText(copy.shown(direct ? HomeTexts::directGuidance : HomeTexts::storeGuidance)),
                          RedozuFontSpec::regular(15), &Palette::ink2);
    guidance->setObjectName(QStringLiteral("accessGuidance"));
    card->bodyLayout()->addWidget(guidance);
    return card;
}

// Shows one of three states. A grant brings its path and the revoke button, no grant in the store
// variant brings a note, and no grant in the direct variant adds nothing to the note already
// shown. An error from the store can follow any of them.
QWidget* SettingsPage::buildHomeAccessStatus(const HomeScreenCopy& copy, bool direct)
{
    const HomeAccessBookmarkStore* store =
        context_.dependencies != nullptr ? context_.dependencies->homeAccessBookmarkStore : nullptr;
    auto* status = new QWidget;
    auto* layout = column(status, 8);
    auto* title = text(qText(copy.homeAccessStatusTitle(direct)), RedozuFontSpec::semibold(14), &Palette::ink);
    title->setObjectName(QStringLiteral("homeAccessStatusTitle"));
    layout->addWidget(title);
    if (direct)
        layout->addWidget(text(qText(copy.shown(HomeTexts::directNoBookmarkNote)), RedozuFontSpec::regular(13), &Palette::ink2));
    // The store decides when there is one; the workflow is asked only without it.
    const bool granted = store != nullptr ? store->bookmark().has_value() : context_.workflow.hasHomeAccessBookmark();
    if (granted) {
        // Reading through the bookmark holds here, because granted with a store means that it has
        // a value. Without a store the grant is known but its path is not, and the path stays
        // empty.
        const std::string path = store != nullptr ? store->bookmark()->fallbackPath : std::string();
        layout->addWidget(text(qText(copy.catalogue.homeAccessGrantedStatus(DisplayText::escapedForDisplay(path))),
                               RedozuFontSpec::regular(12.5), &Palette::ink2));
        auto* revoke = smallButton(qText(copy.catalogue.homeAccessRevokeButton()), "lock.open", "revokeAccess");
        // Forgetting the grant clears the results, which a clean or restore still moving files
        // must keep: the button waits until that work is done.
        revoke->setEnabled(!context_.workflow.isCleaningOrRestoring());
        connect(revoke, &QPushButton::clicked, this, [this] {
            if (context_.actions != nullptr)
                context_.actions->revokeHomeAccess();
        });
        layout->addWidget(revoke, 0, Qt::AlignLeft);
    } else if (!direct) {
        layout->addWidget(text(qText(copy.shown(HomeTexts::notGrantedNote)), RedozuFontSpec::regular(13), &Palette::ink2));
    }
    if (store != nullptr && store->lastErrorMessage()) {
        auto* error = text(qText(*store->lastErrorMessage()), RedozuFontSpec::regular(12), &Palette::review);
        error->setObjectName(QStringLiteral("homeAccessError"));
        layout->addWidget(error);
    }
    return status;
}

// Joins the skipped items of the cleanup and insight reports and keeps those that concern
// permissions. Custom folders alone are enough for a panel, even with no skipped item.
QWidget* SettingsPage::buildAccessDiagnostics(const HomeScreenCopy& copy)
{
    // Copies are collected, so the filtering below leaves both reports as they are.
    std::vector<CleanerCore::SkippedItem> skipped;
    bool hasFolders = false;
    if (const auto* dependencies = context_.dependencies) {
        if (dependencies->cleanerViewModel != nullptr) {
            const auto& items = dependencies->cleanerViewModel->report().skippedItems;
            skipped.insert(skipped.end(), items.begin(), items.end());
        }
        if (dependencies->insightsViewModel != nullptr) {
            const auto& items = dependencies->insightsViewModel->report().skippedItems;
            skipped.insert(skipped.end(), items.begin(), items.end());
        }
        hasFolders = dependencies->customFolderStore != nullptr && !dependencies->customFolderStore->folders().empty();
    }
    skipped = StoragePermissionAdvisor::permissionRelatedSkippedItems(skipped);
    if (skipped.empty() && !hasFolders)
        return nullptr;
    // Counted after the filter: if the reports give 3 and 2 items and 4 of these concern
    // permissions, the title, body and panel all work with 4. The diagnoses use the same list and
    // so agree with the count.
    const auto count = static_cast<std::int64_t>(skipped.size());
    StorageAccessPanel::Input input;
    input.title = qText(copy.settingsAccessDiagnosticsTitle(count, hasFolders));
    input.body = qText(copy.settingsAccessDiagnosticsBody(count, hasFolders));
    input.skippedCount = count;
    input.includesCustomFolders = hasFolders;
    input.diagnoses = StoragePermissionAdvisor::diagnoses(skipped);
    auto* card = new StorageAccessPanel(std::move(input));
    card->setObjectName(QStringLiteral("accessDiagnostics"));
    return card;
}

// The order of the conditions matters: the item is removed even when there are no actions, and a
// new scan is asked for only if the removal reports success.
void SettingsPage::showAgain(const std::string& id)
{
    CleanerViewModel* cleanup = context_.dependencies != nullptr ? context_.dependencies->cleanerViewModel : nullptr;
    if (cleanup != nullptr && cleanup->removeIgnoredItem(id) && context_.actions != nullptr)
        context_.actions->scanCleanup();
}

void SettingsPage::clearIgnoreList()
{
    if (CleanerViewModel* cleanup = context_.dependencies != nullptr ? context_.dependencies->cleanerViewModel : nullptr)
        cleanup->clearIgnoredItems();
    // Asked for whether or not the list held anything, unlike in showAgain().
    if (context_.actions != nullptr)
        context_.actions->scanCleanup();
}

}  // namespace ZireviDU
