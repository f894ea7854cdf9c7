/*
 * Draws composed print pages with QPainter, so the preview image, the printer and PDF output share
 * one drawing path. TekenPagina walks a page's header lines and then its body lines. It parses
 * each line into fields and places them on a grid of character columns and line heights, scaled by
 * punt, the device units per point. Afbeelding, Teken and NaarPdf differ mainly in the device and
 * the punt they pass. Teken begins the painter itself, because each page's layout must be set
 * before begin or before newPage. PdfBytes and ZorgVoorGuiApplicatie let code without a window get
 * PDF bytes, by creating an offscreen QGuiApplication when none exists.
 */
#include "printing/ui/TPainterRenderer.h"

#include "foundation/Cp1252.h"
#include "foundation/Teksten.h"
#include "framework/ui/SchermTekst.h"
#include "printing/Afdrukregel.h"
#include "printing/Afdrukuitvoer.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QRawFont>
#include <QTextLayout>

#include <cstdlib>
#include <memory>

namespace vaxito::afdruk {
namespace {

// The resolved font size in points and the style flags for one field.
struct Stijlmaat {
    double grootte;
    bool vet, cursief, onderstreept;
};

// Picks the size and style for a field, starting from the page size `standaard` in plain style. A
// heading style takes its size and flags from the settings, and GrootVet is the subheading size
// plus 2 in bold. A field's own flags can only add bold, italic or underline to the style, never
// remove them.
Stijlmaat MaatVan(const Veld& v, const AfdrukInstellingen& inst, int standaard, bool kop) {
    auto van = [](const StijlInstelling& s) {
        return Stijlmaat{static_cast<double>(s.grootte), s.vet, s.cursief, s.onderstreept};
    };
    Stijlmaat m{static_cast<double>(standaard), false, false, false};
    switch (v.stijl) {
    case Stijl::GrootVet:
        m = {static_cast<double>(inst.subKop.grootte + 2), true, false, false};
        break;
    case Stijl::Kop1:
        m = van(inst.kop1);
        break;
    case Stijl::Kop2:
        m = van(inst.kop2);
        break;
    case Stijl::SubKop:
        m = van(inst.subKop);
        break;
    case Stijl::PaginaKop:
        m = van(inst.paginaKop);
        break;
    case Stijl::Standaard:
        // Page header lines are in the page-heading style, as in the RTF document's header.
        if (kop) m = van(inst.paginaKop);
        break;
    }
    // Headings keep their proportion to the standard size when a page is set smaller.
    if (v.stijl != Stijl::Standaard || kop) m.grootte += standaard - inst.standaardGrootte;
    m.vet = m.vet || v.vet;
    m.cursief = m.cursief || v.cursief;
    m.onderstreept = m.onderstreept || v.onderstreept;
    return m;
}

// Draws a filler field by the first matching character in its text. '~' gives a rule near the cell
// bottom by lijnSoort: 0 draws nothing, 2 draws it dashed and other values draw it solid. '='
// gives two rules two points apart around the middle, and '-' or '_' one middle rule. Any other
// text is drawn left-aligned. The checks run in that order, so text holding both '~' and '='
// follows the '~' case.
void TekenVuller(QPainter& p, const Veld& v, const QRectF& r, int lijnSoort, double punt) {
    const double y = r.center().y();
    QPen pen(Qt::black);
    pen.setWidthF(0.5 * punt);
    if (v.tekst.find('~') != std::string::npos) {
        if (lijnSoort == 0) return;
        if (lijnSoort == 2) pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        // One point above the cell's bottom edge.
        p.drawLine(QPointF(r.left(), r.bottom() - punt), QPointF(r.right(), r.bottom() - punt));
        return;
    }
    if (v.tekst.find('=') != std::string::npos) {
        p.setPen(pen);
        p.drawLine(QPointF(r.left(), y - punt), QPointF(r.right(), y - punt));
        p.drawLine(QPointF(r.left(), y + punt), QPointF(r.right(), y + punt));
        return;
    }
    if (v.tekst.find('-') != std::string::npos || v.tekst.find('_') != std::string::npos) {
        p.setPen(pen);
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        return;
    }
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, Scherm(v.tekst));
}

// An underline at the typeface's position that skips the descenders of g, j, p and y: the glyphs
// are outlined in white across the line's band and drawn again, so the line never cuts a letter.
void TekenOnderstreping(QPainter& p, const QRectF& vak, int vlaggen, const QString& tekst,
                        const QFont& font) {
    // The rectangle the text actually covers inside the cell under these flags, so the line spans
    // the text and not the whole cell.
    const QRectF getekend = p.boundingRect(vak, vlaggen, tekst);
    const QFontMetricsF maat(font, p.device());
    // Baseline: the top of the drawn text plus the font's ascent measured on this device.
    const double basis = getekend.top() + maat.ascent();
    const double dikte = maat.lineWidth();
    // One line width lower than the typeface puts it, so the white border of the letters' feet on
    // the baseline stays clear of it and only descenders open gaps.
    const double y = basis + maat.underlinePos() + dikte;
    // save and restore keep the pen and the clip set below from reaching the fields drawn later.
    p.save();
    p.setPen(QPen(Qt::black, dikte));
    p.drawLine(QPointF(getekend.left(), y), QPointF(getekend.right(), y));
    // The outlines of the glyphs as laid out on this device, so they cover the drawn text.
    QTextLayout layout(tekst, font, p.device());
    layout.beginLayout();
    const QTextLine regel = layout.createLine();
    layout.endLayout();
    QPainterPath letters;
    // Layout positions are relative to the line's top, so offsetting by basis minus the line's
    // ascent puts each glyph's baseline on basis.
    const QPointF oorsprong(getekend.left(), basis - regel.ascent());
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> posities = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            letters.addPath(raw.pathForGlyph(glyphs[i]).translated(oorsprong + posities[i]));
    }
    // Clips to a band four line widths high around the underline, so the white outline and the
    // refill change only the parts of glyphs that cross the line.
    p.setClipRect(QRectF(getekend.left() - dikte * 2, y - dikte * 2, getekend.width() + dikte * 4,
                         dikte * 4));
    // The white stroke, 1.5 line widths wide, erases the underline beside each crossing glyph.
    // Refilling the glyphs in black then restores the letters over the white.
    p.strokePath(letters, QPen(Qt::white, dikte * 1.5));
    p.fillPath(letters, Qt::black);
    p.restore();
}

} // namespace

// Case and surrounding spaces are ignored when matching, and an empty name gets the sans family.
// Any other name is returned unchanged, with its original case and spaces.
QString TPainterRenderer::Familie(const std::string& lettertype) {
    const std::string t = Kleineletters(Trim(lettertype));
    if (t == "arial" || t == "helvetica" || t == "ms sans serif" || t.empty())
        return QStringLiteral("Liberation Sans");
    if (t == "courier new" || t == "courier") return QStringLiteral("Liberation Mono");
    if (t == "times new roman" || t == "times") return QStringLiteral("Liberation Serif");
    return Scherm(lettertype);
}

void TPainterRenderer::TekenPagina(QPainter& p, int index, double punt) const {
    const AfdrukPagina& pagina = document_.paginas.at(static_cast<std::size_t>(index));
    const AfdrukInstellingen& inst = document_.instellingen;
    const QString familie = Familie(inst.lettertype);
    // Page sizes in points times punt give device units: kolom is one character column and
    // regelHoogte one line.
    const double kolom = pagina.KolomBreedte() * punt;
    const double regelHoogte = pagina.RegelHoogte() * punt;
    const double links = pagina.linkerMarge * kolom;
    // y runs down the page from a top margin counted in lines. Each drawn line moves it down by
    // regelHoogte.
    double y = inst.bovenMarge * regelHoogte;

    auto tekenRegel = [&](const std::string& regel, bool kop) {
        const OntledenRegel r = OntleedRegel(regel);
        // A form feed takes no space on the page.
        if (r.formFeed) return;
        if (r.lageRegel) {
            // A low line moves down two thirds of a line and draws nothing.
            y += regelHoogte * 2 / 3;
            return;
        }
        if (r.dunneLijn) {
            QPen pen(Qt::black);
            pen.setWidthF(0.75 * punt);
            p.setPen(pen);
            const double midden = y + regelHoogte / 2;
            // The thin rule spans the page width, counted in columns, from the left margin.
            p.drawLine(QPointF(links, midden), QPointF(links + pagina.breedte * kolom, midden));
            y += regelHoogte;
            return;
        }
        for (const auto& v : r.velden) {
            // Each field's cell: its column offset and width in character columns, one line high.
            const QRectF vak(links + v.kolom * kolom, y, v.Breedte() * kolom, regelHoogte);
            const Stijlmaat m = MaatVan(v, inst, pagina.grootte, kop);
            QFont font(familie);
            font.setPointSizeF(m.grootte);
            font.setBold(m.vet);
            font.setItalic(m.cursief);
            p.setFont(font);
            p.setPen(Qt::black);
            if (v.kader) {
                QPen pen(Qt::black);
                pen.setWidthF(0.5 * punt);
                p.setPen(pen);
                // The frame reaches a quarter column past the cell on each side, so it stays clear
                // of the text.
                p.drawRect(vak.adjusted(-kolom / 4, 0, kolom / 4, 0));
                p.setPen(Qt::black);
            }
            if (v.uitlijning == Uitlijning::Vuller) {
                TekenVuller(p, v, vak, inst.lijnSoort, punt);
                continue;
            }
            Qt::Alignment u = Qt::AlignVCenter | Qt::AlignLeft;
            // Left-aligned text keeps its leading spaces, which shift it right inside the cell.
            // Right-aligned and centred text is trimmed on both sides, so spaces don't move it.
            std::string tekst = TrimRechts(v.tekst);
            if (v.uitlijning == Uitlijning::Rechts) {
                u = Qt::AlignVCenter | Qt::AlignRight;
                tekst = Trim(v.tekst);
            } else if (v.uitlijning == Uitlijning::Midden) {
                u = Qt::AlignVCenter | Qt::AlignHCenter;
                tekst = Trim(v.tekst);
            }
            // A field of only spaces draws no text and no underline; its frame was already drawn
            // above.
            if (tekst.empty()) continue;
            const int vlaggen = static_cast<int>(u) | Qt::TextDontClip;
            p.drawText(vak, vlaggen, Scherm(tekst));
            // The underline comes after the text because TekenOnderstreping paints the glyph
            // outlines again over the line.
            if (m.onderstreept) TekenOnderstreping(p, vak, vlaggen, Scherm(tekst), font);
        }
        y += regelHoogte;
    };
    // Header lines come first, with the page number filled in by MetPaginanummer, and the body
    // lines continue at the same y.
    for (const auto& k : pagina.kop) tekenRegel(MetPaginanummer(k, pagina.paginanummer), true);
    for (const auto& r : pagina.regels) tekenRegel(r, false);
}

QImage TPainterRenderer::Afbeelding(int index, double zoom) const {
    const AfdrukPagina& pagina = document_.paginas.at(static_cast<std::size_t>(index));
    // Example: zoom 1.0 gives 96 dpi and punt = 96 / 72 ≈ 1.333 pixels per point. At zoom 2.0, a
    // page 595 points wide becomes 1586 pixels after truncation.
    const double dpi = 96.0 * zoom;
    const double punt = dpi / 72.0;
    QImage beeld(static_cast<int>(pagina.PapierBreedte() * punt),
                 static_cast<int>(pagina.PapierHoogte() * punt), QImage::Format_RGB32);
    // The dots per meter carry the dpi, so fonts drawn on this image are sized in points at this
    // resolution.
    beeld.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
    beeld.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
    beeld.fill(Qt::white);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    TekenPagina(p, index, punt);
    return beeld;
}

// Every page is A4 without margins, in its own orientation. The first page's layout is set before
// begin so it applies to page one, and later pages set theirs before newPage. A failure after
// begin ends the painter before returning. With no pages the painter is never begun and the call
// returns true.
bool TPainterRenderer::Teken(QPagedPaintDevice& apparaat, QPainter& p, QString& fout) const {
    for (int i = 0; i < AantalPaginas(); ++i) {
        const AfdrukPagina& pagina = document_.paginas[static_cast<std::size_t>(i)];
        const QPageLayout layout(QPageSize(QPageSize::A4),
                                 pagina.liggend ? QPageLayout::Landscape : QPageLayout::Portrait,
                                 QMarginsF(0, 0, 0, 0));
        if (i == 0) {
            apparaat.setPageLayout(layout);
            if (!p.begin(&apparaat)) {
                fout = "Kan de uitvoer niet openen.";
                return false;
            }
        } else {
            apparaat.setPageLayout(layout);
            if (!apparaat.newPage()) {
                fout = "Kan geen nieuwe pagina beginnen.";
                p.end();
                return false;
            }
        }
        TekenPagina(p, i, apparaat.logicalDpiY() / 72.0);
    }
    if (p.isActive() && !p.end()) {
        fout = "Het afdrukken kon niet worden afgesloten.";
        return false;
    }
    return true;
}

// Full page puts painter coordinates at the paper corner rather than the printable area, matching
// the zero margins set in Teken.
bool TPainterRenderer::NaarPrinter(QPrinter& printer, QString& fout) const {
    QPainter p;
    printer.setFullPage(true);
    return Teken(printer, p, fout);
}

// Writes the PDF into a memory buffer. The inner block closes the writer and the painter before
// the buffer's bytes are copied. With the resolution at 600, Teken scales by about 8.33 device
// units per point. On failure pdf is left untouched and fout holds the message.
bool TPainterRenderer::NaarPdf(std::string& pdf, QString& fout) const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter schrijver(&buffer);
        schrijver.setResolution(600);
        schrijver.setCreator(QStringLiteral("Vaxito 2021"));
        schrijver.setTitle(Scherm(document_.pdfNaam));
        QPainter p;
        if (AantalPaginas() == 0) {
            // An empty job still makes a valid file of one blank page.
            if (!p.begin(&schrijver)) {
                fout = "Kan de uitvoer niet openen.";
                return false;
            }
            p.end();
        } else if (!Teken(schrijver, p, fout)) {
            return false;
        }
    }
    pdf.assign(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size()));
    return true;
}

// Makes sure a GUI application exists for font handling, then renders. On failure the Qt message
// is converted to CP1252 for the caller.
bool PdfBytes(const AfdrukDocument& document, std::string& pdf, std::string& fout) {
    ZorgVoorGuiApplicatie();
    QString f;
    if (!TPainterRenderer(document).NaarPdf(pdf, f)) {
        fout = Utf8NaarCp1252(f.toStdString());
        return false;
    }
    return true;
}

void InstalleerPdfRenderer() {
    // Registers PdfBytes as the print layer's PDF renderer.
    ZetPdfRenderer(&PdfBytes);
}

namespace {

QtMessageHandler vorigeHandler = nullptr;

// Without a desktop session Qt notes that it has no runtime folder; drawing pages needs none, so
// the command line does not pass that note on.
void Meldingen(QtMsgType soort, const QMessageLogContext& context, const QString& tekst) {
    if (soort == QtWarningMsg &&
        tekst.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (vorigeHandler != nullptr) vorigeHandler(soort, context, tekst);
}

} // namespace

// Does nothing when any Qt application object already exists. Otherwise it installs the message
// filter and selects the offscreen platform before the application is built, since the platform is
// read at construction. It then creates a QGuiApplication that lives until the program exits. argc
// and argv are static because Qt keeps references to them for the application's lifetime.
void ZorgVoorGuiApplicatie() {
    if (QCoreApplication::instance() != nullptr) return;
    vorigeHandler = qInstallMessageHandler(&Meldingen);
    // The command line and the tests never show a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char naam[] = "vaxito";
    static char* argv[] = {naam, nullptr};
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace vaxito::afdruk
