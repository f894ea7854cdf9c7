#include "module/TestPki.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace vaxito::module::test {
namespace fs = std::filesystem;

namespace {

using Sleutel = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

// The services certificate is RSA, as the gateway demands; the CAs and the server use EC keys,
// which are made in an instant also under the sanitizers.
Sleutel NieuweSleutel(bool rsa) {
    EVP_PKEY* k = rsa ? EVP_RSA_gen(2048) : EVP_EC_gen("P-256");
    // Throws instead of returning null, so callers always receive a key.
    if (!k) throw std::runtime_error("key generation failed");
    return Sleutel(k, EVP_PKEY_free);
}

// The value uses OpenSSL's configuration syntax, such as "critical,CA:TRUE"; the issuer is set in
// the context so the extension can refer to it.
void Extensie(X509* cert, X509* uitgever, int nid, const char* waarde) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, uitgever, cert, nullptr, nullptr, 0);
    X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, waarde);
    if (!e) throw std::runtime_error("extension failed");
    X509_add_ext(cert, e, -1);
    X509_EXTENSION_free(e);
}

// With no uitgever the certificate is self-signed: its issuer name is its own subject and it is
// signed with its own key. Version value 2 means X.509 v3, which extensions require.
Cert MaakCert(const char* cn, EVP_PKEY* sleutel, X509* uitgever, EVP_PKEY* uitgeverSleutel, bool ca,
              long serie, const char* san, const char* gebruik) {
    Cert c(X509_new(), X509_free);
    X509_set_version(c.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c.get()), serie);
    // Valid from an hour before creation until thirty days after.
    X509_gmtime_adj(X509_getm_notBefore(c.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c.get()), 3600L * 24 * 30);
    X509_set_pubkey(c.get(), sleutel);
    X509_NAME* naam = X509_get_subject_name(c.get());
    X509_NAME_add_entry_by_txt(naam, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Vaxito test"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(naam, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn),
                               -1, -1, 0);
    X509* u = uitgever ? uitgever : c.get();
    X509_set_issuer_name(c.get(), X509_get_subject_name(u));
    Extensie(c.get(), u, NID_basic_constraints, ca ? "critical,CA:TRUE" : "critical,CA:FALSE");
    Extensie(c.get(), u, NID_key_usage,
             ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
    if (san) Extensie(c.get(), u, NID_subject_alt_name, san);
    if (gebruik) Extensie(c.get(), u, NID_ext_key_usage, gebruik);
    X509_sign(c.get(), uitgeverSleutel ? uitgeverSleutel : sleutel, EVP_sha256());
    return c;
}

// The PEM text is copied out of the memory BIO before the BIO is freed.
std::string Pem(X509* c) {
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, c);
    char* data = nullptr;
    const long n = BIO_get_mem_data(b, &data);
    std::string s(data, static_cast<std::size_t>(n));
    BIO_free(b);
    return s;
}

std::string Pem(EVP_PKEY* k) {
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(b, k, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long n = BIO_get_mem_data(b, &data);
    std::string s(data, static_cast<std::size_t>(n));
    BIO_free(b);
    return s;
}

// Stores the key and certificate with no CA chain, encrypted under wachtwoord with OpenSSL's
// default algorithms.
void SchrijfP12(const fs::path& pad, EVP_PKEY* k, X509* c, const std::string& wachtwoord) {
    PKCS12* p =
        PKCS12_create(wachtwoord.c_str(), "dienstencertificaat", k, c, nullptr, 0, 0, 0, 0, 0);
    if (!p) throw std::runtime_error("PKCS12_create failed");
    unsigned char* der = nullptr;
    const int n = i2d_PKCS12(p, &der);
    std::ofstream(pad, std::ios::binary).write(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    PKCS12_free(p);
}

void Schrijf(const fs::path& pad, const std::string& tekst) {
    std::ofstream(pad, std::ios::binary) << tekst;
}

TestPki Maak() {
    TestPki p;
    // The process id in the name keeps test processes that run side by side apart.
    p.map = fs::temp_directory_path() / ("vaxito-module-pki-" + std::to_string(::getpid()));
    fs::create_directories(p.map);
    auto caSleutel = NieuweSleutel(false);
    auto ca = MaakCert("Test CA", caSleutel.get(), nullptr, nullptr, true, 1, nullptr, nullptr);
    auto serverSleutel = NieuweSleutel(false);
    auto server = MaakCert("127.0.0.1", serverSleutel.get(), ca.get(), caSleutel.get(), false, 2,
                           "IP:127.0.0.1,DNS:localhost", "serverAuth");
    auto clientSleutel = NieuweSleutel(true);
    auto client = MaakCert("Adviseur services", clientSleutel.get(), ca.get(), caSleutel.get(),
                           false, 3, nullptr, "clientAuth");
    auto vreemdCaSleutel = NieuweSleutel(false);
    auto vreemdCa =
        MaakCert("Vreemde CA", vreemdCaSleutel.get(), nullptr, nullptr, true, 4, nullptr, nullptr);
    // Shares the client's key but chains to the other CA, so a handshake with it fails
    // verification against the test CA.
    auto vreemd = MaakCert("Onbekende", clientSleutel.get(), vreemdCa.get(), vreemdCaSleutel.get(),
                           false, 5, nullptr, "clientAuth");

    p.caCertPem = Pem(ca.get());
    p.serverCertPem = Pem(server.get());
    p.serverSleutelPem = Pem(serverSleutel.get());
    p.caPem = p.map / "ca.pem";
    Schrijf(p.caPem, p.caCertPem);
    p.clientP12 = p.map / "client.p12";
    SchrijfP12(p.clientP12, clientSleutel.get(), client.get(), p.wachtwoord);
    p.clientPem = p.map / "client.pem";
    Schrijf(p.clientPem, Pem(client.get()));
    p.vreemdeP12 = p.map / "vreemd.p12";
    SchrijfP12(p.vreemdeP12, clientSleutel.get(), vreemd.get(), p.wachtwoord);
    // The client certificate in DER, for comparison with what a TLS peer or a signature token
    // carries.
    unsigned char* der = nullptr;
    const int n = i2d_X509(client.get(), &der);
    p.clientDer.assign(reinterpret_cast<const char*>(der), static_cast<std::size_t>(n));
    OPENSSL_free(der);
    return p;
}

} // namespace

// Function-local statics are built once, also when several threads call this; Opruimen is
// constructed after pki, so it is destroyed first and removes the directory while pki.map is still
// valid, ignoring any error.
const TestPki& TestPki::Geef() {
    static const TestPki pki = Maak();
    static const struct Opruimen {
        ~Opruimen() {
            std::error_code ec;
            fs::remove_all(pki.map, ec);
        }
    } opruimen;
    return pki;
}

} // namespace vaxito::module::test
