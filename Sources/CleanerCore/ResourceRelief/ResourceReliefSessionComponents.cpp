/*
 * Recognises the programs of a Linux desktop session by name, against a fixed table of exact names
 * and prefixes. contains() first brings the given text to the form the table uses, lower case
 * without blanks or folders, and then tries the entries one after another with matches(). Table
 * entries must therefore be written in lower case and without a path, or they could not match.
 */
#include "CleanerCore/ResourceRelief/ResourceReliefSessionComponents.h"

#include "Platform/Foundation/Text.h"

#include <algorithm>
#include <array>
#include <string>

namespace CleanerCore::ResourceReliefSessionComponents {
namespace {

using namespace std::string_view_literals;

// Program names; one ending in "*" names every program that begins with the rest.
constexpr std::array table{
    // Portals
    "xdg-desktop-portal*"sv, "xdg-document-portal"sv, "xdg-permission-store"sv,
    // Shells, panels, docks and desktops
    "gnome-shell*"sv, "plasmashell"sv, "org.gnome.shell"sv, "org.kde.plasmashell"sv, "xfce4-panel"sv,
    "xfdesktop"sv, "wrapper-2.0"sv, "lxpanel"sv, "lxqt-panel"sv, "mate-panel"sv, "budgie-panel"sv,
    "cinnamon"sv, "tint2"sv, "waybar"sv, "polybar"sv, "plank"sv, "nemo-desktop"sv,
    // Tray hosts
    "trayer"sv, "stalonetray"sv, "snixembed"sv, "xembedsniproxy"sv,
    // Window managers and compositors
    "openbox"sv, "mutter*"sv, "kwin"sv, "kwin_x11"sv, "kwin_wayland"sv, "org.kde.kwin"sv, "xfwm4"sv, "marco"sv,
    "metacity"sv, "muffin"sv, "compiz"sv, "fluxbox"sv, "icewm*"sv, "i3"sv, "sway"sv, "labwc"sv, "wayfire"sv,
    "weston"sv, "picom"sv, "compton"sv, "xcompmgr"sv, "xwayland"sv, "org.freedesktop.xwayland"sv,
    // Notification daemons
    "dunst"sv, "mako"sv, "notification-daemon"sv, "xfce4-notifyd"sv, "mate-notification-daemon"sv,
    "lxqt-notificationd"sv, "swaync"sv,
    // Session managers, the bus and the service manager
    "gnome-session*"sv, "ksmserver"sv, "org.kde.ksmserver"sv, "xfce4-session"sv, "xfsettingsd"sv, "lxsession"sv,
    "lxqt-session"sv, "mate-session"sv, "cinnamon-session*"sv, "gsd-*"sv, "kded5"sv, "kded6"sv, "dbus-daemon"sv,
    "dbus-broker*"sv, "dbus-launch"sv, "systemd"sv, "systemd-*"sv,
    // Input methods
    "ibus*"sv, "fcitx*"sv,
    // Audio
    "pipewire"sv, "pipewire-pulse"sv, "pipewire-media-session"sv, "wireplumber"sv, "pulseaudio"sv,
    // Virtual file systems
    "gvfsd*"sv, "gvfs-*"sv,
    // Accessibility bus
    "at-spi-bus-launcher"sv, "at-spi2-registryd"sv,
    // Polkit agents
    "polkit-gnome-authentication-agent-1"sv, "polkit-kde-authentication-agent-1"sv,
    "org.kde.polkit-kde-authentication-agent-1"sv, "polkit-mate-authentication-agent-1"sv, "lxpolkit"sv,
    "lxqt-policykit-agent"sv, "xfce-polkit"sv,
    // Keyrings
    "gnome-keyring-daemon"sv, "gnome-keyring*"sv, "kwalletd*"sv, "org.kde.kwalletd*"sv, "ksecretd"sv,
};

// Compares the characters as they are; case and blanks are dealt with in contains() beforehand.
bool matches(std::string_view pattern, std::string_view name)
{
    if (pattern.ends_with('*')) {
        // What is left is the prefix, and the name may end right there: "ibus*" covers both "ibus"
        // and "ibus-daemon", while "gsd-*" covers "gsd-power" but not "gsd".
        pattern.remove_suffix(1);
        return name.starts_with(pattern);
    }
    // An entry without the star covers no longer name, which is why "kwin" and "kwin_x11" are both
    // listed.
    return name == pattern;
}

}  // namespace

bool contains(std::string_view program)
{
    std::string name = Platform::Text::lowercased(Platform::Text::trimmed(std::string(program)));
    // For "/usr/bin/Dunst" the last slash is at index 8, so nine characters go and "dunst"
    // remains, already in lower case.
    if (const auto slash = name.rfind('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    // Blank text, or a path that ends in a slash, leaves no name and belongs to no program.
    if (name.empty())
        return false;
    return std::any_of(table.begin(), table.end(), [&](std::string_view pattern) { return matches(pattern, name); });
}

}  // namespace CleanerCore::ResourceReliefSessionComponents
