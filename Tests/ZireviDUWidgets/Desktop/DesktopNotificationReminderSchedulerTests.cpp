/*
 * Runs the reminder scheduler over a private D-Bus session bus against a recording notification
 * server, each on its own connection. Some tests call the scheduler directly; others put a menu
 * bar model in front, so a refresh leads to a delivery whose outcome lands in the model's state.
 * Answers arrive through the event loop, so the helpers spin it until a callback has fired or the
 * model is idle. The server double's behaviour is chosen by its public fields, which tests set
 * before the first call.
 */
#include "ZireviDU/Widgets/Desktop/DesktopNotificationReminderScheduler.h"

#include "Support/PrivateSessionBus.h"
#include "ZireviDUState/MenuBar/MenuBarModelHarness.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QTest>
#include <gtest/gtest.h>

// A notification server that records each Notify call. It answers with increasing ids, or fails
// every call with `failure`, or (silent) never answers at all.
class NotificationServerDouble : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call {
        QString applicationName;
        uint replacesId = 0;
        QString summary;
        QString body;
        QVariantMap hints;
    };

    QList<Call> calls;
    // Used as the message of the D-Bus error; empty means that calls succeed.
    QString failure;
    // Looked at before failure, so it wins when both are set.
    bool silent = false;

    // Owns the notification name on `connection` (a connection of its own, as a separate process
    // would have).
    bool start(QDBusConnection connection)
    {
        connection_ = connection;
        // The object is registered before the name is taken, so whoever sees the service appear
        // can already call it. If the first step fails, the name is not claimed.
        return connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                         QDBusConnection::ExportAllSlots)
               && connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

public slots:
    // QtDBus derives the method name and signature from this slot, so renaming it or changing a
    // parameter type would stop the scheduler's calls from matching. The unused parameters must
    // stay for the same reason.
    uint Notify(const QString& applicationName, uint replacesId, const QString& /*icon*/, const QString& summary,
                const QString& body, const QStringList& /*actions*/, const QVariantMap& hints, int /*timeout*/)
    {
        // Recorded before the outcome is decided, so failed and unanswered calls are counted too.
        calls.append({applicationName, replacesId, summary, body, hints});
        if (silent) {
            // Marks the reply as delayed, so the 0 returned here is never sent. The message is
            // kept but nothing answers it, which leaves the caller waiting for its own timeout.
            setDelayedReply(true);
            heldReplies_.append(message());
            return 0;
        }
        if (!failure.isEmpty()) {
            // The error takes the place of the normal reply, so the return value after it is not
            // sent either.
            sendErrorReply(QDBusError::Failed, failure);
            return 0;
        }
        // A replacement keeps its id, and a new notification takes the next one: the first gets
        // 41, the second 42.
        return replacesId != 0 ? replacesId : nextId_++;
    }

    QStringList GetCapabilities() { return {QStringLiteral("body")}; }

private:
    // An unconnected placeholder until start() assigns the real connection, since QDBusConnection
    // has no default constructor.
    QDBusConnection connection_{QString()};
    QList<QDBusMessage> heldReplies_;
    // Must not start at 0, because a replacesId of 0 means that nothing is replaced.
    uint nextId_ = 41;
};

using namespace ZireviDU;
using namespace MenuBarModelHarness;

namespace {

constexpr std::string_view enabledKey = RedozuMenuBarStatusModel::remindersEnabledDefaultsKey;

// A private bus with the scheduler on one connection; the server double, when started, on
// another.
struct NotificationBus {
    // Declared first because the scheduler's initializer takes a connection from it; destruction
    // runs in reverse, so the bus outlives both the server and the scheduler.
    PrivateSessionBus bus;
    NotificationServerDouble server;
    std::shared_ptr<DesktopNotificationReminderScheduler> scheduler;

    explicit NotificationBus(std::chrono::milliseconds timeout = DesktopNotificationReminderScheduler::defaultCallTimeout)
        : scheduler(std::make_shared<DesktopNotificationReminderScheduler>(
              bus.connection(), QStringLiteral("Redozu"), QStringLiteral("io.redozu.Redozu"), timeout))
    {
    }

    // True when the bus could launch an installed server by itself on the first call, which would
    // spoil a test that needs none to be present.
    bool notificationServiceIsActivatable()
    {
        const auto names = bus.connection().interface()->activatableServiceNames();
        return names.isValid() && names.value().contains(QStringLiteral("org.freedesktop.Notifications"));
    }

    RedozuNotificationAuthorization authorization()
    {
        std::optional<RedozuNotificationAuthorization> answer;
        scheduler->hasAuthorization([&answer](RedozuNotificationAuthorization value) { answer = value; });
        EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }));
        // If no answer came, the wait has already recorded a failure; denied is only there so that
        // a value can be returned.
        return answer.value_or(RedozuNotificationAuthorization::denied);
    }

    std::optional<std::string> deliver(const RedozuMenuBarNotificationRequest& request)
    {
        // The outer optional says whether the callback ran and the inner one holds the error, so
        // an answered call without an error differs from no answer at all.
        std::optional<std::optional<std::string>> answer;
        scheduler->deliver(request, [&answer](std::optional<std::string> error) { answer = std::move(error); });
        EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 20000));
        return answer.value_or(std::string("no answer"));
    }
};

// A model switched on, with a low-disk and critical thermal sample waiting, delivering through
// the bus's scheduler.
struct BusModel : Harness {
    std::unique_ptr<RedozuMenuBarStatusModel> model;

    explicit BusModel(std::shared_ptr<RedozuMenuBarReminderScheduling> scheduler)
    {
        // The preference and the waiting sample are set before the model is made, so it starts
        // with reminders on.
        preferences.setBool(enabledKey, true);
        nextSample = lowDiskAndCritical;
        // The local variable hides the method of the same name, so the call needs this->.
        auto configuration = this->configuration();
        configuration.reminderScheduler = std::move(scheduler);
        model = make(std::move(configuration));
    }

    // A refresh can lead on to a delivery, so both must be over before the model's state is read.
    // The 20 second limit leaves room for slow calls.
    void refreshAndWait()
    {
        model->refresh();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !model->isRefreshing() && !model->isDeliveringReminder(); }, 20000));
    }
};

}  // namespace

TEST(DesktopNotificationReminderSchedulerTests, DeliversWithTitleBodyHintsAndUrgencyAndReplacesByIdentifier)
{
    NotificationBus bus;
    ASSERT_TRUE(bus.bus.isRunning());
    ASSERT_TRUE(bus.server.start(bus.bus.connection()));
    EXPECT_EQ(bus.authorization(), RedozuNotificationAuthorization::authorized);

    // The last field marks the reminder as critical, which the server must see as urgency 2; the
    // two that follow pass false and expect 1.
    EXPECT_EQ(bus.deliver({"Redozu Critical Status", "Thermal pressure Critical", "redozu.menu-bar-reminder.thermalPressure", true}),
              std::nullopt);
    // Title, text and urgency differ from the first reminder, but the identifier is the same, and
    // that alone decides replacement.
    EXPECT_EQ(bus.deliver({"Redozu Needs Review", "Free space 5%", "redozu.menu-bar-reminder.thermalPressure", false}),
              std::nullopt);
    EXPECT_EQ(bus.deliver({"Redozu Needs Review", "Free space 5%", "redozu.menu-bar-reminder.lowDiskSpace", false}),
              std::nullopt);

    ASSERT_EQ(bus.server.calls.size(), 3);
    const auto& first = bus.server.calls[0];
    EXPECT_EQ(first.applicationName, "Redozu");
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.summary, "Redozu Critical Status");
    EXPECT_EQ(first.body, "Thermal pressure Critical");
    // Read as a byte, the type the notification specification gives this hint.
    EXPECT_EQ(first.hints.value("urgency").value<uchar>(), 2);
    EXPECT_EQ(first.hints.value("desktop-entry").toString(), "io.redozu.Redozu");
    EXPECT_EQ(bus.server.calls[1].replacesId, 41u);  // the same identifier replaces the first
    EXPECT_EQ(bus.server.calls[1].hints.value("urgency").value<uchar>(), 1);
    // Another identifier starts a new notification, even though its text equals the second one's.
    EXPECT_EQ(bus.server.calls[2].replacesId, 0u);
}

TEST(DesktopNotificationReminderSchedulerTests, AServerStartingLaterGetsTheNextReminder)
{
    NotificationBus bus;
    ASSERT_TRUE(bus.bus.isRunning());
    if (bus.notificationServiceIsActivatable()) {
        GTEST_SKIP() << "this machine installs a notification server the bus can start";
    }
    // Having no server counts as unavailable, not denied, and the checks below rely on that
    // difference: reminders stay on and no refusal is reported.
    EXPECT_EQ(bus.authorization(), RedozuNotificationAuthorization::unavailable);

    BusModel harness(bus.scheduler);
    harness.refreshAndWait();
    EXPECT_TRUE(harness.model->remindersEnabled());
    EXPECT_FALSE(harness.model->reminderPermissionDenied());
    EXPECT_EQ(harness.preferences.boolValue(enabledKey), true);
    // No delivery time is recorded for the failed attempt, so the reminder is still due at the
    // next refresh.
    EXPECT_EQ(harness.model->lastReminderDeliveredAt(), std::nullopt);

    ASSERT_TRUE(bus.server.start(bus.bus.connection()));
    harness.refreshAndWait();
    // One call only: the attempt made before the server existed was not queued for it.
    ASSERT_EQ(bus.server.calls.size(), 1);
    EXPECT_EQ(bus.server.calls[0].summary, "Redozu Critical Status");
    EXPECT_EQ(bus.server.calls[0].hints.value("urgency").value<uchar>(), 2);
    // The delivery time is the harness's clock value, so it can be compared exactly.
    EXPECT_EQ(harness.model->lastReminderDeliveredAt(), harness.now);
}

TEST(DesktopNotificationReminderSchedulerTests, AFailingServerSetsTheErrorText)
{
    NotificationBus bus;
    ASSERT_TRUE(bus.bus.isRunning());
    bus.server.failure = QStringLiteral("The notification server is busy");
    ASSERT_TRUE(bus.server.start(bus.bus.connection()));

    BusModel harness(bus.scheduler);
    harness.refreshAndWait();
    // The server's own error message must reach the model unchanged.
    EXPECT_EQ(harness.model->lastReminderError(), "The notification server is busy");
    EXPECT_EQ(harness.model->lastReminderDeliveredAt(), std::nullopt);
    // A failed delivery is reported but doesn't switch reminders off.
    EXPECT_TRUE(harness.model->remindersEnabled());
}

TEST(DesktopNotificationReminderSchedulerTests, AServerThatNeverAnswersHoldsTheDeliveryOnlyUntilTheTimeout)
{
    // Short enough to expire well inside the 20 seconds that refreshAndWait allows.
    NotificationBus bus(std::chrono::milliseconds(300));
    ASSERT_TRUE(bus.bus.isRunning());
    bus.server.silent = true;
    ASSERT_TRUE(bus.server.start(bus.bus.connection()));

    BusModel harness(bus.scheduler);
    harness.refreshAndWait();  // returns once the call has timed out
    // The call did reach the server and wasn't repeated after the timeout.
    EXPECT_EQ(bus.server.calls.size(), 1);
    // Only the presence of an error is checked, because its wording doesn't come from the server
    // double here.
    EXPECT_TRUE(harness.model->lastReminderError().has_value());
    EXPECT_FALSE(harness.model->isDeliveringReminder());
}

#include "DesktopNotificationReminderSchedulerTests.moc"
