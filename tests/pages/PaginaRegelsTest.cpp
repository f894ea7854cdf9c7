// The rules the pages and the main window draw: company page, ICP line fields and list texts,
// tidying the ICP list, the caption, the reopen items and the error-log entries.

#include "app/HoofdRegels.h"
#include "model/BtwBerekening.h"
#include "model/Slots.h"
#include "pages/AlgemeenPagina.h"
#include "pages/IcpPagina.h"
#include "pages/IcpRegelVelden.h"
#include "settings/Kantoor.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace vaxito;

namespace {

// Each test starts from a new declaration from MaakAangifte with Bereken run once, so queries that
// read calculated state see a computed declaration before anything is entered.
std::unique_ptr<Aangifte> Nieuw() {
    auto a = MaakAangifte();
    Bereken(*a);
    return a;
}

} // namespace

TEST(AlgemeenPagina, RekeningWaarschuwingEnIban) {
    auto a = Nieuw();
    struct Geval {
        const char* nummer;
        const char* waarschuwing;
        bool iban;
    };
    // Each row pairs an account number with the warning RekeningWaarschuwing must give and whether
    // NaarIbanMogelijk offers a conversion. Empty text gives neither, a valid IBAN needs no
    // conversion, five- and seven-digit giro numbers may convert, and eight digits draw
    // "Rekeningnummer ?".
    const Geval gevallen[] = {
        {"", "", false},
        {"NL91ABNA0417164300", "", false}, // a valid Dutch IBAN
        {"12345", "", true},               // a giro number: no warning, may become an IBAN
        {"1234567", "", true},
        {"12345678", "Rekeningnummer ?", false}, // eight digits pass no check
    };
    for (const Geval& g : gevallen) {
        a->ZetAlgemeneTekst(Bankrekening, g.nummer);
        EXPECT_EQ(RekeningWaarschuwing(*a), g.waarschuwing) << g.nummer;
        EXPECT_EQ(NaarIbanMogelijk(*a), g.iban) << g.nummer;
    }
    // Once NaarIban has turned a seven-digit number into an NL IBAN, the field draws no warning
    // and no longer offers conversion, so converting twice is not offered.
    a->ZetAlgemeneTekst(Bankrekening, "1234567");
    NaarIban(*a);
    EXPECT_TRUE(a->Algemeen(Bankrekening).starts_with("NL"));
    EXPECT_EQ(RekeningWaarschuwing(*a), "");
    EXPECT_FALSE(NaarIbanMogelijk(*a));
}

TEST(AlgemeenPagina, ContactUitKantoor) {
    auto a = Nieuw();
    Kantoor k;
    // Without a contact name only the telephone (of the office, digits and "-") and the Becon
    // number are copied.
    k.Telefoon() = "(020) 123-45 67";
    k.Becon() = "123456";
    EXPECT_TRUE(KopieerContactUitKantoor(*a, k));
    // The office telephone "(020) 123-45 67" keeps only its digits and "-", which gives
    // "020123-4567".
    EXPECT_EQ(a->Algemeen(p_TelnrContact), "020123-4567");
    EXPECT_EQ(a->Algemeen(p_IdNumContact), "123456");
    EXPECT_EQ(a->Algemeen(p_AchternContact), "");

    k.ContactVoorletters() = "J.A.";
    k.ContactTussenvoegsel() = "van der";
    k.ContactAchternaam() = "Berg-Overveldhuizenstraatweg";
    // From the assertions below, with a contact name present this line's text becomes the contact
    // telephone and ContactBecon replaces the office Becon number.
    k.regels[14] = "06-12345678";
    k.ContactBecon() = "654321";
    EXPECT_TRUE(KopieerContactUitKantoor(*a, k));
    EXPECT_EQ(a->Algemeen(p_VoorlContact), "J.A.");
    EXPECT_EQ(a->Algemeen(p_TussenvContact), "van der");
    EXPECT_EQ(a->Algemeen(p_AchternContact), "Berg-Overveldhuizenstraa"); // first 24
    EXPECT_EQ(a->Algemeen(p_TelnrContact), "06-12345678");
    EXPECT_EQ(a->Algemeen(p_IdNumContact), "654321");

    // An empty Kantoor makes KopieerContactUitKantoor return false, while both calls above, with
    // something to copy, return true.
    EXPECT_FALSE(KopieerContactUitKantoor(*a, Kantoor{}));
}

TEST(AlgemeenPagina, PeriodeLabels) {
    auto a = Nieuw();
    // BtwPeriodeLabels gives 25 entries: positions 0 to 11 are the months, position 12 is the
    // first quarter "41", and the last is the whole year "99". That last entry stands at position
    // 24 but carries index 25, so index is not the vector position.
    const auto btw = BtwPeriodeLabels(*a);
    ASSERT_EQ(btw.size(), 25u);
    EXPECT_EQ(btw.front().tekst, "1 = januari");
    EXPECT_EQ(btw[12].tekst, "41 = 1e kwartaal");
    EXPECT_EQ(btw.back().tekst, "99 = heel jaar");
    EXPECT_EQ(btw.back().index, 25);
    // The ICP list has 21 entries, with the two-month period "74" at position 19 and the whole
    // year last.
    const auto icp = IcpPeriodeLabels(*a);
    ASSERT_EQ(icp.size(), 21u);
    EXPECT_EQ(icp[19].tekst, "74 = oktober/november");
    EXPECT_EQ(icp.back().tekst, "99 = heel jaar");

    // BtwPeriodeGevuld for slot 13 turns true only after an amount is entered there and Bereken
    // runs again.
    EXPECT_FALSE(BtwPeriodeGevuld(*a, 13));
    a->ZetGetal(13, B_voorbelasting, 500);
    Bereken(*a);
    EXPECT_TRUE(BtwPeriodeGevuld(*a, 13));
}

TEST(IcpRegelVelden, VeldenHeenEnTerug) {
    // The setters take a field, two indexes and a value. For CorrPeriode (2, 3) lands in
    // CorrDiensten[3], for CorrBedrag (1, 2) in CorrAbc[2], and for WijzigingLand (0, 1) in
    // WijzigingAfnemer[1].
    IcpRegel r{};
    ZetIcpTekst(r, IcpVeld::Naam, 0, 0, "Blumen KG");
    ZetIcpTekst(r, IcpVeld::CorrPeriode, 2, 3, "k4");
    ZetIcpBedrag(r, IcpVeld::CorrBedrag, 1, 2, -250);
    ZetIcpTekst(r, IcpVeld::WijzigingLand, 0, 1, "DE");
    EXPECT_EQ(LeesIcpTekst(r, IcpVeld::Naam), "Blumen KG");
    EXPECT_EQ(r.CorrDiensten[3].Periode.str(), "k4");
    EXPECT_EQ(r.CorrAbc[2].Bedrag, -250);
    EXPECT_EQ(LeesIcpBedrag(r, IcpVeld::CorrBedrag, 1, 2), -250);
    EXPECT_EQ(r.WijzigingAfnemer[1].Landcode.str(), "DE");
    // A first index of 3 throws out_of_range, and CorrMelding is refused as a text field with
    // logic_error.
    EXPECT_THROW(ZetIcpTekst(r, IcpVeld::CorrJaar, 3, 0, "2020"), std::out_of_range);
    EXPECT_THROW(ZetIcpTekst(r, IcpVeld::CorrMelding, 0, 0, "x"), std::logic_error);
}

TEST(IcpRegelVelden, LijstTekstenEnControlecijfer) {
    auto a = Nieuw();
    const int i = a->HuidigeIcpPeriode();
    IcpRegel r{};
    r.Naam = "Blumen KG";
    r.Landcode = "DE";
    r.BtwNummer = "231969188"; // fits the format, fails the check digit
    r.Leveringen = 1234567;
    a->VoegIcpRegelToe(i, r);
    Bereken(*a);
    const IcpRegel& b = a->Icp(i).Regel(1);
    // A failing check digit appends " ?" to the number column and makes NummerOpmerking ask about
    // a typo, while 1234567 shows with dots as thousand separators.
    EXPECT_EQ(IcpLijstTekst(b, IcpKolom::Nummer), "231969188 ?");
    EXPECT_EQ(NummerOpmerking(b), "Controlecijfer klopt niet: typefout?");
    EXPECT_EQ(IcpLijstTekst(b, IcpKolom::Leveringen), "1.234.567");
    EXPECT_EQ(IcpLijstTekst(b, IcpKolom::Diensten), ""); // a blank for 0
    EXPECT_EQ(IcpLijstTekst(b, IcpKolom::Status), "V");

    // After the corrected number is stored and Bereken runs again, both the remark and the " ?"
    // are gone.
    IcpRegel goed = b;
    goed.BtwNummer = "231969187";
    a->ZetIcpRegel(i, 1, goed);
    Bereken(*a);
    EXPECT_EQ(NummerOpmerking(a->Icp(i).Regel(1)), "");
    EXPECT_EQ(IcpLijstTekst(a->Icp(i).Regel(1), IcpKolom::Nummer), "231969187");
}

// The list's columns: each once, and a click on a heading sorts by what the column shows.
// "Correcties" shows the corrections of goods, A-B-C supplies and services together, and sorts by
// that sum (it sorted by the goods' corrections alone).
TEST(IcpLijstKolommen, EachOnceAndSortedByWhatItShows) {
    // The set catches a column listed twice. Each heading must be non-empty with a positive width,
    // and the count must equal kIcpLijstKolommen.
    std::set<IcpKolom> kolommen;
    for (const IcpLijstKolom& k : IcpLijstKolommen()) {
        EXPECT_TRUE(kolommen.insert(k.kolom).second) << k.kop;
        EXPECT_TRUE(*k.kop && k.breedte > 0);
    }
    EXPECT_EQ(kolommen.size(), static_cast<std::size_t>(kIcpLijstKolommen));

    auto a = Nieuw();
    const int i = a->HuidigeIcpPeriode();
    struct {
        const char* naam;
        std::int32_t goederen, diensten;
    } klanten[] = {{"Anton", -100, 500}, {"Bart", 300, 0}, {"Cees", 0, 100}};
    for (const auto& k : klanten) {
        IcpRegel r{};
        r.Naam = k.naam;
        r.Landcode = "DE";
        r.BtwNummer = "231969187";
        r.Leveringen = 1000;
        // Only a nonzero amount fills a correction, each with a year and a period, using the first
        // entry of goods and of services.
        for (auto [c, bedrag] : {std::pair{&r.CorrLeveringen[0], k.goederen},
                                 std::pair{&r.CorrDiensten[0], k.diensten}})
            if (bedrag) {
                c->Jaar = "2020";
                c->Periode = "k4";
                c->Bedrag = bedrag;
            }
        a->VoegIcpRegelToe(i, r);
    }
    Bereken(*a);
    SorteerIcpRegels(*a, i, IcpKolom::Correcties, true);
    std::vector<std::string> getoond;
    for (std::size_t n = 1; n <= 3; ++n)
        getoond.push_back(IcpLijstTekst(a->Icp(i).Regel(n), IcpKolom::Correcties));
    EXPECT_EQ(getoond, (std::vector<std::string>{"100", "300", "400"}));
}

TEST(IcpPagina, OpschonenLaatAlleenRegelsInGebruik) {
    auto a = Nieuw();
    const int i = a->HuidigeIcpPeriode();
    EXPECT_EQ(NieuweIcpRegel(*a, i), 1u);
    IcpRegel r{};
    r.Naam = "Klant";
    a->VoegIcpRegelToe(i, r);
    EXPECT_EQ(NieuweIcpRegel(*a, i), 3u);
    Bereken(*a);
    OpschonenIcpRegels(*a, i);
    ASSERT_EQ(a->Icp(i).Count(), 1u);
    EXPECT_EQ(a->Icp(i).Regel(1).Naam.str(), "Klant");
}

TEST(HoofdRegels, Venstertitel) {
    // Without a file name the caption shows the company and "(naamloos)". A read-only file puts
    // its path in place of the company and adds "(alleen-lezen)". Otherwise the company and path
    // are joined by two spaces.
    EXPECT_EQ(HoofdVensterTitel("Vaxito2021", "1.0.0", "Klant BV", "", false),
              "Vaxito2021 1.0.0  Klant BV (naamloos)");
    EXPECT_EQ(HoofdVensterTitel("Vaxito2021", "1.0.0", "Klant BV", "/d/k.O21a", true),
              "Vaxito2021 1.0.0  /d/k.O21a (alleen-lezen)");
    EXPECT_EQ(HoofdVensterTitel("Vaxito2021", "1.0.0", "Klant BV", "/x/k.O21a", false),
              "Vaxito2021 1.0.0  Klant BV  /x/k.O21a");
    // Each reopen item starts with "&" and its number, and the longer second path is shown as
    // "/home/a".
    EXPECT_EQ(HeropenTekst(3, "/home/a/klant"), "&3. /home/a/klant");
    EXPECT_EQ(HeropenTekst(1, "/home/a/data/klant"), "&1. /home/a");
}

TEST(HoofdRegels, FoutLogNieuwsteEerst) {
    // The log mixes CR LF and LF endings and ends with a blank line. Items come out newest first
    // with LF endings, the newest keeps one trailing newline, the older loses its line end, and an
    // empty log gives no items.
    const std::string log = "01-02-2021 10:00:00 Vaxito 1.0\r\neerste\r\n"
                            "02-02-2021 11:00:00 Vaxito 1.0\nregel a\nregel b\n\n";
    const auto items = FoutLogItems(log);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], "02-02-2021 11:00:00 Vaxito 1.0\nregel a\nregel b\n");
    EXPECT_EQ(items[1], "01-02-2021 10:00:00 Vaxito 1.0\neerste");
    EXPECT_TRUE(FoutLogItems("").empty());
}
