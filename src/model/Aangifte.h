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
#include <string_view>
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
    // The steps of the last recalculation that failed ("Fout in <step>:" and the reason), for the
    // caller to show or log.
    std::vector<std::string> fouten;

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

    // Company data and the calculation's conditions for a submission (valid VAT number, complete
    // contact, not too early). Whether a submission may be made is decided by Verzendbaar
    // (Waarschuwingen.h), which turns each of these into a warning of level 9.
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
    // The failed steps of each ICP period's last CalcICP (index 1..21), which a recalculation
    // that leaves the period out repeats.
    std::array<std::vector<std::string>, kAantalIcpPerioden + 1> icpPeriodeFouten{};
    // Whether any line of the ICP period holds an amount, as its last CalcICP found.
    std::array<bool, kAantalIcpPerioden + 1> icpErgensBedrag{};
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

// What a write to the declaration changed. Observers get one notice per change that takes effect;
// writing the value a slot already holds sends none. The document collects these notices in its
// change batches and announces them, with the recalculation, once per batch.
struct Wijziging {
    enum class Soort {
        Getal,         // period amount #6001..#6120 (periode, nummer)
        Tekst,         // period text #1001..#1020 (periode, nummer)
        Algemeen,      // general text #101..#175 (nummer)
        Vlag,          // flag F1..F30 (nummer)
        Supplement,    // supplement overview #1301..#1360 (nummer)
        Suppletie,     // supplementary record 1..20 (nummer)
        IcpRegel,      // one ICP line changed (periode = ICP index, regel from 1)
        IcpToegevoegd, // a line added at the end (periode, regel)
        IcpVerwijderd, // a line removed; the later ones moved up (periode, regel)
        IcpLijst,      // the list of an ICP period replaced or reordered (periode)
        PeriodeKeuze,  // the typed VAT (nummer 1) or ICP (nummer 2) period tag
        HuidigeSuppletie,
        Notities,
    };
    Soort soort;
    int periode = 0;
    int nummer = 0;
    std::size_t regel = 0;
    bool operator==(const Wijziging&) const = default;
};

class AangifteWaarnemer {
public:
    virtual ~AangifteWaarnemer() = default;
    virtual void AangifteGewijzigd(const Wijziging& w) = 0;
};

class AangifteSchrijver;

class Aangifte {
public:
    Aangifte();
    // Copies and moves carry the data, never the observers: those belong to the object they
    // registered with.
    Aangifte(const Aangifte& ander);
    Aangifte& operator=(const Aangifte& ander);
    Aangifte& operator=(Aangifte&& ander) noexcept;

    // Clears every block except the supplementary returns and sets the defaults of a new
    // declaration.
    void InitAangifte();
    void InitSupplementen();

    // Reading. A slot number outside its range is a programming error (std::out_of_range).
    std::int32_t Getal(int periode, int nummer) const;
    const ShortString<40>& Tekst(int periode, int nummer) const;
    long double IcpBedrag(int periode, int nummer) const;
    const ShortString<40>& AlgemeneTekst(int nummer) const;
    const ShortString<1>& Vlag(int nummer) const;
    std::int32_t SupplementBedrag(int nummer) const; // #1301..#1360, stored
    long double SupplementReeel(int nummer) const;   // #1301..#1360, not stored
    const PeriodeRecord& Periode(int index) const;
    const TICPData& Icp(int index) const;
    const SuppletieRecord& Suppletie(int nummer) const;
    const SupplementOverzichtRecord& SupplementOverzicht() const { return supplementOverzicht_; }
    const std::vector<std::string>& Notities() const { return notities_; }
    std::string Algemeen(int nummer) const { return AlgemeneTekst(nummer).str(); }
    std::string VlagTekst(int nummer) const { return Vlag(nummer).str(); }

    int HuidigeBtwPeriode() const { return huidigeBtwPeriode_; }
    int HuidigeIcpPeriode() const { return huidigeIcpPeriode_; }
    int BtwPeriodeKeuze() const { return btwPeriodeKeuze_; } // the tag the user typed or clicked
    int IcpPeriodeKeuze() const { return icpPeriodeKeuze_; }
    int BtwPeriodeTag() const { return btwPeriodeTag_; } // the last valid tag
    int IcpPeriodeTag() const { return icpPeriodeTag_; }
    int Belastingjaar() const { return belastingjaar_; }
    // The supplementary record shown and used for print and submission; not stored, and kept
    // when another declaration is opened.
    int HuidigeSuppletie() const { return huidigeSuppletie_; }
    // Values derived by the calculation; never stored, never typed.
    const Berekend& berekend() const { return berekend_; }

    // Writing the inputs. Each write tells the observers what changed.
    void ZetGetal(int periode, int nummer, std::int32_t waarde);
    void ZetTekst(int periode, int nummer, std::string_view waarde);
    void ZetAlgemeneTekst(int nummer, std::string_view waarde);
    void ZetVlag(int nummer, std::string_view waarde);
    void ZetSupplementBedrag(int nummer, std::int32_t waarde);
    // The percentages of the supplement overview (#1311..#1320): kept while the program runs,
    // never stored.
    void ZetSupplementReeel(int nummer, long double waarde);
    void ZetSuppletie(int nummer, const SuppletieRecord& record);
    void ZetBtwPeriodeKeuze(int tag);
    void ZetIcpPeriodeKeuze(int tag);
    // Any number is taken, as the page types it; users of the record check its range.
    void ZetHuidigeSuppletie(int nummer);
    void ZetNotities(std::vector<std::string> notities);
    // ICP lines of ICP period icpIndex; positions count from 1. Adding answers the new line's
    // position, or 0 when the period already holds the most lines a file can keep.
    std::size_t VoegIcpRegelToe(int icpIndex, const IcpRegel& regel);
    void ZetIcpRegel(int icpIndex, std::size_t positie, const IcpRegel& regel);
    void VerwijderIcpRegel(int icpIndex, std::size_t positie);
    // Puts the lines in a new order: volgorde holds every position (from 1) once, in the new
    // order.
    void HerschikIcpRegels(int icpIndex, const std::vector<std::size_t>& volgorde);
    // Replaces the whole list; a list longer than a period can hold is refused (false) and the
    // period keeps its lines.
    bool VervangIcpRegels(int icpIndex, TICPData regels);

    // Observers are not owned; an observer unregisters before it goes.
    void VoegWaarnemerToe(AangifteWaarnemer* w);
    void VerwijderWaarnemer(AangifteWaarnemer* w);

private:
    friend class AangifteSchrijver;
    // Sends a notice to every observer.
    void Meld(const Wijziging& w) const;

    std::array<ShortString<40>, kAantalAlgemeneTeksten> algemeen_{};
    std::array<PeriodeRecord, kAantalPeriodeRecords> perioden_{};
    std::array<TICPData, kAantalIcpPerioden> icp_;
    std::array<ShortString<1>, kAantalVlaggen> vlaggen_{};
    SupplementOverzichtRecord supplementOverzicht_{};
    std::array<long double, 60> supplementReeel_{};
    std::array<SuppletieRecord, kAantalSuppleties> suppleties_{};
    std::vector<std::string> notities_; // the main window's notes, stored in the same file

    int huidigeBtwPeriode_ = 13;
    int huidigeIcpPeriode_ = 13;
    int btwPeriodeKeuze_ = 41;
    int icpPeriodeKeuze_ = 41;
    int btwPeriodeTag_ = 41;
    int icpPeriodeTag_ = 41;
    int belastingjaar_ = kBelastingjaar;
    int huidigeSuppletie_ = 1;

    Berekend berekend_;
    std::vector<AangifteWaarnemer*> waarnemers_;
};

// Creates the program's declaration, reset to a new one.
std::unique_ptr<Aangifte> MaakAangifte();

} // namespace vaxito
