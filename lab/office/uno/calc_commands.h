// The spreadsheet's requests: its application, the workbook the last open brought up, the
// active workbook and its sheet, and what the lab does with them.
#pragma once

#include <com/sun/star/awt/Rectangle.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <string>

#include "lab/office/uno/office_connection.h"
#include "lab/office/uno/uno_support.h"

namespace orvanel::uno_helper {

class CalcCommands {
  public:
    explicit CalcCommands(OfficeConnection& office) : office_(office) {}

    void release();
    void application();
    void open(const Arguments& arg);
    void makeOpenedActive();
    void holdSheet(const Arguments& arg);
    void setVisible(const Arguments& arg);
    void setFullScreen(const Arguments& arg);
    void activateSheet();
    void select(const Arguments& arg);
    void paste(const Arguments& arg);
    Reply cells(const Arguments& arg) const;

  private:
    Reference<css::frame::XDesktop2> calcDesktop() const;
    void needWorkbook() const;
    void fullScreen(const Reference<css::frame::XModel>& m, bool on);
    Reference<css::sheet::XSpreadsheetView> spreadsheetView() const;
    void pasteTable(const std::string& text);
    Reply readCells(int rows, int cols) const;

    OfficeConnection& office_;
    Reference<css::frame::XDesktop2> desktopForCalc_;
    Reference<css::lang::XComponent> opened_;
    Reference<css::sheet::XSpreadsheetDocument> workbook_;
    Reference<css::sheet::XSpreadsheet> sheet_;
    std::string selectedCell_ = "A1";
    css::awt::Rectangle windowBeforeFullScreen_;
};

}  // namespace orvanel::uno_helper
