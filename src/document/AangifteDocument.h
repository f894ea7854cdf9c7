#pragma once
// The document: one declaration with its file, its lock, its changed-since-saved flag and its
// observers. Opening, recalculating and saving happen here and nowhere else, so the command line
// and the main window agree on when the calculation runs and what a save writes.
//
// Every change goes through a change batch (Bewerking): the batch collects the declaration's
// notices, and when the outermost batch closes the document recalculates once and announces what
// changed once to its observers. Views refresh on that announcement; none of them recalculates.
//
// Failures go back to the caller as text (fout); the document never shows a message itself.

#include "model/Aangifte.h"
#include "model/BtwBerekening.h"
#include "storage/Slotbestand.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vaxito {

// What one closed change batch did, told once to every observer of the document.
struct Aankondiging {
    std::vector<Wijziging> wijzigingen; // the declaration's notices, in the order they were made
    bool vervangen = false;             // another declaration was opened, or a new one made
    std::vector<std::string> fouten;    // the recalculation's failed steps ("Fout in ...")
};

class DocumentWaarnemer {
public:
    virtual ~DocumentWaarnemer() = default;
    // The declaration changed and was recalculated once.
    virtual void DocumentGewijzigd(const Aankondiging& a) = 0;
};

class AangifteDocument : private AangifteWaarnemer {
public:
    // A change batch: the declaration may be written while it is open. Batches nest; the
    // outermost one closes them all as one: it recalculates once when anything changed and
    // announces the notices of the whole batch once. A batch left by an exception closes as well,
    // so what was written before the exception is recalculated and announced.
    class Bewerking {
    public:
        explicit Bewerking(AangifteDocument& document);
        ~Bewerking();
        Bewerking(const Bewerking&) = delete;
        Bewerking& operator=(const Bewerking&) = delete;

        Aangifte& aangifte() { return *document_.aangifte_; }
        Aangifte* operator->() { return document_.aangifte_.get(); }

        // Closes the batch now and answers the recalculation's failed steps, for the caller to
        // show: only the outermost batch answers them, once; an inner batch answers none.
        std::vector<std::string> Sluit();

    private:
        AangifteDocument& document_;
        bool open_ = true;
    };

    // How a document claims its file.
    enum class Toegang {
        Lezen,     // no lock; the document cannot be saved
        Schrijven, // the lock is taken; a lock held by a running program refuses the open
    };
    // What the open found and did.
    struct OpenResultaat {
        bool gelukt = false;
        bool bezet = false; // refused: another program holds the lock
        SlotHouder houder;  // who, when bezet
        std::string fout;   // why, when not gelukt
    };

    AangifteDocument();
    ~AangifteDocument() override;
    AangifteDocument(const AangifteDocument&) = delete;
    AangifteDocument& operator=(const AangifteDocument&) = delete;

    const Aangifte& aangifte() const { return *aangifte_; }
    // Opens a change batch: inputs change through the declaration's Zet... functions on it;
    // every change marks the document changed and reaches the observers when the batch closes.
    Bewerking Bewerk() { return Bewerking(*this); }
    bool BewerkingOpen() const { return diepte_ > 0; }

    // A new, untitled declaration: the lock of the old one is released.
    void Nieuw();
    // Reads the declaration file (with or without its extension). All-or-nothing: on failure the
    // document holds what it held before. The whole declaration is recalculated after reading,
    // and the observers hear that it was replaced; the calculation's failed steps are in
    // berekend().fouten.
    OpenResultaat Open(const std::filesystem::path& pad, Toegang toegang);
    // As Open with Toegang::Schrijven, but takes the lock whoever holds it, or opens read-only
    // without a lock: the two other answers to a lock held elsewhere.
    OpenResultaat OpenEnNeemOver(const std::filesystem::path& pad);
    OpenResultaat OpenAlleenLezen(const std::filesystem::path& pad);

    // Saves atomically to the document's own file. A read-only document, an untitled one or one
    // without its lock is not saved. The derived values are those of the last change; only a
    // save inside an open batch recalculates first.
    bool Bewaar(std::string* fout);

    // Saving without making the caller wait: takes a snapshot of the declaration
    // (cheap: the ICP lines are shared with it, not copied) and writes that to the document's own
    // file on a worker thread, under the lock the document holds. Answers false with the reason
    // when the document cannot be saved (as Bewaar) or a background save is still running.
    //
    // Everything that writes, reads or gives up the file (Bewaar, BewaarAls, Open, Nieuw, Sluit,
    // the destructor) first waits for a running background save, so there is never more than one
    // writer. When it succeeded, the modified flag is cleared only if nothing changed since the
    // snapshot was taken: later edits stay marked and go with the next save.
    bool BewaarOpAchtergrond(std::string* fout);
    bool AchtergrondBezig() const { return werker_.joinable(); }
    void WachtOpAchtergrond();
    // The outcome of a background save, for the caller to report once: waits for one still
    // running, and answers nothing when there is no outcome left to report. A failure is dropped
    // when a later save of the document succeeded.
    struct AchtergrondUitkomst {
        bool gelukt = false;
        std::filesystem::path bestand;
        std::string fout;
    };
    std::optional<AchtergrondUitkomst> NeemAchtergrondUitkomst();
    // Called on the worker thread when a background save is done, for the caller to pass the news
    // on to its own thread (which then asks NeemAchtergrondUitkomst).
    void ZetAchtergrondKlaar(std::function<void()> klaar) { klaar_ = std::move(klaar); }
    // For tests: runs on the worker thread before it writes.
    void ZetAchtergrondHaak(std::function<void()> haak) { haak_ = std::move(haak); }
    // Saves under a new path, takes its lock and releases the old one.
    bool BewaarAls(const std::filesystem::path& pad, std::string* fout);
    // Releases the lock and forgets the file; the declaration stays in memory.
    void Sluit();

    // The declaration's path without extension; empty when untitled.
    const std::filesystem::path& Pad() const { return pad_; }
    std::filesystem::path Bestand() const; // with the extension
    bool Gewijzigd() const { return gewijzigd_; }
    void ZetGewijzigd(bool gewijzigd) {
        gewijzigd_ = gewijzigd;
        if (gewijzigd) ++versie_;
    }
    bool AlleenLezen() const { return alleenLezen_; }
    bool HeeftSlot() const { return slot_ && slot_->Eigen(); }

    // Observers are not owned; an observer unregisters before it goes.
    void VoegWaarnemerToe(DocumentWaarnemer* w);
    void VerwijderWaarnemer(DocumentWaarnemer* w);

private:
    void AangifteGewijzigd(const Wijziging& w) override;
    // Recalculates every derived value; answers the failed steps. Without alles, the lines of
    // only the ICP periods that the collected changes touched are validated again.
    std::vector<std::string> Herbereken(bool alles = true);
    // The outermost batch closed: recalculate when needed and announce.
    std::vector<std::string> SluitBewerking();
    // The declaration was replaced (opened, new): recalculate and announce it.
    void Vervangen();
    // Tells every observer; an announcement made while another is being told waits for it, so
    // every observer hears them in the order they were made.
    void Kondig(Aankondiging a);
    OpenResultaat OpenIntern(const std::filesystem::path& pad, int wijze);
    // Why the document cannot be saved to its own file now; empty when it can.
    std::string NietTeBewaren() const;

    std::unique_ptr<Aangifte> aangifte_;
    std::filesystem::path pad_;
    std::unique_ptr<Slotbestand> slot_;
    bool gewijzigd_ = false;
    bool alleenLezen_ = false;

    // Counts the changes that mark the document modified; a background save remembers the count
    // of its snapshot.
    std::uint64_t versie_ = 0, opnameVersie_ = 0;
    std::thread werker_;
    AchtergrondUitkomst werkUitkomst_;            // written by the worker, read after join
    std::optional<AchtergrondUitkomst> teMelden_; // not yet fetched by the caller
    std::function<void()> klaar_, haak_;

    // The change batches: how deep they are nested, the notices collected since the outermost
    // one opened, and whether those still wait for the recalculation.
    int diepte_ = 0;
    std::vector<Wijziging> verzameld_;
    bool teBerekenen_ = false;
    IcpPerioden teBerekenenIcp_; // the ICP periods whose lines changed since the last calculation
    std::vector<DocumentWaarnemer*> waarnemers_;
    std::deque<Aankondiging> teMeldenAankondigingen_;
    bool kondigt_ = false;
};

// Whether a declaration file may be written: it exists with a write bit and this user may write
// it, or it does not exist and its folder takes a new file. A file without any write bit is
// read-only, even for a user (root) whom the system would let write it.
bool AangifteSchrijfbaar(const std::filesystem::path& bestand);

} // namespace vaxito
