// A process of another user at the single-instance socket, for the tests that check that nobody
// but the user's own processes is trusted there. Started as root, it drops to the given user id
// before it listens or connects, so the kernel's peer credentials (SO_PEERCRED) name that user.
//
//   ForeignSocketPeer listen <socket path> <uid>  binds the path (as the caller), becomes <uid>,
//       listens, prints "listening", then answers every connection's first line with "ok" until
//       it is ended with SIGTERM;
//   ForeignSocketPeer ask <socket path> <uid>     becomes <uid>, connects, sends "reopen" and
//       prints the answer line, or what came before the connection ended ("refused" when it
//       could not connect).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool becomeUser(uid_t uid)
{
    if (uid == ::getuid()) {
        return true;
    }
    return ::setgroups(0, nullptr) == 0 && ::setresgid(uid, uid, uid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

sockaddr_un addressOf(const char* path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    return address;
}

int fail(const char* what)
{
    std::fprintf(stderr, "ForeignSocketPeer: %s: %s\n", what, std::strerror(errno));
    return 2;
}

std::string readUntilEnd(int connection, bool stopAtLineEnd)
{
    std::string received;
    char buffer[256];
    for (ssize_t count; (count = ::read(connection, buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<std::size_t>(count));
        if (stopAtLineEnd && received.find('\n') != std::string::npos) {
            break;
        }
    }
    return received;
}

int listenAs(const char* path, uid_t uid)
{
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path);
    if (::bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return fail("bind");
    }
    if (!becomeUser(uid)) {
        return fail("change user");
    }
    if (::listen(server, 8) != 0) {
        return fail("listen");
    }
    std::puts("listening");
    std::fflush(stdout);
    for (;;) {
        const int connection = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        readUntilEnd(connection, true);
        [[maybe_unused]] const auto written = ::send(connection, "ok\n", 3, MSG_NOSIGNAL);
        ::close(connection);
    }
}

int askAs(const char* path, uid_t uid)
{
    if (!becomeUser(uid)) {
        return fail("change user");
    }
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path);
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::puts("refused");
        return 0;
    }
    // The instance may drop a stranger before the request is written: the write then fails with
    // EPIPE instead of ending this process, and the empty answer is printed as the test expects.
    [[maybe_unused]] const auto written = ::send(connection, "reopen\n", 7, MSG_NOSIGNAL);
    std::fputs(readUntilEnd(connection, true).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: ForeignSocketPeer listen|ask <socket path> <uid>\n", stderr);
        return 2;
    }
    const std::string mode = argv[1];
    const auto uid = static_cast<uid_t>(std::strtoul(argv[3], nullptr, 10));
    return mode == "listen" ? listenAs(argv[2], uid) : askAs(argv[2], uid);
}
