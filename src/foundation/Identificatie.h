#pragma once
// Dutch identification numbers that a return carries: the VAT and tax number (11-test), the VAT
// identification number of a natural person (97-test), bank accounts and IBAN, postcodes, and the
// payment reference of a return.

#include <string>
#include <string_view>

namespace vaxito {

std::string FiscaalNummer9(std::string_view tekst);
std::string FiscaalNummerOpmaak(std::string_view tekst);
bool ElfProef(std::string_view tekst);
bool BtwId97Proef(std::string_view tekst);
// The remainder of the 97-test over a text of digits and capital letters (letters count 10..35).
int Modulo97(std::string_view tekst);

bool RekeningElfProef(std::string_view tekst);
bool RekeningGeldig(std::string_view tekst);
std::string IbanControlegetal(std::string_view bankcode, std::string_view rekening);
bool IbanGeldig(std::string_view tekst, std::string_view landcode);
std::string IbanOpmaak(std::string_view tekst);
std::string BankcodeBijRekening(std::string_view rekening);
std::string IbanBijRekening(std::string_view rekening, std::string_view bankcode);

bool PostcodeGeldig(std::string_view tekst);

// The 16-digit payment reference in four groups of four; tijdvakcode is the two-digit period code.
std::string MaakBetalingskenmerk(std::string_view nummer, char jaarcijfer, int tijdvakcode);
// The check digit over 15 digits.
char BetalingskenmerkCijfer(std::string_view tekst15);

} // namespace vaxito

namespace vaxito {

// The Becon number of a tax consultant: six digits, at least 100000, with a weighted check digit.
bool BeconNummerGeldig(std::string_view tekst);

// A citizen-service or fiscal number. soort 1 requires the range of natural persons
// (10000000..799999999), soort 4 that of legal entities; soorten 0 and 3 have no range.
bool SofiNummerGeldig(std::string_view tekst, int soort);

} // namespace vaxito
