// The ICP instance of a full period (12000 lines, corrections and call-off stock in some): the
// building against writing the same number of bytes to a string in a plain loop, the read-back
// check against a plain pugixml parse of the instance, and the schema validation against Xerces
// scanning the instance without validating.

#include "BenchAangifte.h"

#include "foundation/Melding.h"
#include "model/BtwBerekening.h"
#include "submission/SchemaValidatie.h"
#include "submission/TXbrl_Btw.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <memory>

using namespace vaxito;

namespace {
std::unique_ptr<Aangifte> IcpKlant() {
    auto a = bench::Klant();
    bench::VulIcp(*a, 15, kMaxIcpRegels);
    BerekenAlles(*a);
    return a;
}
XbrlGegevens Gegevens() {
    XbrlGegevens g;
    g.versie = "1.0";
    g.berichtkenmerk = "123456782B01C2721-01";
    return g;
}
} // namespace

static void BM_MakeXBRL_Icp12000(benchmark::State& state) {
    auto a = IcpKlant();
    std::size_t bytes = 0;
    for (auto _ : state) {
        TXbrl_Btw x;
        if (!x.MakeXBRL(*a, kXbrlIcp, "123456782B01", Gegevens()))
            state.SkipWithError("MakeXBRL failed");
        bytes = x.tekst.size();
        benchmark::DoNotOptimize(x.tekst.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes));
}
BENCHMARK(BM_MakeXBRL_Icp12000)->Unit(benchmark::kMillisecond);

// Building the instance alone, which MakeXBRL includes.
static void BM_Bouw_Icp12000(benchmark::State& state) {
    auto a = IcpKlant();
    std::size_t bytes = 0;
    for (auto _ : state) {
        TXbrl_Btw x;
        if (!x.Bouw(*a, kXbrlIcp, "123456782B01", Gegevens())) state.SkipWithError("Bouw failed");
        bytes = x.tekst.size();
        benchmark::DoNotOptimize(x.tekst.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes));
}
BENCHMARK(BM_Bouw_Icp12000)->Unit(benchmark::kMillisecond);

// The read-back check alone, which MakeXBRL includes.
static void BM_ControleerXbrl_Icp12000(benchmark::State& state) {
    auto a = IcpKlant();
    TXbrl_Btw x;
    x.MakeXBRL(*a, kXbrlIcp, "123456782B01", Gegevens());
    for (auto _ : state) benchmark::DoNotOptimize(ControleerXbrl(*a, kXbrlIcp, x.tekst));
}
BENCHMARK(BM_ControleerXbrl_Icp12000)->Unit(benchmark::kMillisecond);

// The first validation in a process, which also compiles the schemas (a small instance).
static void BM_ValideerInstantie_EersteKeer(benchmark::State& state) {
    auto a = bench::Klant();
    BerekenAlles(*a);
    TXbrl_Btw x;
    x.MakeXBRL(*a, kXbrlAangifte, "123456782B01", Gegevens());
    for (auto _ : state) benchmark::DoNotOptimize(ValideerInstantie(x.tekst));
}
BENCHMARK(BM_ValideerInstantie_EersteKeer)->Unit(benchmark::kMillisecond)->Iterations(1);

// Schema validation of the same instance, which every instance passes before it leaves the
// program; the schemas are already compiled.
static void BM_ValideerInstantie_Icp12000(benchmark::State& state) {
    auto a = IcpKlant();
    TXbrl_Btw x;
    x.MakeXBRL(*a, kXbrlIcp, "123456782B01", Gegevens());
    if (!ValideerInstantie(x.tekst).empty()) state.SkipWithError("instance not valid");
    for (auto _ : state) benchmark::DoNotOptimize(ValideerInstantie(x.tekst));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(x.tekst.size()));
}
BENCHMARK(BM_ValideerInstantie_Icp12000)->Unit(benchmark::kMillisecond);

// The floor: the same number of bytes, line by line, into a string.
static void BM_Vloer_ZelfdeBytesInEenString(benchmark::State& state) {
    auto a = IcpKlant();
    TXbrl_Btw x;
    x.MakeXBRL(*a, kXbrlIcp, "123456782B01", Gegevens());
    const std::size_t n = x.tekst.size();
    const std::string regel = "  <bd-i:SuppliesAmount contextRef=\"PDecl\" unitRef=\"EUR\" "
                              "decimals=\"INF\">1234</bd-i:SuppliesAmount>\r\n";
    for (auto _ : state) {
        std::string s;
        while (s.size() < n) s += regel;
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(n));
}
BENCHMARK(BM_Vloer_ZelfdeBytesInEenString)->Unit(benchmark::kMillisecond);

// The floor of the read-back check: pugixml parsing the same instance, nothing compared.
static void BM_Vloer_PugixmlLezen(benchmark::State& state) {
    auto a = IcpKlant();
    TXbrl_Btw x;
    x.MakeXBRL(*a, kXbrlIcp, "123456782B01", Gegevens());
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_buffer(x.tekst.data(), x.tekst.size())) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(x.tekst.size()));
}
BENCHMARK(BM_Vloer_PugixmlLezen)->Unit(benchmark::kMillisecond);

// The floor of the schema validation: Xerces scanning the same instance with namespaces but
// without validation, into a handler that does nothing.
static void BM_Vloer_XercesScannen(benchmark::State& state) {
    using namespace xercesc;
    auto a = IcpKlant();
    TXbrl_Btw x;
    x.MakeXBRL(*a, kXbrlIcp, "123456782B01", Gegevens());
    XMLPlatformUtils::Initialize();
    {
        std::unique_ptr<SAX2XMLReader> lezer(XMLReaderFactory::createXMLReader());
        lezer->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
        lezer->setFeature(XMLUni::fgSAX2CoreValidation, false);
        lezer->setFeature(XMLUni::fgXercesSchema, false);
        lezer->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
        DefaultHandler niets;
        lezer->setContentHandler(&niets);
        lezer->setErrorHandler(&niets);
        for (auto _ : state) {
            MemBufInputSource bron(reinterpret_cast<const XMLByte*>(x.tekst.data()), x.tekst.size(),
                                   "instantie");
            lezer->parse(bron);
        }
        if (lezer->getErrorCount() != 0) state.SkipWithError("scan failed");
    }
    XMLPlatformUtils::Terminate();
    state.SetBytesProcessed(state.iterations() * static_cast<long>(x.tekst.size()));
}
BENCHMARK(BM_Vloer_XercesScannen)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    ZetStil(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
