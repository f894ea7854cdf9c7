/*
 * Builds the SOAP request envelopes for checkVat and checkVatApprox, and reads the service's
 * answers into a TSoapResult. Requests go through Envelop, which serialises a pugixml tree with
 * the soapenv and urn prefixes declared on the envelope and converts each field from Windows-1252
 * to UTF-8. Answers are matched by namespace URI plus local name (Is, Kind), so whatever prefix
 * the service chooses is accepted; fault children are matched by local name alone. Returned texts
 * are converted back to Windows-1252, and names, addresses and dates are tidied by the helpers at
 * the end, which LeesViesAntwoord also uses.
 */
#include "vies/ViesSoap.h"

#include "foundation/Cp1252.h"
#include "foundation/Teksten.h"

#include <pugixml.hpp>

#include <sstream>
#include <vector>

namespace vaxito {
namespace {

// Strips the prefix, so "soap:Body" gives "Body"; a name without a colon comes back unchanged.
std::string_view LokaleNaam(std::string_view naam) {
    const auto p = naam.find(':');
    return p == std::string_view::npos ? naam : naam.substr(p + 1);
}

// The namespace of an element: the declaration of its prefix (or the default) on the element or
// the nearest ancestor that has one.
std::string Naamruimte(pugi::xml_node n) {
    const std::string_view naam = n.name();
    const auto p = naam.find(':');
    // An unprefixed name looks for the default declaration "xmlns"; "env:Body" looks for
    // "xmlns:env".
    const std::string attr =
        p == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(naam.substr(0, p));
    // Walks upward from the element itself, so the closest declaration wins over one further out;
    // with no declaration anywhere the result is an empty string.
    for (pugi::xml_node k = n; k; k = k.parent())
        if (pugi::xml_attribute a = k.attribute(attr.c_str())) return a.value();
    return {};
}

// Text, comment and other non-element nodes never match, whatever their name.
bool Is(pugi::xml_node n, std::string_view naamruimte, std::string_view lokaal) {
    return n.type() == pugi::node_element && LokaleNaam(n.name()) == lokaal &&
           Naamruimte(n) == naamruimte;
}

// Searches only direct children and returns the first match; when nothing matches it returns a
// null node, which tests false and whose text reads as empty.
pugi::xml_node Kind(pugi::xml_node n, std::string_view naamruimte, std::string_view lokaal) {
    for (pugi::xml_node k : n.children())
        if (Is(k, naamruimte, lokaal)) return k;
    return {};
}

// Fault children are unqualified; some services qualify them anyway, so only the local name
// counts here.
pugi::xml_node KindLokaal(pugi::xml_node n, std::string_view lokaal) {
    for (pugi::xml_node k : n.children())
        if (k.type() == pugi::node_element && LokaleNaam(k.name()) == lokaal) return k;
    return {};
}

// A missing field, or a null answer node, reads as an empty string.
std::string Tekst(pugi::xml_node antwoord, std::string_view veld) {
    return Utf8NaarCp1252(Kind(antwoord, kViesNaamruimte, veld).text().get());
}

// The declaration is written once, here, at the very start; the document itself has none.
std::string Envelop(const char* operatie,
                    const std::vector<std::pair<const char*, std::string>>& velden) {
    pugi::xml_document doc;
    auto env = doc.append_child("soapenv:Envelope");
    env.append_attribute("xmlns:soapenv") = kSoapNaamruimte.c_str();
    env.append_attribute("xmlns:urn") = kViesNaamruimte.c_str();
    env.append_child("soapenv:Header");
    // The operation and field names already carry the "urn" prefix (for example "urn:checkVat"),
    // which the xmlns:urn attribute above binds to the VIES namespace.
    auto op = env.append_child("soapenv:Body").append_child(operatie);
    for (const auto& [naam, waarde] : velden)
        op.append_child(naam).text().set(Cp1252NaarUtf8(waarde).c_str());
    std::ostringstream uit;
    // Control characters other than TAB, LF and CR have no place in an XML 1.0 document, not
    // even as character references: they are left out rather than make the request unreadable.
    doc.save(uit, "  ",
             pugi::format_default | pugi::format_no_declaration | pugi::format_skip_control_chars,
             pugi::encoding_utf8);
    // Prepended as plain text because the saved tree carries no declaration; the encoding it names
    // matches the encoding_utf8 used for saving.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + uit.str();
}

} // namespace

std::string CheckVatVerzoek(std::string_view land, std::string_view nummer) {
    // The element order follows the vector: countryCode first, then vatNumber.
    return Envelop("urn:checkVat", {{"urn:countryCode", std::string(land)},
                                    {"urn:vatNumber", std::string(nummer)}});
}

std::string CheckVatApproxVerzoek(std::string_view land, std::string_view nummer,
                                  std::string_view naam, std::string_view plaats) {
    std::vector<std::pair<const char*, std::string>> velden = {
        {"urn:countryCode", std::string(land)}, {"urn:vatNumber", std::string(nummer)}};
    // The schema fixes the order: traderName comes before traderCity.
    if (land == "ES" || land == "DE") {
        // An empty name or city is left out rather than sent as an empty element; for any other
        // country, for example "NL", only countryCode and vatNumber are sent.
        if (!naam.empty()) velden.emplace_back("urn:traderName", std::string(naam));
        if (!plaats.empty()) velden.emplace_back("urn:traderCity", std::string(plaats));
    }
    return Envelop("urn:checkVatApprox", velden);
}

SoapUitkomst LeesViesAntwoord(std::string_view xml, bool approx, TSoapResult& result) {
    // Clearing first means fields from an earlier answer never survive into an Onleesbaar or Fout
    // result.
    result = TSoapResult{};
    pugi::xml_document doc;
    const auto gelezen =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto);
    const pugi::xml_node env = doc.document_element();
    // Looked up before the check below: after a failed parse env is a null node, and Kind on it
    // simply yields a null body.
    const pugi::xml_node body = Kind(env, kSoapNaamruimte, "Body");
    if (!gelezen || !Is(env, kSoapNaamruimte, "Envelope") || !body) {
        result.faultText = "Het antwoord van de VIES-service is geen SOAP-bericht.";
        return SoapUitkomst::Onleesbaar;
    }
    // A fault is checked before the response element, so a body that holds a fault gives Fout even
    // if it also holds a response.
    if (const pugi::xml_node fout = Kind(body, kSoapNaamruimte, "Fault")) {
        result.faultFlag = true;
        // faultCode holds the trimmed faultstring; faultText repeats it, or takes the faultcode
        // text when the faultstring is empty or blank.
        result.faultCode = Trim(Utf8NaarCp1252(KindLokaal(fout, "faultstring").text().get()));
        result.faultText = result.faultCode.empty()
                               ? Utf8NaarCp1252(KindLokaal(fout, "faultcode").text().get())
                               : result.faultCode;
        return SoapUitkomst::Fout;
    }
    const pugi::xml_node antwoord =
        Kind(body, kViesNaamruimte, approx ? "checkVatApproxResponse" : "checkVatResponse");
    const std::string geldig = Trim(Tekst(antwoord, "valid"));
    // Both xs:boolean spellings are accepted; anything else, including an absent valid element, is
    // Onleesbaar.
    if (!antwoord || (geldig != "true" && geldig != "false" && geldig != "1" && geldig != "0")) {
        result.faultText = "Het antwoord van de VIES-service is onvolledig.";
        return SoapUitkomst::Onleesbaar;
    }
    result.valid = geldig == "true" || geldig == "1";
    // An invalid number leaves every other field of the result empty.
    if (!result.valid) return SoapUitkomst::Antwoord;
    result.countryCode = Tekst(antwoord, "countryCode");
    result.vatNumber = Tekst(antwoord, "vatNumber");
    result.requestDate = SoapDatumNaarTekst(Tekst(antwoord, "requestDate"));
    if (!approx) {
        // checkVat returns the name and address directly; each is flattened to one line.
        result.name = SchoonViesTekst(Tekst(antwoord, "name"));
        result.address = SchoonViesTekst(Tekst(antwoord, "address"));
        return SoapUitkomst::Antwoord;
    }
    result.requestIdentifier = Tekst(antwoord, "requestIdentifier");
    result.name = SchoonViesTekst(Tekst(antwoord, "traderName"));
    // traderCity is the starting address; every country but Spain replaces it with traderAddress.
    result.address = SchoonViesTekst(Tekst(antwoord, "traderCity"));
    // Spain answers with the city and the match codes of the name and city that were sent.
    if (result.countryCode != "ES") {
        result.address = SchoonViesTekst(Tekst(antwoord, "traderAddress"));
    } else {
        // Match code "2" prefixes the returned value: a name "ABC SL" with code 2 becomes
        // "INVALID: ABC SL".
        if (Trim(Tekst(antwoord, "traderNameMatch")) == "2")
            result.name = "INVALID: " + result.name;
        if (Trim(Tekst(antwoord, "traderCityMatch")) == "2")
            result.address = "INVALID: " + result.address;
    }
    return SoapUitkomst::Antwoord;
}

std::string SchoonViesTekst(std::string_view tekst) {
    std::string uit;
    uit.reserve(tekst.size());
    for (char c : tekst) {
        if (c == '\n') c = ' ';
        if (c == '?' && !uit.empty() && uit.back() == '?') continue;
        uit += c;
    }
    return Trim(uit);
}

std::string ViesDatumTekst(std::string_view datum) {
    if (datum.empty()) return {};
    // Widths of the first three parts; any fourth or later part keeps its digits without padding.
    static constexpr int kBreedte[3] = {2, 2, 4};
    std::vector<std::string> delen;
    SplitsOpTeken(datum, '-', delen);
    std::string uit;
    for (std::size_t i = 0; i < delen.size(); ++i) {
        if (i > 0) uit += '-';
        const std::string cijfers = AlleenCijfers(delen[i]);
        // With the widths above, "7-1-2024" gives "07-01-2024".
        uit += i < 3 ? VulLinks(cijfers, '0', kBreedte[i]) : cijfers;
    }
    return uit;
}

std::string SoapDatumNaarTekst(std::string_view datum) {
    const std::string d = Trim(datum);
    // At least "yyyy-mm-dd" is needed; anything after the tenth character, such as an offset, is
    // ignored, while "2024-1-7" fails the dash positions and gives empty.
    if (d.size() < 10 || d[4] != '-' || d[7] != '-') return {};
    const std::string jaar = d.substr(0, 4), maand = d.substr(5, 2), dag = d.substr(8, 2);
    // Only digits are checked, so a month of "13" still passes.
    if (!IsCijfers(jaar) || !IsCijfers(maand) || !IsCijfers(dag)) return {};
    return dag + "-" + maand + "-" + jaar;
}

} // namespace vaxito
