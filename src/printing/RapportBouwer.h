#pragma once
// Shared parts of the report builders: the page headers, the office, company and signing blocks,
// the declaration of agreement, and small layout helpers. Internal to the printing library.

#include "foundation/Getallen.h"
#include "model/Aangifte.h"
#include "printing/Afdrukregel.h"
#include "printing/Rapporten.h"
#include "printing/TAfdruk.h"
#include "settings/Kantoor.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vaxito::afdruk {

// While a builder lives, numbers are written in the report's language (thousands "." in Dutch,
// "," in English); the format that was current before comes back when it ends.
class RapportBouwer {
public:
    RapportBouwer(TAfdruk& uit, const Aangifte& a, const AfdrukOpties& opties,
                  const Kantoor& kantoor)
        : uit_(uit), a_(a), opties_(opties), kantoor_(kantoor),
          vorigeNederlands_(HuidigeOpmaak().duizendTeken == '.') {
        ZetTaalOpmaak(!opties.engels);
    }
    ~RapportBouwer() { ZetTaalOpmaak(vorigeNederlands_); }
    RapportBouwer(const RapportBouwer&) = delete;
    RapportBouwer& operator=(const RapportBouwer&) = delete;

    // Dutch or English.
    const char* T(const char* nl, const char* en) const { return opties_.engels ? en : nl; }
    bool Engels() const { return opties_.engels; }

    void Regel(std::string r = {}) { uit_.DrukRegel(std::move(r)); }
    void Leeg() { uit_.DrukRegel(kLageRegel); }
    // A label padded to its width, "_" and the value.
    void Label(std::string_view label, int breedte, std::string_view waarde, int inspring = 0);
    void Titel(std::string_view tekst) { Regel(StijlTekst(kKop1, tekst)); }
    void SubTitel(std::string_view tekst) { Regel(StijlTekst(kKop2, tekst)); }
    void Lijn() { Regel(uit_.VolleLijn('-')); }
    std::string Bedrag(long double w, int breedte, bool nulOnderdrukken = false) const {
        return uit_.BedragVeld(w, breedte, nulOnderdrukken);
    }

    // A row of a box table: the box code, its label and the amounts on the label's last line; an
    // empty optional leaves its column blank. The label stays on one line when it fits in its
    // column and the blank columns before the first amount (two blanks kept); otherwise it breaks
    // at its "|" marks, the lines above the last taking the whole row, and only when a part does
    // not fit that way it wraps within its column.
    void BoxRij(std::string_view code, std::string_view tekst, int labelBreedte,
                const std::vector<std::optional<long double>>& bedragen, int bedragBreedte);

    // Column heads: each text wrapped within its column, the rows aligned at the bottom. A head
    // also takes the columns beside it whose heads are empty: a left-aligned head those after
    // it, a right-aligned head those before it.
    struct KopKolom {
        std::string tekst;
        int breedte;
        bool rechts = false;
    };
    void Koppen(const std::vector<KopKolom>& kolommen);

    // Keeps the lines given while it lives on one page (TAfdruk::BeginBlok).
    struct Blok {
        explicit Blok(TAfdruk& u) : uit(u) { uit.BeginBlok(); }
        ~Blok() { uit.EindeBlok(); }
        Blok(const Blok&) = delete;
        Blok& operator=(const Blok&) = delete;
        TAfdruk& uit;
    };

    // Page header of the given kind (0 has no lines). The first header of a report is followed
    // by the office's name when KantoorNaamBoven asked for it.
    void PaginaKop(int soort);
    // The office's name above the print-out, under the first page's header (print settings).
    void KantoorNaamBoven() { kantoorNaamOpen_ = true; }

    // Blocks of the submission pages.
    void KantoorBlok();
    void BedrijfBlok();
    void ConsulentBlok();
    void OndertekeningBlok();
    // The declaration of agreement, for the VAT return (icp false) or the ICP statement.
    void Akkoordverklaring(bool icp);

    std::string Kenmerk() const;   // the payment reference of the current VAT period
    std::string BtwNummer() const; // the company's VAT number: fiscal number, "B", suffix
    std::string VandaagOfDatum(std::string_view datum) const;
    std::string Datum(std::string_view ddmmyyyy) const; // "dd-mm-yyyy", or the text as it is
    std::string BtwOmschrijving(int index) const;
    std::string IcpOmschrijving(int index) const;

    TAfdruk& uit_;
    const Aangifte& a_;
    const AfdrukOpties& opties_;
    const Kantoor& kantoor_;

private:
    void KopRegels(int soort);
    void DrukKantoorNaam();
    bool vorigeNederlands_;
    bool kantoorNaamOpen_ = false;
};

// The builders, one per report.
void BouwAangifte(RapportBouwer& b);
void BouwTotalen(RapportBouwer& b);
void BouwSuppletie(RapportBouwer& b);
void BouwSuppletieBerekeningIntern(RapportBouwer& b);
void BouwIcpOpgaaf(RapportBouwer& b);
void BouwIcpInvoer(RapportBouwer& b);
void BouwIcpTotalen(RapportBouwer& b);

// The book-year quarter (1..4) a month of 2021 belongs to, for calendar quarters (soort 0) or
// the financial-year quarters starting in November (1) or December (2). Months that open the next
// financial year answer 0; a month outside 1..12 raises std::runtime_error
// "Foutieve maand in CorrespondeertmetKwartaalindex: " + month.
// The non-empty parts, trimmed, with one space between them.
std::string Samen(std::initializer_list<std::string> delen);

// Words of a text in lines of at most n characters.
std::vector<std::string> Afbreken(std::string_view tekst, int n);

int CorrespondeertmetKwartaalindex(int maand, int soort);

} // namespace vaxito::afdruk
