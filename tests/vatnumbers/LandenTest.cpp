/*
 * Tests the country table and the VAT-number format check. ControleerBtwNummer cleans the number
 * in place and returns validity plus two message strings, which the Controleer helper bundles for
 * comparison. A case table pins exact messages and cleaned numbers per country. A reference corpus
 * file then checks, row by row, that valid numbers pass the format check and that numbers with a
 * wrong check digit are caught by BtwNummerLijktVerkeerdGetypt.
 */
#include "vatnumbers/Landen.h"
#include "vatnumbers/BtwControlecijfer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace vaxito;

namespace {
struct Uitkomst {
    bool geldig;
    std::string nummer, melding1, melding2;
};
// The number is passed by reference and rewritten. In the table, "de 123.456.789" becomes
// "DE123456789", and "xx123456789" for FR becomes "XX123456789". For the unknown code XX the input
// " ab " stays as it is, with both messages empty.
Uitkomst Controleer(const char* land, const char* nummer) {
    Uitkomst u;
    u.nummer = nummer;
    u.geldig = ControleerBtwNummer(land, u.nummer, u.melding1, u.melding2);
    return u;
}
} // namespace

// The table has 28 entries and lookups are case-sensitive. NL is not an ICP country, and "EU" is
// accepted only by LandOfEU.
TEST(Landen, TableAndCodes) {
    EXPECT_EQ(IcpLanden().size(), 28u);
    EXPECT_TRUE(LandBekend("DE"));
    EXPECT_TRUE(LandBekend("XI"));
    EXPECT_FALSE(LandBekend("NL"));
    EXPECT_FALSE(LandBekend("de"));
    EXPECT_FALSE(LandBekend("EU"));
    EXPECT_TRUE(LandOfEU("EU"));
}

// Length errors go to melding2 and start with a space, e.g. " moet 9 tekens lang zijn (is nu 11)".
// The ES case that fails produces only "Zie Help" in melding1. NL fails with both messages empty.
TEST(Landen, ControleerBtwNummer) {
    struct {
        const char *land, *in;
        bool geldig;
        const char *schoon, *melding1, *melding2;
    } gevallen[] = {
        {"DE", "de 123.456.789", false, "DE123456789", "", " moet 9 tekens lang zijn (is nu 11)"},
        {"DE", "12345678X", false, "12345678X", "", "9e teken: moet cijfer zijn"},
        {"AT", "U12345678", true, "U12345678", "", ""},
        {"AT", "X12345678", false, "X12345678", "", "1e teken: moet U zijn"},
        {"RO", "1", false, "1", "", " moet min. 2 tekens lang zijn (is nu 1)"},
        {"RO", "12", true, "12", "", ""},
        {"RO", "12345", true, "12345", "", ""},
        {"RO", "12345678901", false, "12345678901", "",
         " moet max. 10 tekens lang zijn (is nu 11)"},
        {"ES", "12345678Z", true, "12345678Z", "", ""},
        {"ES", "123456789", false, "123456789", "Zie Help", ""},
        {"SE", "123456789010", false, "123456789010", "", "12e teken: >0"},
        {"GB", "GD123", true, "GD123", "", ""},
        {"GB", "123456789", true, "123456789", "", ""},
        {"GB", "123456789012", true, "123456789012", "", ""},
        {"GB", "1234567890", false, "1234567890", "", " moet 9/12/5 tekens lang zijn (is nu 10)"},
        {"IE", "1234567A", true, "1234567A", "", ""},
        {"IE", "1+34567A", true, "1+34567A", "", ""},
        {"IE", "1234567", false, "1234567", "", " moet 8/9 tekens lang zijn (is nu 7)"},
        {"CY", "12345678A", true, "12345678A", "", ""},
        {"CY", "123456789", false, "123456789", "", "9e teken: moet letter zijn"},
        {"SI", "01234567", false, "01234567", "", "1e teken: >0"},
        {"FR", "xx123456789", true, "XX123456789", "", ""},
        {"EU", "372123456", true, "372123456", "", ""},
        {"EU", "528123456", true, "528123456", "", ""},
        {"EU", "999123456", false, "999123456", "", "999 is geen ISO-3166 cijfercode EU-land"},
        {"EU", "37212345", false, "37212345", "", " moet 9 tekens lang zijn (is nu 8)"},
        {"EU", "37212345X", false, "37212345X", "", "9e teken: moet cijfer zijn"},
        {"NL", "123456782B01", false, "123456782B01", "", ""},
        {"XX", " ab ", false, " ab ", "", ""},
        {"DK", "", false, "", "", " moet 8 tekens lang zijn (is nu 0)"},
    };
    // Each message names the country and the input, so a failing row can be identified.
    for (const auto& g : gevallen) {
        const Uitkomst u = Controleer(g.land, g.in);
        EXPECT_EQ(u.geldig, g.geldig) << g.land << " " << g.in;
        EXPECT_EQ(u.nummer, g.schoon) << g.land << " " << g.in;
        EXPECT_EQ(u.melding1, g.melding1) << g.land << " " << g.in;
        EXPECT_EQ(u.melding2, g.melding2) << g.land << " " << g.in;
    }
}

// Every number of the reference corpus: the format check accepts every valid number of its
// country, and the check-digit test flags the ones whose check digit is wrong.
TEST(Landen, ReferenceCorpus) {
    // The corpus folder comes from the VAXITO_TESTDATA build macro; the test stops here if the
    // file is missing.
    std::ifstream in(std::string(VAXITO_TESTDATA) + "/vies/vat-examples.tsv");
    ASSERT_TRUE(in) << "vat-examples.tsv not found";
    std::string regel;
    // The first line is a header and is skipped.
    std::getline(in, regel);
    int geldige = 0, checksumFouten = 0, gevonden = 0;
    while (std::getline(in, regel)) {
        std::stringstream s(regel);
        std::string land, nummer, geldig, bron, ruw, opmerking;
        // Six tab-separated columns; a row with fewer leaves the later fields empty.
        std::getline(s, land, '\t');
        std::getline(s, nummer, '\t');
        std::getline(s, geldig, '\t');
        std::getline(s, bron, '\t');
        std::getline(s, ruw, '\t');
        std::getline(s, opmerking, '\t');
        if (land == "NL") continue; // Dutch numbers are not ICP customers
        // The corpus writes the country prefix; the statement stores the number without it.
        const std::string voorvoegsel = land == "EL" ? "EL" : land;
        // Strips two characters when the number starts with its country code, e.g. "DE123456789"
        // becomes "123456789".
        std::string zonder = nummer.rfind(voorvoegsel, 0) == 0 ? nummer.substr(2) : nummer;
        std::string m1, m2;
        const bool formaat = ControleerBtwNummer(land, zonder, m1, m2);
        // Valid numbers whose form the statement's format table does not list: Romanian personal
        // numbers (13 digits) and Northern Irish government numbers written with 11 characters.
        const bool buitenTabel =
            (land == "RO" && zonder.size() == 13) || (land == "XI" && zonder.size() == 11);
        // Numbers outside the table must be rejected by the format check, and they are not
        // counted.
        if (geldig == "yes" && buitenTabel) {
            EXPECT_FALSE(formaat) << land << " " << nummer;
        } else if (geldig == "yes") {
            ++geldige;
            EXPECT_TRUE(formaat) << land << " " << nummer << " " << m1 << m2;
            EXPECT_FALSE(BtwNummerLijktVerkeerdGetypt(land, zonder)) << land << " " << nummer;
        } else if (opmerking.rfind("InvalidChecksum", 0) == 0 && formaat) {
            ++checksumFouten;
            if (BtwNummerLijktVerkeerdGetypt(land, zonder))
                ++gevonden;
            else
                ADD_FAILURE() << "not flagged: " << land << " " << nummer << " " << opmerking;
        }
    }
    // Lower bounds ensure the corpus was really read and not just an empty or short file.
    EXPECT_GT(geldige, 500);
    EXPECT_GT(checksumFouten, 50);
    // Every checksum error that passed the format check must have been flagged.
    EXPECT_EQ(gevonden, checksumFouten);
}
