#include "Platform/X11/X11WindowCloser.h"


#include <xcb/res.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>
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

// Whether the server can tell which local process a client is (X-Resource 1.2 or later).
bool serverKnowsClientProcesses(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_res_id);
    if (extension == nullptr || extension->present == 0)
        return false;
    const auto version = reply(xcb_res_query_version_reply(connection, xcb_res_query_version(connection, 1, 2), nullptr));
    return version && (version->server_major > 1 || (version->server_major == 1 && version->server_minor >= 2));
}

xcb_res_query_client_ids_cookie_t askClientProcess(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_res_client_id_spec_t spec{};
    spec.client = window;  // any resource of the client names the client
    spec.mask = XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID;
    return xcb_res_query_client_ids(connection, 1, &spec);
}

// The process the server itself records for the client that made the window; nothing when the
// client is not local or the server does not know.
std::optional<std::uint32_t> clientProcess(xcb_connection_t* connection, xcb_res_query_client_ids_cookie_t cookie)
{
    const auto answer = reply(xcb_res_query_client_ids_reply(connection, cookie, nullptr));
    if (!answer)
        return std::nullopt;
    for (auto ids = xcb_res_query_client_ids_ids_iterator(answer.get()); ids.rem > 0; xcb_res_client_id_value_next(&ids)) {
        if ((ids.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0 &&
            xcb_res_client_id_value_value_length(ids.data) >= 1)
            return *xcb_res_client_id_value_value(ids.data);
    }
    return std::nullopt;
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
    const auto closeWindow = atom(x.connection, "_NET_CLOSE_WINDOW");
    if (clientList == XCB_ATOM_NONE || closeWindow == XCB_ATOM_NONE)
        return false;

    // A window's _NET_WM_PID is only what its client claims; the server's own record of the
    // client's process decides. Where the server keeps none, nothing is closed here and the
    // caller falls back to its signal.
    if (!serverKnowsClientProcesses(x.connection))
        return false;
    const auto windows = clientWindows(x.connection, root, clientList);
    std::vector<xcb_res_query_client_ids_cookie_t> cookies;
    cookies.reserve(windows.size());
    for (const auto window : windows)
        cookies.push_back(askClientProcess(x.connection, window));
    bool asked = false;
    for (std::size_t index = 0; index < windows.size(); ++index) {
        if (clientProcess(x.connection, cookies[index]) != static_cast<std::uint32_t>(processIdentifier))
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
