// What the window does with a declaration handed over from outside (the command line, a second
// start, the desktop's file manager), how a start without any declaration greets the user, and
// how a new client's declaration gets its name and file.

#include "app/TBTWHoofdForm.h"

#include "document/AangifteDocument.h"
#include "foundation/Cp1252.h"
#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "framework/DocumentRegels.h"
#include "framework/ui/TVynSubForm.h"
#include "model/Slots.h"
#include "storage/Jaarconversie.h"
#include "storage/NieuweAangifteNaam.h"
#include "storage/ui/BeheerDialogen.h"
#include "storage/ui/TfrmNieuw.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace vaxito {

bool IsVorigJaarBestand(const QString& pad) {
    // Only the .O20a extension is checked, in any case, so "a.o20A" counts too.
    return pad.endsWith(QStringLiteral(".O20a"), Qt::CaseInsensitive);
}

void TBTWHoofdForm::OpenVanBuiten(const QString& pad) {
    // This year's file goes straight through the second-start path. For last year's, that path
    // runs with an empty path, and then conversion is offered.
    if (!IsVorigJaarBestand(pad)) {
        OpenViaTweedeStart(pad);
        return;
    }
    OpenViaTweedeStart({});
    ConverteerVorigJaar(pad);
}

bool TBTWHoofdForm::ConverteerVorigJaar(const QString& pad) {
    const QFileInfo bron(pad);
    // The checks run in this order: the file exists, a storage area is set, the user agrees, and
    // the open declaration is closed. Any failure returns false and nothing is converted.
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
    // completeBaseName drops only the last extension, so "Klant.A.O20a" gives "Klant.A".
    const std::string naam = bron.completeBaseName().toStdString();
    const Jaarconversie::Resultaat r =
        conversie.ConverteerAangifte(bron.absolutePath().toStdString(), naam, antwoord);
    if (!r.geconverteerd) {
        // A failed conversion shows the name followed by the converter's own text.
        ToonMelding(Utf8NaarCp1252(naam) + r.tekst, MeldingSoort::Waarschuwing, kOk);
        return false;
    }
    // On success the converted file in the storage area is opened.
    return OpenBestand(QString::fromStdString(r.doel.string()));
}

namespace {

// A folder as text for comparing: without a trailing separator.
std::string MapTekst(const std::filesystem::path& map) {
    std::string t = map.lexically_normal().string();
    while (t.size() > 1 && t.back() == '/') t.pop_back();
    return t;
}

} // namespace

QString TBTWHoofdForm::VoorstelNaam() const {
    const std::string naam =
        NieuweAangifteNaam::Schoon(Document().aangifte().Algemeen(Bedrijfsnaam));
    // Falls back to the framework's proposal when the cleaned client name is empty.
    return naam.empty() ? TVynDbHoofdForm::VoorstelNaam() : QString::fromStdString(naam);
}

bool TBTWHoofdForm::Nieuw() {
    const bool ok = GeefNaam(true);
    // The caption and "Algemeen" follow even when naming was cancelled; the result is still
    // GeefNaam's.
    VulCaption();
    BeginOpAlgemeen();
    return ok;
}

bool TBTWHoofdForm::Openen() {
    const bool ok = TVynDbHoofdForm::Openen();
    // "Algemeen" is shown only after a successful open.
    if (ok) BeginOpAlgemeen();
    return ok;
}

void TBTWHoofdForm::BeginOpAlgemeen() {
    // If "Algemeen" cannot be activated, the focus is not moved.
    if (!AktiveerSubform(QStringLiteral("Algemeen"))) return;
    // The adviser types on at once: after the dialogs the window takes the keyboard back and the
    // page's first field the focus, so that no typed key is lost.
    activateWindow();
    if (TVynSubForm* pagina = GeefSubform(QStringLiteral("Algemeen")))
        if (QWidget* veld = pagina->EersteFocusControl()) veld->setFocus(Qt::OtherFocusReason);
}

bool TBTWHoofdForm::GeefNaam(bool nieuw) {
    // benoemt_ blocks a second naming dialog while one is open, and the rollback clears it on
    // every return. Read-only blocks naming the open declaration but not a new one.
    if (benoemt_ || (!nieuw && AlleenLezen())) return false;
    QScopedValueRollback<bool> bezig(benoemt_, true);
    // The client's name (Windows-1252, as the dialog takes it) proposed for a typed declaration.
    const std::string klant = nieuw ? std::string() : Document().aangifte().Algemeen(Bedrijfsnaam);
    // For a new declaration klant is empty. For a typed one, the client name is proposed only when
    // it cleans to something non-empty; otherwise "Nieuw_bestand" is.
    const std::string voorstel =
        NieuweAangifteNaam::Schoon(klant).empty() ? std::string("Nieuw_bestand") : klant;
    const std::string opslag = MapTekst(OpslagMap().toStdString());
    const auto gekozen = ToonNieuweAangifte(this, Utf8NaarCp1252(opslag), voorstel);
    if (!gekozen) return false;
    // The dialog answers in Windows-1252; the path is converted back to UTF-8.
    const std::filesystem::path bestand = Cp1252NaarUtf8(gekozen->string());
    const std::string map = MapTekst(bestand.parent_path());
    if (map.empty()) {
        ToonMelding("Kies eerst een opslaggebied voor de aangifte.", MeldingSoort::Waarschuwing);
        return false;
    }
    // The open declaration is given up as usual (saved, discarded or kept), a fresh one follows.
    if (nieuw && !TVynDbHoofdForm::Nieuw()) return false;
    // A different folder offers to become the storage area. Answering No still saves in the chosen
    // folder.
    if (!GelijkTekst(map, opslag)) {
        const std::string vraag = "Opslaggebied wijzigen van\r\n" + opslag + "\r\nnaar\r\n" + map;
        if (ToonMelding(Utf8NaarCp1252(vraag), MeldingSoort::Bevestiging, kJa | kNee) == mrYes)
            ZetOpslagMap(QString::fromStdString(map));
    }
    std::filesystem::path pad = bestand;
    // The chosen name's extension is dropped before BewaarAls, so "Klant.O21a" is passed as
    // "Klant".
    pad.replace_extension();
    std::string fout;
    if (!Document().BewaarAls(pad, &fout)) {
        ErrorMessage(Utf8NaarCp1252("Fout bij het opslaan van " + pad.string() + "\r\n" + fout));
        return false;
    }
    // After saving, the file is claimed and writable, enters the recent list, and the caption and
    // actions follow.
    ZetSlotStatus(kVergrendeld);
    ZetAlleenLezen(false);
    BijwerkenRecent();
    VulCaption();
    ZetActies();
    return true;
}

void TBTWHoofdForm::BegroetBijEersteStart() {
    if (HeeftDocument()) return;
    // A visible recent-file item means this is not a first start, so no greeting appears.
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
    // "Later" only closes the greeting.
    connect(later, &QPushButton::clicked, dlg, &QDialog::reject);
    dlg->open();
}

} // namespace vaxito
