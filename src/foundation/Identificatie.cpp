/*
 * Checks Dutch identification numbers and builds IBANs and payment references from their parts.
 * Most checks strip separators with LettersEnCijfers or AlleenCijfers, then take a weighted sum
 * modulo 11; VAT identification numbers and IBANs use Modulo97, which reads capitals as two-digit
 * values. IbanBijRekening combines IbanControlegetal with IbanGeldig, and MaakBetalingskenmerk
 * adds the digit from BetalingskenmerkCijfer to its layout.
 */
#include "foundation/Identificatie.h"

#include "foundation/Teksten.h"

#include <cstdio>

namespace vaxito {
namespace {

bool IsHoofdletter(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsCijfer(char c) {
    return c >= '0' && c <= '9';
}

std::string LettersEnCijfers(std::string_view tekst, bool ookKleine) {
    std::string uit;
    for (char c : tekst)
        if (IsCijfer(c) || IsHoofdletter(c) || (ookKleine && c >= 'a' && c <= 'z')) uit += c;
    return uit;
}

} // namespace

std::string FiscaalNummer9(std::string_view tekst) {
    const std::string c = AlleenCijfers(tekst);
    if (c.empty()) return "";
    return VulLinks(c, '0', 9);
}

std::string FiscaalNummerOpmaak(std::string_view tekst) {
    const std::string n = FiscaalNummer9(tekst);
    if (n.empty()) return Spaties(11);
    return n.substr(0, 4) + " " + n.substr(4, 2) + " " + n.substr(6);
}

bool ElfProef(std::string_view tekst) {
    if (tekst.size() < 9) return false;
    int som = 0;
    for (int i = 0; i < 9; ++i)
        if (!IsCijfer(tekst[static_cast<std::size_t>(i)])) return false;
    // Weights 9 down to 2 on the first eight digits; the remainder must equal the ninth, so
    // remainder 10 never passes. For 123456782 the sum is 156, remainder 2, which matches.
    for (int i = 0; i < 8; ++i) som += (9 - i) * (tekst[static_cast<std::size_t>(i)] - '0');
    return som % 11 == tekst[8] - '0';
}

int Modulo97(std::string_view tekst) {
    // Digit by digit from the left is the same number mod 97 as the weighted sum from the right.
    int rest = 0;
    for (char c : tekst) {
        if (IsCijfer(c)) {
            rest = (rest * 10 + (c - '0')) % 97;
        } else if (IsHoofdletter(c)) {
            const int w = c - 'A' + 10;
            // A letter counts as two digits, 'A' as 10 up to 'Z' as 35; a space, lowercase letter
            // or other character gives -1.
            rest = (rest * 100 + w) % 97;
        } else {
            return -1;
        }
    }
    return rest;
}

bool BtwId97Proef(std::string_view tekst) {
    const std::string s = LettersEnCijfers(tekst, true);
    if (s.size() != 14) return false;
    // Lowercase letters are kept, so a lowercase nl or b fails these exact comparisons.
    if (s.substr(0, 2) != "NL" || s[11] != 'B') return false;
    if (!IsCijfers(s.substr(2, 9)) || !IsCijfers(s.substr(12, 2))) return false;
    // The nine digits must fail the 11-test; a number whose digits pass it is rejected.
    if (ElfProef(s.substr(2, 9))) return false;
    const std::string volg = s.substr(12, 2);
    if (volg == "00" || volg == "01" || volg == "99") return false;
    return Modulo97(s) == 1;
}

bool RekeningElfProef(std::string_view tekst) {
    if (tekst.size() != 9 || !IsCijfers(tekst)) return false;
    int som = 0;
    for (int i = 0; i < 9; ++i) som += (9 - i) * (tekst[static_cast<std::size_t>(i)] - '0');
    return som % 11 == 0;
}

bool RekeningGeldig(std::string_view tekst) {
    for (char c : tekst)
        if (!IsCijfer(c)) return false;
    std::string c(tekst);
    // An empty text passes the digit loop but fails on length. After leading zeros are stripped, 3
    // to 7 or 10 digits pass without a test, 9 digits need the 11-test, and 8 never pass.
    c.erase(0, c.find_first_not_of('0') == std::string::npos ? c.size() : c.find_first_not_of('0'));
    if (c.size() >= 3 && c.size() <= 7) return true;
    if (c.size() == 10) return true;
    if (c.size() == 9) return RekeningElfProef(c);
    return false;
}

std::string IbanControlegetal(std::string_view bankcode, std::string_view rekening) {
    const std::string tekst =
        Hoofdletters(bankcode) + VulLinks(AlleenCijfers(rekening), '0', 10) + "NL00";
    // The check digits are 98 minus the remainder of bank code, ten-digit account and NL00, always
    // written as two digits; a text Modulo97 cannot read gives 00.
    const int n = Modulo97(tekst);
    if (n < 0) return "00";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", 98 - n);
    return buf;
}

bool IbanGeldig(std::string_view tekst, std::string_view landcode) {
    const std::string s = LettersEnCijfers(Hoofdletters(tekst), false);
    if (s.size() > 34 || s.size() < 5) return false;
    if (s.rfind(Hoofdletters(landcode), 0) != 0) return false;
    // The first four characters, country and check digits, move to the end before the 97-test; an
    // empty landcode matches any prefix.
    return Modulo97(s.substr(4) + s.substr(0, 4)) == 1;
}

std::string IbanOpmaak(std::string_view tekst) {
    const std::string s = LettersEnCijfers(Hoofdletters(tekst), false);
    std::string uit;
    for (std::size_t i = 0; i < s.size(); i += 4) uit += s.substr(i, 4) + " ";
    return uit;
}

// No bank ever published which first digits of a pre-IBAN account number belong to which bank,
// so only the rule that holds for all of them is applied: numbers of at most 8 characters are
// giro numbers of the Postbank, now ING. Other numbers have no derivable bank code.
std::string BankcodeBijRekening(std::string_view rekening) {
    const std::string t = Trim(rekening);
    if (t.empty() || !IsCijfers(t)) return "";
    if (t.size() <= 8) return "INGB";
    return "";
}

std::string IbanBijRekening(std::string_view rekening, std::string_view bankcode) {
    if (bankcode.empty()) return std::string(rekening);
    const std::string code = Hoofdletters(bankcode);
    const std::string rek = VulLinks(AlleenCijfers(rekening), '0', 10);
    std::string iban = "NL" + IbanControlegetal(code, rek) + code + rek;
    if (IbanGeldig(iban, "NL")) return iban;
    // If the computed check digits fail, every pair 00 to 99 is tried and the first that validates
    // is used; if none does, the account comes back as given.
    for (int k = 0; k <= 99; ++k) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d", k);
        iban = "NL" + std::string(buf) + code + rek;
        if (IbanGeldig(iban, "NL")) return iban;
    }
    return std::string(rekening);
}

bool PostcodeGeldig(std::string_view tekst) {
    const std::string s = LettersEnCijfers(tekst, false);
    if (s.size() != 6) return false;
    // Lowercase letters were dropped, so "1234 AB" passes while "1234 ab" and "0123AB" fail.
    return s[0] >= '1' && s[0] <= '9' && IsCijfer(s[1]) && IsCijfer(s[2]) && IsCijfer(s[3]) &&
           IsHoofdletter(s[4]) && IsHoofdletter(s[5]);
}

char BetalingskenmerkCijfer(std::string_view tekst15) {
    static constexpr int kGewichten[] = {2, 4, 8, 5, 10, 9, 7, 3, 6, 1};
    int som = 0;
    for (std::size_t k = 1; k <= tekst15.size(); ++k) {
        const char c = tekst15[tekst15.size() - k];
        // Weights run from the rightmost character and repeat every ten places; a non-digit counts
        // as 0.
        som += (IsCijfer(c) ? c - '0' : 0) * kGewichten[(k - 1) % 10];
    }
    int c = 11 - som % 11;
    if (c == 10) c = 1;
    if (c == 11) c = 0;
    return static_cast<char>('0' + c);
}

std::string MaakBetalingskenmerk(std::string_view nummer, char jaarcijfer, int tijdvakcode) {
    std::string k(16, '0');
    // A reference is only built from a well-formed number; letters where digits belong would
    // give a reference the bank rejects.
    const bool vorm = nummer.size() == 12 && IsCijfers(nummer.substr(0, 8)) &&
                      IsCijfers(nummer.substr(10, 2)) && IsCijfer(jaarcijfer) && tijdvakcode >= 0 &&
                      tijdvakcode <= 99;
    if (vorm) {
        // Layout: check digit, the first eight characters of nummer, 6 if its tenth is L and 1
        // otherwise, the year digit, its last two digits, the period code and a final 0; nummer[8]
        // is unused.
        k.replace(1, 8, nummer.substr(0, 8));
        k[9] = nummer[9] == 'L' ? '6' : '1';
        k[10] = jaarcijfer;
        k.replace(11, 2, nummer.substr(10, 2));
        k[13] = static_cast<char>('0' + tijdvakcode / 10);
        k[14] = static_cast<char>('0' + tijdvakcode % 10);
        k[0] = BetalingskenmerkCijfer(k.substr(1));
    }
    // A malformed input leaves all sixteen zeros, giving 0000 0000 0000 0000.
    return k.substr(0, 4) + " " + k.substr(4, 4) + " " + k.substr(8, 4) + " " + k.substr(12, 4);
}

} // namespace vaxito

namespace vaxito {

bool BeconNummerGeldig(std::string_view tekst) {
    if (tekst.size() != 6 || !IsCijfers(tekst)) return false;
    if (std::stoi(std::string(tekst)) < 100000) return false;
    int som = 0;
    for (int i = 0; i < 5; ++i) som += (6 - i) * (tekst[static_cast<std::size_t>(i)] - '0');
    return som % 11 == tekst[5] - '0';
}

bool SofiNummerGeldig(std::string_view tekst, int soort) {
    std::string c = AlleenCijfers(tekst);
    // Seven- and eight-digit inputs are padded to nine with leading zeros; the value must then
    // exceed 999999.
    if (c.size() == 8) c = "0" + c;
    if (c.size() == 7) c = "00" + c;
    if (c.size() != 9) return false;
    const long waarde = std::stol(c);
    if (waarde <= 999999) return false;
    if (soort == 1 && (waarde < 10000000 || waarde > 799999999)) return false;
    // Any soort other than 1 or 4 skips the range check; soort 4 accepts only values outside
    // 10000000..799999999.
    if (soort == 4 && !(waarde > 799999999 || waarde < 10000000)) return false;
    int som = 0;
    for (int i = 0; i < 8; ++i) som += (9 - i) * (c[static_cast<std::size_t>(i)] - '0');
    return som % 11 == c[8] - '0';
}

} // namespace vaxito
