/*
 * Reads two desktop settings over D-Bus and turns them into a colour scheme and a reduced-motion
 * flag. start() subscribes to changes and sends two asynchronous reads; replies and change signals
 * both end in apply or applyAnimations, which store a value and emit only when it differs. bind()
 * passes the current state to an environment and connects it to later changes, so it may be called
 * before or after start().
 */
#include "ZireviDU/Widgets/Design/DesktopColorScheme.h"

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

namespace ZireviDU {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString interfaceNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

// Read answers a variant inside a variant; unwrap every layer.
QVariant unwrapped(QVariant value)
{
    // Stops at the first value that is not a QDBusVariant, so it serves both the nested Read
    // replies and the values from change signals.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

}  // namespace

DesktopColorScheme::DesktopColorScheme(QDBusConnection bus, ColorScheme fallback, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), fallback_(fallback), scheme_(fallback)
{
}

void DesktopColorScheme::start()
{
    // Without a bus readFinished is emitted inside this call, so listeners must be connected
    // before start().
    if (!bus_.isConnected()) {
        emit readFinished();
        return;
    }
    // QtDBus finds the slot's parameter types by name, which works only once the type is registered.
    qRegisterMetaType<QDBusVariant>();
    // Subscribing before reading means a change made while the read is under way is not missed.
    bus_.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(onSettingChanged(QString,QString,QDBusVariant)));
    read(appearanceNamespace, colorSchemeKey, [this](const QVariant& value) { apply(value); }, true);
    read(interfaceNamespace, animationsKey, [this](const QVariant& value) { applyAnimations(value); }, false);
}

void DesktopColorScheme::read(const QString& settingsNamespace, const QString& key,
                              std::function<void(const QVariant&)> handle, bool reportsFinish)
{
    QDBusMessage message = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    message << settingsNamespace << key;
    // The watcher is a child of this object, which is also the connection's context, so no reply
    // is handled after destruction.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, handle = std::move(handle), reportsFinish](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusMessage reply = finished->reply();
                // An error or empty reply leaves the stored value as it was.
                if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                    handle(reply.arguments().constFirst());
                }
                // Emitted after handle, so a listener already sees the scheme that was read.
                if (reportsFinish) {
                    emit readFinished();
                }
            });
}

void DesktopColorScheme::bind(RedozuEnvironment& environment)
{
    environment.setSystemColorScheme(scheme_);
    connect(this, &DesktopColorScheme::colorSchemeChanged, &environment, &RedozuEnvironment::setSystemColorScheme);
    environment.setReducesMotion(reducesMotion_);
    connect(this, &DesktopColorScheme::reducesMotionChanged, &environment, &RedozuEnvironment::setReducesMotion);
}

ColorScheme DesktopColorScheme::schemeForPortalValue(const QVariant& value, ColorScheme fallback)
{
    bool ok = false;
    const uint number = unwrapped(value).toUInt(&ok);
    if (!ok) {
        return fallback;
    }
    if (number == 1) {
        return ColorScheme::dark;
    }
    // 0 and unknown numbers give the fallback, so a desktop going from 1 back to 0 leaves dark if
    // the fallback is light.
    return number == 2 ? ColorScheme::light : fallback;
}

// The portal's signal covers other settings too, so both namespace and key must match.
void DesktopColorScheme::onSettingChanged(const QString& settingsNamespace, const QString& key, const QDBusVariant& value)
{
    if (settingsNamespace == appearanceNamespace && key == colorSchemeKey) {
        apply(value.variant());
    } else if (settingsNamespace == interfaceNamespace && key == animationsKey) {
        applyAnimations(value.variant());
    }
}

void DesktopColorScheme::applyAnimations(const QVariant& portalValue)
{
    const QVariant value = unwrapped(portalValue);
    // Anything but a boolean is ignored and the last flag kept, whereas an unreadable colour
    // scheme returns to the fallback.
    if (value.typeId() != QMetaType::Bool) {
        return;
    }
    // The setting says animations are on, the flag says they are reduced, hence the negation.
    const bool reduces = !value.toBool();
    if (reduces == reducesMotion_) {
        return;
    }
    reducesMotion_ = reduces;
    emit reducesMotionChanged(reduces);
}

void DesktopColorScheme::apply(const QVariant& portalValue)
{
    const ColorScheme scheme = schemeForPortalValue(portalValue, fallback_);
    if (scheme == scheme_) {
        return;
    }
    // Stored before the signal, so a slot that calls colorScheme() gets the new value.
    scheme_ = scheme;
    emit colorSchemeChanged(scheme);
}

}  // namespace ZireviDU
