// Handlers of the documents, office and help commands. What reaches outside the lab goes
// through OfficeServices; office calls run on the office worker and report back here.
#include <QApplication>
#include <QDir>

#include "lab/office/office_commands.h"
#include "lab/office/table_files.h"
#include "lab/window/vimbel.h"
#include "platform/data_folder.h"
#include "platform/window.h"

namespace orvanel {

void Vimbel::SetOfficeServices(OfficeServices services) {
    office_ = std::make_unique<OfficeSession>(std::move(services));
}

OfficeServices& Vimbel::Office() {
    if (!office_) office_ = std::make_unique<OfficeSession>(DefaultOfficeServices());
    return office_->services;
}

bool Vimbel::OfficeIdle() const {
    return !office_ || !office_->services.worker || office_->services.worker->idle();
}

void Vimbel::ReportOfficeFailure() { Office().showMessage(this, OfficeFailureText()); }

// While a job runs the pointer is the busy one; the arrow is back before any message shows.
void Vimbel::PostOfficeJob(std::function<bool()> job, std::function<void(bool)> done) {
    OfficeServices& services = Office();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ++office_->busyPointers;
    services.worker->post(this, std::move(job), [this, done = std::move(done)](bool ok) {
        --office_->busyPointers;
        QApplication::restoreOverrideCursor();
        done(ok);
    });
}

// A document the office cannot read would make it ask the user (on a screen, in a box of its
// own that holds the command and every later one until it is closed): refused here at once.
void Vimbel::RunOfficeCommand(const std::string& document, std::function<bool()> command) {
    if (!ReadableFile(document)) {
        ReportOfficeFailure();
        return;
    }
    PostOfficeJob(command, [this, command](bool ok) {
        if (!ok) ReportOfficeCommandFailure(command);
    });
}

// An office that did not answer in time would hold every later command as long: the student
// may have it ended, and the command runs again on a new one.
void Vimbel::ReportOfficeCommandFailure(std::function<bool()> command) {
    const OfficeServices& services = Office();
    // A part of the suite that is not installed: the message says which, and who can help.
    const OfficePart missing = services.officeMissing ? services.officeMissing() : OfficePart::None;
    if (missing != OfficePart::None) {
        services.showMessage(this, OfficeFailureText(missing));
        return;
    }
    if (!services.officeUnanswered || !services.officeUnanswered() || !services.ask ||
        !services.endUnansweredOffice) {
        ReportOfficeFailure();
        return;
    }
    const QString question = QString::fromUtf8(kFailureMessage) + QStringLiteral("\n\n") +
                             QString::fromUtf8(kOfficeNotAnswering);
    if (!services.ask(this, question)) return;
    PostOfficeJob([end = services.endUnansweredOffice, command] { return end() && command(); },
                  [this, command](bool ok) {
                      if (!ok) ReportOfficeCommandFailure(command);
                  });
}

void Vimbel::ExportToWorkbook(const char* workbook) {
    const std::string text = TableText(state.table);
    // A clipboard that will not take the table is reported like the office's own failures.
    if (!Office().setClipboardText(QString::fromStdString(text))) {
        ReportOfficeFailure();
        return;
    }
    const std::string path = LabFolder() + "Arxius_models/" + workbook;
    std::shared_ptr<SpreadsheetApp> app = Office().spreadsheet;
    RunOfficeCommand(path, [app, path, text] { return ExportTable(*app, path, text); });
}

void Vimbel::ArxiuExcelPos_Click() { ExportToWorkbook("Dadespos.xls"); }
void Vimbel::ArxiuExcelVel_Click() { ExportToWorkbook("Dadesvel.xls"); }
void Vimbel::ArxiuExcelPV_Click() { ExportToWorkbook("DadesPV.xls"); }
void Vimbel::ArxiuExcelPT_Click() { ExportToWorkbook("DadesPT.xls"); }

void Vimbel::ArxiuInformExem_Click() {
    const std::string path = LabFolder() + "Arxius_models/InformExemGas.doc";
    std::shared_ptr<WordProcessor> word = Office().wordProcessor;
    RunOfficeCommand(path, [word, path] { return OpenReportExample(*word, path); });
}

void Vimbel::ArxiuInformFitxa_Click() {
    const std::string title = kLabTitle;
    if (!Office().setClipboardText(QString::fromUtf8(kLabTitle))) {
        ReportOfficeFailure();
        return;
    }
    const std::string path = LabFolder() + "Arxius_models/InformFitxa.doc";
    std::shared_ptr<WordProcessor> word = Office().wordProcessor;
    RunOfficeCommand(path, [word, path, title] { return OpenReportForm(*word, path, title); });
}

// The check for a program that opens the file runs off this thread; the opening itself is
// handed to the desktop from here. When none opens it, the office suite is asked whether it
// lacks the part that would.
void Vimbel::OpenGuide(const QString& path) {
    auto canOpen = Office().shellCanOpen;
    auto lacks = Office().officeLacks;
    const OfficePart part = SuitePartFor(path);
    auto missing = std::make_shared<OfficePart>(OfficePart::None);
    PostOfficeJob(
        [canOpen, lacks, part, path, missing] {
            if (canOpen(path)) return true;
            if (part != OfficePart::None && lacks && lacks(part)) *missing = part;
            return false;
        },
        [this, path, missing](bool ok) {
            if (!ok || !Office().shellOpen(path)) {
                Office().showMessage(this, OfficeFailureText(*missing));
            }
        });
}

void Vimbel::ArxiuText_Click() {
    if (!Office().setClipboardText(QString::fromStdString(TableText(state.table)))) {
        ReportOfficeFailure();
        return;
    }
    // The shipped notes file is shared by every user and may be read-only: each user writes in
    // a copy of their own, which the next lesson finds again.
    const QString notes = UserNotesFile(Office().documentsFolder,
                                        DataFile(Program::Lab, QStringLiteral("Dades.txt")));
    if (notes.isEmpty()) {
        ReportOfficeFailure();
        return;
    }
    OpenGuide(notes);
}

void Vimbel::FinPre_Click() { OpenGuide(DataFile(Program::Lab, QStringLiteral("T_Gas.pps"))); }
void Vimbel::FinTeo_Click() { OpenGuide(DataFile(Program::Lab, QStringLiteral("T_Gas.pdf"))); }
void Vimbel::FinProp_Click() { OpenGuide(DataFile(Program::Lab, QStringLiteral("P_Gas.pdf"))); }
void Vimbel::FinGuia_Click() { OpenGuide(DataFile(Program::Lab, QStringLiteral("G_Gas.pdf"))); }

void Vimbel::FinVelocitats_Click() {
    if (!speedWindow_) speedWindow_ = new frmVelocitats(this, model, state, model.screenScale);
    ShowInFront(speedWindow_);
}

// The table goes to a file of the user's choosing; a file that cannot be written is reported
// like an office failure, or with the reason the save gives, and the table stays as it is.
void Vimbel::ArxiuDesar_Click() {
    const auto choose = Office().chooseSaveFile ? Office().chooseSaveFile : ChooseTableFile;
    // The dialog opens in the documents folder, or the home folder when there is none yet.
    const QString documents = Office().documentsFolder;
    const QString path = choose(
        this, QDir(documents).exists() && !documents.isEmpty() ? documents : QDir::homePath());
    if (path.isEmpty()) return;
    const TableSave save = SaveTable(path, TableCells(state.table));
    if (save) return;
    if (save.refusal.isEmpty()) {
        ReportOfficeFailure();
    } else {
        Office().showMessage(this, save.refusal);
    }
}

// Ends the lab without questions; documents opened in the office stay open there.
void Vimbel::ArxiuSortir_Click() { QApplication::exit(0); }

void Vimbel::mnuAjuda_Click() {
    if (!helpWindow_) helpWindow_ = new frmAjuda(this, model.screenScale);
    ShowInFront(helpWindow_);
}

}  // namespace orvanel
