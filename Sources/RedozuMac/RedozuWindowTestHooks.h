#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

namespace ZireviDU {
class CleanupSectionPage;
}

namespace RedozuMac {

class RedozuApplicationServices;
class RedozuMacAppDelegate;

// The test hooks that look at the window itself, so that a test of the real program can check
// what a person reads there (xcb fonts, the window manager's geometry) rather than offscreen:
// open a page the way the sidebar does, run a scan and answer once its results are listed, and
// answer what the fit check finds in the window as it is shown. Part of RedozuTestHooks, off
// unless REDOZU_TEST_HOOKS=1; none of these commands touches a file.
class RedozuWindowTestHooks : public QObject {
    Q_OBJECT

public:
    using Answer = std::function<void(const QByteArray&)>;

    RedozuWindowTestHooks(RedozuMacAppDelegate& delegate, RedozuApplicationServices& services,
                          QObject* parent = nullptr);

    // Whether `command` is one of these hooks'.
    static bool handles(const QByteArray& command);

    // Commands:
    // - "window": the window's X11 id ("0x…" as xwininfo writes it) once it is shown, opening it
    //   if it is not, so a script need not search the display's windows for it; "no-window".
    // - "open <page>": shows the window with the page: a section by its stored name ("cleanup",
    //   "largeFiles", "duplicates", "security", "system", "settings"…) or "restoreCenter" (the
    //   Cleanup section with its history card open). "done", else "unknown-page" or "no-window".
    //   "open popover" shows the tray's status popover instead ("no-tray" without a tray).
    // - "scan-cleanup": once no clean or restore runs, scans the home for cleanup candidates;
    //   "done" once they are listed, "nothing-found" when there are none.
    // - "scan-cleanup-timed": the same scan, answered with "done listed-ms=<from the scan's start
    //   to the first paint once it is listed> longest-stall-ms=<the longest time between two turns
    //   of the main thread's event loop, from the start until half a second after that paint>
    //   stall-at-ms=<when that gap began> stall-began-with=<class:event of the first delivery in
    //   it> paints=<paint events seen> longest-paint-gap-ms=<longest time between two>".
    // - "export-cleanup-timed <path>": exports the listed cleanup scan as "Export Redacted JSON"
    //   does, to <path> in place of the save panel's answer (the one command that writes a file);
    //   answered with "done written-ms=<from the panel's answer to the result said>
    //   longest-stall-ms=<the longest time between two turns of the main thread's event loop from
    //   the answer until half a second after the result> stall-began-with=<as for a scan>", or
    //   "no-list" without a listed scan.
    // - "export-cleanup-timed-inline <path>": the same export made and written on the main thread
    //   in the panel's answer, as the program once did: the peer a benchmark holds the first to.
    // - "scan-insights": the insight scan the insight pages' button starts; "done" once its report
    //   is shown.
    // - "text-scale <standard|large|extraLarge>": chooses the text size as Settings does, while
    //   the program runs; "done" once the window has laid itself out again.
    // - "fit <width>x<height> <page>[,<page>…]": waits until the window has that size, then opens
    //   each page in turn and runs the fit check on the whole window; the page "popover" checks the
    //   status popover, shown and hidden again. "done" when everything fits,
    //   "size <width>x<height>" when the window never took the size, else every problem as
    //   "<page>: <line>", separated by tabs (an answer is one line).
    // - "rows": for each list the window shows, "<its object name>=<rows whole in its view>",
    //   separated by spaces; "no-list" when it shows none.
    void run(const QByteArray& command, Answer answer);

private:
    QByteArray shownWindowId();
    QByteArray wholeRowsInView() const;
    bool open(const QByteArray& page);
    // Shows the status popover where it is hidden; false without a tray.
    bool showPopover();
    // The fit check's lines for the status popover, shown for the check and hidden again.
    QStringList popoverFitProblems();
    ZireviDU::CleanupSectionPage* cleanupPage() const;
    // `started` runs as the scan starts, once no clean or restore runs; `finished` once it ended.
    void scanCleanup(std::function<void()> started, std::function<void(bool listed)> finished);
    void scanCleanupTimed(Answer answer);
    void exportCleanupTimed(const QString& path, bool onMainThread, Answer answer);
    void scanInsights(Answer answer);
    void checkFit(const QList<QByteArray>& arguments, Answer answer);
    QByteArray fitProblems(const QList<QByteArray>& pages);

    RedozuMacAppDelegate& delegate_;
    RedozuApplicationServices& services_;
};

}  // namespace RedozuMac
