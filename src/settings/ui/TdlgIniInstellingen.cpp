/*
 * Shows the settings files the program uses: A for this user, B for all users, C for older
 * programs and the central file D. The user can pick another central file, create a new one, move
 * layer A or update C. Choices go into keuze_ and change nothing on disk until OK, with two
 * exceptions: deleting an existing central file to replace it, and updating C, happen at once.
 * ZetControls passes keuze_ and the layer flags to BepaalIniWeergave and shows or enables widgets
 * by its answer. The pickers sit in the reassignable members kiesBestand, kiesMap and maakKeuze.
 * accept hands keuze_ to PasInstellingenbestandenToe and links programs to the chosen central
 * file.
 */
#include "settings/ui/TdlgIniInstellingen.h"

#include "foundation/Cp1252.h"
#include "foundation/Documenten.h"
#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "foundation/Systeem.h"
#include "framework/ui/DialoogKnoppen.h"
#include "framework/ui/TfrmResults.h"
#include "settings/Instellingen.h"
#include "settings/ui/TfrmMaakKeuze.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vaxito {

namespace {

namespace fs = std::filesystem;

// Paths are kept in Windows-1252 and shown in DisplayPath's mode 1, then converted to UTF-8 for
// Qt.
QString Scherm(const std::string& pad) {
    return QString::fromStdString(Cp1252NaarUtf8(DisplayPath(pad, 1)));
}

// Only an existing regular file counts; an empty path or a folder answers false. The error code
// keeps the check from throwing.
bool Bestaat(const std::string& pad) {
    std::error_code ec;
    return !pad.empty() && fs::is_regular_file(pad, ec);
}

// A path label that the user can select with the mouse, at least 420 pixels wide.
QLabel* Pad(QWidget* ouder, const char* naam) {
    auto* l = new QLabel(ouder);
    l->setObjectName(QString::fromLatin1(naam));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setMinimumWidth(420);
    return l;
}

QPushButton* Knop(const QString& tekst, QWidget* ouder, const char* naam) {
    auto* k = new QPushButton(tekst, ouder);
    k->setObjectName(QString::fromLatin1(naam));
    // Without auto-default, Enter does not press this button when it has focus.
    k->setAutoDefault(false);
    return k;
}

} // namespace

TdlgIniInstellingen::TdlgIniInstellingen(Instellingen& instellingen, QWidget* ouder,
                                         HelpOpener help)
    : QDialog(ouder), inst_(instellingen) {
    setObjectName(QStringLiteral("dlgIniInstellingen"));
    setWindowTitle(QStringLiteral("Instellingenbestanden"));
    kiesBestand = [](QWidget* o, const QString& titel, const QString& start) {
        return QFileDialog::getOpenFileName(o, titel, start,
                                            QStringLiteral("Instellingenbestand (*.ini)"), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    kiesMap = [](QWidget* o, const QString& titel, const QString& start) {
        return QFileDialog::getExistingDirectory(o, titel, start);
    };
    maakKeuze = [](QWidget* o, const QString& tekst, const QString& kop, const QStringList& l) {
        return MaakKeuze(o, tekst, kop, l);
    };

    const TVynmoorINI& gebruiker = inst_.GeefGebruikersInstellingen();
    // Both start at the current kind, so accept can tell whether WijzigMapSoort changed it.
    keuze_.huidigeSoort = keuze_.mapSoort = inst_.MapSoort();

    auto* groepA = new QGroupBox(
        QStringLiteral(" A - Lokaal instellingenbestand voor huidige gebruiker "), this);
    lblA = Pad(groepA, "lblA");
    lblAlleenLezenA = new QLabel(QStringLiteral("Alleen lezen"), groepA);
    lblAlleenLezenA->setObjectName(QStringLiteral("lblAlleenLezenA"));
    btnWijzigenA = Knop(QStringLiteral("&wijzigen..."), groepA, "btnWijzigenA");
    auto* la = new QHBoxLayout(groepA);
    la->addWidget(lblA, 1);
    la->addSpacing(20);
    la->addWidget(lblAlleenLezenA);
    la->addWidget(btnWijzigenA);
    const std::string a = gebruiker.FileName().string();
    lblA->setText(a.empty() ? QStringLiteral("Niet aanwezig") : Scherm(a));
    // The read-only note for A shows when CanWriteToIniFile finds its file cannot be written now.
    lblAlleenLezenA->setVisible(!CanWriteToIniFile(gebruiker.FileName()));

    auto* groepB = new QGroupBox(
        QStringLiteral(" B - Lokaal instellingenbestand voor alle gebruikers "), this);
    lblB = Pad(groepB, "lblB");
    (new QHBoxLayout(groepB))->addWidget(lblB, 1);
    bAanwezig_ = gebruiker.LaagB() != nullptr;
    // B can only count as writable when it is present, since the test needs its file name.
    bSchrijfbaar_ = bAanwezig_ && CanWriteToIniFile(gebruiker.LaagB()->FileName());
    lblB->setText(!bAanwezig_
                      ? QStringLiteral("Niet aanwezig")
                      : Scherm(gebruiker.LaagB()->FileName().string()) +
                            (bSchrijfbaar_ ? QString() : QStringLiteral(" (alleen lezen)")));

    auto* groepC = new QGroupBox(
        QStringLiteral(
            " C - Aanwezige instellingenbestanden ten behoeve van oudere Vynmoor software"),
        this);
    lblC = Pad(groepC, "lblC");
    btnBijwerken = Knop(QStringLiteral("&Bijwerken..."), groepC, "btnBijwerken");
    auto* lc = new QHBoxLayout(groepC);
    lc->addWidget(lblC, 1);
    lc->addWidget(btnBijwerken);
    const bool cAanwezig = gebruiker.LaagC() != nullptr;
    const bool cSchrijfbaar = cAanwezig && CanWriteToIniFile(gebruiker.LaagC()->FileName());
    lblC->setText(!cAanwezig ? QStringLiteral("Niet aanwezig")
                             : Scherm(gebruiker.LaagC()->FileName().string()) +
                                   (cSchrijfbaar ? QString() : QStringLiteral(" (alleen lezen)")));
    // Updating C is offered only when C is open, and the button is enabled only when C's file can
    // be written.
    btnBijwerken->setVisible(cAanwezig);
    btnBijwerken->setEnabled(cSchrijfbaar);

    auto* groepD = new QGroupBox(
        QStringLiteral(" D - Centraal instellingenbestand (VynmoorNetwerk.ini) "), this);
    lblD = Pad(groepD, "lblD");
    btnWijzigenD = Knop(QStringLiteral("w&ijzigen..."), groepD, "btnWijzigenD");
    btnNieuw = Knop(QStringLiteral("&nieuw..."), groepD, "btnNieuw");
    lblGeenSchrijfrechten =
        new QLabel(QStringLiteral("Geen schrijfrechten op VynmoorNetwerk.ini"), groepD);
    lblGeenSchrijfrechten->setObjectName(QStringLiteral("lblGeenSchrijfrechten"));
    lblGeenSchrijfrechten->setStyleSheet(QStringLiteral("color: #A00000"));
    lblNieuw = new QLabel(QStringLiteral("Nieuw centraal instellingenbestand "), groepD);
    lblNieuw->setObjectName(QStringLiteral("lblNieuw"));
    cbVerbindAlle = new QCheckBox(
        QStringLiteral("&Verbind alle Tavenor desktop programma's met deze VynmoorNetwerk.ini "),
        groepD);
    cbVerbindAlle->setObjectName(QStringLiteral("cbVerbindAlle"));
    lblProgrammaMapTitel = new QLabel(
        QStringLiteral("De Tavenor desktop programma's zijn geinstalleerd onder:"), groepD);
    lblProgrammaMap = Pad(groepD, "lblProgrammaMap");
    lblProgrammaMap->setWordWrap(true);
    btnWijzigenProgrammaMap =
        Knop(QStringLiteral("wijzigen..."), groepD, "btnWijzigenProgrammaMap");
    auto* ld = new QGridLayout(groepD);
    // The path has a row of its own so that a long one is shown whole.
    lblD->setWordWrap(true);
    ld->addWidget(lblD, 0, 0, 1, 3);
    ld->addWidget(lblGeenSchrijfrechten, 1, 0);
    ld->addWidget(lblNieuw, 2, 0);
    ld->addWidget(btnWijzigenD, 1, 1);
    ld->addWidget(btnNieuw, 1, 2);
    ld->addWidget(cbVerbindAlle, 3, 0, 1, 3);
    ld->addWidget(lblProgrammaMapTitel, 4, 0, 1, 3);
    ld->addWidget(lblProgrammaMap, 5, 0, 1, 2);
    ld->addWidget(btnWijzigenProgrammaMap, 5, 2);
    ld->setColumnStretch(0, 1);
    // The programs are installed in the folder above the program's own folder.
    programmaMap_ = MaakUNCPad(inst_.GeefProgrammaIniNaam().parent_path().parent_path().string());
    // For a program file /opt/t/prog/prog.ini the folder shown is /opt/t.
    lblProgrammaMap->setText(Scherm(programmaMap_.string()));

    // The central file at opening; one that no longer exists counts as none.
    const std::string opgenomen = inst_.GeefNetwerkIniNaam();
    if (!opgenomen.empty()) {
        // ControleerVynmoorNetWerkINI fills aanwezig and schrijfbaar. Only a present file becomes
        // both bijOpenen and gekozen, so otherwise lblD stays empty and centraalBijOpenen_ stays
        // false.
        inst_.ControleerVynmoorNetWerkINI(opgenomen, keuze_.aanwezig, keuze_.schrijfbaar);
        centraalBijOpenen_ = keuze_.aanwezig;
        if (keuze_.aanwezig) keuze_.bijOpenen = keuze_.gekozen = MaakUNCPad(opgenomen);
    }
    if (!keuze_.gekozen.empty()) lblD->setText(Scherm(keuze_.gekozen));

    auto* noot1 = new QLabel(
        QStringLiteral("Instelling in het centrale instellingenbestand hebben voorrang"), this);
    auto* noot2 = new QLabel(QStringLiteral("Als een instelling niet gevonden wordt in A, wordt "
                                            "hij opgezocht in B en eventueel in C"),
                             this);
    auto* knoppen = OkAnnuleren(this);
    QPushButton* btnHelp = knoppen->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    VerbindHelp(this, btnHelp, QString::fromLatin1(kHelpTrefwoord), std::move(help));

    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(groepA);
    hoofd->addWidget(groepB);
    hoofd->addWidget(groepC);
    hoofd->addWidget(groepD);
    hoofd->addSpacing(6);
    hoofd->addWidget(noot1);
    hoofd->addWidget(noot2);
    hoofd->addWidget(knoppen);

    // The layer paths are shown whole: the dialog is as wide as the longest, within reason.
    for (QLabel* l : {lblA, lblB, lblC})
        l->setMinimumWidth(std::clamp(l->sizeHint().width(), 420, 900));

    connect(btnWijzigenD, &QPushButton::clicked, this, &TdlgIniInstellingen::WijzigCentraal);
    connect(btnNieuw, &QPushButton::clicked, this, &TdlgIniInstellingen::NieuwCentraal);
    connect(btnWijzigenA, &QPushButton::clicked, this, &TdlgIniInstellingen::WijzigMapSoort);
    connect(btnBijwerken, &QPushButton::clicked, this, &TdlgIniInstellingen::Bijwerken);
    connect(cbVerbindAlle, &QCheckBox::toggled, this, &TdlgIniInstellingen::ZetControls);
    connect(btnWijzigenProgrammaMap, &QPushButton::clicked, this,
            &TdlgIniInstellingen::WijzigProgrammaMap);
    // This first call fits the widgets to the state read above before the dialog shows.
    ZetControls();
}

void TdlgIniInstellingen::ZetControls() {
    IniDialoogStand s;
    s.centraalBijOpenen = centraalBijOpenen_;
    s.aanwezig = keuze_.aanwezig;
    s.schrijfbaar = keuze_.schrijfbaar;
    s.nieuw = keuze_.nieuw;
    s.bAanwezig = bAanwezig_;
    s.bSchrijfbaar = bSchrijfbaar_;
    // A DbAuthentication value of 3 or 4 marks the central file as read-only for
    // BepaalIniWeergave.
    const int db = inst_.LeesGetal(instelling::DbAuthentication);
    s.centraalAlleenLezen = db == 3 || db == 4;
    s.vinkje = cbVerbindAlle->isChecked();
    const IniDialoogWeergave w = BepaalIniWeergave(s);
    lblD->setVisible(w.toonCentraal);
    btnWijzigenD->setVisible(w.toonCentraal);
    cbVerbindAlle->setVisible(w.toonCentraal);
    cbVerbindAlle->setEnabled(w.knoppenActief);
    for (QWidget* x : std::initializer_list<QWidget*>{lblProgrammaMapTitel, lblProgrammaMap,
                                                      btnWijzigenProgrammaMap})
        x->setVisible(w.toonProgrammaMap);
    lblGeenSchrijfrechten->setVisible(w.toonGeenSchrijfrechten);
    lblNieuw->setVisible(w.toonNieuwLabel);
    btnNieuw->setVisible(w.toonNieuwKnop);
    // One flag enables the check box and the three change buttons, so they are always active or
    // inactive together.
    for (QPushButton* k : {btnWijzigenD, btnNieuw, btnWijzigenA}) k->setEnabled(w.knoppenActief);
}

// Takes an existing file as the central choice and checks it on disk again. The caller refreshes
// the controls afterwards.
void TdlgIniInstellingen::KiesBestaand(const std::string& pad) {
    keuze_.gekozen = MaakUNCPad(pad);
    inst_.ControleerVynmoorNetWerkINI(keuze_.gekozen, keuze_.aanwezig, keuze_.schrijfbaar);
    keuze_.nieuw = false;
    lblD->setText(Scherm(keuze_.gekozen));
}

// A file still to be made counts as absent but writable, and its label says it will be created.
// Nothing is written here.
void TdlgIniInstellingen::KiesNieuw(const std::string& pad) {
    keuze_.gekozen = MaakUNCPad(pad);
    keuze_.aanwezig = false;
    keuze_.schrijfbaar = true;
    keuze_.nieuw = true;
    lblD->setText(Scherm(keuze_.gekozen) + QStringLiteral(" (Nieuw aan te maken)"));
    ZetControls();
}

void TdlgIniInstellingen::WijzigCentraal() {
    // The picker opens in the folder of the current choice and proposes VynmoorNetwerk.ini. With
    // no choice yet, only the name is proposed.
    const QString start = keuze_.gekozen.empty()
                              ? QString()
                              : QString::fromStdString(fs::path(keuze_.gekozen).parent_path());
    const QString gekozen =
        kiesBestand(this, QStringLiteral("Centraal instellingenbestand"),
                    start.isEmpty() ? QStringLiteral("VynmoorNetwerk.ini")
                                    : start + QStringLiteral("/VynmoorNetwerk.ini"));
    // Cancel leaves the choice as it was.
    if (gekozen.isEmpty()) return;
    // Only an existing regular file is accepted. The message converts the name back to
    // Windows-1252.
    if (!Bestaat(gekozen.toStdString())) {
        ErrorMessage("Bestand niet gevonden:\r\n" + Utf8NaarCp1252(gekozen.toStdString()));
        return;
    }
    KiesBestaand(gekozen.toStdString());
    ZetControls();
}

void TdlgIniInstellingen::NieuwCentraal() {
    // When there is no choice yet, the first folder offered is /Vynmoor/Data.
    QString start = keuze_.gekozen.empty()
                        ? QString::fromStdString((fs::path("/") / "Vynmoor" / "Data").string())
                        : QString::fromStdString(fs::path(keuze_.gekozen).parent_path());
    // Repeats until the user cancels, picks a folder without VynmoorNetwerk.ini (which makes a new
    // file there), or answers the question about an existing one.
    for (;;) {
        const QString map =
            kiesMap(this, QStringLiteral("Opslaggebied nieuw centraal instellingenbestand"), start);
        if (map.isEmpty()) return;
        const fs::path pad = fs::path(map.toStdString()) / "VynmoorNetwerk.ini";
        if (!Bestaat(pad.string())) {
            KiesNieuw(pad.string());
            return;
        }
        const int k = maakKeuze(
            this,
            QStringLiteral("In het gekozen opslaggebied is al een centraal instellingenbestand "
                           "aanwezig:\n") +
                QString::fromStdString(pad.string()),
            QStringLiteral("Wat wilt u doen?"),
            {QStringLiteral("De instellingen in dit inibestand gaan gebruiken"),
             QStringLiteral("Het aanwezige inibestand vervangen door een nieuw inibestand"),
             QStringLiteral("Ander opslaggebied kiezen")});
        if (k == 0) {
            KiesBestaand(pad.string());
            ZetControls();
            return;
        }
        if (k == 1) {
            std::error_code ec;
            // remove answers false when the file is already gone. That, or an error code, ends
            // with a message and keuze_ unchanged. Otherwise the old file is deleted at once,
            // before OK.
            if (!fs::remove(pad, ec) || ec) {
                ErrorMessage("Fout bij verwijderen \r\n" + pad.string() + "\r\n" +
                             (ec ? ec.message() : std::string("het bestand bestaat niet meer")));
                return;
            }
            KiesNieuw(pad.string());
            return;
        }
        // Answer 2 asks for a folder again, starting at the one just picked. Any answer other than
        // 0, 1 or 2 ends without a choice.
        if (k != 2) return;
        start = map;
    }
}

void TdlgIniInstellingen::WijzigMapSoort() {
    // The user must confirm first, because the change moves layer A for every user.
    if (ToonMelding("Hiermee wordt het opslaggebied lokaal instellingenbestand voor ALLE "
                    "gebruikers gewijzigd.\r\nOok programmaversies van volgende jaren gebruiken "
                    "daarna het nieuwe opslaggebied.\r\nWeet u zeker dat u dit opslaggebied wil "
                    "wijzigen?",
                    MeldingSoort::Waarschuwing, kJa | kNee) != mrYes)
        return;
    const int k = maakKeuze(
        this,
        QStringLiteral("Kies de systeemfolder waarin het het lokale instellingenbestand "
                       "VynmoorLokaal.ini \nen de helpbestanden moeten worden geplaatst. Standaard "
                       "wordt Lokaal profiel gebruikt."),
        QStringLiteral("Positie lokale instellingenbestand"),
        {QStringLiteral("Lokaal profiel        [user profile]\\Local Settings\\Application Data"),
         QStringLiteral("Zwervend profiel    [user profile]\\Application Data"),
         QStringLiteral("Mijn documenten  [Homedrive]\\My Documents")});
    // A negative answer means the choice was cancelled. Answers 0 to 2 index soorten in the order
    // the options were shown.
    if (k < 0) return;
    static constexpr int soorten[] = {kLokaalProfiel, kZwervendProfiel, kMijnDocumenten};
    keuze_.mapSoort = soorten[k];
    // Nothing moves here: only keuze_.mapSoort and the label change, and accept hands the new kind
    // on.
    lblA->setText(Scherm(LokaleIniNaam(keuze_.mapSoort).string()));
}

void TdlgIniInstellingen::WijzigProgrammaMap() {
    const QString map = kiesMap(this, QStringLiteral("Opslaggebied Tavenor desktop programma's"),
                                QString::fromStdString(programmaMap_.string()));
    // Cancel keeps the current folder.
    if (map.isEmpty()) return;
    programmaMap_ = MaakUNCPad(map.toStdString());
    lblProgrammaMap->setText(Scherm(programmaMap_.string()));
}

void TdlgIniInstellingen::VerbindAlleProgrammas() {
    const TVynmoorINI& gebruiker = inst_.GeefGebruikersInstellingen();
    // The program's own file, layer A and any open B and C go to KoppelAlleProgrammas as vast.
    std::vector<fs::path> vast = {inst_.GeefProgrammaIniNaam(), gebruiker.FileName()};
    if (gebruiker.LaagB()) vast.push_back(gebruiker.LaagB()->FileName());
    if (gebruiker.LaagC()) vast.push_back(gebruiker.LaagC()->FileName());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The search may cross a large folder: the window keeps painting meanwhile.
    const auto r = KoppelAlleProgrammas(keuze_.gekozen, programmaMap_, vast, gebruiker, [] {
        // Excluding user input means no click reaches the dialog while the search runs. The
        // callback always answers true.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    });
    QApplication::restoreOverrideCursor();
    // An empty result shows nothing.
    if (!r) return;
    // An error is shown first. Without one, zero updated files gives a note, and otherwise the
    // updated lines are listed.
    if (!r->fout.empty())
        ErrorMessage(r->fout);
    else if (r->bijgewerkt == 0)
        ToonMelding("Geen instellingenbestanden bijgewerkt");
    else
        TfrmResults("Bijgewerkte instellingenbestanden", r->regels, this).exec();
}

void TdlgIniInstellingen::Bijwerken() {
    const TVynmoorINI& gebruiker = inst_.GeefGebruikersInstellingen();
    // Without an open layer C there is nothing to update; the button is hidden in that case as
    // well.
    if (!gebruiker.LaagC()) return;
    const fs::path doel = gebruiker.LaagC()->FileName();
    try {
        TIniFile c(doel);
        // Marked as shared, so the rewrite keeps the file's mode instead of making it private.
        c.ZetGedeeld(true);
        // Copies from the layered settings into C and reports how many were copied. A failure is
        // reported with the file's name.
        const int aantal = KopieerInstellingen(gebruiker, c);
        ToonMelding(KopieerMelding(doel, aantal));
    } catch (const std::exception& e) {
        ErrorMessage("Fout bij bijwerken  " + doel.filename().string() + ":\r\n" + e.what());
    }
}

void TdlgIniInstellingen::accept() {
    try {
        const fs::path eigen = inst_.GeefProgrammaIniNaam();
        // The program's own file is linked to the chosen central file as soon as that file exists.
        // This happens before every other step, even when nothing else changed.
        if (Bestaat(keuze_.gekozen)) KoppelNetwerkIni(eigen, keuze_.gekozen);
        // With no central file at opening, no new one, and the same kind for A, nothing more needs
        // to be applied.
        if (!centraalBijOpenen_ && !keuze_.nieuw && keuze_.mapSoort == keuze_.huidigeSoort) {
            QDialog::accept();
            return;
        }
        // Kept before PasInstellingenbestandenToe, so the test below compares with the state from
        // before that call.
        const std::string bijOpenen = keuze_.bijOpenen;
        const bool wasNieuw = keuze_.nieuw;
        bool veranderd = false;
        // A false answer keeps the dialog open.
        if (!PasInstellingenbestandenToe(inst_, keuze_, veranderd)) return;
        // Links again only after a change. A central file present at opening and kept, with
        // nothing else changed and the box unchecked, skips this block.
        if (veranderd || wasNieuw || bijOpenen != keuze_.gekozen || cbVerbindAlle->isChecked()) {
            // Linking all programs needs the box to be both shown and checked; otherwise only the
            // program's own file is linked.
            if (cbVerbindAlle->isVisibleTo(this) && cbVerbindAlle->isChecked())
                VerbindAlleProgrammas();
            else
                KoppelNetwerkIni(eigen, keuze_.gekozen);
        }
        afsluiten_ = veranderd;
        lblD->setText(Scherm(keuze_.gekozen));
        ZetControls();
        QDialog::accept();
        // The closing message follows the dialog's acceptance.
        if (afsluiten_)
            ToonMelding("Na een verandering van het centrale of lokale instellingenbestand\r\n"
                        "wordt het programma afgesloten.");
    } catch (const std::exception& e) {
        // Any exception is reported, and the dialog stays open.
        ErrorMessage(std::string("Fout in bbOkClick: \r\n") + e.what());
    }
}

bool ToonIniInstellingen(QWidget* ouder, Instellingen& instellingen, HelpOpener help) {
    TdlgIniInstellingen dlg(instellingen, ouder, std::move(help));
    // True only when the dialog was accepted and the change requires the program to close.
    return dlg.exec() == QDialog::Accepted && dlg.ProgrammaAfsluiten();
}

} // namespace vaxito
