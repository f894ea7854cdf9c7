/*
 * Tests LeesProxyPoort, which turns port text into a whole number or an error text. On success it
 * sets the port, allowing blanks around the digits. On failure it leaves the port as it was and
 * reports the text in quotes.
 */
#include "settings/ProxyPoort.h"

#include <gtest/gtest.h>

using namespace vaxito;

TEST(ProxyPoort, AlleenEenGeheelGetalWordtOpgeslagen) {
    struct Geval {
        const char* tekst;
        bool goed;
        int poort;
        const char* fout;
    } gevallen[] = {
        {"8080", true, 8080, ""},
        {" 3128 ", true, 3128, ""},
        {"", false, 0, "'' is geen geldig geheel getal"},
        {"80a", false, 0, "'80a' is geen geldig geheel getal"},
        {"99999999999", false, 0, "'99999999999' is geen geldig geheel getal"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        // Starting at -1 shows that a failed parse leaves the port untouched.
        int poort = -1;
        std::string fout;
        EXPECT_EQ(LeesProxyPoort(g.tekst, poort, fout), g.goed);
        if (g.goed)
            EXPECT_EQ(poort, g.poort);
        else
            EXPECT_EQ(poort, -1);
        EXPECT_EQ(fout, g.fout);
    }
}
