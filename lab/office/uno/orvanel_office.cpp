// The lab's bridge to LibreOffice: reads requests of the helper protocol on stdin, carries
// them out through UNO and answers on stdout. It starts the office when none listens on its
// pipe, and holds the documents' references between requests as the lab's commands expect.
// Kept out of the lab's executable because a UNO binary does not start without LibreOffice.
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <com/sun/star/awt/PosSize.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XDispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/task/XInteractionAbort.hpp>
#include <com/sun/star/task/XInteractionHandler.hpp>
#include <com/sun/star/task/XInteractionRequest.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <com/sun/star/view/XViewCursor.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <osl/file.hxx>
#include <rtl/ustring.hxx>
#include <string>
#include <thread>
#include <vector>

#include "lab/office/helper_protocol.h"
#include "lab/office/table_cells.h"

extern char** environ;

namespace {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

struct Failure {
    std::string what;
};

OUString U(const std::string& s) { return OUString::fromUtf8(s.c_str()); }
std::string S(const OUString& s) { return OUString(s).toUtf8().getStr(); }

css::beans::PropertyValue Property(const char* name, bool value) {
    css::beans::PropertyValue p;
    p.Name = OUString::createFromAscii(name);
    p.Value <<= value;
    return p;
}

// Answers every question the office asks while it loads a document (a missing file, a lock,
// a damaged file) by aborting: the load fails, and no box of the office waits for a click
// while the lab's commands wait for the load.
class AbortEveryRequest : public cppu::WeakImplHelper1<css::task::XInteractionHandler> {
  public:
    void SAL_CALL handle(const Reference<css::task::XInteractionRequest>& request) override {
        for (const Reference<css::task::XInteractionContinuation>& c :
             request->getContinuations()) {
            Reference<css::task::XInteractionAbort> abort(c, UNO_QUERY);
            if (abort.is()) {
                abort->select();
                return;
            }
        }
    }
};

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

struct Options {
    std::string pipe = "orvanel_" + std::to_string(getuid());
    std::string profile;  // empty: the user's own profile
    std::string soffice = "/usr/bin/soffice";
    bool headless = false;
    int timeoutSeconds = 60;
};

class Office {
  public:
    explicit Office(Options options) : options_(std::move(options)) {}

    std::vector<std::string> handle(const std::vector<std::string>& r) {
        const std::string& cmd = r[0];
        auto arg = [&](std::size_t i) -> const std::string& {
            if (i >= r.size()) throw Failure{"missing argument"};
            return r[i];
        };
        if (cmd == orvanel::helper::kRelease) {
            workbook_.clear(), sheet_.clear(), opened_.clear(), desktopForCalc_.clear();
        } else if (cmd == orvanel::helper::kApp) {
            desktopForCalc_ = connect();
        } else if (cmd == orvanel::helper::kOpen) {
            opened_ = load(calcDesktop(), arg(1));
        } else if (cmd == orvanel::helper::kActive) {
            // The workbook the last open brought up is the active one.
            if (!opened_.is()) throw Failure{"no active workbook"};
            workbook_.set(opened_, UNO_QUERY);
            if (!workbook_.is()) throw Failure{"not a workbook"};
        } else if (cmd == orvanel::helper::kSheet) {
            needWorkbook();
            Reference<css::sheet::XSpreadsheets> sheets = workbook_->getSheets();
            if (!sheets->hasByName(U(arg(1)))) throw Failure{"no sheet " + arg(1)};
            sheet_.set(sheets->getByName(U(arg(1))), UNO_QUERY_THROW);
        } else if (cmd == orvanel::helper::kVisible) {
            window(model(workbook_))->setVisible(arg(1) == "1");
        } else if (cmd == orvanel::helper::kFullScreen) {
            fullScreen(model(workbook_), arg(1) == "1");
        } else if (cmd == orvanel::helper::kActivate) {
            if (!sheet_.is()) throw Failure{"no sheet"};
            spreadsheetView()->setActiveSheet(sheet_);
        } else if (cmd == orvanel::helper::kSelect) {
            Reference<css::view::XSelectionSupplier> selection(spreadsheetView(), UNO_QUERY_THROW);
            Reference<css::table::XCellRange> range(spreadsheetView()->getActiveSheet(),
                                                    UNO_QUERY_THROW);
            selection->select(Any(range->getCellRangeByName(U(arg(1)))));
            selectedCell_ = arg(1);
        } else if (cmd == orvanel::helper::kPaste) {
            pasteTable(arg(1));
        } else if (cmd == orvanel::helper::kCells) {
            return readCells(std::stoi(arg(1)), std::stoi(arg(2)));
        } else if (cmd == orvanel::helper::kWordApp) {
            wordDesktop_ = connect();
        } else if (cmd == orvanel::helper::kWordOpen) {
            if (!wordDesktop_.is()) throw Failure{"no word processor"};
            wordDocument_ = load(wordDesktop_, arg(1));
        } else if (cmd == orvanel::helper::kWordVisible) {
            window(model(wordDocument_))->setVisible(arg(1) == "1");
        } else if (cmd == orvanel::helper::kWordSelection) {
            Reference<css::text::XTextViewCursorSupplier> supplier(
                model(wordDocument_)->getCurrentController(), UNO_QUERY_THROW);
            wordSelection_ = supplier->getViewCursor();
            if (!wordSelection_.is()) throw Failure{"no selection"};
        } else if (cmd == orvanel::helper::kWordGoTo) {
            if (!wordSelection_.is()) throw Failure{"no selection"};
            if (arg(1) != "3") throw Failure{"unsupported destination"};
            const int line = std::stoi(arg(2));
            wordSelection_->gotoStart(false);
            if (line > 1) {
                Reference<css::view::XViewCursor> lines(wordSelection_, UNO_QUERY_THROW);
                lines->goDown(static_cast<sal_Int16>(line - 1), false);
            }
        } else if (cmd == orvanel::helper::kWordPaste) {
            if (!wordSelection_.is()) throw Failure{"no selection"};
            Reference<css::text::XTextRange> at(wordSelection_, UNO_QUERY_THROW);
            wordSelection_->getText()->insertString(at, U(arg(1)), false);
        } else if (cmd == orvanel::helper::kWordRelease) {
            wordDesktop_.clear();
        } else if (cmd == orvanel::helper::kWordFirstLine) {
            return {orvanel::helper::kOk, firstParagraph()};
        } else if (cmd == orvanel::helper::kWordReadOnly) {
            Reference<css::frame::XStorable> storable(wordDocument_, UNO_QUERY);
            if (!storable.is()) throw Failure{"no document"};
            return {orvanel::helper::kOk, storable->isReadonly() ? "1" : "0"};
        } else {
            throw Failure{"unknown request " + cmd};
        }
        return {orvanel::helper::kOk};
    }

  private:
    std::string socketPath() const {
        return "/tmp/OSL_PIPE_" + std::to_string(getuid()) + "_" + options_.pipe;
    }

    Reference<css::frame::XDesktop2> tryResolve() {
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

    bool alive() {
        if (!desktop_.is()) return false;
        try {
            desktop_->getCurrentComponent();
            return true;
        } catch (const css::uno::RuntimeException&) {
            desktop_.clear();
            return false;
        }
    }

    pid_t startOffice() {
        std::vector<std::string> args = {options_.soffice};
        if (!options_.profile.empty()) args.push_back("-env:UserInstallation=" + options_.profile);
        if (options_.headless) args.push_back("--headless");
        for (const char* a : {"--norestore", "--nologo", "--nodefault"}) args.push_back(a);
        args.push_back("--accept=pipe,name=" + options_.pipe + ";urp;StarOffice.ComponentContext");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        for (int fd : {0, 1, 2}) {
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                             fd == 0 ? O_RDONLY : O_WRONLY, 0);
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
        const int rc = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
        umask(umaskBefore);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
        if (rc != 0) throw Failure{"cannot start " + options_.soffice};
        return pid;
    }

    Reference<css::frame::XDesktop2> connect() {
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

    Reference<css::frame::XDesktop2> calcDesktop() const {
        if (!desktopForCalc_.is()) throw Failure{"no spreadsheet application"};
        return desktopForCalc_;
    }

    // Every document opens as a new copy of the file, as from a template: the shipped file
    // stays as it is on disk, holds no lock, and each command gets a document of its own
    // (the office would hand back the one already open).
    static Reference<css::lang::XComponent> load(const Reference<css::frame::XDesktop2>& desktop,
                                                 const std::string& path) {
        OUString url;
        if (osl::FileBase::getFileURLFromSystemPath(U(path), url) != osl::FileBase::E_None) {
            throw Failure{"bad path " + path};
        }
        Sequence<css::beans::PropertyValue> props(2);
        props.getArray()[0] = Property("AsTemplate", true);
        props.getArray()[1].Name = U("InteractionHandler");
        props.getArray()[1].Value <<=
            Reference<css::task::XInteractionHandler>(new AbortEveryRequest);
        Reference<css::lang::XComponent> document =
            desktop->loadComponentFromURL(url, U("_default"), 0, props);
        // Null without an exception: a request was aborted, or another office holds a lock.
        if (!document.is()) throw Failure{"cannot open " + path};
        return document;
    }

    void needWorkbook() const {
        if (!workbook_.is()) throw Failure{"no workbook"};
    }

    template <class T>
    static Reference<css::frame::XModel> model(const Reference<T>& document) {
        Reference<css::frame::XModel> m(document, UNO_QUERY);
        if (!m.is()) throw Failure{"no document"};
        return m;
    }

    static Reference<css::awt::XWindow> window(const Reference<css::frame::XModel>& m) {
        Reference<css::frame::XController> controller = m->getCurrentController();
        if (!controller.is() || !controller->getFrame().is()) throw Failure{"no window"};
        return controller->getFrame()->getContainerWindow();
    }

    // Leaving full screen puts the window back where it was: without a window manager the
    // office alone would leave it one pixel wide.
    void fullScreen(const Reference<css::frame::XModel>& m, bool on) {
        Reference<css::awt::XWindow> w = window(m);
        if (on) windowBeforeFullScreen_ = w->getPosSize();
        Reference<css::frame::XDispatchProvider> provider(m->getCurrentController()->getFrame(),
                                                          UNO_QUERY_THROW);
        Reference<css::frame::XDispatchHelper> helper = css::frame::DispatchHelper::create(remote_);
        Sequence<css::beans::PropertyValue> args(1);
        args.getArray()[0] = Property("FullScreen", on);
        helper->executeDispatch(provider, U(".uno:FullScreen"), U(""), 0, args);
        if (!on && windowBeforeFullScreen_.Width > 0) {
            const auto& r = windowBeforeFullScreen_;
            w->setPosSize(r.X, r.Y, r.Width, r.Height, css::awt::PosSize::POSSIZE);
        }
    }

    Reference<css::sheet::XSpreadsheetView> spreadsheetView() const {
        needWorkbook();
        Reference<css::frame::XModel> m(workbook_, UNO_QUERY_THROW);
        Reference<css::sheet::XSpreadsheetView> view(m->getCurrentController(), UNO_QUERY);
        if (!view.is()) throw Failure{"no spreadsheet view"};
        return view;
    }

    // Written cell by cell from our own split: a paste of multi-line text through the office
    // would ask for import options in a dialog.
    void pasteTable(const std::string& text) {
        const auto rows = orvanel::SplitTable(text);
        if (rows.empty()) return;
        Reference<css::table::XCellRange> sheet(spreadsheetView()->getActiveSheet(),
                                                UNO_QUERY_THROW);
        Reference<css::sheet::XCellRangeAddressable> anchor(
            sheet->getCellRangeByName(U(selectedCell_)), UNO_QUERY_THROW);
        const auto start = anchor->getRangeAddress();
        Sequence<Sequence<Any>> data(static_cast<sal_Int32>(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            Sequence<Any> row(static_cast<sal_Int32>(rows[r].size()));
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const auto& cell = rows[r][c];
                row.getArray()[c] = cell.isNumber ? Any(cell.number) : Any(U(cell.text));
            }
            data.getArray()[r] = row;
        }
        Reference<css::sheet::XCellRangeData> target(
            sheet->getCellRangeByPosition(
                start.StartColumn, start.StartRow,
                start.StartColumn + static_cast<sal_Int32>(rows[0].size()) - 1,
                start.StartRow + static_cast<sal_Int32>(rows.size()) - 1),
            UNO_QUERY_THROW);
        target->setDataArray(data);
    }

    // "n<number>" or "s<text>" per cell of the held sheet's top-left block, row by row.
    std::vector<std::string> readCells(int rows, int cols) const {
        if (!sheet_.is()) throw Failure{"no sheet"};
        Reference<css::table::XCellRange> range(sheet_, UNO_QUERY_THROW);
        Reference<css::sheet::XCellRangeData> data(
            range->getCellRangeByPosition(0, 0, cols - 1, rows - 1), UNO_QUERY_THROW);
        std::vector<std::string> reply = {orvanel::helper::kOk};
        for (const auto& row : data->getDataArray()) {
            for (const Any& value : row) {
                double number = 0;
                OUString text;
                if (value >>= number) {
                    reply.push_back("n" + S(OUString::number(number)));
                } else {
                    value >>= text;
                    reply.push_back("s" + S(text));
                }
            }
        }
        return reply;
    }

    std::string firstParagraph() const {
        Reference<css::text::XTextDocument> document(wordDocument_, UNO_QUERY);
        if (!document.is()) throw Failure{"no document"};
        Reference<css::container::XEnumerationAccess> paragraphs(document->getText(),
                                                                 UNO_QUERY_THROW);
        Reference<css::container::XEnumeration> e = paragraphs->createEnumeration();
        if (!e->hasMoreElements()) return {};
        Reference<css::text::XTextRange> first(e->nextElement(), UNO_QUERY_THROW);
        return S(first->getString());
    }

    Options options_;
    Reference<css::uno::XComponentContext> local_, remote_;
    Reference<css::frame::XDesktop2> desktop_;
    // The spreadsheet's application, the workbook the last open returned, the active workbook
    // and its sheet; the word processor's application, its document and selection.
    Reference<css::frame::XDesktop2> desktopForCalc_;
    Reference<css::lang::XComponent> opened_;
    Reference<css::sheet::XSpreadsheetDocument> workbook_;
    Reference<css::sheet::XSpreadsheet> sheet_;
    std::string selectedCell_ = "A1";
    css::awt::Rectangle windowBeforeFullScreen_;
    Reference<css::frame::XDesktop2> wordDesktop_;
    Reference<css::lang::XComponent> wordDocument_;
    Reference<css::text::XTextViewCursor> wordSelection_;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--pipe")
            options.pipe = value;
        else if (key == "--profile")
            options.profile = value;
        else if (key == "--soffice")
            options.soffice = value;
        else if (key == "--headless")
            options.headless = value == "1";
        else if (key == "--timeout")
            options.timeoutSeconds = std::atoi(value.c_str());
    }
    // Without it the local UNO context cannot find its types and the process crashes.
    setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:/usr/lib/libreoffice/program/fundamentalrc", 1);
    // The office we start is our child until we end: the system reaps it when it ends, and
    // the connection's wait sees it gone.
    std::signal(SIGCHLD, SIG_IGN);
    Office office(options);
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto request = orvanel::DecodeLine(line);
        std::vector<std::string> reply;
        try {
            reply = office.handle(request);
        } catch (const Failure& f) {
            reply = {orvanel::helper::kError, f.what};
        } catch (const css::uno::Exception& e) {
            reply = {orvanel::helper::kError, S(e.Message)};
        } catch (const std::exception& e) {
            reply = {orvanel::helper::kError, e.what()};
        }
        std::cout << orvanel::EncodeLine(reply) << std::flush;
    }
    return 0;
}
