#include "vies/ViesSoap.h"
#include "vies/NepVies.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace vaxito;
using test::ViesVoorbeeld;

namespace {

struct AntwoordGeval {
    const char* bestand;
    bool approx;
    SoapUitkomst uitkomst;
    bool geldig;
    const char* naam;
    const char* adres;
    const char* datum;
    const char* kenmerk;
    const char* foutCode;
};

// The texts of the children of the operation element, by local name, whatever the prefixes.
std::vector<std::pair<std::string, std::string>> Velden(const std::string& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str()));
    std::vector<std::pair<std::string, std::string>> uit;
    const auto body = doc.document_element().find_child(
        [](pugi::xml_node n) { return std::string_view(n.name()).ends_with("Body"); });
    for (pugi::xml_node n : body.first_child().children()) {
        std::string naam = n.name();
        naam = naam.substr(naam.find(':') + 1);
        uit.emplace_back(naam, n.text().get());
    }
    return uit;
}

} // namespace

TEST(ViesSoap, AnswersAreReadByNamespace) {
    const AntwoordGeval gevallen[] = {
        {"checkVat-response-valid.xml", false, SoapUitkomst::Antwoord, true, "SA ELECTRABEL",
         "Boulevard Simon Bolivar 36 1000 Bruxelles", "07-01-2024", "", ""},
        // Nothing else is taken from an invalid answer, so its "---" name stays out.
        {"checkVat-response-invalid.xml", false, SoapUitkomst::Antwoord, false, "", "", "", "", ""},
        {"checkVatApprox-response-valid.xml", true, SoapUitkomst::Antwoord, true, "GITHUB B.V.",
         "VIJZELSTRAAT 00068 1017HL AMSTERDAM", "25-08-2018", "WAPIAAAAWVymNggi", ""},
        // Spain: the city instead of the address, marked when the city sent did not match.
        {"checkVatApprox-response-valid-with-match.xml", true, SoapUitkomst::Antwoord, true,
         "Rodrisa Automoviles", "INVALID: Madrid", "12-01-2023", "", ""},
        {"checkVatApprox-response-invalid.xml", true, SoapUitkomst::Antwoord, false, "", "", "", "",
         ""},
        {"fault-INVALID_INPUT.xml", true, SoapUitkomst::Fout, false, "", "", "", "",
         "INVALID_INPUT"},
        {"fault-MS_MAX_CONCURRENT_REQ.xml", false, SoapUitkomst::Fout, false, "", "", "", "",
         "MS_MAX_CONCURRENT_REQ"},
        {"fault-legacy-soap-prefix.xml", false, SoapUitkomst::Fout, false, "", "", "", "",
         "MS_UNAVAILABLE"},
        {"fout-502.html", false, SoapUitkomst::Onleesbaar, false, "", "", "", "", ""},
        // A field behind an undeclared prefix is in no namespace, so not the service's.
        {"checkVatApprox-response-unbound-prefix.xml", true, SoapUitkomst::Onleesbaar, false, "",
         "", "", "", ""},
        // The plain check's answer where the approximate one was asked is not an answer.
        {"checkVat-response-valid.xml", true, SoapUitkomst::Onleesbaar, false, "", "", "", "", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.bestand);
        TSoapResult r;
        r.name = "oud";
        ASSERT_EQ(LeesViesAntwoord(ViesVoorbeeld(g.bestand), g.approx, r), g.uitkomst);
        EXPECT_EQ(r.valid, g.geldig);
        EXPECT_EQ(r.name, g.naam);
        EXPECT_EQ(r.address, g.adres);
        EXPECT_EQ(r.requestDate, g.datum);
        EXPECT_EQ(r.requestIdentifier, g.kenmerk);
        EXPECT_EQ(r.faultCode, g.foutCode);
        EXPECT_EQ(r.faultFlag, g.uitkomst == SoapUitkomst::Fout);
        if (g.uitkomst == SoapUitkomst::Fout) {
            EXPECT_EQ(r.faultText, g.foutCode);
        }
    }
}

TEST(ViesSoap, OddButWellFormedAnswers) {
    TSoapResult r;
    // The names are in the service's namespace, not behind a particular prefix.
    const std::string anderePrefix =
        "<a:Envelope xmlns:a=\"http://schemas.xmlsoap.org/soap/envelope/\"><a:Body>"
        "<checkVatResponse xmlns=\"urn:ec.europa.eu:taxud:vies:services:checkVat:types\">"
        "<countryCode>DE</countryCode><vatNumber>1</vatNumber><requestDate>2021-10-15</requestDate>"
        "<valid>true</valid><name>M\xC3\xBCller \xE2\x98\x83\xE2\x98\x83 GmbH</name>"
        "<address>\nA\r\nB\n</address></checkVatResponse></a:Body></a:Envelope>";
    ASSERT_EQ(LeesViesAntwoord(anderePrefix, false, r), SoapUitkomst::Antwoord);
    EXPECT_EQ(r.name, "M\xFCller ? GmbH"); // UTF-8 to Windows-1252; one "?" for the run
    EXPECT_EQ(r.address, "A B");
    EXPECT_EQ(r.requestDate, "15-10-2021");
    // The right local names in a foreign namespace are not the service's answer.
    std::string vreemd = anderePrefix;
    vreemd.replace(vreemd.find("urn:ec.europa.eu"), 3, "urx");
    EXPECT_EQ(LeesViesAntwoord(vreemd, false, r), SoapUitkomst::Onleesbaar);
    EXPECT_EQ(r.faultText, "Het antwoord van de VIES-service is onvolledig.");
    EXPECT_EQ(LeesViesAntwoord("", false, r), SoapUitkomst::Onleesbaar);
    EXPECT_EQ(r.faultText, "Het antwoord van de VIES-service is geen SOAP-bericht.");
    EXPECT_EQ(LeesViesAntwoord("\x01\xFFgarbage<<", false, r), SoapUitkomst::Onleesbaar);
    // Spain's name mismatch.
    std::string spanje = ViesVoorbeeld("checkVatApprox-response-valid-with-match.xml");
    spanje.replace(spanje.find("<ns2:traderNameMatch>1"), 22, "<ns2:traderNameMatch>2");
    ASSERT_EQ(LeesViesAntwoord(spanje, true, r), SoapUitkomst::Antwoord);
    EXPECT_EQ(r.name, "INVALID: Rodrisa Automoviles");
}

TEST(ViesSoap, RequestsCarryTheServiceFields) {
    EXPECT_EQ(Velden(CheckVatVerzoek("NL", "004495445B01")),
              Velden(ViesVoorbeeld("checkVat-request.xml")));
    // Name and city for Spain and Germany only; street and postcode are never sent.
    auto velden = Velden(CheckVatApproxVerzoek("ES", "B83891812", "Rodrisa Automoviles", "Madrid"));
    const decltype(velden) spanje = {{"countryCode", "ES"},
                                     {"vatNumber", "B83891812"},
                                     {"traderName", "Rodrisa Automoviles"},
                                     {"traderCity", "Madrid"}};
    EXPECT_EQ(velden, spanje);
    EXPECT_EQ(Velden(CheckVatApproxVerzoek("NL", "854265259B01", "GitHub", "Amsterdam")).size(),
              2u);
    // Windows-1252 in, UTF-8 out, and markup in a name stays text.
    const std::string duits = CheckVatApproxVerzoek("DE", "113866163", "A&B <GmbH>", "M\xFCnster");
    EXPECT_NE(duits.find("<urn:traderName>A&amp;B &lt;GmbH&gt;</urn:traderName>"),
              std::string::npos);
    EXPECT_NE(duits.find("<urn:traderCity>M\xC3\xBCnster</urn:traderCity>"), std::string::npos);
    EXPECT_NE(duits.find("xmlns:urn=\"urn:ec.europa.eu:taxud:vies:services:checkVat:types\""),
              std::string::npos);
    EXPECT_EQ(Velden(CheckVatApproxVerzoek("DE", "113866163", "", "")).size(), 2u);
}

// The header lines the client sends with every request.
const std::string kKop = "POST /taxation_customs/vies/services/checkVatService HTTP/1.1\r\n"
                         "Host: 127.0.0.1\r\nContent-Type: text/xml; charset=UTF-8\r\n"
                         "SOAPAction: \"\"";

// What the client sends, a strict server takes: one declaration at the very start, every name in
// its namespace, the fields in the schema's order, and only characters XML can carry.
TEST(ViesSoap, RequestsAreWellFormedSoap) {
    const std::string verzoeken[] = {
        CheckVatVerzoek("NL", "004495445B01"),
        CheckVatApproxVerzoek("DE", "113866163", "A&B <GmbH> \"]]>\" \x80\x81", "M\xFCnster"),
        CheckVatApproxVerzoek("ES", "B83891812", "Naam\x01\x1B\tmet\x7F\x0Bstuurtekens", "\x02"),
        CheckVatApproxVerzoek("IT", "", "", ""),
    };
    for (const std::string& v : verzoeken) {
        SCOPED_TRACE(v);
        EXPECT_EQ(test::WeigerReden(kKop, v), "");
        EXPECT_EQ(v.rfind("<?xml", 0), 0u);
        EXPECT_EQ(v.find("<?xml", 1), std::string::npos);
    }
    // Control characters are left out; the rest of the text stays.
    EXPECT_NE(verzoeken[2].find("<urn:traderName>Naam\tmet\x7Fstuurtekens</urn:traderName>"),
              std::string::npos);
}

// The fake service refuses what a strict SOAP server refuses, so a malformed request can never
// pass a test.
TEST(ViesSoap, TheFakeServiceIsStrict) {
    const std::string goed = ViesVoorbeeld("checkVat-request.xml");
    ASSERT_EQ(test::WeigerReden(kKop, goed), "");
    ASSERT_EQ(test::WeigerReden(kKop, ViesVoorbeeld("checkVatApprox-request-with-trader.xml")), "");
    auto vervang = [&](const std::string& wat, const std::string& door) {
        std::string s = goed;
        const auto p = s.find(wat);
        EXPECT_NE(p, std::string::npos) << wat;
        return s.replace(p, wat.size(), door);
    };
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const std::pair<const char*, std::string> slecht[] = {
        {"two declarations", decl + "\n" + goed},
        {"white space before the declaration", "\n" + goed},
        {"a declaration of another encoding", vervang("UTF-8", "ISO-8859-1")},
        {"a second root", goed + "<x/>"},
        {"text after the root", goed + "tekst"},
        {"a processing instruction", vervang("<soapenv:Header/>", "<?pi x?><soapenv:Header/>")},
        {"a document type", vervang("\n<soapenv:Envelope", "<!DOCTYPE x []><soapenv:Envelope")},
        {"an unbound prefix", vervang("<urn:vatNumber>004495445B01</urn:vatNumber>",
                                      "<vat:vatNumber>004495445B01</vat:vatNumber>")},
        {"a character XML cannot carry", vervang("004495445B01", "004495445B01&#1;")},
        {"an unknown entity", vervang("004495445B01", "&nbsp;004495445B01")},
        {"the SOAP 1.2 envelope", vervang("http://schemas.xmlsoap.org/soap/envelope/",
                                          "http://www.w3.org/2003/05/soap-envelope")},
        {"the operation outside the types namespace", vervang(":checkVat:types\"", ":checkVat\"")},
        {"fields out of order", vervang("<urn:countryCode>NL</urn:countryCode>\n      "
                                        "<urn:vatNumber>004495445B01</urn:vatNumber>",
                                        "<urn:vatNumber>004495445B01</urn:vatNumber>"
                                        "<urn:countryCode>NL</urn:countryCode>")},
        {"a field twice",
         vervang("</urn:checkVat>", "<urn:vatNumber>1</urn:vatNumber></urn:checkVat>")},
        {"no Body", decl + "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                           "<e:Header/></e:Envelope>"},
    };
    for (const auto& [naam, inhoud] : slecht) {
        SCOPED_TRACE(naam);
        EXPECT_NE(test::WeigerReden(kKop, inhoud), "");
    }
    std::string kop = kKop;
    EXPECT_NE(test::WeigerReden(kop.replace(kop.find("text/xml"), 8, "application/soap+xml"), goed),
              "");
    EXPECT_NE(test::WeigerReden(kKop.substr(0, kKop.find("\r\nSOAPAction")), goed), "");
}

TEST(ViesSoap, CleaningAndDates) {
    EXPECT_EQ(SchoonViesTekst("a\nb??c???\n"), "a b?c?");
    EXPECT_EQ(SchoonViesTekst("---"), "---");
    EXPECT_EQ(SchoonViesTekst(""), "");
    EXPECT_EQ(ViesDatumTekst("7-1-2024"), "07-01-2024");
    EXPECT_EQ(ViesDatumTekst("07-01-2024"), "07-01-2024");
    EXPECT_EQ(ViesDatumTekst("7a-1-24"), "07-01-0024");
    EXPECT_EQ(ViesDatumTekst(""), "");
    EXPECT_EQ(SoapDatumNaarTekst("2024-04-09+02:00"), "09-04-2024");
    EXPECT_EQ(SoapDatumNaarTekst("2024-04-09Z"), "09-04-2024");
    EXPECT_EQ(SoapDatumNaarTekst("gisteren"), "");
}
