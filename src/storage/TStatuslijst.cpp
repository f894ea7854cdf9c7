#include "storage/TStatuslijst.h"

#include "foundation/AtomischBestand.h"
#include "foundation/Datum.h"
#include "foundation/ErrorLog.h"
#include "foundation/Klok.h"
#include "foundation/MapVergrendeling.h"
#include "foundation/Teksten.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vaxito {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRecordGrootte = sizeof(TStatusRec);
constexpr std::time_t kVerouderd = 2 * 60 * 60; // a lock older than 2 hours is stale

// Seconds since the epoch, for the age of a file. File times come from the system's clock, so
// they are compared with that clock, not with a date the user set for the declaration's rules
// (vaxito-cli --today): a stale lock is then still recognised.
std::time_t NuSeconden() {
    const DatumTijd n = SysteemKlok().Nu();
    std::tm t{};
    t.tm_year = n.jaar - 1900;
    t.tm_mon = n.maand - 1;
    t.tm_mday = n.dag;
    t.tm_hour = n.uur;
    t.tm_min = n.minuut;
    t.tm_sec = n.seconde;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

bool BestandsTijd(const fs::path& pad, std::time_t& tijd) {
    struct stat st {};
    if (::stat(pad.c_str(), &st) != 0) return false;
    tijd = st.st_mtime;
    return true;
}

// A read-only file in the list's folder gets its owner's write bit back; false when it cannot.
bool MaakSchrijfbaar(const fs::path& pad) {
    std::error_code ec;
    if (!fs::exists(pad, ec)) return true;
    const auto rechten = fs::status(pad, ec).permissions();
    if (ec) return false;
    if ((rechten & fs::perms::owner_write) != fs::perms::none) return true;
    fs::permissions(pad, fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}

// A FIFO, a device or a folder under the name of a list or of its lock record would stall or
// mislead every process that opens it; anyone who can write the shared folder could put one
// there. Such a name is refused before anything is opened. Symbolic links are followed.
bool IsGewoonOfAfwezig(const fs::path& pad, std::string& fout) {
    std::error_code ec;
    const fs::file_status st = fs::status(pad, ec);
    if (ec || st.type() == fs::file_type::not_found || st.type() == fs::file_type::regular)
        return true;
    fout = pad.string() + " is geen gewoon bestand";
    return false;
}

} // namespace

TStatusRec LeegStatusRec() {
    TStatusRec r;
    std::memset(&r, 0, sizeof r);
    return r;
}

std::string SoortNaam(std::int32_t soortCode) {
    switch (soortCode) {
    case kSoortCodeSuppletie:
        return "OBSUP 2021";
    case kSoortCodeAangifte:
        return "OB 2021";
    case kSoortCodeIcp:
        return "ICP 2021";
    default:
        return "Onbekend";
    }
}

std::int32_t SubSoortVanCode(std::int32_t soortCode) {
    switch (soortCode) {
    case kSoortCodeSuppletie:
        return 9;
    case kSoortCodeAangifte:
        return 3;
    case kSoortCodeIcp:
        return 5;
    default:
        return 0;
    }
}

std::string StatusReferentie(const TStatusRec& rec) {
    const std::string fi = rec.fiscaalNummer.str();
    const std::string nr = NulOpvullen(rec.volgnummer, 2);
    switch (rec.subSoort) {
    case 0:
    case 1:
    case 10:
    case 11:
        return fi;
    case 2:
        return fi + "L" + nr;
    case 3:
    case 5:
        return fi + "B" + nr;
    case 4:
        return fi + "V";
    default:
        return "";
    }
}

bool BerichtIdGeldig(std::string_view id) {
    if (id.empty()) return false;
    for (const char c : id) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool StatusWachten::Wacht(int ms) const {
    if (tussendoor && !tussendoor()) return false;
    if (annuleer && annuleer->load()) return false;
    if (slaap)
        slaap(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return !(annuleer && annuleer->load());
}

TStatuslijst::TStatuslijst(StatusWachten wachten) : wachten_(std::move(wachten)) {}

TStatuslijst::~TStatuslijst() {
    // A lock is never left behind by an object that is given up.
    if (inGebruik_) {
        try {
            BestandVrijgeven();
        } catch (...) {}
    }
}

void TStatuslijst::SetFileNaam(const fs::path& naam) {
    if (naam.empty()) throw std::runtime_error("SetFileNaam: Lege AnsiString");
    naam_ = naam;
    naamGezet_ = true;
    const fs::path map = naam.parent_path();
    rechten_ = ::access(map.empty() ? "." : map.c_str(), W_OK) == 0;
}

bool TStatuslijst::GetHeeftRechten() const {
    if (!naamGezet_) throw std::runtime_error("GetHeeftRechten: setfilenaam niet uitgevoerd");
    return rechten_;
}

fs::path TStatuslijst::LockNaam() const {
    fs::path p = naam_;
    p.replace_extension(".inf");
    return p;
}

bool TStatuslijst::LeesLock(Lock& lock) {
    lock = {};
    const fs::path inf = LockNaam();
    std::error_code ec;
    if (!fs::exists(inf, ec)) return true;
    try {
        std::string inhoud, fout;
        for (int poging = 1;; ++poging) {
            if (!LeesBestand(inf, inhoud, fout, 4096)) throw std::runtime_error(fout);
            // A writer that has just created the file may not have filled it yet.
            if (!inhoud.empty() || poging >= 5) break;
            if (!wachten_.Wacht(200)) break;
        }
        if (inhoud.size() != 5) return true;
        lock.vlag = inhoud[0] != 0;
        std::memcpy(&lock.teller, inhoud.data() + 1, 4);
        std::time_t tijd = 0;
        if (lock.vlag && BestandsTijd(inf, tijd) && NuSeconden() - tijd > kVerouderd)
            lock.vlag = false; // stale: its holder is long gone
        return true;
    } catch (const std::exception& e) {
        // Without a person to ask, an unreadable lock counts as held.
        lock.vlag = true;
        ErrorMessage(std::string("Fout bij lezen lockbestand:\r\n") + e.what(), 1);
        return false;
    }
}

void TStatuslijst::SchrijfLock(bool vlag) {
    std::string bytes(5, '\0');
    bytes[0] = vlag ? 1 : 0;
    std::memcpy(bytes.data() + 1, &teller_, 4);
    std::string fout;
    if (!SchrijfAtomisch(LockNaam(), bytes, fout)) throw std::runtime_error(fout);
}

bool TStatuslijst::BestandsToegang() {
    bezig_ = true;
    // The lock record of a list is read and then written; two processes of this program between
    // those two steps would both find the list free. They take turns through the lock on the
    // list's folder (the module itself does not take part).
    const MapVergrendeling beurt(naam_.parent_path());
    try {
        Lock lock;
        LeesLock(lock);
        if (lock.vlag) {
            bezig_ = false;
            return false;
        }
        teller_ = lock.teller;
        SchrijfLock(true);
        inGebruik_ = true;
        bezig_ = false;
        return true;
    } catch (const std::exception& e) {
        bezig_ = false;
        ErrorMessage("BestandsToegang( " + LockNaam().string() + "): " + e.what(), 1);
        return false;
    }
}

void TStatuslijst::BestandVrijgeven() {
    inGebruik_ = false;
    try {
        SchrijfLock(false);
    } catch (const std::exception& e) {
        ErrorMessage("BestandVrijgeven (" + LockNaam().string() + "): " + e.what(), 1);
    }
}

bool TStatuslijst::Claim(bool stil) {
    if (BestandsToegang()) return true;
    for (int i = 0; i < 3; ++i) {
        if (!wachten_.Wacht(500)) return false;
        if (BestandsToegang()) return true;
    }
    if (stil) return false;
    const std::string melding = "Het bestand (" + naam_.string() + ")" + "\r\n" +
                                "is momenteel in gebruik door een andere applicatie." + "\r\n\r\n" +
                                "Afbreken " + "\t" + " Verwerken van dit bestand overslaan" +
                                "\r\n" + "Opnieuw " + "\t" +
                                " Nogmaals proberen dit bestand te verwerken" + "\r\n" +
                                "Negeren " + "\t" + " Geeft het bestand vrij";
    for (;;) {
        const auto antwoord = wachten_.bezet ? wachten_.bezet(melding) : StatusWachten::Afbreken;
        if (antwoord == StatusWachten::Afbreken) return false;
        if (antwoord == StatusWachten::Opnieuw) {
            if (!wachten_.Wacht(2000)) return false;
        } else {
            Lock lock;
            LeesLock(lock);
            teller_ = lock.teller;
            SchrijfLock(false);
        }
        if (BestandsToegang()) return true;
    }
}

bool TStatuslijst::ReadLijst(int mode, bool stil) {
    if (inGebruik_ && !bezig_) {
        WriteLijst();
        ErrorMessage("Lijst " + naam_.string() + " zit in geheugen ", 1);
    }
    lijstGelezen_ = false;
    beschadigd_ = false;
    fout_.clear();
    auto mislukt = [&](const std::string& reden) {
        fout_ = reden;
        ErrorMessage(reden, 1);
        return false;
    };
    try {
        std::string soort;
        if (!IsGewoonOfAfwezig(naam_, soort) ||
            (mode != 2 && !IsGewoonOfAfwezig(LockNaam(), soort)))
            return mislukt("ReadLijst(" + naam_.string() + "): " + soort);
        if (mode == 1) {
            if (!GetHeeftRechten())
                return mislukt("Geen rechten op opslaggebied \r\n" + naam_.parent_path().string());
            if (!MaakSchrijfbaar(naam_) || !MaakSchrijfbaar(LockNaam()))
                return mislukt("ReadLijst(" + naam_.string() +
                               "): de schrijfbeveiliging kan niet worden opgeheven");
            if (!Claim(stil)) {
                fout_ = "Het bestand (" + naam_.string() + ")\r\n" +
                        "is momenteel in gebruik door een andere applicatie.";
                return false;
            }
        } else if (mode == 2) {
            inGebruik_ = false;
            teller_ = 0;
        } else {
            Lock lock;
            LeesLock(lock);
            teller_ = lock.teller;
        }

        // Whether the list exists is decided only now that the lock is held: another process
        // may have created it while this one waited for the lock, and its records must be kept.
        records_.clear();
        overgeslagen_ = 0;
        gewijzigd_ = false;
        std::error_code ec;
        if (!fs::exists(naam_, ec)) {
            if (mode == 0) teller_ = 0;
            lijstGelezen_ = true;
            return true;
        }

        std::string inhoud, fout;
        for (int poging = 1;; ++poging) {
            if (!LeesBestand(naam_, inhoud, fout)) {
                if (poging >= 5) throw std::runtime_error(fout);
            } else {
                std::time_t tijd = 0;
                const bool vers = BestandsTijd(naam_, tijd) && NuSeconden() - tijd < 2;
                // An empty list that was written a moment ago may still be being filled.
                if (!inhoud.empty() || !vers || poging >= 5) break;
            }
            if (!wachten_.Wacht(200)) throw std::runtime_error("afgebroken");
        }
        if (inhoud.size() % kRecordGrootte != 0) {
            // Writing the list back would drop the bytes of the incomplete record without a
            // word; the damage is reported instead and the file is left as it is.
            beschadigd_ = true;
            const std::string schade = "De statuslijst " + naam_.string() +
                                       " is beschadigd: " + std::to_string(inhoud.size()) +
                                       " bytes is geen veelvoud van " +
                                       std::to_string(kRecordGrootte) + " (de recordlengte)";
            if (mode == 1) throw std::runtime_error(schade);
            fout_ = schade;
            ErrorMessage(schade, 1);
        }
        for (std::size_t pos = 0; pos + kRecordGrootte <= inhoud.size(); pos += kRecordGrootte) {
            TStatusRec rec;
            std::memcpy(&rec, inhoud.data() + pos, kRecordGrootte);
            if (rec.soortCode > 0 || rec.inGebruik != 0)
                VoegStatusRecToe(rec);
            else
                ++overgeslagen_;
        }
        gewijzigd_ = false;
        lijstGelezen_ = true;
        return true;
    } catch (const std::exception& e) {
        if (inGebruik_) BestandVrijgeven();
        records_.clear();
        return mislukt("ReadLijst(" + naam_.string() + "): " + e.what());
    }
}

void TStatuslijst::WriteLijst() {
    if (!lijstGelezen_) throw std::runtime_error("Lijstgelezen = FALSE");
    if (!inGebruik_) throw std::runtime_error("InGebruik = FALSE");
    std::string bytes;
    bytes.reserve(records_.size() * kRecordGrootte);
    for (const auto& r : records_) bytes.append(reinterpret_cast<const char*>(&r), kRecordGrootte);
    std::string fout, terug;
    if (!SchrijfAtomisch(naam_, bytes, fout)) {
        BestandVrijgeven();
        throw std::runtime_error(fout);
    }
    // Read back while the lock is still held: a record that is not in the file now is a
    // submission that is never sent, and the caller must not record it as handed over.
    if (!LeesBestand(naam_, terug, fout) || terug != bytes) {
        BestandVrijgeven();
        throw std::runtime_error("WriteLijst(" + naam_.string() + "): de lijst bevat na het " +
                                 "schrijven niet wat er geschreven is" +
                                 (fout.empty() ? std::string() : ": " + fout));
    }
    ++teller_;
    gewijzigd_ = false;
    BestandVrijgeven();
}

void TStatuslijst::VoegStatusRecToe(const TStatusRec& rec) {
    records_.push_back(rec);
    TStatusRec& r = records_.back();
    if (r.route.empty()) r.route = (r.teken640 == "j") ? "n" : "e";
    gewijzigd_ = true;
}

void TStatuslijst::VerwijderBestanden(const TStatusRec& rec) const {
    const std::string id = rec.berichtId.str();
    // The name comes from a shared file: it only names a file in the module's own folders.
    if (!BerichtIdGeldig(id)) return;
    std::error_code ec;
    if (!verzendMap.empty())
        for (const char* ext : {".xbrl", ".xml", ""}) fs::remove(verzendMap / (id + ext), ec);
    if (!verslagMap.empty())
        for (const char* ext : {".pdf", ".rtf", ".txt"}) fs::remove(verslagMap / (id + ext), ec);
}

bool TStatuslijst::VerwijderDubbele(const TStatusRec& rec) {
    bool verwijderd = false;
    for (std::size_t i = records_.size(); i-- > 0;) {
        const TStatusRec& r = records_[i];
        const bool gelijk =
            r.soortCode == rec.soortCode &&
            std::memcmp(&r.fiscaalNummer, &rec.fiscaalNummer, sizeof r.fiscaalNummer) == 0 &&
            (rec.volgnummer == 0 || rec.volgnummer == r.volgnummer) && r.periode == rec.periode &&
            r.jaar == rec.jaar;
        if (!gelijk) continue;
        if (r.run != rec.run) VerwijderBestanden(r);
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
        verwijderd = true;
        gewijzigd_ = true;
    }
    return verwijderd;
}

bool TStatuslijst::Verwijder(const std::string& berichtId, std::int32_t run) {
    for (std::size_t i = records_.size(); i-- > 0;) {
        if (records_[i].berichtId == berichtId && records_[i].run == run) {
            records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
            gewijzigd_ = true;
            return true;
        }
    }
    return false;
}

void TStatuslijst::Clear() {
    records_.clear();
    gewijzigd_ = true;
}

bool StatusRecInStatusLijstZetten(const fs::path& lijst, const TStatusRec& rec,
                                  const fs::path& verzendMap, const fs::path& verslagMap,
                                  const StatusWachten& wachten, std::string* fout) {
    try {
        TStatuslijst l(wachten);
        l.SetFileNaam(lijst);
        l.verzendMap = verzendMap;
        l.verslagMap = verslagMap;
        if (!l.ReadLijst(1, false)) {
            if (fout) *fout = l.Fout();
            return false;
        }
        if (rec.subSoort != 0 && (rec.soortCode == 8 || rec.soortCode == 9 || rec.soortCode > 16))
            l.VerwijderDubbele(rec);
        l.VoegStatusRecToe(rec);
        l.WriteLijst();
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout in StatusRecInStatusLijstZetten: \r\n") + e.what(), 1);
        if (fout) *fout = e.what();
        return false;
    }
}

std::vector<std::string> OverzichtWachtend(const fs::path& lijst) {
    std::vector<std::string> regels;
    TStatuslijst l;
    l.SetFileNaam(lijst);
    if (!l.ReadLijst(2, true)) return regels;
    regels.push_back(SpatiesRechts("Soort", 11) + " " + SpatiesRechts("Naam", 25) + " " +
                     SpatiesRechts("Fisc.Nr", 10) + " " + SpatiesRechts("Run", 4) + " " +
                     SpatiesRechts("Datum", 11));
    regels.push_back(std::string(65, '-'));
    // Columns of fixed width: a longer text is cut off.
    auto kolom = [](const std::string& t, int breedte) {
        return SpatiesRechts(t.substr(0, static_cast<std::size_t>(breedte)), breedte);
    };
    for (std::size_t i = 0; i < l.Count(); ++i) {
        const TStatusRec& r = l[i];
        std::string regel = kolom(SoortNaam(r.soortCode), 11) + " " + kolom(r.naam.str(), 25) +
                            " " + kolom(r.fiscaalNummer.str(), 10) + " " +
                            kolom(std::to_string(r.run), 4) + " " +
                            kolom(DatumMetTeken(r.datum.view(), '-'), 11);
        regel += r.foutVlag ? " " + r.foutTekst.str() : std::string(" Ok");
        regels.push_back(regel);
    }
    return regels;
}

} // namespace vaxito
