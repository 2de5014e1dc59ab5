/*
 * Builds the bar above the page and keeps it in step with the dashboard's state. The constructor
 * lays out the widgets once; refresh() then reads state and workflow afresh and pushes texts,
 * visibility and enabled flags into them. Nothing here watches the state, so a change shows only
 * after the next refresh(). Clicks leave as signals, and the toolbar itself starts no work. The
 * palette given to refresh() is kept because painting happens later.
 */
#include "ZireviDU/Widgets/Frame/DashboardToolbar.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Core/Dashboard/DashboardFrameCopy.h"
#include "ZireviDU/Core/Dashboard/DashboardToolbarState.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/VezaVeziveToolbarButton.h"
#include "ZireviDU/Widgets/Frame/FrameLabels.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZireviDU {

// The breadcrumb and both buttons start without text, so refresh() has to run before the bar is of
// use. breadcrumb_ must be created as a RedozuLabel, since refresh() casts it back to that type.
DashboardToolbar::DashboardToolbar(DashboardContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , palette_(FramePalette::current())
    , title_(plainLabel(this, QStringLiteral("toolbarTitle")))
    , breadcrumb_(new RedozuLabel(QString(), RedozuFontSpec::regular(11.5).monospaced(), &RedozuDesign::Palette::ink3,
                                  this))
    , access_(new VezaVeziveToolbarButton(QString(), false, 15, this))
    , scan_(new VezaVeziveToolbarButton(QString(), true, 15, this))
{
    setObjectName(QStringLiteral("dashboardToolbar"));
    access_->setObjectName(QStringLiteral("toolbarAccess"));
    scan_->setObjectName(QStringLiteral("toolbarScan"));
    setMinimumHeight(82);
    // Never shorter than its title and breadcrumb need: a page taller than the window scrolls or
    // gives way below the toolbar, never by cutting the title.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(30, 10, 30, 10);
    layout->setSpacing(18);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(title_);
    titles->addWidget(breadcrumb_);
    layout->addLayout(titles, 1);
    layout->addWidget(access_);
    layout->addWidget(scan_);
    // It takes the room the buttons leave and wraps whole onto a second line rather than being cut;
    // the toolbar grows with it.
    breadcrumb_->setObjectName(QStringLiteral("toolbarBreadcrumb"));
    // Ignored keeps the text's own width out of the layout's demands, so a long breadcrumb cannot
    // widen the toolbar or squeeze the buttons.
    QSizePolicy breadcrumbPolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    breadcrumbPolicy.setHeightForWidth(true);
    breadcrumb_->setSizePolicy(breadcrumbPolicy);
    connect(access_, &QPushButton::clicked, this, &DashboardToolbar::accessRequested);
    connect(scan_, &QPushButton::clicked, this, &DashboardToolbar::scanRequested);
}

void DashboardToolbar::refresh(const FramePalette& palette)
{
    palette_ = palette;
    const DashboardRootState& state = context_.state;
    const AppLanguage language = state.language();
    title_->setText(qText(frameText(language, FrameCopy::toolbarTitle)));
    styleLabel(title_, 25, QFont::Bold, palette.ink, false, -0.35);
    // QLabel::setText is not virtual, so the call has to go through the RedozuLabel type to reach
    // that class's own version.
    static_cast<RedozuLabel*>(breadcrumb_)
        ->setText(qText(toolbarBreadcrumbLine(state.selectedSection(), state.scanMode(), language,
                                                  RedozuEnvironment::shared().frameFolders())));

    const DashboardWorkflow& workflow = context_.workflow;
    // The three answers are matched by position, so their order matters.
    const DashboardToolbarState toolbar =
        dashboardToolbarState({workflow.supportsDirectDistributionScans(), workflow.hasHomeAccessBookmark(),
                               workflow.isCleanupBusy()},
                              language);
    const bool showsButtons = state.isMacOnboardingCompleted();
    // Until onboarding is done both buttons stay hidden, whatever the toolbar state says; the
    // layout then gives their room to the titles.
    access_->setVisible(showsButtons && toolbar.showsAccessButton);
    scan_->setVisible(showsButtons);
    // Granting or changing the home folder clears the results: not while files are being moved.
    access_->setEnabled(!workflow.isCleaningOrRestoring());
    access_->setText(qText(toolbar.accessTitle));
    // Reads the text back, so it must follow setText().
    access_->setAccessibleName(access_->text());
    access_->setSystemImage(qText(toolbar.accessSystemImage));
    scan_->setText(qText(toolbar.scanTitle));
    scan_->setAccessibleName(scan_->text());
    scan_->setSystemImage(QStringLiteral("arrow.clockwise"));
    scan_->setEnabled(toolbar.scanEnabled);
    // An empty help text clears the tooltip an earlier refresh may have left.
    scan_->setToolTip(toolbar.scanHelp.empty() ? QString() : qText(toolbar.scanHelp).toHtmlEscaped());
    update();
}

void DashboardToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A one-pixel line along the bottom edge: at a height of 82 it fills row 81. The layout's
    // bottom margin of 10 keeps the child widgets off it.
    painter.fillRect(QRect(0, height() - 1, width(), 1), palette_.line);
}

}  // namespace ZireviDU
