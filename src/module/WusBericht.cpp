/*
 * Builds the text of the requests to the delivery and status services and reads the answers.
 * Requests are assembled by string concatenation: each body function escapes every value with
 * XmlTekst, and Envelop wraps a body in the SOAP header with the addressing elements, the
 * certificate token and a timestamp, each carrying the wsu:Id the signing step refers to. Answers
 * are parsed with pugixml. Each reader first looks for a fault, then finds the element it expects
 * by local name only, so any namespace prefix the gateway uses is accepted. Base64, identifier and
 * time helpers serve both directions.
 */
#include "module/WusBericht.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace vaxito::module {

namespace {

// Prefix of every status operation's action; StatusActie appends the operation name and "Request".
const std::string kStatusBasis =
    "http://logius.nl/digipoort/wus/2.0/statusinformatieservice/1.2/StatusinformatieService/";

// Local name of an element, without its prefix.
std::string_view Lokaal(const pugi::xml_node& n) {
    // Strips everything up to the first colon, so "soap:Fault" and "Fault" both give "Fault"; a
    // name without a colon is returned whole.
    std::string_view naam = n.name();
    const auto dubbelepunt = naam.find(':');
    return dubbelepunt == std::string_view::npos ? naam : naam.substr(dubbelepunt + 1);
}

// Looks only at direct children, unlike Zoek, and returns a null node when none matches.
pugi::xml_node Kind(const pugi::xml_node& n, std::string_view naam) {
    for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling())
        if (k.type() == pugi::node_element && Lokaal(k) == naam) return k;
    return {};
}

// The first element with this local name anywhere below n.
pugi::xml_node Zoek(const pugi::xml_node& n, std::string_view naam) {
    // Depth first in document order: a child's own subtree is searched before its next sibling, so
    // the first match in the text wins.
    for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling()) {
        if (k.type() != pugi::node_element) continue;
        if (Lokaal(k) == naam) return k;
        if (pugi::xml_node d = Zoek(k, naam)) return d;
    }
    return {};
}

// Gives an empty string both when the child is missing and when it is empty; callers cannot tell
// these apart.
std::string Tekst(const pugi::xml_node& n, std::string_view naam) {
    const pugi::xml_node k = Kind(n, naam);
    return k ? std::string(k.text().get()) : std::string();
}

// On failure only reden is set, and it carries pugixml's description of the parse error.
bool Lees(std::string_view xml, pugi::xml_document& doc, std::string& reden) {
    // No DOCTYPE is processed; entities other than the predefined ones stay unresolved.
    const auto r =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default & ~pugi::parse_doctype);
    if (!r) {
        reden = std::string("Het antwoord van Digipoort is geen XML (") + r.description() + ").";
        return false;
    }
    return true;
}

// Reads the code and description of a fault or status error element; missing children give empty
// strings.
Fout LeesFoutType(const pugi::xml_node& n) {
    return {Tekst(n, "foutcode"), Tekst(n, "foutbeschrijving")};
}

// Returns with aanwezig false when the answer has no Fault element anywhere, which is how the
// readers decide there was no fault.
SoapFout FoutUit(const pugi::xml_document& doc) {
    SoapFout f;
    const pugi::xml_node fault = Zoek(doc, "Fault");
    if (!fault) return f;
    f.aanwezig = true;
    // The interface's own fault element inside detail carries the code and its description.
    for (const char* naam : {"aanleverFault", "statusinformatieFault"})
        if (pugi::xml_node e = Zoek(fault, naam)) {
            f.fout = LeesFoutType(e);
            return f;
        }
    // A plain SOAP 1.1 fault, with faultcode and faultstring as direct children of Fault.
    f.fout = {Tekst(fault, "faultcode"), Tekst(fault, "faultstring")};
    return f;
}

// The status fields are direct children of n; statusFoutcode is optional, and without it fout
// stays empty.
StatusResultaat LeesStatus(const pugi::xml_node& n) {
    StatusResultaat s;
    s.kenmerk = Tekst(n, "kenmerk");
    s.code = Tekst(n, "statuscode");
    s.tijdstempel = Tekst(n, "tijdstempelStatus");
    s.omschrijving = Tekst(n, "statusomschrijving");
    if (pugi::xml_node f = Kind(n, "statusFoutcode")) s.fout = LeesFoutType(f);
    s.details = Tekst(n, "statusdetails");
    return s;
}

// The element name is placed as given, not escaped; only the number and type are escaped.
std::string IdentiteitXml(const char* element, const Identiteit& i) {
    return std::string("<") + element + "><nummer>" + XmlTekst(i.nummer) + "</nummer><type>" +
           XmlTekst(i.type) + "</type></" + element + ">";
}

// An empty address leaves the element out altogether, so the request then carries no
// autorisatieAdres.
std::string AutorisatieXml(const std::string& adres) {
    return adres.empty() ? std::string()
                         : "<autorisatieAdres>" + XmlTekst(adres) + "</autorisatieAdres>";
}

} // namespace

// For example "getProcessen" gives the base followed by "getProcessenRequest".
std::string StatusActie(const std::string& operatie) {
    return kStatusBasis + operatie + "Request";
}

// Escaping all five characters lets the result stand both as element text and inside a double- or
// single-quoted attribute; every other byte, UTF-8 included, is copied unchanged.
std::string XmlTekst(std::string_view tekst) {
    std::string uit;
    uit.reserve(tekst.size());
    for (const char c : tekst) {
        switch (c) {
        case '&':
            uit += "&amp;";
            break;
        case '<':
            uit += "&lt;";
            break;
        case '>':
            uit += "&gt;";
            break;
        case '"':
            uit += "&quot;";
            break;
        case '\'':
            uit += "&apos;";
            break;
        default:
            uit += c;
        }
    }
    return uit;
}

// Four characters per started group of three bytes: 5 bytes give 4 * ((5 + 2) / 3) = 8 characters,
// the last one a padding "=". The string is then cut to the count EVP_EncodeBlock reports.
std::string Base64(std::string_view bytes) {
    std::string uit(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(uit.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    uit.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    return uit;
}

// Line breaks, spaces and tabs are dropped first, so wrapped base64 text is accepted; what remains
// must be a multiple of four characters or the call answers false.
bool Base64Terug(std::string_view tekst, std::string& bytes) {
    std::string schoon;
    schoon.reserve(tekst.size());
    for (const char c : tekst)
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t') schoon += c;
    if (schoon.size() % 4 != 0) return false;
    bytes.assign(schoon.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                  reinterpret_cast<const unsigned char*>(schoon.data()),
                                  static_cast<int>(schoon.size()));
    if (n < 0) return false;
    std::size_t lengte = static_cast<std::size_t>(n);
    // EVP_DecodeBlock counts the padding as zero bytes.
    if (!schoon.empty() && schoon.back() == '=') --lengte;
    // Each trailing "=" removes one byte: "TQ==" decodes to 3 counted bytes and keeps 1, while
    // "TWE=" keeps 2.
    if (schoon.size() >= 2 && schoon[schoon.size() - 2] == '=') --lengte;
    bytes.resize(lengte);
    return true;
}

// Sixteen random bytes are formatted as a UUID; the fallback fills the first bytes with the
// current time and the rest with a constant.
std::string NieuwMessageId() {
    unsigned char b[16];
    if (RAND_bytes(b, sizeof b) != 1) {
        // Never reached in practice; a clock-based identifier keeps the message unique enough.
        const auto t = static_cast<unsigned long long>(std::time(nullptr));
        std::memcpy(b, &t, sizeof t);
        std::memset(b + sizeof t, 0x5a, sizeof b - sizeof t);
    }
    // Setting the version and variant bits makes a well-formed random UUID as RFC 4122 lays it
    // out; the other 122 bits stay random.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80); // variant
    // The "urn:uuid:" prefix plus 36 characters fits the 64-byte buffer.
    char tekst[64];
    std::snprintf(tekst, sizeof tekst,
                  "urn:uuid:%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12],
                  b[13], b[14], b[15]);
    return tekst;
}

// gmtime_r and the trailing "Z" give UTC whatever the machine's zone; Envelop uses this for
// Created and Expires.
std::string UtcTekst(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char tekst[32];
    std::strftime(tekst, sizeof tekst, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return tekst;
}

// Example: "2021-03-01T10:00:00.123+02:00" reads the six fields, skips the fraction ".123", finds
// an offset of +7200 seconds and yields the epoch second of 08:00 UTC.
bool LeesTijdstempel(std::string_view tekst, std::time_t& t) {
    int j = 0, mo = 0, d = 0, u = 0, mi = 0, s = 0;
    const std::string kopie(tekst);
    int gelezen = 0;
    if (std::sscanf(kopie.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &j, &mo, &d, &u, &mi, &s,
                    &gelezen) != 6)
        return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || u > 24 || mi > 59 || s > 60) return false;
    std::string_view rest = tekst.substr(static_cast<std::size_t>(gelezen));
    if (!rest.empty() && rest.front() == '.') {
        std::size_t i = 1;
        while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') ++i;
        rest.remove_prefix(i);
    }
    long verschuiving = 0;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        int zu = 0, zm = 0;
        // The offset must be exactly "+hh:mm" or "-hh:mm", six characters; "+0200" or "+02"
        // answers false.
        if (rest.size() != 6 ||
            std::sscanf(std::string(rest.substr(1)).c_str(), "%2d:%2d", &zu, &zm) != 2)
            return false;
        verschuiving = (zu * 3600L + zm * 60L) * (rest.front() == '+' ? 1 : -1);
    } else if (!rest.empty() && rest != "Z") {
        return false;
    }
    std::tm tm{};
    tm.tm_year = j - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = u;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm reads the fields as UTC; subtracting the offset turns a time east of UTC into the
    // earlier UTC moment.
    t = timegm(&tm) - verschuiving;
    return true;
}

// The capacity allows for the base64 growth of a third plus the surrounding markup; the elements
// are written in a fixed order, which the schema check in the signing step tests.
std::string AanleverBody(const AanleverVraag& v) {
    std::string b;
    b.reserve(v.inhoud.size() * 4 / 3 + 1024);
    b += "<aanleverRequest xmlns=\"" + kNsKoppelvlak + "\">";
    b += "<berichtsoort>" + XmlTekst(v.berichtsoort) + "</berichtsoort>";
    b += "<aanleverkenmerk>" + XmlTekst(v.aanleverkenmerk) + "</aanleverkenmerk>";
    b += IdentiteitXml("identiteitBelanghebbende", v.identiteit);
    b += "<rolBelanghebbende>" + XmlTekst(v.rol) + "</rolBelanghebbende>";
    b += "<berichtInhoud><mimeType>" + XmlTekst(v.mimeType) + "</mimeType><bestandsnaam>" +
         XmlTekst(v.bestandsnaam) + "</bestandsnaam><inhoud>";
    b += Base64(v.inhoud);
    b += "</inhoud></berichtInhoud>";
    b += AutorisatieXml(v.autorisatieAdres);
    b += "</aanleverRequest>";
    return b;
}

// operatie becomes the element name unescaped, as in "getStatussenProcesRequest"; tijdstempelVanaf
// is left out when vanaf is empty.
std::string StatussenBody(const std::string& operatie, const std::string& kenmerk,
                          const std::string& autorisatieAdres, const std::string& vanaf) {
    std::string b = "<" + operatie + "Request xmlns=\"" + kNsKoppelvlak + "\">";
    b += "<kenmerk>" + XmlTekst(kenmerk) + "</kenmerk>";
    b += AutorisatieXml(autorisatieAdres);
    if (!vanaf.empty()) b += "<tijdstempelVanaf>" + XmlTekst(vanaf) + "</tijdstempelVanaf>";
    b += "</" + operatie + "Request>";
    return b;
}

std::string ProcessenBody(const std::string& berichtsoort, const Identiteit& identiteit,
                          const std::string& autorisatieAdres) {
    return "<getProcessenRequest xmlns=\"" + kNsKoppelvlak + "\"><berichtsoort>" +
           XmlTekst(berichtsoort) + "</berichtsoort>" +
           IdentiteitXml("identiteitBelanghebbende", identiteit) +
           AutorisatieXml(autorisatieAdres) + "</getProcessenRequest>";
}

// body is inserted verbatim, so it must already be escaped XML such as the body functions produce.
// Security gets only the token and timestamp here; the signature is added inside it later, and
// each wsu:Id written here is referred to by that signature, the token's through KeyInfo.
std::string Envelop(const std::string& body, const std::string& actie, const std::string& aan,
                    const std::string& messageId, std::time_t nu, std::string_view certificaatDer) {
    std::string e;
    e.reserve(body.size() + 4096);
    e += "<soap:Envelope xmlns:soap=\"" + kNsSoap + "\" xmlns:wsa=\"" + kNsWsa + "\" xmlns:wsu=\"" +
         kNsWsu + "\">";
    e += "<soap:Header>";
    e += "<wsse:Security xmlns:wsse=\"" + kNsWsse + "\" soap:mustUnderstand=\"1\">";
    e += "<wsse:BinarySecurityToken "
         "EncodingType=\"http://docs.oasis-open.org/wss/2004/01/"
         "oasis-200401-wss-soap-message-security-1.0#Base64Binary\" "
         "ValueType=\"http://docs.oasis-open.org/wss/2004/01/"
         "oasis-200401-wss-x509-token-profile-1.0#X509v3\" wsu:Id=\"" +
         std::string(kIdToken) + "\">" + Base64(certificaatDer) + "</wsse:BinarySecurityToken>";
    // Expires lies 300 seconds after Created.
    e += "<wsu:Timestamp wsu:Id=\"" + std::string(kIdTimestamp) + "\"><wsu:Created>" +
         UtcTekst(nu) + "</wsu:Created><wsu:Expires>" + UtcTekst(nu + 300) +
         "</wsu:Expires></wsu:Timestamp>";
    e += "</wsse:Security>";
    e += "<wsa:Action wsu:Id=\"" + std::string(kIdAction) + "\">" + XmlTekst(actie) +
         "</wsa:Action>";
    e += "<wsa:MessageID wsu:Id=\"" + std::string(kIdMessageId) + "\">" + XmlTekst(messageId) +
         "</wsa:MessageID>";
    e += "<wsa:To wsu:Id=\"" + std::string(kIdTo) + "\">" + XmlTekst(aan) + "</wsa:To>";
    e += "<wsa:ReplyTo wsu:Id=\"" + std::string(kIdReplyTo) +
         "\"><wsa:Address>http://www.w3.org/2005/08/addressing/anonymous</wsa:Address>"
         "</wsa:ReplyTo>";
    e += "</soap:Header>";
    e += "<soap:Body wsu:Id=\"" + std::string(kIdBody) + "\">";
    e += body;
    e += "</soap:Body></soap:Envelope>";
    return e;
}

// An answer that is not XML gives an empty SoapFout with aanwezig false; the parse reason is
// dropped.
SoapFout LeesSoapFout(std::string_view xml) {
    pugi::xml_document doc;
    std::string reden;
    if (!Lees(xml, doc, reden)) return {};
    return FoutUit(doc);
}

// A fault takes precedence: when one is present, a is left untouched and the call answers false. A
// response without kenmerk fails too, since the kenmerk is what later status requests ask for.
bool LeesAanleverAntwoord(std::string_view xml, AanleverAntwoord& a, SoapFout& fout,
                          std::string& reden) {
    pugi::xml_document doc;
    if (!Lees(xml, doc, reden)) return false;
    fout = FoutUit(doc);
    if (fout.aanwezig) return false;
    const pugi::xml_node r = Zoek(doc, "aanleverResponse");
    if (!r || Tekst(r, "kenmerk").empty()) {
        reden = "Het antwoord van Digipoort bevat geen kenmerk.";
        return false;
    }
    a.kenmerk = Tekst(r, "kenmerk");
    a.tijdstempelAangeleverd = Tekst(r, "tijdstempelAangeleverd");
    // The status is read only when the answer carries a statuscode; otherwise a.status keeps what
    // it held.
    if (!Tekst(r, "statuscode").empty()) {
        a.status = LeesStatus(r);
        a.status.kenmerk = a.kenmerk;
    }
    return true;
}

bool LeesStatusAntwoord(std::string_view xml, std::vector<StatusResultaat>& statussen,
                        SoapFout& fout, std::string& reden) {
    pugi::xml_document doc;
    if (!Lees(xml, doc, reden)) return false;
    fout = FoutUit(doc);
    if (fout.aanwezig) return false;
    // Either operation's list is accepted: first the list of new statuses, then the full list.
    pugi::xml_node lijst = Zoek(doc, "getNieuweStatussenProcesReturn");
    if (!lijst) lijst = Zoek(doc, "getStatussenProcesReturn");
    if (!lijst) {
        reden = "Het antwoord van Digipoort bevat geen statuslijst.";
        return false;
    }
    // The vector is cleared only once a list was found, so on a false answer the caller's previous
    // statuses remain; an empty list answers true with no statuses.
    statussen.clear();
    for (pugi::xml_node k = lijst.first_child(); k; k = k.next_sibling())
        if (k.type() == pugi::node_element && Lokaal(k) == "StatusResultaat")
            statussen.push_back(LeesStatus(k));
    return true;
}

bool LeesProcessenAntwoord(std::string_view xml, std::vector<ProcesResultaat>& processen,
                           SoapFout& fout, std::string& reden) {
    pugi::xml_document doc;
    if (!Lees(xml, doc, reden)) return false;
    fout = FoutUit(doc);
    if (fout.aanwezig) return false;
    const pugi::xml_node lijst = Zoek(doc, "getProcessenReturn");
    if (!lijst) {
        reden = "Het antwoord van Digipoort bevat geen proceslijst.";
        return false;
    }
    processen.clear();
    // Children other than ProcesResultaat elements are skipped; a missing identity element leaves
    // p.identiteit empty.
    for (pugi::xml_node k = lijst.first_child(); k; k = k.next_sibling()) {
        if (k.type() != pugi::node_element || Lokaal(k) != "ProcesResultaat") continue;
        ProcesResultaat p;
        p.kenmerk = Tekst(k, "kenmerk");
        p.berichtsoort = Tekst(k, "berichtsoort");
        if (pugi::xml_node i = Kind(k, "identiteitBelanghebbende"))
            p.identiteit = {Tekst(i, "nummer"), Tekst(i, "type")};
        processen.push_back(std::move(p));
    }
    return true;
}

} // namespace vaxito::module
