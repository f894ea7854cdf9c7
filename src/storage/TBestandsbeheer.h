#pragma once
// The file manager's rules, without a window: the folder it shows, the list, the selection, and
// open, copy, move, rename, delete (to the desktop's trash), disable and the printed list. In the
// conversion mode it lists last year's declarations as the selection of the year conversion.
// The dialog shows the list and passes the user's choices in; messages go through ToonMelding.

#include "storage/Opslaggebieden.h"
#include "storage/Prullenbak.h"
#include "storage/TDataList.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vaxito {

class TBestandsbeheer {
public:
    enum Modus { kBeheer = 0, kConversie = 1 };

    static constexpr int kHelpContext = 2021;
    static constexpr const char* kPositieSleutel = "BestandsbeheerSolo";
    // The folder chooser of "Opslaggebied wijzigen..." (F2).
    static constexpr const char* kNieuwOpslaggebiedTitel = "Nieuw opslaggebied";

    // Starts in the storage area of the mode (this year's, or last year's for the conversion).
    TBestandsbeheer(Opslaggebieden& gebieden, Modus modus, Prullenbak prullenbak = Prullenbak());

    Modus GeefModus() const { return modus_; }
    std::string Titel() const;
    // The buttons at the lower left, top to bottom.
    const std::vector<std::string>& Knoppen() const;
    std::vector<int> Soorten() const;

    // The folder (with a trailing "/", or empty when none is chosen yet).
    const std::string& Map() const { return map_; }
    // Changes the folder and lists it; when that fails the previous folder stays and false.
    bool ZetMap(const std::string& map);
    // Lists the folder again; the disabled flags and selection of rows still there are kept.
    void Vernieuw();

    TDataList& Lijst() { return lijst_; }
    const TDataList& Lijst() const { return lijst_; }
    // Status bar: panel 0 the folder, panel 1 the counts.
    std::string StatusMap() const;
    std::string StatusTelling() const { return lijst_.TellingTekst(); }

    // Selection (rows by their index in the list as sorted now).
    void Selecteer(std::size_t rij, bool aan);
    void SelecteerAlles();
    // A right click on a row outside the selection selects that row alone.
    void RechtsKlik(std::size_t rij);
    // The selected rows that are not disabled.
    std::vector<const Toverzicht*> Keuze() const;

    // The declaration file of a row.
    std::filesystem::path Bestand(const Toverzicht& r) const;

    // Open (mode 0): the first chosen row becomes the file to open; true when the dialog closes.
    bool Open();
    // The lines of the memo "Te verwijderen bestanden".
    static constexpr const char* kVerwijderTitel = "Te verwijderen bestanden";
    std::vector<std::string> TeVerwijderen() const;
    // Moves every file of each chosen declaration to the trash (after the memo's OK).
    bool Verwijder();
    static constexpr const char* kKopieerTitel = "Kopi\xEBren naar:";
    bool Kopieer(const std::string& doelMap);
    bool Verplaats(const std::string& doelMap);
    const std::string& LaatsteDoel() const { return laatsteDoel_; }
    // Rename: for each chosen row in turn the question gets the title "Wijzigen naam " + name and
    // the current name, and answers the new text, or nothing to stop the series.
    using NaamVraag = std::function<std::optional<std::string>(const std::string& titel,
                                                               const std::string& naam)>;
    bool Hernoem(const NaamVraag& vraag);
    // Toggles the disabled flag of the selected rows; a read-only row becomes enabled.
    void Uitschakelen();
    // The printed list: pages separated by a line "~~~", "###" the page number field.
    std::vector<std::string> PrintRegels(int regelsPerPagina) const;

    // Closing. Mode 0: the question to ask before the folder becomes this year's storage area,
    // or empty when no question is needed.
    std::string SluitVraag();
    // Stores the folder (mode 0 when ja or when there was no storage area; mode 1 always) and
    // answers the file to open afterwards, or empty.
    std::filesystem::path Sluit(bool ja);

    const std::filesystem::path& TeOpenen() const { return teOpenen_; }
    void ZetTeOpenen(std::filesystem::path pad) { teOpenen_ = std::move(pad); }

private:
    bool Lees(const std::string& map);
    const std::string& Extensie(const Toverzicht& r) const;
    std::string VrijeNaam(const std::filesystem::path& doel, const std::string& basis,
                          const std::string& extensie) const;
    bool WeigerInGebruik(const Toverzicht& r, const char* handeling) const;

    Opslaggebieden& gebieden_;
    Modus modus_;
    Prullenbak prullenbak_;
    std::string map_;
    std::string laatsteDoel_;
    TDataList lijst_;
    std::filesystem::path teOpenen_;
};

} // namespace vaxito
