/*
 * Keeps one program-wide help opener in a function-local static and wires a dialog's help button
 * and F1 to a closure. The closure prefers the dialog's own opener and otherwise calls whichever
 * program opener is set when help is asked.
 */
#include "framework/ui/DialoogHelp.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace vaxito {

namespace {
HelpOpener& Algemeen() {
    static HelpOpener opener;
    return opener;
}
} // namespace

void ZetAlgemeneHelpOpener(HelpOpener help) {
    Algemeen() = std::move(help);
}

const HelpOpener& AlgemeneHelpOpener() {
    return Algemeen();
}

void VerbindHelp(QWidget* dialoog, QAbstractButton* knop, const QString& trefwoord,
                 HelpOpener help) {
    dialoog->setProperty("helpTrefwoord", trefwoord);
    const bool eigen = static_cast<bool>(help);
    // The button is enabled only if some opener exists when this runs; setting the program's
    // opener later does not enable it.
    if (knop) knop->setEnabled(eigen || static_cast<bool>(Algemeen()));
    if (!eigen && !Algemeen()) return;
    // The program's opener is looked up when help is asked, so it is the one of that moment.
    auto open = [help = std::move(help), trefwoord] {
        if (help)
            help(trefwoord);
        else if (Algemeen())
            Algemeen()(trefwoord);
    };
    if (knop) QObject::connect(knop, &QAbstractButton::clicked, dialoog, open);
    // The dialog owns the shortcut. WindowShortcut lets F1 fire from any child widget of that
    // window.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialoog);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, dialoog, open);
}

QString HelpTrefwoordVan(const QWidget* dialoog) {
    return dialoog ? dialoog->property("helpTrefwoord").toString() : QString();
}

} // namespace vaxito
