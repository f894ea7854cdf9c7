// Importing a full period of ICP lines from a delimited file, beside reading and splitting the
// same file and a plain pass over its bytes.

#include "foundation/Melding.h"
#include "import/CsvLezer.h"
#include "import/TCsvImport.h"
#include "model/Aangifte.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vaxito;

namespace {

// Seventeen semicolon-separated column names ending in CRLF. Bestand writes each row's fields in
// this order, and the empty fields keep the count at seventeen.
const char* const kKop =
    "landcode;iclnummer;bedrijf;bedrag_levering;bedrag_abc_levering;bedrag_correctie_leveringen;"
    "bedrag_abc_correctie_leveringen;jaar_correctie_leveringen;tijdvak_correctie_leveringen;"
    "jaar_abc_correctie_leveringen;tijdvak_abc_correctie_leveringen;straat;plaats;bedrag_dienst;"
    "jaar_correctie_diensten;tijdvak_correctie_diensten;bedrag_correctie_diensten\r\n";

// A bookkeeping export of the most lines a period holds: every customer different, amounts with
// decimals, a correction in every tenth row, some names quoted and with accents.
const std::string& Bestand() {
    // Built once, on the first call; every benchmark then reads the same text.
    static const std::string tekst = [] {
        static const char* const kLanden[] = {"DE", "BE", "FR", "AT", "IT"};
        std::string t = kKop;
        for (std::size_t i = 0; i < kMaxIcpRegels; ++i) {
            const std::string n = std::to_string(i);
            t += kLanden[i % 5];
            t += ";" + std::to_string(100000000 + i) + ";";
            // Every seventh name is quoted and holds a semicolon and non-ASCII bytes, so splitting
            // has to honour the quotes. Row 0 falls on every multiple used here, so it carries
            // every optional field.
            t += i % 7 == 0 ? "\"Soci\xE9t\xE9 " + n + "; Fils\"" : "Klant " + n + " B.V.";
            // Comma decimals: i = 1000 gives "1003,50".
            t += ";" + std::to_string(1000 + i % 997) + ",50;";
            t += i % 17 == 0 ? "250" : "";
            // Every tenth row has a delivery correction of -25,00 for 2021 k1. The other rows
            // write the same seven separators with empty fields.
            t += i % 10 == 0 ? ";-25,00;;2021;k1;;;" : ";;;;;;;";
            t += "Hoofdstraat " + n + ";Plaats;";
            t += i % 3 == 0 ? std::to_string(i % 500) : "";
            // Every twentieth row has a services correction, its amount written in parentheses.
            t += i % 20 == 0 ? ";2020;4;(10)\r\n" : ";;;\r\n";
        }
        return t;
    }();
    return tekst;
}

// Counting semicolons touches every byte once, with no decoding or splitting. Semicolons inside
// quoted names are counted too.
void BM_Import_PlatteDoorloop(benchmark::State& state) {
    const std::string& t = Bestand();
    for (auto _ : state) benchmark::DoNotOptimize(std::count(t.begin(), t.end(), ';'));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(t.size()));
}

// The floor of creating the lines: a period's worth of zeroed line records, each its own
// allocation as the line list holds them.
void BM_Import_NieuweRegels(benchmark::State& state) {
    for (auto _ : state) {
        TICPData lijst;
        for (std::size_t i = 0; i < kMaxIcpRegels; ++i)
            benchmark::DoNotOptimize(&lijst.NieuweRegel());
        // Emptying the list is left out of timing, so only the creation of the lines is measured.
        state.PauseTiming();
        lijst.Leeg();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kMaxIcpRegels));
}

void BM_Import_LezenEnSplitsen(benchmark::State& state) {
    const std::string& t = Bestand();
    // Declared outside the loop and passed to every SplitsRegel call.
    std::vector<std::string> velden;
    for (auto _ : state) {
        const CsvTekst tekst = DecodeerCsv(t);
        for (const auto& r : tekst.regels) SplitsRegel(r, ';', velden);
        benchmark::DoNotOptimize(velden.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kMaxIcpRegels));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(t.size()));
}

// Each iteration uses a new import object, so loading the bytes is timed along with reading the
// columns.
void BM_Import_LeesKolommen(benchmark::State& state) {
    for (auto _ : state) {
        TCsvImport imp;
        imp.LaadBytes(Bestand());
        benchmark::DoNotOptimize(imp.LeesKolommen());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kMaxIcpRegels));
}

void BM_Import_ValideerRegels(benchmark::State& state) {
    TCsvImport gelezen;
    gelezen.LaadBytes(Bestand());
    gelezen.LeesKolommen();
    for (auto _ : state) {
        // A new copy of the already-read import is taken while timing is paused, so only
        // validation is timed and no iteration sees what an earlier one left behind.
        state.PauseTiming();
        TCsvImport imp = gelezen;
        state.ResumeTiming();
        if (!imp.ValideerRegels()) state.SkipWithError("validation failed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kMaxIcpRegels));
}

// Loading, column reading and validation run once, before timing. For Samenvoegen the same rows
// are first imported into basis with Toevoegen. The callback accepts every string it is given.
void Importeren(benchmark::State& state, ImportModus modus) {
    TCsvImport gevalideerd;
    gevalideerd.LaadBytes(Bestand());
    gevalideerd.LeesKolommen();
    gevalideerd.ValideerRegels();
    auto basis = MaakAangifte();
    if (modus == ImportModus::Samenvoegen) {
        // Every row finds its customer.
        TCsvImport eerst = gevalideerd;
        eerst.ImporteerRegels(*basis, ImportModus::Toevoegen,
                              [](const std::string&) { return true; });
    }
    // Copying the declaration and the import, and later destroying the declaration, happen with
    // timing paused.
    for (auto _ : state) {
        state.PauseTiming();
        auto a = std::make_unique<Aangifte>(*basis);
        TCsvImport imp = gevalideerd;
        state.ResumeTiming();
        if (!imp.ImporteerRegels(*a, modus, [](const std::string&) { return true; }))
            state.SkipWithError("import refused");
        state.PauseTiming();
        a.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kMaxIcpRegels));
}

void BM_Import_Toevoegen(benchmark::State& state) {
    Importeren(state, ImportModus::Toevoegen);
}
void BM_Import_Samenvoegen(benchmark::State& state) {
    Importeren(state, ImportModus::Samenvoegen);
}

// The whole road from the file's bytes to the lines in the period.
void BM_Import_Volledig(benchmark::State& state) {
    // Unlike Importeren, loading and reading the columns are timed here. ValideerRegels is not
    // called, and ImporteerRegels runs only when LeesKolommen succeeds.
    auto basis = MaakAangifte();
    for (auto _ : state) {
        state.PauseTiming();
        auto a = std::make_unique<Aangifte>(*basis);
        state.ResumeTiming();
        TCsvImport imp;
        imp.LaadBytes(Bestand());
        if (!imp.LeesKolommen() || !imp.ImporteerRegels(*a, ImportModus::Toevoegen,
                                                        [](const std::string&) { return true; }))
            state.SkipWithError("import failed");
        state.PauseTiming();
        a.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kMaxIcpRegels));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(Bestand().size()));
}

} // namespace

BENCHMARK(BM_Import_PlatteDoorloop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_NieuweRegels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_LezenEnSplitsen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_LeesKolommen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_ValideerRegels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_Toevoegen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_Samenvoegen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_Volledig)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    ZetStil(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
