#include "Platform/X11/X11WindowCloser.h"

#include <unistd.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace Platform {
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* value)
{
    return Reply<T>(value, &std::free);
}

struct Connection {
    xcb_connection_t* connection = nullptr;
    ~Connection()
    {
        if (connection)
            xcb_disconnect(connection);
    }
};

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name)
{
    const auto cookie = xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data());
    const auto answer = reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return answer ? answer->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::vector<xcb_window_t> clientWindows(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t clientList)
{
    const auto cookie = xcb_get_property(connection, 0, root, clientList, XCB_ATOM_WINDOW, 0, 65536);
    const auto answer = reply(xcb_get_property_reply(connection, cookie, nullptr));
    if (!answer || answer->format != 32)
        return {};
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(answer.get()));
    return std::vector<xcb_window_t>(windows, windows + xcb_get_property_value_length(answer.get()) / 4);
}

std::string hostName()
{
    std::array<char, 256> name{};
    return ::gethostname(name.data(), name.size() - 1) == 0 ? std::string(name.data()) : std::string();
}

}  // namespace

bool X11WindowCloser::closeWindowsOf(std::int32_t processIdentifier) const
{
    if (processIdentifier <= 0)
        return false;
    Connection x;
    int screenNumber = 0;
    x.connection = xcb_connect(display_ ? display_->c_str() : nullptr, &screenNumber);
    if (xcb_connection_has_error(x.connection))
        return false;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(x.connection));
    for (int index = 0; index < screenNumber && screens.rem > 0; ++index)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return false;
    const xcb_window_t root = screens.data->root;
    const auto clientList = atom(x.connection, "_NET_CLIENT_LIST");
    const auto windowPID = atom(x.connection, "_NET_WM_PID");
    const auto closeWindow = atom(x.connection, "_NET_CLOSE_WINDOW");
    if (clientList == XCB_ATOM_NONE || windowPID == XCB_ATOM_NONE || closeWindow == XCB_ATOM_NONE)
        return false;

    // A process identifier only means this process when the window's client runs on this
    // machine; clients that do not say where they run are taken as local.
    const auto windows = clientWindows(x.connection, root, clientList);
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> cookies;
    for (const auto window : windows)
        cookies.emplace_back(xcb_get_property(x.connection, 0, window, windowPID, XCB_ATOM_CARDINAL, 0, 1),
                             xcb_get_property(x.connection, 0, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 0, 256));
    const auto host = hostName();
    bool asked = false;
    for (std::size_t index = 0; index < windows.size(); ++index) {
        const auto pid = reply(xcb_get_property_reply(x.connection, cookies[index].first, nullptr));
        const auto machine = reply(xcb_get_property_reply(x.connection, cookies[index].second, nullptr));
        if (!pid || pid->format != 32 || xcb_get_property_value_length(pid.get()) != 4)
            continue;
        std::uint32_t owner = 0;
        std::memcpy(&owner, xcb_get_property_value(pid.get()), sizeof owner);
        const std::string_view machineName(static_cast<const char*>(machine ? xcb_get_property_value(machine.get()) : ""),
                                           machine ? static_cast<std::size_t>(xcb_get_property_value_length(machine.get())) : 0);
        if (owner != static_cast<std::uint32_t>(processIdentifier) || (!machineName.empty() && machineName != host))
            continue;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = windows[index];
        message.type = closeWindow;
        message.data.data32[0] = XCB_CURRENT_TIME;
        message.data.data32[1] = 2;  // on the user's behalf, as a task bar would
        xcb_send_event(x.connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        asked = true;
    }
    // A round trip, so that the requests have reached the server before the connection closes.
    reply(xcb_get_input_focus_reply(x.connection, xcb_get_input_focus(x.connection), nullptr));
    return asked;
}

}  // namespace Platform
