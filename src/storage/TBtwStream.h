#pragma once
// The declaration file: the whole declaration as a fixed sequence of typed items. The file has no
// magic number, version or checksum; the extension names the tax year and the order of the items
// alone says what comes next.

#include "model/Aangifte.h"
#include "model/AangifteSchrijver_p.h"
#include "storage/TVynIOStream.h"

#include <array>
#include <filesystem>
#include <string>

namespace vaxito {

// "O" + the two-digit tax year + "a"; the lock file and notes file share letter and year.
inline const std::string kProgrammaExtensie = "O21a";
inline const std::string kVorigJaarExtensie = "O20a";
inline const std::string kBackupExtensie = "O21a~";

// Record tags and sizes.
constexpr std::int32_t kTagIcpRegel = 3600;
constexpr std::int32_t kTagSupplementOverzicht = 2500;
constexpr std::int32_t kTagSuppleties = 3700;

// The largest declaration file the format can hold: the fixed items (texts of at most 255
// characters, the amounts, the two records), 21 full ICP lists with their terminators, and room
// for the notes. A larger file is refused before anything is read into memory.
constexpr std::uintmax_t kMaxNotitieBytes = 64u << 20;
constexpr std::uintmax_t kMaxAangifteGrootte =
    (10 + 580 + 75 + 30) * (8 + 256) + 3480 * (8 + 4) +
    21 * (kMaxIcpRegels + 1) * (8 + sizeof(IcpRegel)) + (8 + sizeof(SupplementOverzichtRecord)) +
    (8 + sizeof(SuppletieRecord) * kAantalSuppleties) + kMaxNotitieBytes;

class TBtwStream : public TVynIOStream {
public:
    explicit TBtwStream(Aangifte& aangifte);

    bool PutDataToStream() override;
    // Reads into the declaration given at construction; reports a failure with the section's
    // message and answers false.
    bool GetDataFromStream() override;
    bool HaalAangifteVorigJaarVolledigOp(bool icpOvernemen, bool alleenLaatstePeriode);

    // Section writers and readers, in file order.
    void SchrijfTeksten();
    void SchrijfGetallen();
    void SchrijfICP();
    void SchrijfSuppletie();
    void SchrijfNotities();
    void SchrijfSupPdf();
    void LeesTeksten();
    void LeesGetallen();
    void LeesICP();
    void LeesSuppletie();
    void LeesNotities();
    void LeesSupPdf();

    // The last error message of PutDataToStream, GetDataFromStream or
    // HaalAangifteVorigJaarVolledigOp.
    const std::string& Fout() const { return fout_; }

private:
    void LeesTekstenVorigJaar();
    void LeesPeriodeTags();
    void LeesICPVorigJaar(bool alleenLaatstePeriode);
    void LeesIcpLijsten(bool converteer);
    void Lees(bool ok);

    AangifteSchrijver a_;
    std::string fout_;
};

// The 2-digit label of a VAT period as the marker of the last VAT submission uses it.
std::string KortPeriodeLabel(int index);

// Opening and saving a declaration file. Loading is all-or-nothing: the declaration in memory is
// only replaced when the whole file was read. A failure answers false with the reason in fout;
// nothing is shown. Reading does not recalculate: the document does that.
bool LeesAangifte(const std::filesystem::path& pad, Aangifte& a, std::string& fout);
bool BewaarAangifte(const std::filesystem::path& pad, const Aangifte& a, std::string& fout);
// Last year's declaration, carried over into a (which is replaced only on success).
bool LeesAangifteVorigJaar(const std::filesystem::path& pad, Aangifte& a, bool icpOvernemen,
                           bool alleenLaatstePeriode, std::string& fout);

// The first five header items, for the file manager's listing.
bool LeesKoppen(const std::filesystem::path& pad, std::array<std::string, 5>& koppen);
// The same for exactly the file given (this year's or last year's), with the reason of a failure.
// periodeTag, when given, receives the declaration's current VAT period tag (general text 120,
// trimmed), or stays empty when the file does not hold it.
bool LeesBestandsKoppen(const std::filesystem::path& bestand, std::array<std::string, 5>& koppen,
                        std::string& fout, std::string* periodeTag = nullptr);

// The declaration file of a declaration path (with or without the extension).
std::filesystem::path AangifteBestand(const std::filesystem::path& pad);

} // namespace vaxito
