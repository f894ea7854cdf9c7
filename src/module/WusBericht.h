#pragma once
// The messages of the Digipoort delivery and status services (WUS 2.0, interface 1.2): the SOAP
// 1.1 envelopes the module sends, with the WS-Addressing headers and an empty WS-Security header
// that WusOndertekening fills, and the answers it reads. Envelopes are built as text with every
// value escaped; answers are read with pugixml and never resolve entities.

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace vaxito::module {

inline const std::string kNsKoppelvlak = "http://logius.nl/digipoort/koppelvlakservices/1.2/";
inline const std::string kNsSoap = "http://schemas.xmlsoap.org/soap/envelope/";
inline const std::string kNsWsa = "http://www.w3.org/2005/08/addressing";
inline const std::string kNsWsse =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
inline const std::string kNsWsu =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd";

// The WS-Addressing actions, which are also the SOAPAction of each operation.
inline const std::string kActieAanleveren =
    "http://logius.nl/digipoort/wus/2.0/aanleverservice/1.2/AanleverService/aanleverenRequest";
std::string StatusActie(const std::string& operatie); // "getProcessen" -> ".../getProcessenRequest"

// The wsu:Id of each signed part of an envelope.
inline constexpr const char* kIdTimestamp = "TS-1";
inline constexpr const char* kIdToken = "X509-1";
inline constexpr const char* kIdBody = "Body-1";
inline constexpr const char* kIdTo = "To-1";
inline constexpr const char* kIdAction = "Action-1";
inline constexpr const char* kIdMessageId = "MessageID-1";
inline constexpr const char* kIdReplyTo = "ReplyTo-1";

struct Identiteit {
    std::string nummer;
    std::string type;
};

struct AanleverVraag {
    std::string berichtsoort;
    std::string aanleverkenmerk;
    Identiteit identiteit;
    std::string rol;
    std::string bestandsnaam;
    std::string mimeType = "application/xml";
    std::string_view inhoud; // the instance, encoded in base64 when the envelope is built
    std::string autorisatieAdres;
};

// A new message identifier "urn:uuid:..." from the system's random source.
std::string NieuwMessageId();
// UTC as "yyyy-mm-ddThh:mm:ssZ".
std::string UtcTekst(std::time_t t);
// An xsd:dateTime ("...Z", "...+02:00", with or without fraction) as seconds since the epoch;
// false when it is none. A time without zone is taken as UTC.
bool LeesTijdstempel(std::string_view tekst, std::time_t& t);

// The body content of each request (its element in the interface's namespace).
std::string AanleverBody(const AanleverVraag& v);
std::string StatussenBody(const std::string& operatie, const std::string& kenmerk,
                          const std::string& autorisatieAdres, const std::string& vanaf = {});
std::string ProcessenBody(const std::string& berichtsoort, const Identiteit& identiteit,
                          const std::string& autorisatieAdres);

// A whole envelope around a body: addressing headers, a timestamp valid for five minutes and the
// certificate as binary security token (DER, encoded here). Every signed part carries its wsu:Id.
std::string Envelop(const std::string& body, const std::string& actie, const std::string& aan,
                    const std::string& messageId, std::time_t nu, std::string_view certificaatDer);

std::string Base64(std::string_view bytes);
bool Base64Terug(std::string_view tekst, std::string& bytes);
std::string XmlTekst(std::string_view tekst); // escapes &, <, >, " and '

// --- Answers ---

struct Fout {
    std::string code;
    std::string beschrijving;
};

// A SOAP fault: the interface's fault element when it has one, otherwise faultcode/faultstring.
struct SoapFout {
    bool aanwezig = false;
    Fout fout;
};

struct StatusResultaat {
    std::string kenmerk;
    std::string code;
    std::string tijdstempel; // as sent (xsd:dateTime)
    std::string omschrijving;
    Fout fout; // empty when the status has none
    std::string details;
};

struct AanleverAntwoord {
    std::string kenmerk;
    std::string tijdstempelAangeleverd;
    StatusResultaat status; // the first status when the answer carries one
};

struct ProcesResultaat {
    std::string kenmerk;
    std::string berichtsoort;
    Identiteit identiteit;
};

// Each reader answers false with a reason for an answer that is not XML or lacks the expected
// element; a fault is reported in fout and answers false too.
bool LeesAanleverAntwoord(std::string_view xml, AanleverAntwoord& a, SoapFout& fout,
                          std::string& reden);
bool LeesStatusAntwoord(std::string_view xml, std::vector<StatusResultaat>& statussen,
                        SoapFout& fout, std::string& reden);
bool LeesProcessenAntwoord(std::string_view xml, std::vector<ProcesResultaat>& processen,
                           SoapFout& fout, std::string& reden);
// Only the fault of an answer (for answers with an HTTP error status).
SoapFout LeesSoapFout(std::string_view xml);

} // namespace vaxito::module
