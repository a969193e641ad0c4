#include "lab/office/uno/office_connection.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/ModuleManager.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "lab/office/helper_protocol.h"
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

// The process listening on the socket at `path` when it is one of this user's, else -1. A
// listener that is stopped still has the connection queued and its credentials known.
pid_t OwnListener(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    pid_t pid = -1;
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid() &&
        peer.pid > 0) {
        pid = peer.pid;
    }
    close(fd);
    return pid;
}

// The pipe name remembered in `note` when it is one made from `base`, else empty.
std::string RememberedPipe(const std::string& note, const std::string& base) {
    if (note.empty()) return {};
    const int fd = open(note.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {};
    char text[128];
    const ssize_t n = read(fd, text, sizeof text);
    close(fd);
    if (n <= 0) return {};
    const std::string name(text, static_cast<std::size_t>(n));
    const std::string prefix = base + "_";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return {};
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return {};
    }
    return name;
}

void RememberPipe(const std::string& note, const std::string& name) {
    if (note.empty()) return;
    const int fd = open(note.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;  // not remembered: a later helper finds the name taken and moves again
    const bool written = write(fd, name.data(), name.size()) == static_cast<ssize_t>(name.size());
    close(fd);
    if (!written) unlink(note.c_str());
}

// The document service of a part of the suite: the office's name for the part's module.
const char* DocumentService(const std::string& part) {
    if (part == helper::kSpreadsheetPart) return "com.sun.star.sheet.SpreadsheetDocument";
    if (part == helper::kWordProcessorPart) return "com.sun.star.text.TextDocument";
    if (part == helper::kPresentationPart) return "com.sun.star.presentation.PresentationDocument";
    throw Failure{"unknown part " + part};
}

// Whether the process `pid`, a child of ours, has ended (SIGCHLD is ignored: no zombie stays).
bool Ended(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }

// A name nobody can guess ahead, so nobody can take it first.
std::string UnguessableSuffix() {
    std::random_device device;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%08x%08x", device(), device());
    return hex;
}

}  // namespace

OfficeConnection::OfficeConnection(Options options) : options_(std::move(options)) {
    pipe_ = RememberedPipe(options_.pipeNote, options_.pipe);
    if (pipe_.empty()) pipe_ = options_.pipe;
}

std::string OfficeConnection::socketPath() const {
    return "/tmp/OSL_PIPE_" + std::to_string(getuid()) + "_" + pipe_;
}

void OfficeConnection::avoidOtherUsersPipe() {
    // Anyone can bind a socket at the name in /tmp, and only its owner can remove it: waiting
    // would never end. A name of our own goes on, remembered for the helpers that follow.
    for (int attempt = 0; attempt < 8; ++attempt) {
        struct stat st {};
        if (lstat(socketPath().c_str(), &st) != 0 || st.st_uid == getuid()) return;
        pipe_ = options_.pipe + "_" + UnguessableSuffix();
        RememberPipe(options_.pipeNote, pipe_);
    }
    throw Failure{"every office pipe name tried is another user's"};
}

Reference<css::frame::XDesktop2> OfficeConnection::tryResolve() {
    // Only a socket of this user, writable by nobody else, may answer as our office: anyone
    // can create a file of that name in /tmp. With none there yet nothing is tried, so a
    // socket planted between the check and the connection is never reached.
    avoidOtherUsersPipe();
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
            resolver->resolve(U("uno:pipe,name=" + pipe_ + ";urp;StarOffice.ComponentContext")),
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
    args.push_back("--accept=pipe,name=" + pipe_ + ";urp;StarOffice.ComponentContext");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2}) {
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
    }
    // The office's start script returns to the current folder and gives up when it may not
    // (a lab started from a folder of another user's); the office needs none.
    posix_spawn_file_actions_addchdir_np(&actions, "/");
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
    present_.clear();
    started_ = -1;
    if (!local_.is()) local_ = cppu::defaultBootstrap_InitialComponentContext();
    desktop_ = tryResolve();
    if (desktop_.is()) return desktop_;
    pid_t office = startOffice();
    std::string startedOn = pipe_;
    const auto now = [] { return std::chrono::steady_clock::now(); };
    const auto deadline = now() + std::chrono::seconds(options_.timeoutSeconds);
    // When the office was seen gone; max(): not yet.
    auto ended = std::chrono::steady_clock::time_point::max();
    while (now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        desktop_ = tryResolve();
        if (desktop_.is()) {
            started_ = office;
            return desktop_;
        }
        if (pipe_ != startedOn) {
            // Another user took the name before the office could: it is asked to listen on
            // the new one (a running office of the same profile takes the request over).
            office = startOffice();
            startedOn = pipe_;
            ended = std::chrono::steady_clock::time_point::max();
            continue;
        }
        // Children are reaped by the system (SIGCHLD ignored): once the office has ended
        // it is no child of ours any more. One that hands its request to an office
        // already running ends at once, after that office opened the pipe; the moment
        // left covers the hand-over.
        const bool seenGone = ended != std::chrono::steady_clock::time_point::max();
        if (!seenGone && waitpid(office, nullptr, WNOHANG) != 0) ended = now();
        if (seenGone && now() - ended > std::chrono::milliseconds(500)) {
            throw Failure{"the office ended before it opened its pipe"};
        }
    }
    throw Failure{"the office did not answer"};
}

void OfficeConnection::endOffice() {
    const pid_t office = OwnListener(socketPath());
    if (office <= 0) return;  // none listens: nothing to end
    // One that does not answer would not heed a request to end either (nor a stopped one).
    kill(office, SIGKILL);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Listening(socketPath()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    desktop_.clear();
}

void OfficeConnection::requirePart(const std::string& part) {
    if (std::find(present_.begin(), present_.end(), part) != present_.end()) return;
    const OUString service = OUString::createFromAscii(DocumentService(part));
    // The office's own list of its modules, from the configuration each part installs...
    Reference<css::frame::XModuleManager2> modules = css::frame::ModuleManager::create(remote_);
    if (!modules->hasByName(service)) throw Missing{part};
    // ...which a part removed but not purged leaves behind: its program is there only when a
    // document of it can be made.
    Reference<css::uno::XInterface> document;
    try {
        document = remote_->getServiceManager()->createInstanceWithContext(service, remote_);
    } catch (const css::lang::DisposedException&) {
        throw;  // the office has gone: no answer about the part
    } catch (const css::uno::Exception&) {
    }
    if (!document.is()) throw Missing{part};
    Reference<css::util::XCloseable> closeable(document, UNO_QUERY);
    if (closeable.is()) {
        closeable->close(true);
    } else if (Reference<css::lang::XComponent> component{document, UNO_QUERY}; component.is()) {
        component->dispose();
    }
    present_.push_back(part);
}

void OfficeConnection::endIfIdle() noexcept {
    // An office that handed our request over to one already running has ended at once: that
    // one is not ours to end.
    if (started_ <= 0 || Ended(started_) || !desktop_.is()) return;
    try {
        if (desktop_->getFrames()->getCount() > 0) return;
        desktop_->terminate();
    } catch (const css::uno::Exception&) {
        // The connection may close before the answer to terminate comes.
    }
    desktop_.clear();
    present_.clear();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Ended(started_) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!Ended(started_)) {
        endOffice();
        kill(started_, SIGKILL);
    }
    started_ = -1;
}

}  // namespace orvanel::uno_helper
