#include "lab/office/uno/uno_support.h"

#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/task/XInteractionAbort.hpp>
#include <com/sun/star/task/XInteractionHandler.hpp>
#include <com/sun/star/task/XInteractionRequest.hpp>
#include <cppuhelper/implbase1.hxx>
#include <osl/file.hxx>

namespace orvanel::uno_helper {
namespace {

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

}  // namespace

css::beans::PropertyValue Property(const char* name, bool value) {
    css::beans::PropertyValue p;
    p.Name = OUString::createFromAscii(name);
    p.Value <<= value;
    return p;
}

Reference<css::lang::XComponent> Load(const Reference<css::frame::XDesktop2>& desktop,
                                      const std::string& path) {
    OUString url;
    if (osl::FileBase::getFileURLFromSystemPath(U(path), url) != osl::FileBase::E_None) {
        throw Failure{"bad path " + path};
    }
    Sequence<css::beans::PropertyValue> props(2);
    props.getArray()[0] = Property("AsTemplate", true);
    props.getArray()[1].Name = U("InteractionHandler");
    props.getArray()[1].Value <<= Reference<css::task::XInteractionHandler>(new AbortEveryRequest);
    Reference<css::lang::XComponent> document =
        desktop->loadComponentFromURL(url, U("_default"), 0, props);
    // Null without an exception: a request was aborted, or another office holds a lock.
    if (!document.is()) throw Failure{"cannot open " + path};
    return document;
}

Reference<css::awt::XWindow> Window(const Reference<css::frame::XModel>& m) {
    Reference<css::frame::XController> controller = m->getCurrentController();
    if (!controller.is() || !controller->getFrame().is()) throw Failure{"no window"};
    return controller->getFrame()->getContainerWindow();
}

}  // namespace orvanel::uno_helper
