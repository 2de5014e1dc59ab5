#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace ZireviDU {

// Keeps the keyboard focus of a window where the person acted. When the control that has the
// focus is disabled or hidden by the program (the scan button while a scan runs, a page while the
// busy view stands in front of it), Qt hands the focus to the next control in the Tab order,
// often the first row of the sidebar, whose focus ring then reads as a second selection. Instead
// the focus rests on `rest`, a plain container that draws no ring, unless the change itself opens
// something that takes it (a busy view's Cancel button); and it goes back to the control as soon
// as that is enabled and shown again, unless the person has moved it elsewhere meanwhile.
class FocusKeeper final : public QObject {
    Q_OBJECT

public:
    FocusKeeper(QWidget& window, QWidget& rest);

    // The control the focus returns to once it is back, or null.
    QWidget* held() const { return held_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(QWidget* old, QWidget* now);
    void hold(QWidget* control);
    void release();
    void giveBack();
    void rest();
    bool inWindow(const QWidget* widget) const;
    bool isResting() const;

    QWidget& window_;
    QWidget& rest_;
    QPointer<QWidget> held_;
    QPointer<QWidget> last_;  // the control of this window that last had the focus
    bool moving_ = false;  // the keeper's own moves of the focus, which it does not judge
};

}  // namespace ZireviDU
