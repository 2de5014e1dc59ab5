/*
 * Paints a dot with a growing, fading ring and drives the repaints of the shown dots from one
 * shared timer. Showing a dot registers it with the clock; hiding or destroying it takes it out
 * again. The clock filters the application's events for input, and reconsider() starts or stops
 * the timer from the registered dots, the wish for less motion and the time since that input.
 * Painting reads the phase from elapsed time instead of counting ticks, so a late tick does not
 * slow the pulse.
 */
#include "ZireviDU/Widgets/Design/LivePulseDot.h"

#include "ZireviDU/Widgets/Design/RedozuAccessibility.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ZireviDU {

namespace {

constexpr qreal dotSide = 8;
constexpr qreal ringScale = 2.4;
// Shared by all dots and read at each check, so a new value takes effect at the next tick or
// reconsider() without restarting anything.
std::chrono::milliseconds idleRest{10000};

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::Enter:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::WindowActivate:
        return true;
    default:
        return false;
    }
}

// The one timer every shown dot repaints on, and the watch on input that lets it rest.
class PulseClock : public QObject {
public:
    // The clock is a child of the application object and is deleted with it; the QPointer behind
    // instance() then turns null instead of dangling.
    static PulseClock& shared()
    {
        if (instance() == nullptr) {
            new PulseClock(QCoreApplication::instance());  // registers itself
        }
        return *instance();
    }

    // Asks instance() rather than shared(), so a dot that goes away after the clock does not
    // create a new one.
    static void forget(LivePulseDot* dot)
    {
        if (instance() != nullptr) {
            instance()->remove(dot);
        }
    }

    void add(LivePulseDot* dot)
    {
        if (std::find(shown_.begin(), shown_.end(), dot) == shown_.end()) {
            shown_.push_back(dot);
        }
        // A dot coming into view counts as activity: a page was just opened.
        lastInput_.restart();
        reconsider();
    }

    void remove(LivePulseDot* dot)
    {
        shown_.erase(std::remove(shown_.begin(), shown_.end(), dot), shown_.end());
        reconsider();
    }

    bool isRunning() const { return timer_.isActive(); }
    double phase() const { return static_cast<double>(phaseClock_.elapsed() % 1000) / 1000.0; }

    // Acts only on a change between running and resting. The repaint after a stop is needed:
    // paintEvent() leaves the ring out once the timer is inactive, and without it the last ring
    // would stay on screen.
    void reconsider()
    {
        const bool run = !shown_.empty() && !RedozuEnvironment::shared().reducesMotion() &&
                         lastInput_.isValid() && std::chrono::milliseconds(lastInput_.elapsed()) < idleRest;
        if (run == timer_.isActive()) {
            return;
        }
        if (run) {
            timer_.start();
        } else {
            timer_.stop();
        }
        repaint();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (isInput(event->type())) {
            lastInput_.restart();
            // While the timer runs, the restarted lastInput_ is enough to prolong it; only a
            // resting clock has to be woken.
            if (!timer_.isActive()) {
                reconsider();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit PulseClock(QObject* parent) : QObject(parent)
    {
        self() = this;
        phaseClock_.start();
        timer_.setInterval(LivePulseDot::frameIntervalMs);
        timer_.setTimerType(Qt::CoarseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (std::chrono::milliseconds(lastInput_.elapsed()) >= idleRest) {
                reconsider();
                return;
            }
            repaint();
        });
        QCoreApplication::instance()->installEventFilter(this);
        RedozuEnvironment::follow(this, [this] { reconsider(); });
    }

    static QPointer<PulseClock>& self()
    {
        static QPointer<PulseClock> pointer;
        return pointer;
    }
    static PulseClock* instance() { return self().data(); }

    void repaint()
    {
        for (LivePulseDot* dot : shown_) {
            dot->update();
        }
    }

    QTimer timer_;
    QElapsedTimer phaseClock_;
    QElapsedTimer lastInput_;
    std::vector<LivePulseDot*> shown_;
};

}  // namespace

LivePulseDot::LivePulseDot(RedozuTint color, QWidget* parent) : QWidget(parent), color_(std::move(color))
{
    // Room for the ring at its largest.
    const int side = static_cast<int>(std::ceil(dotSide * ringScale)) + 2;
    // 8 times 2.4 is 19.2, rounded up to 20, plus 2 gives 22: about a pixel on each side for the
    // ring's pen.
    setFixedSize(side, side);
    RedozuAccessibility::hide(this);
    RedozuEnvironment::follow(this, [this] { update(); });
}

LivePulseDot::~LivePulseDot()
{
    PulseClock::forget(this);
}

void LivePulseDot::setIdleRest(std::chrono::milliseconds rest)
{
    idleRest = rest;
}

bool LivePulseDot::isAnimating() const
{
    return isVisible() && PulseClock::shared().isRunning();
}

double LivePulseDot::phase() const
{
    return PulseClock::shared().phase();
}

void LivePulseDot::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    PulseClock::shared().add(this);
}

void LivePulseDot::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    PulseClock::forget(this);
}

void LivePulseDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = color_.resolve();
    const QPointF centre = QRectF(rect()).center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, dotSide / 2, dotSide / 2);
    if (!isAnimating()) {
        return;  // at rest the ring has faded out
    }
    // Ease-out: fast at first, slowing as the ring reaches its full size.
    const double t = 1.0 - std::pow(1.0 - phase(), 3);
    // Halfway through the second, t is 1 - 0.5³ = 0.875: the ring is already at 2.225 times the
    // dot's size, with about 4 % of the colour's opacity left.
    const double scale = 1.0 + (ringScale - 1.0) * t;
    QColor ring = color;
    ring.setAlphaF(static_cast<float>(color.alphaF() * 0.35 * (1.0 - t)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ring, 1));
    painter.drawEllipse(centre, dotSide / 2 * scale, dotSide / 2 * scale);
}

}  // namespace ZireviDU
