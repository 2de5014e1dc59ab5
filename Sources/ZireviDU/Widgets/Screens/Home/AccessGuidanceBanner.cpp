/*
 * Shows a card that asks for home access, with the bookmark store's last error when there is one.
 * Changes of language, access or bookmark state lead to scheduleRebuild(), and rebuild() replaces
 * the whole card instead of updating its labels. The accessors read the card that is current, and
 * a press goes to the dashboard's actions.
 */
#include "ZireviDU/Widgets/Screens/Home/AccessGuidanceBanner.h"

#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Core/Home/HomeScreenCopy.h"
#include "ZireviDU/Widgets/Screens/Home/HomeWidgets.h"
#include "ZireviDU/State/Access/HomeAccessBookmarkStore.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"

#include <QBoxLayout>

namespace ZireviDU {
namespace {

using namespace HomeWidgets;
using Palette = RedozuDesign::Palette;

// Null when the context has no dependencies or they hold no store, so each caller checks the
// result.
const HomeAccessBookmarkStore* bookmarkStore(const DashboardContext& context)
{
    return context.dependencies != nullptr ? context.dependencies->homeAccessBookmarkStore : nullptr;
}

}  // namespace

AccessGuidanceBanner::AccessGuidanceBanner(DashboardContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("accessGuidanceBanner"));
    column(this, 0);
    connect(&context.state, &DashboardRootState::languageChanged, this, &AccessGuidanceBanner::scheduleRebuild);
    connect(&context.workflow, &DashboardWorkflow::homeAccessChanged, this, &AccessGuidanceBanner::scheduleRebuild);
    // The store is optional; without it the banner still follows language and access changes.
    if (const auto* store = bookmarkStore(context)) {
        connect(store, &HomeAccessBookmarkStore::lastErrorMessageChanged, this, &AccessGuidanceBanner::scheduleRebuild);
        connect(store, &HomeAccessBookmarkStore::bookmarkChanged, this, &AccessGuidanceBanner::scheduleRebuild);
    }
    rebuild();
}

void AccessGuidanceBanner::scheduleRebuild()
{
    pendingRebuild_.schedule();
}

void AccessGuidanceBanner::rebuild()
{
    // The constructor calls rebuild() directly, without scheduling, so the pending state is
    // settled here, before any work.
    pendingRebuild_.settle();
    const HomeScreenCopy copy(context_.state.language());
    // The old card is destroyed at once with its labels and button, and Qt takes it out of the
    // layout. Pointers to them are invalid from here, button_ included until it is assigned below.
    delete card_;
    auto* card = new RedozuCard(28, 1, false, this);
    card->setPadding(18);
    auto* layout = row(card, 14);
    auto* icon = new SymbolView(std::string(HomeScreenCopy::bannerSymbol()), 22, &Palette::accent);
    icon->setObjectName(QStringLiteral("bannerSymbol"));
    icon->setFixedWidth(28);
    // The symbol is decoration, so it is given no spoken name of its own.
    icon->setAccessibleName(QString());
    layout->addWidget(icon, 0, Qt::AlignTop);

    // Created without a parent; adding it to the card's layout makes the card its owner, so the
    // next rebuild deletes it too.
    auto* texts = new QWidget;
    auto* textColumn = column(texts, 6);
    auto* title = text(qText(copy.bannerTitle()), RedozuFontSpec::semibold(15), &Palette::ink);
    title->setObjectName(QStringLiteral("bannerTitle"));
    textColumn->addWidget(title);
    textColumn->addWidget(text(qText(copy.bannerBody()), RedozuFontSpec::regular(12.5), &Palette::ink2));
    if (const auto* store = bookmarkStore(context_); store != nullptr && store->lastErrorMessage()) {
        auto* error = text(qText(*store->lastErrorMessage()), RedozuFontSpec::regular(11.5), &Palette::review);
        error->setObjectName(QStringLiteral("bannerError"));
        textColumn->addWidget(error);
    }
    layout->addWidget(texts, 1);

    button_ = button(qText(copy.bannerButton()), "", true);
    button_->setMinimumWidth(110);
    button_->setObjectName(QStringLiteral("bannerButton"));
    // Connected on every rebuild because the button is new each time; the earlier connection ended
    // with the earlier button.
    connect(button_, &QPushButton::clicked, this, &AccessGuidanceBanner::press);
    layout->addWidget(button_, 0, Qt::AlignTop);
    card->setAccessibleName(title->sourceText());
    card_ = card;
    this->layout()->addWidget(card);
}

// The title label is part of every card, so the lookup is used unchecked; it relies on the object
// name set in rebuild().
QString AccessGuidanceBanner::titleText() const
{
    return card_->findChild<RedozuLabel*>(QStringLiteral("bannerTitle"))->sourceText();
}

QString AccessGuidanceBanner::errorText() const
{
    // The error label exists only if the store had a message at the last rebuild; otherwise the
    // result is an empty string.
    const auto* error = card_->findChild<RedozuLabel*>(QStringLiteral("bannerError"));
    return error != nullptr ? error->sourceText() : QString();
}

void AccessGuidanceBanner::press()
{
    // Without actions in the context a press does nothing.
    if (context_.actions != nullptr)
        context_.actions->requestHomeAccess();
}

}  // namespace ZireviDU
