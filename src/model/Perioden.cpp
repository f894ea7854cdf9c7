/*
 * Converts between the three ways a period is named: the tag the user chooses, an internal index
 * (1..25 for BTW, 1..21 for ICP) and a period code. It also supplies, for each index, its months,
 * its filing window, its texts and the overlap check. BepaalBTwPeriode and BepaalIcpPeriode turn a
 * chosen tag into the current index, and SchrijfPeriodeTeksten writes the descriptions of every
 * index. TermijnDagen and InzendStatusTekst turn a filing window into a status text. The overlap
 * pass must run in order: WisOverlap, then MarkeerOverlap for each index, then BouwOverlapTeksten,
 * all sharing the tables in berekend().
 */
#include "model/Perioden.h"
#include "model/AangifteSchrijver_p.h"

#include "foundation/Datum.h"
#include "foundation/Klok.h"
#include "foundation/Teksten.h"
#include "model/Slots.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace vaxito {
namespace {

// First filing day, deadline for a business in the Netherlands, deadline abroad.
const Termijn kTermijnen[29] = {
    {"01022021", "28022021", "31032021"}, {"01032021", "31032021", "30042021"},
    {"01042021", "30042021", "31052021"}, {"01052021", "31052021", "30062021"},
    {"01062021", "30062021", "31072021"}, {"01072021", "31072021", "31082021"},
    {"01082021", "31082021", "30092021"}, {"01092021", "30092021", "31102021"},
    {"01102021", "31102021", "30112021"}, {"01112021", "30112021", "31122021"},
    {"01122021", "31122021", "31012022"}, {"01012022", "31012022", "28022022"},
    {"01042021", "30042021", "31052021"}, {"01072021", "31072021", "31082021"},
    {"01102021", "31102021", "30112021"}, {"01012022", "31012022", "28022022"},
    {"01022021", "28022021", "31032021"}, {"01032021", "31032021", "30042021"},
    {"01052021", "31052021", "30062021"}, {"01062021", "30062021", "31072021"},
    {"01082021", "31082021", "30092021"}, {"01092021", "30092021", "31102021"},
    {"01112021", "30112021", "31122021"}, {"01122021", "31122021", "31012022"},
    {"01012022", "31032022", "31032022"}, {"01032021", "31032021", "31032021"},
    {"01062021", "30062021", "30062021"}, {"01092021", "30092021", "30092021"},
    {"01122021", "31122021", "31122021"}};

// Row i-1 serves ICP index i through IcpCodes. The second and third fields are the first and last
// month, so "k2" spans months 4..6 and "j" spans 1..12.
const IcpCode kIcpCodes[21] = {
    {"m1", 1, 1, "m01"},   {"m2", 2, 2, "m02"},    {"m3", 3, 3, "m03"},    {"m4", 4, 4, "m04"},
    {"m5", 5, 5, "m05"},   {"m6", 6, 6, "m06"},    {"m7", 7, 7, "m07"},    {"m8", 8, 8, "m08"},
    {"m9", 9, 9, "m09"},   {"m10", 10, 10, "m10"}, {"m11", 11, 11, "m11"}, {"m12", 12, 12, "m12"},
    {"k1", 1, 3, "k1"},    {"k2", 4, 6, "k2"},     {"k3", 7, 9, "k3"},     {"k4", 10, 12, "k4"},
    {"mjf", 1, 2, "jafe"}, {"mam", 4, 5, "apme"},  {"mja", 7, 8, "juau"},  {"mon", 10, 11, "okno"},
    {"j", 1, 12, "jaar"}};

// Indexed by BTW index minus 17, one entry for each shifted quarter 17..24.
const char* const kFjKortNL[8] = {"nov-jan", "dec-feb", "feb-apr", "mrt-mei",
                                  "mei-jul", "jun-aug", "aug-okt", "sep-nov"};
// The first two entries are empty because indices 17 and 18 begin in the previous year;
// SchrijfPeriodeTeksten builds those texts itself, using the previous year's number.
const char* const kFjLangNL[8] = {"",
                                  "",
                                  "februari - april ",
                                  "maart - mei ",
                                  "mei - juli ",
                                  "juni - augustus ",
                                  "augustus - oktober ",
                                  "september - november "};
const char* const kFjLangEN[8] = {"",
                                  "",
                                  "february - april ",
                                  "march - may ",
                                  "may - july ",
                                  "june - august ",
                                  "august - october ",
                                  "september - november "};
// Indexed by ICP index minus 17, one entry for each two-month period 17..20.
const char* const kTweeMaandNL[4] = {" Januari/februari ", " April/mei ", " Juli/augustus ",
                                     " Oktober/november "};
const char* const kTweeMaandEN[4] = {"January/february ", "April/may ", "July/august ",
                                     "October/november "};

// The caller passes index minus 12, so n is 1..4 and picks the suffix directly: 3 gives "3rd
// quarter ".
std::string KwartaalEngels(int n) {
    static const char* const kAchter[4] = {"st quarter ", "nd quarter ", "rd quarter ",
                                           "th quarter "};
    return std::to_string(n) + kAchter[n - 1];
}

} // namespace

// Tags 41..44 map to quarters 13..16, 59..66 to shifted quarters 17..24 and 99 to the year 25. Any
// other tag gives 0, which callers treat as invalid. Example: tag 60 gives 60-42 = 18.
int BtwTagNaarIndex(int tag) {
    if (tag >= 1 && tag <= 12) return tag;
    if (tag >= 41 && tag <= 44) return tag - 28;
    if (tag >= 59 && tag <= 66) return tag - 42;
    if (tag == 99) return 25;
    return 0;
}

// The ICP scheme differs from BTW only in its two-month tags 71..74, which map to 17..20, and in
// its year index 21.
int IcpTagNaarIndex(int tag) {
    if (tag >= 1 && tag <= 12) return tag;
    if (tag >= 41 && tag <= 44) return tag - 28;
    if (tag >= 71 && tag <= 74) return tag - 54;
    if (tag == 99) return 21;
    return 0;
}

// Inverse of BtwTagNaarIndex: index 18 gives tag 60, and anything outside 1..25 gives 0.
int BtwIndexNaarTag(int index) {
    if (index >= 1 && index <= 12) return index;
    if (index >= 13 && index <= 16) return index + 28;
    if (index >= 17 && index <= 24) return index + 42;
    if (index == 25) return 99;
    return 0;
}

int IcpIndexNaarTag(int index) {
    if (index >= 1 && index <= 12) return index;
    if (index >= 13 && index <= 16) return index + 28;
    if (index >= 17 && index <= 20) return index + 54;
    if (index == 21) return 99;
    return 0;
}

// Odd shifted indices (17, 19, ...) count as kSoortBK and even ones as kSoortbk. Every index
// outside 1..24, including 0 and 25, counts as a year.
int PeriodeSoort(int i) {
    if (i >= 1 && i <= 12) return kSoortMaand;
    if (i >= 13 && i <= 16) return kSoortKwartaal;
    if (i >= 17 && i <= 24) return i % 2 == 1 ? kSoortBK : kSoortbk;
    return kSoortJaar;
}

std::string PeriodeSoortTekst(int i) {
    switch (PeriodeSoort(i)) {
    case kSoortMaand:
        return "m";
    case kSoortKwartaal:
        return "kw";
    case kSoortBK:
        return "BK";
    case kSoortbk:
        return "bk";
    default:
        return "Jaar";
    }
}

// Quarters become codes 21, 24, 27 and 30, and the shifted quarters fill the codes between them
// from kFj; the year becomes 40. Example: index 14 gives 21+3 = 24. An index outside 1..25 throws
// instead of returning 0.
int InterneCoderingNaarBTWperiode(int i) {
    static const int kFj[8] = {19, 20, 22, 23, 25, 26, 28, 29};
    if (i >= 1 && i <= 12) return i;
    if (i >= 13 && i <= 16) return 21 + 3 * (i - 13);
    if (i >= 17 && i <= 24) return kFj[i - 17];
    if (i == 25) return 40;
    throw std::runtime_error("InterneCoderingNaarBTWperiode(): Foutieve interne codering " +
                             std::to_string(i));
}

// Quarters get the same codes as BTW, the two-month periods become 71..74 and the year 40. Any
// other index throws.
int InterneCoderingNaarICPperiode(int i) {
    if (i >= 1 && i <= 12) return i;
    if (i >= 13 && i <= 16) return 21 + 3 * (i - 13);
    if (i >= 17 && i <= 20) return 71 + (i - 17);
    if (i == 21) return 40;
    throw std::runtime_error("InterneCoderingNaarICPperiode(): Foutieve interne codering " +
                             std::to_string(i));
}

// Reverse lookup by linear search over all indices. A code that no index produces throws.
int BtwCodeNaarIndex(int code) {
    for (int i = 1; i <= kAantalBtwPerioden; ++i)
        if (InterneCoderingNaarBTWperiode(i) == code) return i;
    throw std::runtime_error("BTWperiode niet om te zetten: " + std::to_string(code));
}

int IcpCodeNaarIndex(int code) {
    for (int i = 1; i <= kAantalIcpPerioden; ++i)
        if (InterneCoderingNaarICPperiode(i) == code) return i;
    throw std::runtime_error("Foutieve IcpPeriode" + std::to_string(code));
}

// Rows 1..25 are the windows of the BTW indices of the same number. ICP indices reach the table
// through IcpDatumIndex, which also uses rows 26..29.
const Termijn& PeriodeTermijnen(int datumIndex) {
    if (datumIndex < 1 || datumIndex > 29)
        throw std::out_of_range("PeriodeTermijnen: datumindex " + std::to_string(datumIndex));
    return kTermijnen[datumIndex - 1];
}

// ICP months and quarters share the BTW rows, the two-month periods 17..20 take rows 26..29 and
// the ICP year 21 takes the BTW year row 25.
int IcpDatumIndex(int i) {
    if (i >= 1 && i <= 16) return i;
    if (i >= 17 && i <= 20) return i + 9;
    if (i == 21) return 25;
    throw std::out_of_range("IcpDatumIndex: " + std::to_string(i));
}

const IcpCode& IcpCodes(int i) {
    if (i < 1 || i > 21) throw std::out_of_range("IcpCodes: " + std::to_string(i));
    return kIcpCodes[i - 1];
}

void IcpMaanden(int i, int& van, int& tot) {
    const IcpCode& c = IcpCodes(i);
    van = c.vanMaand;
    tot = c.totMaand;
}

// The number of days an ICP statement may come in early and still count as submitted before the
// period ends: 20 for a month, 80 for a quarter, 50 for two months and 300 for the year or any
// other index.
int IcpTolerantie(int i) {
    if (i >= 1 && i <= 12) return 20;
    if (i >= 13 && i <= 16) return 80;
    if (i >= 17 && i <= 20) return 50;
    return 300;
}

// Index 17 keeps only month 1 because its earlier months fall in the previous year, and 18 gives
// months 1..2. For 19..24 the start comes from kVan and spans three months, so 21 gives 5..7. Any
// other index, including 25, gives the whole year.
void BtwMaanden(int i, int& van, int& tot) {
    if (i >= 1 && i <= 12) {
        van = tot = i;
    } else if (i >= 13 && i <= 16) {
        van = 3 * (i - 13) + 1;
        tot = van + 2;
    } else if (i == 17) {
        van = tot = 1; // November 2020 - January 2021: only January lies in 2021
    } else if (i == 18) {
        van = 1;
        tot = 2;
    } else if (i >= 19 && i <= 24) {
        static const int kVan[6] = {2, 3, 5, 6, 8, 9};
        van = kVan[i - 19];
        tot = van + 2;
    } else {
        van = 1;
        tot = 12;
    }
}

// The year text of field 150 goes into the texts exactly as written. A flag 30 of "n" selects the
// foreign deadline column. Every BTW index gets a long, a short and an English description plus a
// written-out deadline, and every ICP index gets a Dutch and an English description.
void SchrijfPeriodeTeksten(Aangifte& aangifte) {
    AangifteSchrijver a(aangifte);
    const std::string Y = a.Algemeen(150);
    // Only the digits are read, so any other character in the year text is skipped. The number
    // serves solely to name the previous year.
    int jaar = 0;
    for (char c : Y)
        if (c >= '0' && c <= '9') jaar = jaar * 10 + (c - '0');
    const std::string vorig = std::to_string(jaar - 1);
    const bool buitenland = a.VlagTekst(30) == "n";
    for (int i = 1; i <= kAantalBtwPerioden; ++i) {
        std::string lang, kort, engels;
        if (i <= 12) {
            kort = MaandNaam(i);
            lang = MaandNaam(i) + " " + Y;
            engels = MaandNaamEngels(i) + " " + Y;
        } else if (i <= 16) {
            const int n = i - 12;
            lang = std::to_string(n) + "e kwartaal " + Y;
            kort = std::to_string(n) + "e kwartaal";
            engels = KwartaalEngels(n) + Y;
        } else if (i <= 24) {
            kort = kFjKortNL[i - 17];
            // Periods 17 and 18 start in the previous year, so their long texts name both years.
            if (i == 17) {
                lang = "november " + vorig + " - januari " + Y;
                engels = "november " + vorig + " - january " + Y;
            } else if (i == 18) {
                lang = "december " + vorig + " - februari " + Y;
                engels = "december " + vorig + " - february " + Y;
            } else {
                lang = kFjLangNL[i - 17] + Y;
                engels = kFjLangEN[i - 17] + Y;
            }
        } else {
            lang = "heel " + Y;
            kort = "heel jaar";
            engels = "Return over " + Y;
        }
        a.Tekst(i, T_BtwOmschrijving) = lang;
        a.Tekst(i, T_KorteNaam) = kort;
        a.Tekst(i, T_BtwOmschrijvingEngels) = engels;
        // A BTW index uses its own row of the table directly, unlike ICP indices, which go through
        // IcpDatumIndex.
        const Termijn& t = PeriodeTermijnen(i);
        a.Tekst(i, T_Termijn) = DatumVoluit(buitenland ? t.termijnBuitenland : t.termijnNL);
    }
    for (int i = 1; i <= kAantalIcpPerioden; ++i) {
        std::string nl, en;
        if (i <= 12) {
            nl = MaandNaam(i) + " " + Y;
            en = MaandNaamEngels(i) + " " + Y;
        } else if (i <= 16) {
            nl = std::to_string(i - 12) + "e kwartaal " + Y;
            en = KwartaalEngels(i - 12) + Y;
        } else if (i <= 20) {
            nl = kTweeMaandNL[i - 17] + Y;
            en = kTweeMaandEN[i - 17] + Y;
        } else {
            nl = " Aangifte over heel " + Y;
            en = "Return over " + Y;
        }
        a.Tekst(i, T_IcpOmschrijving) = nl;
        a.Tekst(i, T_IcpOmschrijvingEngels) = en;
    }
}

// A valid tag becomes the current one; a wrong tag leaves the current period as it was and asks
// for another choice. The typed tag itself stays, so the message stays until it is corrected.
void BepaalBTwPeriode(Aangifte& aangifte) {
    AangifteSchrijver a(aangifte);
    // A choice of 0 is treated as tag 1 before it is checked.
    if (a.BtwPeriodeKeuze() == 0) a.BtwPeriodeKeuze() = 1;
    if (BtwTagNaarIndex(a.BtwPeriodeKeuze()) != 0) {
        a.BtwPeriodeTag() = a.BtwPeriodeKeuze();
        a.berekend().btwKeuzeMelding.clear();
    } else {
        a.berekend().btwKeuzeMelding = "Kies juiste periode";
    }
    // The stored tag itself may still be invalid, so it falls back to month 1. This keeps
    // HuidigeBtwPeriode within 1..25.
    if (BtwTagNaarIndex(a.BtwPeriodeTag()) == 0) a.BtwPeriodeTag() = 1;
    a.HuidigeBtwPeriode() = BtwTagNaarIndex(a.BtwPeriodeTag());
    // The texts are rewritten after every choice, so they follow the current year field and flag
    // 30.
    SchrijfPeriodeTeksten(a);
}

void BepaalIcpPeriode(Aangifte& aangifte) {
    AangifteSchrijver a(aangifte);
    if (a.IcpPeriodeKeuze() == 0) a.IcpPeriodeKeuze() = 1;
    if (IcpTagNaarIndex(a.IcpPeriodeKeuze()) != 0) {
        a.IcpPeriodeTag() = a.IcpPeriodeKeuze();
        a.berekend().icpKeuzeMelding.clear();
    } else {
        a.berekend().icpKeuzeMelding = "Kies juiste periode";
    }
    // The ICP fallback is tag 41, the first quarter (index 13), not month 1. No texts are written
    // for ICP here.
    if (IcpTagNaarIndex(a.IcpPeriodeTag()) == 0) a.IcpPeriodeTag() = 41;
    a.HuidigeIcpPeriode() = IcpTagNaarIndex(a.IcpPeriodeTag());
}

namespace {
// Returns the days past the deadline when late and minus the days before the first filing day when
// early. Otherwise it returns 0 and sets dagenOver to the days left, today included. Example: with
// the deadline on day 100, day 95 gives 0 with dagenOver 6, and day 103 gives 3.
std::int32_t TermijnDagen(const Termijn& t, bool buitenland, std::int32_t& dagenOver) {
    const std::int32_t f = DagNummer(t.eersteDag);
    const std::int32_t d = DagNummer(buitenland ? t.termijnBuitenland : t.termijnNL);
    const std::int32_t nu = DagNummer(DatumVandaag());
    dagenOver = 0;
    if (nu > d) return nu - d;
    if (nu < f) return nu - f;
    dagenOver = d - nu + 1;
    return 0;
}
} // namespace

std::int32_t BtwTermijnDagen(const Aangifte& a, int index, std::int32_t& dagenOver) {
    return TermijnDagen(PeriodeTermijnen(index), a.VlagTekst(30) == "n", dagenOver);
}

// ICP always uses the Dutch deadline column, and the Aangifte is not read.
std::int32_t IcpTermijnDagen(const Aangifte&, int index, std::int32_t& dagenOver) {
    return TermijnDagen(PeriodeTermijnen(IcpDatumIndex(index)), false, dagenOver);
}

// Returns 1 after a fixed last day, -1 during the 30 days up to and including that day, and 0
// before that.
int DigitaleTermijnStatus() {
    const std::int32_t laatste = DagNummer("31082022");
    const std::int32_t nu = DagNummer(DatumVandaag());
    if (nu > laatste) return 1;
    if (laatste - nu <= 30) return -1;
    return 0;
}

std::string DagenTekst(std::int32_t n) {
    // Only exactly 1 takes the singular form; 0 and negative counts read "dagen".
    return std::to_string(n) + (n == 1 ? " dag" : " dagen");
}

// Reorders a text that begins "yyyy-mm-dd" into "dd-mm-yyyy" by position alone, without checking
// the characters. A text shorter than 10 characters comes back unchanged.
std::string MomentNaarDatum(std::string_view m) {
    if (m.size() < 10) return std::string(m);
    return std::string(m.substr(8, 2)) + "-" + std::string(m.substr(5, 2)) + "-" +
           std::string(m.substr(0, 4));
}

// The cases are tried in order: file already created, days left, late, early. With dagen and
// dagenOver both 0, the result is an empty string without the label. Every result is cut to 79
// characters.
std::string InzendStatusTekst(int index, bool isAangifte, std::int32_t dagen,
                              std::string_view label, std::string_view verzonden,
                              std::int32_t dagenOver) {
    const std::string prefix = isAangifte ? std::string(label) + ": " : std::string();
    const std::string noun = isAangifte ? "de aangifte" : "de opgaaf";
    std::string s;
    if (!verzonden.empty()) {
        s = prefix + "verzendbestand aangemaakt op " + MomentNaarDatum(verzonden);
    } else if (dagenOver > 0) {
        s = prefix + noun + " moet binnen " + DagenTekst(dagenOver) + " zijn ingezonden";
    } else if (dagen > 0) {
        s = prefix + "voor inzending bent u " + DagenTekst(dagen) + " te laat";
    } else if (dagen < 0) {
        if (isAangifte)
            s = prefix + "voor inzending bent u " + DagenTekst(-dagen) + " te vroeg";
        else if (-dagen > IcpTolerantie(index))
            s = prefix + "Voor inzending bent u te vroeg, u heeft nog " + DagenTekst(-dagen);
        else
            s = prefix + "U zendt in voor afloop van de periode ";
    }
    return s.size() > 79 ? s.substr(0, 79) : s;
}

// The code is compared in lower case. begin gets the first day and eind the last day of the month
// range, the last day taken from DagenInMaand for that year, both as ddmmyyyy. An unknown code
// returns false and leaves both empty. A quarter is accepted as "2", "02" or "k2".
bool PeriodeDatums(int jaar, std::string_view code, std::string& begin, std::string& eind) {
    begin.clear();
    eind.clear();
    const std::string c = Kleineletters(code);
    const std::string j = NulOpvullen(jaar, 4);
    auto zet = [&](int van, int tot) {
        begin = "01" + NulOpvullen(van, 2) + j;
        eind = NulOpvullen(DagenInMaand(jaar, tot), 2) + NulOpvullen(tot, 2) + j;
        return true;
    };
    if (c == "1" || c == "01" || c == "k1") return zet(1, 3);
    if (c == "2" || c == "02" || c == "k2") return zet(4, 6);
    if (c == "3" || c == "03" || c == "k3") return zet(7, 9);
    if (c == "4" || c == "04" || c == "k4") return zet(10, 12);
    if (c == "mjf" || c == "jf") return zet(1, 2);
    if (c == "mam" || c == "am") return zet(4, 5);
    if (c == "mja" || c == "ja") return zet(7, 8);
    if (c == "mon" || c == "on") return zet(10, 11);
    if (c == "j") return zet(1, 12);
    if (c.size() >= 2 && c.size() <= 3 && c[0] == 'm' && IsCijfers(c.substr(1))) {
        // "m1".."m12" and "m01".."m09"
        const std::string n = c.substr(1);
        const int m = std::stoi(n);
        // "m7" passes with one digit, "m07" with a leading zero, and "m11" as two digits starting
        // with 1 and worth at least 10. "m00" and "m13" pass the form but fail the range, and
        // "m1x" never reaches stoi because IsCijfers rejects it.
        const bool vorm = n.size() == 1 || n[0] == '0' || (n[0] == '1' && m >= 10);
        if (vorm && m >= 1 && m <= 12) return zet(m, m);
    }
    return false;
}

// The year in these strings is fixed. Indices 17 and 18 get their own strings because they begin
// in the previous year, and an index outside 1..25 leaves both strings empty.
void InterneCoderingNaarBtwPeriodenStr(int index, std::string& begin, std::string& eind) {
    begin.clear();
    eind.clear();
    if (index == 17) {
        begin = "01112020";
        eind = "31012021";
    } else if (index == 18) {
        begin = "01122020";
        eind = "28022021";
    } else if (index >= 1 && index <= 25) {
        int van = 0, tot = 0;
        BtwMaanden(index, van, tot);
        begin = "01" + NulOpvullen(van, 2) + "2021";
        eind = NulOpvullen(DagenInMaand(2021, tot), 2) + NulOpvullen(tot, 2) + "2021";
    }
}

// Months come from IcpCodes and the year is fixed. An index out of range leaves both strings
// empty.
void InterneCoderingNaarIcpPeriodenStr(int index, std::string& begin, std::string& eind) {
    begin.clear();
    eind.clear();
    if (index < 1 || index > kAantalIcpPerioden) return;
    int van = 0, tot = 0;
    IcpMaanden(index, van, tot);
    begin = "01" + NulOpvullen(van, 2) + "2021";
    eind = NulOpvullen(DagenInMaand(2021, tot), 2) + NulOpvullen(tot, 2) + "2021";
}

// Both strings must match exactly. The result is the period code of InterneCoderingNaarBTWperiode,
// not the index, or 0 when no index matches.
int PeriodeUitDatums(std::string_view begin, std::string_view eind) {
    for (int i = 1; i <= kAantalBtwPerioden; ++i) {
        std::string b, e;
        InterneCoderingNaarBtwPeriodenStr(i, b, e);
        if (b == begin && e == eind) return InterneCoderingNaarBTWperiode(i);
    }
    return 0;
}

// For each BTW group this finds the highest index that has a turnover or a creation text, and
// stores its index, short name and creation day. Index 0 stores empty texts. Slot 5 covers only
// the ICP quarters, judged by their total.
void LaatstIngevuldePeriode(Aangifte& aangifte) {
    AangifteSchrijver a(aangifte);
    auto btwHeeftData = [&](int i) {
        return a.Getal(i, B_TotaleOmzet) != 0 || !a.Tekst(i, T_AanmaakBtw).empty();
    };
    auto vul = [&](LaatstIngevuld& l, int index, const std::string& verzonden) {
        l.index = index;
        l.naam = index > 0 ? a.Tekst(index, T_KorteNaam).str() : "";
        l.verzonden = verzonden.empty() ? "" : MomentNaarDatum(verzonden);
    };
    struct Groep {
        int van, tot, stap;
    };
    // Groups 2 and 3 step by two, so odd shifted quarters (kSoortBK) and even ones (kSoortbk) are
    // judged apart.
    const Groep groepen[5] = {{1, 12, 1}, {13, 16, 1}, {17, 23, 2}, {18, 24, 2}, {25, 25, 1}};
    for (int g = 0; g < 5; ++g) {
        int hoogste = 0;
        for (int i = groepen[g].van; i <= groepen[g].tot; i += groepen[g].stap)
            if (btwHeeftData(i)) hoogste = i;
        vul(a.berekend().laatstIngevuld[static_cast<std::size_t>(g)], hoogste,
            hoogste ? a.Tekst(hoogste, T_AanmaakBtw).str() : "");
    }
    int hoogsteIcp = 0;
    for (int i = 13; i <= 16; ++i)
        if (std::fabs(a.IcpBedrag(i, E_Totaal)) > 0.01L) hoogsteIcp = i;
    vul(a.berekend().laatstIngevuld[5], hoogsteIcp,
        hoogsteIcp ? a.Tekst(hoogsteIcp, T_AanmaakIcp).str() : "");
}

// Must run before the MarkeerOverlap calls. BouwOverlapTeksten only appends to the year text and
// only ever sets overlapDubbel to true, so without this reset a second run would repeat entries.
void WisOverlap(Aangifte& aangifte) {
    AangifteSchrijver a(aangifte);
    for (auto& rij : a.berekend().overlapTabel) rij.fill(0);
    a.berekend().overlapTekst.clear();
    a.berekend().overlapJaarTekst.clear();
    a.berekend().overlapDubbel = false;
    a.berekend().overlapSoorten = 0;
}

// Indices with no turnover and no total are skipped, as are the year and any index outside 1..24.
// Example: index 19 is odd, so it goes to column 2 and marks rows 2, 3 and 4. Rows are indexed by
// month number 1..12.
void MarkeerOverlap(Aangifte& aangifte, int i) {
    AangifteSchrijver a(aangifte);
    if (i < 1 || i > 24) return;
    if (a.Getal(i, B_TotaleOmzet) == 0 && a.Getal(i, B_Totaalbedrag) == 0) return;
    int kolom = 0;
    switch (PeriodeSoort(i)) {
    case kSoortMaand:
        kolom = 0;
        break;
    case kSoortKwartaal:
        kolom = 1;
        break;
    case kSoortBK:
        kolom = 2;
        break;
    default:
        kolom = 3;
        break;
    }
    int van = 0, tot = 0;
    BtwMaanden(i, van, tot);
    for (int m = van; m <= tot; ++m)
        a.berekend().overlapTabel[static_cast<std::size_t>(m)][static_cast<std::size_t>(kolom)] = 1;
}

namespace {
int RijTotaal(const std::array<int, 4>& rij) {
    return rij[0] + rij[1] + rij[2] + rij[3];
}

// Period numbers come from the month: m=4 gives quarter (4-1)/3+1 = 2 and both shifted kinds 1.
// Division truncates toward zero, so months 1 and 2 also give 1 rather than 0. The trailing "+"
// left by the last term is removed.
std::string SoortenTekst(const std::array<int, 4>& rij, int m) {
    std::string s;
    if (rij[0]) s += " maand +";
    if (rij[1]) s += std::to_string((m - 1) / 3 + 1) + "e kwartaal + ";
    if (rij[2]) s += std::to_string((m - 2) / 3 + 1) + "e boekjaarkwartaal (1) + ";
    if (rij[3]) s += std::to_string((m - 3) / 3 + 1) + "e boekjaarkwartaal (2)";
    s = Trim(s);
    if (!s.empty() && s.back() == '+') s = Trim(s.substr(0, s.size() - 1));
    return s;
}

// Joins parts with "; " and skips empty parts, so no separator ends up at either end.
void Voeg(std::string& doel, const std::string& deel) {
    if (deel.empty()) return;
    if (!doel.empty()) doel += "; ";
    doel += deel;
}
} // namespace

// Reads the table filled by MarkeerOverlap. Every month marked in more than one column is listed
// in the year text. overlapSoorten counts the columns used in any month. overlapTekst lists only
// the doubled months within the current BTW period.
void BouwOverlapTeksten(Aangifte& aangifte) {
    AangifteSchrijver a(aangifte);
    Berekend& b = a.berekend();
    std::array<bool, 4> soortGebruikt{};
    for (int m = 1; m <= 12; ++m) {
        const auto& rij = b.overlapTabel[static_cast<std::size_t>(m)];
        for (std::size_t k = 0; k < 4; ++k)
            if (rij[k]) soortGebruikt[k] = true;
        if (RijTotaal(rij) > 1) {
            b.overlapDubbel = true;
            Voeg(b.overlapJaarTekst, MaandNaam(m) + " dubbel bij " + SoortenTekst(rij, m));
        }
    }
    b.overlapSoorten = 0;
    for (bool g : soortGebruikt) b.overlapSoorten += g ? 1 : 0;

    const int huidig = a.HuidigeBtwPeriode();
    int van = 0, tot = 0;
    BtwMaanden(huidig, van, tot);
    std::string tekst;
    for (int m = van; m <= tot; ++m) {
        const auto& rij = b.overlapTabel[static_cast<std::size_t>(m)];
        if (RijTotaal(rij) <= 1) continue;
        // The year period covers all months, so its wording says the months are "already" filled
        // in by the other kinds.
        Voeg(tekst, MaandNaam(m) + (huidig == 25 ? " al ingevuld bij " : " ingevuld bij ") +
                        SoortenTekst(rij, m));
    }
    b.overlapTekst = tekst;
}

} // namespace vaxito
