#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/ShadowPixmap.h"
#include "ZireviDU/Widgets/Frame/DashboardActions.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/DashboardSidebar.h"
#include "ZireviDU/Widgets/Frame/DashboardToolbar.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

namespace ZireviDU {
namespace {

constexpr qreal cardRadius = 34;

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// The floating card: its fill, its hairline, and its corners clipping what it holds.
class ChromeCard final : public QWidget {
public:
    using QWidget::QWidget;
    bool dark = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cardRadius, cardRadius);
        painter.fillPath(path, dark ? QColor(13, 24, 21, 224) : QColor(252, 254, 253, 214));
        painter.setPen(QPen(dark ? QColor(237, 248, 243, 31) : QColor(18, 32, 29, 26), 1));
        painter.drawPath(path);
    }

    void resizeEvent(QResizeEvent*) override
    {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), cardRadius, cardRadius);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
};

}  // namespace

VarOzezuroDashboardView::VarOzezuroDashboardView(DashboardContext& context, DashboardPageRegistry pages,
                                                 QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , palette_(FramePalette::current())
    , card_(new ChromeCard(this))
    , sidebar_(new DashboardSidebar(context, card_))
    , toolbar_(new DashboardToolbar(context, card_))
    , content_(new DashboardContentColumn(context, std::move(pages), card_))
{
    setObjectName(QStringLiteral("dashboardRoot"));
    card_->setObjectName(QStringLiteral("dashboardCard"));
    auto* outer = new QVBoxLayout(this);
    // The same margin on every side: the window manager draws the title bar above the window, so
    // no band is kept for title-bar buttons drawn inside it.
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addWidget(card_);
    auto* row = new QHBoxLayout(card_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(sidebar_);
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(toolbar_);
    right->addWidget(content_, 1);
    row->addLayout(right, 1);

    DashboardRootState& state = context.state;
    // The window's settings are the application's display settings: the popover and every
    // design widget follow them through the shared environment.
    const auto applySettings = [&state] {
        RedozuEnvironment& environment = RedozuEnvironment::shared();
        environment.setAppearanceMode(state.appearanceMode());
        environment.setTextScale(state.textScale());
        environment.setLanguage(state.language());
    };
    applySettings();
    connect(&state, &DashboardRootState::appearanceChanged, this, applySettings);
    connect(&state, &DashboardRootState::languageChanged, this, applySettings);
    connect(&RedozuEnvironment::shared(), &RedozuEnvironment::changed, this, &VarOzezuroDashboardView::refresh);
    for (auto signal : {&DashboardRootState::languageChanged, &DashboardRootState::scanModeChanged,
                        &DashboardRootState::macOnboardingCompletedChanged, &DashboardRootState::selectedSectionChanged}) {
        connect(&state, signal, this, &VarOzezuroDashboardView::refresh);
    }
    DashboardWorkflow& workflow = context.workflow;
    for (auto signal : {&DashboardWorkflow::cleanupPhaseChanged, &DashboardWorkflow::insightPhaseChanged,
                        &DashboardWorkflow::homeAccessChanged, &DashboardWorkflow::insightReportChanged}) {
        connect(&workflow, signal, this, &VarOzezuroDashboardView::refresh);
    }
    // A scan's progress comes several times a second while the window's thread also takes in the
    // list: only the runner that shows it is brought up to date, not the whole frame.
    connect(&workflow, &DashboardWorkflow::cleanupScanProgressChanged, content_,
            &DashboardContentColumn::refreshScanProgress);
    if (DashboardActions* actions = context.actions) {
        connect(toolbar_, &DashboardToolbar::scanRequested, actions, &DashboardActions::startScanFromToolbar);
        connect(toolbar_, &DashboardToolbar::accessRequested, actions, [actions] { actions->requestHomeAccess(); });
        connect(content_, &DashboardContentColumn::scanRequested, actions, [actions](DashboardScanAction action) {
            if (action == DashboardScanAction::scanCleanup) {
                actions->scanCleanup();
            } else {
                actions->scanInsights();
            }
        });
    }
    refresh();
}

void VarOzezuroDashboardView::refresh()
{
    palette_ = FramePalette::current();
    static_cast<ChromeCard*>(card_)->dark = palette_.dark;
    sidebar_->refresh(palette_);
    toolbar_->refresh(palette_);
    content_->refresh(palette_);
    setPalette(RedozuEnvironment::qPalette(RedozuEnvironment::shared().palette()));
    update();
}

void VarOzezuroDashboardView::changeEvent(QEvent* event)
{
    // The desktop's colour scheme changed: "system" follows it.
    QWidget::changeEvent(event);
}

void VarOzezuroDashboardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool dark = palette_.dark;
    QLinearGradient base(rect().topLeft(), rect().bottomRight());
    base.setColorAt(0, dark ? QColor(16, 31, 28) : QColor(248, 251, 250));
    base.setColorAt(1, dark ? QColor(8, 19, 16) : QColor(238, 243, 241));
    painter.fillRect(rect(), base);
    const auto glow = [&](QPointF unitCentre, qreal radius, QColor colour) {
        const QPointF centre(unitCentre.x() * width(), unitCentre.y() * height());
        QRadialGradient gradient(centre, radius);
        gradient.setColorAt(0, colour);
        gradient.setColorAt(1, withAlpha(colour, 0));
        // Past its radius a glow is fully transparent: filling only the square around its
        // circle draws the same pixels at a third of the cost of the whole window.
        const QRectF reach(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        painter.fillRect(rect().intersected(reach.toAlignedRect().adjusted(-1, -1, 1, 1)), gradient);
    };
    glow({0.1, 0.08}, 520, withAlpha(palette_.accent, dark ? 0.2 : 0.18));
    glow({0.78, 0.04}, 500, withAlpha(palette_.heatmapMid, 0.16));
    paintCardShadow(painter);
}

void VarOzezuroDashboardView::paintCardShadow(QPainter& painter) const
{
    const bool dark = palette_.dark;
    const int blur = dark ? 18 : 14;
    const int offsetY = dark ? 14 : 10;
    const QColor shadow = dark ? withAlpha(Qt::black, 0.44) : withAlpha(QColor(27, 44, 38), 0.15);
    const QRect card = card_->geometry();
    if (card.isEmpty()) {
        return;
    }
    ShadowPixmap::draw(painter, card.topLeft() - QPoint(blur, blur - offsetY), card.size(), cardRadius, blur, shadow);
}

}  // namespace ZireviDU
