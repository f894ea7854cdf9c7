#pragma once
// The print layer: report builders hand it composed lines; it buffers them, breaks pages, repeats
// the page header at the top of every page and collects the pages of a print job in an
// AfdrukDocument. The text writer, the RTF writer and the painter renderer (screen preview,
// printer, PDF) all draw that same document, so every output shows the same pages.

#include "printing/AfdrukInstellingen.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vaxito::afdruk {

// A4 in points.
constexpr double kPapierBreedte = 595.28;
constexpr double kPapierHoogte = 841.89;
// Character columns are the advance of a monospaced face: 0.6 of the size; lines are 1.2.
constexpr double kKolomFactor = 0.6;
constexpr double kRegelFactor = 1.2;

constexpr int kBreedteStaand = 75;
constexpr int kBreedteLiggend = 152;
constexpr int kMaxKopRegels = 7;
constexpr int kMaxBufferRegels = 100;

struct AfdrukPagina {
    int document = 1;     // the report (print job) the page belongs to, from 1
    int paginanummer = 1; // within its report; replaces "###" in header lines
    bool liggend = false;
    int breedte = kBreedteStaand;    // page width in character columns
    int grootte = 10;                // standard size in points
    int linkerMarge = 8;             // in character columns
    std::vector<std::string> kop;    // header lines as composed
    std::vector<std::string> regels; // body lines as composed

    double KolomBreedte() const { return grootte * kKolomFactor; }
    double RegelHoogte() const { return grootte * kRegelFactor; }
    double PapierBreedte() const { return liggend ? kPapierHoogte : kPapierBreedte; }
    double PapierHoogte() const { return liggend ? kPapierBreedte : kPapierHoogte; }
};

struct AfdrukDocument {
    AfdrukInstellingen instellingen;
    std::vector<AfdrukPagina> paginas;
    std::string pdfNaam; // proposed file name when the document is saved as PDF
    bool Leeg() const { return paginas.empty(); }
};

// "###" in a header line becomes the page number.
std::string MetPaginanummer(std::string_view regel, int paginanummer);

class TAfdruk {
public:
    explicit TAfdruk(AfdrukInstellingen instellingen = {});

    // Orientation set-up before a report: portrait is 75 columns at size 10, landscape 152
    // columns at size 8 with a left margin of 3.
    void Staand();
    void Liggend();
    bool IsLiggend() const { return liggend_; }
    int Breedte() const { return breedte_; }
    // Lines on a page between the top and bottom margins (MaxopPagina); an empty line of reduced
    // height (kLageRegel) fills two thirds of a line.
    int MaxOpPagina() const;

    // A report is one print job: it starts on a new page and its page numbers start at 1.
    void StartRapport();
    void EindeRapport();

    // The page header: up to 7 lines, repeated at the top of every page that starts after them.
    void WisKop();
    void DrukKopRegel(std::string regel);
    // A body line; the line kPaginaSprong breaks the page. The buffer holds 100 lines and is
    // flushed when full.
    void DrukRegel(std::string regel);
    // Moves the buffered lines onto pages, starting new pages as they fill.
    void PaginaAf();
    // The body lines given between BeginBlok and EindeBlok stay on one page: when the rest of the
    // current page cannot hold them (blank lines at their end not counted), they start the next
    // one. A block longer than the buffer is placed as it comes.
    void BeginBlok();
    void EindeBlok();
    void NieuwePagina();

    // Amounts right-aligned in a field of the given width, with the thousands separator of the
    // current number format (HuidigeOpmaak); with the currency symbol setting on, the symbol
    // stands directly before the amount. With suppression (or zero amounts switched off in the
    // settings) a zero yields spaces.
    std::string Bedrag(long double waarde, int breedte, bool nulOnderdrukken = false) const;
    std::string BedragVeld(long double waarde, int breedte, bool nulOnderdrukken = false) const;
    // A rule across the page width of the current orientation.
    std::string VolleLijn(char teken = '-') const;

    const AfdrukInstellingen& Instellingen() const { return document_.instellingen; }
    const AfdrukDocument& Document() const { return document_; }
    AfdrukDocument Neem();
    std::size_t BufferGrootte() const { return buffer_.size(); }
    void ZetPdfNaam(std::string naam) { document_.pdfNaam = std::move(naam); }

private:
    void PlaatsRegel(std::string regel);
    AfdrukPagina& HuidigePagina();

    AfdrukDocument document_;
    std::vector<std::string> kop_;
    std::vector<std::string> buffer_;
    bool liggend_ = false;
    int breedte_ = kBreedteStaand;
    int grootte_ = 10;
    int linkerMarge_ = 8;
    int documentNummer_ = 0;
    int paginanummer_ = 0;
    bool nieuwePagina_ = true;
};

} // namespace vaxito::afdruk
