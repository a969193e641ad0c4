// What every part of the office helper shares: the failure a request answers with, the
// request's arguments, text between UTF-8 and the office's strings, and the documents' load,
// model and window.
#pragma once

#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <rtl/ustring.hxx>
#include <string>
#include <vector>

namespace orvanel::uno_helper {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

// A request refused, with the reason the reply gives.
struct Failure {
    std::string what;
};

// A request refused because the office lacks a part of the suite (a part word of the protocol).
struct Missing {
    std::string part;
};

// The words of one request and its reply, the command's word first.
using Request = std::vector<std::string>;
using Reply = std::vector<std::string>;

// The arguments of a request, read where a command needs them: one that is missing refuses
// the request at that point.
class Arguments {
  public:
    explicit Arguments(const Request& request) : request_(request) {}
    const std::string& operator()(std::size_t i) const {
        if (i >= request_.size()) throw Failure{"missing argument"};
        return request_[i];
    }

  private:
    const Request& request_;
};

inline OUString U(const std::string& s) { return OUString::fromUtf8(s.c_str()); }
inline std::string S(const OUString& s) { return OUString(s).toUtf8().getStr(); }

css::beans::PropertyValue Property(const char* name, bool value);

// Every document opens as a new copy of the file, as from a template: the shipped file
// stays as it is on disk, holds no lock, and each command gets a document of its own
// (the office would hand back the one already open).
Reference<css::lang::XComponent> Load(const Reference<css::frame::XDesktop2>& desktop,
                                      const std::string& path);

template <class T>
Reference<css::frame::XModel> Model(const Reference<T>& document) {
    Reference<css::frame::XModel> m(document, UNO_QUERY);
    if (!m.is()) throw Failure{"no document"};
    return m;
}

Reference<css::awt::XWindow> Window(const Reference<css::frame::XModel>& m);

}  // namespace orvanel::uno_helper
