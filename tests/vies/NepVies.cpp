/*
 * Runs the fake VIES endpoint and decides, as a strict SOAP 1.1 server would, whether each request
 * may reach the test's handler. A background thread accepts one connection at a time and reads one
 * request up to its Content-Length. WeigerReden checks the header lines and then streams the body
 * through Xerces into StrikteLezer, which tracks an element stack and throws Weigering at the
 * first breach. The request is stored under the mutex before any answer is built, so tests can
 * watch for it while the answer is still delayed. The handler's NepAntwoord, or a fixed Client
 * fault for a refused request, is then written back after the optional delay.
 */
#include "vies/NepVies.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace vaxito::test {
namespace {

// Returns the text of the first element with this local name and any prefix, or an empty string
// when there is none. With "<urn:vatNumber>123<" and naam "vatNumber" it returns "123".
std::string Veld(const std::string& xml, const std::string& naam) {
    const std::regex r("<(?:[A-Za-z0-9]+:)?" + naam + ">([^<]*)<");
    std::smatch m;
    return std::regex_search(xml, m, r) ? m[1].str() : std::string();
}

// Waits at most ms milliseconds. The short waits used by every loop here let it notice stop_
// between polls. A peer that has hung up also counts as readable.
bool Leesbaar(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

// The SOAP 1.1 envelope namespace and the namespace of the service's operations and fields;
// StrikteLezer compares element namespaces against exactly these strings.
const std::string kSoap = "http://schemas.xmlsoap.org/soap/envelope/";
const std::string kTypes = "urn:ec.europa.eu:taxud:vies:services:checkVat:types";

// The fields of the operations in the order of the service's schema; the first two are required.
const std::vector<std::string> kCheckVatVelden = {"countryCode", "vatNumber"};
// Nine fields; only the first two are required, and any later ones must keep this relative order.
const std::vector<std::string> kApproxVelden = {
    "countryCode",    "vatNumber",  "traderName",           "traderCompanyType", "traderStreet",
    "traderPostcode", "traderCity", "requesterCountryCode", "requesterVatNumber"};

// Initializes Xerces once per process, through a function-local static, on the first call from
// either the server or WeigerReden.
void StartXerces() {
    static const bool gestart = (xercesc::XMLPlatformUtils::Initialize(), true);
    (void)gestart;
}

// Converts a Xerces string to a std::string and releases the transcoded buffer; a null input gives
// an empty string.
std::string Tekst(const XMLCh* x) {
    if (!x) return {};
    char* c = xercesc::XMLString::transcode(x);
    std::string s = c ? c : "";
    xercesc::XMLString::release(&c);
    return s;
}

// Thrown by every rule of StrikteLezer to stop the parse at once; WeigerReden catches it and
// returns the reason.
struct Weigering {
    std::string reden;
};

// Reads the envelope as a SOAP server does: Xerces reports every violation of well-formedness
// and of the namespace rules; the handler checks the message's shape.
class StrikteLezer : public xercesc::DefaultHandler {
public:
    // Checks each element as it opens, by its depth in stapel_, which holds the open elements from
    // the Envelope down. The name is recorded in the parent's kinderen before the element itself
    // is pushed, so the parent's count shows its position: a Body seen as the second child is
    // allowed only after a Header.
    void startElement(const XMLCh* uri, const XMLCh* lokaal, const XMLCh*,
                      const xercesc::Attributes&) override {
        const std::string ns = Tekst(uri), naam = Tekst(lokaal);
        const std::string wie = "{" + ns + "}" + naam;
        if (stapel_.empty()) {
            if (ns != kSoap || naam != "Envelope")
                Weiger("the root is " + wie + ", not the SOAP 1.1 Envelope");
        } else {
            Element& ouder = stapel_.back();
            ouder.kinderen.push_back(naam);
            // diepte 1 means the parent is the Envelope, 2 a child of the Envelope, 3 the
            // operation and 4 a field. Header entries at any depth get no checks.
            const std::size_t diepte = stapel_.size();
            if (diepte == 1) {
                // Envelope: an optional Header, then the Body, then nothing.
                const bool header = ns == kSoap && naam == "Header" && ouder.kinderen.size() == 1;
                const bool body = ns == kSoap && naam == "Body" &&
                                  (ouder.kinderen.size() == 1 ||
                                   (ouder.kinderen.size() == 2 && ouder.kinderen[0] == "Header"));
                if (!header && !body) Weiger(wie + " where the Envelope allows no such element");
            } else if (diepte == 2 && ouder.naam == "Body") {
                if (ns != kTypes || (naam != "checkVat" && naam != "checkVatApprox"))
                    Weiger(wie + " is not an operation of the service");
                // kinderen already includes this element, so a size above one means a second
                // operation, or any element after the first.
                if (ouder.kinderen.size() > 1) Weiger("more than one element in the Body");
            } else if (diepte == 3 && stapel_[1].naam == "Body") {
                if (ns != kTypes) Weiger(wie + ": the fields are in the types namespace");
            } else if (diepte >= 4 && stapel_[1].naam == "Body") {
                Weiger(wie + " inside the field " + ouder.naam);
            }
        }
        // Pushed after the checks, so a refused element never lands on the stack.
        stapel_.push_back({ns, naam, {}});
    }

    // Checks that need all of an element's children once it closes: the Envelope must hold a Body,
    // the Body must not be empty, and an operation's fields must be complete and in order.
    void endElement(const XMLCh*, const XMLCh*, const XMLCh*) override {
        // A copy, because pop_back destroys the element it refers to.
        const Element e = stapel_.back();
        stapel_.pop_back();
        if (stapel_.empty()) {
            if (std::find(e.kinderen.begin(), e.kinderen.end(), "Body") == e.kinderen.end())
                Weiger("the Envelope has no Body");
        } else if (e.naam == "Body" && stapel_.size() == 1) {
            if (e.kinderen.empty()) Weiger("the Body is empty");
        } else if (stapel_.size() == 2 && stapel_[1].naam == "Body") {
            // After the pop the stack holds only the Envelope and the Body, so e is the operation
            // element.
            ControleerVelden(e);
        }
    }

    // Text inside a field or inside a Header entry is allowed. Anywhere else, only spaces, tabs
    // and line ends may appear, and text before or after the root counts as text inside the
    // document.
    void characters(const XMLCh* tekens, const XMLSize_t lengte) override {
        // Text belongs in the fields of the operation and in header entries only.
        const bool inVeld = stapel_.size() == 4 && stapel_[1].naam == "Body";
        const bool inHeader = stapel_.size() >= 3 && stapel_[1].naam == "Header";
        if (inVeld || inHeader) return;
        for (XMLSize_t i = 0; i < lengte; ++i)
            if (tekens[i] != ' ' && tekens[i] != '\t' && tekens[i] != '\n' && tekens[i] != '\r')
                Weiger("text directly inside " +
                       (stapel_.empty() ? std::string("the document") : stapel_.back().naam));
    }

    // Processing instructions after the prolog reach this handler; the XML declaration is not one
    // and is checked by WeigerReden.
    void processingInstruction(const XMLCh* doel, const XMLCh*) override {
        Weiger("a processing instruction <?" + Tekst(doel) + "?> in a SOAP message");
    }
    // Any DOCTYPE is refused. LoadExternalDTD is off as well, so an external subset is never
    // fetched.
    void startDTD(const XMLCh*, const XMLCh*, const XMLCh*) override {
        Weiger("a document type declaration in a SOAP message");
    }
    // Both recoverable errors and fatal ones end the parse with a reason that carries the line and
    // column Xerces reports.
    void error(const xercesc::SAXParseException& e) override { Fout(e); }
    void fatalError(const xercesc::SAXParseException& e) override { Fout(e); }

private:
    struct Element {
        std::string ns, naam;
        std::vector<std::string> kinderen;
    };

    // [[noreturn]] lets the callers fall through after a Weiger call without a return.
    [[noreturn]] static void Weiger(const std::string& reden) { throw Weigering{reden}; }
    [[noreturn]] static void Fout(const xercesc::SAXParseException& e) {
        Weiger("not well-formed at line " + std::to_string(e.getLineNumber()) + ", column " +
               std::to_string(e.getColumnNumber()) + ": " + Tekst(e.getMessage()));
    }

    // Walks the fields against the schema order, searching each one only from just after the
    // previous match. For checkVatApprox with countryCode, vatNumber and traderCity, the three are
    // found at positions 0, 1 and 6. A repeated countryCode after vatNumber is searched from
    // position 2 on, is not found, and is refused.
    static void ControleerVelden(const Element& op) {
        const auto& volgorde = op.naam == "checkVat" ? kCheckVatVelden : kApproxVelden;
        // Each field at most once and in the schema's order: every one after the one before.
        auto volgende = volgorde.begin();
        for (const std::string& veld : op.kinderen) {
            volgende = std::find(volgende, volgorde.end(), veld);
            if (volgende == volgorde.end())
                Weiger(veld + " is not a field of " + op.naam + " at this place");
            ++volgende;
        }
        // The order check alone would accept a list that starts with a later field or leaves one
        // out, so the two required fields are checked here.
        if (op.kinderen.size() < 2 || op.kinderen[0] != "countryCode" ||
            op.kinderen[1] != "vatNumber")
            Weiger(op.naam + " must begin with countryCode and vatNumber");
    }

    // The open elements from the root down; empty before the root and after it closes.
    std::vector<Element> stapel_;
};

// Lowercases byte by byte through unsigned char, so bytes above 127 are never passed to tolower as
// negative values.
std::string Klein(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

// Runs the cheap header checks first and the full parse last, and returns the first reason found,
// or an empty string when the request passes all of them.
std::string WeigerReden(const std::string& kop, const std::string& inhoud) {
    // Header names and values are matched in lowercase, so "Content-Type: text/xml; charset=UTF-8"
    // is checked as "content-type: text/xml; charset=utf-8".
    const std::string k = Klein(kop);
    std::smatch m;
    // The leading CR LF keeps the match off the request line. The value must start with text/xml,
    // so application/soap+xml is refused.
    if (!std::regex_search(k, m, std::regex("\r\ncontent-type: *([^\r]*)")) ||
        m[1].str().rfind("text/xml", 0) != 0)
        return "the Content-Type of SOAP 1.1 is text/xml";
    // A charset is optional, but when present it must be utf-8, quoted or not, followed by ";" or
    // the end: "charset=utf-8" passes, "charset=utf-16" does not.
    if (m[1].str().find("charset") != std::string::npos &&
        !std::regex_search(m[1].str(), std::regex("charset=\"?utf-8\"?( *;|$)")))
        return "the message must be sent as UTF-8";
    // Only the header's presence is checked, so an empty SOAPAction value passes.
    if (k.find("\r\nsoapaction:") == std::string::npos) return "the SOAPAction header is missing";
    // The declaration, when there is one, says UTF-8 (Xerces would read it in another encoding).
    if (inhoud.rfind("<?xml", 0) == 0) {
        // Looks only at the text before the first "?>" and only when the body begins with the
        // declaration.
        const std::string decl = Klein(inhoud.substr(0, inhoud.find("?>")));
        if (decl.find("encoding") != std::string::npos &&
            !std::regex_search(decl, std::regex("encoding *= *[\"']utf-8[\"']")))
            return "the XML declaration names another encoding than UTF-8";
    }

    // Needed here as well, because tests can call WeigerReden without constructing a server.
    StartXerces();
    std::unique_ptr<xercesc::SAX2XMLReader> lezer(xercesc::XMLReaderFactory::createXMLReader());
    // Namespace processing gives startElement the URI and local name it checks; validation is off,
    // since the rules are in StrikteLezer.
    lezer->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
    lezer->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
    lezer->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    lezer->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    StrikteLezer handler;
    lezer->setContentHandler(&handler);
    lezer->setErrorHandler(&handler);
    lezer->setLexicalHandler(&handler);
    // The false leaves the bytes owned by inhoud, which outlives the parse.
    xercesc::MemBufInputSource bron(reinterpret_cast<const XMLByte*>(inhoud.data()), inhoud.size(),
                                    "verzoek", false);
    // Errors, rules and Xerces exceptions all end up as a returned reason; none escapes to the
    // server thread.
    try {
        lezer->parse(bron);
    } catch (const Weigering& w) {
        return w.reden;
    } catch (const xercesc::XMLException& e) {
        return "not well-formed: " + Tekst(e.getMessage());
    } catch (const xercesc::SAXException& e) {
        return "not well-formed: " + Tekst(e.getMessage());
    }
    return {};
}

// Reads the named sample from the vies folder under VAXITO_TESTDATA as raw bytes; throws when the
// file cannot be opened.
std::string ViesVoorbeeld(const std::string& naam) {
    std::ifstream in(std::string(VAXITO_TESTDATA) + "/vies/" + naam, std::ios::binary);
    if (!in) throw std::runtime_error("missing test file " + naam);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Binds to the loopback interface with port 0 so the system picks a free port, then reads the port
// back. The thread starts last, after luister_ and poort_ are set.
NepVies::NepVies(Afhandeling afhandeling) : afhandeling_(std::move(afhandeling)) {
    StartXerces();
    luister_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    adres.sin_port = 0;
    if (luister_ < 0 || ::bind(luister_, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0 ||
        ::listen(luister_, 8) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t lengte = sizeof adres;
    ::getsockname(luister_, reinterpret_cast<sockaddr*>(&adres), &lengte);
    poort_ = ntohs(adres.sin_port);
    draad_ = std::thread([this] { Draai(); });
}

// Signals stop and joins before closing the listening socket, so Draai never polls a closed
// descriptor; joining waits out at most one wait of Draai or Behandel, or the send of an answer.
NepVies::~NepVies() {
    stop_.store(true);
    if (draad_.joinable()) draad_.join();
    ::close(luister_);
}

std::string NepVies::Url() const {
    return "http://127.0.0.1:" + std::to_string(poort_) +
           "/taxation_customs/vies/services/checkVatService";
}

// Returns a copy taken under the lock, because the server thread appends while the test reads.
std::vector<NepVerzoek> NepVies::Verzoeken() const {
    std::lock_guard<std::mutex> slot(slot_);
    return verzoeken_;
}

// Serves connections one after another on the server thread; a second client waits in the listen
// backlog until the current one is closed.
void NepVies::Draai() {
    while (!stop_.load()) {
        // Polls before accept so the loop can see stop_ between waits instead of blocking in
        // accept.
        if (!Leesbaar(luister_, 20)) continue;
        const int verbinding = ::accept(luister_, nullptr, nullptr);
        if (verbinding < 0) continue;
        Behandel(verbinding);
        ::close(verbinding);
    }
}

// Reads until the header ends and Content-Length bytes of body follow. A request without that
// header is taken as having no body. If the peer closes before the header ends, nothing is
// recorded and nothing is sent.
void NepVies::Behandel(int verbinding) {
    std::string data;
    char buf[4096];
    std::size_t kopEinde = std::string::npos, lengte = 0;
    while (!stop_.load()) {
        if (!Leesbaar(verbinding, 20)) continue;
        const ssize_t n = ::recv(verbinding, buf, sizeof buf, 0);
        if (n <= 0) return;
        data.append(buf, static_cast<std::size_t>(n));
        // The header is parsed once, when the blank line first appears in the buffer. Later reads
        // only add body bytes.
        if (kopEinde == std::string::npos &&
            (kopEinde = data.find("\r\n\r\n")) != std::string::npos) {
            std::smatch m;
            const std::string kop = data.substr(0, kopEinde);
            if (std::regex_search(kop, m,
                                  std::regex("Content-Length: *([0-9]+)", std::regex::icase)))
                lengte = std::stoul(m[1].str());
        }
        if (kopEinde == std::string::npos) continue;
        // With the header ending at 100 and a Content-Length of 250, the request is complete once
        // 354 bytes are in, counting the 4 bytes of CR LF CR LF.
        if (data.size() < kopEinde + 4 + lengte) continue;
        // A connection test sends nothing; an HTTP request is complete here.
        break;
    }
    if (kopEinde == std::string::npos) return;
    NepVerzoek v;
    v.kop = data.substr(0, kopEinde);
    // Bytes beyond Content-Length are dropped.
    v.inhoud = data.substr(kopEinde + 4, lengte);
    v.land = Veld(v.inhoud, "countryCode");
    v.nummer = Veld(v.inhoud, "vatNumber");
    // Matches both the opening and the closing tag of checkVatApprox; any other body counts as
    // checkVat.
    v.operatie =
        v.inhoud.find("checkVatApprox>") != std::string::npos ? "checkVatApprox" : "checkVat";
    v.weigering = WeigerReden(v.kop, v.inhoud);
    {
        // Stored before the handler runs and before any delay, so a test polling Verzoeken sees
        // the call while the answer is still held back.
        std::lock_guard<std::mutex> slot(slot_);
        verzoeken_.push_back(v);
    }
    // A refused request gets the fault a SOAP server sends for a message it cannot read.
    const NepAntwoord a =
        v.weigering.empty()
            ? afhandeling_(v)
            : NepAntwoord(500, "text/xml;charset=UTF-8",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<env:Envelope xmlns:env=\"" +
                              kSoap +
                              "\"><env:Body><env:Fault><faultcode>env:Client</faultcode>"
                              "<faultstring>Unmarshalling Error: refused</faultstring>"
                              "</env:Fault></env:Body></env:Envelope>");
    // A slow answer; a client that gives up meanwhile frees the server for the next one.
    const auto einde = std::chrono::steady_clock::now() + a.vertraging;
    while (std::chrono::steady_clock::now() < einde && !stop_.load()) {
        // MSG_PEEK looks at one byte without taking it. Zero or an error means the client has
        // closed or failed, and the server drops this connection without answering.
        if (Leesbaar(verbinding, 20) && ::recv(verbinding, buf, 1, MSG_PEEK) <= 0) return;
    }
    // sluitZonderAntwoord closes the connection after the delay without writing a byte.
    if (a.sluitZonderAntwoord || stop_.load()) return;
    std::ostringstream uit;
    // Every status other than 200 gets the reason phrase "Error". Content-Length comes from the
    // body, and extra header lines from extraKop go before Connection: close.
    uit << "HTTP/1.1 " << a.status << (a.status == 200 ? " OK" : " Error") << "\r\n"
        << "Content-Type: " << a.contentType << "\r\n"
        << "Content-Length: " << a.inhoud.size() << "\r\n"
        << a.extraKop << "Connection: close\r\n\r\n"
        << a.inhoud;
    const std::string s = uit.str();
    std::size_t verstuurd = 0;
    // send may write only part of the buffer, so the loop continues from the offset. MSG_NOSIGNAL
    // makes a closed peer give an error instead of a SIGPIPE.
    while (verstuurd < s.size()) {
        const ssize_t n =
            ::send(verbinding, s.data() + verstuurd, s.size() - verstuurd, MSG_NOSIGNAL);
        if (n <= 0) return;
        verstuurd += static_cast<std::size_t>(n);
    }
}

} // namespace vaxito::test
