// The program measured by bench_opstart: starts Qt, shows a window and ends as soon as the window
// is on the screen. "kaal" shows a bare QMainWindow; otherwise the program's main window opens the
// declaration named on the command line, as the program does at start.

#include "app/TBTWHoofdForm.h"
#include "foundation/Melding.h"
#include "framework/ui/DialoogMeldingSink.h"

#include <QApplication>
#include <QMainWindow>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace vaxito;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string soort = argc > 1 ? argv[1] : "kaal";
    std::unique_ptr<QMainWindow> venster;
    if (soort == "kaal") {
        venster = std::make_unique<QMainWindow>();
        venster->resize(1100, 760);
    } else {
        if (argc < 4) return 2;
        auto sink = std::make_shared<DialoogMeldingSink>();
        sink->automatischBeantwoorden = true;
        ZetMeldingSink(sink);
        auto v = std::make_unique<TBTWHoofdForm>();
        v->ZetOpslagMap(QString::fromLocal8Bit(argv[3]));
        v->ZetOpdrachtregel({QString::fromLocal8Bit(argv[2])});
        v->BouwVyn();
        venster = std::move(v);
    }
    venster->show();
    while (!venster->windowHandle() || !venster->windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The first paint.
    QApplication::processEvents();
    // With VAXITO_OPSTART_LOG set, the main window's start-up steps with the milliseconds each
    // took, as its start-up results window lists them.
    if (auto* v = dynamic_cast<TBTWHoofdForm*>(venster.get());
        v && std::getenv("VAXITO_OPSTART_LOG"))
        for (const QString& regel : v->OpstartLog())
            std::fprintf(stderr, "%s\n", qPrintable(regel));
    venster->close();
    return 0;
}
