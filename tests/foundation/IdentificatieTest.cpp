/*
 * Checks the Dutch number tests: the eleven test, fiscal and VAT identifiers, bank accounts and
 * IBANs, postal codes, and the payment reference built from a VAT number.
 */
#include "foundation/Identificatie.h"

#include <gtest/gtest.h>

using namespace vaxito;

TEST(Identificatie, ElfProefAndFiscalNumbers) {
    // Weights 9 down to 2 for the first eight digits and -1 for the last: 123456782 gives 156 - 2
    // = 154, a multiple of 11, while ending in 9 gives 147, which is not.
    EXPECT_TRUE(ElfProef("123456782"));
    EXPECT_FALSE(ElfProef("123456789"));
    EXPECT_FALSE(ElfProef("12345678"));
    EXPECT_FALSE(ElfProef("12345678a"));
    EXPECT_TRUE(ElfProef("000000000")); // passes the test; the VAT-number rule refuses it
    // Non-digits are dropped and the rest is padded with leading zeros to nine; no digits at all
    // gives an empty string.
    EXPECT_EQ(FiscaalNummer9("1234-567"), "001234567");
    EXPECT_EQ(FiscaalNummer9("abc"), "");
    EXPECT_EQ(FiscaalNummerOpmaak("123456782"), "1234 56 782");
    EXPECT_EQ(FiscaalNummerOpmaak(""), "           ");
}

TEST(Identificatie, BtwId97Proef) {
    EXPECT_TRUE(BtwId97Proef("NL100000033B17"));
    EXPECT_TRUE(BtwId97Proef("NL 1000.000.67 B02"));
    EXPECT_FALSE(BtwId97Proef("NL100000033B18")); // 97-test fails
    EXPECT_FALSE(BtwId97Proef("NL100000940B02")); // passes the 97-test but also the 11-test
    EXPECT_FALSE(BtwId97Proef("NL100000033B1"));  // too short
    EXPECT_FALSE(BtwId97Proef("BE100000033B17"));
}

TEST(Identificatie, BankAccountsAndIban) {
    EXPECT_TRUE(RekeningGeldig("417164300"));
    EXPECT_FALSE(RekeningGeldig("417164301"));
    EXPECT_TRUE(RekeningGeldig("1234567")); // giro
    EXPECT_TRUE(RekeningGeldig("0123"));    // leading zeros removed: 3 digits
    // Lengths of 2 and 11 digits and any punctuation are refused.
    EXPECT_FALSE(RekeningGeldig("12"));
    EXPECT_TRUE(RekeningGeldig("1234567890"));
    EXPECT_FALSE(RekeningGeldig("12345678901"));
    EXPECT_FALSE(RekeningGeldig("12.34.56.789"));
    EXPECT_EQ(IbanControlegetal("ABNA", "417164300"), "91");
    // Spaces and letter case are ignored, but the country must match the one passed in and the
    // check digits must agree.
    EXPECT_TRUE(IbanGeldig("NL91 ABNA 0417 1643 00", "NL"));
    EXPECT_TRUE(IbanGeldig("nl91abna0417164300", "NL"));
    EXPECT_FALSE(IbanGeldig("NL92ABNA0417164300", "NL"));
    EXPECT_FALSE(IbanGeldig("DE91ABNA0417164300", "NL"));
    // Every group of four, the short last one included, is followed by a space.
    EXPECT_EQ(IbanOpmaak("NL91ABNA0417164300"), "NL91 ABNA 0417 1643 00 ");
    EXPECT_EQ(IbanBijRekening("417164300", "ABNA"), "NL91ABNA0417164300");
    EXPECT_EQ(IbanBijRekening("417164300", ""), "417164300");
    EXPECT_EQ(BankcodeBijRekening("1234567"), "INGB");
    EXPECT_EQ(BankcodeBijRekening("417164300"), "");
}

TEST(Identificatie, PostcodeGeldig) {
    EXPECT_TRUE(PostcodeGeldig("1234 AB"));
    EXPECT_FALSE(PostcodeGeldig("0234 AB"));
    EXPECT_FALSE(PostcodeGeldig("1234 ab")); // lower case is dropped, so callers upper-case first
    EXPECT_FALSE(PostcodeGeldig("12345A"));
}

TEST(Identificatie, Betalingskenmerk) {
    struct {
        const char* nummer;
        char jaar;
        int code;
        const char* kenmerk;
    } gevallen[] = {
        {"123456782B01", '1', 21, "4123 4567 8110 1210"},
        {"123456782B01", '1', 3, "1123 4567 8110 1030"},
        {"001234569B02", '0', 31, "2001 2345 6100 2310"},
        {"001234569B02", '0', 32, "9001 2345 6100 2320"},
        {"987654321B12", '1', 40, "3987 6543 2111 2400"},
        {"111222333L01", '1', 12, "7111 2223 3610 1120"},
        {"12345678B01", '1', 21, "0000 0000 0000 0000"},  // not 12 characters
        {"ABCDEFGHIB01", '1', 21, "0000 0000 0000 0000"}, // letters where digits belong
    };
    // The reference is sixteen digits in groups of four; the first case gives a check digit 4, the
    // first eight digits 12345678, a digit 1, the year digit 1, the suffix 01, the code 21 and a
    // closing 0, with code 3 written as 03. A wrong length or letters among the digits give all
    // zeros.
    for (const auto& g : gevallen)
        EXPECT_EQ(MaakBetalingskenmerk(g.nummer, g.jaar, g.code), g.kenmerk) << g.nummer;
}
