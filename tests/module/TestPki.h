#pragma once
// Certificates for the module's tests, made in the test process: a CA, the gateway's server
// certificate for 127.0.0.1, a client (services) certificate as PKCS#12 with a password, and a
// client certificate of another CA that the gateway must refuse.

#include <filesystem>
#include <string>

namespace vaxito::module::test {

struct TestPki {
    std::filesystem::path map;
    std::filesystem::path caPem;      // the CA the gateway's certificate chains to
    std::filesystem::path clientP12;  // signed by the CA
    std::filesystem::path clientPem;  // the same certificate, PEM (for xmlsec1 --verify)
    std::filesystem::path vreemdeP12; // signed by another CA
    std::string wachtwoord = "geheim-123";
    std::string serverCertPem, serverSleutelPem, caCertPem;
    std::string clientDer;

    // Made once per process, in a folder of its own below the temporary folder.
    static const TestPki& Geef();
};

} // namespace vaxito::module::test
