/*
 * Holds the fixed table of ICP countries and checks a customer's VAT number against it. Each row
 * carries up to three patterns with one character per position; PastBijPatroon reads them and
 * PatroonFout words the message for the first position that fails. ControleerBtwNummer cleans the
 * number with SchoonBtwNummer, handles the code EU on its own, and then picks a pattern by length
 * and walks it. ZoekIcpLand is the lookup every country check goes through.
 */
#include "vatnumbers/Landen.h"

#include "foundation/Teksten.h"

namespace vaxito {
namespace {

// With a first pattern set, that pattern is the default, and the second or third replaces it when
// its length equals the number's. With the first empty, as for RO, the second gives the minimum
// length and the third the maximum.
const std::vector<IcpLand> kLanden = {
    {"Belgi\xEB", "BE", "056", {"##########", "", ""}},
    {"Bulgarije", "BG", "100", {"#########", "##########", ""}},
    {"Cyprus", "CY", "196", {"########!", "", ""}},
    {"Denemarken", "DK", "208", {"########", "", ""}},
    {"Duitsland", "DE", "276", {"#########", "", ""}},
    {"Estland", "EE", "233", {"#########", "", ""}},
    {"Finland", "FI", "246", {"########", "", ""}},
    {"Frankrijk", "FR", "250", {"@@#########", "", ""}},
    {"Griekenland", "EL", "300", {"#########", "", ""}},
    {"Groot-Brittanni\xEB", "GB", "056", {"#########", "############", "!!###"}},
    {"Hongarije", "HU", "348", {"########", "", ""}},
    {"Ierland", "IE", "372", {"#$#####!", "#######!!", ""}},
    {"Itali\xEB", "IT", "380", {"###########", "", ""}},
    {"Kroati\xEB", "HR", "191", {"###########", "", ""}},
    {"Letland", "LV", "428", {"###########", "", ""}},
    {"Litouwen", "LT", "440", {"#########", "############", ""}},
    {"Luxemburg", "LU", "442", {"########", "", ""}},
    {"Malta", "MT", "470", {"########", "", ""}},
    {"Noord-Ierland", "XI", "000", {"#########", "############", "!!###"}},
    {"Oostenrijk", "AT", "040", {"U########", "", ""}},
    {"Polen", "PL", "616", {"##########", "", ""}},
    {"Portugal", "PT", "620", {"#########", "", ""}},
    {"Roemenie", "RO", "642", {"", "##", "##########"}},
    {"Sloveni\xEB", "SI", "705", {">#######", "", ""}},
    {"Slowakije", "SK", "703", {"##########", "", ""}},
    {"Spanje", "ES", "724", {"@#######@", "", ""}},
    {"Tsjechi\xEB", "CZ", "203", {"########", "#########", "##########"}},
    {"Zweden", "SE", "752", {"###########>", "", ""}},
};

bool IsCijfer(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

// Whether the number's character fits its pattern character.
bool PastBijPatroon(char patroon, char c) {
    // '#' is a digit, '!' a capital letter, '>' a digit 1 to 9, '@' a digit or capital letter, '$'
    // adds + and *, and '%' adds small letters. Any other pattern character must appear as itself,
    // like the U of AT.
    switch (patroon) {
    case '#':
        return IsCijfer(c);
    case '!':
        return IsLetter(c);
    case '$':
        return IsCijfer(c) || IsLetter(c) || c == '+' || c == '*';
    case '%':
        return IsCijfer(c) || IsLetter(c) || (c >= 'a' && c <= 'z');
    case '>':
        return c >= '1' && c <= '9';
    case '@':
        return IsCijfer(c) || IsLetter(c);
    default:
        return c == patroon;
    }
}

// The message for the number's character at position i (from 1) that does not fit its pattern.
std::string PatroonFout(char patroon, std::size_t i) {
    const std::string pos = std::to_string(i);
    switch (patroon) {
    case '#':
        return pos + "e teken: moet cijfer zijn";
    case '!':
        return pos + "e teken: moet letter zijn";
    case '$':
        return pos + "e karakter: cijfer, letter of +*";
    case '%':
        return pos + "e teken: cijfer of letter";
    case '>':
        return pos + "e teken: >0";
    case '@':
        return pos + "e teken: cijfer of letter";
    default:
        return pos + "e teken: moet " + std::string(1, patroon) + " zijn";
    }
}

} // namespace

const std::vector<IcpLand>& IcpLanden() {
    return kLanden;
}

const IcpLand* ZoekIcpLand(std::string_view code) {
    // Every code has two letters; this runs for every line of every calculation.
    if (code.size() != 2) return nullptr;
    // The two characters are compared directly, so no string is built for each lookup.
    for (const auto& l : kLanden)
        if (l.code[0] == code[0] && l.code[1] == code[1]) return &l;
    return nullptr;
}

bool LandBekend(std::string_view code) {
    return ZoekIcpLand(code) != nullptr;
}
bool LandOfEU(std::string_view code) {
    // EU is accepted in addition to the table's codes.
    return code == "EU" || LandBekend(code);
}

std::string SchoonBtwNummer(std::string_view land, std::string_view nummer) {
    // Upper-cased, and only digits and letters kept (for Ireland also "*" and "+"); the blanks at
    // both ends go with the rest.
    const bool ierland = land == "IE";
    std::string uit;
    uit.reserve(nummer.size());
    for (char c : nummer) {
        // Small letters are upper-cased before the test, and every other character that fails it
        // is dropped.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (IsCijfer(c) || IsLetter(c) || (ierland && (c == '*' || c == '+'))) uit += c;
    }
    return uit;
}

bool ControleerBtwNummer(std::string_view land, std::string& nummer, std::string& melding1,
                         std::string& melding2) {
    melding1.clear();
    melding2.clear();
    // An unknown country answers false with both messages empty and the number untouched.
    if (!LandOfEU(land)) return false;
    // The cleaned number is stored back even when a later step refuses it.
    nummer = SchoonBtwNummer(land, nummer);
    const std::size_t n = nummer.size();

    if (land == "EU") {
        if (n != 9) {
            melding2 = " moet 9 tekens lang zijn (is nu " + std::to_string(n) + ")";
            return false;
        }
        for (std::size_t i = 0; i < n; ++i)
            if (!IsCijfer(nummer[i])) {
                melding2 = std::to_string(i + 1) + "e teken: moet cijfer zijn";
                return false;
            }
        const std::string iso = nummer.substr(0, 3);
        // 528 is accepted in addition to the iso column of every row.
        bool bekend = iso == "528";
        for (const auto& l : kLanden) bekend = bekend || iso == l.iso;
        if (!bekend) {
            melding2 = iso + " is geen ISO-3166 cijfercode EU-land";
            return false;
        }
        return true;
    }

    // LandOfEU has passed and EU returned above, so this lookup finds a row.
    const IcpLand& rij = *ZoekIcpLand(land);
    const std::string_view p1 = rij.patronen[0], p2 = rij.patronen[1], p3 = rij.patronen[2];
    std::string_view patroon;
    if (!p1.empty()) {
        patroon = p1;
        if (!p2.empty() && p2.size() == n) patroon = p2;
        if (!p3.empty() && p3.size() == n) patroon = p3;
    } else if (n <= p2.size()) {
        patroon = p2;
    } else if (n > p3.size()) {
        patroon = p3;
    } else {
        patroon = p3.substr(0, n);
    }
    // The message lists every allowed length, for example "8/9/10" for CZ.
    if (patroon.size() != n) {
        std::string t;
        if (!p1.empty()) {
            t = std::to_string(p1.size());
            if (!p2.empty()) t += "/" + std::to_string(p2.size());
            if (!p3.empty()) t += "/" + std::to_string(p3.size());
        } else {
            t = (n <= p2.size() ? "min. " : "max. ") +
                std::to_string(n <= p2.size() ? p2.size() : p3.size());
        }
        melding2 = " moet " + t + " tekens lang zijn (is nu " + std::to_string(n) + ")";
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!PastBijPatroon(patroon[i], nummer[i])) {
            melding2 = PatroonFout(patroon[i], i + 1);
            return false;
        }
    }
    // A Spanish number with digits at both ends fits its pattern but is still refused, with the
    // remark on the country side only.
    if (land == "ES" && IsCijfer(nummer[0]) && IsCijfer(nummer[8])) {
        melding1 = "Zie Help";
        return false;
    }
    return true;
}

} // namespace vaxito
