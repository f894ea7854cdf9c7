/*
 * Switches Qt's own texts between Qt's Dutch catalogues, which are loaded once on the first call
 * and then kept, and Qt's built-in English, by installing or removing the translators.
 */
#include "framework/ui/QtVertaling.h"

#include "framework/TaalTabel.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <vector>

namespace vaxito {

bool ZetQtVertaling(int taal) {
    // The translators live as long as the application object, which owns them.
    static std::vector<QTranslator*> vertalers;
    // Starts true and is combined with each load, so it is false once either catalogue failed to
    // load.
    static bool geladen = true;
    if (vertalers.empty()) {
        for (const char* catalogus : {"qtbase", "qt_help"}) {
            auto* v = new QTranslator(QCoreApplication::instance());
            geladen = v->load(QLocale(QLocale::Dutch, QLocale::Netherlands),
                              QString::fromLatin1(catalogus), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                      geladen;
            vertalers.push_back(v);
        }
    }
    bool ok = geladen;
    // Each call first removes every translator and then installs them again only for Dutch, and
    // only those that loaded something. English always answers true.
    for (QTranslator* v : vertalers) {
        QCoreApplication::removeTranslator(v);
        if (taal == kNederlands && !v->isEmpty()) ok = QCoreApplication::installTranslator(v) && ok;
    }
    return taal != kNederlands || ok;
}

} // namespace vaxito
