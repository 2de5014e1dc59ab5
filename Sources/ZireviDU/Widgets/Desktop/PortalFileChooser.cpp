/*
 * Opens the portal's folder and save dialogs over D-Bus and turns the results into local paths.
 * Both public choosers build an option map and hand it to one common method, which creates a
 * PortalRequest, subscribes it to the Response signal and only then sends the call. The call's
 * reply brings just the request's object path; the person's choice comes later with the signal,
 * however long the dialog stays open. The PortalRequest owns the completion, answers through it
 * once and then deletes itself. Destroying the chooser destroys its waiting requests without an
 * answer.
 */
#include "ZireviDU/Widgets/Desktop/PortalFileChooser.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QUrl>
#include <QWidget>

namespace ZireviDU {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString chooserInterface = QStringLiteral("org.freedesktop.portal.FileChooser");

}  // namespace

// One rule of a portal filter: type 0 is a glob pattern, 1 a MIME type.
struct PortalFilterRule {
    uint type = 0;
    QString pattern;
};
// A named filter, "a(sa(us))" on the bus.
struct PortalFilter {
    QString name;
    QList<PortalFilterRule> rules;
};

}  // namespace ZireviDU

// The macro has to stand at global scope, after the types are defined and before their first use
// in a QVariant; that is why the namespace is closed and opened again around it.
Q_DECLARE_METATYPE(ZireviDU::PortalFilterRule)
Q_DECLARE_METATYPE(ZireviDU::PortalFilter)

namespace ZireviDU {

// The order of the fields is the wire format: uint then string gives "(us)". The reading operator
// has to keep the same order, and registering the type with QtDBus needs both.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalFilterRule& rule)
{
    argument.beginStructure();
    argument << rule.type << rule.pattern;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalFilterRule& rule)
{
    argument.beginStructure();
    argument >> rule.type >> rule.pattern;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const PortalFilter& filter)
{
    // The rules go out as an array of structures through the operator for a single rule, which
    // makes "(sa(us))" in all.
    argument.beginStructure();
    argument << filter.name << filter.rules;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalFilter& filter)
{
    argument.beginStructure();
    argument >> filter.name >> filter.rules;
    argument.endStructure();
    return argument;
}

namespace {

void registerTypes()
{
    // The static initializer runs once, however many choosers are created. The lists are
    // registered besides their elements because a filter holds a list of rules and the "filters"
    // option is a list of filters.
    static const bool registered = [] {
        qDBusRegisterMetaType<PortalFilterRule>();
        qDBusRegisterMetaType<QList<PortalFilterRule>>();
        qDBusRegisterMetaType<PortalFilter>();
        qDBusRegisterMetaType<QList<PortalFilter>>();
        return true;
    }();
    (void)registered;
}

// The portal wants folders as NUL-terminated bytes.
QByteArray folderBytes(const QString& folder)
{
    // The NUL that QByteArray keeps behind its data is not part of its size and would not be sent,
    // so one is appended: "/tmp" goes out as 5 bytes.
    QByteArray bytes = folder.toLocal8Bit();
    bytes.append('\0');
    return bytes;
}

}  // namespace

// Waits for the portal's Response signal of one request and answers once.
class PortalRequest final : public QObject {
    Q_OBJECT

public:
    PortalRequest(QDBusConnection bus, PortalFileChooser::Completion done, QObject* parent)
        : QObject(parent), bus_(std::move(bus)), done_(std::move(done))
    {
    }

    // Moves the subscription to another object path, dropping the earlier one so that only one
    // path can deliver a response. The same path again changes nothing, which is the usual case
    // when the portal's reply confirms the predicted path.
    bool listen(const QString& path)
    {
        if (path == path_) {
            return true;
        }
        if (!path_.isEmpty()) {
            bus_.disconnect(portalService, path_, QStringLiteral("org.freedesktop.portal.Request"),
                            QStringLiteral("Response"), this, SLOT(response(uint, QVariantMap)));
        }
        path_ = path;
        return bus_.connect(portalService, path_, QStringLiteral("org.freedesktop.portal.Request"),
                            QStringLiteral("Response"), this, SLOT(response(uint, QVariantMap)));
    }

    void finish(const PortalFileChooser::Answer& answer)
    {
        if (done_) {
            // The completion is taken out before it is called, so a second finish, from a late
            // reply or from within the completion itself, finds nothing to call.
            const PortalFileChooser::Completion done = std::move(done_);
            done_ = nullptr;
            done(answer);
        }
        // Deferred because finish also runs inside this object's own slot and from callers that
        // still hold the pointer.
        deleteLater();
    }

public slots:
    void response(uint code, const QVariantMap& results)
    {
        PortalFileChooser::Answer answer;
        // 0: chosen; 1: cancelled by the person; 2: ended some other way, which is no choice either.
        answer.outcome = code == 0 ? PortalFileChooser::Outcome::chosen : PortalFileChooser::Outcome::cancelled;
        if (code == 0) {
            answer.paths = PortalFileChooser::localPaths(results.value(QStringLiteral("uris")).toStringList());
            // Without a usable local path there is nothing to hand over, so the answer becomes a
            // cancellation; a chosen outcome therefore comes with at least one path.
            if (answer.paths.empty()) {
                answer.outcome = PortalFileChooser::Outcome::cancelled;
            }
        }
        finish(answer);
    }

private:
    QDBusConnection bus_;
    PortalFileChooser::Completion done_;
    QString path_;
};

PortalFileChooser::PortalFileChooser(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus))
{
    registerTypes();
}

// The id is that of the top-level window, in hexadecimal without a prefix: 41943046 becomes
// "x11:2800006". On other platforms, or without a window, the empty handle leaves the dialog
// without a parent.
QString PortalFileChooser::parentWindowHandle(QWidget* window)
{
    if (window == nullptr || QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return {};
    }
    return QStringLiteral("x11:") + QString::number(window->window()->winId(), 16);
}

// Keeps the order of the answer and decodes percent-encoding, so "a%20b" in a file URL becomes "a
// b". The result may be shorter than the input, or empty.
std::vector<QString> PortalFileChooser::localPaths(const QStringList& uris)
{
    std::vector<QString> paths;
    for (const QString& uri : uris) {
        const QUrl url(uri);
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
            paths.push_back(url.toLocalFile());
        }
    }
    return paths;
}

void PortalFileChooser::chooseFolders(QWidget* parent, const FolderRequest& request, Completion done)
{
    QVariantMap options{{QStringLiteral("directory"), true},
                        {QStringLiteral("multiple"), request.multiple},
                        {QStringLiteral("modal"), true}};
    // Empty texts are left out instead of sent, which leaves the choice to the portal.
    if (!request.acceptLabel.isEmpty()) {
        options.insert(QStringLiteral("accept_label"), request.acceptLabel);
    }
    if (!request.startFolder.isEmpty()) {
        options.insert(QStringLiteral("current_folder"), folderBytes(request.startFolder));
    }
    this->request(QStringLiteral("OpenFile"), parent, request.title, std::move(options), std::move(done));
}

void PortalFileChooser::chooseSaveLocation(QWidget* parent, const SaveRequest& request, Completion done)
{
    QVariantMap options{{QStringLiteral("modal"), true}, {QStringLiteral("current_name"), request.proposedName}};
    if (!request.startFolder.isEmpty()) {
        options.insert(QStringLiteral("current_folder"), folderBytes(request.startFolder));
    }
    if (!request.patterns.isEmpty()) {
        PortalFilter filter{request.filterName, {}};
        for (const QString& pattern : request.patterns) {
            filter.rules.append(PortalFilterRule{0, pattern});
        }
        // The same filter is sent twice: in the list on offer and as the one selected at the
        // start, which the portal expects to find in that list.
        options.insert(QStringLiteral("filters"), QVariant::fromValue(QList<PortalFilter>{filter}));
        options.insert(QStringLiteral("current_filter"), QVariant::fromValue(filter));
    }
    this->request(QStringLiteral("SaveFile"), parent, request.title, std::move(options), std::move(done));
}

void PortalFileChooser::request(const QString& method, QWidget* parent, const QString& title, QVariantMap options,
                                Completion done)
{
    // Created before the connection check so that failure takes the same way out as any other
    // answer. A default Answer means unavailable, and on an unconnected bus the completion runs
    // before this method returns.
    auto* waiting = new PortalRequest(bus_, std::move(done), this);
    if (!bus_.isConnected()) {
        waiting->finish({});
        return;
    }
    // The request's object path is known before the call, so its answer cannot be missed.
    const QString token = QStringLiteral("redozu%1").arg(++nextToken_);
    // The portal builds the request path from the caller's unique bus name without the colon and
    // with dots as underscores: ":1.42" and the first token give a path ending in
    // "/request/1_42/redozu1".
    QString sender = bus_.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    waiting->listen(portalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token);
    options.insert(QStringLiteral("handle_token"), token);

    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, chooserInterface, method);
    call << parentWindowHandle(parent) << title << options;
    // Only a portal that already runs: none is started for this.
    call.setAutoStartService(false);
    // The watcher is a child of the request, so it goes away with it if the response comes first
    // and ends the request.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), waiting);
    connect(watcher, &QDBusPendingCallWatcher::finished, waiting, [waiting](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        finished->deleteLater();
        // A portal may return a path other than the predicted one; listen then follows it there. A
        // failed call or subscription would leave nothing to wait for, so the request ends as
        // unavailable.
        if (reply.isError() || !waiting->listen(reply.value().path())) {
            waiting->finish({});
        }
    });
}

}  // namespace ZireviDU

#include "PortalFileChooser.moc"
