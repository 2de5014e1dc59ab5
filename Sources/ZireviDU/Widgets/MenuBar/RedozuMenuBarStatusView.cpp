/*
 * Builds the status popover, places it near the tray icon and keeps its figures current. The
 * builders create the widgets with empty texts, and refreshContent fills them from the model
 * whenever the snapshot, the reminders or the environment change. Showing the window refreshes it
 * and starts the model's visible polling; hiding or destroying it ends the polling. Both ways out
 * hide the popover before they call the host. Placement and the corner mask are pure calculations
 * on the sizes they are given.
 */
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusView.h"

#include "ZireviDU/Widgets/Desktop/DesktopCompositing.h"

#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchRequestStore.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/Widgets/Design/RedozuBrandMark.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"
#include "ZireviDU/Widgets/Design/RedozuLabel.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"
#include "ZireviDU/Widgets/Design/SymbolView.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarActionButton.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarSystemMetrics.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarTriagePanel.h"
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarStrings.h"
#include "ZireviDU/State/MenuBar/RedozuMenuBarStatusModel.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ZireviDU {

using RedozuDesign::Palette;

namespace {

// Used for both the painted shape and the corner mask, which must agree or the mask would cut into
// the outline.
constexpr qreal outerRadius = 28;
constexpr int screenMargin = 8;

// The popover's plain Quit button: its title at the leading edge in ink3, no fill.
class PlainButton final : public QAbstractButton {
public:
    explicit PlainButton(QWidget* parent) : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The font comes from the environment, so a change there can alter the preferred size as
        // well as the look.
        RedozuEnvironment::follow(this, [this] {
            updateGeometry();
            update();
        });
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font13());
        // The text is drawn 2 pixels in from each side, so 4 of the 8 extra pixels of width are
        // spare; the 12 of height leave 6 above and below.
        return {metrics.horizontalAdvance(text()) + 8, metrics.height() + 12};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isDown() ? 0.6 : 1.0);
        const auto& environment = RedozuEnvironment::shared();
        painter.setFont(font13());
        painter.setPen(environment.color(&Palette::ink3));
        painter.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (hasFocus()) {
            painter.setPen(QPen(environment.color(&Palette::accent), 2));
            // A 2-wide pen reaches one pixel to each side of its path, so an inset of 1 keeps the
            // whole ring inside the button.
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
    }

private:
    // Asked for at each use instead of stored, so measuring and painting follow the environment's
    // current font.
    static QFont font13() { return RedozuEnvironment::shared().font(RedozuFontSpec::regular(13)); }
};

// A one-point rule in the palette's line colour.
class Divider final : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(1);
        RedozuEnvironment::follow(this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), RedozuEnvironment::shared().color(&Palette::line));
    }
};

}  // namespace

// The order matters: buildContent and buildFooter create the labels, panels and buttons that
// refreshContent dereferences, so the model's signals and the environment are connected only after
// both have run. The model is held by reference and used again in the destructor, so it must
// outlive the view.
RedozuMenuBarStatusView::RedozuMenuBarStatusView(RedozuMenuBarStatusModel& model, OpenDashboard onOpenDashboard,
                                                 Quit onQuit, Platform::Preferences* launchRequestPreferences,
                                                 QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint),
      model_(model),
      onOpenDashboard_(std::move(onOpenDashboard)),
      onQuit_(std::move(onQuit)),
      launchRequestPreferences_(launchRequestPreferences)
{
    setObjectName(QStringLiteral("redozu-status-popover"));
    setAccessibleName(QStringLiteral("Redozu"));
    // Leaves the area outside the rounded shape clear, as paintEvent fills only that shape.
    setAttribute(Qt::WA_TranslucentBackground);
    resize(popoverSize);

    auto* scroll = new QScrollArea(this);
    RedozuScrollArea::makeClear(*scroll);
    RedozuScrollArea::setClearContent(*scroll, buildContent());
    scroll->setAccessibleName(QStringLiteral("Redozu"));
    // While the figures and the triage list run past the view, the scrolling part is a Tab stop
    // of its own, before the two ways out, so the arrow and page keys reach what lies below.
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, scroll, [scroll](int, int maximum) {
        // Content 500 high in a view of 420 gives a maximum of 80 and a Tab stop; once everything
        // fits, the maximum is 0 and Tab skips the area.
        scroll->setFocusPolicy(maximum > 0 ? Qt::StrongFocus : Qt::NoFocus);
    });
    auto* layout = new QVBoxLayout(this);
    // One pixel on each side keeps the children off the outline that paintEvent draws along the
    // edge.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(scroll, 1);
    // The two ways out stay in sight under the scrolling figures, however long the triage list.
    layout->addWidget(buildFooter());

    // Either signal refreshes everything, because the triage panel needs the reminders and the
    // snapshot together.
    connect(&model_, &RedozuMenuBarStatusModel::snapshotChanged, this, &RedozuMenuBarStatusView::refreshContent);
    connect(&model_, &RedozuMenuBarStatusModel::activeRemindersChanged, this, &RedozuMenuBarStatusView::refreshContent);
    RedozuEnvironment::follow(this, [this] {
        refreshContent();
        update();
    });
}

RedozuMenuBarStatusView::~RedozuMenuBarStatusView()
{
    // Covers destruction while still shown: the base destructor can no longer reach this class's
    // hideEvent, and the model would be left polling for a window that is gone.
    setVisiblePolling(false);
}

// Stacks the header, storage card, metrics and triage panel in the column that scrolls. The parts
// built without a parent get one when they are added to the column's layout.
QWidget* RedozuMenuBarStatusView::buildContent()
{
    auto* content = new QWidget;
    content->setMaximumWidth(380);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    column->addWidget(buildHeader());
    column->addWidget(buildStorageCard());
    metrics_ = new RedozuMenuBarSystemMetrics(content);
    column->addWidget(metrics_);
    // The panel only reports the chosen destination; going through openDashboardWindow gives it
    // the same hiding and fallback as the main button.
    triage_ = new RedozuMenuBarTriagePanel([this](RedozuDashboardLaunchDestination destination) {
        openDashboardWindow(destination);
    }, content);
    column->addWidget(triage_);
    // Takes up spare height, so the cards stay at the top when the content is shorter than the
    // view.
    column->addStretch(1);
    return content;
}

QWidget* RedozuMenuBarStatusView::buildFooter()
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 0, 16, 12);
    column->setSpacing(10);
    column->addWidget(new Divider(content));
    // Created without a title; refreshContent sets it in the current language.
    openDashboard_ = new RedozuMenuBarActionButton(QString(), true, {}, content);
    openDashboard_->setObjectName(QStringLiteral("openDashboardButton"));
    connect(openDashboard_, &QAbstractButton::clicked, this,
            [this] { openDashboardWindow(RedozuDashboardLaunchDestination::dashboard); });
    column->addWidget(openDashboard_);
    quit_ = new PlainButton(content);
    quit_->setObjectName(QStringLiteral("quitButton"));
    connect(quit_, &QAbstractButton::clicked, this, [this] {
        // Hidden first, so polling has ended and the popup is off the screen before the host
        // starts to shut down.
        hide();
        if (onQuit_) {
            onQuit_();
        } else {
            // Without a callback from the host, the button ends the application's event loop
            // itself.
            QCoreApplication::quit();
        }
    });
    column->addWidget(quit_);
    return content;
}

// Puts the brand mark beside the name and the time of the last sample. The name is fixed text, so
// only updated_ is kept for refreshContent.
QWidget* RedozuMenuBarStatusView::buildHeader()
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new RedozuBrandMark(header), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new RedozuLabel(QStringLiteral("Redozu"), RedozuFontSpec::semibold(13), &Palette::ink, header);
    name->setHeading();
    updated_ = new RedozuLabel(QString(), RedozuFontSpec::regular(10.5).monospaced(), &Palette::ink3, header);
    updated_->setObjectName(QStringLiteral("updatedLabel"));
    texts->addWidget(name);
    texts->addWidget(updated_);
    row->addLayout(texts, 1);
    return header;
}

// Lays out a caption row above the value and its subtitle, and keeps the three labels as members
// for refreshContent to fill.
QWidget* RedozuMenuBarStatusView::buildStorageCard()
{
    auto* card = new RedozuCard(16, 2);
    card->setPadding(10);
    auto* column = new QVBoxLayout(card);
    column->setSpacing(6);
    auto* caption = new QHBoxLayout;
    caption->setSpacing(5);
    auto* symbol = new SymbolView("internaldrive", 11, card);
    symbol->setColor(&Palette::ink4);
    storageCaption_ = new RedozuLabel(QString(), RedozuFontSpec::medium(10.5).monospaced().tracking(0.4),
                                      &Palette::ink4, card);
    storageCaption_->setObjectName(QStringLiteral("storageCaption"));
    storageCaption_->setUppercase(true);
    caption->addWidget(symbol);
    caption->addWidget(storageCaption_, 1);
    storageValue_ = new RedozuLabel(QString(), RedozuFontSpec::medium(15).monospaced(), &Palette::ink, card);
    storageValue_->setObjectName(QStringLiteral("storageValue"));
    storageValue_->setWordWrap(true);
    // Long values wrap, but the limit of two lines bounds how far the card can push the parts
    // below it down.
    storageValue_->setMaximumLines(2);
    storageSubtitle_ = new RedozuLabel(QString(), RedozuFontSpec::regular(10.5).monospaced(), &Palette::ink3, card);
    storageSubtitle_->setObjectName(QStringLiteral("storageSubtitle"));
    storageSubtitle_->setWordWrap(true);
    storageSubtitle_->setMaximumLines(2);
    column->addLayout(caption);
    column->addWidget(storageValue_);
    column->addWidget(storageSubtitle_);
    return card;
}

// Writes every changing text again from the model and the current language. It keeps nothing
// between calls, so it can run in any order and as often as needed, also while the popover is
// hidden.
void RedozuMenuBarStatusView::refreshContent()
{
    const RedozuMenuBarStrings strings(RedozuEnvironment::shared().language());
    const RedozuMenuBarStatusSnapshot& snapshot = model_.snapshot();
    updated_->setText(qText(strings.updated(snapshot.capturedAt)));
    storageCaption_->setText(qText(strings.text("Storage", "저장 공간")));
    storageValue_->setText(qText(strings.storageValue(snapshot)));
    storageSubtitle_->setText(qText(strings.storageSubtitle(snapshot)));
    metrics_->setSnapshot(snapshot, strings);
    triage_->setContent(model_.activeReminders(), snapshot, strings);
    openDashboard_->setTitle(qText(strings.text("Open Dashboard", "대시보드 열기")));
    const QString quit = qText(strings.text("Quit", "종료"));
    quit_->setText(quit);
    // Set along with the text so the spoken name changes language too; setTitle does this itself
    // for the dashboard button.
    quit_->setAccessibleName(quit);
}

void RedozuMenuBarStatusView::openDashboardWindow(RedozuDashboardLaunchDestination destination)
{
    // The popup goes away before the callback runs, so it does not stay on top of the window being
    // opened, and hideEvent ends the polling.
    hide();
    if (onOpenDashboard_) {
        onOpenDashboard_(destination);
        return;
    }
    // No host to call: leave a launch request that the dashboard picks up when it next looks.
    if (launchRequestPreferences_ != nullptr) {
        RedozuDashboardLaunchRequestStore::request(destination, *launchRequestPreferences_);
    }
}

// Works out the top left corner from the icon's rectangle, or from the cursor when that is empty,
// then keeps the panel 8 pixels inside the screen. On a 1920 by 1080 screen, a 24-pixel icon at
// (1800, 0) and a 400 by 600 panel give the origin (1611, 24); x is then limited to 1919 - 400 - 8
// + 1 = 1512, so the result is (1512, 24).
QPoint RedozuMenuBarStatusView::placement(const QRect& anchor, const QPoint& cursor, const QRect& screen, QSize size)
{
    QPoint origin;
    if (anchor.isEmpty()) {
        origin = cursor;
    } else {
        // Below the icon when the panel is at the top of the screen, above it otherwise; centred
        // on it horizontally.
        const bool belowFits = anchor.bottom() + size.height() <= screen.bottom();
        // QRect::bottom() is the last row inside the icon, so the panel starts one row further
        // down; above, its height is taken off the icon's top row.
        origin = QPoint(anchor.center().x() - size.width() / 2,
                        belowFits ? anchor.bottom() + 1 : anchor.top() - size.height());
    }
    // std::clamp needs its upper bound to be no less than the lower. For a 400-wide panel on a
    // 300-wide screen at 0 the right-hand term is -108, so the bound is raised to 8 and the panel
    // stays at the left margin.
    const int maxX = std::max(screen.left() + screenMargin, screen.right() - size.width() - screenMargin + 1);
    const int maxY = std::max(screen.top() + screenMargin, screen.bottom() - size.height() - screenMargin + 1);
    return {std::clamp(origin.x(), screen.left() + screenMargin, maxX),
            std::clamp(origin.y(), screen.top() + screenMargin, maxY)};
}

// Chooses the screen, places the panel on it and shows it. The reference point is the icon's
// centre, or the cursor without an icon, so with several monitors the popover opens on the one in
// use.
void RedozuMenuBarStatusView::popUp(const QRect& anchor)
{
    const QPoint cursor = QCursor::pos();
    const QPoint reference = anchor.isEmpty() ? cursor : anchor.center();
    QScreen* screen = QGuiApplication::screenAt(reference);
    // A point in a gap between monitors belongs to no screen, so the primary one stands in.
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    // The available area leaves out task bars and docks; with no screen at all, an area of the
    // panel's own size keeps the calculation defined.
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(QPoint(0, 0), popoverSize);
    resize(popoverSize);
    move(placement(anchor, cursor, area, popoverSize));
    // Runs showEvent, which sets the mask, refreshes the figures and starts polling.
    show();
    raise();
    activateWindow();
    // Focus goes to the main action once the window is active, so the popover can be used from the
    // keyboard at once.
    openDashboard_->setFocus(Qt::PopupFocusReason);
}

// Turns show and hide into paired calls on the model. The early return drops repeats: after
// hideEvent has ended polling, the destructor's call finds the flag already false and does not end
// it a second time.
void RedozuMenuBarStatusView::setVisiblePolling(bool visible)
{
    if (visible == isPollingVisibly_) {
        return;
    }
    isPollingVisibly_ = visible;
    if (visible) {
        model_.beginVisiblePolling();
    } else {
        model_.endVisiblePolling();
    }
}

QRegion RedozuMenuBarStatusView::cornerMask(const QSize& size)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), outerRadius, outerRadius);
    // A region holds whole pixels, so this edge is stepped, unlike the antialiased one used with a
    // compositor.
    return QRegion(shape.toFillPolygon().toPolygon());
}

void RedozuMenuBarStatusView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Without a compositor the clear corners would show black: cut them away instead.
    if (DesktopCompositing::translucentWindowsShow()) {
        // The check runs at each show, so a mask left from an earlier show without compositing is
        // removed.
        clearMask();
    } else {
        setMask(cornerMask(size()));
    }
    // Fills in the newest snapshot the model already has, before polling is asked for fresh ones.
    refreshContent();
    setVisiblePolling(true);
}

void RedozuMenuBarStatusView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Every way of hiding passes through here, so the callers of hide() need not stop the polling
    // themselves.
    setVisiblePolling(false);
}

void RedozuMenuBarStatusView::keyPressEvent(QKeyEvent* event)
{
    // Escape is consumed here; other keys go on to the base class.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RedozuMenuBarStatusView::paintEvent(QPaintEvent*)
{
    const auto& environment = RedozuEnvironment::shared();
    const bool dark = environment.isDark();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centres the 1-wide outline on whole pixels, so its straight edges stay crisp.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(shape, outerRadius, outerRadius);

    QLinearGradient base(shape.topLeft(), shape.bottomRight());
    base.setColorAt(0, dark ? QColor(8, 19, 16) : QColor(248, 251, 250));
    base.setColorAt(1, dark ? QColor(16, 31, 28) : QColor(238, 243, 241));
    painter.fillPath(path, base);
    QColor glow = environment.color(&Palette::accent);
    // The accent tint is a little stronger on the dark background than on the light one.
    glow.setAlphaF(dark ? 0.16 : 0.12);
    QRadialGradient accent(shape.topLeft(), 280);
    accent.setColorAt(0, glow);
    // Fades to the same colour at zero alpha, so the glow thins out without shifting towards
    // another hue.
    accent.setColorAt(1, QColor(glow.red(), glow.green(), glow.blue(), 0));
    painter.fillPath(path, accent);
    painter.setPen(QPen(environment.color(&Palette::line), 1));
    // Drawn last, so neither fill covers the inner half of the line.
    painter.drawPath(path);
}

}  // namespace ZireviDU
