/*
 * Sends reminders to the desktop's notification server and tells whether one can be reached, all
 * through asynchronous calls on one D-Bus connection. An authorization question goes to the bus
 * itself in up to two steps, while a delivery goes straight to the server without asking first.
 * The watchers that wait for replies are children of the scheduler, so a handler still waiting
 * when it is destroyed is dropped without an answer. The ids returned by successful deliveries are
 * kept by identifier and sent along with later ones.
 */
#include "ZireviDU/Widgets/Desktop/DesktopNotificationReminderScheduler.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QPointer>

namespace ZireviDU {

namespace {

const QString busService = QStringLiteral("org.freedesktop.DBus");
const QString busPath = QStringLiteral("/org/freedesktop/DBus");
const QString busInterface = QStringLiteral("org.freedesktop.DBus");
const QString notificationService = QStringLiteral("org.freedesktop.Notifications");
const QString notificationPath = QStringLiteral("/org/freedesktop/Notifications");

// The urgency levels of the notification specification.
constexpr uchar normalUrgency = 1;
constexpr uchar criticalUrgency = 2;
// Let the server choose how long the notification stays.
constexpr int serverDefaultExpiry = -1;

// A D-Bus error may come without a text; its name then stands in, so a failed delivery still has
// something to report.
QString errorDescription(const QDBusError& error)
{
    return error.message().isEmpty() ? error.name() : error.message();
}

}  // namespace

// An empty desktop entry is resolved here once, so the application's desktop file name has to be
// set before construction. The timeout is raised to at least 1 ms: 0 becomes 1, and so does -1,
// which QtDBus would take as a request for its own default.
DesktopNotificationReminderScheduler::DesktopNotificationReminderScheduler(QDBusConnection connection,
                                                                           QString applicationName,
                                                                           QString desktopEntry,
                                                                           std::chrono::milliseconds callTimeout,
                                                                           QObject* parent)
    : QObject(parent),
      connection_(std::move(connection)),
      applicationName_(std::move(applicationName)),
      desktopEntry_(desktopEntry.isEmpty() ? QGuiApplication::desktopFileName() : std::move(desktopEntry)),
      callTimeoutMilliseconds_(static_cast<int>(std::max<std::chrono::milliseconds::rep>(callTimeout.count(), 1)))
{
}

void DesktopNotificationReminderScheduler::answerLater(AuthorizationHandler done,
                                                       RedozuNotificationAuthorization authorization)
{
    // Queued, so the handler runs from the event loop after the caller has returned, just as it
    // does when the answer comes from the bus.
    QMetaObject::invokeMethod(
        this, [done = std::move(done), authorization] { done(authorization); }, Qt::QueuedConnection);
}

void DesktopNotificationReminderScheduler::callBus(const QString& method, const QVariantList& arguments,
                                                   std::function<void(const QDBusPendingCallWatcher&)> onReply)
{
    QDBusMessage message = QDBusMessage::createMethodCall(busService, busPath, busInterface, method);
    message.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(message, callTimeoutMilliseconds_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, onReply = std::move(onReply)] {
        // Deletion waits for the event loop, so the watcher is still alive when onReply reads it
        // on the next line.
        watcher->deleteLater();
        onReply(*watcher);
    });
}

void DesktopNotificationReminderScheduler::hasAuthorization(AuthorizationHandler done)
{
    using Authorization = RedozuNotificationAuthorization;
    if (!connection_.isConnected()) {
        answerLater(std::move(done), Authorization::unavailable);
        return;
    }
    // A running server first; else one the bus would start on the first call.
    callBus(QStringLiteral("NameHasOwner"), {notificationService}, [this, done](const QDBusPendingCallWatcher& owner) {
        const QDBusPendingReply<bool> hasOwner = owner;
        // An error or a timeout is treated like a missing owner: the second question is still
        // asked.
        if (hasOwner.isValid() && hasOwner.value()) {
            done(Authorization::authorized);
            return;
        }
        callBus(QStringLiteral("ListActivatableNames"), {}, [done](const QDBusPendingCallWatcher& activatable) {
            const QDBusPendingReply<QStringList> names = activatable;
            // A failed listing counts as a server that cannot be started.
            const bool canStart = names.isValid() && names.value().contains(notificationService);
            done(canStart ? Authorization::authorized : Authorization::unavailable);
        });
    });
}

void DesktopNotificationReminderScheduler::requestAuthorization(AuthorizationHandler done)
{
    // The desktop asks nobody: being able to show one is all the permission there is.
    hasAuthorization(std::move(done));
}

void DesktopNotificationReminderScheduler::deliver(const RedozuMenuBarNotificationRequest& request,
                                                   DeliveryHandler done)
{
    const QString identifier = QString::fromStdString(request.identifier);
    QVariantMap hints;
    // Both constants are uchar, so the hint travels as a D-Bus byte; an int would go out under a
    // different type.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(request.isCritical ? criticalUrgency : normalUrgency));
    if (!desktopEntry_.isEmpty()) {
        hints.insert(QStringLiteral("desktop-entry"), desktopEntry_);
    }
    QDBusMessage message = QDBusMessage::createMethodCall(notificationService, notificationPath, notificationService,
                                                          QStringLiteral("Notify"));
    // Order and types have to match the signature of Notify. The second argument is the id to
    // replace, 0 when none is stored: the first reminder of an identifier sends 0, and if the
    // server answers 7, the next one sends 7 and takes its place.
    message.setArguments({applicationName_, notificationIds_.value(identifier, 0u), QString(),
                          QString::fromStdString(request.title), QString::fromStdString(request.body), QStringList(),
                          hints, serverDefaultExpiry});
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(message, callTimeoutMilliseconds_), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, identifier, done = std::move(done)] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            done(errorDescription(reply.error()).toStdString());
            return;
        }
        // Stored only on success, so a failed delivery leaves the earlier id in place for the next
        // attempt.
        notificationIds_.insert(identifier, reply.value());
        done(std::nullopt);
    });
}

}  // namespace ZireviDU
