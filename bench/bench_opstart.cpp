// Start-up: the time from starting a process to its main window on the screen showing a
// declaration with a full ICP period, side by side with a process that shows a bare QMainWindow.
// Both run on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "BenchAangifte.h"

#include "model/TICPData.h"
#include "storage/TBtwStream.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace vaxito;

namespace {

fs::path Map() {
    static const fs::path map = [] {
        fs::path m =
            fs::temp_directory_path() / ("vaxito-bench-opstart-" + std::to_string(::getpid()));
        fs::create_directories(m / "thuis");
        // The programs keep their settings in a home of their own.
        ::setenv("HOME", (m / "thuis").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m / "thuis" / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m / "thuis" / "data").c_str(), 1);
        ::setenv("VAXITO_PROGRAMMA_INI", (m / "thuis" / "vaxito.ini").c_str(), 1);
        if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        auto a = bench::Klant();
        bench::VulIcp(*a, a->HuidigeIcpPeriode(), kMaxIcpRegels);
        std::string fout;
        if (!BewaarAangifte(m / "klant", *a, fout)) std::abort();
        return m;
    }();
    return map;
}

void Start(benchmark::State& state, std::vector<std::string> args) {
    args.insert(args.begin(), VAXITO_OPSTART_PROGRAMMA);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t kind = 0;
        if (::posix_spawn(&kind, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("the start-up program did not start");
            return;
        }
        int status = 0;
        ::waitpid(kind, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the start-up program failed");
            return;
        }
    }
}

void BM_Opstart_Hoofdvenster_VolleIcpPeriode(benchmark::State& state) {
    const fs::path map = Map();
    Start(state, {"vaxito", (map / "klant.O21a").string(), map.string()});
}
BENCHMARK(BM_Opstart_Hoofdvenster_VolleIcpPeriode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Opstart_KaleQMainWindow(benchmark::State& state) {
    Map();
    Start(state, {"kaal"});
}
BENCHMARK(BM_Opstart_KaleQMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
