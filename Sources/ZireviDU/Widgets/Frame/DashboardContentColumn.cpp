/*
 * Arranges the dashboard's content as two nested stacks: the outer one switches between onboarding
 * and the main page, the inner one between the sections. refresh() drives it all by reading the
 * state and workflow, building what is shown for the first time and bringing it to the front. A
 * single notice widget moves along to the page being shown. Changes in the state therefore become
 * visible here only through refresh().
 */
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"

#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Widgets/Design/NoticeSlot.h"
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/Widgets/Frame/PlaceholderPage.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ZireviDU {

// Each of the three stacked widgets is the parent of the next, and members are initialized in the
// order the header declares them. outer_, main_ and body_ must keep that order there, or a parent
// pointer would be read before it is set.
DashboardContentColumn::DashboardContentColumn(DashboardContext& context, DashboardPageRegistry pages,
                                               QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , pages_(std::move(pages))
    , palette_(FramePalette::current())
    , outer_(new QStackedWidget(this))
    , main_(new QWidget(outer_))
    , body_(new QStackedWidget(main_))
{
    setObjectName(QStringLiteral("dashboardContent"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 22);
    layout->setSpacing(14);
    // Stored data set aside is said on the page the person is on, the first-run page included:
    // at the top of the page's own scroll (placed there as each page is shown); here, above it,
    // only for a page with no place of its own.
    fallbackNotices_ = new NoticeSlot(this);
    fallbackNotices_->setObjectName(QStringLiteral("storedDataNotices"));
    layout->addWidget(fallbackNotices_);
    if (const DashboardPageFactory* factory = pages_.storedDataNotice()) {
        storedDataNotice_ = (*factory)(context_);
        fallbackNotices_->addWidget(storedDataNotice_);
    }
    layout->addWidget(outer_, 1);

    auto* mainLayout = new QVBoxLayout(main_);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(14);
    if (const DashboardPageFactory* factory = pages_.accessBanner()) {
        banner_ = (*factory)(context_);
        banner_->setParent(main_);
        mainLayout->addWidget(banner_);
    }
    mainLayout->addWidget(body_, 1);
    outer_->addWidget(main_);
}

QWidget* DashboardContentColumn::makeOnboardingPage()
{
    if (const DashboardPageFactory* factory = pages_.onboarding()) {
        return (*factory)(context_);
    }
    // Until the onboarding screen exists, its primary action alone: finish onboarding.
    auto* page = new PlaceholderPage(context_, MacDashboardSection::dashboard);
    page->setObjectName(QStringLiteral("placeholder-onboarding"));
    auto* proceed = new QPushButton(QStringLiteral("→"), page);
    proceed->setObjectName(QStringLiteral("onboardingProceed"));
    proceed->setAccessibleName(qText(frameText(context_.state.language(), FrameCopy::proceed)));
    // The cast and index 3 rely on PlaceholderPage having a vertical layout with at least three
    // items ahead of the button; a change to that layout must be matched here.
    static_cast<QVBoxLayout*>(page->layout())->insertWidget(3, proceed, 0, Qt::AlignHCenter);
    // The click only records that onboarding is done; refresh() makes the switch to the main page.
    connect(proceed, &QPushButton::clicked, this, [this] { context_.state.setMacOnboardingCompleted(true); });
    return page;
}

// Returns the section's one host, building it on first use. The host becomes a child of body_, so
// the map holds plain pointers and deletes nothing. A section with no registered page still gets a
// host, with an empty factory.
DashboardSectionHost* DashboardContentColumn::sectionHost(MacDashboardSection section)
{
    if (const auto found = hosts_.find(section); found != hosts_.end()) {
        return found->second;
    }
    const DashboardPageFactory* factory = pages_.section(section);
    auto* host = new DashboardSectionHost(context_, section, factory ? *factory : DashboardPageFactory{}, body_);
    connect(host, &DashboardSectionHost::scanRequested, this, &DashboardContentColumn::scanRequested);
    body_->addWidget(host);
    hosts_[section] = host;
    return host;
}

void DashboardContentColumn::refresh(const FramePalette& palette)
{
    palette_ = palette;
    // Until onboarding is done, this branch returns early, so no section host is built and the
    // banner is not touched. The onboarding page is kept for later calls once it exists.
    if (!context_.state.isMacOnboardingCompleted()) {
        if (onboarding_ == nullptr) {
            onboarding_ = makeOnboardingPage();
            outer_->addWidget(onboarding_);
        }
        outer_->setCurrentWidget(onboarding_);
        placeStoredDataNotice(*onboarding_);
        return;
    }
    outer_->setCurrentWidget(main_);
    if (banner_ != nullptr) {
        const DashboardWorkflow& workflow = context_.workflow;
        banner_->setVisible(showsAccessGuidanceBanner(
            {workflow.supportsDirectDistributionScans(), workflow.hasHomeAccessBookmark()}));
    }
    DashboardSectionHost* host = sectionHost(context_.state.selectedSection());
    // The host is brought up to date before it comes to the front, and its current page is asked
    // for only afterwards, so the notice goes to the page now shown.
    host->refresh(palette);
    body_->setCurrentWidget(host);
    if (QWidget* page = host->currentWidget()) {
        placeStoredDataNotice(*page);
    }
}

void DashboardContentColumn::placeStoredDataNotice(QWidget& page)
{
    if (storedDataNotice_ == nullptr) {
        return;
    }
    // A page with its own slot borrows the notice; for others it returns to the top of the column.
    // As there is only one notice widget, it can stand in one place at a time, and refresh()
    // places it again on each call.
    NoticeSlot* slot = NoticeSlot::of(page);
    if (slot == nullptr) {
        fallbackNotices_->insertWidget(0, storedDataNotice_);
    } else {
        slot->lend(*storedDataNotice_, *fallbackNotices_);
    }
}

DashboardContentColumn::~DashboardContentColumn()
{
    // Gone before the pages that may hold it.
    delete storedDataNotice_;
}

void DashboardContentColumn::refreshScanProgress()
{
    // There is no current section before the first host has been built, for example during a first
    // onboarding.
    if (DashboardSectionHost* host = currentSection()) {
        host->refreshScanProgress();
    }
}

bool DashboardContentColumn::isShowingOnboarding() const
{
    return onboarding_ != nullptr && outer_->currentWidget() == onboarding_;
}

bool DashboardContentColumn::isShowingAccessBanner() const
{
    // isHidden() reports the banner's own state, so the answer is right even before the window is
    // on screen, when isVisible() would be false. For the same reason onboarding is tested
    // separately: covering the main page does not mark the banner itself as hidden.
    return !isShowingOnboarding() && banner_ != nullptr && !banner_->isHidden();
}

DashboardSectionHost* DashboardContentColumn::currentSection() const
{
    return qobject_cast<DashboardSectionHost*>(body_->currentWidget());
}

}  // namespace ZireviDU
