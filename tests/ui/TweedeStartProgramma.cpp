// A small program for the single-instance test: the first start shows a main window and waits;
// a second start hands its document to the first and ends. The first reports what it opened and
// ends too.

#include "foundation/Melding.h"
#include "framework/ui/TEnkeleInstantie.h"
#include "framework/ui/TVynDbHoofdForm.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vaxito::ZetMeldingSink(std::make_shared<vaxito::StderrSink>());
    vaxito::TEnkeleInstantie instantie(qEnvironmentVariable("VAXITO_INSTANTIE", "Vaxito2021"));
    const QString document = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (!instantie.Claim(document)) {
        std::puts("tweede");
        return 0;
    }
    vaxito::TVynDbHoofdForm hoofd;
    hoofd.ZetOpdrachtregel({});
    hoofd.BouwVyn();
    hoofd.show();
    QObject::connect(&instantie, &vaxito::TEnkeleInstantie::documentGevraagd, &hoofd,
                     [&](const QString& doc) {
                         hoofd.OpenViaTweedeStart(doc);
                         std::printf("geopend %s\n", qPrintable(hoofd.HuidigDocument()));
                         std::fflush(stdout);
                         hoofd.BijAfsluiten();
                         app.quit();
                     });
    std::puts("eerste");
    std::fflush(stdout);
    QTimer::singleShot(30000, &app, &QApplication::quit);
    return app.exec();
}
