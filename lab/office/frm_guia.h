// The guides' window: a PDF guide of the data folder shown by the lab itself, the same way on
// every machine whatever the desktop's program for PDF, with page navigation, zoom, search and
// print; the desktop's program stays one click away. A tool window of the lab: it stays above it.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfSearchModel>
#include <QPdfView>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>
#include <functional>

class QPrinter;

namespace orvanel {

class frmGuia : public QWidget {
  public:
    // Hands the shown guide to the desktop's program for it.
    using OpenWithDesktop = std::function<void(const QString& path)>;
    // Asks where and how to print (the print dialog); false when the user cancels.
    using ChoosePrinter = std::function<bool(QPrinter& printer, QWidget* owner)>;

    frmGuia(QWidget* owner, OpenWithDesktop openWithDesktop);

    // Shows the guide from its first page, fitted to the window's width, under the menu item's
    // caption; false (and nothing changes) when the file is no PDF that can be read.
    bool Open(const QString& path, const QString& caption);
    QString path() const { return path_; }
    int currentPage() const;  // from 0
    int pageCount() const { return document_->pageCount(); }
    // Search hits found so far; the search goes on page after page while the lab runs.
    int hitCount() const;
    // The printed pages, each fitted to the printer's page; false when the printer refuses.
    bool PrintTo(QPrinter& printer);

    ChoosePrinter choosePrinter;

    QPdfView* pdfGuia;
    QToolButton* cmdAnterior;
    QToolButton* cmdSeguent;
    QSpinBox* txtPagina;
    QLabel* lblPagines;
    QToolButton* cmdReduir;
    QToolButton* cmdAmpliar;
    QComboBox* cboZoom;
    QLineEdit* txtCercar;
    QToolButton* cmdCercaAnterior;
    QToolButton* cmdCercaSeguent;
    QLabel* lblCerca;
    QToolButton* cmdImprimir;
    QPushButton* cmdSistema;

    void cmdAnterior_Click();
    void cmdSeguent_Click();
    void txtPagina_Change(int page);
    void cmdReduir_Click();
    void cmdAmpliar_Click();
    void cboZoom_Click(int index);
    void txtCercar_Change(const QString& text);
    void cmdCercaSeguent_Click();
    void cmdCercaAnterior_Click();
    void cmdImprimir_Click();
    void cmdSistema_Click();

  private:
    void ConnectHandlers();
    void GoToPage(int page);
    void ShowPage(int page);
    void ShowHits();
    void GoToHit(int index);
    // The zoom the view shows now, also while it fits the page to the window.
    double EffectiveZoom() const;
    void SetZoom(double factor);

    QPdfDocument* document_;
    QPdfSearchModel* search_;
    OpenWithDesktop openWithDesktop_;
    QString path_;
    int hit_ = -1;
};

}  // namespace orvanel
