#include "lab/office/uno/command_table.h"

#include <exception>
#include <functional>
#include <type_traits>

#include "lab/office/helper_protocol.h"

namespace orvanel::uno_helper {
namespace {

Reply Ok() { return {helper::kOk}; }
Reply Ok(const std::string& value) { return {helper::kOk, value}; }

// A request that answers a bare "ok": `method` of the session's `part`, given the request's
// arguments when it takes them.
template <auto part, auto method>
Reply Done(HelperSession& s, const Arguments& arg) {
    auto& commands = s.*part;
    if constexpr (std::is_invocable_v<decltype(method), decltype(commands), const Arguments&>) {
        std::invoke(method, commands, arg);
    } else {
        std::invoke(method, commands);
    }
    return Ok();
}

constexpr auto kCalc = &HelperSession::calc;
constexpr auto kWriter = &HelperSession::writer;

struct Command {
    const char* word;
    Reply (*run)(HelperSession& s, const Arguments& arg);
};

const Command kCommands[] = {
    {helper::kRelease, Done<kCalc, &CalcCommands::release>},
    {helper::kApp, Done<kCalc, &CalcCommands::application>},
    {helper::kOpen, Done<kCalc, &CalcCommands::open>},
    {helper::kActive, Done<kCalc, &CalcCommands::makeOpenedActive>},
    {helper::kSheet, Done<kCalc, &CalcCommands::holdSheet>},
    {helper::kVisible, Done<kCalc, &CalcCommands::setVisible>},
    {helper::kFullScreen, Done<kCalc, &CalcCommands::setFullScreen>},
    {helper::kActivate, Done<kCalc, &CalcCommands::activateSheet>},
    {helper::kSelect, Done<kCalc, &CalcCommands::select>},
    {helper::kPaste, Done<kCalc, &CalcCommands::paste>},
    {helper::kCells, [](HelperSession& s, const Arguments& arg) { return s.calc.cells(arg); }},
    {helper::kWordApp, Done<kWriter, &WriterCommands::application>},
    {helper::kWordOpen, Done<kWriter, &WriterCommands::open>},
    {helper::kWordVisible, Done<kWriter, &WriterCommands::setVisible>},
    {helper::kWordSelection, Done<kWriter, &WriterCommands::holdSelection>},
    {helper::kWordGoTo, Done<kWriter, &WriterCommands::goTo>},
    {helper::kWordPaste, Done<kWriter, &WriterCommands::paste>},
    {helper::kWordRelease, Done<kWriter, &WriterCommands::release>},
    {helper::kEndOffice,
     [](HelperSession& s, const Arguments&) {
         s.connection.endOffice();
         return Ok();
     }},
    {helper::kPart,
     [](HelperSession& s, const Arguments& arg) {
         s.connection.connect();
         s.connection.requirePart(arg(1));
         // Asked with no command to follow: an office started for the question ends with it.
         s.connection.endIfIdle();
         return Ok();
     }},
    {helper::kWordFirstLine,
     [](HelperSession& s, const Arguments&) { return Ok(s.writer.firstParagraph()); }},
    {helper::kWordReadOnly,
     [](HelperSession& s, const Arguments&) { return Ok(s.writer.readOnly()); }},
};

}  // namespace

Reply HelperSession::answer(const Request& request) {
    Reply reply;
    try {
        reply = handle(request);
    } catch (const Missing& m) {
        reply = {helper::kMissing, m.part};
    } catch (const Failure& f) {
        reply = {helper::kError, f.what};
    } catch (const css::uno::Exception& e) {
        reply = {helper::kError, S(e.Message)};
    } catch (const std::exception& e) {
        reply = {helper::kError, e.what()};
    }
    if (reply[0] != helper::kOk) connection.endIfIdle();
    return reply;
}

Reply HelperSession::handle(const Request& request) {
    const std::string& word = request[0];
    for (const Command& command : kCommands) {
        if (word == command.word) return command.run(*this, Arguments(request));
    }
    throw Failure{"unknown request " + word};
}

}  // namespace orvanel::uno_helper
