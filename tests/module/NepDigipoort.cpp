/*
 * Runs an HTTPS server on the loopback address that takes the gateway's part in tests, with one
 * worker thread started by the constructor. Loop accepts one connection at a time and hands it to
 * Behandel, which does the mutual-TLS handshake, reads one HTTP request and gives its path,
 * SOAPAction, body and the client's certificate to Antwoord. Antwoord can run ControleerEnvelop
 * first, then answers a delivery by creating a Proces, or answers a status question from the
 * stored processes. The counters, failures, processes and gemeld_ are shared with the test thread
 * under mutex_, while the behaviour fields are plain members that are read unlocked, so tests set
 * them before the module runs.
 */
#include "module/NepDigipoort.h"

#include "module/WusBericht.h"
#include "module/WusOndertekening.h"

#include <arpa/inet.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <pugixml.hpp>
#include <sys/socket.h>
#include <unistd.h>
#include <xmlsec/crypto.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <set>

namespace vaxito::module::test {

namespace {

constexpr auto kLevensduur = std::chrono::seconds(180); // the server ends by itself after this
// Upper bound on the bytes buffered for one request, 64 << 20 = 67,108,864; once the buffer grows
// past it, reading stops and whatever arrived is handled.
constexpr std::size_t kMaxVerzoek = 64u << 20;

// Drops any namespace prefix up to the first colon, so "s:Body" gives "Body" and an unprefixed
// "Body" stays as it is.
std::string Lokaal(const char* naam) {
    std::string n = naam;
    const auto p = n.find(':');
    return p == std::string::npos ? n : n.substr(p + 1);
}

// Depth-first search over element descendants, matching on local name only, so any namespace
// matches; n itself is not tested, and an empty node comes back when nothing matches.
pugi::xml_node Zoek(const pugi::xml_node& n, const std::string& naam) {
    for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling()) {
        if (k.type() != pugi::node_element) continue;
        if (Lokaal(k.name()) == naam) return k;
        if (pugi::xml_node d = Zoek(k, naam)) return d;
    }
    return {};
}

// Looks at direct children only and returns the text of the first match; it gives "" when no child
// matches, and also when n is an empty node from a failed Zoek.
std::string Tekst(const pugi::xml_node& n, const std::string& naam) {
    for (pugi::xml_node k = n.first_child(); k; k = k.next_sibling())
        if (k.type() == pugi::node_element && Lokaal(k.name()) == naam) return k.text().get();
    return "";
}

// The body is inserted verbatim, so callers escape any text they put into it.
std::string Omhul(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><s:Envelope xmlns:s=\"" + kNsSoap +
           "\"><s:Body>" + body + "</s:Body></s:Envelope>";
}

// Builds a SOAP Fault whose detail element is named by element, in the interface namespace; the
// description is escaped in both places, while code is inserted as given.
std::string FoutEnvelop(const std::string& element, const std::string& code,
                        const std::string& beschrijving) {
    return Omhul("<s:Fault><faultcode>s:Server</faultcode><faultstring>" + XmlTekst(beschrijving) +
                 "</faultstring><detail><" + element + " xmlns=\"" + kNsKoppelvlak +
                 "\"><foutcode>" + code + "</foutcode><foutbeschrijving>" + XmlTekst(beschrijving) +
                 "</foutbeschrijving></" + element + "></detail></s:Fault>");
}

std::string Identiteit(const NepDigipoort::Proces& p) {
    return "<identiteitBelanghebbende><nummer>" + XmlTekst(p.identiteitNummer) + "</nummer><type>" +
           XmlTekst(p.identiteitType) + "</type></identiteitBelanghebbende>";
}

// Kenmerk and code go in unescaped; the statusFoutcode block is added only when the status has a
// non-empty foutcode.
std::string StatusXml(const NepDigipoort::Proces& p, const NepDigipoort::Status& s, std::time_t t) {
    std::string x = "<StatusResultaat><kenmerk>" + p.kenmerk + "</kenmerk>" + Identiteit(p) +
                    "<statuscode>" + s.code + "</statuscode><tijdstempelStatus>" + UtcTekst(t) +
                    "</tijdstempelStatus><statusomschrijving>" + XmlTekst(s.omschrijving) +
                    "</statusomschrijving>";
    if (!s.foutcode.empty())
        x += "<statusFoutcode><foutcode>" + s.foutcode + "</foutcode><foutbeschrijving>" +
             XmlTekst(s.foutbeschrijving) + "</foutbeschrijving></statusFoutcode>";
    return x + "</StatusResultaat>";
}

// Deleter that lets unique_ptr free a libxml2 document.
struct DocWis {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// libxml2 only treats attributes as IDs when a DTD or xml:id says so, so each wsu:Id is registered
// by hand; signature references of the form "#id" and the later xmlGetID lookups depend on this.
// For duplicate values, the first one registered is kept.
void RegistreerIds(xmlDocPtr doc, xmlNodePtr n) {
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        for (xmlAttrPtr a = n->properties; a; a = a->next)
            if (a->ns && xmlStrEqual(a->name, BAD_CAST "Id") &&
                xmlStrEqual(a->ns->href, BAD_CAST kNsWsu.c_str())) {
                xmlChar* w = xmlNodeListGetString(doc, a->children, 1);
                if (w && !xmlGetID(doc, w)) xmlAddID(nullptr, doc, w, a);
                xmlFree(w);
            }
        RegistreerIds(doc, n->children);
    }
}

// Key "namespace|localname" (empty namespace when there is none), used to compare the signed
// elements with the required ones.
std::string NaamVan(xmlNodePtr n) {
    return std::string(n->ns ? reinterpret_cast<const char*>(n->ns->href) : "") + "|" +
           reinterpret_cast<const char*>(n->name);
}

} // namespace

// Runs the checks in a fixed order and returns the first failure: parse, required nodes, token
// against the TLS certificate, signature, signed parts, timestamp age, wsa:To, then the body's
// schema.
std::string ControleerEnvelop(const std::string& envelop, const std::string& peerDer,
                              const std::string& verwachtAan) {
    XmlsecKlaar();
    // NONET keeps the parser from fetching anything over the network; HUGE lifts libxml2's size
    // limits for large bodies.
    std::unique_ptr<xmlDoc, DocWis> doc(
        xmlReadMemory(envelop.data(), static_cast<int>(envelop.size()), "verzoek.xml", "UTF-8",
                      XML_PARSE_NONET | XML_PARSE_HUGE));
    if (!doc) return "geen XML";
    xmlNodePtr wortel = xmlDocGetRootElement(doc.get());
    // Must come before verification, because the signature's references are resolved through these
    // IDs.
    RegistreerIds(doc.get(), wortel);
    xmlNodePtr security = xmlSecFindNode(wortel, BAD_CAST "Security", BAD_CAST kNsWsse.c_str());
    xmlNodePtr token =
        xmlSecFindNode(wortel, BAD_CAST "BinarySecurityToken", BAD_CAST kNsWsse.c_str());
    xmlNodePtr sig = xmlSecFindNode(wortel, xmlSecNodeSignature, xmlSecDSigNs);
    xmlNodePtr body = xmlSecFindNode(wortel, BAD_CAST "Body", BAD_CAST kNsSoap.c_str());
    xmlNodePtr ts = xmlSecFindNode(wortel, BAD_CAST "Timestamp", BAD_CAST kNsWsu.c_str());
    if (!security || !token || !sig || !body || !ts)
        return "Security, token, Signature, Timestamp of Body ontbreekt";

    // The token holds the signer's certificate in base64 DER; decoded, it must equal the DER the
    // TLS handshake produced.
    xmlChar* tokenTekst = xmlNodeGetContent(token);
    std::string der;
    const bool ok64 = Base64Terug(reinterpret_cast<const char*>(tokenTekst), der);
    xmlFree(tokenTekst);
    if (!ok64) return "token is geen base64";
    // An empty peerDer skips this comparison.
    if (!peerDer.empty() && der != peerDer)
        return "token is niet het certificaat van de TLS-client";

    // The key is read from the token's certificate, so the signature is checked against the very
    // certificate that is also compared with the TLS client.
    xmlSecKeyPtr sleutel = xmlSecCryptoAppKeyLoadMemory(
        reinterpret_cast<const xmlSecByte*>(der.data()), static_cast<xmlSecSize>(der.size()),
        xmlSecKeyDataFormatCertDer, nullptr, nullptr, nullptr);
    if (!sleutel) return "certificaat in het token onleesbaar";
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = sleutel;
    std::string fout;
    // Either an error (negative result) or a completed run whose status is not success counts as
    // an invalid signature.
    if (xmlSecDSigCtxVerify(ctx, sig) < 0 || ctx->status != xmlSecDSigStatusSucceeded) {
        fout = "handtekening ongeldig";
    } else {
        // Collects the names of elements that are reached by a successful same-document reference;
        // references without a leading '#' are ignored.
        std::set<std::string> getekend;
        const xmlSecSize n = xmlSecPtrListGetSize(&ctx->signedInfoReferences);
        for (xmlSecSize i = 0; i < n; ++i) {
            auto* ref = static_cast<xmlSecDSigReferenceCtxPtr>(
                xmlSecPtrListGetItem(&ctx->signedInfoReferences, i));
            if (!ref || ref->status != xmlSecDSigStatusSucceeded || !ref->uri || ref->uri[0] != '#')
                continue;
            // uri + 1 skips the '#'; the attribute's parent is the element that carries the Id.
            xmlAttrPtr id = xmlGetID(doc.get(), ref->uri + 1);
            if (id && id->parent) getekend.insert(NaamVan(id->parent));
        }
        // Every missing part overwrites fout, so the last one reported wins: with To and Body both
        // unsigned, the result is "niet ondertekend: Body".
        for (const auto& [ns, naam] : {std::pair{kNsWsu, "Timestamp"},
                                       {kNsWsa, "To"},
                                       {kNsWsa, "Action"},
                                       {kNsWsa, "MessageID"},
                                       {kNsSoap, "Body"}})
            if (!getekend.count(ns + "|" + naam)) fout = std::string("niet ondertekend: ") + naam;
        // Every addressing header in the message is signed.
        for (xmlNodePtr k = body->prev ? body->prev->children : nullptr; k; k = k->next)
            if (k->type == XML_ELEMENT_NODE && k->ns &&
                xmlStrEqual(k->ns->href, BAD_CAST kNsWsa.c_str()) && !getekend.count(NaamVan(k)))
                fout = std::string("adresseringskop niet ondertekend: ") +
                       reinterpret_cast<const char*>(k->name);
    }
    // The context is destroyed before any return, whether verification failed or passed.
    xmlSecDSigCtxDestroy(ctx);
    if (!fout.empty()) return fout;

    // The timestamp is current.
    xmlNodePtr aangemaakt = xmlSecFindNode(ts, BAD_CAST "Created", BAD_CAST kNsWsu.c_str());
    // Created is searched only inside the Timestamp found earlier.
    xmlChar* t = aangemaakt ? xmlNodeGetContent(aangemaakt) : nullptr;
    std::time_t tijd = 0;
    const bool tijdOk = t && LeesTijdstempel(reinterpret_cast<const char*>(t), tijd);
    xmlFree(t);
    // Allows 300 seconds of difference either way: a Created four minutes old passes, one six
    // minutes old or six minutes ahead fails.
    if (!tijdOk || std::labs(static_cast<long>(std::time(nullptr) - tijd)) > 300)
        return "tijdstempel ontbreekt of is niet actueel";

    xmlNodePtr aan = xmlSecFindNode(wortel, BAD_CAST "To", BAD_CAST kNsWsa.c_str());
    xmlChar* aanTekst = aan ? xmlNodeGetContent(aan) : nullptr;
    const bool aanOk = aanTekst && verwachtAan == reinterpret_cast<const char*>(aanTekst);
    xmlFree(aanTekst);
    if (!aanOk) return "wsa:To is niet het adres van de dienst";

    // The request in the body against the interface's schema.
    xmlNodePtr verzoek = body->children;
    while (verzoek && verzoek->type != XML_ELEMENT_NODE) verzoek = verzoek->next;
    // The request is the first element child of Body; text and comments before it are skipped.
    if (!verzoek) return "lege body";
    // Serializes the request element alone, without indentation, so the validator sees only the
    // interface's payload.
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, doc.get(), verzoek, 0, 0);
    const std::string verzoekTekst(reinterpret_cast<const char*>(xmlBufferContent(buf)),
                                   static_cast<std::size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    std::string schemaFout;
    if (!ValideerKoppelvlak(verzoekTekst, schemaFout)) return "schema: " + schemaFout;
    return "";
}

// Each delivered or registered process releases these four statuses in order after its initial
// 100.
NepDigipoort::NepDigipoort(const TestPki& pki) : pki_(pki) {
    stappen = {{"301", "Validatie gelukt", "", ""},
               {"405", "Afleveren uitvragende partij gestart", "", ""},
               {"400", "Afleveren uitvragende partij gelukt", "", ""},
               {"500", "Ontvangen door uitvragende partij", "", ""}};
    // The certificate, key and CA are parsed from the test PKI's PEM; the context takes its own
    // references, so the local copies are freed afterwards.
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    BIO* b = BIO_new_mem_buf(pki.serverCertPem.data(), static_cast<int>(pki.serverCertPem.size()));
    X509* cert = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    b = BIO_new_mem_buf(pki.serverSleutelPem.data(), static_cast<int>(pki.serverSleutelPem.size()));
    EVP_PKEY* sleutel = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    b = BIO_new_mem_buf(pki.caCertPem.data(), static_cast<int>(pki.caCertPem.size()));
    X509* ca = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    SSL_CTX_use_certificate(ctx, cert);
    SSL_CTX_use_PrivateKey(ctx, sleutel);
    X509_STORE_add_cert(SSL_CTX_get_cert_store(ctx), ca);
    // Clients without a certificate, or with one that does not chain to the test CA, fail the
    // handshake and are counted in tlsWeigeringen_.
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    X509_free(cert);
    X509_free(ca);
    EVP_PKEY_free(sleutel);
    ctx_ = ctx;

    // Port 0 lets the kernel choose a free port; getsockname reads it back into poort_ for
    // Basis().
    luister_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int ja = 1;
    ::setsockopt(luister_, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // the loopback address only
    adres.sin_port = 0;
    ::bind(luister_, reinterpret_cast<sockaddr*>(&adres), sizeof adres);
    ::listen(luister_, 8);
    socklen_t lengte = sizeof adres;
    ::getsockname(luister_, reinterpret_cast<sockaddr*>(&adres), &lengte);
    poort_ = ntohs(adres.sin_port);
    // The thread starts last, so Loop only sees a fully set-up socket and TLS context.
    draad_ = std::thread([this] { Loop(); });
}

// Loop sees stop_ within one 50 ms poll, or after the request it is handling; joining before close
// keeps the thread from polling a closed descriptor.
NepDigipoort::~NepDigipoort() {
    stop_ = true;
    if (draad_.joinable()) draad_.join();
    if (luister_ >= 0) ::close(luister_);
    SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

std::string NepDigipoort::Basis() const {
    return "https://127.0.0.1:" + std::to_string(poort_);
}

// Handles connections one after another on this thread; after kLevensduur it stops accepting even
// when stop_ was never set.
void NepDigipoort::Loop() {
    const auto einde = std::chrono::steady_clock::now() + kLevensduur;
    while (!stop_ && std::chrono::steady_clock::now() < einde) {
        pollfd p{luister_, POLLIN, 0};
        // The 50 ms timeout lets the loop recheck stop_ and the deadline regularly while no client
        // connects.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept4(luister_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        Behandel(fd);
        ::close(fd);
    }
}

void NepDigipoort::Behandel(int fd) {
    // Small TLS records go out at once; without this each would wait for the peer's delayed ACK.
    int ja = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &ja, sizeof ja);
    // Five-second send and receive timeouts make SSL_read and SSL_write fail on a silent client
    // instead of blocking the loop.
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
    SSL_set_fd(ssl, fd);
    // Clears this thread's OpenSSL error queue so the failed handshake does not show up in later
    // calls.
    if (SSL_accept(ssl) <= 0) {
        ERR_clear_error();
        std::lock_guard<std::mutex> l(mutex_);
        ++tlsWeigeringen_;
        SSL_free(ssl);
        return;
    }
    std::string peerDer;
    // The client certificate in DER, passed on so ControleerEnvelop can compare it with the token
    // in the envelope.
    if (X509* peer = SSL_get1_peer_certificate(ssl)) {
        unsigned char* der = nullptr;
        const int n = i2d_X509(peer, &der);
        if (n > 0) peerDer.assign(reinterpret_cast<const char*>(der), static_cast<std::size_t>(n));
        OPENSSL_free(der);
        X509_free(peer);
    }
    std::string data;
    char buf[65536];
    std::size_t kopEinde = std::string::npos, lengte = 0;
    std::string pad, soapActie;
    // Reads until the header is complete and the body holds Content-Length bytes; the header is
    // parsed once, as soon as the blank line first appears.
    for (;;) {
        if (kopEinde == std::string::npos) {
            kopEinde = data.find("\r\n\r\n");
            if (kopEinde != std::string::npos) {
                const std::string kop = data.substr(0, kopEinde);
                const auto spatie = kop.find(' ');
                // The path is the second token of the request line: "POST /aanleverservice/1.2
                // HTTP/1.1" gives "/aanleverservice/1.2".
                pad = kop.substr(spatie + 1, kop.find(' ', spatie + 1) - spatie - 1);
                std::size_t regel = 0;
                // Walks the header lines after the request line, lowercasing names and trimming
                // leading spaces from values; without a Content-Length the body length stays 0.
                while ((regel = kop.find("\r\n", regel)) != std::string::npos) {
                    regel += 2;
                    const std::string r = kop.substr(regel, kop.find("\r\n", regel) - regel);
                    const auto dp = r.find(':');
                    if (dp == std::string::npos) continue;
                    std::string naam = r.substr(0, dp);
                    for (auto& c : naam) c = static_cast<char>(std::tolower(c));
                    std::string waarde = r.substr(dp + 1);
                    while (!waarde.empty() && waarde.front() == ' ') waarde.erase(0, 1);
                    if (naam == "content-length") lengte = std::stoul(waarde);
                    if (naam == "soapaction") soapActie = waarde;
                }
            }
        }
        // Complete once the data holds the header, the four-byte separator and lengte bytes of
        // body.
        if (kopEinde != std::string::npos && data.size() >= kopEinde + 4 + lengte) break;
        if (data.size() > kMaxVerzoek) break;
        // A read error or a closed connection ends the exchange without any answer.
        const int n = SSL_read(ssl, buf, sizeof buf);
        if (n <= 0) {
            SSL_free(ssl);
            return;
        }
        data.append(buf, static_cast<std::size_t>(n));
    }
    // Bytes past Content-Length are dropped.
    const std::string envelop = data.substr(kopEinde + 4, lengte);
    // Strips surrounding quotes, so a quoted SOAPAction value compares equal to the bare
    // wsa:Action.
    if (soapActie.size() >= 2 && soapActie.front() == '"')
        soapActie = soapActie.substr(1, soapActie.size() - 2);

    int status = 200;
    bool hang = false;
    std::string antwoord;
    {
        std::lock_guard<std::mutex> l(mutex_);
        // Each request while bezet is positive uses up one count and gets a 503 without reaching
        // Antwoord; with bezet = 2, the first two requests get 503 and the third is handled
        // normally.
        if (bezet > 0) {
            --bezet;
            ++verzoeken_;
            status = 503;
            antwoord = "<html><body>Service Unavailable</body></html>";
        }
    }
    if (status == 200) antwoord = Antwoord(pad, soapActie, envelop, peerDer, status, hang);
    // Keeps the connection open without answering; MSG_PEEK on the raw socket detects the client's
    // close before SSL_read could block, and incoming data is drained. After 20 seconds, or on
    // stop_, the connection is dropped.
    if (hang) {
        // Never answers: waits until the client gives up and closes, or the test ends.
        const auto einde = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!stop_ && std::chrono::steady_clock::now() < einde) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) {
                char c;
                if (::recv(fd, &c, 1, MSG_PEEK) <= 0) break;
                if (SSL_read(ssl, buf, sizeof buf) <= 0) break;
            }
        }
        SSL_free(ssl);
        return;
    }
    // Antwoord only sets 200, 500 or leaves the 503 from bezet, so these three phrases cover every
    // status.
    const std::string reden = status == 200   ? "OK"
                              : status == 503 ? "Service Unavailable"
                                              : "Internal Server Error";
    // Connection: close, so each connection carries exactly one request and one answer.
    const std::string uit = "HTTP/1.1 " + std::to_string(status) + " " + reden +
                            "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                            std::to_string(antwoord.size()) + "\r\nConnection: close\r\n\r\n" +
                            antwoord;
    SSL_write(ssl, uit.data(), static_cast<int>(uit.size()));
    SSL_shutdown(ssl);
    SSL_free(ssl);
}

// Optionally checks the request, then dispatches on path and the body element's local name; status
// and hang are outputs for Behandel.
std::string NepDigipoort::Antwoord(const std::string& pad, const std::string& soapActie,
                                   const std::string& envelop, const std::string& peerDer,
                                   int& status, bool& hang) {
    // The wsa:To the envelope must carry: this server's base address plus the request path.
    const std::string aan = Basis() + pad;
    std::string fout = controleren ? ControleerEnvelop(envelop, peerDer, aan) : std::string();
    pugi::xml_document doc;
    // The parse result is not checked; on broken XML every Zoek returns empty nodes and soort
    // becomes "".
    doc.load_buffer(envelop.data(), envelop.size());
    const std::string actie = Zoek(doc, "Action").text().get();
    // Only compared when checking is on and nothing failed earlier.
    if (controleren && fout.empty() && actie != soapActie) fout = "SOAPAction is niet wsa:Action";
    pugi::xml_node body = Zoek(doc, "Body");
    pugi::xml_node verzoek = body.first_child();
    const std::string soort = verzoek ? Lokaal(verzoek.name()) : "";
    // The lock is held for the rest of the method, including building the answer.
    std::lock_guard<std::mutex> l(mutex_);
    ++verzoeken_;
    // A failed check is recorded as "soort: failure" and answered with a 500 fault; the fault
    // element depends on whether the path contains "aanlever".
    if (!fout.empty()) {
        controlefouten_.push_back(soort + ": " + fout);
        status = 500;
        return FoutEnvelop(pad.find("aanlever") != std::string::npos ? "aanleverFault"
                                                                     : "statusinformatieFault",
                           "TST100", "Verzoek afgekeurd: " + fout);
    }
    const std::time_t nu = std::time(nullptr);
    // The count and the envelope are recorded before any flag is looked at, so even
    // hangZonderAanlevering and weigerAanlevering count a delivery and store it, though neither
    // creates a process.
    if (pad == "/aanleverservice/1.2" && soort == "aanleverRequest") {
        ++aanleveringen_;
        laatsteAanlevering_ = envelop;
        if (hangZonderAanlevering) {
            hang = true;
            return "";
        }
        if (weigerAanlevering) {
            status = 500;
            return FoutEnvelop("aanleverFault", "ALS100",
                               "De aanlevering voldoet niet aan het koppelvlak.");
        }
        Proces p;
        // The shared counter makes the first kenmerk "DGP100001", the second "DGP100002", also
        // across RegistreerProces.
        p.kenmerk = "DGP" + std::to_string(100000 + ++volgnummer_);
        p.berichtsoort = Tekst(verzoek, "berichtsoort");
        p.aanleverkenmerk = Tekst(verzoek, "aanleverkenmerk");
        p.rol = Tekst(verzoek, "rolBelanghebbende");
        const pugi::xml_node id = Zoek(verzoek, "identiteitBelanghebbende");
        p.identiteitNummer = Tekst(id, "nummer");
        p.identiteitType = Tekst(id, "type");
        Base64Terug(Tekst(Zoek(verzoek, "berichtInhoud"), "inhoud"), p.inhoud);
        // Each process starts with status 100 already released, and takes a copy of stappen as it
        // is at this moment.
        p.gegeven.push_back({{"100", "Aanleveren gelukt", "", ""}, nu});
        p.wachtend = stappen;
        processen_[p.kenmerk] = p;
        // The process is stored before these two flags are checked, so later status questions
        // still find it.
        if (hangNaAanlevering) {
            hang = true;
            return "";
        }
        if (storingNaAanlevering) {
            status = 500;
            return "<html><body>Internal Server Error</body></html>";
        }
        return Omhul("<aanleverResponse xmlns=\"" + kNsKoppelvlak + "\"><kenmerk>" + p.kenmerk +
                     "</kenmerk><berichtsoort>" + XmlTekst(p.berichtsoort) +
                     "</berichtsoort><aanleverkenmerk>" + XmlTekst(p.aanleverkenmerk) +
                     "</aanleverkenmerk><tijdstempelAangeleverd>" + UtcTekst(nu) +
                     "</tijdstempelAangeleverd>" + Identiteit(p) + "<rolBelanghebbende>" +
                     XmlTekst(p.rol) +
                     "</rolBelanghebbende><statuscode>100</statuscode>"
                     "<tijdstempelStatus>" +
                     UtcTekst(nu) +
                     "</tijdstempelStatus><statusomschrijving>Aanleveren gelukt"
                     "</statusomschrijving></aanleverResponse>");
    }
    if (pad == "/statusinformatieservice/1.2") {
        // statusFout turns every request on this path into a fault, whatever its kind.
        if (statusFout) {
            status = 500;
            return FoutEnvelop("statusinformatieFault", "STS100",
                               "Statusinformatie is tijdelijk niet beschikbaar.");
        }
        // Lists every process with this message type and identity number, in ascending kenmerk
        // order because processen_ is a sorted map.
        if (soort == "getProcessenRequest") {
            const std::string berichtsoort = Tekst(verzoek, "berichtsoort");
            const std::string nummer = Tekst(Zoek(verzoek, "identiteitBelanghebbende"), "nummer");
            std::string lijst;
            for (const auto& [k, p] : processen_)
                if (p.berichtsoort == berichtsoort && p.identiteitNummer == nummer)
                    lijst += "<ProcesResultaat><kenmerk>" + k + "</kenmerk><berichtsoort>" +
                             XmlTekst(p.berichtsoort) + "</berichtsoort>" + Identiteit(p) +
                             "</ProcesResultaat>";
            return Omhul("<getProcessenResponse xmlns=\"" + kNsKoppelvlak +
                         "\"><getProcessenReturn>" + lijst +
                         "</getProcessenReturn></getProcessenResponse>");
        }
        // Each new-status question releases one waiting status and returns everything from gemeld_
        // onward. After a delivery, gegeven is [100] and gemeld_ is 0: the first question releases
        // 301 and returns 100 and 301, the second returns only 405, and once wachtend is empty the
        // list comes back empty. getStatussenProces returns all released statuses, releases
        // nothing and leaves gemeld_ alone.
        const bool nieuw = soort == "getNieuweStatussenProcesRequest";
        if (nieuw || soort == "getStatussenProcesRequest") {
            const auto it = processen_.find(Tekst(verzoek, "kenmerk"));
            // An unknown kenmerk is answered with fault STS200.
            if (it == processen_.end()) {
                status = 500;
                return FoutEnvelop("statusinformatieFault", "STS200", "Onbekend kenmerk.");
            }
            Proces& p = it->second;
            std::size_t van = 0;
            if (nieuw) {
                // Releases one more status per question, and answers what was not yet told.
                if (!p.wachtend.empty()) {
                    p.gegeven.push_back({p.wachtend.front(), nu});
                    p.wachtend.erase(p.wachtend.begin());
                }
                van = gemeld_[p.kenmerk];
                gemeld_[p.kenmerk] = p.gegeven.size();
            }
            std::string lijst;
            for (std::size_t i = van; i < p.gegeven.size(); ++i)
                lijst += StatusXml(p, p.gegeven[i].first, p.gegeven[i].second);
            const std::string op = nieuw ? "getNieuweStatussenProces" : "getStatussenProces";
            return Omhul("<" + op + "Response xmlns=\"" + kNsKoppelvlak + "\"><" + op + "Return>" +
                         lijst + "</" + op + "Return></" + op + "Response>");
        }
    }
    // Any other combination of path and request kind ends here with TST404.
    status = 500;
    return FoutEnvelop("statusinformatieFault", "TST404", "Onbekende dienst " + pad + " " + soort);
}

// Builds the same process a delivery would, with status 100 released and stappen waiting, but
// leaves rol and inhoud empty and counts no delivery or request.
std::string NepDigipoort::RegistreerProces(const std::string& berichtsoort,
                                           const std::string& nummer, const std::string& type,
                                           const std::string& aanleverkenmerk) {
    std::lock_guard<std::mutex> l(mutex_);
    Proces p;
    p.kenmerk = "DGP" + std::to_string(100000 + ++volgnummer_);
    p.berichtsoort = berichtsoort;
    p.identiteitNummer = nummer;
    p.identiteitType = type;
    p.aanleverkenmerk = aanleverkenmerk;
    p.gegeven.push_back({{"100", "Aanleveren gelukt", "", ""}, std::time(nullptr)});
    p.wachtend = stappen;
    processen_[p.kenmerk] = p;
    return p.kenmerk;
}

// The accessors lock because the server thread updates these fields while the test reads them.
int NepDigipoort::Aanleveringen() const {
    std::lock_guard<std::mutex> l(mutex_);
    return aanleveringen_;
}
int NepDigipoort::Verzoeken() const {
    std::lock_guard<std::mutex> l(mutex_);
    return verzoeken_;
}
int NepDigipoort::TlsWeigeringen() const {
    std::lock_guard<std::mutex> l(mutex_);
    return tlsWeigeringen_;
}
std::vector<std::string> NepDigipoort::Controlefouten() const {
    std::lock_guard<std::mutex> l(mutex_);
    return controlefouten_;
}
std::string NepDigipoort::LaatsteAanlevering() const {
    std::lock_guard<std::mutex> l(mutex_);
    return laatsteAanlevering_;
}
// Returns copies in kenmerk order, so later requests do not change what the caller holds.
std::vector<NepDigipoort::Proces> NepDigipoort::Processen() const {
    std::lock_guard<std::mutex> l(mutex_);
    std::vector<Proces> lijst;
    for (const auto& [k, p] : processen_) lijst.push_back(p);
    return lijst;
}

} // namespace vaxito::module::test
