/*
 * Locates the central network settings file, records its name in the user, all-users and program
 * INI files, and sends each setting read and write to the central file first and the layered user
 * settings second. The search in ZoekNetwerkIniNaam runs lazily: netwerkNaam_ "*" and mapSoort_ -1
 * mean "not searched yet". It checks the program's own INI first, then the local, all-users and
 * older-family files. CreateIniBestanden then opens the central file into centraal_ and builds
 * gebruiker_ on first use. The proxy password goes to the credential store kluis_ instead of an
 * INI, and a copy found in the clear is moved there and later deleted from the files.
 */
#include "settings/Instellingen.h"

#include "foundation/Documenten.h"
#include "foundation/ErrorLog.h"
#include "foundation/Getallen.h"
#include "foundation/Systeem.h"
#include "foundation/Teksten.h"

#include <cstdlib>
#include <random>
#include <unistd.h>

namespace vaxito {
namespace {

const std::string kAlgemeen = "Algemeen";
// kOudNetwerkSleutel keeps the previous central file name whenever SchrijfNaamIn replaces it with
// a different one.
const std::string kNetwerkSleutel = "VynmoorNetwerk.ini";
const std::string kOudNetwerkSleutel = "Old.VynmoorNetwerk.ini";
const std::string kProxy = "Proxy";
const std::string kWachtwoordSleutel = "GebruikerPass";

// True only for an existing regular file; a directory, an empty path or a filesystem error gives
// false, and the error_code overload does not throw.
bool Bestaat(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// Strips trailing '/' and '\' but keeps a lone first character, so "/" stays "/" and "dir//"
// becomes "dir"; used so two spellings of one folder compare equal.
std::string ZonderSlash(std::string s) {
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

} // namespace

// Linear search over the pairs; nullopt when the key was not written to this object.
std::optional<std::string> SessieKluis::Lees(const std::string& sleutel) {
    for (const auto& [k, w] : waarden_)
        if (k == sleutel) return w;
    return std::nullopt;
}

// Overwrites an existing key in place, otherwise appends; this store cannot fail, so it returns
// true on every path.
bool SessieKluis::Schrijf(const std::string& sleutel, const std::string& waarde) {
    for (auto& [k, w] : waarden_)
        if (k == sleutel) {
            w = waarde;
            return true;
        }
    waarden_.emplace_back(sleutel, waarde);
    return true;
}

Instellingen::Instellingen(std::shared_ptr<Wachtwoordkluis> kluis) : kluis_(std::move(kluis)) {}

// The environment variable overrides; otherwise the running executable's path from /proc/self/exe
// with its extension replaced, e.g. /opt/x/vaxito becomes /opt/x/vaxito.ini. When the link cannot
// be read the path is empty, which Bestaat treats as no file.
std::filesystem::path Instellingen::GeefProgrammaIniNaam() const {
    if (const char* w = std::getenv("VAXITO_PROGRAMMA_INI"); w && *w) return w;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    auto p = exe;
    return p.replace_extension(".ini");
}

// mapSoort_ starts at -1, and the first call runs the search, which assigns mapSoort_ on every
// path.
int Instellingen::MapSoort() {
    if (mapSoort_ < 0) ZoekNetwerkIniNaam();
    return mapSoort_;
}

// Depends on MapSoort, so asking for this folder can trigger the central file search and the INI
// writes it makes.
std::filesystem::path Instellingen::InstellingenMap() {
    return ShellMap(MapSoort()) / "Vynmoor" / "Instellingen";
}

std::filesystem::path Instellingen::GeefLokaleIniNaam() {
    return InstellingenMap() / "VynmoorLokaal.ini";
}

std::filesystem::path Instellingen::GeefAlleGebruikersIniNaam() const {
    return AlleGebruikersMap() / "Vynmoor" / "Vynmoor.ini";
}

std::filesystem::path Instellingen::GeefWindowsIniNaam() const {
    if (const char* w = std::getenv("VAXITO_WINDOWS_DIR"); w && *w)
        return std::filesystem::path(w) / "Vynmoor.ini";
    return {};
}

// After a search the name is either found or empty, never "*" again, so a missing central file is
// not searched for on later calls.
std::string Instellingen::GeefNetwerkIniNaam() {
    if (netwerkNaam_ == "*") ZoekNetwerkIniNaam();
    return netwerkNaam_;
}

// Reads the central file name recorded in bestand and converts it to a UNC path; true only when
// that names an existing file. naam may be overwritten even when false is returned. Exceptions are
// logged at level 1 and give false.
bool Instellingen::ReadIniNetwerk(const std::filesystem::path& bestand, std::string& naam) const {
    try {
        if (!Bestaat(bestand)) return false;
        naam = MaakUNCPad(TIniFile(bestand).ReadString(kAlgemeen, kNetwerkSleutel, ""));
        return !naam.empty() && Bestaat(naam);
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout in ReadIniNetwerk:\r\n") + e.what(), 1);
        return false;
    }
}

// Takes the folder kind from the CSIDL key of the central file, accepting only the three known
// kinds; any other value, a missing key or an unusable central name leaves the local profile.
void Instellingen::LeesCSIDL() {
    mapSoort_ = kLokaalProfiel;
    if (netwerkNaam_.empty() || netwerkNaam_ == "*" || !Bestaat(netwerkNaam_)) return;
    const int soort = TIniFile(netwerkNaam_).ReadInteger(kAlgemeen, "CSIDL", kLokaalProfiel);
    if (soort == kMijnDocumenten || soort == kZwervendProfiel || soort == kLokaalProfiel)
        mapSoort_ = soort;
}

void Instellingen::SchrijfNaamIn(const std::filesystem::path& bestand, const std::string& naam) {
    // Only into files whose folder exists, and only when the value differs; failures are skipped.
    try {
        std::error_code ec;
        if (bestand.empty() || !std::filesystem::is_directory(bestand.parent_path(), ec)) return;
        TIniFile ini(bestand);
        // Every file except this user's own local INI is written as shared.
        ini.ZetGedeeld(bestand != GeefLokaleIniNaam());
        const std::string oud = ini.ReadString(kAlgemeen, kNetwerkSleutel, "");
        if (GelijkTekst(oud, naam)) return;
        // The replaced name is kept under the Old key, so switching from one central file to
        // another leaves the first one recorded.
        if (!oud.empty()) ini.WriteString(kAlgemeen, kOudNetwerkSleutel, oud);
        ini.WriteString(kAlgemeen, kNetwerkSleutel, naam);
    } catch (...) {}
}

// Both fields are reset first, so a failed search leaves an empty name and the local profile kind.
void Instellingen::ZoekNetwerkIniNaam() {
    netwerkNaam_.clear();
    mapSoort_ = kLokaalProfiel;
    std::string naam;
    // The program's own INI wins. A valid name there is copied into the user and all-users files.
    if (ReadIniNetwerk(GeefProgrammaIniNaam(), naam)) {
        netwerkNaam_ = naam;
        LeesCSIDL();
        // GeefLokaleIniNaam is called after LeesCSIDL, so this user file lies in the folder kind
        // the central file prescribes.
        SchrijfNaamIn(GeefLokaleIniNaam(), naam);
        SchrijfNaamIn(GeefAlleGebruikersIniNaam(), naam);
        return;
    }
    // Fallback order: the user file in the local profile, built from kLokaalProfiel directly, then
    // the all-users file, then the older-family file (an empty path when its variable is unset).
    // The first with a valid name is copied back into the program's INI.
    const std::filesystem::path kandidaten[3] = {ShellMap(kLokaalProfiel) / "Vynmoor" /
                                                     "Instellingen" / "VynmoorLokaal.ini",
                                                 GeefAlleGebruikersIniNaam(), GeefWindowsIniNaam()};
    for (const auto& k : kandidaten) {
        if (!ReadIniNetwerk(k, naam)) continue;
        netwerkNaam_ = naam;
        LeesCSIDL();
        SchrijfNaamIn(GeefProgrammaIniNaam(), naam);
        return;
    }
}

// An unchanged name returns at once. Otherwise the folder is created and a throwaway file is
// written and removed, so an unwritable folder throws before any field or INI file changes; the
// error is logged and the old name stays.
void Instellingen::SetVynmoorNetwerkIniNaam(const std::string& bestand) {
    try {
        const std::string naam = MaakUNCPad(bestand);
        if (GelijkTekst(naam, netwerkNaam_)) return;
        const std::filesystem::path map = std::filesystem::path(naam).parent_path();
        std::error_code ec;
        std::filesystem::create_directories(map, ec);
        // The folder must take a file.
        std::random_device rd;
        // A random number in the name makes a clash with an existing file unlikely, e.g.
        // test4821.txt.
        const auto test = map / ("test" + std::to_string(rd() % 100000) + ".txt");
        {
            TIniFile t(test);
            t.WriteString("t", "t", "t");
        }
        std::filesystem::remove(test, ec);
        // Only after the probe succeeds is the name adopted, its folder kind read, and the name
        // recorded in all three INI files.
        netwerkNaam_ = naam;
        LeesCSIDL();
        SchrijfNaamIn(GeefLokaleIniNaam(), naam);
        SchrijfNaamIn(GeefAlleGebruikersIniNaam(), naam);
        SchrijfNaamIn(GeefProgrammaIniNaam(), naam);
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout in SetVynmoorNetwerkIniNaam: \r\n") + e.what(), 0);
    }
}

// A name matching the open central file, after UNC conversion and trailing-slash removal, reports
// the cached writability instead of probing the file again.
void Instellingen::ControleerVynmoorNetWerkINI(const std::string& bestand, bool& aanwezig,
                                               bool& schrijfbaar) {
    if (centraal_ &&
        GelijkTekst(ZonderSlash(MaakUNCPad(centraalNaam_)), ZonderSlash(MaakUNCPad(bestand)))) {
        aanwezig = true;
        schrijfbaar = centraalSchrijfbaar_;
        return;
    }
    aanwezig = Bestaat(bestand);
    schrijfbaar = CanWriteToIniFile(bestand);
}

// Writes only into an all-users file that already exists and is writable; it is not created here.
// Returns false on any failure, logging exceptions.
bool Instellingen::ZetInIniAdmin(const std::string& sectie, const std::string& sleutel,
                                 const std::string& waarde) {
    const auto b = GeefAlleGebruikersIniNaam();
    if (!Bestaat(b) || !CanWriteToIniFile(b)) return false;
    try {
        TIniFile ini(b);
        ini.ZetGedeeld(true);
        ini.WriteString(sectie, sleutel, waarde);
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout in ZetInIniAdmin: \r\n") + e.what(), 0);
        return false;
    }
}

// Central state is cleared first, so an empty or missing name leaves no central file open.
void Instellingen::OpenNetwerkInstellingen(const std::string& bestand) {
    centraalSchrijfbaar_ = false;
    centraal_.reset();
    centraalNaam_.clear();
    if (bestand.empty() || !Bestaat(bestand)) return;
    try {
        // Records the name in the other files first; SetVynmoorNetwerkIniNaam catches its own
        // errors, so opening continues even when recording failed.
        SetVynmoorNetwerkIniNaam(bestand);
        centraalSchrijfbaar_ = CanWriteToIniFile(bestand);
        centraal_ = std::make_unique<TVynIniFile>(bestand);
        centraal_->ZetGedeeld(true);
        centraalNaam_ = bestand;
        // A central file kept for a database-backed setup is not ours to change.
        if (!centraal_->ReadString(kAlgemeen, "ProviderType", "").empty()) {
            // Authentication values 3 and 4 make the file read-only for this program; other values
            // keep the probed writability.
            const int auth = centraal_->ReadInteger(kAlgemeen, "dbAuthentication", 0);
            if (auth == 3 || auth == 4) centraalSchrijfbaar_ = false;
        }
    } catch (const std::exception& e) {
        centraal_.reset();
        ErrorMessage(std::string("Fout bij cre\xEB"
                                 "ren VynmoorNetwerk.ini:\r\n") +
                         e.what(),
                     0);
    }
}

// The search runs inside GeefNetwerkIniNaam on its first call. The user settings object is built
// once afterwards, and InstellingenMap is passed on with the folder kind already settled.
void Instellingen::CreateIniBestanden() {
    const std::string naam = GeefNetwerkIniNaam();
    OpenNetwerkInstellingen(naam);
    GeefGebruikersInstellingen();
    ZetInstellingenMap(InstellingenMap());
}

// Built lazily and kept for the object's life. Its three layers are the local, all-users and
// older-family files, the last an empty path when the environment variable is unset.
TVynmoorINI& Instellingen::GeefGebruikersInstellingen() {
    if (!gebruiker_)
        gebruiker_ = std::make_unique<TVynmoorINI>(GeefLokaleIniNaam(), GeefAlleGebruikersIniNaam(),
                                                   GeefWindowsIniNaam());
    return *gebruiker_;
}

// Kluis settings ignore sectie and naam and give the proxy password. Gebruiker settings bypass the
// central file, and a Map setting with no stored folder gives the default. Every other store goes
// through the central-first facade.
std::string Instellingen::Lees(const Instelling& i) {
    switch (i.opslag) {
    case InstellingOpslag::Kluis:
        return LeesProxyWachtwoord();
    case InstellingOpslag::Gebruiker: {
        TVynmoorINI& g = GeefGebruikersInstellingen();
        if (i.soort != InstellingSoort::Map) return g.ReadString(i.sectie, i.naam, i.standaard);
        const std::string w = g.ReadDirectory(i.sectie, i.naam);
        return w.empty() ? i.standaard : w;
    }
    default:
        return i.soort == InstellingSoort::Map ? LeesPad(i.sectie, i.naam, i.standaard)
                                               : LeesInstelling(i.sectie, i.naam, i.standaard);
    }
}

// A stored value that is not a number falls back to the default parsed the same way, and to 0 when
// the default is not a number either; e.g. stored "abc" with default "30" gives 30.
int Instellingen::LeesGetal(const Instelling& i) {
    std::int32_t w = 0, standaard = 0;
    if (TekstNaarGetal(Lees(i), w)) return w;
    return TekstNaarGetal(i.standaard, standaard) ? standaard : 0;
}

// Mirrors Lees: each store is written the way it is read, with Map settings going through the
// folder functions.
void Instellingen::Schrijf(const Instelling& i, const std::string& waarde) {
    switch (i.opslag) {
    case InstellingOpslag::Kluis:
        SchrijfProxyWachtwoord(waarde);
        return;
    case InstellingOpslag::Gebruiker:
        if (i.soort == InstellingSoort::Map)
            GeefGebruikersInstellingen().WriteDirectory(i.sectie, i.naam, waarde);
        else
            GeefGebruikersInstellingen().WriteString(i.sectie, i.naam, waarde);
        return;
    default:
        if (i.soort == InstellingSoort::Map)
            SchrijfPad(i.sectie, i.naam, waarde);
        else
            SchrijfInstelling(i.sectie, i.naam, waarde);
    }
}

// The central file wins only with a non-empty value. An empty value there falls through to the
// user layers with the default, just as a missing key does.
std::string Instellingen::LeesInstelling(const std::string& sectie, const std::string& sleutel,
                                         const std::string& standaard) {
    if (centraal_ && Bestaat(centraalNaam_)) {
        const std::string w = centraal_->ReadString(sectie, sleutel, "");
        if (!w.empty()) return w;
    }
    return GeefGebruikersInstellingen().ReadString(sectie, sleutel, standaard);
}

// The default travels as text, so a missing value comes back as standaard; an unparsable stored
// value also gives standaard.
int Instellingen::LeesInstellingGetal(const std::string& sectie, const std::string& sleutel,
                                      int standaard) {
    std::int32_t w = 0;
    const std::string t = LeesInstelling(sectie, sleutel, std::to_string(standaard));
    return TekstNaarGetal(t, w) ? w : standaard;
}

// A central folder is used only when BruikbareMap accepts it. A rejection that carries a reason is
// logged at level 1, and the user layers are tried next.
std::string Instellingen::LeesPad(const std::string& sectie, const std::string& sleutel,
                                  const std::string& standaard) {
    if (centraal_ && Bestaat(centraalNaam_)) {
        const std::string w = centraal_->ReadString(sectie, sleutel, "");
        std::string reden;
        if (BruikbareMap(w, &reden)) return MetSlash(MaakUNCPad(w));
        if (!reden.empty()) ErrorMessage(reden, 1);
    }
    const std::string w = GeefGebruikersInstellingen().ReadDirectory(sectie, sleutel);
    return w.empty() ? standaard : w;
}

// Runs once per raising of the flag, which is cleared before deleting. A failure is therefore not
// retried until a password is again taken from a file or written. Errors are swallowed.
void Instellingen::WisOudWachtwoord() {
    if (!wisOudWachtwoord_) return;
    wisOudWachtwoord_ = false;
    try {
        // Every copy goes: a file written on Windows can hold the key or the section twice,
        // and a copy left behind would be read in the clear next time.
        GeefGebruikersInstellingen().DeleteKeyOveral(kProxy, kWachtwoordSleutel);
        // The central copy is removed only when this program may write the central file.
        if (centraal_ && centraalSchrijfbaar_)
            centraal_->DeleteKeyOveral(kProxy, kWachtwoordSleutel);
    } catch (...) {}
}

// Proxy/GebruikerPass is diverted to the credential store, so this path never puts the password in
// an INI. Any other write first clears pending clear-text copies, then goes to a writable central
// file and also to the user file. A read-only central file that already holds the key blocks the
// user write.
void Instellingen::SchrijfInstelling(const std::string& sectie, const std::string& sleutel,
                                     const std::string& waarde) {
    if (GelijkTekst(sectie, kProxy) && GelijkTekst(sleutel, kWachtwoordSleutel)) {
        SchrijfProxyWachtwoord(waarde);
        return;
    }
    WisOudWachtwoord();
    if (centraal_ && Bestaat(centraalNaam_)) {
        if (centraalSchrijfbaar_) {
            try {
                centraal_->WriteString(sectie, sleutel, waarde);
            } catch (const std::exception& e) {
                ErrorMessage(std::string("Kon niet schrijven naar ") + centraalNaam_ + ":\r\n" +
                                 e.what(),
                             0);
            }
        } else if (centraal_->ValueExists(sectie, sleutel)) {
            return; // a read-only central file that holds the key: its value stands
        }
    }
    GeefGebruikersInstellingen().WriteString(sectie, sleutel, waarde);
}

void Instellingen::SchrijfPad(const std::string& sectie, const std::string& sleutel,
                              const std::string& pad) {
    SchrijfInstelling(sectie, sleutel, MaakUNCPad(pad));
}

// Checks the central file, then each user layer separately. The qualified call uses the TIniFile
// version on the object's own file, and layers B and C are asked only when present.
bool Instellingen::InstellingBestaat(const std::string& sectie, const std::string& sleutel) {
    if (centraal_ && centraal_->ValueExists(sectie, sleutel)) return true;
    auto& g = GeefGebruikersInstellingen();
    if (g.TIniFile::ValueExists(sectie, sleutel)) return true;
    if (g.LaagB() && g.LaagB()->ValueExists(sectie, sleutel)) return true;
    return g.LaagC() && g.LaagC()->ValueExists(sectie, sleutel);
}

// The store wins. Otherwise a clear-text value is sought, first through the facade and then in
// every [Proxy] section of the user file. A value found is copied into the store and marked for
// deletion from the files.
std::string Instellingen::LeesProxyWachtwoord() {
    if (auto w = kluis_->Lees(kWachtwoordSleutel)) return *w;
    std::string oud = LeesInstelling(kProxy, kWachtwoordSleutel, "");
    // A copy in a second [Proxy] section is not a setting, but it is a password in the clear.
    if (oud.empty())
        oud =
            GeefGebruikersInstellingen().TIniFile::ReadStringOveral(kProxy, kWachtwoordSleutel, "");
    if (!oud.empty()) {
        kluis_->Schrijf(kWachtwoordSleutel, oud);
        wisOudWachtwoord_ = true;
    }
    return oud;
}

// Reading first moves any clear-text copy into the store, so the new password then overwrites it
// there. Raising the flag makes WisOudWachtwoord remove every file copy at once.
void Instellingen::SchrijfProxyWachtwoord(const std::string& wachtwoord) {
    LeesProxyWachtwoord();
    kluis_->Schrijf(kWachtwoordSleutel, wachtwoord);
    wisOudWachtwoord_ = true;
    WisOudWachtwoord();
}

// Read through the central-first facade, with a fixed text as the fallback.
std::string Instellingen::Relatienummer() {
    return LeesInstelling(kProgrammaSectie, "Relatienummer", "SWO12345");
}

} // namespace vaxito
