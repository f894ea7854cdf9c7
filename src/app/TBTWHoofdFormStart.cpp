// What the window does with a declaration handed over from outside (the command line, a second
// start, the desktop's file manager) and how a start without any declaration greets the user.

#include "app/TBTWHoofdForm.h"

#include "foundation/Cp1252.h"
#include "foundation/Melding.h"
#include "storage/Jaarconversie.h"
#include "storage/ui/BeheerDialogen.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vaxito {

bool IsVorigJaarBestand(const QString& pad) {
    return pad.endsWith(QStringLiteral(".O20a"), Qt::CaseInsensitive);
}

void TBTWHoofdForm::OpenVanBuiten(const QString& pad) {
    if (!IsVorigJaarBestand(pad)) {
        OpenViaTweedeStart(pad);
        return;
    }
    OpenViaTweedeStart({});
    ConverteerVorigJaar(pad);
}

bool TBTWHoofdForm::ConverteerVorigJaar(const QString& pad) {
    const QFileInfo bron(pad);
    if (!bron.isFile()) {
        ToonMelding(Utf8NaarCp1252("Bestand niet gevonden:\r\n" + pad.toStdString()),
                    MeldingSoort::Fout, kOk);
        return false;
    }
    const QString doelMap = OpslagMap();
    if (doelMap.isEmpty()) {
        ToonMelding("Er is geen opslaggebied voor de aangiften van dit jaar gekozen.",
                    MeldingSoort::Fout, kOk);
        return false;
    }
    const std::string vraag = "Dit is een aangifte van vorig jaar:\r\n" + pad.toStdString() +
                              "\r\n\r\nWilt u deze omzetten naar een aangifte van 2021 in het "
                              "opslaggebied\r\n" +
                              doelMap.toStdString() + " ?";
    if (ToonMelding(Utf8NaarCp1252(vraag), MeldingSoort::Bevestiging, kJa | kNee) != mrYes)
        return false;
    if (!SluitDocumentAf()) return false;
    Jaarconversie conversie(doelMap.toStdString());
    conversie.vraagOverschrijven = [this](const std::string& tekst) {
        return VraagOverschrijven(this, tekst);
    };
    Jaarconversie::Overschrijven antwoord = Jaarconversie::Overschrijven::Vragen;
    const std::string naam = bron.completeBaseName().toStdString();
    const Jaarconversie::Resultaat r =
        conversie.ConverteerAangifte(bron.absolutePath().toStdString(), naam, antwoord);
    if (!r.geconverteerd) {
        ToonMelding(Utf8NaarCp1252(naam) + r.tekst, MeldingSoort::Waarschuwing, kOk);
        return false;
    }
    return OpenBestand(QString::fromStdString(r.doel.string()));
}

void TBTWHoofdForm::BegroetBijEersteStart() {
    if (HeeftDocument()) return;
    for (QAction* a : acties().axReopen)
        if (a && a->isVisible()) return;
    auto* dlg = new QDialog(this);
    dlg->setObjectName(QStringLiteral("Welkom"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(QStringLiteral("Welkom bij Vaxito 2021"));
    auto* v = new QVBoxLayout(dlg);
    auto* tekst = new QLabel(
        QStringLiteral("<p><b>Welkom bij Vaxito 2021.</b></p>"
                       "<p>Er is nog geen aangifte geopend. Begin met een aangiftebestand voor "
                       "uw eerste klant, of zet de aangiften van 2020 om naar 2021.</p>"
                       "<p>Aangiften worden bewaard in het opslaggebied<br><tt>%1</tt></p>")
            .arg(OpslagMap().toHtmlEscaped()),
        dlg);
    tekst->setObjectName(QStringLiteral("tekst"));
    tekst->setWordWrap(true);
    v->addWidget(tekst);
    auto* knoppen = new QDialogButtonBox(dlg);
    QPushButton* nieuw =
        knoppen->addButton(QStringLiteral("&Nieuwe klant..."), QDialogButtonBox::AcceptRole);
    nieuw->setObjectName(QStringLiteral("nieuw"));
    nieuw->setDefault(true);
    QPushButton* omzetten = knoppen->addButton(QStringLiteral("Aangiften van 2020 &omzetten..."),
                                               QDialogButtonBox::ActionRole);
    omzetten->setObjectName(QStringLiteral("omzetten"));
    QPushButton* later = knoppen->addButton(QStringLiteral("&Later"), QDialogButtonBox::RejectRole);
    later->setObjectName(QStringLiteral("later"));
    v->addWidget(knoppen);
    // The chosen step starts once the greeting is gone, so that its own dialog stands alone.
    auto start = [this, dlg](const char* actie) {
        dlg->close();
        if (QAction* a = Actie(QString::fromLatin1(actie)))
            QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection);
    };
    connect(nieuw, &QPushButton::clicked, dlg, [start] { start("axNieuw"); });
    connect(omzetten, &QPushButton::clicked, dlg, [start] { start("axConverteren"); });
    connect(later, &QPushButton::clicked, dlg, &QDialog::reject);
    dlg->open();
}

} // namespace vaxito
