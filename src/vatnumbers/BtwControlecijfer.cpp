/*
 * Checks a cleaned VAT number against its country's check-digit rule. BtwNummerLijktVerkeerdGetypt
 * picks one Goed… function by country code. Each of these answers true unless the number has the
 * length and characters its rule needs and the check digit then fails. The arithmetic is shared: D
 * gives a digit's value, Gewogen sums digits times weights, and LuhnSom, LuhnCijfer and Mod11_10
 * compute the schemes several countries use. A shape a rule does not recognise falls through as
 * good, so only a recognised shape with a wrong digit is reported.
 */
#include "vatnumbers/BtwControlecijfer.h"

#include "foundation/Datum.h"

#include <string>

namespace vaxito {
namespace {

// False on an empty view, so an empty part of a number never counts as digits.
bool Cijfers(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Any character other than '0' to '9' gives a value outside 0..9.
int D(char c) {
    return c - '0';
}

// Luhn checksum: 0 for a valid number.
int LuhnSom(std::string_view s) {
    // Walks from the rightmost digit and doubles every second one; a doubled value above 9 loses
    // 9, so 7 becomes 14 and then 5. Example "18": 8 stays 8, 1 doubles to 2, the sum is 10 and
    // the answer is 0.
    int som = 0;
    bool dubbel = false;
    for (std::size_t i = s.size(); i > 0; --i) {
        int d = D(s[i - 1]);
        if (dubbel) {
            d *= 2;
            if (d > 9) d -= 9;
        }
        som += d;
        dubbel = !dubbel;
    }
    return som % 10;
}

// The digit that makes the Luhn checksum 0 when appended.
int LuhnCijfer(std::string_view s) {
    // Appending a 0 puts every digit of s in the position it will hold once the check digit is
    // added, so the doubling falls on the right digits. Example "1": "10" sums 0 + 2 = 2, which
    // gives (10 - 2) % 10 = 8, and "18" indeed sums to 0.
    const int som = LuhnSom(std::string(s) + "0");
    return (10 - som) % 10;
}

// ISO 7064 Mod 11,10 over all digits but the last; true when the last digit fits.
bool Mod11_10(std::string_view s) {
    // The product starts at 10. Each digit is added to it mod 10, where 0 counts as 10, and the
    // result is doubled mod 11. Example "19": (1 + 10) % 10 = 1, product 2, and the last digit
    // must be (11 - 2) % 10 = 9.
    int product = 10;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        int som = (D(s[i]) + product) % 10;
        if (som == 0) som = 10;
        product = (2 * som) % 11;
    }
    return (11 - product) % 10 == D(s.back());
}

// One digit per weight, taken from the start of s, which must hold at least as many characters as
// there are weights; characters beyond them are ignored. Example "12" with {2, 3}: 2*1 + 3*2 = 8.
int Gewogen(std::string_view s, std::initializer_list<int> gewichten) {
    int som = 0;
    std::size_t i = 0;
    for (int g : gewichten) som += g * D(s[i++]);
    return som;
}

bool GoedAT(std::string_view n) {
    // U plus eight digits. The Luhn sum covers the seven digits after the U, and the last digit
    // must be (6 - sum + 10) % 10; the +10 keeps the value from going negative when the sum is
    // above 6.
    if (n.size() != 9 || n[0] != 'U' || !Cijfers(n.substr(1))) return true;
    return (6 - LuhnSom(n.substr(1, 7)) + 10) % 10 == D(n[8]);
}

bool GoedBE(std::string_view n) {
    if (n.size() != 10 || !Cijfers(n)) return true;
    // The first eight digits, read as one number, are taken mod 97 and subtracted from 97; the
    // result must equal the last two digits read as a number.
    return 97 - std::stoll(std::string(n.substr(0, 8))) % 97 == std::stoi(std::string(n.substr(8)));
}

bool GoedBG(std::string_view n) {
    if (!Cijfers(n)) return true;
    if (n.size() == 9) {
        // Weights 1 to 8 are applied to the first eight digits. A remainder of 10 is retried with
        // weights 3 to 10, and the final % 10 folds that second remainder into 0..9.
        int c = Gewogen(n, {1, 2, 3, 4, 5, 6, 7, 8}) % 11;
        if (c == 10) c = Gewogen(n, {3, 4, 5, 6, 7, 8, 9, 10}) % 11 % 10;
        return c == D(n[8]);
    }
    if (n.size() == 10) {
        // A personal number, a foreigner's number or another organisation's number.
        // A personal number starts with a birth date; the month carries the century.
        int maand = D(n[2]) * 10 + D(n[3]);
        int jaar = D(n[0]) * 10 + D(n[1]);
        // The month digits carry the century. Example "0145…": month 45 becomes 5 and year 1
        // becomes 2001; a month of 21 to 40 means the 1800s, and a month of 1 to 20 means the
        // 1900s.
        if (maand > 40) {
            maand -= 40;
            jaar += 2000;
        } else if (maand > 20) {
            maand -= 20;
            jaar += 1800;
        } else {
            jaar += 1900;
        }
        const int dag = D(n[4]) * 10 + D(n[5]);
        const bool datum =
            maand >= 1 && maand <= 12 && dag >= 1 && dag <= DagenInMaand(jaar, maand);
        // This rule only counts when the date is a real day by the count DagenInMaand gives for
        // that year and month.
        const bool egn = datum && Gewogen(n, {2, 4, 8, 5, 10, 9, 7, 3, 6}) % 11 % 10 == D(n[9]);
        const bool pnf = Gewogen(n, {21, 19, 17, 13, 11, 9, 7, 3, 1}) % 10 == D(n[9]);
        int o = 11 - Gewogen(n, {4, 3, 2, 7, 6, 5, 4, 3, 2}) % 11;
        // A result of 11 becomes 0. A result of 10 is no digit, so that case never passes this
        // rule.
        if (o == 11) o = 0;
        const bool ander = o != 10 && o == D(n[9]);
        // Any one of the three readings passing is enough, because nothing else shows which kind
        // of ten-digit number it is.
        return egn || pnf || ander;
    }
    return true;
}

bool GoedCY(std::string_view n) {
    // Only the first eight characters must be digits, because the ninth is a letter.
    if (n.size() != 9 || !Cijfers(n.substr(0, 8))) return true;
    // Digits at even positions (first, third and so on) are replaced by their entry in this table
    // before summing. The sum mod 26 then counts on from 'A'.
    static const int kVertaling[10] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
    int som = 0;
    for (std::size_t i = 0; i < 8; ++i) som += i % 2 == 0 ? kVertaling[D(n[i])] : D(n[i]);
    return n[8] == static_cast<char>('A' + som % 26);
}

bool GoedCZ(std::string_view n) {
    if (!Cijfers(n)) return true;
    if (n.size() == 8) {
        // (11 - remainder) % 11 turns a remainder of 0 into 0, which is then replaced by 1.
        // Example: a remainder of 1 gives 10, and the % 10 in the comparison asks for a last digit
        // of 0.
        int c = (11 - Gewogen(n, {8, 7, 6, 5, 4, 3, 2}) % 11) % 11;
        if (c == 0) c = 1;
        return c % 10 == D(n[7]);
    }
    if (n.size() == 9 && n[0] == '6') {
        // Starting with 6: the seven weights fall on the digits after the 6, and the ninth digit
        // must be 9 - (11 - remainder) % 10.
        const int c = Gewogen(n.substr(1), {8, 7, 6, 5, 4, 3, 2}) % 11;
        return 9 - (11 - c) % 10 == D(n[8]);
    }
    if (n.size() == 10) {
        // The first nine digits are read as one number mod 11, and a remainder of 10 counts as 0.
        int c = static_cast<int>(std::stoll(std::string(n.substr(0, 9))) % 11);
        if (c == 10) c = 0;
        return c == D(n[9]);
    }
    return true; // nine-digit personal numbers of before 1954 carry no check digit
}

bool GoedDK(std::string_view n) {
    // The weighted sum includes the check digit with weight 1 and must be divisible by 11.
    return n.size() != 8 || !Cijfers(n) || Gewogen(n, {2, 7, 6, 5, 4, 3, 2, 1}) % 11 == 0;
}

bool GoedEE(std::string_view n) {
    if (n.size() != 9 || !Cijfers(n)) return true;
    return (10 - Gewogen(n, {3, 7, 1, 3, 7, 1, 3, 7}) % 10) % 10 == D(n[8]);
}

bool GoedEL(std::string_view n) {
    if (n.size() != 9 || !Cijfers(n)) return true;
    // The weights are the powers of two from 256 down. The remainder mod 11 is folded by % 10, so
    // a remainder of 10 asks for a last digit of 0.
    return Gewogen(n, {256, 128, 64, 32, 16, 8, 4, 2}) % 11 % 10 == D(n[8]);
}

bool GoedES(std::string_view n) {
    // Only the seven middle characters must be digits, because the first and last may be letters.
    // dni takes a number mod 23 as an index into kDni.
    if (n.size() != 9 || !Cijfers(n.substr(1, 7))) return true;
    static const char* kDni = "TRWAGMYFPDXBNJZSQVHLCKE";
    auto dni = [](std::string_view acht) { return kDni[std::stol(std::string(acht)) % 23]; };
    const char eerste = n[0];
    if (eerste == 'K' || eerste == 'L' || eerste == 'M') return n[8] == dni(n.substr(1, 7));
    if (eerste >= '0' && eerste <= '9') return n[8] == dni(n.substr(0, 8));
    // X, Y and Z become a leading 0, 1 or 2 before the eight-digit lookup.
    if (eerste == 'X' || eerste == 'Y' || eerste == 'Z')
        return n[8] == dni(std::string(1, static_cast<char>('0' + (eerste - 'X'))) +
                           std::string(n.substr(1, 7)));
    // Any other first letter: the last character is the Luhn check digit of the seven middle
    // digits, either as that digit or as the letter at the same index, so 0 or J, 1 or A.
    const int c = LuhnCijfer(n.substr(1, 7));
    return n[8] == static_cast<char>('0' + c) || n[8] == "JABCDEFGHI"[c];
}

bool GoedFI(std::string_view n) {
    return n.size() != 8 || !Cijfers(n) || Gewogen(n, {7, 9, 10, 5, 8, 4, 2, 1}) % 11 == 0;
}

bool GoedFR(std::string_view n) {
    if (n.size() != 11 || !Cijfers(n.substr(2))) return true;
    const std::string_view siren = n.substr(2);
    if (siren.substr(0, 3) != "000" && LuhnSom(siren) != 0) return false;
    const long long s = std::stoll(std::string(siren));
    // With a key of two digits, the key must equal (12 + 3 * (siren % 97)) % 97.
    if (Cijfers(n.substr(0, 2)))
        return (12 + 3 * (s % 97)) % 97 == std::stoi(std::string(n.substr(0, 2)));
    // Keys of the newer form hold letters of an alphabet without I and O.
    static const std::string kAlfabet = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    const auto a = kAlfabet.find(n[0]), b = kAlfabet.find(n[1]);
    if (a == std::string::npos || b == std::string::npos) return true;
    // The two key characters give one value c: a*24 + b - 10 when the first is a digit, a*34 + b -
    // 100 when it is a letter. The number is good when (siren + 1 + c / 11) % 11 equals c % 11.
    const long long c = n[0] >= '0' && n[0] <= '9'
                            ? static_cast<long long>(a) * 24 + static_cast<long long>(b) - 10
                            : static_cast<long long>(a) * 34 + static_cast<long long>(b) - 100;
    return (s + 1 + c / 11) % 11 == c % 11;
}

bool GoedHR(std::string_view n) {
    return n.size() != 11 || !Cijfers(n) || Mod11_10(n);
}
bool GoedDE(std::string_view n) {
    return n.size() != 9 || !Cijfers(n) || Mod11_10(n);
}

bool GoedHU(std::string_view n) {
    return n.size() != 8 || !Cijfers(n) || Gewogen(n, {9, 7, 3, 1, 9, 7, 3, 1}) % 10 == 0;
}

bool GoedIE(std::string_view n) {
    static const std::string kAlfabet = "WABCDEFGHIJKLMNOPQRSTUV";
    // Weights 8 down to 2 apply to seven digits. The position in kAlfabet of an optional extra
    // character is added nine times, with 0 when there is none, and the sum mod 23 picks the
    // letter.
    auto cijfer = [](std::string zeven, char extra) {
        int som = 0;
        for (int i = 0; i < 7; ++i) som += (8 - i) * D(zeven[static_cast<std::size_t>(i)]);
        const auto p = extra ? kAlfabet.find(extra) : 0;
        if (p == std::string::npos) return '?';
        return kAlfabet[(som + 9 * static_cast<int>(p)) % 23];
    };
    // Seven digits and a letter, with an optional ninth character that feeds the sum.
    if (n.size() >= 8 && Cijfers(n.substr(0, 7)))
        return n[7] == cijfer(std::string(n.substr(0, 7)), n.size() == 9 ? n[8] : 0);
    // The other eight-character shape is a digit, any character, five digits and a letter. It is
    // rearranged as 0, the five digits and the first digit before the same calculation.
    if (n.size() == 8 && Cijfers(n.substr(0, 1)) && Cijfers(n.substr(2, 5)))
        return n[7] == cijfer("0" + std::string(n.substr(2, 5)) + std::string(1, n[0]), 0);
    return true;
}

bool GoedIT(std::string_view n) {
    return n.size() != 11 || !Cijfers(n) || LuhnSom(n) == 0;
}

bool GoedLT(std::string_view n) {
    if ((n.size() != 9 && n.size() != 12) || !Cijfers(n)) return true;
    const std::string_view romp = n.substr(0, n.size() - 1);
    int som = 0;
    // The weights run 1 to 9 and repeat, so a twelve-digit body gives weight 1 again to its tenth
    // digit.
    for (std::size_t i = 0; i < romp.size(); ++i) som += static_cast<int>(1 + i % 9) * D(romp[i]);
    int c = som % 11;
    if (c == 10) {
        som = 0;
        for (std::size_t i = 0; i < romp.size(); ++i)
            som += static_cast<int>(1 + (i + 2) % 9) * D(romp[i]);
        c = som % 11;
    }
    return c % 10 == D(n.back());
}

bool GoedLU(std::string_view n) {
    if (n.size() != 8 || !Cijfers(n)) return true;
    // The first six digits mod 89 must equal the last two.
    return std::stoi(std::string(n.substr(0, 6))) % 89 == std::stoi(std::string(n.substr(6)));
}

bool GoedLV(std::string_view n) {
    if (n.size() != 11 || !Cijfers(n)) return true;
    // A first digit above 3 uses a sum over all eleven digits that must leave 3 mod 11. Otherwise
    // ten weights, plus 1, mod 11 and then mod 10, give the eleventh digit.
    if (n[0] > '3') return Gewogen(n, {9, 1, 4, 8, 3, 10, 2, 5, 7, 6, 1}) % 11 == 3;
    const int c = (1 + Gewogen(n, {10, 5, 8, 4, 2, 1, 6, 3, 7, 9})) % 11 % 10;
    return c == D(n[10]);
}

bool GoedMT(std::string_view n) {
    return n.size() != 8 || !Cijfers(n) || Gewogen(n, {3, 4, 6, 7, 8, 9, 10, 1}) % 37 == 0;
}

bool GoedPL(std::string_view n) {
    if (n.size() != 10 || !Cijfers(n)) return true;
    return Gewogen(n, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11 == D(n[9]);
}

bool GoedPT(std::string_view n) {
    if (n.size() != 9 || !Cijfers(n)) return true;
    return (11 - Gewogen(n, {9, 8, 7, 6, 5, 4, 3, 2}) % 11) % 11 % 10 == D(n[8]);
}

bool GoedRO(std::string_view n) {
    if (n.size() < 2 || n.size() > 10 || !Cijfers(n)) return true;
    // The body (all but the last digit) is left-padded with zeros to nine digits so the fixed
    // weights line up from the right.
    const std::string romp =
        std::string(9 - (n.size() - 1), '0') + std::string(n.substr(0, n.size() - 1));
    // The multiplication binds first. Example "123": the body pads to 000000012, giving 1*3 + 2*2
    // = 7, then 70 % 11 = 4, so 3 is reported as a typing error.
    const int c = 10 * Gewogen(romp, {7, 5, 3, 2, 1, 7, 5, 3, 2}) % 11 % 10;
    return c == D(n.back());
}

bool GoedSE(std::string_view n) {
    // The Luhn sum covers only the first ten of the twelve digits.
    return n.size() != 12 || !Cijfers(n) || LuhnSom(n.substr(0, 10)) == 0;
}

bool GoedSI(std::string_view n) {
    if (n.size() != 8 || !Cijfers(n)) return true;
    int c = 11 - Gewogen(n, {8, 7, 6, 5, 4, 3, 2}) % 11;
    if (c == 10) c = 0;
    return c == D(n[7]);
}

bool GoedSK(std::string_view n) {
    // The whole ten-digit number must be divisible by 11.
    return n.size() != 10 || !Cijfers(n) || std::stoll(std::string(n)) % 11 == 0;
}

bool GoedGB(std::string_view n) {
    if ((n.size() != 9 && n.size() != 12) || !Cijfers(n)) return true;
    // The nine weights cover only the first nine digits, so a twelve-digit number is checked on
    // those. Remainders 0, 42 and 55 pass.
    const int r = Gewogen(n, {8, 7, 6, 5, 4, 3, 2, 10, 1}) % 97;
    return r == 0 || r == 42 || r == 55;
}

} // namespace

bool BtwNummerLijktVerkeerdGetypt(std::string_view land, std::string_view n) {
    // An empty number is never reported. A country code not in the chain below keeps goed true and
    // answers false.
    if (n.empty()) return false;
    bool goed = true;
    if (land == "AT")
        goed = GoedAT(n);
    else if (land == "BE")
        goed = GoedBE(n);
    else if (land == "BG")
        goed = GoedBG(n);
    else if (land == "CY")
        goed = GoedCY(n);
    else if (land == "CZ")
        goed = GoedCZ(n);
    else if (land == "DE")
        goed = GoedDE(n);
    else if (land == "DK")
        goed = GoedDK(n);
    else if (land == "EE")
        goed = GoedEE(n);
    else if (land == "EL")
        goed = GoedEL(n);
    else if (land == "ES")
        goed = GoedES(n);
    else if (land == "FI")
        goed = GoedFI(n);
    else if (land == "FR")
        goed = GoedFR(n);
    else if (land == "HR")
        goed = GoedHR(n);
    else if (land == "HU")
        goed = GoedHU(n);
    else if (land == "IE")
        goed = GoedIE(n);
    else if (land == "IT")
        goed = GoedIT(n);
    else if (land == "LT")
        goed = GoedLT(n);
    else if (land == "LU")
        goed = GoedLU(n);
    else if (land == "LV")
        goed = GoedLV(n);
    else if (land == "MT")
        goed = GoedMT(n);
    else if (land == "PL")
        goed = GoedPL(n);
    else if (land == "PT")
        goed = GoedPT(n);
    else if (land == "RO")
        goed = GoedRO(n);
    else if (land == "SE")
        goed = GoedSE(n);
    else if (land == "SI")
        goed = GoedSI(n);
    else if (land == "SK")
        goed = GoedSK(n);
    else if (land == "GB" || land == "XI")
        goed = GoedGB(n);
    return !goed;
}

} // namespace vaxito
