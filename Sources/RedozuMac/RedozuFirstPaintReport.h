#pragma once

// For the start-up benchmark only: when REDOZU_FIRST_PAINT_FD names an open descriptor, the
// program writes "painted" to it once the first paint of its window (with all its children) has
// been flushed. Does nothing otherwise; the benchmark's empty peer window reports the same way.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

namespace RedozuMac {

// Waits for the window's first paint event; the window is painted before its children in the
// same pass, so a zero timer started there runs once the whole pass is painted and flushed.
class FirstPaintReporter : public QObject {
public:
    FirstPaintReporter(QWidget& window, int descriptor) : QObject(&window), descriptor_(descriptor)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                static constexpr char line[] = "painted\n";
                [[maybe_unused]] const auto written = ::write(descriptor_, line, sizeof line - 1);
                ::close(descriptor_);
                deleteLater();
            });
        }
        return false;
    }

private:
    int descriptor_;
};

inline void reportFirstPaintInEnvironment(QWidget& window)
{
    bool valid = false;
    const int descriptor = qEnvironmentVariableIntValue("REDOZU_FIRST_PAINT_FD", &valid);
    if (valid && descriptor > 2 && ::fcntl(descriptor, F_GETFD) != -1) {
        new FirstPaintReporter(window, descriptor);
    }
}

}  // namespace RedozuMac
