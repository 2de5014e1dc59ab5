#pragma once

#include "RedozuMac/RedozuWindowTestHooks.h"

#include <QByteArray>
#include <QObject>

#include <functional>

namespace ZireviDU {
class CleanerViewModel;
}

namespace RedozuMac {

class RedozuApplicationServices;
class RedozuMacAppDelegate;

// Lets the tests of the real program drive it the way a user would, through the very calls the
// tray menu, the popover, the window and the Cleanup page make. Off unless the program was
// started with REDOZU_TEST_HOOKS=1; the commands come over the single-instance socket from a
// later launch started with REDOZU_TEST_COMMAND=<command>. Adds nothing a user can reach.
class RedozuTestHooks : public QObject {
    Q_OBJECT

public:
    using Answer = std::function<void(const QByteArray&)>;

    RedozuTestHooks(RedozuMacAppDelegate& delegate, RedozuApplicationServices& services, QObject* parent = nullptr);

    static bool enabledInEnvironment();
    // The command a launch was asked to send instead of the reopen request, or empty.
    static QByteArray commandInEnvironment();

    // Commands: tray-open, tray-quit, popover-quit, window-quit, close-window, confirm (the window
    // shown with a move confirmation open), clean (scans the home, selects every candidate and
    // confirms their move to the Trash; answered once the clean runs). The answer is "done" once
    // the command took effect, else a word saying why not. Only "clean" touches files, and only
    // when REDOZU_TEST_FIXTURE_HOME names $HOME: the home a test made for it.
    // "status" only looks: it answers what a script driving the window with keys cannot see,
    // "section=<shown section> insights=<insight scan phase> focus=<what has the keyboard focus>".
    // "cleanup-review" opens Cleanup Review as a click on its sidebar row does and, once the
    // history is read, opens its history card and answers "history=<shown|none>
    // restore-rows=<Restore Center rows> empty-state=<beside|none> notice=<shown|none>".
    // Opening pages, scans that answer once listed and the window's fit check: see
    // RedozuWindowTestHooks.
    void run(const QByteArray& command, Answer answer);

private:
    QByteArray status() const;
    void openConfirmation(Answer answer);
    // The window shown at Cleanup Review, as the tray's menu opens it; its view model, or null
    // when the program has none.
    ZireviDU::CleanerViewModel* openCleanupReview();
    void startClean(Answer answer);
    void showCleanupReview(Answer answer);

    RedozuMacAppDelegate& delegate_;
    RedozuApplicationServices& services_;
    RedozuWindowTestHooks windowHooks_;
};

}  // namespace RedozuMac
