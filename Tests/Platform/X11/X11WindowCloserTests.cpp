#include "Platform/X11/X11WindowCloser.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using Platform::X11WindowCloser;

namespace {

// An X server of this test's own, on a display number nobody uses; ended by its process id.
class PrivateXServer {
public:
    PrivateXServer()
    {
        for (int number = 170; number < 260 && pid_ < 0; ++number) {
            if (::access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0 ||
                ::access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0)
                continue;
            display_ = ":" + std::to_string(number);
            pid_ = ::fork();
            if (pid_ == 0) {
                ::execlp("Xvfb", "Xvfb", display_.c_str(), "-nolisten", "tcp", "-screen", "0", "320x200x24",
                         static_cast<char*>(nullptr));
                ::_exit(127);
            }
        }
    }
    ~PrivateXServer()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);  // our own child
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

    // A connection once the server answers.
    xcb_connection_t* connect() const
    {
        for (int attempt = 0; attempt < 500; ++attempt) {
            xcb_connection_t* connection = xcb_connect(display_.c_str(), nullptr);
            if (!xcb_connection_has_error(connection))
                return connection;
            xcb_disconnect(connection);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return nullptr;
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

xcb_atom_t atom(xcb_connection_t* connection, const std::string& name)
{
    auto* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t result = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// A top-level window as an application would make it, saying which process and machine it is.
xcb_window_t clientWindow(xcb_connection_t* connection, xcb_window_t root, std::uint32_t pid, const std::string& host)
{
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(connection, "_NET_WM_PID"), XCB_ATOM_CARDINAL,
                        32, 1, &pid);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(host.size()), host.data());
    return window;
}

std::string hostName()
{
    std::array<char, 256> name{};
    ::gethostname(name.data(), name.size() - 1);
    return name.data();
}

}  // namespace

TEST(X11WindowCloser, AsksTheWindowManagerToCloseOnlyTheProcesssOwnWindows)
{
    EXPECT_FALSE(X11WindowCloser(":9876").closeWindowsOf(4242)) << "no display";

    PrivateXServer server;
    xcb_connection_t* manager = server.connect();
    ASSERT_NE(manager, nullptr) << "Xvfb did not start";
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(manager)).data->root;
    const auto self = static_cast<std::uint32_t>(::getpid());
    const auto parent = static_cast<std::uint32_t>(::getppid());
    EXPECT_FALSE(X11WindowCloser(server.display()).closeWindowsOf(static_cast<std::int32_t>(self)))
        << "no window manager lists windows";

    // This test plays the window manager: it lists the clients and takes the requests sent to it.
    // Its own windows are the clients: two say truthfully they are this process, one lies that it
    // is the parent process, one says nothing.
    const std::vector<xcb_window_t> windows{clientWindow(manager, root, self, hostName()),
                                            clientWindow(manager, root, parent, hostName()),
                                            clientWindow(manager, root, self, hostName())};
    const xcb_window_t silent = xcb_generate_id(manager);
    xcb_create_window(manager, XCB_COPY_FROM_PARENT, silent, root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    std::vector<xcb_window_t> listed = windows;
    listed.push_back(silent);
    xcb_change_property(manager, XCB_PROP_MODE_REPLACE, root, atom(manager, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32,
                        static_cast<std::uint32_t>(listed.size()), listed.data());
    const xcb_atom_t closeWindow = atom(manager, "_NET_CLOSE_WINDOW");  // a manager that supports it knows it
    const std::uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_change_window_attributes(manager, root, XCB_CW_EVENT_MASK, &redirect);
    free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));

    // The lie is not believed: the parent's request is neither sent nor reported as sent.
    EXPECT_FALSE(X11WindowCloser(server.display()).closeWindowsOf(static_cast<std::int32_t>(parent)));
    EXPECT_TRUE(X11WindowCloser(server.display()).closeWindowsOf(static_cast<std::int32_t>(self)));
    EXPECT_FALSE(X11WindowCloser(server.display()).closeWindowsOf(4244)) << "a process without windows";

    // A round trip of our own: the server sends the events before this reply.
    free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));
    std::vector<xcb_window_t> asked;
    while (xcb_generic_event_t* event = xcb_poll_for_event(manager)) {
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->type == closeWindow && message->data.data32[1] == 2)
                asked.push_back(message->window);
        }
        std::free(event);
    }
    // Every window the server knows as this process's, whatever it declares.
    EXPECT_EQ(asked, listed);
    xcb_disconnect(manager);
}
