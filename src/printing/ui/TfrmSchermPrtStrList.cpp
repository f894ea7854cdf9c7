/*
 * Shows composed print pages in a scrolling preview window, with page and document navigation,
 * zoom, printing and PDF export. Each page change renders the current page again through
 * TPainterRenderer at zoom_ percent, then updates the counters and which buttons are enabled.
 * Pages carry a document number, so one preview can hold several documents. The document controls
 * are hidden when all pages share one number, and printing and PDF export cover only the current
 * page's document. While a job runs (bezig_), keys and wheel events get the default handling, and
 * closing only asks the job to stop.
 */
#include "printing/ui/TfrmSchermPrtStrList.h"

#include "foundation/Cp1252.h"
#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogHelp.h"
#include "printing/Afdrukuitvoer.h"
#include "printing/ui/AfdrukBestanden.h"
#include "printing/ui/TPainterRenderer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <filesystem>

namespace vaxito::afdruk {

namespace {

// Pixels per scroll step; also the wheel delta that counts as one step in eventFilter.
constexpr int kScrollStap = 40;

// Wide enough for five digits, so the counters don't resize the panel as numbers grow.
QLabel* Waarde(QWidget* ouder, const char* naam) {
    auto* l = new QLabel(ouder);
    l->setObjectName(QString::fromLatin1(naam));
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    return l;
}

// Also true for a document with no pages, since all_of over an empty range is true.
bool Leeg(const AfdrukDocument& d) {
    return std::all_of(d.paginas.begin(), d.paginas.end(),
                       [](const AfdrukPagina& p) { return p.kop.empty() && p.regels.empty(); });
}

} // namespace

// Example: 100 goes up to 110 and down to 90. Going up from 5, 5 × 1.1 truncates to 5 twice, so
// the +1 gives 6. Going down from 10 gives 9, which is clamped back to 10. The result is always
// within 10..800.
int TfrmSchermPrtStrList::ZoomStap(int procent, bool groter) {
    const double factor = groter ? 1.1 : 0.9;
    int nieuw = static_cast<int>(procent * factor);
    if (nieuw == procent && procent != 100) nieuw = static_cast<int>(nieuw * factor);
    if (groter && nieuw == procent) ++nieuw; // small percentages still grow
    return std::clamp(nieuw, 10, 800);
}

TfrmSchermPrtStrList::TfrmSchermPrtStrList(AfdrukDocument document, QWidget* ouder, std::string map)
    : QDialog(ouder), document_(std::move(document)), map_(std::move(map)) {
    setObjectName(QStringLiteral("TfrmSchermPrtStrList"));
    setWindowTitle(QStringLiteral("Afdrukvoorbeeld op het scherm"));
    VerbindHelp(this, nullptr, QStringLiteral("Afdrukken"));
    auto* vak = new QVBoxLayout(this);
    vak->setContentsMargins(0, 0, 0, 0);
    vak->setSpacing(0);

    scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->verticalScrollBar()->setSingleStep(kScrollStap);
    scroll->horizontalScrollBar()->setSingleStep(kScrollStap);
    // The page image is a label inside the scroll area, and its margin shows dark around the page.
    blad = new QLabel;
    blad->setObjectName(QStringLiteral("blad"));
    blad->setMargin(10);
    blad->setBackgroundRole(QPalette::Dark);
    scroll->setWidget(blad);
    // Filters on the viewport (wheel) and on the scroll area (keys), so the scroll area's own
    // scrolling doesn't handle these events first.
    scroll->viewport()->installEventFilter(this);
    scroll->installEventFilter(this);
    vak->addWidget(scroll, 1);

    auto* paneel = new QWidget(this);
    paneel->setObjectName(QStringLiteral("paneel"));
    paneel->setAutoFillBackground(true);
    auto* rij = new QHBoxLayout(paneel);
    auto* teksten = new QGridLayout;
    huidigePagina = Waarde(paneel, "huidigePagina");
    laatstePagina = Waarde(paneel, "laatstePagina");
    huidigDocument = Waarde(paneel, "huidigDocument");
    laatsteDocument = Waarde(paneel, "laatsteDocument");
    auto* lhp = new QLabel(QStringLiteral("Huidige pagina:"), paneel);
    auto* llp = new QLabel(QStringLiteral("Laatste pagina:"), paneel);
    auto* lhd = new QLabel(QStringLiteral("Huidig document:"), paneel);
    auto* lld = new QLabel(QStringLiteral("Laatste document:"), paneel);
    lhd->setObjectName(QStringLiteral("labelHuidigDocument"));
    lld->setObjectName(QStringLiteral("labelLaatsteDocument"));
    teksten->addWidget(lhp, 0, 0);
    teksten->addWidget(huidigePagina, 0, 1);
    teksten->addWidget(llp, 1, 0);
    teksten->addWidget(laatstePagina, 1, 1);
    teksten->addWidget(lhd, 0, 2);
    teksten->addWidget(huidigDocument, 0, 3);
    teksten->addWidget(lld, 1, 2);
    teksten->addWidget(laatsteDocument, 1, 3);
    rij->addLayout(teksten);

    auto knop = [&](const QString& tekst, const char* naam, const QString& hint = {}) {
        auto* k = new QPushButton(tekst, paneel);
        k->setObjectName(QString::fromLatin1(naam));
        k->setAutoDefault(false);
        // Buttons never take focus, so keys keep reaching the window's handler.
        k->setFocusPolicy(Qt::NoFocus);
        if (!hint.isEmpty()) k->setToolTip(hint);
        rij->addWidget(k);
        return k;
    };
    vorigDoc = knop(QStringLiteral("<<"), "vorigDoc", QStringLiteral("Vorig document"));
    vorige = knop(QStringLiteral("<"), "vorige", QStringLiteral("Vorige pagina"));
    volgende = knop(QStringLiteral(">"), "volgende", QStringLiteral("Volgende pagina"));
    volgendDoc = knop(QStringLiteral(">>"), "volgendDoc", QStringLiteral("Volgend document"));
    for (auto* k : {vorigDoc, vorige, volgende, volgendDoc}) k->setFixedWidth(36);
    rij->addSpacing(12);
    auto* groter = knop(QStringLiteral("+"), "vergroten", QStringLiteral("Vergroten"));
    auto* origineel = knop(QStringLiteral("="), "origineel", QStringLiteral("Originele grootte"));
    auto* kleiner = knop(QStringLiteral("-"), "verkleinen", QStringLiteral("Verkleinen"));
    for (auto* k : {groter, origineel, kleiner}) k->setFixedWidth(28);
    rij->addStretch(1);
    afdrukken = knop(QStringLiteral("&Afdrukken"), "afdrukken");
    pdf = knop(QStringLiteral("&Pdf-bestand"), "pdf");
    InstalleerPdfRenderer(); // the window draws PDF with the same renderer as its pages
    // The PDF button is shown only when a PDF renderer is available.
    pdf->setVisible(KanPdfPrinten());
    auto* sluiten = knop(QStringLiteral("&Sluiten"), "sluiten");
    vak->addWidget(paneel);

    connect(vorige, &QPushButton::clicked, this, [this] { Toon(pagina_ - 1); });
    connect(volgende, &QPushButton::clicked, this, [this] { Toon(pagina_ + 1); });
    connect(vorigDoc, &QPushButton::clicked, this, [this] { NaarDocument(false); });
    connect(volgendDoc, &QPushButton::clicked, this, [this] { NaarDocument(true); });
    connect(groter, &QPushButton::clicked, this, [this] { ZetZoom(ZoomStap(zoom_, true)); });
    connect(kleiner, &QPushButton::clicked, this, [this] { ZetZoom(ZoomStap(zoom_, false)); });
    connect(origineel, &QPushButton::clicked, this, [this] { ZetZoom(100); });
    connect(afdrukken, &QPushButton::clicked, this, &TfrmSchermPrtStrList::Afdrukken);
    connect(pdf, &QPushButton::clicked, this, &TfrmSchermPrtStrList::NaarPdf);
    connect(sluiten, &QPushButton::clicked, this, &QDialog::reject);

    // One document when every page has the first page's document number. With no pages the loop
    // doesn't run and the flag stays true.
    enkelDocument_ = true;
    for (const auto& p : document_.paginas)
        enkelDocument_ = enkelDocument_ && p.document == document_.paginas.front().document;
    for (auto* w : {static_cast<QWidget*>(vorigDoc), static_cast<QWidget*>(volgendDoc),
                    static_cast<QWidget*>(lhd), static_cast<QWidget*>(lld),
                    static_cast<QWidget*>(huidigDocument), static_cast<QWidget*>(laatsteDocument)})
        w->setVisible(!enkelDocument_);
    // The page buttons are hidden for a one-page preview.
    vorige->setVisible(LaatstePagina() > 1);
    volgende->setVisible(LaatstePagina() > 1);
    // Without pages nothing is rendered and the counters stay empty.
    if (!document_.paginas.empty()) Toon(0);

    // The window takes the page's size, within the screen's work area.
    const QRect gebied = (screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 900))
                             .adjusted(15, 15, -15, -15);
    // Adds 40 pixels of slack on each axis plus the panel's height to the label's size hint, which
    // already holds the rendered page.
    const QSize gewenst = blad->sizeHint() + QSize(40, paneel->sizeHint().height() + 40);
    resize(std::min(gewenst.width(), gebied.width()), std::min(gewenst.height(), gebied.height()));
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
}

// The document number of the current page, or 0 when there are no pages.
int TfrmSchermPrtStrList::HuidigDocument() const {
    return document_.paginas.empty()
               ? 0
               : document_.paginas[static_cast<std::size_t>(pagina_)].document;
}

// Clamps the index and renders at zoom_ / 100, so 100 percent is actual size on a 96 dpi screen.
// Then it refreshes the counters and the buttons. The document buttons compare against the first
// and last pages' document numbers. onderaan shows the page's bottom, for scrolling up into the
// previous page.
void TfrmSchermPrtStrList::Toon(int pagina, bool onderaan) {
    if (document_.paginas.empty()) return;
    pagina_ = std::clamp(pagina, 0, LaatstePagina() - 1);
    // A fresh renderer for each call; it refers to document_ and holds no other state.
    const TPainterRenderer renderer(document_);
    blad->setPixmap(QPixmap::fromImage(renderer.Afbeelding(pagina_, zoom_ / 100.0)));
    blad->adjustSize();
    huidigePagina->setText(QString::number(HuidigePagina()));
    laatstePagina->setText(QString::number(LaatstePagina()));
    huidigDocument->setText(QString::number(HuidigDocument()));
    laatsteDocument->setText(QString::number(document_.paginas.back().document));
    vorige->setEnabled(pagina_ > 0);
    volgende->setEnabled(pagina_ < LaatstePagina() - 1);
    vorigDoc->setEnabled(HuidigDocument() > document_.paginas.front().document);
    volgendDoc->setEnabled(HuidigDocument() < document_.paginas.back().document);
    scroll->horizontalScrollBar()->setValue(0);
    scroll->verticalScrollBar()->setValue(onderaan ? scroll->verticalScrollBar()->maximum() : 0);
}

// Renders the current page again at the new size; the scroll position returns to the top left.
void TfrmSchermPrtStrList::ZetZoom(int procent) {
    zoom_ = procent;
    Toon(pagina_);
}

// Jumps to the first page whose document number is one more or one less. If no page has that
// number, it goes to the last or the first page.
void TfrmSchermPrtStrList::NaarDocument(bool volgend) {
    const int doel = HuidigDocument() + (volgend ? 1 : -1);
    for (int i = 0; i < LaatstePagina(); ++i) {
        if (document_.paginas[static_cast<std::size_t>(i)].document == doel) {
            Toon(i);
            return;
        }
    }
    Toon(volgend ? LaatstePagina() - 1 : 0);
}

// Scrolls by stappen steps. When the bar can't move because it is already at the top or bottom, it
// turns to the next page at its top or the previous page at its bottom. Returns true only when the
// bar moved.
bool TfrmSchermPrtStrList::Schuif(int stappen) {
    QScrollBar* balk = scroll->verticalScrollBar();
    const int voor = balk->value();
    balk->setValue(voor + stappen * kScrollStap);
    if (balk->value() != voor) return true;
    if (stappen > 0 && pagina_ < LaatstePagina() - 1) {
        Toon(pagina_ + 1);
    } else if (stappen < 0 && pagina_ > 0) {
        Toon(pagina_ - 1, true);
    }
    return false;
}

bool TfrmSchermPrtStrList::eventFilter(QObject* object, QEvent* event) {
    if (bezig_) return QDialog::eventFilter(object, event);
    if (object == scroll->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // A standard wheel notch of 120 gives 3 steps, negated because wheel-up has a positive
        // delta and scrolls up. Deltas below 40 give 0 steps but are still consumed.
        const int stappen = -delta / kScrollStap;
        if (stappen != 0) Schuif(stappen);
        return true;
    }
    if (object == scroll && event->type() == QEvent::KeyPress) {
        // Keys reaching the scroll area go through the window's handler, and are consumed only if
        // that handler accepted them.
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return event->isAccepted();
    }
    return QDialog::eventFilter(object, event);
}

void TfrmSchermPrtStrList::keyPressEvent(QKeyEvent* e) {
    if (bezig_) {
        QDialog::keyPressEvent(e);
        return;
    }
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // Accepted up front; only the default branch ignores the key, so unhandled keys pass on.
    e->accept();
    switch (e->key()) {
    case Qt::Key_PageUp:
        // Ctrl with Page Up or Page Down moves by document instead of by page.
        ctrl ? NaarDocument(false) : Toon(pagina_ - 1);
        return;
    case Qt::Key_PageDown:
        ctrl ? NaarDocument(true) : Toon(pagina_ + 1);
        return;
    case Qt::Key_Up:
        // Up and Down scroll five steps and can turn the page at either end.
        Schuif(-5);
        return;
    case Qt::Key_Down:
        Schuif(5);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        QScrollBar* balk = scroll->horizontalScrollBar();
        balk->setValue(balk->value() + (e->key() == Qt::Key_Left ? -kScrollStap : kScrollStap));
        return;
    }
    case Qt::Key_Plus:
        ZetZoom(ZoomStap(zoom_, true));
        return;
    case Qt::Key_Minus:
        ZetZoom(ZoomStap(zoom_, false));
        return;
    case Qt::Key_Equal:
        // Shift with = enlarges, as + often shares that key. A plain or keypad = resets to 100.
        ZetZoom(shift && !keypad ? ZoomStap(zoom_, true) : 100);
        return;
    case Qt::Key_Space:
        ZetZoom(100);
        return;
    default:
        e->ignore();
        QDialog::keyPressEvent(e);
    }
}

// Only the output buttons are disabled here; navigation is held off by the bezig_ checks in the
// event handlers.
void TfrmSchermPrtStrList::ZetBezig(bool bezig) {
    bezig_ = bezig;
    afdrukken->setEnabled(!bezig);
    pdf->setEnabled(!bezig);
}

void TfrmSchermPrtStrList::reject() {
    if (bezig_) {
        stopGevraagd_ = true; // the job stops after its current page; then the window may close
        return;
    }
    QDialog::reject();
}

// Prints only the current page's document. The job reports its state through ZetBezig and polls
// stopGevraagd_, which reject sets while the job runs. The page is drawn again afterwards.
void TfrmSchermPrtStrList::Afdrukken() {
    if (bezig_ || document_.paginas.empty()) return;
    const AfdrukDocument deel = Deel(document_, HuidigDocument());
    stopGevraagd_ = false;
    DrukAfOpPrinter(
        deel, QString::fromStdString(Cp1252NaarUtf8(document_.pdfNaam)), this,
        [this](bool bezig) { ZetBezig(bezig); }, [this] { return stopGevraagd_; });
    Toon(pagina_);
}

void TfrmSchermPrtStrList::NaarPdf() {
    if (bezig_ || document_.paginas.empty() || !KanPdfPrinten()) return;
    // The suggested name is pdfNaam or a default, given a .pdf extension unless it already ends in
    // lowercase ".pdf", and placed inside map_ when one is set. Example: "Rapport" becomes
    // "Rapport.pdf". The comparison is case-sensitive.
    std::string naam = document_.pdfNaam.empty() ? std::string("Vaxito2021") : document_.pdfNaam;
    if (naam.size() < 4 || naam.compare(naam.size() - 4, 4, ".pdf") != 0) naam += ".pdf";
    const std::string voorstel =
        map_.empty() ? naam : (std::filesystem::path(map_) / naam).string();
    const auto pad =
        VraagBestand(this, QStringLiteral("Pdf-bestand"), QStringLiteral("Pdf-bestand (*.pdf)"),
                     voorstel, QStringLiteral("pdf"));
    // Cancelling the file dialog writes nothing.
    if (!pad) return;
    // As with printing, only the current page's document is exported.
    SchrijfUitvoer(Deel(document_, HuidigDocument()), kUitvoerPdf, *pad);
    Toon(pagina_);
}

// Shows a message instead of the window when there are no pages, or when no page has any header or
// body lines. exec blocks until the window closes.
void ToonAfdrukvoorbeeld(AfdrukDocument document, QWidget* ouder, std::string map) {
    if (document.paginas.empty() || Leeg(document)) {
        ToonMelding("Er zijn geen gegevens om te tonen");
        return;
    }
    TfrmSchermPrtStrList venster(std::move(document), ouder, std::move(map));
    venster.exec();
}

} // namespace vaxito::afdruk
