/*
 * Drives a file manager over one folder without a window: it lists the mode's declarations into
 * lijst_, keeps per-row selection and disabled flags, and carries out open, delete, copy, move,
 * rename, disable and the printed list. Every file operation works on Keuze(), the selected rows
 * that are not disabled, and acts on all files of a declaration's family as FamilieBestanden finds
 * them. Operations that change the folder end with Vernieuw, which reads the folder again and
 * carries the flags over by name. A declaration whose lock exists is refused at the moment of the
 * operation. Sluit writes the folder back to Opslaggebieden and hands over the file that Open
 * chose.
 */
#include "storage/TBestandsbeheer.h"

#include "foundation/Datum.h"
#include "foundation/Documenten.h"
#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "storage/BestandsOperaties.h"
#include "storage/NieuweAangifteNaam.h"
#include "storage/Slotbestand.h"

#include <algorithm>
#include <exception>
#include <set>

namespace vaxito {
namespace fs = std::filesystem;
namespace {

// A folder in the form the list keeps: absolute, normalised, with a trailing "/".
std::string MapVorm(const std::string& map) {
    // A blank folder gives "", which every caller treats as no folder: ZetMap, Kopieer and
    // Verplaats reject it, and ZelfdeMap never finds it equal to anything.
    if (Trim(map).empty()) return "";
    std::string s = MaakUNCPad(map);
    // The slash is added only when it is missing, so "/data" and "/data/" end up in one form and
    // compare equal.
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

// Two empty folders are not the same folder, so Kopieer does not refresh the list when no folder
// is shown.
bool ZelfdeMap(const std::string& a, const std::string& b) {
    return !a.empty() && !b.empty() && MapVorm(a) == MapVorm(b);
}

// A lock is known only by the '$' at the end of its extension, so "klant.O21$" and "klant.O20$"
// both count.
bool IsSlot(const fs::path& p) {
    const std::string ext = p.extension().string();
    return !ext.empty() && ext.back() == '$';
}

// The text is cut to breedte and then filled with spaces to breedte: with breedte 4, "Bestand"
// gives "Best".
std::string Kolom(const std::string& tekst, int breedte) {
    return VulRechts(tekst.substr(0, static_cast<std::size_t>(breedte)), ' ', breedte);
}

} // namespace

TBestandsbeheer::TBestandsbeheer(Opslaggebieden& gebieden, Modus modus, Prullenbak prullenbak)
    : gebieden_(gebieden), modus_(modus), prullenbak_(std::move(prullenbak)) {
    // With no stored area for the mode, the list stays empty and map_ stays "" until ZetMap
    // succeeds.
    const std::string start = modus_ == kBeheer ? gebieden_.DitJaar() : gebieden_.VorigJaar();
    laatsteDoel_ = start;
    if (!start.empty()) ZetMap(start);
}

std::string TBestandsbeheer::Titel() const {
    const std::string basis = modus_ == kBeheer ? "Bestandsbeheer BTW Programma 2021 Solo"
                                                : "Converteren uit BTW Programma 2020 Solo";
    return map_.empty() ? basis : basis + " - " + map_;
}

const std::vector<std::string>& TBestandsbeheer::Knoppen() const {
    static const std::vector<std::string> kBeheerKnoppen = {
        "&Kopi\xEBren bestanden", "Verwijder bestanden", "&Naam wijzigen",       "&Openen bestand",
        "&Uitschakelen bestand",  "&Zoek opslaggebied",  "&Print bestandslijst", "&Help"};
    static const std::vector<std::string> kConversieKnoppen = {
        "Converteren...", "&Uitschakelen bestand", "&Zoek opslaggebied", "&Print bestandslijst",
        "&Help"};
    return modus_ == kBeheer ? kBeheerKnoppen : kConversieKnoppen;
}

std::vector<int> TBestandsbeheer::Soorten() const {
    return {modus_ == kBeheer ? kSoortDitJaar : kSoortVorigJaar};
}

bool TBestandsbeheer::Lees(const std::string& map) {
    try {
        lijst_.Lees(map, Soorten(), modus_ == kBeheer);
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij maken bestandsoverzicht:\n\r") + e.what(), 0);
        return false;
    }
}

bool TBestandsbeheer::ZetMap(const std::string& map) {
    const std::string nieuw = MapVorm(map);
    std::error_code ec;
    if (nieuw.empty() || !fs::is_directory(nieuw, ec)) {
        ErrorMessage("Fout in SetDirectory: \r\nGeen bestaande map\r\n" + map, 0);
        return false;
    }
    // map_ changes only after a successful read; on failure the old folder is read again so that
    // lijst_ matches map_ once more.
    if (!Lees(nieuw)) {
        ErrorMessage("Fout bij veranderen opslaggebied:\r\n" + map, 1);
        if (!map_.empty()) Lees(map_);
        return false;
    }
    map_ = nieuw;
    return true;
}

void TBestandsbeheer::Vernieuw() {
    if (map_.empty()) return;
    // The flags are kept by echteNaam because Lees rebuilds every row; rows that are gone lose
    // them and new rows start unselected.
    std::set<std::string> uit, aan;
    for (const auto& r : lijst_.Rijen()) {
        // A row disabled while in use is not remembered, so once its lock is gone it comes back
        // enabled.
        if (r.uitgeschakeld && r.status != kStatusInGebruik) uit.insert(r.echteNaam);
        if (r.geselecteerd) aan.insert(r.echteNaam);
    }
    if (!Lees(map_)) return;
    for (auto& r : lijst_.Rijen()) {
        // A read-only row is never disabled again, in line with Uitschakelen, which always enables
        // it.
        if (uit.count(r.echteNaam) && r.status != kStatusAlleenLezen) r.uitgeschakeld = true;
        r.geselecteerd = aan.count(r.echteNaam) > 0;
    }
}

std::string TBestandsbeheer::StatusMap() const {
    std::string s = map_;
    // Only the first character is put in capitals: "c:/data/" becomes "C:/data/".
    if (!s.empty()) s[0] = Hoofdletters(s.substr(0, 1))[0];
    return s;
}

void TBestandsbeheer::Selecteer(std::size_t rij, bool aan) {
    if (rij < lijst_.Count()) lijst_.Rijen()[rij].geselecteerd = aan;
}

void TBestandsbeheer::SelecteerAlles() {
    for (auto& r : lijst_.Rijen()) r.geselecteerd = true;
}

void TBestandsbeheer::RechtsKlik(std::size_t rij) {
    // A right click inside the selection keeps a multiple selection intact.
    if (rij >= lijst_.Count() || lijst_.Rijen()[rij].geselecteerd) return;
    for (auto& r : lijst_.Rijen()) r.geselecteerd = false;
    lijst_.Rijen()[rij].geselecteerd = true;
}

// The pointers point into lijst_'s rows and stay valid only until the next Lees; that is why
// Hernoem copies the rows first.
std::vector<const Toverzicht*> TBestandsbeheer::Keuze() const {
    std::vector<const Toverzicht*> uit;
    for (const auto& r : lijst_.Rijen())
        if (r.geselecteerd && !r.uitgeschakeld) uit.push_back(&r);
    return uit;
}

const std::string& TBestandsbeheer::Extensie(const Toverzicht& r) const {
    return SoortGegevens(r.soort).extensie;
}

fs::path TBestandsbeheer::Bestand(const Toverzicht& r) const {
    // The file is opened under the name it has, also with an extension in other letters.
    return fs::path(map_) / (r.echteNaam + "." + (r.extensie.empty() ? Extensie(r) : r.extensie));
}

bool TBestandsbeheer::Open() {
    const auto keuze = Keuze();
    if (keuze.empty()) {
        ToonMelding("Er zijn geen bestanden geselecteerd");
        return false;
    }
    // In the conversion mode the selection is still checked, but nothing is chosen to open.
    if (modus_ != kBeheer) return false; // the conversion mode converts instead
    // Only the first chosen row is opened; Sluit hands teOpenen_ back once the dialog closes.
    const Toverzicht& r = *keuze.front();
    if (r.status == kStatusAlleenLezen) {
        ToonMelding("Dit is een alleen-lezen bestand en kan niet geopend worden.",
                    MeldingSoort::Waarschuwing);
        return false;
    }
    teOpenen_ = Bestand(r);
    return true;
}

// Returns true when the operation must skip this row, after it has shown the warning.
bool TBestandsbeheer::WeigerInGebruik(const Toverzicht& r, const char* handeling) const {
    // The list may be older than the lock: ask again at the moment of the operation.
    if (!AangifteInGebruik(Bestand(r))) return false;
    ToonMelding("Het bestand " + r.echteNaam + "." + Extensie(r) +
                    " is elders geopend en wordt niet " + handeling + ".",
                MeldingSoort::Waarschuwing);
    return true;
}

std::vector<std::string> TBestandsbeheer::TeVerwijderen() const {
    std::vector<std::string> uit;
    // The file name is padded to 20 characters, followed by the declaration's own name.
    for (const auto* r : Keuze()) uit.push_back(VulRechts(r->bestandsNaam, ' ', 20) + r->naam);
    return uit;
}

bool TBestandsbeheer::Verwijder() {
    const auto keuze = Keuze();
    if (keuze.empty()) {
        ToonMelding("Er zijn geen bestanden geselecteerd");
        return false;
    }
    // One refused or failed declaration does not stop the rest; the result is false when anything
    // was left behind.
    bool alles = true;
    for (const auto* r : keuze) {
        if (WeigerInGebruik(*r, "verwijderd")) {
            alles = false;
            continue;
        }
        for (const auto& f : FamilieBestanden(map_, r->echteNaam, JaarLetters(Extensie(*r)))) {
            std::string fout;
            if (!prullenbak_.Verplaats(f, fout)) {
                ErrorMessage("Fout bij verwijderen van " + f.string() + ":\r\n" + fout, 0);
                alles = false;
            }
        }
    }
    // The list is read again even after failures, because some files may have gone to the trash
    // already.
    Vernieuw();
    return alles;
}

// The base name under which a declaration lands in the target folder: its own, or, when any file
// of that name is there already, "name (2)", "name (3)", ...
std::string TBestandsbeheer::VrijeNaam(const fs::path& doel, const std::string& basis,
                                       const std::string& extensie) const {
    const std::string jaar = JaarLetters(extensie);
    // Tries "klant", then "klant (2)", "klant (3)" and so on: when "klant.O21a" exists the answer
    // is "klant (2)". The loop only ends when it finds a free name.
    for (int n = 1;; ++n) {
        const std::string naam = n == 1 ? basis : basis + " (" + std::to_string(n) + ")";
        bool bezet = !FamilieBestanden(doel, naam, jaar).empty();
        std::error_code ec;
        // Systems that ignore case would see "Klant.O21a" and "klant.O21a" as one file.
        for (fs::directory_iterator it(doel, ec), eind; !bezet && !ec && it != eind;
             it.increment(ec))
            bezet = GelijkTekst(it->path().filename().string(), naam + "." + extensie);
        if (!bezet) return naam;
    }
}

bool TBestandsbeheer::Kopieer(const std::string& doelMap) {
    const auto keuze = Keuze();
    if (keuze.empty()) {
        ToonMelding("Er zijn geen bestanden geselecteerd");
        return false;
    }
    const std::string doel = MapVorm(doelMap);
    std::error_code ec;
    if (doel.empty() || !fs::is_directory(doel, ec)) {
        ErrorMessage("Fout bij kopi\xEBren:\r\nGeen bestaande map: " + doelMap, 0);
        return false;
    }
    // The target is remembered even when copies fail, so the next copy or move can offer the same
    // folder.
    laatsteDoel_ = doel;
    bool alles = true;
    for (const auto* r : keuze) {
        // The name is chosen once for each declaration, so all of its files keep a common base
        // name in the target.
        const std::string naam = VrijeNaam(doel, r->echteNaam, Extensie(*r));
        for (const auto& f : FamilieBestanden(map_, r->echteNaam, JaarLetters(Extensie(*r)))) {
            if (IsSlot(f)) continue; // a lock belongs to the copy that is open
            std::string fout;
            // Each file keeps its own extension under the new base name, so the family stays
            // together.
            const fs::path naar = fs::path(doel) / (naam + f.extension().string());
            if (!KopieerZonderOverschrijven(f, naar, fout)) {
                ErrorMessage("Fout bij kopi\xEBren van " + f.string() + ":\r\n" + fout, 0);
                alles = false;
            }
        }
    }
    // Copying into the folder that is shown adds rows, so only then is the list read again.
    if (ZelfdeMap(doel, map_)) Vernieuw();
    return alles;
}

bool TBestandsbeheer::Verplaats(const std::string& doelMap) {
    const auto keuze = Keuze();
    if (keuze.empty()) {
        ToonMelding("Er zijn geen bestanden geselecteerd");
        return false;
    }
    const std::string doel = MapVorm(doelMap);
    // Moving to the shown folder is refused with a message before the folder is checked for
    // existence.
    if (ZelfdeMap(doel, map_)) {
        ToonMelding("Bestanden staan al in " + map_);
        return false;
    }
    std::error_code ec;
    if (doel.empty() || !fs::is_directory(doel, ec)) {
        ErrorMessage("Fout bij verplaatsen:\r\nGeen bestaande map: " + doelMap, 0);
        return false;
    }
    laatsteDoel_ = doel;
    bool alles = true;
    for (const auto* r : keuze) {
        if (WeigerInGebruik(*r, "verplaatst")) {
            alles = false;
            continue;
        }
        const std::string naam = VrijeNaam(doel, r->echteNaam, Extensie(*r));
        auto familie = FamilieBestanden(map_, r->echteNaam, JaarLetters(Extensie(*r)));
        // The declaration itself first: when it cannot move, its companions stay with it.
        std::stable_partition(familie.begin(), familie.end(),
                              [&](const fs::path& f) { return f == Bestand(*r); });
        for (const auto& f : familie) {
            std::string fout;
            const fs::path naar = fs::path(doel) / (naam + f.extension().string());
            if (!VerplaatsZonderOverschrijven(f, naar, fout)) {
                ErrorMessage("Fout bij verplaatsen van " + f.string() + ":\r\n" + fout, 0);
                alles = false;
                // A companion that fails does not stop the others; a declaration that fails stops
                // its family, because it was moved first.
                if (f == Bestand(*r)) break;
            }
        }
    }
    Vernieuw();
    return alles;
}

bool TBestandsbeheer::Hernoem(const NaamVraag& vraag) {
    // The rows are remembered by name: the list is read again after the series.
    std::vector<Toverzicht> keuze;
    for (const auto* r : Keuze()) keuze.push_back(*r);
    if (keuze.empty()) {
        ToonMelding("Er zijn geen bestanden geselecteerd");
        return false;
    }
    bool alles = true;
    for (const auto& r : keuze) {
        // An answer of nothing ends the series; renames already done stay, and the list is still
        // read again below.
        const auto antwoord = vraag("Wijzigen naam " + r.bestandsNaam, r.bestandsNaam);
        if (!antwoord) break;
        const std::string nieuw = NieuweAangifteNaam::Schoon(*antwoord);
        if (nieuw.empty()) {
            ToonMelding("U dient een bestandsnaam op te geven", MeldingSoort::Waarschuwing);
            alles = false;
            continue;
        }
        // A name that differs only in letter case counts as unchanged and is skipped.
        if (GelijkTekst(nieuw, r.echteNaam)) continue;
        if (WeigerInGebruik(r, "hernoemd")) {
            alles = false;
            continue;
        }
        const auto familie = FamilieBestanden(map_, r.echteNaam, JaarLetters(Extensie(r)));
        std::string fout;
        // VrijeNaam returns nieuw unchanged only when no family file and no file with the same
        // name in other letter case uses it: renaming "klant" to "oud" while "oud.O21a" exists is
        // refused.
        bool goed = VrijeNaam(map_, nieuw, Extensie(r)) == nieuw;
        if (!goed) fout = "Er is al een bestand met de naam " + nieuw;
        // All files of the declaration are renamed or none: a failure halfway turns back.
        std::vector<std::pair<fs::path, fs::path>> gedaan;
        for (const auto& f : familie) {
            if (!goed) break;
            const fs::path naar = fs::path(map_) / (nieuw + f.extension().string());
            goed = HernoemZonderOverschrijven(f, naar, fout);
            if (goed) gedaan.emplace_back(f, naar);
        }
        if (!goed) {
            std::string terug;
            // The renames are undone newest first, each moving the new name back to the old one.
            for (auto it = gedaan.rbegin(); it != gedaan.rend(); ++it)
                HernoemZonderOverschrijven(it->second, it->first, terug);
            ErrorMessage("Fout bij het wijzigen van de naam van " + r.echteNaam + ":\r\n" + fout,
                         1);
            ToonMelding("Fout bij het wijzigen van de naam", MeldingSoort::Fout);
            alles = false;
        }
    }
    Vernieuw();
    return alles;
}

void TBestandsbeheer::Uitschakelen() {
    for (auto& r : lijst_.Rijen()) {
        if (!r.geselecteerd) continue;
        // A read-only row is always enabled; in the management mode a row in use keeps its flag,
        // and every other row flips.
        if (r.status == kStatusAlleenLezen)
            r.uitgeschakeld = false;
        else if (!(modus_ == kBeheer && r.status == kStatusInGebruik))
            r.uitgeschakeld = !r.uitgeschakeld; // a declaration open elsewhere stays disabled
    }
}

std::vector<std::string> TBestandsbeheer::PrintRegels(int regelsPerPagina) const {
    std::vector<int> breedte;
    int totaal = 0;
    for (int b : TDataList::kBreedtes) {
        // Each column's width is its list width divided by 5: a width of 100 gives 20 characters.
        breedte.push_back(b / 5);
        totaal += b / 5;
    }
    std::vector<std::string> kop;
    kop.push_back("Datum: " + DatumMetTeken(DatumVandaag(), '-'));
    // The folder is padded to the total width minus 10, so that "Blad: ###" ends near the right
    // edge.
    kop.push_back(VulRechts(map_, ' ', totaal - 10) + "Blad: ###");
    std::string titels;
    for (int k = 0; k < TDataList::kKolommen; ++k)
        titels += Kolom(TDataList::kKoppen[k], breedte[k]);
    kop.push_back(TrimRechts(titels));

    // Ten lines go to the header and margins: with 60 lines per page, 50 rows fit; the minimum is
    // 1 row.
    const int perPagina = std::max(1, regelsPerPagina - 10);
    std::vector<std::string> uit(kop);
    int opPagina = 0;
    for (const auto& r : lijst_.Rijen()) {
        // A full page gets "~~~" and the header again before the next row, so the last page is
        // never followed by a separator.
        if (opPagina == perPagina) {
            uit.push_back("~~~");
            uit.insert(uit.end(), kop.begin(), kop.end());
            opPagina = 0;
        }
        std::string regel;
        for (int k = 0; k < TDataList::kKolommen; ++k)
            regel += Kolom(TDataList::Cel(r, k), breedte[k]);
        uit.push_back(TrimRechts(regel));
        ++opPagina;
    }
    return uit;
}

std::string TBestandsbeheer::SluitVraag() {
    // A question is only needed in the management mode, when the folder differs from this year's
    // storage area.
    if (modus_ != kBeheer || map_.empty()) return "";
    const std::string huidig = gebieden_.DitJaar();
    if (huidig.empty() || ZelfdeMap(huidig, map_)) return "";
    return "Opslaggebied aangiften dit jaar wijzigen van \r\n" + ZonderSlash(huidig) +
           "\r\nnaar\r\n" + ZonderSlash(map_) + " ?";
}

fs::path TBestandsbeheer::Sluit(bool ja) {
    if (!map_.empty()) {
        // The conversion always stores its folder as last year's area; management stores it only
        // when there was none, or when the user said ja and the folder differs.
        if (modus_ == kConversie) {
            gebieden_.ZetVorigJaar(ZonderSlash(map_));
        } else {
            const std::string huidig = gebieden_.DitJaar();
            if (huidig.empty() || (ja && !ZelfdeMap(huidig, map_)))
                gebieden_.ZetDitJaar(ZonderSlash(map_));
        }
    }
    std::error_code ec;
    // The chosen file is handed back only if it still exists when the dialog closes.
    if (!teOpenen_.empty() && fs::exists(teOpenen_, ec)) return teOpenen_;
    return {};
}

} // namespace vaxito
