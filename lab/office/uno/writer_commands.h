// The word processor's requests: its application, the document the last open brought up and
// the selection in it.
#pragma once

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>

#include "lab/office/uno/office_connection.h"
#include "lab/office/uno/uno_support.h"

namespace orvanel::uno_helper {

class WriterCommands {
  public:
    explicit WriterCommands(OfficeConnection& office) : office_(office) {}

    void application();
    void open(const Arguments& arg);
    void setVisible(const Arguments& arg);
    void holdSelection();
    void goTo(const Arguments& arg);
    void paste(const Arguments& arg);
    void release();
    // Read-backs: the document's first paragraph, and "1" when it opened read-only.
    std::string firstParagraph() const;
    std::string readOnly() const;

  private:
    OfficeConnection& office_;
    Reference<css::frame::XDesktop2> wordDesktop_;
    Reference<css::lang::XComponent> wordDocument_;
    Reference<css::text::XTextViewCursor> wordSelection_;
};

}  // namespace orvanel::uno_helper
