/*
 * Holds the per-column rules of the grid, each driven by a column's validation type and its
 * KolomDefinitie: allowed characters, value and edit lengths, display width, numeric range and
 * currency sign. A cell's text passes through several stages. Typ accepts or refuses each typed
 * character against the current edit text, EditVorm shapes a text into edit form, and Controleer
 * checks an edit text and answers an error code with a Dutch message or the normalised text.
 * Weergave formats a value for display, and StringToType and MaakTypeToStr convert between text
 * and a typed TransferWaarde. The currency sign depends on one switch shared by every column, set
 * through ZetEenvoudigValutaSymbool.
 */
#include "framework/KolomRegels.h"

#include "foundation/Datum.h"
#include "foundation/Teksten.h"

#include <cctype>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace vaxito {

const char* const kMeldingTekenNietOpslaan =
    "Dit teken kan niet worden opgeslagen.\r\n"
    "Gebruik alleen letters, cijfers en leestekens van de West-Europese tekenset.";

const char* const kMeldingGeenCenten =
    "U heeft een bedrag met centen ingevoerd. Hier vult u hele euro's in.";

namespace {

using T = TvalType;

// Read by ValutaSymbool; false until ZetEenvoudigValutaSymbool changes it, and shared by every
// column.
bool eenvoudigValuta = false;

// The characters a plain text column accepts: digits, ASCII letters, space and a fixed set of
// punctuation. ToegestaneTekens builds the accented-text set on top of it.
constexpr const char* kTekstSet = "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ "
                                  "-_+()*&!?,.\"':;<>/=%#$\\@~";

bool In(T t, std::initializer_list<T> lijst) {
    return std::find(lijst.begin(), lijst.end(), t) != lijst.end();
}

bool IsJaarType(T t) {
    return t == T::valJaarStr || t == T::valJaarInt;
}
bool IsDatumType(T t) {
    return t == T::valDatum || t == T::valDatumEE;
}
bool IsInt32Type(T t) {
    return In(t, {T::valJaarInt, T::valPosInt, T::valInt});
}
bool IsInt64Type(T t) {
    return t == T::valPosInt64 || t == T::valInt64;
}
// Whole numbers that hold amounts (or counts): "." is their thousands separator and a decimal part
// is refused, never dropped or rounded away.
bool IsHeelGetalType(T t) {
    return In(t, {T::valPosInt, T::valInt, T::valPosInt64, T::valInt64});
}
bool IsPositiefType(T t) {
    return In(t, {T::valPosInt, T::valPosExt, T::valPosInt64});
}
bool IsGetekend(T t) {
    return In(t, {T::valInt, T::valPercExt, T::valExt, T::valInt64});
}
// Decs counts only for decimal types; any other type has no decimals here, even with Decs set.
int Decimalen(const KolomDefinitie& k) {
    return IsDecimaalType(k.Validatie) ? k.Decs : 0;
}

std::string Crlf() {
    return "\r\n";
}

// Builds a failed check: the code indexes the message table, so it must lie from 1 to 10. A
// non-empty detail goes on a new line after the message.
Controle Fout(int code, std::string detail = {}) {
    static const char* const eerste[] = {
        "",
        "U heeft een of meer onacceptabele karakters ingevoerd.",
        "U heeft een niet-bestaande datum of de datum onjuist ingevoerd.\r\n"
        "Voer dd/mm/jj formaat in bv.: 01/05/95 voor 1 mei 1995.",
        "U heeft een niet-bestaande periode of de periode onjuist ingevoerd.\r\n"
        "Voer dd/mm-dd/mm formaat in bv.: 01/03-10/05 voor \r\n"
        "1 maart t/m 10 mei. (Ctrl+J geeft u direct 01/01-31/12)",
        "U mag hier alleen positieve getallen invoeren.",
        "U heeft het getal niet juist ingevoerd.",
        "De tweede datum valt voor de eerste datum. Dit is niet juist.\r\n"
        "(Ctrl+J geeft u direct 01/01-31/12)",
        "Het getal moet kleiner zijn dan 2,1 miljard. Voer een kleiner getal in AUB.",
        "Het getal moet vallen binnen het bereik: ",
        "U heeft een niet-bestaande datum of de datum onjuist ingevoerd.\r\n"
        "Voer dd/mm/jjjj formaat in bv.: 01/05/1995 voor 1 mei 1995.",
        "Voldoet niet aan extra validatie",
    };
    Controle c;
    c.code = code;
    c.melding = eerste[code];
    if (!detail.empty()) c.melding += Crlf() + detail;
    return c;
}

// Splits text into its runs of digits and drops every other character as a separator: "01/05-1995"
// gives "01", "05", "1995", and text without digits gives an empty list.
std::vector<std::string> Groepen(std::string_view s) {
    std::vector<std::string> uit;
    std::string g;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            g += c;
        } else if (!g.empty()) {
            uit.push_back(g);
            g.clear();
        }
    }
    if (!g.empty()) uit.push_back(g);
    return uit;
}

// Pads a one-digit group with a leading zero; longer or empty input passes unchanged.
std::string Twee(const std::string& s) {
    return s.size() == 1 ? "0" + s : s;
}

// Chooses the century by the first digit, so the string must not be empty: 0, 1 or 2 gives 20xx
// and anything else 19xx, so "25" becomes "2025" and "95" becomes "1995".
std::string Eeuw(const std::string& jj) {
    return (jj[0] == '0' || jj[0] == '1' || jj[0] == '2' ? "20" : "19") + jj;
}

// d/m-d/m, ddmm-ddmm or ddmmddmm, each day checked in the leap year 1996. Answers the code.
int LeesPeriode(std::string_view s, std::string& uit) {
    auto g = Groepen(s);
    std::string d1, m1, d2, m2;
    // Four groups of one or two digits each are padded: "1/3-10/5" gives 01, 03, 10, 05.
    if (g.size() == 4 && std::all_of(g.begin(), g.end(), [](auto& x) { return x.size() <= 2; })) {
        d1 = Twee(g[0]), m1 = Twee(g[1]), d2 = Twee(g[2]), m2 = Twee(g[3]);
    } else if (g.size() == 2 && g[0].size() == 4 && g[1].size() == 4) {
        d1 = g[0].substr(0, 2), m1 = g[0].substr(2), d2 = g[1].substr(0, 2), m2 = g[1].substr(2);
    } else if (g.size() == 1 && g[0].size() == 8) {
        d1 = g[0].substr(0, 2), m1 = g[0].substr(2, 2), d2 = g[0].substr(4, 2);
        m2 = g[0].substr(6);
    } else {
        return 3;
    }
    const std::string a = d1 + m1 + "1996", b = d2 + m2 + "1996";
    // An impossible day answers code 3, and a start after the end answers code 6. An equal start
    // and end passes.
    if (!DatumGeldig(a) || !DatumGeldig(b)) return 3;
    if (DagNummer(a) > DagNummer(b)) return 6;
    // The result is always dd/mm-dd/mm: "01031005" gives "01/03-10/05".
    uit = d1 + "/" + m1 + "-" + d2 + "/" + m2;
    return 0;
}

// A date as dd, mm and a four-digit year; false when the text is no valid date.
bool LeesDatum(std::string_view s, std::string& dd, std::string& mm, std::string& jjjj) {
    auto g = Groepen(s);
    std::string j;
    auto kort = [](const std::string& x) { return x.size() <= 2; };
    // Three groups take a day and a month of up to two digits and a year of one, two or four
    // digits ("1/5/95"). Two groups take ddmm and then a year. One group takes ddmmyy or ddmmyyyy.
    if (g.size() == 3 && kort(g[0]) && kort(g[1]) && (kort(g[2]) || g[2].size() == 4)) {
        dd = Twee(g[0]), mm = Twee(g[1]), j = g[2];
    } else if (g.size() == 2 && g[0].size() == 4 && (g[1].size() == 2 || g[1].size() == 4)) {
        dd = g[0].substr(0, 2), mm = g[0].substr(2), j = g[1];
    } else if (g.size() == 1 && (g[0].size() == 6 || g[0].size() == 8)) {
        dd = g[0].substr(0, 2), mm = g[0].substr(2, 2), j = g[0].substr(4);
    } else {
        return false;
    }
    // A short year is padded and given its century: "5" becomes "05" and then "2005".
    jjjj = j.size() == 4 ? j : Eeuw(Twee(j));
    return DatumGeldig(dd + mm + jjjj);
}

// An edit-form number "-1234,56": false when it does not have that shape.
bool LeesGetal(std::string_view s, long double& waarde, bool& metKomma) {
    std::size_t i = 0;
    bool negatief = false;
    if (i < s.size() && s[i] == '-') negatief = true, ++i;
    long double w = 0;
    int cijfers = 0;
    metKomma = false;
    long double schaal = 1;
    // Digits before the comma build the whole part, and each digit after it is worth a further
    // tenth, so "12,5" gives 12 + 5/10 = 12.5. A second comma, a dot, a space or a plus makes the
    // text unreadable.
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            if (metKomma) {
                schaal /= 10;
                w += (c - '0') * schaal;
            } else {
                w = w * 10 + (c - '0');
            }
            ++cijfers;
        } else if (c == ',' && !metKomma) {
            metKomma = true;
        } else {
            return false;
        }
    }
    // A lone "-" or "," has no digits and is refused.
    if (cijfers == 0) return false;
    waarde = negatief ? -w : w;
    return true;
}

// Rounds to a whole number with no grouping; Controleer uses it for the range shown in its
// message.
std::string HeelGetal(long double w) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0Lf", w);
    return buf;
}

// Writes exactly decs decimals and turns the point into the Dutch comma: 12.5 with 2 decimals
// gives "12,50".
std::string MetDecimalen(long double w, int decs) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.*Lf", decs, w);
    std::string s = buf;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

} // namespace

// Every type not listed, dates, periods and text years included, transfers as text.
TransferSoort SoortVanType(TvalType type) {
    switch (type) {
    case T::val1KarStr:
    case T::valJN:
        return TransferSoort::Teken;
    case T::valJaarInt:
    case T::valPosInt:
    case T::valInt:
        return TransferSoort::Integer;
    case T::valPercExt:
    case T::valPosExt:
    case T::valExt:
        return TransferSoort::Extended;
    case T::valPosInt64:
    case T::valInt64:
        return TransferSoort::Int64;
    default:
        return TransferSoort::Tekst;
    }
}

bool IsGetalType(TvalType t) {
    return In(t, {T::valJaarInt, T::valPosInt, T::valInt, T::valPercExt, T::valPosExt, T::valExt,
                  T::valPosInt64, T::valInt64});
}
bool IsTekstType(TvalType t) {
    return t == T::valTekst || t == T::valTekstMetAcc;
}
bool IsDecimaalType(TvalType t) {
    return In(t, {T::valPercExt, T::valPosExt, T::valExt});
}

// Tests the type's numeric position in TvalType against fixed ranges per kind, so the answer
// depends on the order of that enumeration.
bool SoortPastBijType(TransferSoort soort, TvalType type) {
    const int t = static_cast<int>(type);
    switch (soort) {
    case TransferSoort::Teken:
        return t <= 1;
    case TransferSoort::Tekst:
        return (t >= 2 && t <= 6) || t == 19;
    case TransferSoort::Integer:
        return t >= 7 && t <= 9;
    case TransferSoort::Extended:
        return t == 13 || t == 15 || t == 16;
    case TransferSoort::Int64:
        return t == 17 || t == 18;
    }
    return false;
}

// A column's own MaxKars overrides the default length, except for single character, yes/no,
// period, long date and both year types, which keep their built-in length. A plain text column
// with MaxKars 0 gets 40, and with MaxKars 12 it gets 12.
int WaardeLengte(const KolomDefinitie& k) {
    const T t = k.Validatie;
    const bool eigen = !In(
        t, {T::val1KarStr, T::valJN, T::valPeriode, T::valDatumEE, T::valJaarStr, T::valJaarInt});
    if (eigen && k.MaxKars > 0) return k.MaxKars;
    switch (t) {
    case T::val1KarStr:
    case T::valJN:
        return 1;
    case T::valTekst:
    case T::valTekstMetAcc:
        return 40;
    case T::valDatum:
    case T::valPercExt:
        return 6;
    case T::valDatumEE:
        return 8;
    case T::valJaarStr:
    case T::valJaarInt:
        return 4;
    case T::valPosExt:
    case T::valExt:
        return 11;
    case T::valPosInt64:
    case T::valInt64:
        return 10;
    default:
        return 9;
    }
}

int IntikLengte(const KolomDefinitie& k) {
    const int l = WaardeLengte(k);
    // Text columns may be typed longer than their stored length when MaxIntikLengte is larger;
    // other types are typed to exactly their value length.
    return IsTekstType(k.Validatie) ? std::max(l, k.MaxIntikLengte) : l;
}

void ZetEenvoudigValutaSymbool(bool eenvoudig) {
    eenvoudigValuta = eenvoudig;
}

std::string ValutaSymbool() {
    return eenvoudigValuta ? " " : "\x80";
}

std::string KolomValutaTeken(const KolomDefinitie& k) {
    const T t = k.Validatie;
    // Year, percentage and non-numeric columns show no sign; a special sign is cut to its first
    // three characters.
    if (!IsGetalType(t) || IsJaarType(t) || t == T::valPercExt) return {};
    switch (k.ValutaDisp) {
    case ValutaWeergave::vdNormaal:
        return ValutaSymbool();
    case ValutaWeergave::vdSpeciaal:
        return k.ValutaStr.substr(0, 3);
    default:
        return {};
    }
}

// Display width in characters. For numbers it is the digits plus one thousands dot per three
// digits, plus the comma and decimals, a percent sign and the currency sign. A valExt column of
// length 11 with Decs 2 and the normal one-character sign gives 11 + 10/3 = 14, then +3 = 17, then
// +1 = 18. The column header less one character is the minimum.
int TekenKars(const KolomDefinitie& k) {
    const T t = k.Validatie;
    const int l = WaardeLengte(k);
    int b;
    if (t == T::valJN) {
        b = 2;
    } else if (In(t, {T::valPercReal_, T::valPosReal_, T::valReal_, T::valPerc_})) {
        b = 10;
    } else if (IsGetalType(t) && t != T::valJaarInt) {
        b = l + (l - 1) / 3;
        if (IsDecimaalType(t) && k.Decs > 0) b += k.Decs + 1;
        if (t == T::valPercExt) b += 1;
        b += static_cast<int>(KolomValutaTeken(k).size());
    } else {
        b = l;
    }
    return std::max<int>(b, static_cast<int>(k.KopRegel.size()) - 1);
}

int KolomBreedte(const KolomDefinitie& k) {
    return std::max(TekenKars(k), IntikLengte(k));
}

int MaxEditLengte(const KolomDefinitie& k) {
    const T t = k.Validatie;
    if (t == T::val1KarStr || t == T::valJN) return 1;
    // Dates and periods get two more characters for their separators: a short date goes from 6 to
    // 8 (dd/mm/yy), a period from 9 to 11 (dd/mm-dd/mm).
    if (t == T::valPeriode || IsDatumType(t)) return WaardeLengte(k) + 2;
    if (IsGetalType(t)) {
        int n = WaardeLengte(k);
        // Numbers get room for the comma and decimals, plus one for the minus on signed types.
        if (IsDecimaalType(t) && k.Decs > 0) n += k.Decs + 1;
        if (IsGetekend(t)) n += 1;
        return n;
    }
    return IntikLengte(k);
}

// The starting range is 1890..2090 for years and 0..100 for percentages. Other numbers run up to a
// string of nines as long as the value length, capped at 18: length 9 gives -999999999..999999999,
// with 0 as the minimum for positive types. MinValueStr and MaxValueStr replace either end when
// they read as numbers. The result is then clamped to what the integer type can hold, and years
// stay within 1890..2090.
Bereik KolomBereik(const KolomDefinitie& k) {
    const T t = k.Validatie;
    Bereik b;
    if (IsJaarType(t)) {
        b = {1890, 2090};
    } else if (t == T::valPercExt) {
        b = {0, 100};
    } else {
        const int l = std::min(WaardeLengte(k), 18);
        const long double negens = std::pow(10.0L, l) - 1;
        b = {IsPositiefType(t) ? 0 : -negens, negens};
    }
    long double w;
    bool komma;
    if (!k.MinValueStr.empty() && LeesGetal(k.MinValueStr, w, komma)) b.min = w;
    if (!k.MaxValueStr.empty() && LeesGetal(k.MaxValueStr, w, komma)) b.max = w;
    if (IsInt32Type(t) && !IsJaarType(t)) {
        b.min = std::max(b.min, -2147483647.0L), b.max = std::min(b.max, 2147483647.0L);
    } else if (IsInt64Type(t)) {
        b.min = std::max(b.min, -9223372036854775807.0L);
        b.max = std::min(b.max, 9223372036854775807.0L);
    } else if (IsJaarType(t)) {
        b.min = std::max(b.min, 1890.0L), b.max = std::min(b.max, 2090.0L);
    }
    return b;
}

// For types whose numeric position is at most 6, and for accented text, a non-empty SpecStr
// replaces the built-in set; other types ignore it. An empty answer means no character is
// filtered.
std::string ToegestaneTekens(const KolomDefinitie& k) {
    const T t = k.Validatie;
    const bool eigenSet = static_cast<int>(t) <= 6 || t == T::valTekstMetAcc;
    if (eigenSet && !k.SpecStr.empty()) return k.SpecStr;
    switch (t) {
    case T::valJN:
        return "JjNn ";
    case T::valTekst:
        return kTekstSet;
    case T::valTekstMetAcc: {
        std::string s = kTekstSet;
        s += "\x8A\x8E\x9A\x8C\x9C\x9E\x9F\xA1";
        for (int c = 0xC0; c <= 0xFF; ++c)
            if (c != 0xD7 && c != 0xF7) s += static_cast<char>(c);
        return s;
    }
    case T::valPeriode:
    case T::valDatum:
    case T::valDatumEE:
        return "1234567890\\ /-";
    case T::valJaarStr:
    case T::valJaarInt:
        return "1234567890";
    case T::valPosInt:
    case T::valPosInt64:
        return "1234567890.,";
    case T::valInt:
    case T::valInt64:
        return "-1234567890.,";
    case T::valPercExt:
    case T::valExt:
        return "-1234567890.,";
    case T::valPosExt:
        return "1234567890.,";
    default:
        return "";
    }
}

// Reduces one non-ASCII byte to an ASCII letter through Normaliseer; ASCII input passes unchanged.
// It answers 0 when the result is not exactly one ASCII letter. The bytes listed in hoofd count as
// upper case and get the folded letter back in upper case.
char VouwAccent(char teken) {
    const auto b = static_cast<unsigned char>(teken);
    if (b < 128) return teken;
    const std::string gevouwen = Normaliseer(std::string(1, teken));
    // Normaliseer lower-cases; an upper-case letter keeps its case here.
    if (gevouwen.size() != 1 || static_cast<unsigned char>(gevouwen[0]) >= 128 ||
        !std::isalpha(static_cast<unsigned char>(gevouwen[0])))
        return 0;
    const bool hoofd = (b >= 0xC0 && b <= 0xDE) || b == 0x8A || b == 0x8E || b == 0x9F || b == 0x8C;
    return hoofd ? static_cast<char>(std::toupper(static_cast<unsigned char>(gevouwen[0])))
                 : gevouwen[0];
}

// Decides one typed character against the current edit text. Every refusal answers {true, 0,
// false}; otherwise the answer carries the character to insert, possibly changed, and whether it
// replaces the whole text. The checks run in order: accent folding for plain text, the allowed
// set, the decimal comma, single-character types, and then the length.
TypResultaat Typ(const KolomDefinitie& k, std::string_view tekst, char teken) {
    const T t = k.Validatie;
    TypResultaat r;
    r.teken = teken;
    if (t == T::valTekst && static_cast<unsigned char>(teken) > 127) {
        // Folded to its base letter; a character without one is refused rather than stored as
        // a question mark.
        r.teken = VouwAccent(teken);
        if (r.teken == 0) return {true, 0, false};
    }
    const std::string set = ToegestaneTekens(k);
    if (!set.empty() && set.find(r.teken) == std::string::npos) return {true, 0, false};
    if (IsDecimaalType(t)) {
        // In a decimal column a typed dot becomes the comma. The comma is refused when the column
        // has no decimals or the text already holds one.
        if (r.teken == '.') r.teken = ',';
        if (r.teken == ',' && (k.Decs == 0 || tekst.find(',') != std::string_view::npos))
            return {true, 0, false};
    }
    // Single-character and yes/no columns replace their whole text with the typed character in
    // upper case, whatever the text's length.
    if (t == T::val1KarStr || t == T::valJN) {
        r.vervangAlles = true;
        r.teken = static_cast<char>(std::toupper(static_cast<unsigned char>(r.teken)));
        return r;
    }
    if (IsHeelGetalType(t)) {
        // Separators take no room of the digits; the check on leaving reads them.
        if (r.teken == '.' || r.teken == ',')
            return static_cast<int>(tekst.size()) >= 2 * MaxEditLengte(k)
                       ? TypResultaat{true, 0, false}
                       : r;
        // Only digits and a minus count toward the length: with edit length 9, "1.234.567" counts
        // 7 and takes two more digits.
        const auto cijfers =
            std::count_if(tekst.begin(), tekst.end(), [](char c) { return c != '.' && c != ','; });
        if (cijfers >= MaxEditLengte(k)) return {true, 0, false};
        return r;
    }
    // For every other type the whole text counts toward the edit length.
    if (static_cast<int>(tekst.size()) >= MaxEditLengte(k)) return {true, 0, false};
    return r;
}

namespace {

// Up to three leading characters outside the number set are skipped, and spaces, percent signs and
// dots are dropped. A second comma, a second minus or any other character returns the input
// unchanged.
std::string GetalEditVorm(const KolomDefinitie& k, std::string_view in) {
    std::size_t i = 0;
    const std::string_view normaal = " ,-.0123456789";
    while (i < 3 && i < in.size() && normaal.find(in[i]) == std::string_view::npos) ++i;
    std::string heel, deel;
    bool komma = false, minus = false;
    for (; i < in.size(); ++i) {
        const char c = in[i];
        if (c == ' ' || c == '%' || c == '.') continue;
        if (c == ',') {
            if (komma) return std::string(in);
            komma = true;
        } else if (c == '-') {
            if (minus) return std::string(in);
            minus = true;
        } else if (c >= '0' && c <= '9') {
            (komma ? deel : heel) += c;
        } else {
            return std::string(in);
        }
    }
    // Leading zeros go, so "007" becomes "7" and "000" becomes empty.
    heel.erase(0, heel.find_first_not_of('0') == std::string::npos ? heel.size()
                                                                   : heel.find_first_not_of('0'));
    // A whole number keeps a decimal part other than zeros, for the check to refuse: cents are
    // never dropped without a word.
    if (IsHeelGetalType(k.Validatie) && deel.find_first_not_of('0') != std::string::npos) {
        // "1.234,50" in a whole-number column comes back as "1234,50", while "1.234,00" becomes
        // "1234".
        std::string uit = (heel.empty() ? "0" : heel) + "," + deel;
        return minus ? "-" + uit : uit;
    }
    // Extra decimals are cut, not rounded: "3,456" with 2 decimals gives "3,45". A zero-only value
    // such as "-0" becomes empty and loses its minus.
    deel = deel.substr(0, static_cast<std::size_t>(Decimalen(k)));
    std::string uit = heel;
    if (!deel.empty()) uit = (heel.empty() ? "0" : heel) + "," + deel;
    if (minus && !uit.empty()) uit = "-" + uit;
    return uit;
}

} // namespace

// Drops control characters and outer spaces, then shapes the text per type. Single-character types
// keep their first letter in upper case. Text is cut to KolomBreedte, and plain text gets its
// foldable accents folded. Dates and periods are kept only when they contain a digit, and numbers
// go through GetalEditVorm.
std::string EditVorm(const KolomDefinitie& k, std::string_view tekst) {
    std::string s;
    for (char c : tekst)
        if (static_cast<unsigned char>(c) >= 0x20) s += c;
    s = Trim(s);
    const T t = k.Validatie;
    if (t == T::val1KarStr || t == T::valJN) {
        return s.empty()
                   ? s
                   : std::string(1,
                                 static_cast<char>(std::toupper(static_cast<unsigned char>(s[0]))));
    }
    if (t == T::valTekst || t == T::valTekstMetAcc) {
        s = s.substr(0, static_cast<std::size_t>(KolomBreedte(k)));
        if (t == T::valTekst)
            for (char& c : s)
                if (static_cast<unsigned char>(c) > 127 && VouwAccent(c) != 0) c = VouwAccent(c);
        return s;
    }
    if (t == T::valPeriode || IsDatumType(t)) {
        return Groepen(s).empty() ? std::string() : s;
    }
    if (IsGetalType(t)) return GetalEditVorm(k, s);
    return s;
}

// Looks for characters outside the allowed set from the end, so the message names the last bad
// one. An empty text passes. On success, tekst holds periods as dd/mm-dd/mm and dates as dd/mm/yy
// or dd/mm/yyyy, while numbers stay as typed.
Controle Controleer(const KolomDefinitie& k, std::string_view tekst) {
    const T t = k.Validatie;
    const std::string set = ToegestaneTekens(k);
    if (!set.empty()) {
        for (std::size_t i = tekst.size(); i-- > 0;) {
            if (set.find(tekst[i]) == std::string::npos) {
                return Fout(1, "Verwijder het \"" + std::string(1, tekst[i]) + "\" teken uit \"" +
                                   std::string(tekst) + "\"");
            }
        }
    }
    Controle ok;
    ok.tekst = std::string(tekst);
    if (tekst.empty()) return ok;
    if (t == T::valPeriode) {
        const int code = LeesPeriode(tekst, ok.tekst);
        return code ? Fout(code) : ok;
    }
    if (IsDatumType(t)) {
        std::string dd, mm, jjjj;
        // A short date fails with code 2 and a long date with code 9, each message showing its own
        // format.
        if (!LeesDatum(tekst, dd, mm, jjjj)) return Fout(t == T::valDatum ? 2 : 9);
        ok.tekst = dd + "/" + mm + "/" + (t == T::valDatum ? jjjj.substr(2) : jjjj);
        return ok;
    }
    if (IsGetalType(t) || t == T::valJaarStr) {
        long double w;
        bool komma;
        if (!LeesGetal(tekst, w, komma)) return Fout(5);
        // A comma in a whole-number column gets its own message asking the user to round by hand.
        // The integer year and text year types refuse a comma below with the general number
        // message.
        if (komma && IsHeelGetalType(t)) {
            Controle c;
            c.code = 5;
            c.melding = std::string(kMeldingGeenCenten) + Crlf() + "Rond \"" + std::string(tekst) +
                        "\" zelf af en voer het bedrag in zonder komma.";
            return c;
        }
        if (komma && (IsInt32Type(t) || IsInt64Type(t) || t == T::valJaarStr)) return Fout(5);
        // The 32-bit limit is checked before the range, so its own message, code 7, is shown.
        if (IsInt32Type(t) && std::fabs(w) > 2147483647.0L) return Fout(7);
        if (w < 0 && IsPositiefType(t)) return Fout(4);
        // A two-digit year is compared as 19xx in the range check, so "95" counts as 1995.
        if (IsJaarType(t) && tekst.size() == 2) w += 1900;
        const Bereik b = KolomBereik(k);
        // The message shows the range as whole numbers, such as "-999999999 .. 999999999".
        if (w < b.min || w > b.max) return Fout(8, HeelGetal(b.min) + " .. " + HeelGetal(b.max));
        return ok;
    }
    return ok;
}

// Formats a stored text for display. Yes/no shows as "Ja" or "Nee" (anything else as empty), empty
// dates and periods show as a mask of slashes, and valid dates show in their checked form. Numbers
// get thousands dots, fixed decimals, a percent sign and a currency sign.
std::string Weergave(const KolomDefinitie& k, std::string_view tekst) {
    const T t = k.Validatie;
    const std::string s = Trim(tekst);
    switch (t) {
    case T::val1KarStr:
        return s.empty()
                   ? s
                   : std::string(1,
                                 static_cast<char>(std::toupper(static_cast<unsigned char>(s[0]))));
    case T::valJN:
        if (s.empty()) return s;
        return (s[0] == 'J' || s[0] == 'j') ? "Ja" : (s[0] == 'N' || s[0] == 'n') ? "Nee" : "";
    case T::valTekst:
    case T::valTekstMetAcc:
        return EditVorm(k, s);
    case T::valPeriode:
    case T::valDatum:
    case T::valDatumEE: {
        if (s.empty()) {
            return t == T::valPeriode ? "  /  -  /  "
                   : t == T::valDatum ? "  /  /  "
                                      : "  /  /    ";
        }
        const Controle c = Controleer(k, s);
        return c.code == 0 ? c.tekst : s;
    }
    default:
        break;
    }
    if (!IsGetalType(t)) return s;
    std::string e = GetalEditVorm(k, s);
    // An empty or zero number shows blank unless DisplayNul asks for "0".
    if (e.empty()) {
        if (!k.DisplayNul) return "";
        e = "0";
    }
    bool negatief = !e.empty() && e[0] == '-';
    if (negatief) e.erase(0, 1);
    std::string heel = e.substr(0, e.find(',')), deel;
    if (e.find(',') != std::string::npos) deel = e.substr(e.find(',') + 1);
    if (heel.empty()) heel = "0";
    const int decs = Decimalen(k);
    // Decimals are padded with zeros to the column's count: "3,5" with 2 decimals shows "3,50".
    if (decs > 0) deel.resize(static_cast<std::size_t>(decs), '0');
    // Years get no dots. Other numbers get a dot before each group of three digits from the right,
    // so "1234567" becomes "1.234.567", but only when the grouped text still fits TekenKars;
    // otherwise the digits stay ungrouped.
    if (!IsJaarType(t)) {
        std::string gegroepeerd;
        const int n = static_cast<int>(heel.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) gegroepeerd += '.';
            gegroepeerd += heel[static_cast<std::size_t>(i)];
        }
        const int lengte = static_cast<int>(
            gegroepeerd.size() + (deel.empty() ? 0 : deel.size() + 1) + (negatief ? 1 : 0));
        if (lengte <= TekenKars(k)) heel = gegroepeerd;
    }
    std::string uit = (negatief ? "-" : "") + heel + (deel.empty() ? "" : "," + deel);
    if (t == T::valPercExt) uit += "%";
    // The sign stands at the left edge of the display width, when there is room.
    const std::string teken = KolomValutaTeken(k);
    const int breedte = TekenKars(k);
    if (!teken.empty() && static_cast<int>(uit.size() + teken.size()) < breedte)
        uit = teken +
              std::string(static_cast<std::size_t>(breedte) - uit.size() - teken.size(), ' ') + uit;
    return uit;
}

// Single characters go lower case. Periods and dates are read and stored without slashes (short
// dates as ddmmyy, long dates as ddmmyyyy), and a two-digit text year gets its century. An empty
// or unreadable date or period gives empty text.
TransferWaarde StringToType(const KolomDefinitie& k, std::string_view tekst) {
    const T t = k.Validatie;
    TransferWaarde w;
    w.soort = SoortVanType(t);
    const std::string s = Trim(tekst);
    switch (w.soort) {
    case TransferSoort::Teken:
        if (!s.empty())
            w.tekst =
                std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(s[0]))));
        return w;
    case TransferSoort::Tekst:
        if (t == T::valPeriode) {
            std::string p;
            if (!s.empty() && LeesPeriode(s, p) == 0) {
                const std::string c = AlleenCijfers(p);
                w.tekst = c.substr(0, 4) + "-" + c.substr(4);
            }
        } else if (IsDatumType(t)) {
            std::string dd, mm, jjjj;
            if (!s.empty() && LeesDatum(s, dd, mm, jjjj))
                w.tekst = dd + mm + (t == T::valDatum ? jjjj.substr(2) : jjjj);
        } else if (t == T::valJaarStr) {
            w.tekst = AlleenCijfers(s);
            if (w.tekst.size() == 2) w.tekst = Eeuw(w.tekst);
        } else {
            w.tekst = s;
        }
        return w;
    default:
        break;
    }
    // Only digits, minus signs and, for decimal types, the comma are kept, so thousands dots and
    // currency signs drop out. What then still does not read as a number gives 0.
    std::string getal;
    for (char c : s)
        if (c == '-' || (c >= '0' && c <= '9') || (c == ',' && IsDecimaalType(t))) getal += c;
    long double v = 0;
    bool komma;
    if (!getal.empty() && getal != "-" && !LeesGetal(getal, v, komma)) v = 0;
    if (t == T::valJaarInt && AlleenCijfers(getal).size() == 2) v = std::stold(Eeuw(getal));
    switch (w.soort) {
    case TransferSoort::Integer:
        // The value is clamped to ±2147483647 before the 32-bit cast.
        w.integer = static_cast<std::int32_t>(std::clamp(v, -2147483647.0L, 2147483647.0L));
        break;
    case TransferSoort::Int64:
        w.int64 = static_cast<std::int64_t>(v);
        break;
    default: {
        // Decimal values are rounded to the column's decimals: 3.456 with 2 decimals gives 3.46.
        const long double schaal = std::pow(10.0L, Decimalen(k));
        w.extended = std::round(v * schaal) / schaal;
    }
    }
    return w;
}

// A numeric zero becomes empty text. Decimal values get exactly the column's decimals and a comma:
// 3.5 with 2 decimals gives "3,50".
std::string MaakTypeToStr(const KolomDefinitie& k, const TransferWaarde& w) {
    switch (w.soort) {
    case TransferSoort::Teken:
    case TransferSoort::Tekst:
        return Trim(w.tekst);
    case TransferSoort::Integer:
        return w.integer == 0 ? "" : std::to_string(w.integer);
    case TransferSoort::Int64:
        return w.int64 == 0 ? "" : std::to_string(w.int64);
    case TransferSoort::Extended:
        return w.extended == 0 ? "" : MetDecimalen(w.extended, Decimalen(k));
    }
    return "";
}

} // namespace vaxito
