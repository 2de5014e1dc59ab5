#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace ZireviDU {

// Runs a widget's refresh at once while the widget can be seen, and holds it back while nobody can
// see it: a hidden page of a window on screen (another section is showing), or any page of a
// window that was shown and is hidden now (closed to the tray); it runs once when the widget is
// shown again. A widget of a window never shown is refreshed at once, so code that reads it before
// it is ever shown finds it current. Owned by the widget.
class RefreshWhenShown : public QObject {
public:
    RefreshWhenShown(QWidget* widget, std::function<void()> refresh);

    // Refreshes now, or on the next show when nobody can see the widget.
    void request();
    // Leaves the refresh for the next show, when the owner has found the widget held back.
    void markStale() { stale_ = true; }
    // True when a refresh now would be spent on a page nobody sees.
    static bool heldBack(const QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* widget_;
    std::function<void()> refresh_;
    bool stale_ = false;
};

}  // namespace ZireviDU
