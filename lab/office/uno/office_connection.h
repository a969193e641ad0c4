// The helper's one connection to the office on its pipe: found running, or started and
// waited for. Only a pipe of this user that nobody else can write to is trusted.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <string>

#include "lab/office/uno/uno_support.h"

namespace orvanel::uno_helper {

struct Options {
    std::string pipe = "orvanel_" + std::to_string(getuid());
    std::string profile;  // empty: the user's own profile
    std::string soffice = "/usr/bin/soffice";
    bool headless = false;
    int timeoutSeconds = 60;
};

class OfficeConnection {
  public:
    explicit OfficeConnection(Options options) : options_(std::move(options)) {}

    // The office's desktop: the one already reached while it answers, else the office on the
    // pipe, which is started when none listens there.
    Reference<css::frame::XDesktop2> connect();
    // The office's own context, from the last connection made.
    const Reference<css::uno::XComponentContext>& remoteContext() const { return remote_; }

  private:
    std::string socketPath() const;
    Reference<css::frame::XDesktop2> tryResolve();
    bool alive();
    pid_t startOffice();

    Options options_;
    Reference<css::uno::XComponentContext> local_, remote_;
    Reference<css::frame::XDesktop2> desktop_;
};

}  // namespace orvanel::uno_helper
