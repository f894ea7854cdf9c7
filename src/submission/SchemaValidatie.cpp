#include "submission/SchemaValidatie.h"

#include "submission/TaxonomieData.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLURL.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <map>
#include <memory>
#include <mutex>

using namespace xercesc;

namespace vaxito {
namespace {

std::string Tekst(const XMLCh* x) {
    if (!x) return "";
    char* c = XMLString::transcode(x);
    std::string s = c ? c : "";
    XMLString::release(&c);
    return s;
}

struct XTekst {
    explicit XTekst(const std::string& s) : x(XMLString::transcode(s.c_str())) {}
    ~XTekst() { XMLString::release(&x); }
    XTekst(const XTekst&) = delete;
    XTekst& operator=(const XTekst&) = delete;
    XMLCh* x;
};

std::string Vervang(std::string s, const std::string& van, const std::string& naar) {
    for (std::size_t p = 0; (p = s.find(van, p)) != std::string::npos; p += naar.size())
        s.replace(p, van.size(), naar);
    return s;
}

const std::string kXbrldi = "http://www.xbrl.org/2006/xbrldi-2006.xsd";

// The compiled-in schemas by their web address, with the two changes Xerces needs.
const std::map<std::string, std::string>& Schemas() {
    static const std::map<std::string, std::string> schemas = [] {
        std::map<std::string, std::string> m;
        for (std::size_t i = 0; i < kAantalTaxonomieBestanden; ++i) {
            const TaxonomieBestand& b = kTaxonomieBestanden[i];
            std::string inhoud(reinterpret_cast<const char*>(b.bytes), b.grootte);
            // Xerces refuses the class "[-]" in one date pattern that no VAT element uses.
            if (std::string_view(b.url).ends_with("/bd-types.xsd"))
                inhoud = Vervang(inhoud, "[-]", "-");
            m.emplace(b.url, std::move(inhoud));
        }
        // Instances name the XBRL Dimensions schema but use none of its elements.
        m.emplace(kXbrldi, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                           "targetNamespace=\"http://xbrl.org/2006/xbrldi\"/>");
        return m;
    }();
    return schemas;
}

// Every address resolves to a compiled-in schema; anything else is refused, never fetched.
class Resolver final : public XMLEntityResolver {
public:
    InputSource* resolveEntity(XMLResourceIdentifier* id) override {
        std::string url = Tekst(id->getSystemId());
        if (url.rfind("http://", 0) != 0 && id->getBaseURI() && *id->getBaseURI()) {
            try {
                XMLURL volledig(id->getBaseURI(), id->getSystemId());
                url = Tekst(volledig.getURLText());
            } catch (const XMLException&) {
                return nullptr;
            }
        }
        const auto& schemas = Schemas();
        const auto it = schemas.find(url);
        if (it == schemas.end()) return nullptr;
        XTekst systeem(url);
        return new MemBufInputSource(reinterpret_cast<const XMLByte*>(it->second.data()),
                                     it->second.size(), systeem.x, false);
    }
};

// Collects the faults and names the element each one belongs to. Xerces reports a fault of a
// start tag before the element's start event and a fault of its content before its end event, so
// a fault belongs to the element of the next start or end event.
class Verzamelaar final : public DefaultHandler {
public:
    // Names are only converted for a fault: a valid instance of 12000 lines has 100000 elements.
    void startElement(const XMLCh*, const XMLCh*, const XMLCh* qnaam, const Attributes&) override {
        if (open_) Wijs(Tekst(qnaam));
    }
    void endElement(const XMLCh*, const XMLCh*, const XMLCh* qnaam) override {
        if (open_) Wijs(Tekst(qnaam));
    }
    void warning(const SAXParseException&) override {}
    void error(const SAXParseException& e) override { Voeg(e); }
    void fatalError(const SAXParseException& e) override { Voeg(e); }
    void resetErrors() override {}

    std::vector<SchemaFout> Afsluiten() {
        Wijs("");
        return std::move(fouten_);
    }

private:
    void Voeg(const SAXParseException& e) {
        SchemaFout f;
        f.regel = static_cast<int>(e.getLineNumber());
        f.kolom = static_cast<int>(e.getColumnNumber());
        f.melding = Tekst(e.getMessage());
        fouten_.push_back(std::move(f));
        ++open_;
    }
    void Wijs(const std::string& element) {
        for (std::size_t i = fouten_.size() - open_; i < fouten_.size(); ++i)
            fouten_[i].element = element;
        open_ = 0;
    }
    std::vector<SchemaFout> fouten_;
    std::size_t open_ = 0;
};

// Xerces is started once and kept for the life of the program; the schemas, once compiled, stay
// in the pool so that later instances are validated without compiling them again.
struct Validator {
    Validator() {
        XMLPlatformUtils::Initialize();
        pool = std::make_unique<XMLGrammarPoolImpl>(XMLPlatformUtils::fgMemoryManager);
    }
    std::mutex slot;
    std::unique_ptr<XMLGrammarPool> pool;
};

Validator& DeValidator() {
    static Validator* v = new Validator; // never destroyed: Xerces must outlive every caller
    return *v;
}

} // namespace

std::vector<SchemaFout> ValideerInstantie(const std::string& instantie) {
    Validator& v = DeValidator();
    std::lock_guard<std::mutex> slot(v.slot);

    std::string xml = Vervang(instantie, "nt15/bd/20201209", "nt14/bd/20191211");
    xml = Vervang(xml, "-2021.xsd", "-2020.xsd");
    const std::string bd = "http://www.nltaxonomie.nl/nt14/bd/20191211/dictionary/";
    const std::string locaties =
        "http://www.xbrl.org/2003/instance http://www.xbrl.org/2003/xbrl-instance-2003-12-31.xsd "
        "http://www.xbrl.org/2003/linkbase http://www.xbrl.org/2003/xbrl-linkbase-2003-12-31.xsd " +
        bd + "bd-data " + bd + "bd-data.xsd " + bd + "bd-tuples " + bd + "bd-tuples.xsd";

    Resolver resolver;
    Verzamelaar verzamelaar;
    SecurityManager beveiliging; // limits entity expansion
    auto lezer =
        std::make_unique<SAX2XMLReaderImpl>(XMLPlatformUtils::fgMemoryManager, v.pool.get());
    lezer->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    lezer->setFeature(XMLUni::fgSAX2CoreValidation, true);
    lezer->setFeature(XMLUni::fgXercesDynamic, false);
    lezer->setFeature(XMLUni::fgXercesSchema, true);
    lezer->setFeature(XMLUni::fgXercesSchemaFullChecking, false);
    lezer->setFeature(XMLUni::fgXercesHandleMultipleImports, true);
    lezer->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    lezer->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    lezer->setFeature(XMLUni::fgXercesCacheGrammarFromParse, true);
    lezer->setFeature(XMLUni::fgXercesUseCachedGrammarInParse, true);
    XTekst loc(locaties);
    lezer->setProperty(XMLUni::fgXercesSchemaExternalSchemaLocation, loc.x);
    lezer->setProperty(XMLUni::fgXercesSecurityManager, &beveiliging);
    lezer->setXMLEntityResolver(&resolver);
    lezer->setContentHandler(&verzamelaar);
    lezer->setErrorHandler(&verzamelaar);
    MemBufInputSource bron(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
                           "instantie.xbrl");
    try {
        lezer->parse(bron);
    } catch (const XMLException& e) {
        SchemaFout f;
        f.melding = Tekst(e.getMessage());
        auto fouten = verzamelaar.Afsluiten();
        fouten.push_back(f);
        return fouten;
    } catch (const SAXException& e) {
        SchemaFout f;
        f.melding = Tekst(e.getMessage());
        auto fouten = verzamelaar.Afsluiten();
        fouten.push_back(f);
        return fouten;
    }
    return verzamelaar.Afsluiten();
}

std::string Beschrijf(const SchemaFout& fout) {
    std::string s = "regel " + std::to_string(fout.regel);
    if (!fout.element.empty()) s += ", " + fout.element;
    return s + ": " + fout.melding;
}

std::vector<std::string> ValideerXbrl(const std::string& instantie) {
    std::vector<std::string> uit;
    for (const auto& f : ValideerInstantie(instantie)) uit.push_back(Beschrijf(f));
    return uit;
}

} // namespace vaxito
