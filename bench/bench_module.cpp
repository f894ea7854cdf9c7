// The delivery of the largest ICP statement (12000 lines) by the communication module, against
// what it cannot do without: signing the envelope and moving its bytes to the gateway.
//
// - BM_Envelop: the request's body and envelope as text, with the instance in base64.
// - BM_Onderteken: schema check of the request, canonicalisation and the signature (libxmlsec1).
// - BM_Post: only the HTTPS transport of the signed envelope to a gateway on 127.0.0.1 that
//   answers without checking (TLS with client certificate included).
// - BM_Aanleveren: the module's whole delivery call: envelope, check, signature, transport and
//   reading the answer. It should cost little more than BM_Onderteken + BM_Post.

#include "BenchAangifte.h"

#include "model/BtwBerekening.h"
#include "module/DigipoortClient.h"
#include "module/NepDigipoort.h"
#include "module/TestPki.h"
#include "submission/TXbrl_Btw.h"

#include <benchmark/benchmark.h>

using namespace vaxito;
using namespace vaxito::module;
using namespace vaxito::module::test;

namespace {

const std::string& Instantie() {
    static const std::string tekst = [] {
        auto a = bench::Klant();
        bench::VulIcp(*a, 15, kMaxIcpRegels);
        BerekenAlles(*a);
        XbrlGegevens g;
        g.versie = "1.0";
        g.berichtkenmerk = "123456782B01C2721-01";
        TXbrl_Btw x;
        x.MakeXBRL(*a, kXbrlIcp, "123456782B01", g);
        return x.tekst;
    }();
    return tekst;
}

struct Opzet {
    const TestPki& pki = TestPki::Geef();
    NepDigipoort nep{pki};
    DigipoortInstellingen inst;
    Certificaat cert;
    AanleverVraag vraag;

    Opzet() {
        nep.controleren = false;
        inst.basisAdres = nep.Basis();
        inst.certificaat = pki.clientP12;
        inst.serverCa = pki.caPem;
        inst.wachtwoord = pki.wachtwoord;
        std::string fout;
        cert.Laad(pki.clientP12, pki.wachtwoord, fout);
        vraag.berichtsoort = "ICP";
        vraag.aanleverkenmerk = "123456782B01C2721-01";
        vraag.identiteit = {"123456782", "Fi"};
        vraag.rol = "Bedrijf";
        vraag.bestandsnaam = "123456782B01C2721-01.xbrl";
        vraag.inhoud = Instantie();
        vraag.autorisatieAdres = "http://geenausp.nl";
    }
    std::string Envelop() const {
        return module::Envelop(AanleverBody(vraag), kActieAanleveren, inst.AanleverAdres(),
                               NieuwMessageId(), std::time(nullptr), cert.Der());
    }
};

Opzet& Gedeeld() {
    static Opzet o;
    return o;
}

} // namespace

static void BM_Envelop(benchmark::State& state) {
    Opzet& o = Gedeeld();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string e = o.Envelop();
        bytes = e.size();
        benchmark::DoNotOptimize(e.data());
    }
    state.counters["envelop_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["instantie_MB"] = static_cast<double>(Instantie().size()) / 1e6;
}
BENCHMARK(BM_Envelop)->Unit(benchmark::kMillisecond);

static void BM_Onderteken(benchmark::State& state) {
    Opzet& o = Gedeeld();
    const std::string e = o.Envelop();
    for (auto _ : state) {
        std::string uit, fout;
        if (!OndertekenEnvelop(e, o.cert, "sha256", uit, fout)) state.SkipWithError(fout.c_str());
        benchmark::DoNotOptimize(uit.data());
    }
}
BENCHMARK(BM_Onderteken)->Unit(benchmark::kMillisecond);

static void BM_Post(benchmark::State& state) {
    Opzet& o = Gedeeld();
    std::string ondertekend, fout;
    OndertekenEnvelop(o.Envelop(), o.cert, "sha256", ondertekend, fout);
    DigipoortVerbinding verbinding;
    const std::atomic<bool> stop{false};
    for (auto _ : state) {
        const HttpsAntwoord a = verbinding.Post(o.inst, o.inst.AanleverAdres(), kActieAanleveren,
                                                ondertekend, true, stop);
        if (a.soort != HttpsAntwoord::Soort::Antwoord) state.SkipWithError(a.fout.c_str());
    }
}
BENCHMARK(BM_Post)->Unit(benchmark::kMillisecond);

static void BM_Aanleveren(benchmark::State& state) {
    Opzet& o = Gedeeld();
    DigipoortClient client(o.inst, o.cert);
    const std::atomic<bool> stop{false};
    for (auto _ : state) {
        AanleverAntwoord a;
        const Oproep r = client.Aanleveren(o.vraag, a, stop);
        if (r.uitkomst != Uitkomst::Gelukt) state.SkipWithError(r.reden.c_str());
    }
}
BENCHMARK(BM_Aanleveren)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
