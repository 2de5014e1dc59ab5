/*
 * Runs the chooser against a double of the desktop portal on a private bus and checks both
 * directions of the exchange. A request goes out as a D-Bus method call and returns a handle path,
 * and the choice follows later as a Response signal on that path. The double records the options
 * it was sent, and the test sets the code and URIs it answers with. The last test covers the case
 * where no portal is there to ask.
 */
#include "ZireviDU/Widgets/Desktop/PortalFileChooser.h"

#include "Support/PrivateSessionBus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace ZireviDU {
namespace {

// The desktop portal's file chooser on a test's bus: records each request and answers it with
// `code` and `uris` through the request's Response signal, as the portal does.
class FileChooserDouble : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")

public:
    // Takes the connection that the object is registered on, so the Response signal comes from the
    // same bus peer as the method's reply.
    explicit FileChooserDouble(QDBusConnection bus) : bus_(std::move(bus)) {}

    struct Request {
        QString method;
        QString title;
        QVariantMap options;
    };
    std::vector<Request> requests;
    // Zero stands for a choice made and 1 for a cancel, as the first test uses them. `code` and
    // `uris` are read when the signal is sent, so they must be set before the request and left
    // alone until its answer is in.
    uint code = 0;
    QStringList uris;

public slots:
    // The trailing QDBusMessage is not part of the D-Bus signature: Qt fills it in with the
    // incoming call, which is how answer() learns the sender.
    QDBusObjectPath OpenFile(const QString&, const QString& title, const QVariantMap& options, const QDBusMessage& call)
    {
        return answer(QStringLiteral("OpenFile"), title, options, call);
    }
    QDBusObjectPath SaveFile(const QString&, const QString& title, const QVariantMap& options, const QDBusMessage& call)
    {
        return answer(QStringLiteral("SaveFile"), title, options, call);
    }

private:
    // Builds the handle path from the caller's bus name and its token, the way the portal does, so
    // the chooser can listen on that path beforehand. For the sender ":1.42" and the token "t1",
    // the colon is cut, the dot becomes "_", and the path ends in "request/1_42/t1".
    QDBusObjectPath answer(const QString& method, const QString& title, const QVariantMap& options,
                           const QDBusMessage& call)
    {
        requests.push_back({method, title, options});
        QString sender = call.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/') +
                             options.value(QStringLiteral("handle_token")).toString();
        // The signal waits for the next turn of the event loop, so the method's reply with the
        // handle leaves first. With `this` as context, the timer is dropped if the double is
        // destroyed before it fires.
        QTimer::singleShot(0, this, [this, path] {
            QDBusMessage response =
                QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            response << code << QVariantMap{{QStringLiteral("uris"), uris}};
            bus_.send(response);
        });
        return QDBusObjectPath(path);
    }

    QDBusConnection bus_;
};

// Takes the optional by reference because the chooser's callback fills it while the loop runs.
// Returns nullopt after ten seconds without an answer, which the callers' ASSERT_TRUE turns into a
// failure.
std::optional<PortalFileChooser::Answer> waitForAnswer(std::optional<PortalFileChooser::Answer>& answer)
{
    return QTest::qWaitFor([&] { return answer.has_value(); }, 10000) ? answer : std::nullopt;
}

TEST(PortalFileChooser, TheRunningPortalsChoiceIsTheAnswerAndItsCancelIsACancel)
{
    PrivateSessionBus bus(ServicesOnTheBus::none);
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection portalSide = bus.connection();
    FileChooserDouble portal(portalSide);
    ASSERT_TRUE(portalSide.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(portalSide.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    PortalFileChooser chooser(bus.connection());

    portal.uris = {QStringLiteral("file:///home/tester/Documents/cleanup-history.csv")};
    std::optional<PortalFileChooser::Answer> saved;
    chooser.chooseSaveLocation(nullptr, {QStringLiteral("Export History"), QStringLiteral("/home/tester/Documents"),
                                         QStringLiteral("cleanup-history.csv"), QStringLiteral("CSV"), {QStringLiteral("*.csv")}},
                               [&](const PortalFileChooser::Answer& answer) { saved = answer; });
    ASSERT_TRUE(waitForAnswer(saved));
    EXPECT_EQ(saved->outcome, PortalFileChooser::Outcome::chosen);
    EXPECT_EQ(saved->paths, std::vector<QString>{QStringLiteral("/home/tester/Documents/cleanup-history.csv")});
    ASSERT_EQ(portal.requests.size(), 1u);
    const FileChooserDouble::Request& save = portal.requests[0];
    EXPECT_EQ(save.method, QStringLiteral("SaveFile"));
    EXPECT_EQ(save.title, QStringLiteral("Export History"));
    EXPECT_EQ(save.options.value(QStringLiteral("current_name")).toString(), QStringLiteral("cleanup-history.csv"));
    // The folder travels as bytes with a closing NUL: "/home/tester/Documents" has 22 characters,
    // and the length of 23 takes in the literal's own terminator.
    EXPECT_EQ(save.options.value(QStringLiteral("current_folder")).toByteArray(), QByteArray("/home/tester/Documents", 23))
        << "a NUL-terminated folder";
    // A nested type without a registered conversion stays a QDBusArgument, so its signature is
    // checked: a list of filters, each a name with a list of number and pattern pairs.
    EXPECT_EQ(qvariant_cast<QDBusArgument>(save.options.value(QStringLiteral("filters"))).currentSignature(),
              QStringLiteral("a(sa(us))"));

    // `uris` still holds the saved file, so the cancel has to be recognized by the code, whatever
    // URIs come along with it.
    portal.code = 1;
    std::optional<PortalFileChooser::Answer> folders;
    chooser.chooseFolders(nullptr, {QStringLiteral("Add Folders"), QStringLiteral("Add"), QStringLiteral("/home/tester"), true},
                          [&](const PortalFileChooser::Answer& answer) { folders = answer; });
    ASSERT_TRUE(waitForAnswer(folders));
    EXPECT_EQ(folders->outcome, PortalFileChooser::Outcome::cancelled);
    ASSERT_EQ(portal.requests.size(), 2u);
    // These options come from the request's fields: the trailing `true` becomes "multiple" and the
    // second text becomes "accept_label", while "directory" marks the call as a choice of folders.
    EXPECT_TRUE(portal.requests[1].options.value(QStringLiteral("directory")).toBool());
    EXPECT_TRUE(portal.requests[1].options.value(QStringLiteral("multiple")).toBool());
    EXPECT_EQ(portal.requests[1].options.value(QStringLiteral("accept_label")).toString(), QStringLiteral("Add"));
}

TEST(PortalFileChooser, WithoutARunningPortalTheAnswerIsAtOnceThatThereIsNone)
{
    PrivateSessionBus bus(ServicesOnTheBus::none);
    ASSERT_TRUE(bus.isRunning());
    // Two ways to have no portal: a running bus on which nobody owns the portal's name, and a
    // connection without a bus.
    for (QDBusConnection connection : {bus.connection(), QDBusConnection(QString())}) {
        PortalFileChooser chooser(connection);
        std::optional<PortalFileChooser::Answer> answer;
        chooser.chooseFolders(nullptr, {QStringLiteral("Choose"), QString(), QString(), false},
                              [&](const PortalFileChooser::Answer& given) { answer = given; });
        ASSERT_TRUE(waitForAnswer(answer));
        // Kept apart from `cancelled`, so a caller can tell that nobody was asked from a user who
        // declined.
        EXPECT_EQ(answer->outcome, PortalFileChooser::Outcome::unavailable);
    }
    // Two URIs go in and one path comes out: "%20" is decoded to a space, and the https address is
    // dropped because it names no local file.
    EXPECT_EQ(PortalFileChooser::localPaths({QStringLiteral("file:///a/b%20c"), QStringLiteral("https://x/y")}),
              std::vector<QString>{QStringLiteral("/a/b c")});
}

}  // namespace
}  // namespace ZireviDU

#include "PortalFileChooserTests.moc"
