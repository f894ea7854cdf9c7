/*
 * Provides the steps the print windows share. VraagBestand returns a chosen path in Cp1252.
 * SchrijfUitvoer asks before overwriting a file, builds the file's bytes and writes them.
 * TekenInStappen draws pages onto a paged device one at a time and calls a callback after each
 * page; DrukAfOpPrinter drives it with an event-pumping callback that also checks for a stop. Deel
 * picks the pages of one job, and LijstDocument turns a plain list into pages. Paths and messages
 * stay in Cp1252 and are converted to UTF-8 only where Qt needs them.
 */
#include "printing/ui/AfdrukBestanden.h"

#include "foundation/Cp1252.h"
#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "printing/Afdrukregel.h"
#include "printing/Afdrukuitvoer.h"
#include "printing/ui/TPainterRenderer.h"

#include <QApplication>
#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

#include <filesystem>

namespace vaxito::afdruk {

namespace fs = std::filesystem;

std::optional<std::string> VraagBestand(QWidget* ouder, const QString& titel, const QString& filter,
                                        const std::string& voorstel, const QString& extensie) {
    // The proposed path is held in Cp1252, so it is converted for Qt here and the chosen path is
    // converted back on return.
    QFileDialog dlg(ouder, titel, QString::fromStdString(Cp1252NaarUtf8(voorstel)), filter);
    dlg.setObjectName(QStringLiteral("BestandKiezer"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(extensie);
    // The program asks its own question before a file is replaced.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    // A cancel, or an accept with no file selected, gives nullopt; when several files are
    // selected, only the first one is used.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return Utf8NaarCp1252(dlg.selectedFiles().constFirst().toStdString());
}

bool SchrijfUitvoer(const AfdrukDocument& document, int uitvoer, const std::string& pad) {
    std::error_code ec;
    // With the error_code overload, a failing existence check counts as "not there" instead of
    // throwing, and any real problem then surfaces when the file is written.
    if (fs::exists(pad, ec)) {
        const std::string vraag =
            uitvoer == kUitvoerPdf
                ? "Het Pdf-bestand is al aanwezig: \r\n" + pad +
                      "\r\nWilt u dit bestand overschrijven? "
                : std::string("Het ") +
                      (uitvoer == kUitvoerTekst ? "tekstbestand" : "editor bestand") +
                      " is al aanwezig: \r\n" + pad + "\r\nWilt u dit bestand overschrijven? ";
        // Any answer other than Yes abandons the write and returns false, so no file is touched.
        if (ToonMelding(vraag, MeldingSoort::Bevestiging, kJa | kNee) != mrYes) return false;
    }
    std::string bytes, fout;
    // The whole file is built in memory before it is opened, so a conversion error is reported
    // without the file being opened.
    if (!NaarBytes(document, uitvoer, bytes, fout)) {
        ErrorMessage(fout, 0);
        return false;
    }
    if (!SchrijfAfdrukBestand(pad, bytes, fout)) {
        if (uitvoer == kUitvoerPdf)
            ErrorMessage("Kon bestaand bestand niet vervangen:\r\n" + pad + "\r\n" + fout, 0);
        else
            ErrorMessage(std::string("Fout bij openen ") +
                             (uitvoer == kUitvoerTekst ? "tekstbestand" : "editor bestand") +
                             "\r\n" + fout,
                         0);
        return false;
    }
    return true;
}

bool TekenInStappen(const AfdrukDocument& document, QPagedPaintDevice& apparaat,
                    const std::function<bool(int klaar, int totaal)>& tussendoor, QString& fout,
                    bool& gestopt) {
    gestopt = false;
    const TPainterRenderer renderer(document);
    // This count is used as the index into document.paginas below, so the renderer must not count
    // more pages than the document holds.
    const int totaal = renderer.AantalPaginas();
    QPainter p;
    for (int i = 0; i < totaal; ++i) {
        const AfdrukPagina& pagina = document.paginas[static_cast<std::size_t>(i)];
        // The layout is set before each page is started, because pages may switch between portrait
        // and landscape; the zero margins go with the full-page printer setup.
        apparaat.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4),
                        pagina.liggend ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(0, 0, 0, 0)));
        // The first page is started by begin(), which opens the device; every later page needs
        // newPage().
        if (i == 0 ? !p.begin(&apparaat) : !apparaat.newPage()) {
            fout = i == 0 ? QStringLiteral("Kan de uitvoer niet openen.")
                          : QStringLiteral("Kan geen nieuwe pagina beginnen.");
            // On failure the painter is ended if it was opened, so the device is not left in
            // mid-job.
            if (p.isActive()) p.end();
            return false;
        }
        // The renderer gets device dots per 1/72 inch, for example 600 / 72 ≈ 8.33 at 600 dpi.
        renderer.TekenPagina(p, i, apparaat.logicalDpiY() / 72.0);
        // After the third of ten pages the callback gets (3, 10). A false answer stops the loop
        // after a page that has already been drawn.
        if (tussendoor && !tussendoor(i + 1, totaal)) {
            gestopt = true;
            break;
        }
    }
    // A failing end() counts as an error only when the job was not stopped; a stopped job returns
    // true with gestopt set.
    if (p.isActive() && !p.end() && !gestopt) {
        fout = QStringLiteral("Het afdrukken kon niet worden afgesloten.");
        return false;
    }
    return true;
}

// Pages keep their order and their own page numbers from the full document; an unknown job number
// gives a document with no pages.
AfdrukDocument Deel(const AfdrukDocument& document, int documentNummer) {
    AfdrukDocument deel;
    deel.instellingen = document.instellingen;
    deel.pdfNaam = document.pdfNaam;
    for (const auto& p : document.paginas)
        if (p.document == documentNummer) deel.paginas.push_back(p);
    return deel;
}

AfdrukDocument LijstDocument(const std::vector<std::string>& regels, const std::string& lettertype,
                             int grootte, const std::vector<int>& kolommen, bool liggend) {
    AfdrukDocument doc;
    doc.instellingen.lettertype = lettertype;
    // Numbers each new page by its position, starting at 1. Landscape pages also get the wider
    // width and a left margin.
    auto nieuw = [&] {
        AfdrukPagina p;
        p.paginanummer = static_cast<int>(doc.paginas.size()) + 1;
        p.grootte = grootte;
        p.liggend = liggend;
        if (liggend) {
            p.breedte = kBreedteLiggend;
            p.linkerMarge = 3;
        }
        doc.paginas.push_back(p);
    };
    // A first page always exists, so even an empty list gives one blank page and back() is always
    // valid.
    nieuw();
    for (const auto& r : regels) {
        // The "~~~" line only starts a page and is not kept as text.
        if (r == "~~~") {
            nieuw();
            continue;
        }
        const std::string tekst = MetPaginanummer(r, doc.paginas.back().paginanummer);
        std::string regel;
        std::size_t begin = 0;
        // Worked example with kolommen {10} and "Naam" plus six spaces followed by "Bedrag": at
        // k=0 the end is 10 and tekst[9] is a space, so "Naam      " becomes a 10-wide field. At
        // the last step the end is the text's size, giving "Bedrag". The loop ends early once all
        // of the text is used.
        for (std::size_t k = 0; k <= kolommen.size() && begin < tekst.size(); ++k) {
            std::size_t eind =
                k < kolommen.size() ? std::max<std::size_t>(begin, kolommen[k]) : tekst.size();
            // Only where the text is padded: a text running on over the column stays whole.
            if (eind < tekst.size() && tekst[eind - 1] != ' ') continue;
            eind = std::min(eind, tekst.size());
            const std::string deel = tekst.substr(begin, eind - begin);
            if (!deel.empty()) regel += LinksVeld(deel, static_cast<int>(deel.size()));
            begin = eind;
        }
        // A line with no text still adds an empty line, so blank lines keep their place.
        doc.paginas.back().regels.push_back(regel);
    }
    return doc;
}

void DrukAfOpPrinter(const AfdrukDocument& document, const QString& naam, QWidget* ouder,
                     const std::function<void(bool)>& bezig, const std::function<bool()>& stoppen) {
    // With full-page mode, coordinates start at the paper's edge, matching the zero margins that
    // TekenInStappen sets on each page.
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(naam);
    QPrintDialog keuze(&printer, ouder);
    // A cancelled print dialog returns before bezig is called, so the busy state is only entered
    // for a job that really starts.
    if (keuze.exec() != QDialog::Accepted) return;
    bezig(true);
    QString fout;
    bool gestopt = false;
    // Page by page, so the window answers and a stop is heard between pages.
    const bool gelukt = TekenInStappen(
        document, printer,
        [&stoppen](int, int) {
            QApplication::processEvents();
            return !stoppen();
        },
        fout, gestopt);
    // After a stop the printer is asked to abort the run instead of completing it.
    if (gestopt) printer.abort();
    bezig(false);
    // The Qt message is converted to Cp1252 so it can be joined with the Cp1252 text that
    // ErrorMessage receives.
    if (!gelukt)
        ErrorMessage("Fout bij het be\xEBindigen van het afdrukken:\r\n" +
                         Utf8NaarCp1252(fout.toStdString()) +
                         "\r\nHet document is mogelijk niet (helemaal) afgedrukt.",
                     0);
}

} // namespace vaxito::afdruk
