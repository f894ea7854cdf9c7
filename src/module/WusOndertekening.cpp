/*
 * Loads the party's certificate and signs the requests built by WusBericht, using xmlsec over
 * libxml2. Laad turns a PKCS#12 file into an xmlsec key plus the DER certificate, its subject and
 * its end date. OndertekenEnvelop parses an envelope, checks its request element against the
 * interface schema compiled into the program, registers the wsu:Id attributes, adds a signature
 * template to the Security header and signs it with a copy of that key. XmlsecKlaar initialises
 * libxml2 and xmlsec once per process, and every public function calls it first.
 */
#include "module/WusOndertekening.h"

#include "foundation/AtomischBestand.h"
#include "module/WusBericht.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlschemas.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace vaxito::module {
namespace fs = std::filesystem;

// The interface's schema, compiled into the program (data/digipoort/koppelvlak-1.2.xsd).
extern const char* const kKoppelvlakXsd;

namespace {

// One per thread, so signings on different threads do not mix their messages; only the last xmlsec
// error is kept, and it is read right after a failed call.
thread_local std::string laatsteXmlsecFout;

void XmlsecFout(const char* bestand, int regel, const char* functie, const char* object,
                const char* onderwerp, int reden, const char* bericht) {
    (void)bestand;
    (void)regel;
    (void)functie;
    (void)object;
    (void)reden;
    // Keeps the subject, followed by ": " and the message when there is one.
    laatsteXmlsecFout =
        std::string(onderwerp ? onderwerp : "") + (bericht ? std::string(": ") + bericht : "");
}

// libxml2's own messages would go to standard error; they are collected where they matter.
void StilleFout(void*, const char*, ...) {}

// Frees a parsed document on every return path of the functions that read one.
struct DocWis {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocWis>;

// Parsed once, on first use, from the compiled-in text; the result, null included, is kept for
// every later call, and the language runs the initialisation once even with concurrent callers.
xmlSchemaPtr Schema() {
    static xmlSchemaPtr schema = [] {
        XmlsecKlaar();
        xmlSchemaParserCtxtPtr p = xmlSchemaNewMemParserCtxt(
            kKoppelvlakXsd, static_cast<int>(std::strlen(kKoppelvlakXsd)));
        xmlSchemaPtr s = p ? xmlSchemaParse(p) : nullptr;
        if (p) xmlSchemaFreeParserCtxt(p);
        return s;
    }();
    return schema;
}

// Joins the messages with "; " after trimming trailing newlines and spaces, and stops adding once
// the text passes 2000 characters, so a badly wrong request still yields a bounded message.
void VerzamelFout(void* gebruiker, const xmlError* e) {
    auto* lijst = static_cast<std::string*>(gebruiker);
    if (!e || !e->message || lijst->size() > 2000) return;
    std::string m = e->message;
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    if (!lijst->empty()) lijst->append("; ");
    lijst->append(m);
}

// Validates only the subtree of one element, which lets the request inside soap:Body be checked
// without a schema for the envelope around it.
bool ValideerElement(xmlNodePtr element, std::string& fout) {
    xmlSchemaPtr schema = Schema();
    if (!schema) {
        fout = "Het schema van het koppelvlak kan niet worden gelezen.";
        return false;
    }
    xmlSchemaValidCtxtPtr ctx = xmlSchemaNewValidCtxt(schema);
    if (!ctx) {
        fout = "Geen geheugen voor de schemacontrole.";
        return false;
    }
    std::string fouten;
    xmlSchemaSetValidStructuredErrors(ctx, reinterpret_cast<xmlStructuredErrorFunc>(VerzamelFout),
                                      &fouten);
    const int r = xmlSchemaValidateOneElement(ctx, element);
    xmlSchemaFreeValidCtxt(ctx);
    // Zero means valid; a positive result (invalid) and a negative one (internal error) both
    // answer false with the collected messages.
    if (r == 0) return true;
    fout = "Het verzoek voldoet niet aan het schema van het koppelvlak: " +
           (fouten.empty() ? std::string("onbekende fout") : fouten);
    return false;
}

// Skips text and comment nodes, so whitespace before the request in the Body does not matter; a
// null node gives null.
xmlNodePtr EersteElement(xmlNodePtr n) {
    for (xmlNodePtr k = n ? n->children : nullptr; k; k = k->next)
        if (k->type == XML_ELEMENT_NODE) return k;
    return nullptr;
}

// Makes every wsu:Id attribute an ID of the document, so that "#..." references find it.
void RegistreerIds(xmlDocPtr doc, xmlNodePtr n) {
    // Walks siblings in the loop and children by recursion; a value already registered keeps its
    // first attribute.
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        for (xmlAttrPtr a = n->properties; a; a = a->next) {
            if (a->ns && xmlStrEqual(a->name, BAD_CAST "Id") &&
                xmlStrEqual(a->ns->href, BAD_CAST kNsWsu.c_str())) {
                xmlChar* waarde = xmlNodeListGetString(doc, a->children, 1);
                if (waarde) {
                    if (!xmlGetID(doc, waarde)) xmlAddID(nullptr, doc, waarde, a);
                    xmlFree(waarde);
                }
            }
        }
        RegistreerIds(doc, n->children);
    }
}

// Reports the newest queued error and empties the queue, so a later failure is not described by an
// older error; an empty queue gives an empty string.
std::string OpenSslFout() {
    const unsigned long e = ERR_peek_last_error();
    char tekst[256] = {};
    if (e) ERR_error_string_n(e, tekst, sizeof tekst);
    ERR_clear_error();
    return tekst;
}

} // namespace

// The error handlers are installed before xmlSecInit so that its own failures are collected too;
// the crypto layer is initialised last, after the core library.
void XmlsecKlaar() {
    static std::once_flag eenmaal;
    std::call_once(eenmaal, [] {
        xmlInitParser();
        xmlSetGenericErrorFunc(nullptr, StilleFout);
        xmlSecErrorsSetCallback(XmlsecFout);
        xmlSecInit();
        xmlSecCryptoAppInit(nullptr);
        xmlSecCryptoInit();
    });
}

// The key belongs to the certificate and is destroyed with it.
Certificaat::~Certificaat() {
    if (sleutel_) xmlSecKeyDestroy(static_cast<xmlSecKeyPtr>(sleutel_));
}

bool Certificaat::Laad(const fs::path& pad, const std::string& wachtwoord, std::string& fout) {
    XmlsecKlaar();
    if (pad.empty()) {
        fout = "Er is geen certificaat ingesteld.";
        return false;
    }
    std::string bytes, leesFout;
    if (!LeesBestand(pad, bytes, leesFout, 1 << 20)) {
        fout = "Het certificaat " + pad.string() + " kan niet worden gelezen: " + leesFout;
        return false;
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(
        d2i_PKCS12(nullptr, &p, static_cast<long>(bytes.size())), PKCS12_free);
    if (!p12) {
        ERR_clear_error();
        fout = "Het certificaat " + pad.string() + " is geen PKCS#12-bestand.";
        return false;
    }
    // Checking the MAC first separates a wrong or missing password from other parse failures; -1
    // tells OpenSSL the password is NUL-terminated.
    if (!PKCS12_verify_mac(p12.get(), wachtwoord.c_str(), -1)) {
        ERR_clear_error();
        fout = wachtwoord.empty() ? "Het wachtwoord van het certificaat ontbreekt."
                                  : "Het wachtwoord van het certificaat is onjuist.";
        return false;
    }
    EVP_PKEY* sleutel = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* keten = nullptr;
    if (!PKCS12_parse(p12.get(), wachtwoord.c_str(), &sleutel, &cert, &keten)) {
        // Older files are encrypted with algorithms that OpenSSL 3 keeps in its legacy provider.
        ERR_clear_error();
        // Loading a provider explicitly stops OpenSSL from loading the default one by itself, so
        // the default provider is loaded too for the ordinary algorithms.
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
        if (!PKCS12_parse(p12.get(), wachtwoord.c_str(), &sleutel, &cert, &keten)) {
            fout = "Het certificaat kan niet worden geopend: " + OpenSslFout();
            return false;
        }
    }
    // Only the leaf certificate and its key are used: the chain is freed at once, and certHouder
    // frees the certificate on every return.
    if (keten) sk_X509_pop_free(keten, X509_free);
    std::unique_ptr<X509, decltype(&X509_free)> certHouder(cert, X509_free);
    if (!sleutel || !cert) {
        if (sleutel) EVP_PKEY_free(sleutel);
        fout = "Het certificaatbestand bevat geen certificaat met sleutel.";
        return false;
    }
    // A negative comparison means the end date lies before now.
    if (X509_cmp_current_time(X509_get0_notAfter(cert)) < 0) {
        EVP_PKEY_free(sleutel);
        fout = "Het certificaat is verlopen.";
        return false;
    }
    unsigned char* der = nullptr;
    const int lengte = i2d_X509(cert, &der);
    if (lengte <= 0) {
        EVP_PKEY_free(sleutel);
        fout = "Het certificaat kan niet worden gelezen: " + OpenSslFout();
        return false;
    }
    // The DER form is kept for the binary security token of each envelope.
    der_.assign(reinterpret_cast<const char*>(der), static_cast<std::size_t>(lengte));
    OPENSSL_free(der);
    char naam[256] = {};
    X509_NAME_oneline(X509_get_subject_name(cert), naam, sizeof naam);
    onderwerp_ = naam;
    std::tm tm{};
    if (ASN1_TIME_to_tm(X509_get0_notAfter(cert), &tm) == 1) geldigTot_ = timegm(&tm);

    // From here the EVP key belongs to data, and after xmlSecKeySetValue data belongs to key,
    // which is why later failures no longer free sleutel.
    xmlSecKeyDataPtr data = xmlSecOpenSSLEvpKeyAdopt(sleutel);
    if (!data) {
        EVP_PKEY_free(sleutel);
        fout = "De sleutel van het certificaat wordt niet ondersteund.";
        return false;
    }
    xmlSecKeyPtr key = xmlSecKeyCreate();
    if (!key || xmlSecKeySetValue(key, data) < 0) {
        if (key) xmlSecKeyDestroy(key);
        xmlSecKeyDataDestroy(data);
        fout = "De sleutel van het certificaat kan niet worden gebruikt.";
        return false;
    }
    // The previous key is replaced only here, so every failure above leaves it in place.
    if (sleutel_) xmlSecKeyDestroy(static_cast<xmlSecKeyPtr>(sleutel_));
    sleutel_ = key;
    return true;
}

// NONET keeps libxml2 from fetching anything over the network; the root element is checked as a
// request.
bool ValideerKoppelvlak(std::string_view xml, std::string& fout) {
    XmlsecKlaar();
    Doc doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "koppelvlak.xml", "UTF-8",
                          XML_PARSE_NONET | XML_PARSE_HUGE));
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        fout = "Geen XML.";
        return false;
    }
    return ValideerElement(xmlDocGetRootElement(doc.get()), fout);
}

bool OndertekenEnvelop(const std::string& envelop, const Certificaat& certificaat,
                       const std::string& digest, std::string& ondertekend, std::string& fout) {
    XmlsecKlaar();
    if (!certificaat.Geladen()) {
        fout = "Er is geen certificaat geladen.";
        return false;
    }
    Doc doc(xmlReadMemory(envelop.data(), static_cast<int>(envelop.size()), "envelop.xml", "UTF-8",
                          XML_PARSE_NONET | XML_PARSE_HUGE));
    xmlNodePtr wortel = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!wortel) {
        fout = "Het verzoek is geen XML.";
        return false;
    }
    xmlNodePtr body = xmlSecFindNode(wortel, BAD_CAST "Body", BAD_CAST kNsSoap.c_str());
    xmlNodePtr security = xmlSecFindNode(wortel, BAD_CAST "Security", BAD_CAST kNsWsse.c_str());
    xmlNodePtr verzoek = EersteElement(body);
    if (!body || !security || !verzoek) {
        fout = "Het verzoek mist zijn kop of inhoud.";
        return false;
    }
    // The request is checked before the document is changed, so a request that fails the schema is
    // not signed.
    if (!ValideerElement(verzoek, fout)) return false;
    // Needed before signing: without registered IDs, the "#..." references in the template find no
    // element.
    RegistreerIds(doc.get(), wortel);

    // Any digest other than "sha1" selects RSA with SHA-256 for the signature and SHA-256 for
    // every reference.
    const bool sha1 = digest == "sha1";
    xmlNodePtr sig = xmlSecTmplSignatureCreateNsPref(
        doc.get(), xmlSecTransformExclC14NId,
        sha1 ? xmlSecTransformRsaSha1Id : xmlSecTransformRsaSha256Id, nullptr, BAD_CAST "ds");
    if (!sig) {
        fout = "De handtekening kan niet worden opgezet: " + laatsteXmlsecFout;
        return false;
    }
    // The signature goes last in the Security header, after the token and timestamp that Envelop
    // wrote.
    xmlAddChild(security, sig);
    // Six parts are signed; the token is not referenced here but named by KeyInfo. Each reference
    // uses exclusive C14N, so namespace declarations of the surrounding envelope do not change the
    // digest.
    for (const char* id : {kIdTimestamp, kIdAction, kIdMessageId, kIdTo, kIdReplyTo, kIdBody}) {
        const std::string uri = std::string("#") + id;
        xmlNodePtr ref = xmlSecTmplSignatureAddReference(
            sig, sha1 ? xmlSecTransformSha1Id : xmlSecTransformSha256Id, nullptr,
            BAD_CAST uri.c_str(), nullptr);
        if (!ref || !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformExclC14NId)) {
            fout = "De handtekening kan niet worden opgezet: " + laatsteXmlsecFout;
            return false;
        }
    }
    // KeyInfo refers to the binary security token; xmlsec leaves this child as it is.
    xmlNodePtr keyInfo = xmlSecTmplSignatureEnsureKeyInfo(sig, nullptr);
    xmlNodePtr str = xmlNewChild(keyInfo, nullptr, BAD_CAST "SecurityTokenReference", nullptr);
    xmlNsPtr wsse = xmlNewNs(str, BAD_CAST kNsWsse.c_str(), BAD_CAST "wsse");
    xmlSetNs(str, wsse);
    xmlNodePtr verwijzing = xmlNewChild(str, wsse, BAD_CAST "Reference", nullptr);
    xmlNewProp(verwijzing, BAD_CAST "URI", BAD_CAST(std::string("#") + kIdToken).c_str());
    xmlNewProp(verwijzing, BAD_CAST "ValueType",
               BAD_CAST "http://docs.oasis-open.org/wss/2004/01/"
                        "oasis-200401-wss-x509-token-profile-1.0#X509v3");

    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    if (!ctx) {
        fout = "Geen geheugen voor de handtekening.";
        return false;
    }
    // A copy goes to the context because destroying the context also destroys its signKey; the
    // certificate's own key stays usable for the next request.
    ctx->signKey = xmlSecKeyDuplicate(static_cast<xmlSecKeyPtr>(certificaat.Sleutel()));
    const int r = ctx->signKey ? xmlSecDSigCtxSign(ctx, sig) : -1;
    xmlSecDSigCtxDestroy(ctx);
    if (r < 0) {
        fout = "Het verzoek kan niet worden ondertekend: " + laatsteXmlsecFout;
        return false;
    }
    xmlChar* tekst = nullptr;
    int lengte = 0;
    // The document is written out right after signing, since any later edit to a referenced part
    // would invalidate its digest.
    xmlDocDumpMemoryEnc(doc.get(), &tekst, &lengte, "UTF-8");
    if (!tekst) {
        fout = "Geen geheugen voor het ondertekende verzoek.";
        return false;
    }
    ondertekend.assign(reinterpret_cast<const char*>(tekst), static_cast<std::size_t>(lengte));
    xmlFree(tekst);
    return true;
}

} // namespace vaxito::module
