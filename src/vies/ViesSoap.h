#pragma once
// The SOAP 1.1 envelopes of the VIES checkVatService (document/literal, UTF-8) and the reading of
// its answers. Answers are read by namespace, never by prefix: the service has changed its
// prefixes before.

#include "vies/TSoapResult.h"

#include <string>
#include <string_view>

namespace vaxito {

inline const std::string kViesNaamruimte = "urn:ec.europa.eu:taxud:vies:services:checkVat:types";
inline const std::string kSoapNaamruimte = "http://schemas.xmlsoap.org/soap/envelope/";

// The request envelopes: one XML declaration, then the envelope, well-formed with every name in
// its namespace. Texts come in as Windows-1252 and go out as UTF-8, without the control
// characters that XML cannot carry. The approximate check sends the trader's name and city for
// Spain and Germany only, and only when they are filled.
std::string CheckVatVerzoek(std::string_view land, std::string_view nummer);
std::string CheckVatApproxVerzoek(std::string_view land, std::string_view nummer,
                                  std::string_view naam, std::string_view plaats);

enum class SoapUitkomst {
    Antwoord, // a checkVatResponse or checkVatApproxResponse
    Fout,     // a SOAP fault: faultFlag, faultText and faultCode are set
    Onleesbaar,
};

// Reads an answer body into result (which is cleared first). Onleesbaar leaves a reason in
// faultText. A fault is recognised in any body, whatever the HTTP status was.
SoapUitkomst LeesViesAntwoord(std::string_view xml, bool approx, TSoapResult& result);

// A returned text made fit for one line: every line feed becomes a blank, every run of question
// marks (characters the code page could not hold) becomes one, and the ends are trimmed.
std::string SchoonViesTekst(std::string_view tekst);

// The request date as it is stored with a line: split at "-", each part only its digits, padded
// with zeros to 2, 2 and 4 characters, joined with "-". Empty stays empty.
std::string ViesDatumTekst(std::string_view datum);

// The service's date ("2024-01-07+01:00") as "dd-mm-yyyy"; empty when it is not a date.
std::string SoapDatumNaarTekst(std::string_view datum);

} // namespace vaxito
