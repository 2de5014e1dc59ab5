#pragma once

class QWidget;

// Where the keyboard goes once the program has finished something the person asked for (a clean,
// a restore, an export, a dialog they answered): to what they would act on next, never nowhere.
namespace ZireviDU::FocusLanding {

// Whether the keyboard focus of `window` rests where a person can do nothing: on no widget, on a
// hidden or disabled one, or on a container that takes no focus (where the window keeps it while
// work runs).
bool isLost(const QWidget& window);

// Gives `target` the keyboard focus as the person's next stop and scrolls it into view. A heading
// (a label) takes it without becoming a Tab stop, so a screen reader reads it out.
void land(QWidget& target);

// `control` when it can take the focus, else the Tab stop that follows it in reading order; null
// without a control, or when the window has no stop.
QWidget* controlOrNext(QWidget& window, QWidget* control);

}  // namespace ZireviDU::FocusLanding
