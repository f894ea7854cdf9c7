// Recalculation runs on every change the user commits: Bereken with a full ICP period, BerekenAlles
// with all 21 periods full, against one plain pass over the same lines.

#include "BenchAangifte.h"

#include "model/BtwBerekening.h"

#include <benchmark/benchmark.h>

using namespace vaxito;

static void BM_Bereken_12000Regels(benchmark::State& state) {
    auto a = bench::Klant();
    bench::VulIcp(*a, 15, kMaxIcpRegels);
    for (auto _ : state) {
        Bereken(*a);
        benchmark::DoNotOptimize(a->IcpBedrag(15, E_Totaal));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kMaxIcpRegels));
}
BENCHMARK(BM_Bereken_12000Regels)->Unit(benchmark::kMillisecond);

static std::unique_ptr<Aangifte> VolleAangifte() {
    auto a = bench::Klant();
    for (int p = 1; p <= kAantalIcpPerioden; ++p) bench::VulIcp(*a, p, kMaxIcpRegels);
    return a;
}

static void BM_BerekenAlles_252000Regels(benchmark::State& state) {
    auto a = VolleAangifte();
    for (auto _ : state) {
        BerekenAlles(*a);
        benchmark::DoNotOptimize(a->IcpBedrag(21, E_Totaal));
    }
    state.SetItemsProcessed(state.iterations() * 21 * static_cast<long>(kMaxIcpRegels));
}
BENCHMARK(BM_BerekenAlles_252000Regels)->Unit(benchmark::kMillisecond);

// The floor: one pass that only adds up the amounts of the same 252000 lines.
static void BM_Vloer_OptellenVanDezelfdeRegels(benchmark::State& state) {
    auto a = VolleAangifte();
    for (auto _ : state) {
        long long som = 0;
        for (int p = 1; p <= kAantalIcpPerioden; ++p)
            for (const IcpRegel& r : a->Icp(p))
                som += static_cast<long long>(r.Leveringen) + r.Diensten + r.AbcLeveringen;
        benchmark::DoNotOptimize(som);
    }
    state.SetItemsProcessed(state.iterations() * 21 * static_cast<long>(kMaxIcpRegels));
}
BENCHMARK(BM_Vloer_OptellenVanDezelfdeRegels)->Unit(benchmark::kMillisecond);

// For the analysis: one pass that reads one byte of every cache line of the same records, which is
// what any rule looking at the whole line record has to pay.
static void BM_Referentie_ElkeCachelijnLezen(benchmark::State& state) {
    auto a = VolleAangifte();
    for (auto _ : state) {
        unsigned som = 0;
        for (int p = 1; p <= kAantalIcpPerioden; ++p)
            for (const IcpRegel& r : a->Icp(p)) {
                const auto* b = reinterpret_cast<const unsigned char*>(&r);
                for (std::size_t i = 0; i < sizeof(IcpRegel); i += 64) som += b[i];
            }
        benchmark::DoNotOptimize(som);
    }
    state.SetItemsProcessed(state.iterations() * 21 * static_cast<long>(kMaxIcpRegels));
}
BENCHMARK(BM_Referentie_ElkeCachelijnLezen)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
