/*
 * Runs short text commands against the live application and reports each outcome as a short text
 * through a callback. run chooses the branch: simple commands press the application's own actions
 * and buttons, while the two cleanup commands first open the review page through openCleanupReview
 * and then wait for the view model's signals. Their answer can therefore come long after run has
 * returned. Commands not named in run go to the window hooks, and whatever those do not handle is
 * answered "unknown".
 */
#include "RedozuMac/RedozuTestHooks.h"

#include "RedozuMac/RedozuApplicationServices.h"
#include "RedozuMac/RedozuMacAppDelegate.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Widgets/Design/QtString.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"
#include "ZireviDU/Widgets/Frame/DashboardDialogsPresenter.h"
#include "ZireviDU/Widgets/Frame/DashboardFrameServices.h"
#include "ZireviDU/Widgets/Frame/DashboardWindow.h"
#include "ZireviDU/Widgets/Frame/SidebarRowButton.h"
#include "ZireviDU/Widgets/MenuBar/RedozuMenuBarStatusItem.h"
#include "ZireviDU/State/Cleanup/CleanerViewModel.h"
#include "ZireviDU/State/Dashboard/DashboardWorkflow.h"
#include "ZireviDU/State/Dashboard/VarOzezuroDashboardDependencies.h"
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"
#include "ZireviDU/Widgets/Frame/DashboardContentColumn.h"
#include "ZireviDU/Widgets/Frame/DashboardSectionHost.h"
#include "ZireviDU/Widgets/Frame/VarOzezuroDashboardView.h"
#include "ZireviDU/Widgets/Design/DetailDisclosureCard.h"
#include "ZireviDU/Widgets/Design/EmptyStateCard.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupDetailPanel.h"
#include "ZireviDU/Widgets/Screens/Cleanup/CleanupSectionPage.h"
#include "ZireviDU/Widgets/Screens/Cleanup/RestoreCenterPanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <array>

namespace RedozuMac {

// The delegate and the services are used in place and also passed on to the window hooks, so both
// must outlive this object.
RedozuTestHooks::RedozuTestHooks(RedozuMacAppDelegate& delegate, RedozuApplicationServices& services, QObject* parent)
    : QObject(parent), delegate_(delegate), services_(services), windowHooks_(delegate, services)
{
}

// Exactly "1" turns the hooks on; an unset variable, "true" or "01" leaves them off.
bool RedozuTestHooks::enabledInEnvironment()
{
    return qEnvironmentVariable("REDOZU_TEST_HOOKS") == QLatin1String("1");
}

QByteArray RedozuTestHooks::commandInEnvironment()
{
    return qgetenv("REDOZU_TEST_COMMAND");
}

void RedozuTestHooks::run(const QByteArray& command, Answer answer)
{
    ZireviDU::RedozuMenuBarStatusItem* tray = delegate_.statusMenu();
    // Both pointers can be null, and they are read before the command acts. A command that opens
    // the window has to ask the delegate again afterwards, as tray-open does.
    ZireviDU::DashboardWindow* window = delegate_.dashboardWindow();
    // A quit is triggered on the next turn, so the answer leaves first.
    const auto triggerLater = [this, answer](QAction* action) {
        answer("done");
        QTimer::singleShot(0, this, [action] { action->trigger(); });
    };
    // These two guards must stay ahead of the branches below, which use the pointers unchecked.
    // The prefix test also catches names no branch knows: "tray-x" is answered "no-tray" without a
    // tray and "unknown" with one.
    if ((command.startsWith("tray-") || command == "popover-quit") && tray == nullptr) {
        answer("no-tray");
    } else if ((command == "window-quit" || command == "close-window") && window == nullptr) {
        answer("no-window");
    } else if (command == "tray-open") {
        tray->openDashboardAction()->trigger();
        answer(delegate_.dashboardWindow() != nullptr && delegate_.dashboardWindow()->isVisible() ? "done" : "hidden");
    } else if (command == "tray-quit") {
        triggerLater(tray->quitAction());
    } else if (command == "window-quit") {
        triggerLater(window->quitAction());
    } else if (command == "popover-quit") {
        // The button is found by its object name, so renaming it turns the answer into
        // "no-button". As the timer's context object it also cancels the click if it is destroyed
        // before the next turn.
        auto* quit = tray->popover().findChild<QAbstractButton*>(QStringLiteral("quitButton"));
        answer(quit != nullptr ? "done" : "no-button");
        if (quit != nullptr) {
            QTimer::singleShot(0, quit, &QAbstractButton::click);
        }
    } else if (command == "close-window") {
        window->close();
        // close() can be refused by the window's close handling, so visibility decides the answer,
        // not the call itself.
        answer(window->isVisible() ? "shown" : "done");
    } else if (command == "confirm") {
        openConfirmation(answer);
    } else if (command == "clean") {
        startClean(answer);
    } else if (command == "status") {
        answer(status());
    } else if (command == "cleanup-review") {
        showCleanupReview(answer);
    } else if (RedozuWindowTestHooks::handles(command)) {
        // Asked last, so a name handled above never reaches the window hooks.
        windowHooks_.run(command, answer);
    } else {
        answer("unknown");
    }
}

// Gives one line of three fields; without an insights model and without a focused widget the last
// two read "insights=none focus=none".
QByteArray RedozuTestHooks::status() const
{
    const auto raw = [](auto value) {
        // A string_view need not end in a null byte, so its length is passed along.
        const std::string_view text = CleanerCore::rawValue(value);
        return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    };
    const ZireviDU::VarOzezuroDashboardDependencies* dependencies = services_.context().dependencies;
    const ZireviDU::MacInsightsViewModel* insights = dependencies != nullptr ? dependencies->insightsViewModel : nullptr;
    QByteArray phase = "none";
    if (insights != nullptr) {
        using Phase = ZireviDU::MacInsightsViewModel::Phase;
        constexpr std::array<const char*, 5> phases{"idle", "scanning", "ready", "cleaning", "finished"};
        // The names are picked by the enum's number, so they must stand in its order. The check
        // compares the count with the last phase, 4 + 1 = 5 names; it notices an added phase but
        // not two that swapped places.
        static_assert(phases.size() == static_cast<std::size_t>(Phase::finished) + 1);
        phase = phases[static_cast<std::size_t>(insights->phase())];
    }
    // A sidebar row by its section (its object name is shared by every row), anything else by
    // its object name, else its class.
    QByteArray focus = "none";
    if (const QWidget* focused = QApplication::focusWidget()) {
        if (const auto* row = qobject_cast<const ZireviDU::SidebarRowButton*>(focused)) {
            focus = "sidebar:" + raw(row->section());
        } else {
            focus = focused->objectName().isEmpty() ? QByteArray(focused->metaObject()->className())
                                                    : focused->objectName().toUtf8();
        }
    }
    return "section=" + raw(services_.state().selectedSection()) + " insights=" + phase + " focus=" + focus;
}

void RedozuTestHooks::openConfirmation(Answer answer)
{
    delegate_.openDashboardWindow(ZireviDU::RedozuDashboardLaunchDestination::dashboard);
    // A window-modal destructive confirmation like the Cleanup page's, waiting for an answer.
    const ZireviDU::CleanupScreenCopy copy(services_.state().language());
    // The callback is empty, so nothing is cleaned from this dialog.
    services_.frame().dialogs().confirmDestructive(
        {ZireviDU::qText(copy.text(ZireviDU::CleanupText::moveConfirmTitle)), QString(),
         ZireviDU::qText(copy.text(ZireviDU::CleanupText::moveSelected)),
         ZireviDU::qText(copy.text(ZireviDU::CleanupText::cancel))},
        [] {});
    // This relies on confirmDestructive returning while the dialog is still open; a call that
    // blocked would answer only after the user had.
    answer(services_.frame().dialogs().current() != nullptr ? "done" : "no-dialog");
}

}  // namespace RedozuMac

namespace RedozuMac {

// Returns null before touching the window when there is no cleanup model, so callers can answer
// "no-cleanup" with nothing changed on screen.
ZireviDU::CleanerViewModel* RedozuTestHooks::openCleanupReview()
{
    const ZireviDU::VarOzezuroDashboardDependencies* dependencies = services_.context().dependencies;
    ZireviDU::CleanerViewModel* cleanup = dependencies != nullptr ? dependencies->cleanerViewModel : nullptr;
    if (cleanup != nullptr) {
        delegate_.openDashboardWindow(ZireviDU::RedozuDashboardLaunchDestination::cleanupReview);
        services_.state().setSelectedSection(ZireviDU::MacDashboardSection::cleanup);
    }
    return cleanup;
}

// Refusals are answered at once, everything later from the phase handler. The two home variables
// are compared as text, so "/tmp/a" and "/tmp/a/" count as different and the command is refused.
void RedozuTestHooks::startClean(Answer answer)
{
    // A second opt-in: this moves files to the Trash, so only a home a test made for it.
    if (qEnvironmentVariable("REDOZU_TEST_FIXTURE_HOME").isEmpty() ||
        qEnvironmentVariable("REDOZU_TEST_FIXTURE_HOME") != qEnvironmentVariable("HOME")) {
        answer("not-a-fixture-home");
        return;
    }
    ZireviDU::CleanerViewModel* cleanup = openCleanupReview();
    if (cleanup == nullptr) {
        answer("no-cleanup");
        return;
    }
    services_.workflow().scanCleanup(CleanerCore::CleanupScanMode::standard);
    // Once the scan's report is in: everything selected, then the Move button and its
    // confirmation, as the user would.
    auto scanned = std::make_shared<QMetaObject::Connection>();
    // Counts the scan requested above as the first. An idle phase compares 1, then 2, with 3 and
    // scans again; the third finds 3 and goes on, so at most three scans are requested. Other
    // phases leave the counter alone.
    auto attempts = std::make_shared<int>(1);
    *scanned = connect(cleanup, &ZireviDU::CleanerViewModel::phaseChanged, this, [this, cleanup, answer, scanned,
                                                                                  attempts] {
        using Phase = ZireviDU::CleanerViewModel::Phase;
        if (cleanup->phase() == Phase::scanning) {
            return;
        }
        // A scan whose results were cleared before its report arrived (a change of scan mode clears
        // them) is asked for again, a few times at most.
        if (cleanup->phase() == Phase::idle && (*attempts)++ < 3) {
            services_.workflow().scanCleanup(CleanerCore::CleanupScanMode::standard);
            return;
        }
        // Disconnected before anything is clicked, because the clean changes the phase too and
        // would run this handler, and its answer, a second time.
        disconnect(*scanned);
        ZireviDU::DashboardWindow* window = delegate_.dashboardWindow();
        ZireviDU::DashboardSectionHost* host =
            window != nullptr && window->view() != nullptr ? window->view()->content()->currentSection() : nullptr;
        // The cast gives null for a screen of another kind, so a null page stands for a missing
        // window, view or section as well as for the wrong page.
        auto* page = host != nullptr ? qobject_cast<ZireviDU::CleanupSectionPage*>(host->screen()) : nullptr;
        if (cleanup->report().candidates.empty() || page == nullptr) {
            answer(page == nullptr ? "no-page" : "nothing-found");
            return;
        }
        // The order matters: the selection is made before the request, and the dialog is looked up
        // right after it, so the request has to open its confirmation before it returns.
        cleanup->selectAllCandidates();
        page->requestCleanSelected();
        QMessageBox* confirmation = services_.frame().dialogs().current();
        auto* confirm = confirmation != nullptr ? confirmation->findChild<QPushButton*>(QStringLiteral("confirmButton"))
                                                : nullptr;
        if (confirm == nullptr) {
            answer("no-confirmation");
            return;
        }
        confirm->click();
        // "done" means that cleaning has begun, not that it has finished.
        answer(cleanup->phase() == ZireviDU::CleanerViewModel::Phase::cleaning ? "done" : "not-cleaning");
    });
}

}  // namespace RedozuMac

namespace RedozuMac {

// Answers on a later turn of the event loop, either straight away when the history is already
// loaded or after its loaded signal.
void RedozuTestHooks::showCleanupReview(Answer answer)
{
    ZireviDU::CleanerViewModel* cleanup = openCleanupReview();
    if (cleanup == nullptr) {
        answer("no-cleanup");
        return;
    }
    // Said once the history has been read: what the page holds, with the Restore Center opened
    // from the history card as a click opens it.
    const auto describe = [this, answer] {
        // Looked up when the description runs, since the window may have changed while the history
        // loaded.
        ZireviDU::DashboardWindow* window = delegate_.dashboardWindow();
        ZireviDU::DashboardSectionHost* host =
            window != nullptr && window->view() != nullptr ? window->view()->content()->currentSection() : nullptr;
        auto* page = host != nullptr ? qobject_cast<ZireviDU::CleanupSectionPage*>(host->currentWidget()) : nullptr;
        if (page == nullptr) {
            answer("history=none restore-rows=0 empty-state=alone");
            return;
        }
        ZireviDU::DetailDisclosureCard* history = page->detailPanel()->historyCard();
        // Kept from before the click, and used again in the answer. isVisible() is also false when
        // a parent is hidden, so a hidden window reports "none".
        const bool historyShown = history->isVisible();
        const bool emptyState = page->idleEmptyState() != nullptr && page->idleEmptyState()->isVisible();
        // Notices count by existing, unlike the card and the empty state, which must be visible.
        const bool notice = page->historyFaultNotice() != nullptr || page->settingsNotice() != nullptr;
        if (historyShown) {
            history->disclosureButton()->click();
        }
        // Fetched after the click, so that it reflects the opened card; a null panel is reported
        // as 0 rows.
        const ZireviDU::RestoreCenterPanel* center = page->detailPanel()->restoreCenter();
        answer(QByteArray("history=") + (historyShown ? "shown" : "none") +
               " restore-rows=" + QByteArray::number(center != nullptr ? qsizetype(center->toggles().size()) : 0) +
               " empty-state=" + (emptyState ? "beside" : "none") + " notice=" + (notice ? "shown" : "none"));
    };
    if (cleanup->isAuditLogLoaded()) {
        QTimer::singleShot(0, this, describe);
        return;
    }
    // connect returns its handle only after the lambda has been made, so the lambda holds a shared
    // slot that is filled afterwards.
    auto loaded = std::make_shared<QMetaObject::Connection>();
    *loaded = connect(cleanup, &ZireviDU::CleanerViewModel::isAuditLogLoadedChanged, this, [this, loaded, describe] {
        // Ends the wait at the first signal, so a later change does not answer again.
        disconnect(*loaded);
        QTimer::singleShot(0, this, describe);
    });
}

}  // namespace RedozuMac
