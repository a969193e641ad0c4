#include "lab/office/uno/writer_commands.h"

#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/view/XViewCursor.hpp>

#include "lab/office/helper_protocol.h"

namespace orvanel::uno_helper {

void WriterCommands::application() {
    Reference<css::frame::XDesktop2> desktop = office_.connect();
    office_.requirePart(orvanel::helper::kWordProcessorPart);
    wordDesktop_ = desktop;
}

void WriterCommands::open(const Arguments& arg) {
    if (!wordDesktop_.is()) throw Failure{"no word processor"};
    wordDocument_ = Load(wordDesktop_, arg(1));
}

void WriterCommands::setVisible(const Arguments& arg) {
    Window(Model(wordDocument_))->setVisible(arg(1) == "1");
}

void WriterCommands::holdSelection() {
    Reference<css::text::XTextViewCursorSupplier> supplier(
        Model(wordDocument_)->getCurrentController(), UNO_QUERY_THROW);
    wordSelection_ = supplier->getViewCursor();
    if (!wordSelection_.is()) throw Failure{"no selection"};
}

void WriterCommands::goTo(const Arguments& arg) {
    if (!wordSelection_.is()) throw Failure{"no selection"};
    if (arg(1) != "3") throw Failure{"unsupported destination"};
    const int line = std::stoi(arg(2));
    wordSelection_->gotoStart(false);
    if (line > 1) {
        Reference<css::view::XViewCursor> lines(wordSelection_, UNO_QUERY_THROW);
        lines->goDown(static_cast<sal_Int16>(line - 1), false);
    }
}

void WriterCommands::paste(const Arguments& arg) {
    if (!wordSelection_.is()) throw Failure{"no selection"};
    Reference<css::text::XTextRange> at(wordSelection_, UNO_QUERY_THROW);
    wordSelection_->getText()->insertString(at, U(arg(1)), false);
}

void WriterCommands::release() { wordDesktop_.clear(); }

std::string WriterCommands::firstParagraph() const {
    Reference<css::text::XTextDocument> document(wordDocument_, UNO_QUERY);
    if (!document.is()) throw Failure{"no document"};
    Reference<css::container::XEnumerationAccess> paragraphs(document->getText(), UNO_QUERY_THROW);
    Reference<css::container::XEnumeration> e = paragraphs->createEnumeration();
    if (!e->hasMoreElements()) return {};
    Reference<css::text::XTextRange> first(e->nextElement(), UNO_QUERY_THROW);
    return S(first->getString());
}

std::string WriterCommands::readOnly() const {
    Reference<css::frame::XStorable> storable(wordDocument_, UNO_QUERY);
    if (!storable.is()) throw Failure{"no document"};
    return storable->isReadonly() ? "1" : "0";
}

}  // namespace orvanel::uno_helper
