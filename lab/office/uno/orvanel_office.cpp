// The lab's bridge to LibreOffice: reads requests of the helper protocol on stdin, carries
// them out through UNO and answers on stdout. It starts the office when none listens on its
// pipe, and holds the documents' references between requests as the lab's commands expect.
// Kept out of the lab's executable because a UNO binary does not start without LibreOffice.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "lab/office/helper_protocol.h"
#include "lab/office/uno/command_table.h"

int main(int argc, char** argv) {
    using namespace orvanel::uno_helper;
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--pipe")
            options.pipe = value;
        else if (key == "--pipe-note")
            options.pipeNote = value;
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
    setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" ORVANEL_LO_PROGRAM "/fundamentalrc", 1);
    // The office we start is our child until we end: the system reaps it when it ends, and
    // the connection's wait sees it gone.
    std::signal(SIGCHLD, SIG_IGN);
    HelperSession session(options);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::cout << orvanel::EncodeLine(session.answer(orvanel::DecodeLine(line))) << std::flush;
    }
    return 0;
}
