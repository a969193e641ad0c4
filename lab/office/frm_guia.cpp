#include "lab/office/frm_guia.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPdfPageNavigator>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "lab/captions.h"

namespace orvanel {
namespace {

using namespace captions::guide;

QString Text(const char* text) { return QString::fromUtf8(text); }

// The zoom steps of the + and − buttons and the list, as factors of the page's printed size.
constexpr std::array<double, 9> kZooms = {0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4};
constexpr int kFirstPercent = 2;  // list entries before the percentages: the two fits
// Printed pages are rendered at most at this resolution: enough for text, and an A4 page at
// 600 dpi would take 140 MB.
constexpr int kPrintDpi = 300;

template <typename W>
W* Named(W* widget, const char* name, const char* accessible) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(Text(accessible));
    widget->setToolTip(Text(accessible));
    return widget;
}

}  // namespace

frmGuia::frmGuia(QWidget* owner, OpenWithDesktop openWithDesktop)
    : QWidget(owner, Qt::Tool), openWithDesktop_(std::move(openWithDesktop)) {
    setObjectName(QStringLiteral("frmGuia"));
    setAttribute(Qt::WA_DeleteOnClose);
    document_ = new QPdfDocument(this);
    search_ = new QPdfSearchModel(this);
    search_->setDocument(document_);
    choosePrinter = [](QPrinter& printer, QWidget* parent) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };

    cmdAnterior = Named(new QToolButton(this), "cmdAnterior", kAnteriorNom);
    cmdAnterior->setText(Text(kAnterior));
    cmdSeguent = Named(new QToolButton(this), "cmdSeguent", kSeguentNom);
    cmdSeguent->setText(Text(kSeguent));
    txtPagina = Named(new QSpinBox(this), "txtPagina", kPaginaNom);
    txtPagina->setToolTip(QString());
    lblPagines = Named(new QLabel(this), "lblPagines", kPaginesNom);
    lblPagines->setToolTip(QString());
    cmdReduir = Named(new QToolButton(this), "cmdReduir", kReduirNom);
    cmdReduir->setText(Text(kReduir));
    cboZoom = Named(new QComboBox(this), "cboZoom", kZoomNom);
    cboZoom->addItem(Text(kAmplada));
    cboZoom->addItem(Text(kSencera));
    for (const double zoom : kZooms)
        cboZoom->addItem(Text(kPercent).arg(static_cast<int>(std::lround(zoom * 100))));
    cmdAmpliar = Named(new QToolButton(this), "cmdAmpliar", kAmpliarNom);
    cmdAmpliar->setText(Text(kAmpliar));
    txtCercar = Named(new QLineEdit(this), "txtCercar", kCercarNom);
    txtCercar->setPlaceholderText(Text(kCercar));
    txtCercar->setClearButtonEnabled(true);
    txtCercar->setMinimumWidth(txtCercar->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 12);
    cmdCercaAnterior = Named(new QToolButton(this), "cmdCercaAnterior", kCercaAnteriorNom);
    cmdCercaAnterior->setText(Text(kCercaAnterior));
    cmdCercaSeguent = Named(new QToolButton(this), "cmdCercaSeguent", kCercaSeguentNom);
    cmdCercaSeguent->setText(Text(kCercaSeguent));
    lblCerca = Named(new QLabel(this), "lblCerca", kCercaNom);
    lblCerca->setToolTip(QString());
    cmdImprimir = Named(new QToolButton(this), "cmdImprimir", kImprimirNom);
    cmdImprimir->setText(Text(kImprimir));
    cmdSistema = Named(new QPushButton(this), "cmdSistema", kSistemaNom);
    cmdSistema->setText(Text(kSistema));
    cmdSistema->setToolTip(QString());
    pdfGuia = Named(new QPdfView(this), "pdfGuia", kDocumentNom);
    pdfGuia->setToolTip(QString());
    pdfGuia->setDocument(document_);
    pdfGuia->setPageMode(QPdfView::PageMode::MultiPage);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // Newer Qt marks the hits on the pages.
    pdfGuia->setSearchModel(search_);
#endif

    auto* bar = new QHBoxLayout;
    bar->addWidget(cmdAnterior);
    bar->addWidget(txtPagina);
    bar->addWidget(lblPagines);
    bar->addWidget(cmdSeguent);
    bar->addSpacing(12);
    bar->addWidget(cmdReduir);
    bar->addWidget(cboZoom);
    bar->addWidget(cmdAmpliar);
    bar->addSpacing(12);
    bar->addWidget(txtCercar, 1);
    bar->addWidget(cmdCercaAnterior);
    bar->addWidget(cmdCercaSeguent);
    bar->addWidget(lblCerca);
    bar->addSpacing(12);
    bar->addWidget(cmdImprimir);
    bar->addWidget(cmdSistema);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(pdfGuia, 1);

    // Room for the controls and a page's width, most of the screen's height, over the middle
    // of the lab.
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(area.width(), std::max(900, layout->minimumSize().width())),
           area.height() * 9 / 10);
    move(area.center() - rect().center());
    ConnectHandlers();
}

void frmGuia::ConnectHandlers() {
    connect(cmdAnterior, &QToolButton::clicked, this, &frmGuia::cmdAnterior_Click);
    connect(cmdSeguent, &QToolButton::clicked, this, &frmGuia::cmdSeguent_Click);
    connect(txtPagina, &QSpinBox::valueChanged, this, &frmGuia::txtPagina_Change);
    connect(cmdReduir, &QToolButton::clicked, this, &frmGuia::cmdReduir_Click);
    connect(cmdAmpliar, &QToolButton::clicked, this, &frmGuia::cmdAmpliar_Click);
    connect(cboZoom, &QComboBox::activated, this, &frmGuia::cboZoom_Click);
    connect(txtCercar, &QLineEdit::textChanged, this, &frmGuia::txtCercar_Change);
    connect(txtCercar, &QLineEdit::returnPressed, this, &frmGuia::cmdCercaSeguent_Click);
    connect(cmdCercaSeguent, &QToolButton::clicked, this, &frmGuia::cmdCercaSeguent_Click);
    connect(cmdCercaAnterior, &QToolButton::clicked, this, &frmGuia::cmdCercaAnterior_Click);
    connect(cmdImprimir, &QToolButton::clicked, this, &frmGuia::cmdImprimir_Click);
    connect(cmdSistema, &QPushButton::clicked, this, &frmGuia::cmdSistema_Click);
    connect(pdfGuia->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            &frmGuia::ShowPage);
    // The search fills its hits page by page.
    connect(search_, &QAbstractItemModel::rowsInserted, this, &frmGuia::ShowHits);
    connect(search_, &QAbstractItemModel::modelReset, this, &frmGuia::ShowHits);
    const std::pair<QKeySequence, void (frmGuia::*)()> keys[] = {
        {QKeySequence::ZoomIn, &frmGuia::cmdAmpliar_Click},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), &frmGuia::cmdAmpliar_Click},
        {QKeySequence::ZoomOut, &frmGuia::cmdReduir_Click},
        {QKeySequence::Print, &frmGuia::cmdImprimir_Click},
        {QKeySequence::FindNext, &frmGuia::cmdCercaSeguent_Click},
        {QKeySequence::FindPrevious, &frmGuia::cmdCercaAnterior_Click},
    };
    for (const auto& [key, handler] : keys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, handler);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, txtCercar,
            [this] { txtCercar->setFocus(Qt::ShortcutFocusReason); });
}

bool frmGuia::Open(const QString& path, const QString& caption) {
    auto* loaded = new QPdfDocument(this);
    if (loaded->load(path) != QPdfDocument::Error::None || loaded->pageCount() < 1) {
        delete loaded;
        return false;
    }
    search_->setDocument(loaded);
    pdfGuia->setDocument(loaded);
    delete document_;
    document_ = loaded;
    path_ = path;
    setWindowTitle(Text(kTitol).arg(caption, QFileInfo(path).fileName()));
    txtPagina->setRange(1, pageCount());
    lblPagines->setText(Text(kPagines).arg(pageCount()));
    pdfGuia->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    cboZoom->setCurrentIndex(0);
    GoToPage(0);
    ShowPage(0);
    txtCercar_Change(txtCercar->text());
    return true;
}

int frmGuia::currentPage() const { return pdfGuia->pageNavigator()->currentPage(); }

int frmGuia::hitCount() const { return search_->rowCount(QModelIndex()); }

void frmGuia::GoToPage(int page) {
    pdfGuia->pageNavigator()->jump(std::clamp(page, 0, pageCount() - 1), QPointF());
}

void frmGuia::ShowPage(int page) {
    const QSignalBlocker quiet(txtPagina);
    txtPagina->setValue(page + 1);
    cmdAnterior->setEnabled(page > 0);
    cmdSeguent->setEnabled(page + 1 < pageCount());
}

void frmGuia::cmdAnterior_Click() { GoToPage(currentPage() - 1); }
void frmGuia::cmdSeguent_Click() { GoToPage(currentPage() + 1); }
void frmGuia::txtPagina_Change(int page) { GoToPage(page - 1); }

double frmGuia::EffectiveZoom() const {
    if (pdfGuia->zoomMode() == QPdfView::ZoomMode::Custom) return pdfGuia->zoomFactor();
    // A fitted page: its shown width (or height) against its size at zoom 1, a point being
    // 1/72 inch on the screen.
    const QSizeF points = document_->pagePointSize(currentPage()) * (pdfGuia->logicalDpiX() / 72.0);
    const QMargins m = pdfGuia->documentMargins();
    const QSize room = pdfGuia->viewport()->size().shrunkBy(m);
    if (points.isEmpty()) return 1;
    const double width = room.width() / points.width();
    if (pdfGuia->zoomMode() == QPdfView::ZoomMode::FitToWidth) return width;
    return std::min(width, room.height() / points.height());
}

void frmGuia::SetZoom(double factor) {
    pdfGuia->setZoomMode(QPdfView::ZoomMode::Custom);
    pdfGuia->setZoomFactor(factor);
    const auto at = std::find(kZooms.begin(), kZooms.end(), factor);
    cboZoom->setCurrentIndex(kFirstPercent + static_cast<int>(at - kZooms.begin()));
}

void frmGuia::cmdAmpliar_Click() {
    const double now = EffectiveZoom();
    const auto next = std::upper_bound(kZooms.begin(), kZooms.end(), now * 1.001);
    SetZoom(next == kZooms.end() ? kZooms.back() : *next);
}

void frmGuia::cmdReduir_Click() {
    const double now = EffectiveZoom();
    const auto below = std::lower_bound(kZooms.begin(), kZooms.end(), now * 0.999);
    SetZoom(below == kZooms.begin() ? kZooms.front() : *(below - 1));
}

void frmGuia::cboZoom_Click(int index) {
    if (index == 0) {
        pdfGuia->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    } else if (index == 1) {
        pdfGuia->setZoomMode(QPdfView::ZoomMode::FitInView);
    } else if (index >= kFirstPercent) {
        SetZoom(kZooms[static_cast<std::size_t>(index - kFirstPercent)]);
    }
}

void frmGuia::txtCercar_Change(const QString& text) {
    hit_ = -1;
    search_->setSearchString(text);
    ShowHits();
}

void frmGuia::ShowHits() {
    const int hits = hitCount();
    cmdCercaSeguent->setEnabled(hits > 0);
    cmdCercaAnterior->setEnabled(hits > 0);
    if (txtCercar->text().isEmpty()) {
        lblCerca->clear();
    } else if (hit_ >= 0) {
        lblCerca->setText(Text(kCoincidenciaDe).arg(hit_ + 1).arg(hits));
    } else {
        lblCerca->setText(hits == 0   ? Text(kCapCoincidencia)
                          : hits == 1 ? Text(kUnaCoincidencia)
                                      : Text(kCoincidencies).arg(hits));
    }
}

void frmGuia::GoToHit(int index) {
    const int hits = hitCount();
    if (hits == 0) return;
    hit_ = (index % hits + hits) % hits;
    const QPdfLink hit = search_->resultAtIndex(hit_);
    pdfGuia->pageNavigator()->jump(hit.page(), hit.location());
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    pdfGuia->setCurrentSearchResultIndex(hit_);
#endif
    ShowHits();
}

void frmGuia::cmdCercaSeguent_Click() { GoToHit(hit_ + 1); }
void frmGuia::cmdCercaAnterior_Click() { GoToHit(hit_ < 0 ? -1 : hit_ - 1); }

bool frmGuia::PrintTo(QPrinter& printer) {
    const int count = pageCount();
    int first = 0, last = count - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = std::min(printer.toPage() > 0 ? printer.toPage() - 1 : last, last);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = currentPage();
    }
    QPainter painter;
    if (first > last || !painter.begin(&printer)) return false;
    const QRect paper = printer.pageLayout().paintRectPixels(printer.resolution());
    const double dpi = std::min(printer.resolution(), kPrintDpi);
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage()) return false;
        const QSizeF points = document_->pagePointSize(page);
        const QImage image = document_->render(page, (points * dpi / 72.0).toSize());
        // Fitted to the paper, centred, keeping the page's shape.
        QSizeF shown = points.scaled(QSizeF(paper.size()), Qt::KeepAspectRatio);
        const QRectF target(
            QPointF((paper.width() - shown.width()) / 2, (paper.height() - shown.height()) / 2),
            shown);
        painter.drawImage(target, image);
    }
    return painter.end();
}

void frmGuia::cmdImprimir_Click() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(path_).completeBaseName());
    printer.setFromTo(1, pageCount());
    if (choosePrinter && choosePrinter(printer, this)) PrintTo(printer);
}

void frmGuia::cmdSistema_Click() {
    if (openWithDesktop_) openWithDesktop_(path_);
}

}  // namespace orvanel
