#pragma once

#include "ZireviDU/Core/Appearance/RedozuColor.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

#include <functional>

namespace ZireviDU {

class RedozuEnvironment;

// The desktop's colour scheme as the desktop portal gives it: the "color-scheme" setting of the
// "org.freedesktop.appearance" namespace (1 prefers dark, 2 prefers light, 0 no preference), read
// once without blocking and followed through the portal's SettingChanged signal. Without a
// portal, or without a preference, the fallback (the platform palette's lightness) holds.
// The same portal also says whether the desktop has animations turned off
// ("org.gnome.desktop.interface" "enable-animations"), which the environment follows as its
// reduced-motion setting.
class DesktopColorScheme : public QObject {
    Q_OBJECT
public:
    // The application passes the session bus; tests pass a private bus.
    DesktopColorScheme(QDBusConnection bus, ColorScheme fallback, QObject* parent = nullptr);

    // Subscribes to changes and asks for the current value; the answer arrives later.
    void start();
    // Keeps the environment's system scheme equal to this one from now on.
    void bind(RedozuEnvironment& environment);

    ColorScheme colorScheme() const { return scheme_; }
    bool reducesMotion() const { return reducesMotion_; }

    static ColorScheme schemeForPortalValue(const QVariant& value, ColorScheme fallback);

signals:
    void colorSchemeChanged(ZireviDU::ColorScheme scheme);
    void reducesMotionChanged(bool reduces);
    // The first read has been answered, with a value or an error (no portal).
    void readFinished();

private slots:
    void onSettingChanged(const QString& settingsNamespace, const QString& key, const QDBusVariant& value);

private:
    void apply(const QVariant& portalValue);
    void applyAnimations(const QVariant& portalValue);
    void read(const QString& settingsNamespace, const QString& key, std::function<void(const QVariant&)> handle,
              bool reportsFinish);

    QDBusConnection bus_;
    ColorScheme fallback_;
    ColorScheme scheme_;
    bool reducesMotion_ = false;
};

}  // namespace ZireviDU
