/*
 * Validates, converts and formats day-month-year date texts in their eight-digit and six-digit
 * forms. Texts are cut at fixed positions (day 0-1, month 2-3, year from 4) and read digit by
 * digit with Getal. DagNummer turns a date into a count of days from 1 January 1600, and DatumVoor
 * compares texts after reordering them. Today's date and time come from the shared clock
 * HuidigeKlok.
 */
#include "foundation/Datum.h"

#include "foundation/Klok.h"

#include <array>
#include <cstdio>

namespace vaxito {
namespace {

const std::array<std::string, 12> kMaanden = {"januari",   "februari", "maart",    "april",
                                              "mei",       "juni",     "juli",     "augustus",
                                              "september", "oktober",  "november", "december"};
const std::array<std::string, 12> kMonths = {"january",   "february", "march",    "april",
                                             "may",       "june",     "july",     "august",
                                             "september", "october",  "november", "december"};

bool AlleenCijfers(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

int Getal(std::string_view s) {
    int n = 0;
    for (char c : s) n = n * 10 + (c - '0');
    return n;
}

// Only the last two digits are kept, so the year 2021 gives "21".
std::string TweeCijfers(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n % 100);
    return buf;
}

} // namespace

bool IsSchrikkeljaar(int jaar) {
    return jaar % 4 == 0 && (jaar % 100 != 0 || jaar % 400 == 0);
}

int DagenInMaand(int jaar, int maand) {
    static constexpr int kDagen[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (maand < 1 || maand > 12) return 0;
    return maand == 2 && IsSchrikkeljaar(jaar) ? 29 : kDagen[maand - 1];
}

// For example 29021900 fails because 1900 is not a leap year, while 290200 passes because a short
// year counts as 2000 here.
bool DatumGeldig(std::string_view tekst) {
    if (tekst.size() != 6 && tekst.size() != 8) return false;
    const auto dd = tekst.substr(0, 2), mm = tekst.substr(2, 2), jj = tekst.substr(4);
    if (!AlleenCijfers(dd) || !AlleenCijfers(mm) || !AlleenCijfers(jj)) return false;
    int jaar = Getal(jj);
    if (tekst.size() == 8) {
        if (Getal(jj.substr(0, 2)) == 0) return false; // century 0
    } else {
        jaar += 2000; // the short form counts as this century for the leap-year rule
    }
    const int dag = Getal(dd), maand = Getal(mm);
    if (maand < 1 || maand > 12 || dag < 1) return false;
    return dag <= DagenInMaand(jaar, maand);
}

std::int32_t DagNummer(int jaar, int maand, int dag) {
    // January and February 1600 are counted directly, because the formula below would use year
    // 1599, before its base; 29 February 1600 gives 29 + 30 = 59.
    if (jaar == 1600 && maand < 3) return maand == 1 ? dag - 1 : dag + 30;
    int m = maand, j = jaar;
    // Years are counted from March so that the leap day falls at their end; for 1 January 2000, m
    // = 10 and j = 1999 give 109572 + 36159 + 306 + 1 + 59 = 146097.
    if (m > 2) {
        m -= 3;
    } else {
        m += 9;
        j -= 1;
    }
    const std::int32_t c = (j - 1600) / 100, r = (j - 1600) % 100;
    return (146097 * c) / 4 + (1461 * r) / 4 + (153 * m + 2) / 5 + dag + 59;
}

std::int32_t DagNummer(std::string_view tekst) {
    if (!DatumGeldig(tekst)) return 0;
    int jaar = Getal(tekst.substr(4));
    // A short year below 20 counts as 20yy and any other as 19yy, so 311219 is 31 December 1919.
    if (tekst.size() == 6) jaar += jaar < 20 ? 2000 : 1900;
    return DagNummer(jaar, Getal(tekst.substr(2, 2)), Getal(tekst.substr(0, 2)));
}

std::string DatumVandaag() {
    const auto nu = HuidigeKlok().Nu();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%02d%04d", nu.dag, nu.maand, nu.jaar);
    return buf;
}

std::string DatumVandaagKort() {
    const auto nu = HuidigeKlok().Nu();
    return TweeCijfers(nu.dag) + TweeCijfers(nu.maand) + TweeCijfers(nu.jaar);
}

std::string TijdNu() {
    const auto nu = HuidigeKlok().Nu();
    return TweeCijfers(nu.uur) + TweeCijfers(nu.minuut);
}

std::string DatumVoluit(std::string_view tekst) {
    if (tekst.size() != 6 && tekst.size() != 8) return "";
    if (!AlleenCijfers(tekst)) return "";
    const int dag = Getal(tekst.substr(0, 2)), maand = Getal(tekst.substr(2, 2));
    if (maand < 1 || maand > 12) return "";
    std::string jaar(tekst.substr(4));
    // Here the pivot is 80, compared as text: "79" becomes 2079 and "80" becomes 1980.
    if (jaar.size() == 2) jaar = (jaar < "80" ? "20" : "19") + jaar;
    return std::to_string(dag) + " " + kMaanden[maand - 1] + " " + jaar;
}

std::string DatumMetTeken(std::string_view tekst, char teken) {
    // For example "05012021" with '-' gives "05-01-2021"; a text shorter than five characters is
    // returned unchanged.
    if (tekst.size() < 5) return std::string(tekst);
    std::string uit(tekst.substr(0, 2));
    uit += teken;
    uit += tekst.substr(2, 2);
    uit += teken;
    uit += tekst.substr(4);
    return uit;
}

namespace {
// Puts the year first in ddmmyyyy, ddmmyy or ddmm, so that a plain text comparison follows the
// calendar when both texts have the same length.
std::string Omgedraaid(std::string_view d) {
    if (d.size() == 8)
        return std::string(d.substr(4, 4)) + std::string(d.substr(2, 2)) +
               std::string(d.substr(0, 2));
    if (d.size() == 6)
        return std::string(d.substr(4, 2)) + std::string(d.substr(2, 2)) +
               std::string(d.substr(0, 2));
    if (d.size() == 4) return std::string(d.substr(2, 2)) + std::string(d.substr(0, 2));
    return std::string(d);
}
} // namespace

bool DatumVoor(std::string_view a, std::string_view b) {
    return Omgedraaid(a) < Omgedraaid(b);
}

// at throws std::out_of_range for a month outside 1..12.
const std::string& MaandNaam(int maand) {
    return kMaanden.at(static_cast<std::size_t>(maand - 1));
}
const std::string& MaandNaamEngels(int maand) {
    return kMonths.at(static_cast<std::size_t>(maand - 1));
}

} // namespace vaxito
