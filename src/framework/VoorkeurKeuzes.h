#pragma once
// What the preferences dialog shows of the preferences, and the preferences its answers make:
// each control's starting choice, the "Standaardwaarden" button, and the way back.

#include "framework/Voorkeuren.h"

namespace vaxito {

struct VoorkeurKeuzes {
    bool automatischOpslaan = false;
    bool selecteerBijBinnenkomst = false; // overstrike mode
    int rss = 2;                          // "Geen berichten", "Alleen ... dit programma", "Alle"
    int kleur = 0;                        // "Wit", "Nevel", "Grijs", "Zwart", "Systeem"
    int padWeergave = 0;                  // "Driveletter + pad", "UNC-pad"; -1 none
    bool zonderEuroTeken = false;
    bool tekstverwerker = false;
    int afdrukken = 0; // "Normaal ", "Via tekstverwerker", "Als kale ASCII-tekst"
    int schaal = 9;
    std::string font = "Arial";
    bool hints = true;
    int hintpauze = 100;
    int taal = 0; // "Nederlands", "English"
};

// The colour letters of the "Kleur" items, in their order.
inline constexpr char kKleurLetters[] = {'W', 'N', 'G', 'Z', 'S'};

// The dialog's starting choices for the preferences.
VoorkeurKeuzes KeuzesVan(const TVoorkeuren& v);
// "Standaardwaarden": the defaults where the dialog has them; the rest stays as chosen.
VoorkeurKeuzes Standaardwaarden(VoorkeurKeuzes k);
// The preferences the answers make, on top of the current ones (window placement is the main
// window's business).
TVoorkeuren VoorkeurenUit(const VoorkeurKeuzes& k, TVoorkeuren oud);

} // namespace vaxito
