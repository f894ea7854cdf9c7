/*
 * Builds the file manager's rows from one folder and sorts and draws them. Lees lists the folder
 * once and, for each requested kind, keeps the files whose extension matches. For each file it
 * reads only the five headers through LeesBestandsKoppen, then derives the name, the sent markers,
 * the next deadline and a status. Sorting is stable and breaks ties on the previous key, so
 * KlikKop keeps the earlier order among equal rows. Cel and CelOpmaak turn a row into grid text
 * and drawing style, and TellingTekst counts the rows per kind.
 */
#include "storage/TDataList.h"

#include "foundation/Datum.h"
#include "foundation/Getallen.h"
#include "foundation/Teksten.h"
#include "model/Perioden.h"
#include "storage/Slotbestand.h"
#include "storage/TBtwStream.h"

#include <algorithm>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace vaxito {
namespace fs = std::filesystem;
namespace {

const BestandsSoort kDitJaar{kSoortDitJaar, kProgrammaExtensie, "Vaxito2021"};
const BestandsSoort kVorigJaar{kSoortVorigJaar, kVorigJaarExtensie, "Vaxito2020"};

// The VAT period indexes of a kind of return period, in the order they are filed.
std::vector<int> Reeks(const std::string& soort) {
    // An unknown kind gives an empty series, which makes InsturenVoor answer an empty text; "BK"
    // and "bk" take the odd and the even indexes of 17 to 24 in turn.
    if (soort == "m") return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    if (soort == "kw") return {13, 14, 15, 16};
    if (soort == "BK") return {17, 19, 21, 23};
    if (soort == "bk") return {18, 20, 22, 24};
    if (soort == "Jaar") return {25};
    return {};
}

// Day numbers make deadlines comparable as plain integers, which InsturenVoor and the deadline
// sort both rely on.
std::int32_t TermijnDag(int index) {
    return DagNummer(PeriodeTermijnen(index).termijnNL);
}

// Read-only: the owner's write permission is off (the counterpart of the read-only attribute),
// or this user may not write the file.
bool AlleenLezen(const fs::path& pad) {
    struct stat st {};
    // A file that cannot be stat'ed counts as writable rather than read-only.
    if (::stat(pad.c_str(), &st) != 0) return false;
    if ((st.st_mode & S_IWUSR) == 0) return true;
    // The owner's bit answers for the owner; anyone else asks the system.
    return st.st_uid != ::geteuid() && ::access(pad.c_str(), W_OK) != 0;
}

// The comparison is byte by byte and case-sensitive; names sort without regard to case only
// because the rows hold lower- and upper-case copies.
int Vergelijk(const std::string& a, const std::string& b) {
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

template <typename T> int VergelijkGetal(T a, T b) {
    return a < b ? -1 : (a == b ? 0 : 1);
}

int Vergelijk(const Toverzicht& a, const Toverzicht& b, SorteerSleutel s) {
    switch (s) {
    case SorteerSleutel::Bestand:
        return Vergelijk(a.bestandsNaam, b.bestandsNaam);
    case SorteerSleutel::Naam:
        return Vergelijk(a.sorteerNaam, b.sorteerNaam);
    case SorteerSleutel::FiscaalNummer:
        return Vergelijk(a.fiscaalNummer, b.fiscaalNummer);
    case SorteerSleutel::AangifteVerzonden:
        return Vergelijk(a.aangifteVerzonden, b.aangifteVerzonden);
    case SorteerSleutel::IcpVerzonden:
        return Vergelijk(a.icpVerzonden, b.icpVerzonden);
    case SorteerSleutel::InsturenVoor:
        return VergelijkGetal(a.insturenVoorDag, b.insturenVoorDag);
    // Ascending, enabled rows come before disabled ones, and then the states follow in the order
    // normal, in use, read-only.
    case SorteerSleutel::Status: {
        const int c = VergelijkGetal(a.uitgeschakeld, b.uitgeschakeld);
        return c != 0 ? c : VergelijkGetal(a.status, b.status);
    }
    }
    return 0;
}

} // namespace

const BestandsSoort& SoortGegevens(int soort) {
    if (soort == kSoortDitJaar) return kDitJaar;
    if (soort == kSoortVorigJaar) return kVorigJaar;
    throw std::out_of_range("Onbekende bestandssoort " + std::to_string(soort));
}

std::string InsturenVoor(const std::string& periodeSoort, const std::string& marker,
                         std::int32_t& dag, int huidigeIndex) {
    // Every empty answer leaves dag at 0, the sort's value for no deadline.
    dag = 0;
    const std::vector<int> reeks = Reeks(Trim(periodeSoort));
    if (reeks.empty()) return "";
    // The periods before the one the declaration is filled for are not its next deadline.
    const bool huidigInReeks = std::find(reeks.begin(), reeks.end(), huidigeIndex) != reeks.end();
    // With kind "kw" and huidigeIndex 15, periods 13 and 14 are skipped. An index outside the
    // series, such as 0, sets no lower bound.
    const std::int32_t vanaf = huidigInReeks ? TermijnDag(huidigeIndex) : 0;
    // The label before the blank is the period code of the last return sent.
    std::int32_t code = 0;
    std::int32_t verzonden = 0;
    // A marker that is not a number, or is "00", leaves verzonden at 0, so the first period of the
    // series that is not before vanaf is due.
    if (TekstNaarGetal(Woord(1, marker, " "), code) && code > 0) {
        try {
            verzonden = TermijnDag(BtwCodeNaarIndex(code));
        } catch (const std::exception&) {
            verzonden = 0; // a label of no 2021 period: read as nothing sent
        }
    }
    // The first period in filing order whose deadline is later than the last one sent wins. If the
    // third month was sent, the fourth month's deadline is shown.
    for (int index : reeks) {
        const std::int32_t d = TermijnDag(index);
        if (d > verzonden && d >= vanaf) {
            dag = d;
            return DatumMetTeken(PeriodeTermijnen(index).termijnNL, '-');
        }
    }
    return "";
}

const std::array<std::string, TDataList::kKolommen> TDataList::kKoppen = {
    "Bestand", "Naam", "Fisc. nr.", "BTW verz.", "ICP verz.", "Insturen voor", "Status"};
const std::array<int, TDataList::kKolommen> TDataList::kBreedtes = {100, 200, 75, 75, 75, 75, 50};

void TDataList::Lees(const fs::path& map, const std::vector<int>& soorten,
                     bool uitschakelenInGebruik) {
    // The list is emptied before the folder is read, so a folder that cannot be read throws and
    // leaves no rows.
    rijen_.clear();
    std::error_code ec;
    std::vector<fs::directory_entry> bestanden;
    // The folder is listed once and reused for every kind, so rows are grouped by kind until
    // Sorteer reorders them.
    for (fs::directory_iterator it(map, ec), eind; !ec && it != eind; it.increment(ec))
        bestanden.push_back(*it);
    if (ec) throw fs::filesystem_error("Kan de map niet lezen", map, ec);

    for (int soort : soorten) {
        const BestandsSoort& s = SoortGegevens(soort);
        for (const auto& entry : bestanden) {
            // "*.O21a" on the platform also matched longer extensions; only the exact one counts,
            // in any case.
            const fs::path& pad = entry.path();
            const std::string ext = pad.extension().string();
            if (!GelijkTekst(ext, "." + s.extensie)) continue;
            std::error_code ec2;
            // The type comes with the folder's entry; only a link costs a look at its target.
            if (!entry.is_regular_file(ec2)) continue;

            Toverzicht r;
            r.echteNaam = pad.stem().string();
            r.extensie = ext.substr(1);
            r.bestandsNaam = Kleineletters(r.echteNaam);
            r.soort = soort;
            const bool inGebruik = AangifteInGebruik(pad);
            std::array<std::string, 5> kop;
            std::string fout, tag;
            // Last year's files hold last year's periods: only this year's tag counts.
            if (LeesBestandsKoppen(pad, kop, fout, soort == kSoortDitJaar ? &tag : nullptr)) {
                r.naam = kop[0];
                r.fiscaalNummer = kop[1];
                r.aangifteVerzonden = kop[4] + kop[2];
                r.icpVerzonden = kop[3];
                std::int32_t t = 0;
                // An empty or non-numeric tag gives 0, so the current period sets no lower bound
                // on the deadline.
                const int huidig = TekstNaarGetal(tag, t) ? BtwTagNaarIndex(t) : 0;
                r.insturenVoor = InsturenVoor(kop[4], kop[2], r.insturenVoorDag, huidig);
            } else {
                // An unreadable file stays in the list, with the error name and the reason shown
                // in the "BTW verz." column and no deadline.
                r.naam = kLeesFoutNaam;
                r.aangifteVerzonden = fout;
            }
            r.sorteerNaam = Hoofdletters(r.naam);
            // In use takes precedence, and AlleenLezen is not even asked for a locked file.
            r.status = inGebruik          ? kStatusInGebruik
                       : AlleenLezen(pad) ? kStatusAlleenLezen
                                          : kStatusNormaal;
            r.uitgeschakeld = inGebruik && uitschakelenInGebruik;
            rijen_.push_back(std::move(r));
        }
    }
    Sorteer();
}

void TDataList::KlikKop(int kolom) {
    static const SorteerSleutel kSleutels[kKolommen] = {
        SorteerSleutel::Bestand,       SorteerSleutel::Naam,
        SorteerSleutel::FiscaalNummer, SorteerSleutel::AangifteVerzonden,
        SorteerSleutel::IcpVerzonden,  SorteerSleutel::InsturenVoor,
        SorteerSleutel::Status};
    const SorteerSleutel nieuw =
        kolom >= 0 && kolom < kKolommen ? kSleutels[kolom] : SorteerSleutel::Status;
    // A repeated click only flips the direction and leaves vorige_ as it was.
    if (nieuw == sleutel_) {
        oplopend_ = !oplopend_;
    } else {
        vorige_ = sleutel_;
        sleutel_ = nieuw;
        oplopend_ = true;
    }
    Sorteer();
}

void TDataList::Sorteer() {
    // Descending order flips the comparison instead of reversing the vector, so rows tied on both
    // keys keep their order in either direction.
    std::stable_sort(rijen_.begin(), rijen_.end(), [&](const Toverzicht& a, const Toverzicht& b) {
        int c = Vergelijk(a, b, sleutel_);
        if (c == 0) c = Vergelijk(a, b, vorige_);
        return oplopend_ ? c < 0 : c > 0;
    });
}

std::string TDataList::Cel(const Toverzicht& r, int kolom) {
    switch (kolom) {
    case 0:
        return r.bestandsNaam;
    case 1:
        return r.naam;
    case 2:
        return r.fiscaalNummer;
    case 3:
        return r.aangifteVerzonden;
    case 4:
        return r.icpVerzonden;
    case 5:
        return r.insturenVoor;
    case 6:
        if (r.status == kStatusInGebruik) return "In gebruik";
        if (r.status == kStatusAlleenLezen) return "Alleen-lezen";
        // An enabled row in the normal state shows an empty cell.
        return r.uitgeschakeld ? "Uitgeschakeld" : "";
    default:
        return "";
    }
}

int TDataList::SorteerKolom() const {
    // This works only while the enum lists its keys in the same order as the grid's columns.
    return static_cast<int>(sleutel_);
}

TDataList::Opmaak TDataList::CelOpmaak(std::size_t rij, int kolom) const {
    Opmaak o;
    // A row index past the end gets the default style.
    if (rij >= rijen_.size()) return o;
    const Toverzicht& r = rijen_[rij];
    o.onderstreept = r.status == kStatusInGebruik;
    o.cursief = r.status == kStatusAlleenLezen;
    // Selected rows return early, without stripe or sort-column shade, and their text is grey only
    // when the row is disabled.
    if (r.geselecteerd) {
        o.markering = true;
        if (r.uitgeschakeld) o.tekst = 0x808080;
        return o;
    }
    // The sort column's shade takes precedence over the stripe on odd rows.
    if (kolom == SorteerKolom())
        o.achtergrond = 0xF0F0F0;
    else if (rij % 2 == 1)
        o.achtergrond = 0xF8F8F8;
    // Disabled light grey takes precedence over the navy of last year's files.
    o.tekst = r.uitgeschakeld ? 0xC0C0C0 : r.soort == kSoortVorigJaar ? 0x000080 : 0x000000;
    return o;
}

std::string TDataList::TellingTekst() const {
    std::string uit;
    // This year comes first; a kind without rows adds nothing, so an empty list gives an empty
    // text.
    for (int soort : {kSoortDitJaar, kSoortVorigJaar}) {
        const auto n = std::count_if(rijen_.begin(), rijen_.end(),
                                     [&](const Toverzicht& r) { return r.soort == soort; });
        if (n > 0)
            uit += "  " + std::to_string(n) + " bedrijven " + SoortGegevens(soort).weergaveNaam;
    }
    return uit;
}

} // namespace vaxito
