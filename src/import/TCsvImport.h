#pragma once
// The import of ICP customer lines from a delimited text file into the current ICP period: what
// the three pages of the import wizard read, check, show and decide. The wizard only binds and
// draws; the command line drives the same steps.
//
// The steps run in order: the file's text (LaadBytes, or lines typed or corrected by the user),
// LeesKolommen (text to table), ValideerRegels (cleaning and checking every cell) and
// ImporteerRegels (append, overwrite or merge). Each step reports through Meldingen(). A
// cancelled step leaves the table as it was; validation that finds errors keeps the cleaned cells
// and marks the faulty rows; an import that is refused, not confirmed or cancelled leaves the
// declaration as it was.

#include "import/CsvLezer.h"
#include "model/Aangifte.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vaxito {

// The known column names; the index is the one messages use.
enum IcpImportKolom : int {
    kKolLandcode = 0,
    kKolIclnummer = 1,
    kKolBedrijf = 2,
    kKolLevering = 3,
    kKolAbcLevering = 4,
    kKolCorrLeveringen = 5,
    kKolAbcCorrLeveringen = 6,
    kKolJaarCorrLeveringen = 7,
    kKolTijdvakCorrLeveringen = 8,
    kKolJaarAbcCorr = 9,
    kKolTijdvakAbcCorr = 10,
    kKolStraat = 11,
    kKolPlaats = 12,
    kKolDienst = 13,
    kKolJaarCorrDiensten = 14,
    kKolTijdvakCorrDiensten = 15,
    kKolCorrDiensten = 16,
};
constexpr int kAantalImportKolommen = 17;
const std::array<const char*, kAantalImportKolommen>& ImportKolomNamen();

// The longest cell of a known column. No text of a declaration holds more than 255 characters
// (its length is one byte), and amounts, years and period codes are far shorter; a longer cell is
// no value of a bookkeeping export, and its text would fill every message that shows it.
constexpr std::size_t kMaxCelLengte = 255;
// The most messages one step keeps; those left out are counted in one last message.
constexpr std::size_t kMaxMeldingen = 1000;

enum class ImportModus { Toevoegen, Overschrijven, Samenvoegen };
// The caption of a mode on the last page, also used in the confirmation question.
const char* ModusTekst(ImportModus modus);

// Progress of a long step, and the flag that cancels it. The step calls stap now and then with
// the work done and the work in all, and stops at the next call once afbreken is set.
struct CsvVoortgang {
    std::function<void(std::size_t gedaan, std::size_t totaal)> stap;
    const std::atomic<bool>* afbreken = nullptr;
};

// One row of the preview table: its cells in column order, its check box and its error mark.
struct CsvRij {
    std::vector<std::string> cellen;
    bool aangevinkt = false;
    bool fout = false;
};

class TCsvImport {
public:
    // Page "Inlezen". The bytes of a file become the raw lines and the delimiter is chosen from
    // them; the table is read again at the next LeesKolommen.
    void LaadBytes(std::string_view bytes);
    // The raw lines as the user edited them, and the delimiter the user chose (";", "," or
    // TAB). Both make the next LeesKolommen read again.
    void ZetRuweRegels(std::vector<std::string> regels);
    void ZetScheidingsteken(char teken);
    const std::vector<std::string>& RuweRegels() const { return ruweRegels_; }
    char Scheidingsteken() const { return scheidingsteken_; } // 0 while none was chosen
    CsvCodering Codering() const { return codering_; }        // of the bytes last loaded

    // Raw lines to the table: the first line that is not blank names the columns, unknown
    // columns are dropped with a message, missing required columns are reported. True once read
    // (also without the required columns: validation refuses those); false while busy, without
    // a delimiter or when cancelled.
    bool LeesKolommen(const CsvVoortgang& voortgang = {});

    // Page "Preview".
    const std::vector<std::string>& Kolommen() const { return kolommen_; }
    const std::vector<CsvRij>& Rijen() const { return rijen_; }
    void ZetAangevinkt(std::size_t rij, bool aan);
    std::size_t AantalAangevinkt() const;
    // "Verwijderen n geselecteerde records?", or "Geen geselecteerd record gevonden" (and
    // VerwijderenMogelijk false) when no row is checked.
    bool VerwijderenMogelijk() const { return AantalAangevinkt() > 0; }
    std::string VerwijderVraag() const;
    // Removes the checked rows; answers how many.
    std::size_t VerwijderAangevinkt();

    // Cleans and checks every cell; true when the table is ready for import. The cells are
    // replaced by their cleaned values; faulty rows get their error mark and check box.
    bool ValideerRegels(const CsvVoortgang& voortgang = {});

    // Page "Importeren". Validates, asks vraag to confirm, and writes the rows into the current
    // ICP period of a. When not every row fits within the period's maximum number of lines, vraag
    // is first asked whether to import the first rows that fit; when none fits, nothing is
    // asked and the import is refused. On false (refused, not confirmed, cancelled) the
    // declaration is unchanged.
    bool ImporteerRegels(Aangifte& a, ImportModus modus,
                         const std::function<bool(const std::string& vraag)>& vraag,
                         const CsvVoortgang& voortgang = {});

    bool Bezig() const { return bezig_; }
    bool Gelezen() const { return gelezen_; }
    bool Gevalideerd() const { return gevalideerd_; }
    bool Geimporteerd() const { return geimporteerd_; }

    // The messages of the last step, one entry each; the wizard shows them in its "Waarschuwingen"
    // window joined by line breaks (WaarschuwingenTekst). A step keeps at most kMaxMeldingen of
    // them (plus the heading of a failed validation) and ends the list with "... en n meldingen
    // meer" for the others; AantalFouten counts them all.
    const std::vector<std::string>& Meldingen() const { return meldingen_; }
    std::string WaarschuwingenTekst() const;
    std::size_t AantalFouten() const { return fouten_; }

    // The status bar: "n records gelezen" ("1 record gelezen"), and "Regel: n" for a selected
    // row (from 0).
    std::string AantalTekst() const;
    static std::string RegelTekst(std::size_t rij);

    // The kolom of a known name in the table (from 0), or -1; valid after ValideerRegels.
    int KolomVan(int bekendeKolom) const {
        return kolomMap_[static_cast<std::size_t>(bekendeKolom)];
    }

private:
    struct Bezigheid;
    void BouwKolomMap();
    void MarkeerFout(CsvRij& rij, std::size_t positie, const std::string& melding);
    // A new list of messages; a message, kept while the list is not full and counted otherwise;
    // the last message of a list, which counts those left out.
    void BeginMeldingen();
    void Meld(std::string melding);
    void SluitMeldingen();

    std::vector<std::string> ruweRegels_;
    char scheidingsteken_ = 0;
    CsvCodering codering_ = CsvCodering::Cp1252;
    std::vector<std::string> kolommen_;
    std::vector<CsvRij> rijen_;
    std::array<int, kAantalImportKolommen> kolomMap_{};
    std::vector<std::string> meldingen_;
    std::size_t weggelaten_ = 0; // messages of the step not kept
    std::size_t fouten_ = 0;
    bool bezig_ = false, gelezen_ = false, gevalideerd_ = false, geimporteerd_ = false;
};

// What the last page shows of the current ICP period: its description, the number of lines in
// use, and when its submission file was made ("Verzendbestand reeds aangemaakt op ..." or empty).
std::string ImportPeriodeOmschrijving(const Aangifte& a);
std::int32_t ImportReedsIngevoerd(const Aangifte& a);
std::string ImportVerzendTekst(const Aangifte& a);

// The texts of the wizard.
inline constexpr const char* kImportTitel = "Importeren externe ICP-gegevens in huidige periode";
inline constexpr const char* kImportHelp = "Importeren_ICL";
// The heading "Eisen aan inleesbestand" of that topic, which the messages about columns name.
inline constexpr const char* kImportEisenHelp = "Importeren_ICL#eisen";
inline constexpr const char* kImportFilter =
    "Import bestand (*.csv; *.txt)|*.csv;*.txt|komma gescheiden bestand (*.csv)|*.csv|"
    "tekstbestand (*.txt)|*.txt|Alle bestanden (*.*)|*.*";
inline constexpr const char* kImportPaginas[3][2] = {
    {"Inlezen", "1 van 3"}, {"Preview", "2 van 3"}, {"Importeren", "3 van 3"}};
inline constexpr const char* kWaarschuwingenTitel = "Waarschuwingen";
inline constexpr const char* kKlaarVoorImport = "Data is klaar voor import";
inline constexpr const char* kImportVoltooid = "ICP importeren voltooid";

// The wizard's buttons on page 0 ("Inlezen"), 1 ("Preview") and 2 ("Importeren").
bool VorigeMogelijk(int pagina);
bool VolgendeMogelijk(int pagina, const TCsvImport& import);
const char* VolgendeTekst(int pagina);

// The one place where the import writes into the declaration: the new line list of an ICP period
// takes the place of the old one.
void ZetIcpRegels(Aangifte& a, int icpIndex, TICPData&& regels);

} // namespace vaxito
