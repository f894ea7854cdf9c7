// The duplicate-tuple check of an ICP statement of 12000 lines (one duplicate at the end, so
// every occurrence is hashed), against sorting the same keys: the check parses the instance,
// groups the tuples and hashes each occurrence once.

#include "BenchAangifte.h"

#include "model/AangifteSchrijver_p.h"
#include "model/BtwBerekening.h"
#include "submission/TXbrlDblBTW.h"
#include "submission/TXbrl_Btw.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace vaxito;

namespace {

std::string Instantie() {
    auto a = bench::Klant();
    bench::VulIcp(*a, 15, kMaxIcpRegels - 1);
    // The last line repeats the first: each of its tuples is found twice.
    TICPData& lijst = AangifteSchrijver(*a).Icp(15);
    IcpRegel& kopie = lijst.NieuweRegel();
    kopie = lijst.Regel(1);
    BerekenAlles(*a);
    XbrlGegevens g;
    g.versie = "1.0";
    g.berichtkenmerk = "123456782B01C2721-01";
    TXbrl_Btw x;
    x.MakeXBRL(*a, kXbrlIcp, "123456782B01", g);
    return x.tekst;
}

const std::string& VasteInstantie() {
    static const std::string tekst = Instantie();
    return tekst;
}

} // namespace

static void BM_DubbeleTuples_Icp12000(benchmark::State& state) {
    const std::string& inst = VasteInstantie();
    if (inst.empty()) state.SkipWithError("no instance");
    for (auto _ : state) {
        TXbrlDblBTW check;
        check.Controleer(inst);
        if (check.meldingen.empty()) state.SkipWithError("duplicate not found");
        benchmark::DoNotOptimize(check.meldingen.data());
    }
}
BENCHMARK(BM_DubbeleTuples_Icp12000)->Unit(benchmark::kMillisecond);

// Floor: the tuples' texts, already cut out, sorted and compared with their neighbours.
static void BM_SorteerSleutels_Icp12000(benchmark::State& state) {
    const std::string& inst = VasteInstantie();
    std::vector<std::string> sleutels;
    for (std::size_t pos = 0;
         (pos = inst.find("<bd-t:IntraCommunity", pos)) != std::string::npos;) {
        const std::size_t eind = inst.find("</bd-t:IntraCommunity", pos);
        sleutels.push_back(inst.substr(pos, eind - pos));
        pos = eind;
    }
    for (auto _ : state) {
        std::vector<std::string> kopie = sleutels;
        std::sort(kopie.begin(), kopie.end());
        const bool dubbel = std::adjacent_find(kopie.begin(), kopie.end()) != kopie.end();
        benchmark::DoNotOptimize(dubbel);
    }
    state.counters["sleutels"] = static_cast<double>(sleutels.size());
}
BENCHMARK(BM_SorteerSleutels_Icp12000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
