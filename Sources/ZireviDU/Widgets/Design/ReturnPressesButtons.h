#pragma once

class QObject;
class QEvent;

namespace ZireviDU {

// Return and Enter press the focused button, link or disclosure everywhere in the application, as
// Space does: desktop and screen-reader users press Return, and Qt presses a button with it only
// inside a dialog. Dialogs keep their own rule (Return presses the focused button, else the
// default one, so a destructive confirmation whose default is Cancel never confirms on Return).
namespace ReturnPressesButtons {

// Installs the rule on the application; once, later calls change nothing.
void install();
// Whether the rule presses a button for `event` sent to `receiver` (and does so): the event is
// then consumed.
bool pressFor(QObject* receiver, QEvent* event);

}  // namespace ReturnPressesButtons

}  // namespace ZireviDU
