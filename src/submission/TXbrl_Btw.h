#pragma once
// The submission instance of a declaration: the VAT return of the current period, the ICP statement
// of the current ICP period or the current supplementary return.

#include "model/Aangifte.h"
#include "submission/XbrlItems.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vaxito {

// What the instance says about the software and the submission besides the declaration itself.
struct XbrlGegevens {
    std::string programmaNaam = "Tavenor Desktop BTW Programma 2021 Solo";
    std::string versie;                     // major.minor, or major.minor.release
    std::string relatienummer = "SWO12345"; // the software developer's relation number (a setting)
    std::string koepelorganisatie;          // from the office data
    std::string berichtkenmerk;             // the message reference of this submission
};

// The declaration kinds MakeXBRL takes.
constexpr int kXbrlAangifte = 0;
constexpr int kXbrlIcp = 1;
constexpr int kXbrlSuppletie = 2;

class TXbrl_Btw {
public:
    // Builds the instance; true when it was built without messages and it reads back with the
    // declaration's amounts. Messages go to the message sink and stay in meldingen.
    bool MakeXBRL(const Aangifte& a, int soort, const std::string& identifier,
                  const XbrlGegevens& gegevens);
    // Builds the instance only, without reading it back: true when it was built without
    // messages. MakeXBRL is this and the read-back check.
    bool Bouw(const Aangifte& a, int soort, const std::string& identifier,
              const XbrlGegevens& gegevens);

    // The instance, lines separated by CR LF, the last line ended too.
    std::string tekst;
    std::vector<std::string> meldingen;
    std::string laatsteBerichtkenmerk;
};

// The boxes of the VAT return in the instance, in item order: which column of which box an item
// holds (the box plus its small correction), and whether it is written when it is 0.
struct XbrlRubriek {
    enum class Kolom { Omzet, Btw };
    ob::Item item;
    const char* code;
    Kolom kolom;
    bool altijd;
};
std::span<const XbrlRubriek> XbrlRubrieken();

// A Dutch VAT identification number as the submission writes it: the fiscal number's digits
// left-padded with "0" to 9, "B" and the sub-number. The taxonomy's pattern wants all nine digits,
// and a fiscal number is often kept without its leading zero.
std::string VolledigBtwNummer(std::string_view fiscaalNummer, std::string_view subnummer);

// The program's version as the instance states it.
std::string ProgrammaVersie();

// The message reference of a submission: the VAT identification number, a separator per kind, the
// period number, the year and the run number.
std::string Berichtkenmerk(const Aangifte& a, int soort, int run);

// Reads an instance back and compares every box fact with the declaration; empty when they agree,
// otherwise a description of the first differences.
std::string ControleerXbrl(const Aangifte& a, int soort, const std::string& instantie);

} // namespace vaxito
