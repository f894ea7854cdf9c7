// The ICP statement of 12000 lines to PDF, in pages per second, against the same number of pages
// of plain text drawn with QPainter into a QPdfWriter: the floor of any PDF made by Qt.

#include "BenchAangifte.h"

#include "model/BtwBerekening.h"
#include "printing/Afdrukregel.h"
#include "printing/Rapporten.h"
#include "printing/TekstUitvoer.h"
#include "printing/ui/TPainterRenderer.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

using namespace vaxito;
using namespace vaxito::afdruk;

namespace {

struct Statement {
    std::unique_ptr<Aangifte> a;
    Statement() : a(bench::Klant()) {
        ZorgVoorGuiApplicatie();
        bench::VulIcp(*a, 15, kMaxIcpRegels);
        a->ZetIcpPeriodeKeuze(43);
        BerekenAlles(*a);
    }
    AfdrukDocument Bouw() const {
        AfdrukOpties o;
        o.rapporten[kRapportIcp] = true;
        return BouwRapporten(*a, o, Kantoor{}, AfdrukInstellingen{});
    }
};

const Statement& Klant() {
    static const Statement s;
    return s;
}

} // namespace

// Building the pages alone: the report builder and the print layer.
static void BM_IcpOpgaaf12000_Opbouw(benchmark::State& state) {
    std::size_t paginas = 0;
    for (auto _ : state) {
        const AfdrukDocument d = Klant().Bouw();
        paginas = d.paginas.size();
        benchmark::DoNotOptimize(d.paginas.data());
    }
    state.counters["paginas"] = static_cast<double>(paginas);
    state.counters["paginas/s"] = benchmark::Counter(
        static_cast<double>(paginas) * state.iterations(), benchmark::Counter::kIsRate);
}

// The whole print: builder, print layer and the painter into PDF bytes.
static void BM_IcpOpgaaf12000_Pdf(benchmark::State& state) {
    std::size_t paginas = 0, bytes = 0;
    for (auto _ : state) {
        const AfdrukDocument d = Klant().Bouw();
        std::string pdf, fout;
        if (!PdfBytes(d, pdf, fout)) state.SkipWithError(fout.c_str());
        paginas = d.paginas.size();
        bytes = pdf.size();
    }
    state.counters["paginas"] = static_cast<double>(paginas);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["paginas/s"] = benchmark::Counter(
        static_cast<double>(paginas) * state.iterations(), benchmark::Counter::kIsRate);
}

// The floor: the same number of pages with the same number of text lines, each line one
// drawText call in one font, into a QPdfWriter.
static void BM_PlatteTekst_Pdf(benchmark::State& state) {
    const AfdrukDocument d = Klant().Bouw();
    std::vector<std::vector<QString>> paginas;
    for (const auto& p : d.paginas) {
        std::vector<QString> regels;
        for (const auto& r : p.regels)
            regels.push_back(QString::fromLatin1(PlatteTekst(r).c_str()));
        paginas.push_back(std::move(regels));
    }
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter schrijver(&buffer);
            schrijver.setResolution(600);
            QPainter p(&schrijver);
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPointSizeF(10);
            p.setFont(font);
            const double punt = schrijver.logicalDpiY() / 72.0;
            for (std::size_t i = 0; i < paginas.size(); ++i) {
                if (i > 0) schrijver.newPage();
                double y = 48 * punt;
                for (const auto& r : paginas[i]) {
                    p.drawText(QPointF(48 * punt, y), r);
                    y += 12 * punt;
                }
            }
        }
        benchmark::DoNotOptimize(buffer.data().size());
    }
    state.counters["paginas"] = static_cast<double>(paginas.size());
    state.counters["paginas/s"] = benchmark::Counter(
        static_cast<double>(paginas.size()) * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_IcpOpgaaf12000_Opbouw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcpOpgaaf12000_Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlatteTekst_Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
