#pragma once
// One answer of the VIES service for one VAT identification number. Texts are Windows-1252, as
// everywhere in the core; the service's UTF-8 is converted when the answer is read.

#include <string>

namespace vaxito {

struct TSoapResult {
    std::string countryCode;       // as returned
    std::string vatNumber;         // as returned
    std::string requestDate;       // the date of the request, "dd-mm-yyyy"
    bool valid = false;            // the service confirms the number
    std::string name;              // trader name, cleaned
    std::string address;           // trader address, cleaned
    bool faultFlag = false;        // the call failed
    std::string faultText;         // the message of the failure
    std::string requestIdentifier; // consultation number of the approximate check
    // The service's fault code ("MS_UNAVAILABLE", "INVALID_INPUT", ...) when the service answered
    // with a fault; empty after an answer or a failure of the transport.
    std::string faultCode;
};

} // namespace vaxito
