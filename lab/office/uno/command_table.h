// The helper's requests by their word: one session holds the office's connection and what the
// spreadsheet's and the word processor's requests keep between requests.
#pragma once

#include "lab/office/uno/calc_commands.h"
#include "lab/office/uno/office_connection.h"
#include "lab/office/uno/uno_support.h"
#include "lab/office/uno/writer_commands.h"

namespace orvanel::uno_helper {

class HelperSession {
  public:
    explicit HelperSession(Options options)
        : connection(std::move(options)), calc(connection), writer(connection) {}
    HelperSession(const HelperSession&) = delete;
    HelperSession& operator=(const HelperSession&) = delete;

    // The reply to `request`, "ok" or the reason it was refused. A refused request leaves no
    // office it started that shows nothing.
    Reply answer(const Request& request);

    OfficeConnection connection;
    CalcCommands calc;
    WriterCommands writer;

  private:
    // A refused request throws Missing, Failure, or the office's own exception.
    Reply handle(const Request& request);
};

}  // namespace orvanel::uno_helper
