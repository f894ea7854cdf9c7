// The support mail: the facts in their order, a link that mail programs take whole, and a body
// cut at a line break before 2000 characters.

#include "framework/HelpdeskMail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vaxito;

TEST(HelpdeskMail, RegelsNoemenDeFeitenEnDeFoutenlogRegelVoorRegel) {
    HelpdeskGegevens g;
    g.programma = "Vaxito2021 1.0.0";
    g.systeem = "Linux 6.1";
    g.opslaggebied = "/data/klanten";
    g.module = {"ECM versie: 13.1"};
    g.moduleMap = "/data/ecm";
    g.extra = {"Bestand: klant.O21a"};
    g.foutenlog = "14-12-2026 09:00\r\nFout in CalcICP:\r\n\r\n";
    const auto r = HelpdeskRegels(g);
    ASSERT_GE(r.size(), 14u);
    EXPECT_EQ(r[0], std::string(43, '='));
    EXPECT_EQ(r[2], "Applicatie: Vaxito2021 1.0.0");
    EXPECT_EQ(r[3], "Systeem: Linux 6.1");
    EXPECT_EQ(r[7], "Opslaggebied: /data/klanten");
    EXPECT_EQ(r[8], "ECM versie: 13.1");
    EXPECT_EQ(r[9], "Opslaggebied gegevens ZOZ: /data/ecm");
    EXPECT_EQ(r[10], "Bestand: klant.O21a");
    EXPECT_EQ(r[12], "FOUTMELDINGEN");
    EXPECT_EQ(r[13], "14-12-2026 09:00");
    EXPECT_EQ(r[14], "Fout in CalcICP:");
}

TEST(HelpdeskMail, LinkCodeertAllesBehalveHetAdres) {
    const std::string link =
        HelpdeskMailLink("support@voorbeeld.nl", "Vaxito2021Solo 1.0.0", {"a & b", "c=d?é"});
    EXPECT_EQ(link, "mailto:support@voorbeeld.nl?subject=Vaxito2021Solo%201.0.0"
                    "&body=a%20%26%20b%0D%0Ac%3Dd%3F%C3%A9");
}

TEST(HelpdeskMail, LangeBerichtenWordenBijEenRegeleindeAfgekapt) {
    // Lines of 100 characters: 18 whole lines and their breaks stay under 2000 characters.
    std::vector<std::string> regels(40, std::string(100, 'x'));
    const std::string link = HelpdeskMailLink("a@b.nl", "s", regels);
    const std::string body = link.substr(link.find("&body=") + 6);
    EXPECT_LT(body.size(), 2000u);
    EXPECT_EQ(body.size(), 18 * 100 + 17 * 6u);
    EXPECT_EQ(body.substr(body.size() - 100), std::string(100, 'x'));
    // A message that fits is not cut.
    const std::string kort = HelpdeskMailLink("a@b.nl", "s", {"een", "twee"});
    EXPECT_EQ(kort.substr(kort.find("&body=") + 6), "een%0D%0Atwee");
}
