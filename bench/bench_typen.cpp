// A key typed into the largest declaration (21 ICP periods of 11999 lines), on the pages as the
// program shows them on Qt's offscreen platform: the key, the change batch through the document,
// the recalculation and the page repainted. Beside it, in the same run, the floor: recalculating
// the changed period alone, and the recalculation of every line that each change used to cost.

#include "BenchAangifte.h"

#include "document/AangifteDocument.h"
#include "framework/ui/TKolomGrid.h"
#include "model/BtwBerekening.h"
#include "model/Icp.h"
#include "pages/ui/TTNbSfICP.h"
#include "pages/ui/TfrmOB.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace vaxito;

namespace {

// One document with the largest declaration, made once for all benchmarks.
AangifteDocument& Document() {
    static AangifteDocument* doc = [] {
        auto* d = new AangifteDocument;
        auto b = d->Bewerk();
        bench::VulKlant(b.aangifte());
        for (int p = 1; p <= kAantalIcpPerioden; ++p) bench::VulIcp(b.aangifte(), p, kMaxIcpRegels);
        return d;
    }();
    return *doc;
}

void Verwerk() {
    QCoreApplication::processEvents();
}

// A digit typed over the cell of box 1a and Tab to commit it, until the VAT page is repainted.
void BM_Toets_BtwCel(benchmark::State& state) {
    AangifteDocument& doc = Document();
    TfrmOB pagina(doc);
    pagina.resize(1000, 700);
    pagina.show();
    pagina.Tabs()->setCurrentIndex(TfrmOB::Binnenland);
    Verwerk();
    TKolomGrid* grid = pagina.kg1a;
    const QRect cel = grid->visualRect(grid->model()->index(0, 1));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cel.center());
        Verwerk();
        grid->Editor()->selectAll();
        state.ResumeTiming();
        const QString cijfer = QString::number(1 + n++ % 9);
        QTest::sendKeyEvent(QTest::Click, grid->Editor(), Qt::Key_unknown, cijfer, Qt::NoModifier);
        QTest::keyClick(grid->Editor(), Qt::Key_Tab);
        Verwerk();
        pagina.repaint();
    }
    if (doc.aangifte().Getal(doc.aangifte().HuidigeBtwPeriode(), B_NettoOmzetEenentwintig) == 0)
        state.SkipWithError("het getypte bedrag kwam niet in de aangifte");
}
BENCHMARK(BM_Toets_BtwCel)->Unit(benchmark::kMillisecond)->UseRealTime();

// A changed amount of one line of the current ICP period, as the line dialog commits it, until the
// ICP page with its list of 11999 lines is repainted.
void BM_Toets_IcpRegel(benchmark::State& state) {
    AangifteDocument& doc = Document();
    TTNbSfICP pagina(doc);
    pagina.resize(1000, 700);
    pagina.show();
    pagina.Tabs()->setCurrentIndex(TTNbSfICP::Icp);
    Verwerk();
    const int i = doc.aangifte().HuidigeIcpPeriode();
    std::int32_t bedrag = 1;
    for (auto _ : state) {
        IcpRegel r = doc.aangifte().Icp(i).Regel(5000);
        r.Leveringen = ++bedrag;
        doc.Bewerk()->ZetIcpRegel(i, 5000, r);
        Verwerk();
        pagina.repaint();
    }
}
BENCHMARK(BM_Toets_IcpRegel)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: validating and adding up the lines of one full ICP period.
void BM_Vloer_EenPeriodeHerberekenen(benchmark::State& state) {
    Aangifte a(Document().aangifte());
    for (auto _ : state) {
        CalcICP(a, 15);
        benchmark::DoNotOptimize(a.IcpBedrag(15, E_Totaal));
    }
}
BENCHMARK(BM_Vloer_EenPeriodeHerberekenen)->Unit(benchmark::kMillisecond)->UseRealTime();

// For comparison: what every change cost while each batch recalculated every line.
void BM_Referentie_AllesHerberekenen(benchmark::State& state) {
    Aangifte a(Document().aangifte());
    for (auto _ : state) {
        BerekenAlles(a);
        benchmark::DoNotOptimize(a.IcpBedrag(15, E_Totaal));
    }
}
BENCHMARK(BM_Referentie_AllesHerberekenen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
