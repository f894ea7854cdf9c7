#pragma once
// The declaration: everything an adviser records for one client and one tax year, held as numbered
// slots. The program owns exactly one; core functions take it by reference, so tests create as
// many as they like.

#include "foundation/ShortString.h"
#include "model/SuppletieRecord.h"
#include "model/TICPData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vaxito {

constexpr int kAantalPeriodeRecords = 29;
constexpr int kAantalBtwPerioden = 25;
constexpr int kAantalIcpPerioden = 21;
constexpr int kAantalAlgemeneTeksten = 75;
constexpr int kAantalVlaggen = 30;
constexpr int kBelastingjaar = 2021;

struct PeriodeRecord {
    std::array<std::int32_t, 120> getallen{};  // #6001..#6120
    std::array<ShortString<40>, 20> teksten{}; // #1001..#1020
    std::array<long double, 41> icpBedragen{}; // E1000..E1040, derived, not stored
};

// The last filled period of one group, for the overview page.
struct LaatstIngevuld {
    int index = 0;
    std::string naam;      // the period's short name #1016
    std::string verzonden; // dd-mm-yyyy of its submission file, or empty
};

// Values derived by the calculation from the slots; never stored, never typed.
struct Berekend {
    // Periods and deadlines.
    std::string btwKeuzeMelding, icpKeuzeMelding; // "Kies juiste periode" after a wrong tag
    std::string btwOmschrijving, icpOmschrijving;
    std::string btwStatus, icpStatus;
    std::int32_t btwDagen = 0, btwDagenOver = 0, icpDagen = 0, icpDagenOver = 0;
    int digitaleTermijnStatus = 0;
    std::string overlapTekst;     // months of the current period covered twice
    std::string overlapJaarTekst; // every month of the year covered twice
    bool overlapDubbel = false;
    int overlapSoorten = 0;
    std::array<std::string, kAantalIcpPerioden + 1> verzondenTekst{}; // index 1..21
    std::array<LaatstIngevuld, 6> laatstIngevuld{}; // months, quarters, BK, bk, year, ICP quarters

    // Sendability and company data.
    bool AangifteVerzendbaar = true;
    bool OpgaafVerzendbaar = true;
    bool ContactCompleet = true;
    bool BtwNummerGeldig = true;
    bool BeconGeldig = true;
    bool persoonlijkBtwNummer = false;
    std::string BtwNummerWaarschuwing;
    std::string BtwIdWaarschuwing;

    // Sums per kind of VAT period (0 month, 1 quarter, 2 BK, 3 bk) and the grand total (4),
    // indexed by slot number - 6001.
    std::array<std::array<long double, 120>, 5> accumulator{};
    // Months (1..12) marked per kind (0..3) by periods that hold data.
    std::array<std::array<int, 4>, 13> overlapTabel{};

    // ICP statement.
    std::string fiscaleEenheidTekst;
    std::string fiscaleEenheidMelding;
    bool fiscaleEenheidOngeldig = false;
    std::string icpRegelsTekst;
    // Year totals of E1012, E1013, E1014, E1015, E1018, E1030, E1034: over the quarters, over the
    // months and two-month periods, and both together.
    struct IcpJaar {
        long double kwartalen = 0, maanden = 0, totaal = 0;
    };
    std::array<IcpJaar, 7> icpJaar{};

    // The supplement overview.
    long double ClTotBtwAdm = 0, ClSubtotaalAdm = 0, ClKorAdm = 0, ClTotaalAdm = 0;
    long double ClTotBtwAangiften = 0, ClVoorbelastingAangiften = 0, ClSubtotaalAangiften = 0;
    long double ClKorAangiften = 0, ClOverigAangiften = 0, CltotaalAangiften = 0;
    long double ClSuppletie = 0;
};

class Aangifte {
public:
    Aangifte();

    // Clears every block except the supplementary returns and sets the defaults of a new
    // declaration.
    void InitAangifte();
    void InitSupplementen();

    // Slot access; a number outside its range is a programming error (std::out_of_range).
    std::int32_t& Getal(int periode, int nummer);
    std::int32_t Getal(int periode, int nummer) const;
    ShortString<40>& Tekst(int periode, int nummer);
    const ShortString<40>& Tekst(int periode, int nummer) const;
    long double& IcpBedrag(int periode, int nummer);
    long double IcpBedrag(int periode, int nummer) const;
    ShortString<40>& AlgemeneTekst(int nummer);
    const ShortString<40>& AlgemeneTekst(int nummer) const;
    ShortString<1>& Vlag(int nummer);
    const ShortString<1>& Vlag(int nummer) const;
    std::int32_t& SupplementBedrag(int nummer); // #1301..#1360, stored
    long double& SupplementReeel(int nummer);   // #1301..#1360, not stored
    PeriodeRecord& Periode(int index);
    const PeriodeRecord& Periode(int index) const;
    TICPData& Icp(int index);
    const TICPData& Icp(int index) const;
    SuppletieRecord& Suppletie(int nummer);
    const SuppletieRecord& Suppletie(int nummer) const;

    // Texts as std::string for convenience.
    std::string Algemeen(int nummer) const { return AlgemeneTekst(nummer).str(); }
    std::string VlagTekst(int nummer) const { return Vlag(nummer).str(); }

    std::array<ShortString<40>, kAantalAlgemeneTeksten> algemeen{};
    std::array<PeriodeRecord, kAantalPeriodeRecords> perioden{};
    std::array<TICPData, kAantalIcpPerioden> icp;
    std::array<ShortString<1>, kAantalVlaggen> vlaggen{};
    SupplementOverzichtRecord supplementOverzicht{};
    std::array<long double, 60> supplementReeel{};
    std::array<SuppletieRecord, kAantalSuppleties> suppleties{};
    std::vector<std::string> notities; // the main window's notes, stored in the same file

    int HuidigeBtwPeriode = 13;
    int HuidigeIcpPeriode = 13;
    int BtwPeriodeKeuze = 41; // the tag the user typed or clicked
    int IcpPeriodeKeuze = 41;
    int BtwPeriodeTag = 41; // the last valid tag
    int IcpPeriodeTag = 41;
    int Belastingjaar = kBelastingjaar;

    // The supplementary record shown and used for print and submission; not stored, and kept
    // when another declaration is opened.
    int HuidigeSuppletie = 1;

    Berekend berekend;
};

// Creates the program's declaration, reset to a new one.
std::unique_ptr<Aangifte> MaakAangifte();

} // namespace vaxito
