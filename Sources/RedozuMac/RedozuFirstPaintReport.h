#pragma once

// For the start-up benchmark only: when REDOZU_FIRST_PAINT_FD names an open descriptor, the
// program writes "painted" to it once the first paint of its window (with all its children) has
// been flushed. Does nothing otherwise; the benchmark's empty peer window reports the same way.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace RedozuMac {

// Runs an action once the window's first paint has been flushed: the window is painted before its
// children in the same pass, so a zero timer started at its first paint event runs once the whole
// pass is painted and flushed.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> action) : QObject(&window), action_(std::move(action))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                action_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> action_;
};

inline void afterFirstPaint(QWidget& window, std::function<void()> action)
{
    new AfterFirstPaint(window, std::move(action));
}

inline void reportFirstPaintInEnvironment(QWidget& window)
{
    bool valid = false;
    const int descriptor = qEnvironmentVariableIntValue("REDOZU_FIRST_PAINT_FD", &valid);
    if (valid && descriptor > 2 && ::fcntl(descriptor, F_GETFD) != -1) {
        afterFirstPaint(window, [descriptor] {
            static constexpr char line[] = "painted\n";
            [[maybe_unused]] const auto written = ::write(descriptor, line, sizeof line - 1);
            ::close(descriptor);
        });
    }
}

}  // namespace RedozuMac
