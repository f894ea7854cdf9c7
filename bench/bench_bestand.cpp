// Saving and loading declaration files, against plain fwrite and fread of the same bytes.

#include "BenchAangifte.h"

#include "foundation/Melding.h"
#include "model/BtwBerekening.h"
#include "storage/TBtwStream.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

using namespace vaxito;
namespace fs = std::filesystem;

namespace {

// The lambda runs once, on the first call; later calls return the same path. VAXITO_BENCH_DIR is
// used as given; otherwise the process id in the temp folder's name keeps simultaneous runs apart.
fs::path Map() {
    static const fs::path map = [] {
        const char* w = std::getenv("VAXITO_BENCH_DIR");
        fs::path p = w ? fs::path(w)
                       : fs::temp_directory_path() / ("vaxito-bench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return map;
}

// Recalculated before it is saved, so the file holds computed totals as well as the 50 lines of
// period 15.
std::unique_ptr<Aangifte> Typisch() {
    auto a = bench::Klant();
    bench::VulIcp(*a, 15, 50);
    BerekenAlles(*a);
    return a;
}

// Every period from 1 to kAantalIcpPerioden gets kMaxIcpRegels lines. Unlike Typisch, it is not
// recalculated.
std::unique_ptr<Aangifte> Grootste() {
    auto a = bench::Klant();
    for (int p = 1; p <= kAantalIcpPerioden; ++p) bench::VulIcp(*a, p, kMaxIcpRegels);
    return a;
}

// Every iteration overwrites the same file. The byte rate uses the size on disk of
// AangifteBestand(pad) after the last save, not the stream size.
void Bewaren(benchmark::State& state, Aangifte& a, const char* naam) {
    const fs::path pad = Map() / naam;
    std::string fout;
    for (auto _ : state) BewaarAangifte(pad, a, fout);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<long>(fs::file_size(AangifteBestand(pad))));
}

// The file is saved once before timing starts. Each iteration then loads it into a fresh stream
// over the same declaration b and parses it, and the parse result goes to DoNotOptimize so the
// work is kept.
void Laden(benchmark::State& state, Aangifte& a, const char* naam) {
    const fs::path pad = Map() / naam;
    std::string fout;
    BewaarAangifte(pad, a, fout);
    auto b = MaakAangifte();
    for (auto _ : state) {
        // Reading alone: the recalculation after opening is measured by bench_bereken.
        TBtwStream s(*b);
        std::string fout;
        s.LoadFromFile(AangifteBestand(pad), fout);
        benchmark::DoNotOptimize(s.GetDataFromStream());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<long>(fs::file_size(AangifteBestand(pad))));
}

// The floors: the same number of bytes through plain fwrite (with fsync, as a safe save needs)
// and fread.
void PlatSchrijven(benchmark::State& state, std::size_t n) {
    // fflush moves stdio's buffer to the descriptor first; otherwise fsync could run while the
    // bytes still sit in user space.
    const std::string data(n, 'x');
    const fs::path pad = Map() / "plat.bin";
    for (auto _ : state) {
        std::FILE* f = std::fopen(pad.c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), f);
        std::fflush(f);
        ::fsync(::fileno(f));
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(n));
}

// The file is written once, outside timing and without fsync. Each iteration reads n bytes into
// the buffer allocated before the loop.
void PlatLezen(benchmark::State& state, std::size_t n) {
    const fs::path pad = Map() / "plat.bin";
    {
        const std::string data(n, 'x');
        std::FILE* f = std::fopen(pad.c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), f);
        std::fclose(f);
    }
    std::string buf(n, '\0');
    for (auto _ : state) {
        std::FILE* f = std::fopen(pad.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(buf.data(), 1, buf.size(), f));
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(n));
}

// The serialised stream's size, so the plain floors move as many bytes as the declaration
// serialises to.
std::size_t Grootte(Aangifte& a) {
    TBtwStream s(a);
    s.PutDataToStream();
    return s.Size();
}

} // namespace

static void BM_Typisch_Bewaren(benchmark::State& s) {
    auto a = Typisch();
    Bewaren(s, *a, "typisch");
}
static void BM_Typisch_Laden(benchmark::State& s) {
    auto a = Typisch();
    Laden(s, *a, "typisch");
}
static void BM_Typisch_PlatFwrite(benchmark::State& s) {
    auto a = Typisch();
    PlatSchrijven(s, Grootte(*a));
}
static void BM_Typisch_PlatFread(benchmark::State& s) {
    auto a = Typisch();
    PlatLezen(s, Grootte(*a));
}
static void BM_Grootste_Bewaren(benchmark::State& s) {
    auto a = Grootste();
    Bewaren(s, *a, "grootste");
}
static void BM_Grootste_Laden(benchmark::State& s) {
    auto a = Grootste();
    Laden(s, *a, "grootste");
}
static void BM_Grootste_PlatFwrite(benchmark::State& s) {
    auto a = Grootste();
    PlatSchrijven(s, Grootte(*a));
}
static void BM_Grootste_PlatFread(benchmark::State& s) {
    auto a = Grootste();
    PlatLezen(s, Grootte(*a));
}
// What the autosave takes on the window's thread before it writes on a worker: a copy of the whole
// declaration.
static void BM_Grootste_Momentopname(benchmark::State& s) {
    // Measures only the copy constructor. Passing the copy's address to DoNotOptimize keeps the
    // copy from being removed.
    auto a = Grootste();
    for (auto _ : s) {
        Aangifte kopie(*a);
        benchmark::DoNotOptimize(&kopie);
    }
}

BENCHMARK(BM_Typisch_Bewaren)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Typisch_PlatFwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Typisch_Laden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Typisch_PlatFread)->Unit(benchmark::kMillisecond);
// The largest cases run exactly three iterations rather than the count the library would choose.
BENCHMARK(BM_Grootste_Bewaren)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Grootste_PlatFwrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Grootste_Laden)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Grootste_PlatFread)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Grootste_Momentopname)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    ZetStil(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after every benchmark and removes the folder Map chose, including one given by
    // VAXITO_BENCH_DIR.
    fs::remove_all(Map());
}
