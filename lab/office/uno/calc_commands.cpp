#include "lab/office/uno/calc_commands.h"

#include <com/sun/star/awt/PosSize.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include "lab/office/helper_protocol.h"
#include "lab/office/table_cells.h"

namespace orvanel::uno_helper {

void CalcCommands::release() {
    workbook_.clear(), sheet_.clear(), opened_.clear(), desktopForCalc_.clear();
}

void CalcCommands::application() {
    Reference<css::frame::XDesktop2> desktop = office_.connect();
    office_.requirePart(orvanel::helper::kSpreadsheetPart);
    desktopForCalc_ = desktop;
}

void CalcCommands::open(const Arguments& arg) { opened_ = Load(calcDesktop(), arg(1)); }

void CalcCommands::makeOpenedActive() {
    // The workbook the last open brought up is the active one.
    if (!opened_.is()) throw Failure{"no active workbook"};
    workbook_.set(opened_, UNO_QUERY);
    if (!workbook_.is()) throw Failure{"not a workbook"};
}

void CalcCommands::holdSheet(const Arguments& arg) {
    needWorkbook();
    Reference<css::sheet::XSpreadsheets> sheets = workbook_->getSheets();
    if (!sheets->hasByName(U(arg(1)))) throw Failure{"no sheet " + arg(1)};
    sheet_.set(sheets->getByName(U(arg(1))), UNO_QUERY_THROW);
}

void CalcCommands::setVisible(const Arguments& arg) {
    Window(Model(workbook_))->setVisible(arg(1) == "1");
}

void CalcCommands::setFullScreen(const Arguments& arg) {
    fullScreen(Model(workbook_), arg(1) == "1");
}

void CalcCommands::activateSheet() {
    if (!sheet_.is()) throw Failure{"no sheet"};
    spreadsheetView()->setActiveSheet(sheet_);
}

void CalcCommands::select(const Arguments& arg) {
    Reference<css::view::XSelectionSupplier> selection(spreadsheetView(), UNO_QUERY_THROW);
    Reference<css::table::XCellRange> range(spreadsheetView()->getActiveSheet(), UNO_QUERY_THROW);
    selection->select(Any(range->getCellRangeByName(U(arg(1)))));
    selectedCell_ = arg(1);
}

void CalcCommands::paste(const Arguments& arg) { pasteTable(arg(1)); }

Reply CalcCommands::cells(const Arguments& arg) const {
    return readCells(std::stoi(arg(1)), std::stoi(arg(2)));
}

Reference<css::frame::XDesktop2> CalcCommands::calcDesktop() const {
    if (!desktopForCalc_.is()) throw Failure{"no spreadsheet application"};
    return desktopForCalc_;
}

void CalcCommands::needWorkbook() const {
    if (!workbook_.is()) throw Failure{"no workbook"};
}

// Leaving full screen puts the window back where it was: without a window manager the
// office alone would leave it one pixel wide.
void CalcCommands::fullScreen(const Reference<css::frame::XModel>& m, bool on) {
    Reference<css::awt::XWindow> w = Window(m);
    if (on) windowBeforeFullScreen_ = w->getPosSize();
    Reference<css::frame::XDispatchProvider> provider(m->getCurrentController()->getFrame(),
                                                      UNO_QUERY_THROW);
    Reference<css::frame::XDispatchHelper> helper =
        css::frame::DispatchHelper::create(office_.remoteContext());
    Sequence<css::beans::PropertyValue> args(1);
    args.getArray()[0] = Property("FullScreen", on);
    helper->executeDispatch(provider, U(".uno:FullScreen"), U(""), 0, args);
    if (!on && windowBeforeFullScreen_.Width > 0) {
        const auto& r = windowBeforeFullScreen_;
        w->setPosSize(r.X, r.Y, r.Width, r.Height, css::awt::PosSize::POSSIZE);
    }
}

Reference<css::sheet::XSpreadsheetView> CalcCommands::spreadsheetView() const {
    needWorkbook();
    Reference<css::frame::XModel> m(workbook_, UNO_QUERY_THROW);
    Reference<css::sheet::XSpreadsheetView> view(m->getCurrentController(), UNO_QUERY);
    if (!view.is()) throw Failure{"no spreadsheet view"};
    return view;
}

// Written cell by cell from our own split: a paste of multi-line text through the office
// would ask for import options in a dialog.
void CalcCommands::pasteTable(const std::string& text) {
    const auto rows = orvanel::SplitTable(text);
    if (rows.empty()) return;
    Reference<css::table::XCellRange> sheet(spreadsheetView()->getActiveSheet(), UNO_QUERY_THROW);
    Reference<css::sheet::XCellRangeAddressable> anchor(sheet->getCellRangeByName(U(selectedCell_)),
                                                        UNO_QUERY_THROW);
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
Reply CalcCommands::readCells(int rows, int cols) const {
    if (!sheet_.is()) throw Failure{"no sheet"};
    Reference<css::table::XCellRange> range(sheet_, UNO_QUERY_THROW);
    Reference<css::sheet::XCellRangeData> data(
        range->getCellRangeByPosition(0, 0, cols - 1, rows - 1), UNO_QUERY_THROW);
    Reply reply = {orvanel::helper::kOk};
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

}  // namespace orvanel::uno_helper
