#pragma once

#include "ZireviDU/State/MenuBar/RedozuMenuBarReminderScheduling.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>

class QDBusPendingCallWatcher;

namespace ZireviDU {

// Status-item reminders as desktop notifications (org.freedesktop.Notifications over D-Bus).
//
// The desktop has no notification permission: notifications are possible while a notification
// server owns its name on the bus or can be started by it, and "unavailable" (never "denied")
// otherwise, so reminders stay on for a server that starts later. Every call is asynchronous and
// bounded by the call timeout; a server that never answers fails the delivery when it runs out.
// A repeated identifier replaces the earlier notification through the id the server returned.
class DesktopNotificationReminderScheduler final : public QObject, public RedozuMenuBarReminderScheduling {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultCallTimeout{10000};

    // `connection` is the session bus in the application and a private bus in tests.
    // `desktopEntry` names the application's desktop entry (without ".desktop") for the server's
    // icon and grouping; empty takes the application's desktop file name.
    explicit DesktopNotificationReminderScheduler(QDBusConnection connection, QString applicationName = "Redozu",
                                                  QString desktopEntry = {},
                                                  std::chrono::milliseconds callTimeout = defaultCallTimeout,
                                                  QObject* parent = nullptr);

    void hasAuthorization(AuthorizationHandler done) override;
    void requestAuthorization(AuthorizationHandler done) override;
    void deliver(const RedozuMenuBarNotificationRequest& request, DeliveryHandler done) override;

private:
    // Calls `method` of the bus itself and hands the reply to `onReply` (with an error reply when
    // the call failed).
    void callBus(const QString& method, const QVariantList& arguments,
                 std::function<void(const QDBusPendingCallWatcher&)> onReply);
    void answerLater(AuthorizationHandler done, RedozuNotificationAuthorization authorization);

    QDBusConnection connection_;
    QString applicationName_;
    QString desktopEntry_;
    int callTimeoutMilliseconds_;
    // The id the server gave the last notification of each identifier.
    QHash<QString, uint> notificationIds_;
};

}  // namespace ZireviDU
