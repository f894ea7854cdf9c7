/*
 * Tests how a VIES verification run is turned into printable output. ViesKopRegels and
 * ViesAfdrukTitels build the header texts from an Aangifte. BouwViesLijst lays a ViesRun out as a
 * framed table in an AfdrukDocument. The helpers build result rows by hand, render a run under two
 * fixed titles, and strip print lines to plain text. The tests then check text, column widths,
 * page orientation and page breaks.
 */
#include "vies/ViesLijst.h"
#include "foundation/Teksten.h"
#include "model/Slots.h"
#include "printing/Afdrukregel.h"
#include "printing/TekstUitvoer.h"

#include <gtest/gtest.h>

using namespace vaxito;
using namespace vaxito::afdruk;

namespace {

// Only the request's country and number and the four display texts are filled; defaulted arguments
// give empty cells.
ViesRegelUitkomst Rij(std::string land, std::string nummer, std::string geldig,
                      std::string naam = {}, std::string adres = {}, std::string fout = {}) {
    ViesRegelUitkomst u;
    u.vraag.land = std::move(land);
    u.vraag.nummer = std::move(nummer);
    u.geldigTekst = std::move(geldig);
    u.naam = std::move(naam);
    u.adres = std::move(adres);
    u.foutTekst = std::move(fout);
    return u;
}

// Each print line carries its own encoding, so PlatteTekst reduces it to the visible characters
// before columns are compared by position.
std::vector<std::string> Plat(const std::vector<std::string>& regels) {
    std::vector<std::string> uit;
    for (const auto& r : regels) uit.push_back(PlatteTekst(r));
    return uit;
}

// The two fixed titles stand above the table, so every built page starts with them; Neem hands
// over the finished document.
AfdrukDocument Bouw(const ViesRun& run) {
    TAfdruk uit;
    BouwViesLijst(uit, {"Verificatie BTW-nummers van: Bakkerij op 15-10-2021 09:05", "Tweede"},
                  run);
    return uit.Neem();
}

} // namespace

TEST(ViesLijst, KopRegelsMetEnZonderOmzetbelastingnummer) {
    auto a = MaakAangifte();
    a->ZetAlgemeneTekst(Bedrijfsnaam, "Bakkerij De Korf");
    // The padded description comes back trimmed in the header line, so surrounding blanks are not
    // kept.
    a->ZetTekst(a->HuidigeIcpPeriode(), T_IcpOmschrijving, " 3e kwartaal 2021 ");
    a->ZetTekst(a->HuidigeIcpPeriode(), T_ViesVoluit, "15-10-2021 09:05");
    EXPECT_EQ(
        ViesKopRegels(*a),
        (std::vector<std::string>{"Verificatie BTW-nummers (van bedrijf en huidige ICP-opgaaf). ",
                                  "Naam bedrijf              Bakkerij De Korf",
                                  "Aangiftetijdvak           3e kwartaal 2021"}));

    // Setting the fiscal number adds three header lines, for six in all; number and unit are
    // joined as "number B unit".
    a->ZetAlgemeneTekst(Finummer, "123456789");
    a->ZetAlgemeneTekst(P_Nummereenheid, "01");
    a->ZetAlgemeneTekst(p_BedrijfsnaamEenheidICLFE, "Korf Holding");
    a->ZetAlgemeneTekst(P_BTWiclFE, "NL123456789");
    a->ZetAlgemeneTekst(P_NummerICLEenheidFE, "02");
    const auto kop = ViesKopRegels(*a);
    ASSERT_EQ(kop.size(), 6u);
    EXPECT_EQ(kop[3], "Omzetbelastingnummer      123456789 B 01");
    EXPECT_EQ(kop[4], "Naam holding              Korf Holding");
    EXPECT_EQ(kop[5], "BTW-identificatienummer   NL123456789 B 02");
    // In the titles the company name and the stored run time fill the first line, and the fiscal
    // number is written without blanks ("123456789B01").
    EXPECT_EQ(ViesAfdrukTitels(*a),
              (std::vector<std::string>{
                  "Verificatie BTW-nummers van: Bakkerij De Korf op 15-10-2021 09:05",
                  "Aangiftetijdvak           3e kwartaal 2021",
                  "Omzetbelastingnummer      123456789B01"}));
}

TEST(ViesLijst, TitelsKoppenEnRijenStaandOfLiggend) {
    ViesRun run;
    run.regels = {Rij("DE", "113866163", "Ja", "Holzbau GmbH", "Berlin"),
                  Rij("GB", "980780684", "?", "", "", "VIES (tijdelijk) niet beschikbaar")};
    // Without the long error text the table fits a portrait page.
    ViesRun kort = run;
    kort.regels.pop_back();
    // Dropping the GB row removes the long error text, and the table then fits a portrait page.
    EXPECT_FALSE(Bouw(kort).paginas.at(0).liggend);

    const AfdrukDocument d = Bouw(run);
    ASSERT_EQ(d.paginas.size(), 1u);
    const AfdrukPagina& p = d.paginas[0];
    EXPECT_TRUE(p.liggend);
    EXPECT_TRUE(p.kop.empty()); // the first page has its captions under the titles
    const auto regels = Plat(p.regels);
    ASSERT_EQ(regels.size(), 6u);
    EXPECT_NE(regels[0].find("Verificatie BTW-nummers van: Bakkerij"), std::string::npos);
    // Each column: its widest text, a blank in front, the room between the frames.
    // 91 columns on a landscape page of 152: centred.
    const std::string inspring(30, ' ');
    EXPECT_EQ(TrimRechts(regels[3]),
              inspring + " Land  BTW-nummers  Geldig  Naam          Adresgegevens  Foutmelding");
    EXPECT_EQ(TrimRechts(regels[4]), inspring + " DE    113866163    Ja      Holzbau GmbH  Berlin");
    EXPECT_EQ(TrimRechts(regels[5]),
              inspring + " GB    980780684    ?                                    VIES "
                         "(tijdelijk) niet beschikbaar");
    // Every cell in its own frame.
    const OntledenRegel rij = OntleedRegel(p.regels[4]);
    // Each field's kader flag counts one frame; six columns give 6.
    int kaders = 0;
    for (const auto& v : rij.velden) kaders += v.kader;
    EXPECT_EQ(kaders, 6);
}

TEST(ViesLijst, BredeLijstLiggendEnAfgebrokenMetKoppenOpElkePagina) {
    ViesRun run;
    // 150 rows force a page break, and a 90-character address plus " PARIS" is too wide for one
    // cell, so it must wrap.
    const std::string adres(90, 'A');
    for (int i = 0; i < 150; ++i)
        run.regels.push_back(Rij("FR", "12345678901", "Nee", "SOCIETE_ANONYME " + std::to_string(i),
                                 adres + " PARIS", "MS_UNAVAILABLE"));
    const AfdrukDocument d = Bouw(run);
    ASSERT_GT(d.paginas.size(), 1u);
    for (const auto& p : d.paginas) {
        EXPECT_TRUE(p.liggend);
        // No line on any page, wrapped ones included, may exceed the landscape width.
        for (const auto& r : p.regels) EXPECT_LE(OntleedRegel(r).Breedte(), kBreedteLiggend);
    }
    // The captions head every later page.
    ASSERT_EQ(d.paginas[1].kop.size(), 1u);
    // Later pages repeat the caption row in kop rather than in the body lines.
    EXPECT_EQ(PlatteTekst(d.paginas[1].kop[0]).substr(0, 8), " Land  B");
    // The long address is wrapped, not lost; an underscore prints as a blank inside its frame.
    const std::string tekst = NaarTekst(d);
    EXPECT_NE(tekst.find("SOCIETE ANONYME 149"), std::string::npos);
    EXPECT_NE(tekst.find("MS UNAVAILABLE"), std::string::npos);
    // The wrapped address ends on a continuation line, shown by the " AAAA PARIS" line end.
    EXPECT_NE(tekst.find(" AAAA PARIS\n"), std::string::npos);
}
