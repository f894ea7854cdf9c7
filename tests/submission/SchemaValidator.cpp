/*
 * Validates an XBRL instance against taxonomy schemas stored on disk, using a Xerces DOM parser.
 * The instance is first rewritten to the older schema names, and the schema locations are supplied
 * from outside the instance. A Resolver serves each http schema from the local copy, and a Fouten
 * handler collects every error and fatal error as a line-numbered message.
 */
#include "SchemaValidator.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPool.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLURL.hpp>

#include <fstream>
#include <memory>
#include <sstream>

using namespace xercesc;

namespace vaxito::test {
namespace {

// Transcodes a Xerces string to the local code page and frees the temporary copy; a null pointer
// gives an empty string.
std::string Tekst(const XMLCh* x) {
    if (!x) return "";
    char* c = XMLString::transcode(x);
    std::string s = c;
    XMLString::release(&c);
    return s;
}

// Replaces every occurrence; continuing after the inserted text keeps a replacement that itself
// contains van from being matched again.
std::string Vervang(std::string s, const std::string& van, const std::string& naar) {
    for (std::size_t p = 0; (p = s.find(van, p)) != std::string::npos; p += naar.size())
        s.replace(p, van.size(), naar);
    return s;
}

// Web addresses of the taxonomy map to the local copy; nothing is ever fetched.
class Resolver final : public XMLEntityResolver {
public:
    InputSource* resolveEntity(XMLResourceIdentifier* id) override {
        std::string url = Tekst(id->getSystemId());
        const std::string basis = Tekst(id->getBaseURI());
        // A relative system id is resolved against the base URI of the schema that refers to it,
        // so imports between local schemas still map to their web address.
        if (url.rfind("http://", 0) != 0 && !basis.empty()) {
            XMLURL volledig(id->getBaseURI(), id->getSystemId());
            url = Tekst(volledig.getURLText());
        }
        std::string inhoud;
        if (url == "http://www.xbrl.org/2006/xbrldi-2006.xsd") {
            // The instance names the XBRL Dimensions schema but uses none of its elements.
            inhoud = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                     "targetNamespace=\"http://xbrl.org/2006/xbrldi\"/>";
        } else if (url.rfind("http://", 0) == 0) {
            const std::string pad = std::string(VAXITO_SHARED) + "/taxonomy/" + url.substr(7);
            std::ifstream in(pad, std::ios::binary);
            // A schema missing from the local copy gets no source from this resolver, the same as
            // an address that is not http.
            if (!in) return nullptr;
            std::stringstream ss;
            ss << in.rdbuf();
            inhoud = ss.str();
            // Xerces refuses "[-]" in one date pattern that no VAT concept uses.
            if (url.find("bd-types.xsd") != std::string::npos) inhoud = Vervang(inhoud, "[-]", "-");
        } else {
            return nullptr;
        }
        XMLCh* systeem = XMLString::transcode(url.c_str());
        // The content is kept in opslag_, so the buffer belongs to the resolver, which the caller
        // keeps alive until after the parser is gone.
        auto* bron = new MemBufInputSource(reinterpret_cast<const XMLByte*>(bewaar(inhoud)),
                                           inhoud.size(), systeem, false);
        XMLString::release(&systeem);
        bron->setCopyBufToStream(true);
        return bron;
    }

private:
    const char* bewaar(const std::string& s) {
        opslag_.push_back(s);
        return opslag_.back().data();
    }
    std::vector<std::string> opslag_;
};

class Fouten final : public ErrorHandler {
public:
    // Warnings are dropped; only errors and fatal errors reach lijst, each written as "regel
    // <line>: <message>".
    void warning(const SAXParseException&) override {}
    void error(const SAXParseException& e) override { Voeg(e); }
    void fatalError(const SAXParseException& e) override { Voeg(e); }
    void resetErrors() override { lijst.clear(); }
    std::vector<std::string> lijst;

private:
    void Voeg(const SAXParseException& e) {
        lijst.push_back("regel " + std::to_string(e.getLineNumber()) + ": " +
                        Tekst(e.getMessage()));
    }
};

} // namespace

std::vector<std::string> ValideerTegenTaxonomie(const std::string& instantie) {
    // A function-local static initializes Xerces once per process and never terminates it, so
    // repeated calls reuse the same initialization.
    static const bool klaar = [] {
        XMLPlatformUtils::Initialize();
        return true;
    }();
    (void)klaar;
    std::string xml = Vervang(instantie, "nt15/bd/20201209", "nt14/bd/20191211");
    xml = Vervang(xml, "-2021.xsd", "-2020.xsd");
    const std::string bd = "http://www.nltaxonomie.nl/nt14/bd/20191211/dictionary/";
    // Namespace and schema address pairs, separated by spaces as setExternalSchemaLocation
    // expects, so the parser finds the schemas without relying on hints inside the instance.
    const std::string locaties =
        "http://www.xbrl.org/2003/instance http://www.xbrl.org/2003/xbrl-instance-2003-12-31.xsd "
        "http://www.xbrl.org/2003/linkbase http://www.xbrl.org/2003/xbrl-linkbase-2003-12-31.xsd " +
        bd + "bd-data " + bd + "bd-data.xsd " + bd + "bd-tuples " + bd + "bd-tuples.xsd";
    Resolver resolver;
    Fouten fouten;
    {
        // The parser lives in its own block, so it is destroyed while resolver and fouten,
        // declared before it, are still alive.
        XercesDOMParser parser;
        parser.setValidationScheme(XercesDOMParser::Val_Always);
        parser.setDoNamespaces(true);
        parser.setDoSchema(true);
        parser.setValidationSchemaFullChecking(false);
        XMLCh* loc = XMLString::transcode(locaties.c_str());
        parser.setExternalSchemaLocation(loc);
        XMLString::release(&loc);
        parser.setXMLEntityResolver(&resolver);
        parser.setErrorHandler(&fouten);
        // The fixed file URI gives the instance a base for resolving relative references.
        MemBufInputSource bron(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
                               "file:///instantie.xbrl");
        parser.parse(bron);
    }
    return fouten.lijst;
}

} // namespace vaxito::test
