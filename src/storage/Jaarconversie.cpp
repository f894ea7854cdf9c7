/*
 * Converts last year's declarations into the chosen target folder. Voer drops sources that are the
 * same file, groups the rest by the target name they would produce, and refuses any group of more
 * than one. It converts every other source with ConverteerAangifte, which asks about overwriting,
 * takes the target's lock, loads the old file, computes and saves. One overwrite answer is shared
 * across the run, so "all" ends further questions and cancel ends the loop. Start feeds the file
 * manager's selection and remembers a single converted declaration to open; Converteer takes names
 * in a folder.
 */
#include "storage/Jaarconversie.h"

#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "model/BtwBerekening.h"
#include "storage/Slotbestand.h"
#include "storage/TBtwStream.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace vaxito {
namespace fs = std::filesystem;
namespace {

// The results list has one line per declaration.
std::string EenRegel(std::string tekst) {
    // Carriage returns are dropped and line feeds become spaces, so "a\r\nb" gives "a b".
    std::string uit;
    for (char c : tekst) {
        if (c == '\r') continue;
        uit += c == '\n' ? ' ' : c;
    }
    return uit;
}

// The declaration in the folder, whatever the case of its name there.
bool BestaatAl(const fs::path& bestand) {
    std::error_code ec;
    // The exact name is checked first; only when it is absent is the folder scanned with
    // GelijkTekst.
    if (fs::exists(bestand, ec)) return true;
    const std::string naam = bestand.filename().string();
    for (fs::directory_iterator it(bestand.parent_path(), ec), eind; !ec && it != eind;
         it.increment(ec))
        if (GelijkTekst(it->path().filename().string(), naam)) return true;
    return false;
}

// Switches the silence on for one declaration and back to what it was, also on an exception.
class Stilte {
public:
    // Records the current silence setting before any change, so the destructor restores it whether
    // or not it was switched on.
    explicit Stilte(bool aan) : vorige_(IsStil()) {
        if (aan) ZetStil(true);
    }
    ~Stilte() { ZetStil(vorige_); }
    Stilte(const Stilte&) = delete;
    Stilte& operator=(const Stilte&) = delete;

private:
    bool vorige_;
};

} // namespace

bool LaadVorigJaarIn(const fs::path& bron, Aangifte& a, const Jaarconversie::Opties& opties,
                     std::string& fout) {
    TBtwStream stroom(a);
    if (!stroom.LoadFromFile(bron, fout)) return false;
    if (!stroom.HaalAangifteVorigJaarVolledigOp(opties.icpOvernemen,
                                                opties.alleenLaatsteIcpPeriode)) {
        fout = stroom.Fout();
        return false;
    }
    // The converted declaration is stored with its derived values, as every save stores them.
    BerekenAlles(a);
    return true;
}

void Jaarconversie::ZetDoelMap(const std::string& map, Opslaggebieden* bewaar) {
    doelMap_ = map;
    // When a storage-area object is given, the same folder is also stored there through
    // ZetDitJaar.
    if (bewaar) bewaar->ZetDitJaar(map);
}

std::string Jaarconversie::ResultaatRegel(const std::string& naam, const std::string& tekst) {
    // A text that already begins with a blank is joined directly, so name and text are never
    // separated by two spaces.
    if (!tekst.empty() && tekst[0] == ' ') return naam + tekst;
    return naam + " " + tekst;
}

Jaarconversie::Bron Jaarconversie::BronIn(const fs::path& vorigeMap, const std::string& naam) {
    Bron b{vorigeMap / (naam + "." + kVorigJaarExtensie), naam};
    std::error_code ec;
    // symlink_status makes even a dangling link under the exact name count as present. Otherwise
    // the first entry with the exact stem and a matching extension is taken. If there is none, the
    // exact path is returned unchanged.
    if (fs::exists(fs::symlink_status(b.bestand, ec))) return b;
    for (fs::directory_iterator it(vorigeMap, ec), eind; !ec && it != eind; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.stem().string() == naam &&
            GelijkTekst(p.extension().string(), "." + kVorigJaarExtensie)) {
            b.bestand = p;
            break;
        }
    }
    return b;
}

Jaarconversie::Resultaat Jaarconversie::ConverteerAangifte(const Bron& bronIn,
                                                           Overschrijven& antwoord) {
    // Error messages are silenced only in a bulk run with the option set, and Stilte restores the
    // previous state on every return.
    Stilte stil(opties.onderdrukFoutmeldingen && bulk_);
    Resultaat r;
    const fs::path doel = fs::path(doelMap_) / Trim(bronIn.naam);
    const fs::path& bron = bronIn.bestand;
    r.doel = AangifteBestand(doel);

    // Without a target folder nothing is attempted; r.doel is still filled for the result.
    if (doelMap_.empty()) {
        r.tekst = kFout + "Er is geen opslaggebied voor de geconverteerde aangiften gekozen";
        return r;
    }
    // Once the answer is Alles, the existence check and the question are skipped for the rest of
    // the run. Without a question callback, an existing declaration is left alone.
    if (antwoord != Overschrijven::Alles && BestaatAl(r.doel)) {
        const Antwoord a =
            vraagOverschrijven
                ? vraagOverschrijven("Het bestand " + doel.string() +
                                     " bestaat al.\r\nWil u dit bestand overschrijven?")
                : Antwoord::Nee;
        if (a == Antwoord::Nee || a == Antwoord::Annuleren) {
            // Annuleren is stored in the shared answer, so Voer stops after this declaration.
            if (a == Antwoord::Annuleren) antwoord = Overschrijven::Stoppen;
            r.tekst = kAlAanwezig;
            return r;
        }
        if (a == Antwoord::Alles) antwoord = Overschrijven::Alles;
    }
    // Only a declaration file is replaced: never a folder, device or FIFO under its name.
    std::error_code ec;
    const fs::file_status status = fs::status(r.doel, ec);
    // A missing target passes; an existing one must be a regular file.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        r.tekst = kFout + "De aangifte " + r.doel.string() +
                  " is geen gewoon bestand en wordt niet overschreven";
        return r;
    }
    try {
        // The target's lock is held while it is written, so no program opens it half-way. A
        // declaration open elsewhere is never replaced underneath its user; a lock left by a
        // process that no longer runs is taken over, as every writer does.
        fs::create_directories(r.doel.parent_path(), ec);
        Slotbestand slot(r.doel);
        std::string fout;
        switch (slot.Neem(nullptr, &fout)) {
        case Slotbestand::Uitkomst::Genomen:
            break;
        case Slotbestand::Uitkomst::Bezet:
            r.tekst = kFout + "De aangifte " + r.doel.string() +
                      " is elders geopend en wordt niet overschreven";
            return r;
        case Slotbestand::Uitkomst::Fout:
            r.tekst = kFout + EenRegel(fout);
            return r;
        }
        auto a = MaakAangifte();
        // The declaration is saved only after a successful load; either failure puts the one-line
        // error text in the result.
        if (!LaadVorigJaarIn(bron, *a, opties, fout) || !BewaarAangifte(r.doel, *a, fout)) {
            r.tekst = kFout + EenRegel(fout);
            return r;
        }
    } catch (const std::exception& e) {
        r.tekst = kFout + EenRegel(e.what());
        return r;
    }
    r.geconverteerd = true;
    r.tekst = kGeconverteerd;
    return r;
}

bool Jaarconversie::Voorbereiden(const TBestandsbeheer& beheer) {
    const auto keuze = beheer.Keuze();
    if (keuze.empty()) {
        ToonMelding("Er zijn geen converteerbare aangiften geselecteerd");
        return false;
    }
    if (std::none_of(keuze.begin(), keuze.end(),
                     [](const Toverzicht* r) { return r->soort == kSoortVorigJaar; })) {
        ToonMelding("Geen converteerbare aangiften geselecteerd ");
        return false;
    }
    const auto& rijen = beheer.Lijst().Rijen();
    // The run counts as bulk when more than one row is selected, whether or not those rows are
    // convertible. This decides silencing and whether a result is opened.
    bulk_ = std::count_if(rijen.begin(), rijen.end(),
                          [](const Toverzicht& r) { return r.geselecteerd; }) > 1;
    return true;
}

std::vector<std::string> Jaarconversie::Start(TBestandsbeheer& beheer, const Voortgang& voortgang) {
    // Clears any declaration to open, so only a conversion from this run can set one.
    beheer.ZetTeOpenen({});
    std::vector<Bron> bronnen;
    for (const auto* r : beheer.Keuze())
        if (r->soort == kSoortVorigJaar) bronnen.push_back({beheer.Bestand(*r), r->echteNaam});
    const auto resultaten =
        Voer(bronnen, voortgang, beheer.Keuze().size(), [&](const Resultaat& r) {
            // Only a run that is not bulk sets the converted declaration to open afterwards.
            if (!bulk_ && r.geconverteerd) beheer.ZetTeOpenen(r.doel);
        });
    // bulk_ is reset so a later Converteer call is not silenced as a bulk run.
    bulk_ = false;
    return resultaten;
}

std::vector<std::string> Jaarconversie::Converteer(const fs::path& vorigeMap,
                                                   const std::vector<std::string>& namen,
                                                   const Voortgang& voortgang) {
    std::vector<Bron> bronnen;
    for (const auto& naam : namen) bronnen.push_back(BronIn(vorigeMap, naam));
    return Converteer(bronnen, voortgang);
}

std::vector<std::string> Jaarconversie::Converteer(const std::vector<Bron>& bronnen,
                                                   const Voortgang& voortgang) {
    return Voer(bronnen, voortgang, bronnen.size(), {});
}

std::vector<std::string> Jaarconversie::Voer(const std::vector<Bron>& invoer,
                                             const Voortgang& voortgang, std::size_t totaal,
                                             const std::function<void(const Resultaat&)>& naElk) {
    // The same file named twice (by two spellings, or by its folder and by its name) is one
    // source.
    std::vector<Bron> bronnen;
    std::set<std::pair<dev_t, ino_t>> gezien;
    for (const auto& b : invoer) {
        struct stat st {};
        // Sources that stat cannot read are kept, since they have no identity to compare.
        if (::stat(b.bestand.c_str(), &st) == 0 && !gezien.insert({st.st_dev, st.st_ino}).second)
            continue;
        bronnen.push_back(b);
    }
    // The sources by the new declaration they make: the name without surrounding blanks, in any
    // letters, as the test for an existing declaration compares it.
    std::map<std::string, std::vector<std::size_t>> perDoel;
    // Keys use Hoofdletters of the trimmed name, so "Jan " and "JAN" fall in the same group.
    for (std::size_t i = 0; i < bronnen.size(); ++i)
        perDoel[Hoofdletters(Trim(bronnen[i].naam))].push_back(i);

    std::vector<std::string> resultaten;
    Overschrijven antwoord = Overschrijven::Vragen;
    std::size_t gedaan = 0;
    for (std::size_t i = 0; i < bronnen.size(); ++i) {
        // Progress is reported before each source as gedaan*100/totaal, with totaal at least 1:
        // with 3 of 4 done it is 75. A false answer stops the run.
        if (voortgang &&
            !voortgang(static_cast<int>(gedaan * 100 / std::max<std::size_t>(1, totaal))))
            break;
        const Bron& bron = bronnen[i];
        const auto& zelfde = perDoel[Hoofdletters(Trim(bron.naam))];
        Resultaat r;
        // Every member of such a group gets the same refusal, listing all its files separated by
        // commas, with " en " before the last.
        if (zelfde.size() > 1) {
            // Converting both would leave only the last one: a client would be lost unseen.
            std::string namen;
            for (std::size_t k = 0; k < zelfde.size(); ++k) {
                if (k > 0) namen += k + 1 == zelfde.size() ? " en " : ", ";
                namen += "\"" + bronnen[zelfde[k]].bestand.string() + "\"";
            }
            r.tekst = kFout + namen + " worden dezelfde aangifte " +
                      AangifteBestand(fs::path(doelMap_) / Trim(bron.naam)).string() +
                      "; geen ervan is geconverteerd";
        } else {
            r = ConverteerAangifte(bron, antwoord);
        }
        // The callback sees each result, refusals included, before its line is added.
        if (naElk) naElk(r);
        resultaten.push_back(ResultaatRegel(bron.naam, r.tekst));
        ++gedaan;
        // Stoppen comes only from Annuleren in ConverteerAangifte; the cancelled declaration still
        // gets its line.
        if (antwoord == Overschrijven::Stoppen) break;
    }
    return resultaten;
}

} // namespace vaxito
