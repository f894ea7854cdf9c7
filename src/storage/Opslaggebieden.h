#pragma once
// The storage areas: the folders where this year's and last year's declarations, the office data,
// the print settings and text files live, as settings of the table (InstellingTabel.h). And
// the rules of the dialog "Opslaggebieden Vaxito2021 Solo", which may store a folder for all users
// in the central settings file.

#include "settings/Instellingen.h"

#include <string>
#include <vector>

namespace vaxito {

class Opslaggebieden {
public:
    explicit Opslaggebieden(Instellingen& instellingen) : inst_(instellingen) {}

    // Folders with a trailing "/", or empty when none is set (or the set one does not exist).
    std::string DitJaar();
    // Dir_VorigJaar, or last year's program's Dir_DitJaar when that key is empty.
    std::string VorigJaar();
    std::string Kantoor();
    // Afdrukinstellingen, or Dir_Kantoor when that key is empty.
    std::string Afdrukinstellingen();
    std::string Teksten();

    void ZetDitJaar(const std::string& map);
    void ZetVorigJaar(const std::string& map);

    // The storage areas dialog.
    struct Groep {
        std::string sleutel;
        std::string titel;            // the group's caption
        std::string kiezerTitel;      // the caption of its folder chooser
        std::string pad;              // the folder shown and, on OK, stored
        bool vinkjeZichtbaar = false; // "Instellen voor alle gebruikers"
        bool voorAlleGebruikers = false;
        bool vinkjeActief = false;
        bool knopActief = true; // "wijzigen..."; a disabled group is not stored
    };
    struct Dialoog {
        std::vector<Groep> groepen;
        bool centraalSchrijfbaar = false;
        std::string waarschuwing; // "Geen schrijfrechten op VynmoorNetwerk.ini" or empty
    };
    static constexpr const char* kDialoogTitel = "Opslaggebieden Vaxito2021 Solo";
    Dialoog LeesDialoog();
    // OK: stores every group whose button is enabled.
    void BewaarDialoog(const Dialoog& d);

private:
    Instellingen& inst_;
};

} // namespace vaxito
