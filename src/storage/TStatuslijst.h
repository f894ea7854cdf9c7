#pragma once
// The communication module's status lists ("Waiting.bpi", "Processing.bpi"): plain sequences of
// 753-byte records on a shared folder, each guarded by a 5-byte lock record in a ".inf" file
// beside it. The module reads the same files, so every offset and width is fixed.
//
// Waits between lock attempts never freeze a window: between tries the caller's callback runs
// (the program processes its pending events there) and a cancel flag ends the wait.

#include "foundation/ShortString.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vaxito {

#pragma pack(push, 1)
struct TStatusRec {
    ShortString<40> naam;         // name shown in the lists
    ShortString<40> naam2;        //
    ShortString<9> fiscaalNummer; // 9 digits
    ShortString<40> bestandsnaam; // the declaration file, without folder
    std::uint8_t vrij133[129];    //
    ShortString<8> datum;         // "ddmmyyyy"
    ShortString<4> tijd;          // "hhnn"
    std::uint8_t inGebruik;       // 1 = record in use
    std::int32_t run;             // run number
    std::int32_t foutVlag;        // set by the module
    ShortString<255> foutTekst;   //
    std::int32_t soortCode;       // 195, 196, 197
    ShortString<22> referentie;   // fiscal number and sub-kind
    ShortString<4> tijd2;         // "hhnn"
    std::uint8_t vrij573[2];      //
    std::int32_t jaar;            // tax year
    std::int32_t periode;         // period number
    std::int32_t subSoort;        // 3 VAT return, 5 ICP statement, 9 supplementary return
    std::int32_t volgnummer;      // sub-number
    std::uint8_t vrij591[4];      //
    std::int32_t goedkeuring;     // client-approval code
    std::uint8_t vrij599[4];      //
    ShortString<8> datum2;        // "ddmmyyyy"
    ShortString<22> tekst612;     //
    std::uint8_t vrij635[5];      //
    ShortString<1> teken640;      //
    std::uint8_t vrij642[17];     //
    ShortString<22> berichtId;    // message reference
    std::uint8_t vrij682[5];      //
    ShortString<1> route;         // "d", "w"; "n" or "e" when empty on insertion
    std::uint8_t vrij689[63];     //
    std::uint8_t laatste;         //
};
#pragma pack(pop)

static_assert(sizeof(TStatusRec) == 753);
static_assert(offsetof(TStatusRec, naam2) == 41);
static_assert(offsetof(TStatusRec, fiscaalNummer) == 82);
static_assert(offsetof(TStatusRec, bestandsnaam) == 92);
static_assert(offsetof(TStatusRec, datum) == 262);
static_assert(offsetof(TStatusRec, tijd) == 271);
static_assert(offsetof(TStatusRec, inGebruik) == 276);
static_assert(offsetof(TStatusRec, run) == 277);
static_assert(offsetof(TStatusRec, foutVlag) == 281);
static_assert(offsetof(TStatusRec, foutTekst) == 285);
static_assert(offsetof(TStatusRec, soortCode) == 541);
static_assert(offsetof(TStatusRec, referentie) == 545);
static_assert(offsetof(TStatusRec, tijd2) == 568);
static_assert(offsetof(TStatusRec, jaar) == 575);
static_assert(offsetof(TStatusRec, periode) == 579);
static_assert(offsetof(TStatusRec, subSoort) == 583);
static_assert(offsetof(TStatusRec, volgnummer) == 587);
static_assert(offsetof(TStatusRec, goedkeuring) == 595);
static_assert(offsetof(TStatusRec, datum2) == 603);
static_assert(offsetof(TStatusRec, tekst612) == 612);
static_assert(offsetof(TStatusRec, teken640) == 640);
static_assert(offsetof(TStatusRec, berichtId) == 659);
static_assert(offsetof(TStatusRec, route) == 687);
static_assert(offsetof(TStatusRec, laatste) == 752);

// A zero-filled record.
TStatusRec LeegStatusRec();

// Kind codes of the submissions of this program, and their names in the lists.
constexpr std::int32_t kSoortCodeSuppletie = 195;
constexpr std::int32_t kSoortCodeAangifte = 196;
constexpr std::int32_t kSoortCodeIcp = 197;
std::string SoortNaam(std::int32_t soortCode); // "OB 2021", ...; "Onbekend" otherwise
// The sub-kind a kind code stands for (3, 5, 9); 0 for codes of other programs.
std::int32_t SubSoortVanCode(std::int32_t soortCode);
// The reference field (offset 545) for a record's fiscal number, sub-kind and sequence number.
std::string StatusReferentie(const TStatusRec& rec);
// Whether a message reference may name a file: only A-Z, a-z, 0-9, "-" and "_".
bool BerichtIdGeldig(std::string_view id);

// How the lock waits: a callback between tries (process pending events; false cancels), a cancel
// flag that others may set, the sleep itself (replaceable in tests), and the answer to a list that
// stays in use (the three-button question). Without a question a busy list is given up.
struct StatusWachten {
    enum Antwoord { Afbreken, Opnieuw, Negeren };
    std::function<bool()> tussendoor;
    const std::atomic<bool>* annuleer = nullptr;
    std::function<void(int ms)> slaap;
    std::function<Antwoord(const std::string& melding)> bezet;

    // Waits ms milliseconds after the callback; false when cancelled.
    bool Wacht(int ms) const;
};

class TStatuslijst {
public:
    explicit TStatuslijst(StatusWachten wachten = {});
    ~TStatuslijst();
    TStatuslijst(const TStatuslijst&) = delete;
    TStatuslijst& operator=(const TStatuslijst&) = delete;

    // Raises "SetFileNaam: Lege AnsiString" for an empty name.
    void SetFileNaam(const std::filesystem::path& naam);
    // Raises "GetHeeftRechten: setfilenaam niet uitgevoerd" before SetFileNaam.
    bool GetHeeftRechten() const;

    // Mode 1 locks the list first, 2 reads without lock, 0 reads and copies the lock record.
    // Whether the list exists is decided after the lock was taken. A list or lock record that is
    // not a regular file (a FIFO, a device) is refused before it is opened. A list whose size is
    // not a whole number of records is damaged: it is never locked for writing (false), and a
    // read without the lock gives its whole records and reports the damage in Fout().
    bool ReadLijst(int mode, bool stil);
    // Writes every record, reads the file back while the lock is still held, and releases the
    // lock. Raises "Lijstgelezen = FALSE", "InGebruik = FALSE", or the reason why the file does
    // not hold what was written.
    void WriteLijst();
    // Why the last ReadLijst failed, or the damage it found; empty when there was nothing.
    const std::string& Fout() const { return fout_; }
    bool Beschadigd() const { return beschadigd_; }

    void VoegStatusRecToe(const TStatusRec& rec);
    // Removes earlier submissions of the same return (and, for another run, their files).
    bool VerwijderDubbele(const TStatusRec& rec);
    // Removes the record of this message and run; true when one went.
    bool Verwijder(const std::string& berichtId, std::int32_t run);
    const TStatusRec& operator[](std::size_t i) const { return records_.at(i); }
    std::size_t Count() const { return records_.size(); }
    void Clear();

    bool InGebruik() const { return inGebruik_; }
    std::int32_t Teller() const { return teller_; }
    std::size_t Overgeslagen() const { return overgeslagen_; }
    bool Gewijzigd() const { return gewijzigd_; }
    std::filesystem::path LockNaam() const;

    // Where the files of the submissions in the list lie, for VerwijderDubbele.
    std::filesystem::path verzendMap, verslagMap;

private:
    struct Lock {
        bool vlag = false;
        std::int32_t teller = 0;
    };
    bool LeesLock(Lock& lock);
    void SchrijfLock(bool vlag);
    bool BestandsToegang();
    void BestandVrijgeven();
    bool Claim(bool stil);
    void VerwijderBestanden(const TStatusRec& rec) const;

    StatusWachten wachten_;
    std::filesystem::path naam_;
    bool naamGezet_ = false;
    bool rechten_ = false;
    bool inGebruik_ = false;
    std::int32_t teller_ = 0;
    bool bezig_ = false;
    bool lijstGelezen_ = false;
    bool beschadigd_ = false;
    std::string fout_;
    std::size_t overgeslagen_ = 0;
    bool gewijzigd_ = false;
    std::vector<TStatusRec> records_;
};

// Puts one record into the waiting list lijst (after removing earlier submissions of the same
// return); false after the error was logged, with the reason in fout when it is given.
bool StatusRecInStatusLijstZetten(const std::filesystem::path& lijst, const TStatusRec& rec,
                                  const std::filesystem::path& verzendMap,
                                  const std::filesystem::path& verslagMap,
                                  const StatusWachten& wachten = {}, std::string* fout = nullptr);

// The printed overview "Voor verzending gereedstaande aangiften" of a waiting list.
std::vector<std::string> OverzichtWachtend(const std::filesystem::path& lijst);

} // namespace vaxito
