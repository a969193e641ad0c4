#include "lab/office/uno/office_connection.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "lab/office/spawn_process.h"

namespace orvanel::uno_helper {
namespace {

// Whether a process listens on the socket at `path`; when that cannot be told, the answer
// is the more dangerous one, yes.
bool Listening(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return true;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;
    const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ||
                    errno != ECONNREFUSED;
    close(fd);
    return up;
}

}  // namespace

std::string OfficeConnection::socketPath() const {
    return "/tmp/OSL_PIPE_" + std::to_string(getuid()) + "_" + options_.pipe;
}

Reference<css::frame::XDesktop2> OfficeConnection::tryResolve() {
    // Only a socket of this user, writable by nobody else, may answer as our office: anyone
    // can create a file of that name in /tmp. With none there yet nothing is tried, so a
    // socket planted between the check and the connection is never reached.
    struct stat st {};
    if (lstat(socketPath().c_str(), &st) != 0) return {};
    if (!(S_ISSOCK(st.st_mode) && st.st_uid == getuid())) {
        throw Failure{"office pipe not owned by this user"};
    }
    if ((st.st_mode & 022) != 0) {
        // Whoever may write to it may run code as this user through an office on it. One
        // that nobody listens on is left from an office that has ended (only this user can
        // remove it from /tmp): removed, so an office of our own can take its name.
        if (Listening(socketPath())) throw Failure{"office pipe writable by others"};
        if (unlink(socketPath().c_str()) != 0) throw Failure{"stale office pipe stays"};
        return {};
    }
    try {
        Reference<css::bridge::XUnoUrlResolver> resolver =
            css::bridge::UnoUrlResolver::create(local_);
        Reference<css::uno::XComponentContext> remote(
            resolver->resolve(
                U("uno:pipe,name=" + options_.pipe + ";urp;StarOffice.ComponentContext")),
            UNO_QUERY_THROW);
        remote_ = remote;
        return css::frame::Desktop::create(remote);
    } catch (const css::connection::NoConnectException&) {
        return {};
    }
}

bool OfficeConnection::alive() {
    if (!desktop_.is()) return false;
    try {
        desktop_->getCurrentComponent();
        return true;
    } catch (const css::uno::RuntimeException&) {
        desktop_.clear();
        return false;
    }
}

pid_t OfficeConnection::startOffice() {
    std::vector<std::string> args = {options_.soffice};
    if (!options_.profile.empty()) args.push_back("-env:UserInstallation=" + options_.profile);
    if (options_.headless) args.push_back("--headless");
    for (const char* a : {"--norestore", "--nologo", "--nodefault"}) args.push_back(a);
    args.push_back("--accept=pipe,name=" + options_.pipe + ";urp;StarOffice.ComponentContext");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2}) {
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
    }
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own session: the office outlives the lab and this helper.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    // The office makes its pipe by the umask it inherits: under a shared group's 002
    // anyone of the group could connect and run code as this user. Nothing else of this
    // program makes files, so the umask is changed around the start alone.
    const mode_t umaskBefore = umask(077);
    pid_t pid = -1;
    const int rc = SpawnProcess(std::move(args), &actions, &attr, &pid);
    umask(umaskBefore);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) throw Failure{"cannot start " + options_.soffice};
    return pid;
}

Reference<css::frame::XDesktop2> OfficeConnection::connect() {
    if (alive()) return desktop_;
    if (!local_.is()) local_ = cppu::defaultBootstrap_InitialComponentContext();
    desktop_ = tryResolve();
    if (desktop_.is()) return desktop_;
    const pid_t office = startOffice();
    const auto now = [] { return std::chrono::steady_clock::now(); };
    const auto deadline = now() + std::chrono::seconds(options_.timeoutSeconds);
    std::optional<std::chrono::steady_clock::time_point> ended;
    while (now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        desktop_ = tryResolve();
        if (desktop_.is()) return desktop_;
        // Children are reaped by the system (SIGCHLD ignored): once the office has ended
        // it is no child of ours any more. One that hands its request to an office
        // already running ends at once, after that office opened the pipe; the moment
        // left covers the hand-over.
        if (!ended && waitpid(office, nullptr, WNOHANG) != 0) ended = now();
        if (ended && now() - *ended > std::chrono::milliseconds(500)) {
            throw Failure{"the office ended before it opened its pipe"};
        }
    }
    throw Failure{"the office did not answer"};
}

}  // namespace orvanel::uno_helper
