#include "framework/ui/DialoogHelp.h"

#include <QAbstractButton>
#include <QDialog>
#include <QShortcut>

namespace vaxito {

void VerbindHelp(QDialog* dialoog, QAbstractButton* knop, const QString& trefwoord,
                 HelpOpener help) {
    if (knop) knop->setEnabled(static_cast<bool>(help));
    if (!help) return;
    auto open = [help = std::move(help), trefwoord] { help(trefwoord); };
    if (knop) QObject::connect(knop, &QAbstractButton::clicked, dialoog, open);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialoog);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, dialoog, open);
}

} // namespace vaxito
