#pragma once
// The services certificate and the WS-Security signature of every request. The certificate comes
// from a PKCS#12 file (OpenSSL); the signature over the timestamp, the addressing headers and the
// body is made by libxmlsec1 with exclusive canonicalisation, the certificate travelling as a
// binary security token that the signature's KeyInfo refers to. Before signing, the request in
// the body is validated against the interface's schema, so nothing leaves that the gateway's
// schema would refuse.

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace vaxito::module {

class Certificaat {
public:
    Certificaat() = default;
    ~Certificaat();
    Certificaat(const Certificaat&) = delete;
    Certificaat& operator=(const Certificaat&) = delete;

    // Reads the file; false with a reason the user understands (no file, wrong password, no key,
    // expired).
    bool Laad(const std::filesystem::path& p12, const std::string& wachtwoord, std::string& fout);
    bool Geladen() const { return sleutel_ != nullptr; }
    const std::string& Der() const { return der_; } // the certificate, DER
    const std::string& Onderwerp() const { return onderwerp_; }
    std::time_t GeldigTot() const { return geldigTot_; }
    // The xmlsec key (private key with its certificate); owned by this object.
    void* Sleutel() const { return sleutel_; }

private:
    std::string der_;
    std::string onderwerp_;
    std::time_t geldigTot_ = 0;
    void* sleutel_ = nullptr;
};

// Validates the request in the envelope's body against the interface's schema, then signs the
// envelope. digest is "sha256" or "sha1". False with the reason.
bool OndertekenEnvelop(const std::string& envelop, const Certificaat& certificaat,
                       const std::string& digest, std::string& ondertekend, std::string& fout);

// Validates one document whose root is an element of the interface (a request or an answer)
// against the interface's schema; false with the first errors.
bool ValideerKoppelvlak(std::string_view xml, std::string& fout);

// Prepares libxml2 and xmlsec once per process (OpenSSL as crypto engine).
void XmlsecKlaar();

} // namespace vaxito::module
