/*
 * Carries out text commands that drive the dashboard window and the tray popover, and answers with
 * a short line of text. run() picks the method by the command's wording; some answer before it
 * returns, while scans, exports and size checks answer later from the event loop. The later ones
 * share whenever(), which waits for a phase or state to be reached, or a polling timer. Opening a
 * page changes the selected section and which Cleanup cards are expanded, so commands leave the
 * window in a state the next one starts from. Layouts are settled after a change and before sizes
 * or positions are read.
 */
#include "RedozuMac/RedozuWindowTestHooks.h"

#include "RedozuMac/RedozuStallWatch.h"

#include "RedozuMac/RedozuApplicationServices.h"
#include "RedozuMac/RedozuMacAppDelegate.h"
#include "CleanerCore/Export/ScanResultExporter.h"
#include "CleanerCore/Model/RawValueEnum.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/LayoutFitCheck.h"
#include "ZireviDU/Widgets/Design/RedozuCard.h"
#include "ZireviDU/Widgets/Design/RedozuScrollArea.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusItem.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusView.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupDetailPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupExportActions.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupSectionPage.h"

#include <QListView>
#include <QPointer>
#include <QScrollArea>
#include <QSize>
#include <QTimer>

#include <memory>
#include <string_view>

namespace RedozuMac {
namespace {

using ZireviDU::CleanerViewModel;
using ZireviDU::MacDashboardSection;
using ZireviDU::MacInsightsViewModel;

// Page names that stand beside the section names: open() compares this one before it looks a name
// up as a section.
constexpr QByteArrayView restoreCenterPage = "restoreCenter";
// Matched in run() and fitProblems() before open() is reached, because the popover belongs to the
// tray and not to the dashboard window.
constexpr QByteArrayView popoverPage = "popover";
// Cleanup Review with "Categories, Access, and Export" open beside the list, which narrows it.
constexpr QByteArrayView cleanupEvidencePage = "cleanupEvidence";
// Cleanup Review with "Scan Settings" open in the detail column, scrolled into view.
constexpr QByteArrayView cleanupSettingsPage = "cleanupSettings";
// Downloads with its column scrolled to the downloads held back and their reasons.
constexpr QByteArrayView downloadsSkippedPage = "downloadsSkipped";

// Scrolls every scroll area around the window's shown widget named `name` until its last card is
// in view (the widget itself when it holds none).
void scrollToLastCardOf(QWidget& window, const QString& name)
{
    // Several widgets may carry the same name, so the first visible one is taken. With none
    // visible the target stays null and nothing scrolls.
    QWidget* target = nullptr;
    for (QWidget* named : window.findChildren<QWidget*>(name)) {
        if (named->isVisible()) {
            target = named;
            break;
        }
    }
    // Its last card (a held-back item with its reason) in view, rather than the end of its text.
    if (target != nullptr) {
        // The order is that of the widget tree, so "last" means last among the children found and
        // not lowest on the screen.
        const QList<ZireviDU::RedozuCard*> cards = target->findChildren<ZireviDU::RedozuCard*>();
        if (!cards.isEmpty()) {
            target = cards.last();
        }
    }
    // Goes on past the first scroll area found: with nested areas, the inner one can show the card
    // while the outer one still hides it.
    for (QWidget* ancestor = target != nullptr ? target->parentWidget() : nullptr; ancestor != nullptr;
         ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(ancestor)) {
            // No margin sideways, 40 pixels above and below, so the card does not end flush with
            // the edge of the view.
            area->ensureWidgetVisible(target, 0, 40);
        }
    }
}

// Reads "1200x800" as 1200 by 800. "1200" and "1200x800x2" do not split into two parts, so both
// flags stay false and nothing is returned; "0x800" parses but is turned down for its zero width.
// Callers can therefore rely on both sides being at least 1.
std::optional<QSize> parseSize(const QByteArray& text)
{
    const QList<QByteArray> parts = text.split('x');
    bool wideOk = false;
    bool highOk = false;
    const int width = parts.size() == 2 ? parts[0].toInt(&wideOk) : 0;
    const int height = parts.size() == 2 ? parts[1].toInt(&highOk) : 0;
    if (!wideOk || !highOk || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return QSize(width, height);
}

QByteArray sizeText(const QSize& size)
{
    return QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
}

// The phases in which a new cleanup scan has to wait. A scan already running counts too, so
// scanCleanup() lets it end before asking for its own.
bool cleanupBusy(const CleanerViewModel& cleanup)
{
    using Phase = CleanerViewModel::Phase;
    return cleanup.phase() == Phase::scanning || cleanup.phase() == Phase::cleaning ||
           cleanup.phase() == Phase::restoring;
}

// Either phase means the insights can be looked at; scanInsights() waits for this.
bool insightsShown(const MacInsightsViewModel& insights)
{
    using Phase = MacInsightsViewModel::Phase;
    return insights.phase() == Phase::ready || insights.phase() == Phase::finished;
}

// Calls `done` once `condition` holds, checked now and after every `signal` of `sender`.
template <typename Sender, typename Signal>
void whenever(QObject* context, Sender* sender, Signal signal, std::function<bool()> condition,
              std::function<void()> done)
{
    // Checked before connecting, since a condition that already holds may bring no further signal.
    // The condition runs again at each signal, so one with side effects, such as the retry count
    // in scanCleanup(), must expect several calls. There is no time limit, and if `context` is
    // destroyed first, `done` is not called.
    if (condition()) {
        done();
        return;
    }
    // The slot needs its own connection to end it, but connect() returns that only after the slot
    // was made; the shared holder is filled in afterwards and read when the signal comes.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(sender, signal, context, [connection, condition, done] {
        // Disconnected before `done` runs, so a signal that `done` itself sets off cannot call it
        // a second time.
        if (condition()) {
            QObject::disconnect(*connection);
            done();
        }
    });
}

}  // namespace

RedozuWindowTestHooks::RedozuWindowTestHooks(RedozuMacAppDelegate& delegate, RedozuApplicationServices& services,
                                             QObject* parent)
    : QObject(parent), delegate_(delegate), services_(services)
{
}

// Must be kept in step with the branches of run(). The prefixes end in a space, so a bare "open"
// or "fit" is not taken; "export-cleanup-timed" has none, which lets the form without a path
// through to its usage answer.
bool RedozuWindowTestHooks::handles(const QByteArray& command)
{
    return command == "window" || command.startsWith("open ") || command == "scan-cleanup" ||
           command == "scan-cleanup-timed" || command.startsWith("export-cleanup-timed") ||
           command == "scan-insights" || command.startsWith("fit ") || command == "rows" ||
           command.startsWith("text-scale ");
}

void RedozuWindowTestHooks::run(const QByteArray& command, Answer answer)
{
    // The order of the branches matters: "open popover" also begins with "open " and has to be
    // caught before the general case hands the name to open().
    if (command == "window") {
        answer(shownWindowId());
    } else if (command.startsWith("open ") && command.mid(5).trimmed() == popoverPage) {
        const bool shown = showPopover();
        if (shown) {
            ZireviDU::settleLayouts();
        }
        answer(shown ? "done" : "no-tray");
    } else if (command.startsWith("open ")) {
        const bool opened = open(command.mid(5).trimmed());
        if (opened) {
            ZireviDU::settleLayouts();
        }
        // A failed open() is told apart afterwards: with no window there the answer is
        // "no-window", otherwise the page name gets the blame, also when the Cleanup page could
        // not be found.
        answer(opened ? "done" : delegate_.dashboardWindow() == nullptr ? "no-window" : "unknown-page");
    } else if (command == "scan-cleanup") {
        scanCleanup([] {}, [answer](bool listed) { answer(listed ? "done" : "nothing-found"); });
    } else if (command == "scan-cleanup-timed") {
        scanCleanupTimed(std::move(answer));
    } else if (command.startsWith("export-cleanup-timed")) {
        // Only the first space splits, so a path may hold spaces itself. In
        // "export-cleanup-timed-inline /tmp/a b.json" the space is at 27, the name is the 27
        // characters before it and the path is "/tmp/a b.json". Without a space the path stays
        // empty and the usage is answered.
        const qsizetype space = command.indexOf(' ');
        const QByteArray name = command.left(space);
        const QByteArray path = space < 0 ? QByteArray() : command.mid(space + 1).trimmed();
        const bool onMainThread = name == "export-cleanup-timed-inline";
        // The branch was chosen by prefix alone, so the whole name is compared here;
        // "export-cleanup-timedly x" ends in the usage answer.
        if (path.isEmpty() || (!onMainThread && name != "export-cleanup-timed")) {
            answer("usage: export-cleanup-timed[-inline] <path>");
            return;
        }
        exportCleanupTimed(QString::fromUtf8(path), onMainThread, std::move(answer));
    } else if (command == "scan-insights") {
        scanInsights(std::move(answer));
    } else if (command.startsWith("text-scale ")) {
        const QByteArray name = command.mid(11).trimmed();
        const std::optional<ZireviDU::RedozuTextScale> scale =
            ZireviDU::redozuTextScaleFromRawValue(std::string_view(name.data(), static_cast<std::size_t>(name.size())));
        if (scale) {
            // Layouts settle before the answer, so that a following "fit" or "rows" measures the
            // new text size.
            services_.state().setTextScale(*scale);
            ZireviDU::settleLayouts();
        }
        answer(scale ? "done" : "unknown-scale");
    } else if (command.startsWith("fit ")) {
        // simplified() folds runs of spaces into one, so extra spaces add no empty arguments. A
        // space after a comma in the page list does make a third argument, which checkFit() turns
        // down.
        checkFit(command.mid(4).simplified().split(' '), std::move(answer));
    } else if (command == "rows") {
        answer(wholeRowsInView());
    } else {
        answer("unknown");
    }
}

// As the sidebar does: the section becomes the selected one. The Restore Center is the Cleanup
// section with its history card opened, as a click on the card opens it; "cleanupEvidence" the
// Cleanup section with its "Categories, Access, and Export" card opened; "cleanupSettings" with its
// "Scan Settings" card opened and in view; "downloadsSkipped"
// Downloads scrolled to the downloads held back.
bool RedozuWindowTestHooks::open(const QByteArray& page)
{
    const bool restoreCenter = page == restoreCenterPage;
    const bool evidence = page == cleanupEvidencePage;
    const bool settings = page == cleanupSettingsPage;
    const bool skipped = page == downloadsSkippedPage;
    const std::optional<MacDashboardSection> section =
        restoreCenter || evidence || settings ? MacDashboardSection::cleanup
        : skipped                             ? MacDashboardSection::downloads
                                              : CleanerCore::fromRawValue<MacDashboardSection>(std::string_view(page.data(), page.size()));
    // Returns before the window is touched, so an unknown name neither opens it nor changes the
    // section.
    if (!section) {
        return false;
    }
    ZireviDU::DashboardWindow* window = delegate_.dashboardWindow();
    if (window == nullptr || !window->isVisible()) {
        delegate_.openDashboardWindow(ZireviDU::RedozuDashboardLaunchDestination::dashboard);
    }
    // Asked for again, because opening may have created the window and the pointer read above may
    // still be null.
    if (delegate_.dashboardWindow() == nullptr) {
        return false;
    }
    services_.state().setSelectedSection(*section);
    if (*section == MacDashboardSection::cleanup) {
        ZireviDU::settleLayouts();
        ZireviDU::CleanupSectionPage* cleanup = cleanupPage();
        if (cleanup == nullptr) {
            return false;
        }
        // Each of the three cards is set both ways, not just opened. Going from "restoreCenter" to
        // "cleanupEvidence" closes the history card and opens the evidence card, so the page looks
        // the same whichever page came before it.
        cleanup->detailPanel()->historyCard()->setExpanded(restoreCenter);
        cleanup->detailPanel()->evidenceCard()->setExpanded(evidence);
        ZireviDU::DetailDisclosureCard* settingsCard = cleanup->detailPanel()->scanSettingsCard();
        settingsCard->setExpanded(settings);
        // The expanded card has its new height only once layouts have settled; scrolling earlier
        // would aim at the old geometry.
        if (settings) {
            ZireviDU::settleLayouts();
            ZireviDU::RedozuScrollArea::showWhole(*settingsCard);
        }
    }
    // Settled first for the same reason: the section has just been switched, and the search takes
    // visible widgets only.
    if (skipped) {
        ZireviDU::settleLayouts();
        scrollToLastCardOf(*delegate_.dashboardWindow(), QStringLiteral("insightSkipped"));
    }
    return true;
}

// Answers one "<object name>=<count>" for each visible, named list, separated by spaces. In a
// viewport 300 pixels high with rows of 40 and no gaps, scrolled to the top, rows 0 to 6 end at
// 280 and count; the eighth reaches 320 and does not, so the count is 7.
QByteArray RedozuWindowTestHooks::wholeRowsInView() const
{
    QWidget* window = delegate_.dashboardWindow();
    if (window == nullptr) {
        return "no-window";
    }
    QByteArrayList counts;
    for (QListView* list : window->findChildren<QListView*>()) {
        if (!list->isVisible() || list->model() == nullptr || list->objectName().isEmpty()) {
            continue;
        }
        const QRect viewport = list->viewport()->rect();
        int whole = 0;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            // visualRect() is in viewport coordinates, the same as the rectangle it is tested
            // against. A row cut by an edge counts as 0.
            whole += viewport.contains(list->visualRect(list->model()->index(row, 0))) ? 1 : 0;
        }
        counts << list->objectName().toUtf8() + '=' + QByteArray::number(whole);
    }
    return counts.isEmpty() ? QByteArray("no-list") : counts.join(' ');
}

bool RedozuWindowTestHooks::showPopover()
{
    ZireviDU::RedozuMenuBarStatusItem* tray = delegate_.statusMenu();
    if (tray == nullptr) {
        return false;
    }
    // The tray offers a toggle, so it is used only while the popover is hidden; on a shown one it
    // would close it. The result is read back from the popover rather than assumed.
    if (!tray->popover().isVisible()) {
        tray->togglePopover();
    }
    return tray->popover().isVisible();
}

QStringList RedozuWindowTestHooks::popoverFitProblems()
{
    if (!showPopover()) {
        return {QStringLiteral("no tray to show the popover from")};
    }
    ZireviDU::settleLayouts();
    ZireviDU::RedozuMenuBarStatusView& popover = delegate_.statusMenu()->popover();
    QStringList problems = ZireviDU::layoutFitProblems(&popover);
    // Toggled shut once the problems are gathered, so it does not stay over the window for the
    // next page. A popover that was open before the check ends up closed too.
    delegate_.statusMenu()->togglePopover();
    return problems;
}

// A hidden window is opened as well as a missing one. The id is written in hexadecimal, 255 as
// "0xff"; asking for winId() makes Qt create the native window if there is none yet.
QByteArray RedozuWindowTestHooks::shownWindowId()
{
    ZireviDU::DashboardWindow* window = delegate_.dashboardWindow();
    if (window == nullptr || !window->isVisible()) {
        delegate_.openDashboardWindow(ZireviDU::RedozuDashboardLaunchDestination::dashboard);
        window = delegate_.dashboardWindow();
    }
    return window != nullptr ? "0x" + QByteArray::number(static_cast<quint64>(window->winId()), 16)
                             : QByteArray("no-window");
}

// Null without a window or when the window holds no such page; callers check for both through the
// one pointer.
ZireviDU::CleanupSectionPage* RedozuWindowTestHooks::cleanupPage() const
{
    ZireviDU::DashboardWindow* window = delegate_.dashboardWindow();
    return window != nullptr ? window->findChild<ZireviDU::CleanupSectionPage*>() : nullptr;
}

// Runs in three steps: wait until nothing is busy, ask for the scan, wait for its outcome.
// `started` is called just before the scan is asked for, and not at all when there is no view
// model; `finished` then gets false at once.
void RedozuWindowTestHooks::scanCleanup(std::function<void()> started, std::function<void(bool listed)> finished)
{
    const ZireviDU::VarOzezuroDashboardDependencies* dependencies = services_.context().dependencies;
    CleanerViewModel* cleanup = dependencies != nullptr ? dependencies->cleanerViewModel : nullptr;
    if (cleanup == nullptr) {
        finished(false);
        return;
    }
    // The scan mode is read when the scan is asked for, so a retry uses the mode selected by then.
    const auto scan = [this] { services_.workflow().scanCleanup(services_.state().scanMode()); };
    // A clean or restore finishes first; a scan started at the same time as the program's own
    // (or whose results a change of scan mode cleared) is asked for again, a few times at most.
    auto attempts = std::make_shared<int>(0);
    const auto scanned = [this, cleanup, scan, attempts, finished] {
        whenever(
            this, cleanup, &CleanerViewModel::phaseChanged,
            [cleanup, scan, attempts] {
                // Idle here means the scan did not take or its result was cleared. The count goes
                // up only on idle: the first three such checks, at 0, 1 and 2, each queue a new
                // scan, and from the fourth on it just keeps waiting. The scan is queued because
                // this check may be running inside phaseChanged.
                if (cleanup->phase() == CleanerViewModel::Phase::idle && (*attempts)++ < 3) {
                    QTimer::singleShot(0, cleanup, scan);
                    return false;
                }
                return cleanup->phase() != CleanerViewModel::Phase::scanning &&
                       cleanup->phase() != CleanerViewModel::Phase::idle;
            },
            [cleanup, finished] {
                // The wait also ends in phases other than ready, so both are tested: a ready scan
                // with no candidates counts as nothing listed.
                finished(cleanup->phase() == CleanerViewModel::Phase::ready && !cleanup->report().candidates.empty());
            });
    };
    whenever(this, cleanup, &CleanerViewModel::phaseChanged, [cleanup] { return !cleanupBusy(*cleanup); },
             [this, scan, scanned, started] {
                 if (delegate_.dashboardWindow() == nullptr) {
                     delegate_.openDashboardWindow(ZireviDU::RedozuDashboardLaunchDestination::dashboard);
                 }
                 // `started` comes before the scan so that a stall watch made there covers its
                 // beginning. The wait is set up last: before the scan, a list still ready from an
                 // earlier one would end it immediately.
                 started();
                 scan();
                 scanned();
             });
}

// The scan as "Start Scan" runs it, watched from its start until the window has painted the list
// and a little longer (what the list's arrival sets off runs then too).
void RedozuWindowTestHooks::scanCleanupTimed(Answer answer)
{
    constexpr int watchedAfterListMilliseconds = 500;
    // The watch is made only when the scan starts, after both callbacks exist, so they share a
    // holder that is filled later. The QPointer inside turns null if the watch is destroyed.
    auto watch = std::make_shared<QPointer<RedozuStallWatch>>();
    const auto started = [this, watch] { *watch = new RedozuStallWatch(this); };
    const auto finished = [watch, answer](bool listed) {
        // Still null when scanCleanup() found no view model and so never called `started`.
        if (watch->isNull()) {
            answer("nothing-found");
            return;
        }
        (*watch)->atNextPaint([watch, answer, listed](qint64 listedAt) {
            // The watch is the timer's context, so the callback is dropped if the watch goes away
            // first. `listedAt` is kept from the paint, which leaves the extra half second out of
            // listed-ms but inside the stall figures.
            QTimer::singleShot(watchedAfterListMilliseconds, watch->data(), [watch, answer, listed, listedAt] {
                const RedozuStallWatch& seen = **watch;
                const QByteArray figures =
                    "done listed-ms=" + QByteArray::number(listedAt) +
                    " longest-stall-ms=" + QByteArray::number(seen.longestStallMilliseconds()) +
                    " stall-at-ms=" + QByteArray::number(seen.longestStallStartedAt()) +
                    " stall-began-with=" + seen.longestStallBeganWith() +
                    " paints=" + QByteArray::number(seen.paints()) +
                    " longest-paint-gap-ms=" + QByteArray::number(seen.longestPaintGapMilliseconds());
                // Deleted only after the figures have been copied into text, since `seen` refers
                // to the watch itself.
                watch->data()->deleteLater();
                answer(listed ? figures : QByteArray("nothing-found"));
            });
        });
    };
    scanCleanup(started, finished);
}

// The export as the redacted JSON button starts it once the save panel has answered (or, on the
// main thread, as the program once made it), watched from that answer until half a second after
// the result is said.
void RedozuWindowTestHooks::exportCleanupTimed(const QString& path, bool onMainThread, Answer answer)
{
    constexpr int watchedAfterResultMilliseconds = 500;
    const ZireviDU::VarOzezuroDashboardDependencies* dependencies = services_.context().dependencies;
    const CleanerViewModel* cleanup = dependencies != nullptr ? dependencies->cleanerViewModel : nullptr;
    ZireviDU::CleanupSectionPage* page = cleanupPage();
    // Checked before the watch is made, so this early answer leaves nothing to clean up. An export
    // needs a ready scan and the page that owns the export actions.
    if (cleanup == nullptr || page == nullptr || cleanup->phase() != CleanerViewModel::Phase::ready) {
        answer("no-list");
        return;
    }
    QPointer<RedozuStallWatch> watch = new RedozuStallWatch(this);
    const auto ended = [watch, answer] {
        // Read before the further wait: an export that ends at 820 ms is reported as
        // written-ms=820, though the answer comes at about 1320 ms.
        const qint64 writtenAt = watch->elapsedMilliseconds();
        QTimer::singleShot(watchedAfterResultMilliseconds, watch.data(), [watch, answer, writtenAt] {
            answer("done written-ms=" + QByteArray::number(writtenAt) +
                   " longest-stall-ms=" + QByteArray::number(watch->longestStallMilliseconds()) +
                   " stall-began-with=" + watch->longestStallBeganWith());
            watch->deleteLater();
        });
    };
    if (onMainThread) {
        // Copying, formatting and writing happen in one turn of the event loop, so the whole
        // export can show up as a single stall. `ended` follows directly because nothing is left
        // running.
        QTimer::singleShot(0, watch.data(), [cleanup, path, ended] {
            const CleanerCore::ScanReport report = cleanup->report();
            const std::unordered_set<std::string> selectedIDs = cleanup->selectedIDs();
            ZireviDU::CleanupExportActions::writeAtomically(
                path, CleanerCore::ScanResultExporter::data(report, selectedIDs, CleanerCore::ScanResultExportFormat::json,
                                                            CleanerCore::ReportExportPrivacyMode::redacted,
                                                            Platform::Date::now()));
            ended();
        });
        return;
    }
    // From the event loop, as the panel's answer comes; ended once the result is said.
    QTimer::singleShot(0, watch.data(), [watch, page, cleanup, path, ended] {
        ZireviDU::CleanupExportActions& exports = page->exports();
        exports.exportCleanupScan(cleanup->report().scannedAt, ZireviDU::CleanupExportActions::snapshotOf(*cleanup),
                                  CleanerCore::ScanResultExportFormat::json,
                                  CleanerCore::ReportExportPrivacyMode::redacted, path);
        // Set up after the export is asked for; before it, the first check would find nothing
        // being exported and end at once. An export already over by now ends the watch without
        // waiting for a signal.
        whenever(watch.data(), &exports, &ZireviDU::CleanupExportActions::exportingChanged,
                 [&exports] { return !exports.isExporting(); }, ended);
    });
}

void RedozuWindowTestHooks::scanInsights(Answer answer)
{
    const ZireviDU::VarOzezuroDashboardDependencies* dependencies = services_.context().dependencies;
    MacInsightsViewModel* insights = dependencies != nullptr ? dependencies->insightsViewModel : nullptr;
    if (insights == nullptr) {
        answer("no-insights");
        return;
    }
    if (delegate_.dashboardWindow() == nullptr) {
        delegate_.openDashboardWindow(ZireviDU::RedozuDashboardLaunchDestination::dashboard);
    }
    // A scan already under way is waited for instead of asking for a second one.
    if (insights->phase() != MacInsightsViewModel::Phase::scanning) {
        services_.workflow().scanInsights();
    }
    whenever(this, insights, &MacInsightsViewModel::phaseChanged, [insights] { return insightsShown(*insights); },
             [answer] { answer("done"); });
}

void RedozuWindowTestHooks::checkFit(const QList<QByteArray>& arguments, Answer answer)
{
    // Exactly two arguments are needed, the size and a comma-separated page list without spaces;
    // anything else leaves the size empty and gets the usage answer.
    const std::optional<QSize> size = arguments.size() == 2 ? parseSize(arguments[0]) : std::nullopt;
    if (!size) {
        answer("usage: fit <width>x<height> <page>[,<page>...]");
        return;
    }
    const QList<QByteArray> pages = arguments[1].split(',');
    // The window manager's answer to a resize reaches the window a moment after the script saw
    // it on the display: look again every few milliseconds, for ten seconds at most.
    auto* poll = new QTimer(this);
    // 500 polls of 20 ms make the ten seconds; the 501st tick that still sees another size gives
    // up and answers with the size it found.
    poll->setInterval(20);
    auto polls = std::make_shared<int>(0);
    connect(poll, &QTimer::timeout, this, [this, poll, polls, size = *size, pages, answer] {
        ZireviDU::DashboardWindow* window = delegate_.dashboardWindow();
        // Without a window the size is Qt's invalid -1 by -1, which cannot equal a parsed size
        // since both its sides are positive. QWidget::size() leaves out the window frame, so the
        // wanted size is that of the content.
        const QSize shown = window != nullptr ? window->size() : QSize();
        if (shown == size) {
            poll->deleteLater();
            // Stopped before the pages are checked: deleteLater() takes effect only back in the
            // event loop, and another tick must not start a second check or give a second answer.
            poll->stop();
            answer(fitProblems(pages));
        } else if (++*polls > 500) {
            poll->deleteLater();
            poll->stop();
            answer("size " + sizeText(shown));
        }
    });
    poll->start();
}

// Visits the pages in the order given and leaves the window on the last one opened. Problems are
// joined by tabs, as in "cleanup: <problem>", a tab, "downloads: <problem>"; simplified() turns
// tabs and line breaks inside a problem into spaces, so a tab separates problems only.
QByteArray RedozuWindowTestHooks::fitProblems(const QList<QByteArray>& pages)
{
    QByteArrayList problems;
    for (const QByteArray& page : pages) {
        if (page == popoverPage) {
            for (const QString& line : popoverFitProblems()) {
                problems.append(page + ": " + line.simplified().toUtf8());
            }
            continue;
        }
        // A page that cannot be opened is listed as a problem and the rest are still checked, so
        // one wrong name does not hide the results of the others.
        if (!open(page)) {
            problems.append(page + ": cannot be opened");
            continue;
        }
        ZireviDU::settleLayouts();
        for (const QString& line : ZireviDU::layoutFitProblems(delegate_.dashboardWindow())) {
            problems.append(page + ": " + line.simplified().toUtf8());
        }
    }
    return problems.isEmpty() ? QByteArray("done") : problems.join('\t');
}

}  // namespace RedozuMac
