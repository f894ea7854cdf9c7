// The file manager's list of a folder of 5000 declarations, against opening each file and
// reading its first 4 KiB.

#include "BenchAangifte.h"

#include "foundation/Melding.h"
#include "storage/TBtwStream.h"
#include "storage/TDataList.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace vaxito;
namespace fs = std::filesystem;

namespace {

constexpr int kAantal = 5000;

// A folder of declarations of typical size (4 quarters, 50 ICP lines). Only the first 16 KiB of
// each file are written; the rest is a hole, so the folder takes little disk while each file has
// its real length and real headers. Every hundredth declaration is open (its lock file exists).
fs::path Map() {
    static const fs::path map = [] {
        const char* w = std::getenv("VAXITO_BENCH_DIR");
        fs::path p = (w ? fs::path(w) : fs::temp_directory_path()) /
                     ("vaxito-bench-beheer-" + std::to_string(::getpid()));
        fs::create_directories(p);
        auto a = bench::Klant();
        bench::VulIcp(*a, 15, 50);
        for (int i = 0; i < kAantal; ++i) {
            a->ZetAlgemeneTekst(Bedrijfsnaam, "Klant " + std::to_string(i) + " B.V.");
            a->ZetAlgemeneTekst(G_PeriodeSoort, i % 3 ? "kw" : "m");
            a->ZetAlgemeneTekst(G_LaatsteBtwVerzending, i % 3 ? "21 2804" : "03 1504");
            TBtwStream s(*a);
            s.PutDataToStream();
            const fs::path bestand = p / ("klant" + std::to_string(i) + ".O21a");
            const int fd = ::open(bestand.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const std::size_t begin = std::min<std::size_t>(s.Size(), 16 * 1024);
            if (::write(fd, s.Bytes().data(), begin) != static_cast<ssize_t>(begin) ||
                ::ftruncate(fd, static_cast<off_t>(s.Size())) != 0)
                std::abort();
            ::close(fd);
            if (i % 100 == 0) std::ofstream(p / ("klant" + std::to_string(i) + ".O21$"));
        }
        return p;
    }();
    return map;
}

} // namespace

static void BM_Lijst5000(benchmark::State& state) {
    const fs::path map = Map();
    TDataList lijst;
    for (auto _ : state) {
        lijst.Lees(map, {kSoortDitJaar}, true);
        benchmark::DoNotOptimize(lijst.Count());
    }
    if (lijst.Count() != kAantal) state.SkipWithError("niet alle aangiften gelezen");
    state.SetItemsProcessed(state.iterations() * kAantal);
}

// The floor: every entry of the folder opened and its first 4 KiB read.
static void BM_Eerste4KiB5000(benchmark::State& state) {
    const fs::path map = Map();
    std::string buffer(4096, '\0');
    for (auto _ : state) {
        std::size_t totaal = 0;
        for (const auto& e : fs::directory_iterator(map)) {
            const int fd = ::open(e.path().c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            totaal += static_cast<std::size_t>(::read(fd, buffer.data(), buffer.size()));
            ::close(fd);
        }
        benchmark::DoNotOptimize(totaal);
    }
    state.SetItemsProcessed(state.iterations() * kAantal);
}

BENCHMARK(BM_Lijst5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Eerste4KiB5000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    ZetStil(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(Map());
}
