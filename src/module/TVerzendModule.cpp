/*
 * Runs the module's delivery and status work against Digipoort for one data folder. Voer takes a
 * per-folder file lock and loads every journal entry. It then repeats status-list updates an
 * earlier run left unfinished, settles entries in state bezig through Herstel, and optionally
 * delivers the waiting-list records of the module's three kinds through Lever. After that it polls
 * statuses of delivered entries in rounds. The journal entry is always saved before the status
 * lists are changed, so Bijwerken can redo the lists from it. Overzicht merges both lists and the
 * journal for display.
 */
#include "module/TVerzendModule.h"

#include "foundation/AtomischBestand.h"
#include "foundation/Cp1252.h"
#include "foundation/Teksten.h"
#include "module/DigipoortClient.h"
#include "storage/TStatuslijst.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace vaxito::module {
namespace fs = std::filesystem;

namespace {

// A process that began this long before the recorded start of a delivery is not that delivery;
// the margin covers a difference between this machine's clock and the gateway's.
constexpr std::time_t kKlokMarge = 300;

// Sleeps in 20 ms slices, so a stop is seen within about 20 ms; for 1000 ms that is roughly 50
// checks. Answers false when stopped and true when the full time passed.
bool Slaap(std::chrono::milliseconds t, const std::atomic<bool>& stop) {
    const auto einde = std::chrono::steady_clock::now() + t;
    while (std::chrono::steady_clock::now() < einde) {
        if (stop.load()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return !stop.load();
}

// Waiting-list records of any other kind are left alone by Voer.
bool IsOnzeSoort(std::int32_t code) {
    return code == kSoortCodeAangifte || code == kSoortCodeIcp || code == kSoortCodeSuppletie;
}

bool Bevat(const std::vector<std::string>& lijst, const std::string& code) {
    return std::find(lijst.begin(), lijst.end(), code) != lijst.end();
}

// One run at a time per data folder: the window and a scheduled job must not both deliver the
// same waiting submission. An advisory lock on a file in the journal folder; the system releases
// it when the process ends, also after a crash.
class RunSlot {
public:
    // LOCK_NB makes a second run fail at once instead of waiting. When open fails, fd_ stays -1
    // and Vast answers false, the same as when the lock is held elsewhere. O_CLOEXEC keeps the
    // descriptor out of started child processes.
    explicit RunSlot(const fs::path& map) {
        std::error_code ec;
        fs::create_directories(map, ec);
        fd_ = ::open((map / ".bezig").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~RunSlot() {
        // Closing the descriptor drops the flock lock.
        if (fd_ >= 0) ::close(fd_);
    }
    RunSlot(const RunSlot&) = delete;
    RunSlot& operator=(const RunSlot&) = delete;
    bool Vast() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The list is changed by a caller's function under its lock record, and written only when the
// function changed something. False with the reason when the list could not be claimed or
// written.
bool WijzigLijst(const fs::path& pad, const std::atomic<bool>& stop,
                 const std::function<bool(std::vector<TStatusRec>&)>& wijzig, std::string& fout) {
    StatusWachten wachten;
    // The run's stop flag is handed to the list through StatusWachten.
    wachten.annuleer = &stop;
    try {
        TStatuslijst lijst(wachten);
        lijst.SetFileNaam(pad);
        std::error_code ec;
        fs::create_directories(pad.parent_path(), ec);
        // When this read fails, nothing is changed and the caller gets false with the reason.
        if (!lijst.ReadLijst(1, true)) {
            fout = "De statuslijst " + pad.string() + " is in gebruik of niet leesbaar.";
            return false;
        }
        std::vector<TStatusRec> records;
        // The records are copied so that wijzig works on a plain vector. The list is then rebuilt
        // from that vector as a whole.
        for (std::size_t i = 0; i < lijst.Count(); ++i) records.push_back(lijst[i]);
        if (!wijzig(records)) return true; // unchanged: the destructor releases the lock
        lijst.Clear();
        for (const auto& r : records) lijst.VoegStatusRecToe(r);
        lijst.WriteLijst();
        // An empty processing list goes with its lock record.
        if (records.empty() && pad.filename() == "Processing.bpi") {
            fs::remove(pad, ec);
            fs::remove(lijst.LockNaam(), ec);
        }
        return true;
    } catch (const std::exception& e) {
        fout = "De statuslijst " + pad.string() + " kan niet worden bijgewerkt: " + e.what();
        return false;
    }
}

// A submission is identified by message reference and run together: the same reference with
// another run is another record.
bool IsRecord(const TStatusRec& r, const std::string& berichtId, std::int32_t run) {
    return r.berichtId == berichtId && r.run == run;
}

// For code "A", omschrijving "B" and no foutcode this gives "A B". Trim removes the space left
// when omschrijving is empty.
std::string StatusTekst(const JournaalStatus& s) {
    std::string t = s.code + " " + s.omschrijving;
    if (!s.foutcode.empty()) t += ": " + s.foutcode + " " + s.foutbeschrijving;
    return Trim(t);
}

} // namespace

// A timestamp LeesTijdstempel cannot read is returned unchanged. Otherwise the result is local
// time as dd-mm-yyyy hh:mm:ss, 19 characters, which fits the 32-byte buffer.
std::string LokaleTijd(const std::string& tijdstempel) {
    std::time_t t = 0;
    if (!LeesTijdstempel(tijdstempel, t)) return tijdstempel;
    std::tm tm{};
    localtime_r(&t, &tm);
    char tekst[32];
    std::strftime(tekst, sizeof tekst, "%d-%m-%Y %H:%M:%S", &tm);
    return tekst;
}

// The send files live in Verzenden/EDIfact, and both status lists and the journal folder live
// under Status.
ModuleMappen ModuleMappenVan(const fs::path& data) {
    return {data / "Verzenden" / "EDIfact", data / "Status" / "Waiting.bpi",
            data / "Status" / "Processing.bpi", data / "Status" / "Digipoort"};
}

// An unknown code gives an empty berichtsoort.
std::string Berichtsoort(const DigipoortInstellingen& inst, std::int32_t soortCode) {
    switch (soortCode) {
    case kSoortCodeAangifte:
        return inst.berichtsoortAangifte;
    case kSoortCodeIcp:
        return inst.berichtsoortIcp;
    case kSoortCodeSuppletie:
        return inst.berichtsoortSuppletie;
    default:
        return "";
    }
}

// Text that does not parse counts as no intermediary, so the company role is used. DOCTYPE parsing
// is removed from the flags.
bool DoorIntermediair(std::string_view instantie) {
    pugi::xml_document doc;
    if (!doc.load_buffer(instantie.data(), instantie.size(),
                         pugi::parse_default & ~pugi::parse_doctype))
        return false;
    bool intermediair = false;
    struct Zoeker : pugi::xml_tree_walker {
        bool* gevonden;
        bool for_each(pugi::xml_node& n) override {
            std::string_view naam = n.name();
            // A namespace prefix is dropped, so a prefixed name such as p:ContactType matches as
            // well.
            if (const auto p = naam.find(':'); p != std::string_view::npos)
                naam = naam.substr(p + 1);
            // The contact is an intermediary ("INT") or the instance names a consultant's number.
            if ((naam == "ContactType" && Trim(n.text().get()) == "INT") ||
                naam == "TaxConsultantNumber") {
                *gevonden = true;
                // Returning false ends the traversal at the first match.
                return false;
            }
            return true;
        }
    } zoeker;
    zoeker.gevonden = &intermediair;
    doc.traverse(zoeker);
    return intermediair;
}

// wacht starts as Slaap. Client copies it into the DigipoortClient, so replacing wacht before a
// run changes the pauses of both.
TVerzendModule::TVerzendModule(ModuleMappen mappen, DigipoortInstellingen instellingen)
    : wacht(Slaap), mappen_(std::move(mappen)), inst_(std::move(instellingen)) {}

// Holds the state of one run: the journal, the certificate and client (made at first need and then
// reused), and the report that Voer returns.
struct TVerzendModule::Werk {
    TVerzendModule& m;
    const std::atomic<bool>& stop;
    const Voortgang& voortgang;
    ModuleJournaal journaal;
    Certificaat certificaat;
    std::unique_ptr<DigipoortClient> client;
    std::string certificaatFout;
    RunVerslag verslag;

    Werk(TVerzendModule& mod, const std::atomic<bool>& s, const Voortgang& v)
        : m(mod), stop(s), voortgang(v), journaal(mod.mappen_.journaal) {}

    void Meld(const std::string& tekst, int gedaan = 0, int totaal = 0) {
        if (voortgang) voortgang(tekst, gedaan, totaal);
    }

    // A non-empty certificaatFout means an earlier load in this run failed. It is not tried again,
    // and every later call answers false with the same reason.
    bool Client() {
        if (client) return true;
        if (!certificaatFout.empty()) return false;
        if (!certificaat.Laad(m.inst_.certificaat, m.inst_.wachtwoord, certificaatFout))
            return false;
        client = std::make_unique<DigipoortClient>(m.inst_, certificaat);
        client->wacht = m.wacht;
        return true;
    }

    // A failed write is only reported. Lever is the one caller that stops because of it, and then
    // it sends nothing.
    bool Bewaar(JournaalRegel& r) {
        std::string fout;
        if (journaal.Schrijf(r, fout)) return true;
        verslag.meldingen.push_back(r.berichtId +
                                    ": het journaal kan niet worden geschreven: " + fout);
        return false;
    }

    // Brings the status lists in line with the journal entry: where the record stands and what
    // its error fields say. Safe to repeat; a list in use is tried again at the next run. A record
    // that leaves the waiting list is first written to the processing list, so that a crash in
    // between leaves it in both lists rather than in neither.
    void Bijwerken(JournaalRegel& r) {
        // lijstenBijgewerkt means there is nothing left to do. A bezig entry has an unknown
        // outcome, so its lists wait until Herstel settles it.
        if (r.lijstenBijgewerkt || r.toestand == kBezig) return;
        std::string fout;
        // The lists hold CP1252 text, while the journal holds UTF-8.
        const std::string foutTekst = Utf8NaarCp1252(r.reden);
        auto opRecord = [&](std::vector<TStatusRec>& recs) {
            return std::find_if(recs.begin(), recs.end(), [&](const TStatusRec& x) {
                return IsRecord(x, r.berichtId, r.run);
            });
        };
        // The record leaves a list; false when it is not there.
        auto verwijder = [&](std::vector<TStatusRec>& recs) {
            auto it = opRecord(recs);
            if (it == recs.end()) return false;
            recs.erase(it);
            return true;
        };
        // After the lists: a failure is reported and the step tried again on the next run.
        auto klaar = [&](bool ok) {
            if (!ok) {
                verslag.meldingen.push_back(r.berichtId + ": " + fout);
                return;
            }
            r.lijstenBijgewerkt = true;
            Bewaar(r);
        };
        // A waiting submission stays in the waiting list. Only its error fields follow reden: flag
        // 1 with the text when there is a reason, otherwise 0. When the record is absent, nothing
        // is written and the step still counts as done.
        if (r.toestand == kWachtend) {
            klaar(WijzigLijst(
                m.mappen_.wachtlijst, stop,
                [&](std::vector<TStatusRec>& recs) {
                    auto it = opRecord(recs);
                    const std::int32_t vlag = r.reden.empty() ? 0 : 1;
                    if (it == recs.end() || (it->foutVlag == vlag && it->foutTekst == foutTekst))
                        return false;
                    it->foutVlag = vlag;
                    it->foutTekst = foutTekst;
                    return true;
                },
                fout));
            return;
        }
        // The record as it stands in the waiting list, when it is still there.
        TStatusRec kopie = LeegStatusRec();
        bool inWachtlijst = false;
        {
            TStatuslijst lijst;
            lijst.SetFileNaam(m.mappen_.wachtlijst);
            // Reads the waiting list without changing it, only to copy the record.
            if (lijst.ReadLijst(2, true))
                for (std::size_t i = 0; i < lijst.Count(); ++i)
                    if (IsRecord(lijst[i], r.berichtId, r.run)) {
                        kopie = lijst[i];
                        inWachtlijst = true;
                    }
        }
        // When the record is no longer in the waiting list, it is rebuilt from the journal entry,
        // so the processing list still gets a complete record.
        if (!inWachtlijst) {
            kopie.naam = Utf8NaarCp1252(r.naam);
            kopie.naam2 = kopie.naam.str();
            kopie.fiscaalNummer = r.fiscaalNummer;
            kopie.soortCode = r.soortCode;
            kopie.subSoort = SubSoortVanCode(r.soortCode);
            kopie.run = r.run;
            kopie.berichtId = r.berichtId;
            kopie.datum = r.datum;
            kopie.tijd = r.tijd;
            kopie.inGebruik = 1;
        }
        bool ok = WijzigLijst(
            m.mappen_.verwerklijst, stop,
            [&](std::vector<TStatusRec>& recs) {
                // An accepted submission leaves the processing list. When it is already gone,
                // nothing is written.
                if (r.toestand == kGeaccepteerd) return verwijder(recs);
                auto it = opRecord(recs);
                // A fault sets flag 1 with the reason, and a delivered submission sets flag 0 with
                // an empty text.
                const std::int32_t vlag = r.toestand == kFout ? 1 : 0;
                const std::string tekst = r.toestand == kFout ? foutTekst : std::string();
                if (it == recs.end()) {
                    recs.push_back(kopie);
                    it = recs.end() - 1;
                } else if (it->foutVlag == vlag && it->foutTekst == tekst) {
                    return false;
                }
                it->foutVlag = vlag;
                it->foutTekst = tekst;
                return true;
            },
            fout);
        // The waiting list changes only after the processing list succeeded. If the record is
        // already gone, verwijder answers false and WijzigLijst still reports success.
        if (ok && inWachtlijst) ok = WijzigLijst(m.mappen_.wachtlijst, stop, verwijder, fout);
        klaar(ok);
    }

    // Settles a delivery whose outcome was not recorded, through the party's processes.
    void Herstel(JournaalRegel& r, const std::set<std::string>& bekend) {
        // A process counts as this delivery when its kenmerk is not in bekend and it has the same
        // berichtsoort and identity number. Its earliest status may also be at most kKlokMarge
        // before aanleverStart. With aanleverStart 1000, a start of 800 qualifies (800 + 300 >=
        // 1000), but a start of 600 does not.
        Meld("Navragen van " + r.berichtId);
        if (!Client()) {
            // The entry stays bezig and is asked about again at the next run.
            r.reden = "Aflevering onzeker; nog niet nagevraagd: " + certificaatFout;
            Bewaar(r);
            return;
        }
        std::vector<ProcesResultaat> processen;
        const Oproep o = client->Processen(r.berichtsoort, r.identiteit, processen, stop);
        if (o.uitkomst != Uitkomst::Gelukt) {
            r.reden = "Aflevering onzeker; navragen bij Digipoort mislukt: " + o.reden;
            Bewaar(r);
            ++verslag.statusFouten;
            verslag.meldingen.push_back(r.berichtId + ": " + r.reden);
            return;
        }
        std::vector<std::pair<std::string, std::vector<StatusResultaat>>> kandidaten;
        for (const auto& p : processen) {
            if (p.kenmerk.empty() || bekend.count(p.kenmerk) || p.berichtsoort != r.berichtsoort ||
                p.identiteit.nummer != r.identiteit.nummer)
                continue;
            std::vector<StatusResultaat> statussen;
            // One failed status question ends the whole settlement, and the entry stays bezig.
            const Oproep s = client->Statussen(p.kenmerk, true, "", statussen, stop);
            if (s.uitkomst != Uitkomst::Gelukt) {
                r.reden = "Aflevering onzeker; navragen bij Digipoort mislukt: " + s.reden;
                Bewaar(r);
                ++verslag.statusFouten;
                verslag.meldingen.push_back(r.berichtId + ": " + r.reden);
                return;
            }
            // The process began when its first status was given.
            std::time_t begin = 0;
            for (const auto& st : statussen) {
                std::time_t t = 0;
                if (LeesTijdstempel(st.tijdstempel, t) && (begin == 0 || t < begin)) begin = t;
            }
            // A process without any readable status timestamp keeps begin at 0 and is never a
            // candidate.
            if (begin != 0 && begin + kKlokMarge >= r.aanleverStart)
                kandidaten.emplace_back(p.kenmerk, std::move(statussen));
        }
        if (kandidaten.size() == 1) {
            r.kenmerk = kandidaten[0].first;
            r.toestand = kAfgeleverd;
            r.reden.clear();
            r.statussen.clear();
            // The statuses taken over may at once make the entry geaccepteerd or fout.
            NeemOver(r, kandidaten[0].second);
            r.lijstenBijgewerkt = false;
            Bewaar(r);
            ++verslag.afgeleverd;
            Bijwerken(r);
            return;
        }
        if (kandidaten.empty()) {
            // Digipoort registers a process when it takes a delivery: none means none arrived.
            r.toestand = kWachtend;
            r.reden = (r.reden.empty() ? std::string("Aflevering onderbroken") : r.reden) +
                      "; niet aangekomen bij Digipoort, kan opnieuw worden verzonden.";
            r.lijstenBijgewerkt = false;
            Bewaar(r);
            ++verslag.nietAfgeleverd;
            verslag.meldingen.push_back(r.berichtId + ": " + r.reden);
            Bijwerken(r);
            return;
        }
        // With more than one candidate the entry stays bezig and is not sent again. The question
        // is repeated at the next run.
        r.reden = "Aflevering onzeker: Digipoort kent " + std::to_string(kandidaten.size()) +
                  " nieuwe processen voor deze belanghebbende; niet opnieuw verzonden.";
        Bewaar(r);
        ++verslag.statusFouten;
        verslag.meldingen.push_back(r.berichtId + ": " + r.reden);
    }

    // Adds statuses not yet known and decides whether the submission reached its end. Answers
    // the number of new statuses.
    int NeemOver(JournaalRegel& r, const std::vector<StatusResultaat>& statussen) {
        // A status counts as known when an earlier one has the same code and timestamp, so
        // repeated answers add nothing. Once a final state is reached it is not changed. Fault
        // codes are checked before accepted codes across all statuses, so a submission with both
        // ends as fout. The count returned feeds the quiet-round counter in Voer.
        int nieuw = 0;
        for (const auto& s : statussen) {
            const bool bekend =
                std::any_of(r.statussen.begin(), r.statussen.end(), [&](const JournaalStatus& j) {
                    return j.code == s.code && j.tijdstempel == s.tijdstempel;
                });
            if (bekend) continue;
            r.statussen.push_back({s.code, s.tijdstempel, s.omschrijving, s.fout.code,
                                   s.fout.beschrijving, s.details});
            ++nieuw;
        }
        if (r.Eind()) return nieuw;
        for (const auto& s : r.statussen) {
            if (Bevat(m.inst_.codesFout, s.code)) {
                r.toestand = kFout;
                r.reden = StatusTekst(s);
                r.lijstenBijgewerkt = false;
                return nieuw;
            }
        }
        for (const auto& s : r.statussen) {
            if (Bevat(m.inst_.codesGeaccepteerd, s.code)) {
                r.toestand = kGeaccepteerd;
                r.reden.clear();
                r.lijstenBijgewerkt = false;
                return nieuw;
            }
        }
        return nieuw;
    }

    // One submission of the waiting list.
    void Lever(const TStatusRec& rec, JournaalRegel& r) {
        // weiger puts the submission back to waiting with the reason, saves it, and lets Bijwerken
        // write the reason into the waiting list's error fields.
        const std::string id = rec.berichtId.str();
        auto weiger = [&](const std::string& reden) {
            r.toestand = kWachtend;
            r.reden = reden;
            r.lijstenBijgewerkt = false;
            Bewaar(r);
            ++verslag.nietAfgeleverd;
            verslag.meldingen.push_back(id + ": " + reden);
            Bijwerken(r);
        };
        std::string instantie, fout;
        // The instance is the file berichtId + ".xbrl" in the send folder.
        if (!LeesBestand(m.mappen_.verzend / (id + ".xbrl"), instantie, fout, 64u << 20))
            return weiger("Het verzendbestand ontbreekt: " + fout);
        if (!Client()) return weiger(certificaatFout);

        AanleverVraag v;
        v.berichtsoort = r.berichtsoort;
        v.aanleverkenmerk = id;
        v.identiteit = r.identiteit;
        // The role sent depends on whether the instance names an intermediary.
        v.rol = DoorIntermediair(instantie) ? m.inst_.rolIntermediair : m.inst_.rolBedrijf;
        v.bestandsnaam = id + ".xbrl";
        v.inhoud = instantie;
        v.autorisatieAdres = m.inst_.autorisatieAdres;

        // Recorded before the request leaves: from here on a lost outcome is asked, not resent.
        r.toestand = kBezig;
        r.aanleverStart = std::time(nullptr);
        r.reden.clear();
        r.lijstenBijgewerkt = false;
        // When the bezig entry cannot be saved, nothing is sent.
        if (!Bewaar(r)) return;
        AanleverAntwoord a;
        const Oproep o = client->Aanleveren(v, a, stop);
        switch (o.uitkomst) {
        case Uitkomst::Gelukt:
            r.toestand = kAfgeleverd;
            r.kenmerk = a.kenmerk;
            r.tijdstempelAangeleverd = a.tijdstempelAangeleverd;
            r.statussen.clear();
            // A status in the delivery answer is taken over at once.
            if (!a.status.code.empty()) NeemOver(r, {a.status});
            r.lijstenBijgewerkt = false;
            Bewaar(r);
            ++verslag.afgeleverd;
            Bijwerken(r);
            return;
        case Uitkomst::Geweigerd:
        case Uitkomst::NietAangenomen:
            // A refused or not accepted delivery goes back to waiting and can be sent again.
            return weiger(o.reden);
        case Uitkomst::Onzeker:
            // The entry stays bezig. Voer calls Herstel for it straight after Lever.
            r.reden = o.reden + " Aflevering onzeker; wordt bij Digipoort nagevraagd.";
            Bewaar(r);
            return;
        }
    }
};

// Delivers waiting submissions, then follows the statuses.
RunVerslag TVerzendModule::Verzend(const std::atomic<bool>& stop, const Voortgang& voortgang) {
    return Voer(true, stop, voortgang);
}

// Only settles unfinished deliveries and follows the statuses; nothing new is sent.
RunVerslag TVerzendModule::HaalStatussen(const std::atomic<bool>& stop,
                                         const Voortgang& voortgang) {
    return Voer(false, stop, voortgang);
}

RunVerslag TVerzendModule::Voer(bool afleveren, const std::atomic<bool>& stop,
                                const Voortgang& voortgang) {
    Werk w(*this, stop, voortgang);
    // The lock is held until Voer returns.
    const RunSlot slot(mappen_.journaal);
    if (!slot.Vast()) {
        w.verslag.statusFouten = 1;
        w.verslag.meldingen.push_back(
            "De module is al bezig met deze map (een ander venster of een geplande taak).");
        return w.verslag;
    }
    std::vector<std::string> leesFouten;
    std::vector<JournaalRegel> journaal = w.journaal.Alle(&leesFouten);
    for (const auto& f : leesFouten) w.verslag.meldingen.push_back(f);
    // Reads the journal again on each call, so kenmerken claimed by Herstel earlier in this run
    // are excluded. Without that, two bezig entries could claim the same process.
    auto bekendeKenmerken = [&] {
        std::set<std::string> k;
        for (const auto& r : w.journaal.Alle())
            if (!r.kenmerk.empty()) k.insert(r.kenmerk);
        return k;
    };

    // Lists that an earlier run left halfway.
    for (auto& r : journaal) w.Bijwerken(r);
    // Deliveries whose outcome was not recorded.
    for (auto& r : journaal)
        if (r.toestand == kBezig && !stop.load()) w.Herstel(r, bekendeKenmerken());

    if (afleveren) {
        TStatuslijst wachtlijst;
        wachtlijst.SetFileNaam(mappen_.wachtlijst);
        std::vector<TStatusRec> wachtend;
        // When the waiting list cannot be read, nothing is delivered in this run.
        if (wachtlijst.ReadLijst(2, true))
            for (std::size_t i = 0; i < wachtlijst.Count(); ++i)
                if (IsOnzeSoort(wachtlijst[i].soortCode)) wachtend.push_back(wachtlijst[i]);
        int gedaan = 0;
        for (const TStatusRec& rec : wachtend) {
            if (stop.load()) break;
            const std::string id = rec.berichtId.str();
            w.Meld("Afleveren van " + id, gedaan++, static_cast<int>(wachtend.size()));
            if (!BerichtIdGeldig(id)) {
                ++w.verslag.nietAfgeleverd;
                w.verslag.meldingen.push_back("Ongeldig berichtkenmerk in de wachtlijst: " + id);
                continue;
            }
            JournaalRegel r;
            std::string fout;
            // Lees answering false with an empty fout means there is no entry yet, and r starts
            // fresh.
            if (w.journaal.Lees(id, rec.run, r, fout)) {
                // Delivered before (the lists are brought in line above) or still unsettled.
                if (r.toestand != kWachtend) continue;
            } else if (!fout.empty()) {
                ++w.verslag.nietAfgeleverd;
                w.verslag.meldingen.push_back(id + ": " + fout);
                continue;
            }
            // The entry's fields are refreshed from the waiting-list record before each delivery.
            r.berichtId = id;
            r.run = rec.run;
            r.soortCode = rec.soortCode;
            r.fiscaalNummer = rec.fiscaalNummer.str();
            r.naam = Cp1252NaarUtf8(rec.naam.str());
            r.datum = rec.datum.str();
            r.tijd = rec.tijd.str();
            r.berichtsoort = Berichtsoort(inst_, rec.soortCode);
            r.identiteit.type = inst_.identiteitType;
            // For identity type "BTW" the number is the fiscal number, then "B", then
            // NulOpvullen(volgnummer, 2). Any other type uses the fiscal number alone.
            r.identiteit.nummer = GelijkTekst(inst_.identiteitType, "BTW")
                                      ? r.fiscaalNummer + "B" + NulOpvullen(rec.volgnummer, 2)
                                      : r.fiscaalNummer;
            w.Lever(rec, r);
            // An outcome lost on the way is settled at once when the gateway answers again.
            if (r.toestand == kBezig && !stop.load()) w.Herstel(r, bekendeKenmerken());
        }
    }

    // Follow the delivered submissions until they end or no new status comes.
    for (int stil = 0; !stop.load();) {
        std::vector<JournaalRegel> open;
        // The journal is read again each round, so entries changed by Lever, Herstel or the
        // previous round are included.
        for (auto& r : w.journaal.Alle())
            if (r.toestand == kAfgeleverd) open.push_back(r);
        if (open.empty()) break;
        if (!w.Client()) {
            w.verslag.statusFouten += static_cast<int>(open.size());
            w.verslag.meldingen.push_back("Status ophalen niet mogelijk: " + w.certificaatFout);
            break;
        }
        int nieuw = 0, fouten = 0, gedaan = 0;
        for (auto& r : open) {
            if (stop.load()) break;
            w.Meld("Status ophalen van " + r.berichtId, gedaan++, static_cast<int>(open.size()));
            std::vector<StatusResultaat> statussen;
            // alleStatussen asks for the whole history after an answer was lost. Otherwise only
            // new statuses are asked for.
            const Oproep o = w.client->Statussen(r.kenmerk, r.alleStatussen, "", statussen, stop);
            if (o.uitkomst != Uitkomst::Gelukt) {
                // The statuses of a lost answer are asked whole next time; the submission stays
                // delivered: a busy gateway is no rejection.
                r.alleStatussen = true;
                r.reden = "Status ophalen mislukt: " + o.reden;
                w.Bewaar(r);
                ++fouten;
                w.verslag.meldingen.push_back(r.berichtId + ": " + r.reden);
                continue;
            }
            r.alleStatussen = false;
            r.reden.clear();
            nieuw += w.NeemOver(r, statussen);
            w.Bewaar(r);
            if (r.toestand == kGeaccepteerd) ++w.verslag.geaccepteerd;
            if (r.toestand == kFout) {
                ++w.verslag.afgewezen;
                w.verslag.meldingen.push_back(r.berichtId + ": afgewezen: " + r.reden);
            }
            w.Bijwerken(r);
        }
        // Any failed question ends the following after this round.
        if (fouten) {
            w.verslag.statusFouten += fouten;
            break;
        }
        stil = nieuw ? 0 : stil + 1;
        if (stil >= inst_.statusRondes) break;
        bool nogOpen = false;
        // The pause is only taken while something is still delivered.
        for (auto& r : w.journaal.Alle()) nogOpen = nogOpen || r.toestand == kAfgeleverd;
        // wacht answers false when stopped.
        if (!nogOpen || !wacht(inst_.statusPauze, stop)) break;
    }
    w.Meld("Klaar", 1, 1);
    return w.verslag;
}

// The waiting list is read first. A record found in both lists, as after a crash between the two
// list writes, appears once, with the waiting state. A journal entry then overrides the state and
// reason of its row, or adds a row for a submission in neither list.
std::vector<ModuleRegel> TVerzendModule::Overzicht(std::string& fout) const {
    fout.clear();
    std::vector<ModuleRegel> regels;
    std::map<std::pair<std::string, std::int32_t>, std::size_t> index;
    auto regelVan = [&](const TStatusRec& r, const std::string& toestand) {
        ModuleRegel m;
        m.berichtId = r.berichtId.str();
        m.run = r.run;
        m.soortCode = r.soortCode;
        m.soort = SoortNaam(r.soortCode);
        m.naam = Cp1252NaarUtf8(r.naam.str());
        m.fiscaalNummer = r.fiscaalNummer.str();
        m.datum = r.datum.str();
        m.tijd = r.tijd.str();
        m.toestand = toestand;
        if (r.foutVlag) m.reden = Cp1252NaarUtf8(r.foutTekst.str());
        return m;
    };
    const std::pair<const fs::path*, const std::string*> lijsten[] = {
        {&mappen_.wachtlijst, &kWachtend}, {&mappen_.verwerklijst, &kAfgeleverd}};
    for (const auto& [pad, toestand] : lijsten) {
        TStatuslijst lijst;
        lijst.SetFileNaam(*pad);
        if (!lijst.ReadLijst(2, true)) {
            // A later failing list replaces this message. Journal read errors are only reported
            // when neither list failed.
            fout = "De statuslijst " + pad->string() + " kan niet worden gelezen.";
            continue;
        }
        for (std::size_t i = 0; i < lijst.Count(); ++i) {
            const auto sleutel =
                std::make_pair(lijst[i].berichtId.str(), static_cast<std::int32_t>(lijst[i].run));
            if (index.count(sleutel)) continue;
            index[sleutel] = regels.size();
            regels.push_back(regelVan(lijst[i], *toestand));
        }
    }
    std::vector<std::string> fouten;
    const ModuleJournaal journaal(mappen_.journaal);
    for (const JournaalRegel& j : journaal.Alle(&fouten)) {
        const auto sleutel = std::make_pair(j.berichtId, j.run);
        auto it = index.find(sleutel);
        if (it == index.end()) {
            ModuleRegel m;
            m.berichtId = j.berichtId;
            m.run = j.run;
            m.soortCode = j.soortCode;
            m.soort = SoortNaam(j.soortCode);
            m.naam = j.naam;
            m.fiscaalNummer = j.fiscaalNummer;
            m.datum = j.datum;
            m.tijd = j.tijd;
            index[sleutel] = regels.size();
            regels.push_back(m);
            it = index.find(sleutel);
        }
        ModuleRegel& m = regels[it->second];
        // A bezig delivery is shown as waiting because its outcome is not known.
        m.toestand = j.toestand == kBezig ? kWachtend : j.toestand;
        m.kenmerk = j.kenmerk;
        m.statussen = j.statussen;
        m.reden = j.reden;
        if (j.toestand == kBezig && m.reden.empty())
            m.reden = "Aflevering onzeker; wordt bij de volgende start bij Digipoort nagevraagd.";
        // The last status is the one added last to the journal entry, not necessarily the newest
        // by timestamp.
        if (!j.statussen.empty()) {
            const JournaalStatus& s = j.statussen.back();
            m.laatsteCode = s.code;
            m.laatsteTekst = s.omschrijving;
            if (!s.foutcode.empty()) m.laatsteTekst += ": " + s.foutcode + " " + s.foutbeschrijving;
            m.laatsteTijd = LokaleTijd(s.tijdstempel);
        }
    }
    if (!fouten.empty() && fout.empty()) fout = fouten.front();
    return regels;
}

} // namespace vaxito::module
