/*
 * Imports ICP lines from a CSV text into the current ICP period of a declaration, in three steps
 * that must run in order. LaadBytes or ZetRuweRegels supply raw lines. LeesKolommen splits them,
 * keeps only the columns with a known name, and builds rows of cells. ValideerRegels cleans every
 * cell in place and marks faulty rows. ImporteerRegels writes the rows into a copy of the period's
 * lines and hands that copy to the declaration. The flags gelezen_ and gevalideerd_ let a step
 * that already succeeded return at once; changing the input clears them. bezig_ refuses a step
 * while another runs, and all messages go through Meld, which caps their number.
 */
#include "import/TCsvImport.h"

#include "foundation/Bedrag.h"
#include "foundation/Teksten.h"
#include "import/CsvLezer.h"
#include "import/CsvNormalisatie.h"
#include "model/Icp.h"
#include "model/Slots.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace vaxito {
namespace {

// Progress is reported, and the cancel flag read, once per this many items.
constexpr std::size_t kStapGrootte = 256;

// The known names are 17; a header that repeats them beyond this is no export of a program.
constexpr std::size_t kMaxKolommen = 100;

// Only multiples of kStapGrootte report, and this includes 0, so the callback and the cancel flag
// are both checked before the first item. A missing callback or a missing flag pointer is simply
// skipped.
bool Afgebroken(const CsvVoortgang& v, std::size_t gedaan, std::size_t totaal) {
    if (gedaan % kStapGrootte != 0) return false;
    if (v.stap) v.stap(gedaan, totaal);
    return v.afbreken && v.afbreken->load();
}

std::string Getal(std::size_t n) {
    return std::to_string(n);
}

// The cleaned value, followed by the text as read when cleaning changed it.
std::string Weergave(const std::string& schoon, std::string_view gelezen) {
    // The comparison is against the trimmed text, so blanks around a cell alone do not count as a
    // change. Example: cleaned "NL" from " nl " gives "NL(nl)".
    const std::string_view t = TrimCsv(gelezen);
    if (schoon == t) return schoon;
    return schoon + "(" + std::string(t) + ")";
}

// Only an E with a sign right after it counts, in either case; "1E5" is not caught here.
bool HeeftENotatie(std::string_view t) {
    for (const char* e : {"E-", "E+", "e-", "e+"})
        if (t.find(e) != std::string_view::npos) return true;
    return false;
}

std::size_t AantalCijfers(std::string_view t) {
    return static_cast<std::size_t>(
        std::count_if(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// The year a period cell is checked against: the year cell of the same correction, cleaned and
// read as a number (0 when it is not one); an empty or missing cell counts as 2010.
int JaarVoorTijdvak(std::string_view cel) {
    // A result longer than six characters gives 0 and never reaches std::stoi.
    if (TrimCsv(cel).empty()) return 2010;
    const std::string j = NormaliseerJaar(TrimCsv(cel));
    if (j.empty() || j.size() > 6) return 0;
    return std::stoi(j);
}

// The number as the line keeps it: Belgian numbers of 9 digits get their leading "0".
std::string OpgeslagenNummer(const std::string& land, const std::string& nummer) {
    // The cut to 20 characters comes before the Belgian check. Example: BE "123456789" is stored
    // as "0123456789".
    std::string n = nummer.substr(0, 20);
    if (land == "BE" && n.size() == 9) n = "0" + n;
    return n;
}

// The tab keeps country and number apart. For example, "N" with "L1" and "NL" with "1" give
// different keys.
std::string Sleutel(std::string_view land, std::string_view nummer) {
    std::string s(land);
    s += '\t';
    s += nummer;
    return s;
}

const std::string kNietIngelezen = "Het bestand kan niet worden ingelezen.";

// Text of the file shown in a message: cut after kMaxCelLengte characters, and control characters
// shown as "?", so that a message stays one short line whatever the file holds.
std::string Toonbaar(std::string_view tekst) {
    // Example: a 300-character name with a tab in it is shown as its first kMaxCelLengte
    // characters, with "?" for the tab and "..." at the end.
    std::string t(tekst.substr(0, kMaxCelLengte));
    for (char& c : t)
        if (static_cast<unsigned char>(c) < ' ') c = '?';
    if (tekst.size() > kMaxCelLengte) t += "...";
    return t;
}

// The error of a cell that holds a control character.
std::string StuurtekenTekst(char c) {
    // Any other control character is shown as two hexadecimal digits, for example a tab as
    // "(0x09)".
    if (c == '\0') return "Cel bevat een NUL-teken.";
    static const char hex[] = "0123456789ABCDEF";
    const auto b = static_cast<unsigned char>(c);
    return std::string("Cel bevat een stuurteken (0x") + hex[b >> 4] + hex[b & 15] + ").";
}

// Appended to each message about a column that is not imported.
const std::string kTip =
    "\r\n\r\nTip: Zie de help bij Onderwerp \"Importeren externe ICP-gegevens\""
    "\r\nonder het kopje \"Eisen aan inleesbestand\"\r\n";

} // namespace

// The position of each name is the column index the kKol constants stand for, as
// namen[kKolLandcode] shows. Changing the order changes which cell is treated as what.
const std::array<const char*, kAantalImportKolommen>& ImportKolomNamen() {
    static const std::array<const char*, kAantalImportKolommen> namen = {
        "landcode",
        "iclnummer",
        "bedrijf",
        "bedrag_levering",
        "bedrag_abc_levering",
        "bedrag_correctie_leveringen",
        "bedrag_abc_correctie_leveringen",
        "jaar_correctie_leveringen",
        "tijdvak_correctie_leveringen",
        "jaar_abc_correctie_leveringen",
        "tijdvak_abc_correctie_leveringen",
        "straat",
        "plaats",
        "bedrag_dienst",
        "jaar_correctie_diensten",
        "tijdvak_correctie_diensten",
        "bedrag_correctie_diensten",
    };
    return namen;
}

// Toevoegen, and any value outside the three cases, fall through to the last return.
const char* ModusTekst(ImportModus modus) {
    switch (modus) {
    case ImportModus::Overschrijven:
        return "Overschrijven ICP-gegevens in de huidige periode (ingevoerde gegevens gaan "
               "verloren)";
    case ImportModus::Samenvoegen:
        return "Samenvoegen met reeds ingevoerde ICP";
    case ImportModus::Toevoegen:
        break;
    }
    return "Toevoegen aan reeds ingevoerde ICP";
}

// Marks the import busy for the length of a step; a step started from a progress callback of
// another step is refused.
struct TCsvImport::Bezigheid {
    // The destructor sets the flag to false instead of restoring it, and it runs on every return
    // and on exceptions. Two of these must therefore never be alive at once: ImporteerRegels calls
    // ValideerRegels before it makes its own.
    explicit Bezigheid(bool& b) : bezig(b) { bezig = true; }
    ~Bezigheid() { bezig = false; }
    Bezigheid(const Bezigheid&) = delete;
    Bezigheid& operator=(const Bezigheid&) = delete;
    bool& bezig;
};

// Decoding also fixes the encoding and guesses the separator. gevalideerd_ is left alone here, but
// LeesKolommen clears it before it reads again.
void TCsvImport::LaadBytes(std::string_view bytes) {
    CsvTekst tekst = DecodeerCsv(bytes);
    ruweRegels_ = std::move(tekst.regels);
    codering_ = tekst.codering;
    scheidingsteken_ = BepaalScheidingsteken(ruweRegels_);
    gelezen_ = false;
}

// The encoding and separator found earlier are kept.
void TCsvImport::ZetRuweRegels(std::vector<std::string> regels) {
    ruweRegels_ = std::move(regels);
    gelezen_ = false;
}

void TCsvImport::ZetScheidingsteken(char teken) {
    scheidingsteken_ = teken;
    gelezen_ = false;
}

// Reading again after success does nothing and keeps the old messages. After a failure, kolommen_
// and rijen_ still hold the table from the last successful read.
bool TCsvImport::LeesKolommen(const CsvVoortgang& voortgang) {
    if (bezig_) return false;
    if (gelezen_) return true;
    gevalideerd_ = false;
    BeginMeldingen();
    fouten_ = 0;
    // Messages are cleared before this check, so the separator message is the only one left.
    if (scheidingsteken_ == 0) {
        meldingen_.push_back("Een karakter delimiter is nodig");
        return false;
    }
    Bezigheid bezig(bezig_);

    std::vector<std::string> kolommen;
    std::vector<CsvRij> rijen;
    // Columns with an unknown name are left out as soon as the header is read, so that their
    // cells never take memory.
    const auto& namen = ImportKolomNamen();
    // Names are compared in lower case, so "LandCode" is kept as "landcode".
    auto bekend = [&](const std::string& kop) {
        const std::string k = Kleineletters(kop);
        return std::any_of(namen.begin(), namen.end(), [&](const char* n) { return k == n; });
    };
    // The first non-blank line is the header; blank lines before it are skipped too.
    bool kop = false;
    std::vector<std::size_t> bewaard; // positions in the line of the columns kept
    std::vector<std::string> velden;
    const std::size_t totaal = ruweRegels_.size();
    // This is an upper bound: the header and blank lines take no row.
    rijen.reserve(totaal);
    for (std::size_t i = 0; i < totaal; ++i) {
        // Cancelling leaves gelezen_ false and the previous table untouched, since only the locals
        // are filled.
        if (Afgebroken(voortgang, i, totaal)) {
            meldingen_ = {"Inlezen afgebroken"};
            return false;
        }
        const std::string& regel = ruweRegels_[i];
        if (TrimCsv(regel).empty()) continue;
        // SplitsRegel fails only for a line with more than kMaxCsvVelden fields.
        if (!SplitsRegel(regel, scheidingsteken_, velden)) {
            meldingen_ = {"Regel " + Getal(i + 1) + " van het bestand heeft meer dan " +
                          Getal(kMaxCsvVelden) + " kolommen. " + kNietIngelezen};
            return false;
        }
        if (!kop) {
            kop = true;
            // Walking backwards lists the unknown columns from the last to the first.
            for (std::size_t k = velden.size(); k-- > 0;) {
                const std::string naam(TrimCsv(velden[k]));
                if (!bekend(naam))
                    Meld("Kolom " + Toonbaar(naam) +
                         " wordt niet ge\xEF"
                         "mporteerd" +
                         kTip);
            }
            // Known columns keep their order in the file. A name that appears twice is kept twice,
            // and BouwKolomMap later uses the first of them.
            for (std::size_t k = 0; k < velden.size(); ++k) {
                const std::string naam(TrimCsv(velden[k]));
                if (!bekend(naam)) continue;
                kolommen.push_back(naam);
                bewaard.push_back(k);
            }
            if (bewaard.size() > kMaxKolommen) {
                meldingen_ = {"Het bestand heeft " + Getal(bewaard.size()) +
                              " kolommen met een bekende naam; er kunnen er niet meer dan " +
                              Getal(kMaxKolommen) + " worden ingelezen."};
                return false;
            }
            continue;
        }
        // A row has a cell for every column kept; cells the line lacks are empty.
        CsvRij rij;
        rij.cellen.reserve(bewaard.size());
        for (std::size_t b = 0; b < bewaard.size(); ++b) {
            const std::size_t k = bewaard[b];
            // Only cells of kept columns are checked, so an over-long cell in an unknown column is
            // ignored.
            if (k < velden.size() && velden[k].size() > kMaxCelLengte) {
                meldingen_ = {"Regel " + Getal(i + 1) + " van het bestand: de cel in kolom " +
                              kolommen[b] + " is langer dan " + Getal(kMaxCelLengte) + " tekens. " +
                              kNietIngelezen};
                return false;
            }
            // A line shorter than the header gets an empty cell for each column it lacks; fields
            // beyond the header are dropped.
            rij.cellen.push_back(k < velden.size() ? std::move(velden[k]) : "");
        }
        rijen.push_back(std::move(rij));
    }

    // A missing required column only produces a message here; ValideerRegels is where it fails.
    for (int verplicht : {kKolLandcode, kKolIclnummer}) {
        const std::string naam = namen[static_cast<std::size_t>(verplicht)];
        if (std::none_of(kolommen.begin(), kolommen.end(),
                         [&](const std::string& k) { return Kleineletters(k) == naam; }))
            Meld("Kolom " + naam + " is niet gevonden");
    }
    SluitMeldingen();

    // The table is replaced only after the whole file has been read.
    kolommen_ = std::move(kolommen);
    rijen_ = std::move(rijen);
    gelezen_ = true;
    return true;
}

// An index outside the table is ignored.
void TCsvImport::ZetAangevinkt(std::size_t rij, bool aan) {
    if (rij < rijen_.size()) rijen_[rij].aangevinkt = aan;
}

std::size_t TCsvImport::AantalAangevinkt() const {
    return static_cast<std::size_t>(
        std::count_if(rijen_.begin(), rijen_.end(), [](const CsvRij& r) { return r.aangevinkt; }));
}

std::string TCsvImport::VerwijderVraag() const {
    const std::size_t n = AantalAangevinkt();
    if (n == 0) return "Geen geselecteerd record gevonden";
    return "Verwijderen " + Getal(n) + " geselecteerde records?";
}

// Removing any row clears gevalideerd_, so the next import validates again.
std::size_t TCsvImport::VerwijderAangevinkt() {
    const std::size_t voor = rijen_.size();
    std::erase_if(rijen_, [](const CsvRij& r) { return r.aangevinkt; });
    const std::size_t weg = voor - rijen_.size();
    if (weg > 0) gevalideerd_ = false;
    return weg;
}

// Each known name gets the position of its first column in kolommen_, or -1 when no column has
// that name. Example: with columns "IclNummer" and "landcode", landcode maps to 1 and bedrijf to
// -1.
void TCsvImport::BouwKolomMap() {
    const auto& namen = ImportKolomNamen();
    for (std::size_t n = 0; n < namen.size(); ++n) {
        kolomMap_[n] = -1;
        for (std::size_t k = 0; k < kolommen_.size(); ++k)
            if (Kleineletters(kolommen_[k]) == namen[n]) {
                kolomMap_[n] = static_cast<int>(k);
                break;
            }
    }
}

// Ticking the row lets VerwijderAangevinkt remove every faulty row at once. The number counts data
// rows from 1, not lines of the file, because the header and blank lines have no row.
void TCsvImport::MarkeerFout(CsvRij& rij, std::size_t positie, const std::string& melding) {
    rij.fout = true;
    rij.aangevinkt = true;
    Meld("Regel " + Getal(positie + 1) + " " + melding);
    ++fouten_;
}

void TCsvImport::BeginMeldingen() {
    meldingen_.clear();
    weggelaten_ = 0;
}

// Messages past kMaxMeldingen are only counted; SluitMeldingen adds one line with that count.
void TCsvImport::Meld(std::string melding) {
    if (meldingen_.size() < kMaxMeldingen)
        meldingen_.push_back(std::move(melding));
    else
        ++weggelaten_;
}

void TCsvImport::SluitMeldingen() {
    if (weggelaten_ > 0)
        meldingen_.push_back("... en " + Getal(weggelaten_) +
                             (weggelaten_ == 1 ? " melding meer" : " meldingen meer"));
    weggelaten_ = 0;
}

// An empty table fails even when it was validated before, and this check comes before the busy
// check.
bool TCsvImport::ValideerRegels(const CsvVoortgang& voortgang) {
    if (bezig_) return false;
    if (rijen_.empty()) {
        meldingen_ = {"Geen data records gevonden"};
        fouten_ = 0;
        return false;
    }
    if (gevalideerd_) return true;
    Bezigheid bezig(bezig_);
    BeginMeldingen();
    fouten_ = 0;

    // The map is rebuilt each time because kolommen_ may have changed since the last read.
    BouwKolomMap();
    for (int verplicht : {kKolLandcode, kKolIclnummer})
        if (KolomVan(verplicht) < 0) {
            meldingen_.push_back(std::string("Kan kolom \"") +
                                 ImportKolomNamen()[static_cast<std::size_t>(verplicht)] +
                                 "\" niet vinden");
            return false;
        }

    // The rows are cleaned in a copy that replaces the table only when the step is done.
    std::vector<CsvRij> rijen = rijen_;
    for (auto& r : rijen) r.fout = r.aangevinkt = false;
    const std::size_t land = static_cast<std::size_t>(KolomVan(kKolLandcode));
    const std::size_t nummer = static_cast<std::size_t>(KolomVan(kKolIclnummer));
    // The split works on raw cells before any cleaning, so the new country cell is cleaned and
    // checked in the column pass like any other.
    for (auto& r : rijen) {
        std::string nieuwLand, nieuwNummer;
        if (SplitsLandcode(r.cellen[land], r.cellen[nummer], nieuwLand, nieuwNummer)) {
            r.cellen[land] = nieuwLand;
            r.cellen[nummer] = nieuwNummer;
        }
    }

    // The total counts every known name, while absent columns are skipped without adding to
    // gedaan.
    const std::size_t totaal = rijen.size() * kAantalImportKolommen;
    std::size_t gedaan = 0;
    for (int k = 0; k < kAantalImportKolommen; ++k) {
        if (KolomVan(k) < 0) continue;
        const auto kol = static_cast<std::size_t>(KolomVan(k));
        // The number in the message is the position of the name in ImportKolomNamen, not the
        // column of the file.
        const std::string kolom = ", kolom " + std::to_string(k) + ": ";
        for (std::size_t p = 0; p < rijen.size(); ++p, ++gedaan) {
            if (Afgebroken(voortgang, gedaan, totaal)) {
                meldingen_ = {"Valideren afgebroken"};
                fouten_ = 0;
                return false;
            }
            CsvRij& r = rijen[p];
            std::string& cel = r.cellen[kol];
            // Cleaning would keep a control character inside a text (where a NUL cuts a stored
            // text short) and drop it silently between the digits of a number; such a cell is
            // refused and keeps the text it had.
            if (const std::string_view t = TrimCsv(cel); EersteStuurteken(t) != std::string::npos) {
                MarkeerFout(r, p, kolom + StuurtekenTekst(t[EersteStuurteken(t)]));
                continue;
            }
            switch (k) {
            case kKolLandcode: {
                std::string s = NormaliseerLandcode(cel);
                if (s.size() != 2)
                    MarkeerFout(
                        r, p, "Landcode: " + Weergave(s, cel) + ". Land code lengte moet 2 zijn.");
                // Even when the length is wrong the cell is replaced by its cleaned form; only a
                // cell with a control character or E-notation keeps its text.
                cel = std::move(s);
                break;
            }
            case kKolIclnummer: {
                std::string s = NormaliseerNummer(cel);
                // Length is counted after cleaning, so "NL 12" gives "NL12" of 4 characters.
                if (s.size() < 2 || s.size() > 12)
                    MarkeerFout(r, p,
                                "ICP nummer: " + Weergave(s, cel) +
                                    " nummer moet min. 2 en max. 12 tekens zijn.");
                cel = std::move(s);
                break;
            }
            case kKolBedrijf:
            case kKolStraat:
            case kKolPlaats:
                // The cut counts bytes of Windows-1252 text, one per character after folding.
                cel = NormaliseerTekst(cel).substr(0, 30);
                break;
            case kKolJaarCorrLeveringen:
            case kKolJaarAbcCorr:
            case kKolJaarCorrDiensten: {
                std::string s = NormaliseerJaar(TrimCsv(cel));
                // An empty year is allowed; anything else must be four characters after cleaning.
                if (!s.empty() && s.size() != 4)
                    MarkeerFout(r, p, kolom + "Jaar (" + Weergave(s, cel) + ") is ongeldig.");
                cel = std::move(s);
                break;
            }
            case kKolTijdvakCorrLeveringen:
            case kKolTijdvakAbcCorr:
            case kKolTijdvakCorrDiensten: {
                // The year of the same correction, found by its column name.
                const int jaarKolom = k == kKolTijdvakCorrLeveringen ? kKolJaarCorrLeveringen
                                      : k == kKolTijdvakAbcCorr      ? kKolJaarAbcCorr
                                                                     : kKolJaarCorrDiensten;
                // Each year name comes before its period name in ImportKolomNamen, so the year
                // cell has already been cleaned when its period is checked. Without a year column
                // the empty view counts as 2010.
                const int jk = KolomVan(jaarKolom);
                const int jaar = JaarVoorTijdvak(jk < 0 ? std::string_view()
                                                        : r.cellen[static_cast<std::size_t>(jk)]);
                std::string s = NormaliseerTijdvak(jaar, cel);
                if (!s.empty() && !CorrectiePeriodeGeldig(std::to_string(jaar), s))
                    MarkeerFout(r, p, kolom + "Tijdvak (" + Weergave(s, cel) + ") is ongeldig .");
                cel = std::move(s);
                break;
            }
            default: { // the six amounts
                // The cell is left as read and NormaliseerBedrag is not applied.
                if (HeeftENotatie(cel)) {
                    MarkeerFout(r, p,
                                kolom + "Cijfer: " + cel + ": E-notatie kan niet worden verwerkt.");
                    break;
                }
                std::string s = NormaliseerBedrag(cel);
                std::int32_t waarde = 0;
                // The digit count is tested first, so "1234567890" is refused as too large
                // although it fits 32 bits. LeesBedrag then catches cases such as "5-3", where a
                // "-" sits between digits.
                if (AantalCijfers(s) > 9)
                    MarkeerFout(r, p, kolom + "Cijfer (" + Weergave(s, cel) + ") is te groot.");
                else if (!LeesBedrag(s, 0, waarde))
                    MarkeerFout(r, p,
                                kolom + "Cijfer (" + Weergave(s, cel) + ") is geen geheel getal.");
                cel = std::move(s);
                break;
            }
            }
        }
    }
    rijen_ = std::move(rijen);
    SluitMeldingen();
    // gevalideerd_ stays false, so the next call validates again. It then starts from rijen_,
    // which already holds the cleaned cells.
    if (fouten_ > 0) {
        std::vector<std::string> kop = {"Er zijn FOUTEN gevonden (" + Getal(fouten_) + ").",
                                        "Verwijder de foutieve records (knop Verwijderen) of",
                                        "pas de records aan (bijv. in het eerste scherm.) of",
                                        "controleer het importbestand", ""};
        meldingen_.insert(meldingen_.begin(), kop.begin(), kop.end());
        return false;
    }
    gevalideerd_ = true;
    return true;
}

bool TCsvImport::ImporteerRegels(Aangifte& a, ImportModus modus,
                                 const std::function<bool(const std::string&)>& vraag,
                                 const CsvVoortgang& voortgang) {
    if (bezig_) return false;
    // Validation runs before this step marks itself busy, because ValideerRegels refuses to start
    // while bezig_ is set.
    if (!ValideerRegels(voortgang)) return false;
    Bezigheid bezig(bezig_);
    BeginMeldingen();
    fouten_ = 0;

    // The declaration is only read here; ZetIcpRegels writes the new list at the end.
    const Aangifte& lezen = a;
    const int index = lezen.HuidigeIcpPeriode();
    const TICPData& huidig = lezen.Icp(index);
    const std::size_t R = rijen_.size();
    // A column absent from the file reads as the empty static string, which LeesBedrag turns into
    // 0.
    auto cel = [&](const CsvRij& r, int kolom) -> const std::string& {
        static const std::string leeg;
        const int k = KolomVan(kolom);
        return k < 0 ? leeg : r.cellen[static_cast<std::size_t>(k)];
    };

    // Merging adds a row to the last existing line of the same customer; rows without one, and
    // every row in the other modes, become new lines.
    std::vector<std::ptrdiff_t> doel(R, -1);
    std::size_t nieuw = R;
    if (modus == ImportModus::Samenvoegen) {
        std::unordered_map<std::string, std::size_t> klanten;
        for (std::size_t i = 1; i <= huidig.Count(); ++i) {
            const IcpRegel& r = huidig.Regel(i);
            // When two lines share a key the later one wins.
            klanten[Sleutel(r.Landcode.view(), r.BtwNummer.view())] = i - 1;
        }
        nieuw = 0;
        // The map is never extended, so two rows for the same customer who is not yet in the
        // period each become a new line.
        for (std::size_t p = 0; p < R; ++p) {
            const std::string& land = cel(rijen_[p], kKolLandcode);
            const auto gevonden =
                klanten.find(Sleutel(land, OpgeslagenNummer(land, cel(rijen_[p], kKolIclnummer))));
            if (gevonden == klanten.end())
                ++nieuw;
            else
                doel[p] = static_cast<std::ptrdiff_t>(gevonden->second);
        }
    }
    // Overwriting starts from an empty period, so the lines in use do not count against the
    // maximum.
    const std::size_t inGebruik =
        modus == ImportModus::Overschrijven ? 0 : huidig.AantalInGebruik();
    // The rows that fit: the first N, as far as the lines they add stay within the maximum.
    std::size_t N = R;
    // Example: with one free line and rows new, new, existing, the first row takes the free line
    // and the loop stops at the second. N is 1, and the third row is left out although it would
    // have been merged.
    if (inGebruik + nieuw > kMaxIcpRegels) {
        std::size_t erbij = 0;
        for (N = 0; N < R; ++N) {
            if (doel[N] < 0 && inGebruik + erbij + 1 > kMaxIcpRegels) break;
            if (doel[N] < 0) ++erbij;
        }
    }
    if (N == 0) {
        meldingen_.push_back("Omdat het maximum aantal regels per periode " + Getal(kMaxIcpRegels) +
                             " is, kunnen deze " + Getal(R) +
                             " regels niet worden ingelezen: de periode zou dan " +
                             Getal(inGebruik + nieuw) +
                             " regels hebben. Er is niets ge\xEF"
                             "mporteerd.");
        return false;
    }
    // Either refusal returns false with no message, and the declaration is unchanged.
    if (N < R && !vraag("Omdat het maximum aantal regels per periode " + Getal(kMaxIcpRegels) +
                        " is, kunnen slechts " + Getal(N) + " van de " + Getal(R) +
                        " regels worden ingelezen. Doorgaan?"))
        return false;
    if (!vraag("Import data (" + Getal(N) + " records) via \"" + ModusTekst(modus) +
               "\". Doorgaan?"))
        return false;

    // The rows go into a copy of the period's lines, which takes the place of the old list only
    // when every row is in.
    TICPData werk;
    if (modus != ImportModus::Overschrijven) werk = huidig;
    // Room for every new line at once: the lines are copied once and appending moves none.
    werk.Reserveer(werk.Count() + nieuw);
    std::size_t p = 0;
    try {
        for (; p < N; ++p) {
            if (Afgebroken(voortgang, p, N)) {
                meldingen_ = {"Importeren afgebroken; de aangifte is niet gewijzigd."};
                return false;
            }
            const CsvRij& rij = rijen_[p];
            const bool bestaand = doel[p] >= 0;
            IcpRegel* r = nullptr;
            if (bestaand) {
                // Regel counts from 1, hence the +1.
                r = &werk.Regel(static_cast<std::size_t>(doel[p]) + 1);
            } else {
                r = &werk.NieuweRegel();
                // The new line's number is its 1-based position after appending.
                r->RegelNr = static_cast<std::int32_t>(werk.Count());
            }
            const std::string& land = cel(rij, kKolLandcode);
            r->Landcode = land.substr(0, 20);
            r->BtwNummer = OpgeslagenNummer(land, cel(rij, kKolIclnummer));
            r->InGebruik = 1;
            // An empty cell keeps the text the line already has, so merging never blanks a name or
            // address.
            for (auto [kolom, veld] :
                 {std::pair{kKolBedrijf, &r->Naam}, std::pair{kKolStraat, &r->Straat},
                  std::pair{kKolPlaats, &r->Plaats}})
                if (!TrimCsv(cel(rij, kolom)).empty()) *veld = cel(rij, kolom);

            auto bedrag = [&](int kolom) {
                std::int32_t w = 0;
                // A cell that cannot be read aborts the whole import through the catch below.
                if (!LeesBedrag(cel(rij, kolom), 0, w)) throw IntOverflow();
                return w;
            };
            // The amounts are fields of a packed record (not always 4-byte aligned): they are
            // assigned by name, not through pointers.
            auto tel = [&](std::int32_t oud, int kolom) {
                return bestaand ? Som(oud, bedrag(kolom)) : bedrag(kolom);
            };
            r->Leveringen = tel(r->Leveringen, kKolLevering);
            r->AbcLeveringen = tel(r->AbcLeveringen, kKolAbcLevering);
            r->Diensten = tel(r->Diensten, kKolDienst);

            struct Soort {
                int bedrag, jaar, tijdvak;
                IcpCorrectie* entries;
                const char* vol;
            };
            // Each correction kind has four entries; a new line only ever fills the first.
            const Soort soorten[3] = {
                {kKolCorrLeveringen, kKolJaarCorrLeveringen, kKolTijdvakCorrLeveringen,
                 r->CorrLeveringen, "Icl correctie record vol"},
                {kKolAbcCorrLeveringen, kKolJaarAbcCorr, kKolTijdvakAbcCorr, r->CorrAbc,
                 "Icl correctie record vol"},
                {kKolCorrDiensten, kKolJaarCorrDiensten, kKolTijdvakCorrDiensten, r->CorrDiensten,
                 "Dienstencorrectie record vol"},
            };
            for (const Soort& s : soorten) {
                const std::string jaar = cel(rij, s.jaar).substr(0, 4);
                const std::string code = NormaliseerPeriode(cel(rij, s.tijdvak).substr(0, 4));
                const std::int32_t w = bedrag(s.bedrag);
                // A row without this correction leaves the line's corrections alone.
                if (jaar.empty() && code.empty() && w == 0) continue;
                if (!bestaand) {
                    s.entries[0].Bedrag = w;
                    s.entries[0].Jaar = jaar;
                    s.entries[0].Periode = code;
                    continue;
                }
                IcpCorrectie* plek = nullptr;
                // A correction with the same year and period as an existing entry is added to that
                // entry.
                for (int e = 0; e < 4 && !plek; ++e)
                    if (s.entries[e].Jaar == jaar && s.entries[e].Periode == code)
                        plek = &s.entries[e];
                if (plek) {
                    plek->Bedrag = Som(plek->Bedrag, w);
                    continue;
                }
                // A free entry is one whose year or period is empty.
                for (int e = 0; e < 4 && !plek; ++e)
                    if (s.entries[e].Jaar.empty() || s.entries[e].Periode.empty())
                        plek = &s.entries[e];
                if (plek) {
                    plek->Bedrag = w;
                    plek->Jaar = jaar;
                    plek->Periode = code;
                } else {
                    Meld(std::string(s.vol) + "\r\nCorrectie over " + jaar + ", " + code + " twv " +
                         std::to_string(w) + "\r\nis NIET opgenomen !");
                }
            }
        }
    } catch (const IntOverflow&) {
        // werk is discarded, so the declaration keeps its old lines.
        meldingen_ = {"Regel " + Getal(p + 1) +
                      ": het bedrag past niet bij de bedragen van de bestaande regel. "
                      "Er is niets ge\xEF"
                      "mporteerd."};
        return false;
    }
    // The last report says N of N so that progress ends complete, whatever multiple of
    // kStapGrootte came before.
    if (voortgang.stap) voortgang.stap(N, N);
    ZetIcpRegels(a, index, std::move(werk));
    SluitMeldingen();
    // This is set only after the lines have been handed to the declaration.
    geimporteerd_ = true;
    return true;
}

std::string TCsvImport::WaarschuwingenTekst() const {
    std::string t;
    for (const auto& m : meldingen_) {
        if (!t.empty()) t += "\r\n";
        t += m;
    }
    return t;
}

std::string TCsvImport::AantalTekst() const {
    return Getal(rijen_.size()) + (rijen_.size() == 1 ? " record gelezen" : " records gelezen");
}

// The index counts from 0, so row 0 shows as "Regel: 1".
std::string TCsvImport::RegelTekst(std::size_t rij) {
    return "Regel: " + Getal(rij + 1);
}

std::string ImportPeriodeOmschrijving(const Aangifte& a) {
    return a.Tekst(a.HuidigeIcpPeriode(), T_IcpOmschrijving).str();
}

std::int32_t ImportReedsIngevoerd(const Aangifte& a) {
    return a.Getal(a.HuidigeIcpPeriode(), B_IcpRegelsInGebruik);
}

std::string ImportVerzendTekst(const Aangifte& a) {
    // at throws std::out_of_range when the period index is beyond the list.
    return a.berekend().verzondenTekst.at(static_cast<std::size_t>(a.HuidigeIcpPeriode()));
}

bool VorigeMogelijk(int pagina) {
    return pagina > 0;
}

// On page 0 there must be raw lines. Pages 1 and 2 may always continue, and later pages may not.
bool VolgendeMogelijk(int pagina, const TCsvImport& import) {
    if (import.Bezig()) return false;
    if (pagina == 0) return !import.RuweRegels().empty();
    return pagina <= 2;
}

// From page 2 on, the button finishes instead of going on.
const char* VolgendeTekst(int pagina) {
    return pagina >= 2 ? "Voltooien" : "Volgende";
}

void ZetIcpRegels(Aangifte& a, int icpIndex, TICPData&& regels) {
    a.VervangIcpRegels(icpIndex, std::move(regels));
}

} // namespace vaxito
