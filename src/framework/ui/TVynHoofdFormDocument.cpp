// The document side of the main window: new, open, save, save as, giving up, read-only and lock
// states, automatic saving, recent files and the notes of the pages.

#include "document/AangifteDocument.h"
#include "foundation/Cp1252.h"
#include "foundation/ErrorLog.h"
#include "foundation/Teksten.h"
#include "framework/DocumentRegels.h"
#include "framework/ui/TNotitieDialoog.h"
#include "framework/ui/TVynHoofdForm.h"
#include "framework/ui/TVynSubForm.h"
#include "settings/Instellingen.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>

#include <filesystem>

namespace vaxito {

namespace {

namespace fs = std::filesystem;

// Converts through the UTF-8 bytes that toStdString gives, the same route Tekst takes back, so a
// name survives a round trip between QString and fs::path.
fs::path Pad(const QString& s) {
    return fs::path(s.toStdString());
}

// Reads a UTF-8 std::string into a QString; paths and messages held as std::string come back to
// the widgets through this.
QString Tekst(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Shows a UTF-8 text through the message sink (which takes Windows-1252).
int Meld(const std::string& utf8, MeldingSoort soort = MeldingSoort::Informatie,
         unsigned knoppen = kOk) {
    // Answers the button the user chose, which SluitDocumentAf compares with mrYes and mrNo.
    return ToonMelding(Utf8NaarCp1252(utf8), soort, knoppen);
}

// Callers pass stil ? 1 : 0 as alleenLoggen, so in silent runs the same text goes the same way
// without a separate branch at each call.
int Fout(const std::string& utf8, int alleenLoggen = 0) {
    return ErrorMessage(Utf8NaarCp1252(utf8), alleenLoggen);
}

// Pauses the autosave timer for the lifetime of the object.
class AutoPauze {
public:
    // Remembers whether the timer was running, so nested pauses undo only once: in Openen the
    // outer pause stops the timer, the pause in Leesgegevens finds it stopped and does nothing,
    // and the timer restarts only when Openen returns. A null or stopped timer is left alone on
    // both ends.
    explicit AutoPauze(QTimer* t) : timer_(t), actief_(t && t->isActive()) {
        if (actief_) timer_->stop();
    }
    ~AutoPauze() {
        if (actief_) timer_->start();
    }
    // A copy would start the timer a second time when both copies end.
    AutoPauze(const AutoPauze&) = delete;
    AutoPauze& operator=(const AutoPauze&) = delete;

private:
    QTimer* timer_;
    bool actief_;
};

} // namespace

// Created on first use, not in the constructor, so a store given by ZetWachtwoordkluis before that
// use is the one the settings keep; without a store the default settings are built.
// CreateIniBestanden runs once, on that creation.
Instellingen& TVynHoofdForm::Settings() {
    if (!instellingen_) {
        instellingen_ =
            kluis_ ? std::make_unique<Instellingen>(kluis_) : std::make_unique<Instellingen>();
        instellingen_->CreateIniBestanden();
    }
    return *instellingen_;
}

// In batch mode nothing is written, and Settings is not even created by a write; the value is
// stored in Windows-1252.
void TVynHoofdForm::Schrijf(const Instelling& instelling, const std::string& waarde) {
    if (batch) return;
    Settings().Schrijf(instelling, Utf8NaarCp1252(waarde));
}

// Writes a raw key in the application's own section (ini_.sectie); the recent-file list goes
// through this overload.
void TVynHoofdForm::Schrijf(const std::string& sleutel, const std::string& waarde) {
    if (batch) return;
    Settings().SchrijfInstelling(ini_.sectie, sleutel, Utf8NaarCp1252(waarde));
}

// An empty path marks an untitled document; Opslaan then turns into OpslaanAls.
bool TVynHoofdForm::HeeftDocument() const {
    return !document_->Pad().empty();
}

QString TVynHoofdForm::HuidigDocument() const {
    return Tekst(document_->Pad().string());
}

std::string TVynHoofdForm::DocNaam() const {
    return document_->Pad().string();
}

// Saving is refused only when the document is read-only and the shown sub-form is read-only too; a
// writable sub-form on a read-only document keeps saving available.
bool TVynHoofdForm::KanOpslaan() const {
    // A declaration without a file can be saved too: saving asks for its name.
    return !(alleenLezen_ && huidige_ && huidige_->IsAlleenLezen());
}

QString TVynHoofdForm::VoorstelNaam() const {
    return QStringLiteral("Naamloos");
}

// The title depends on the read-only flag and the lock status as well as on the name, so each
// change of these is followed by a call here.
void TVynHoofdForm::VulCaption() {
    setWindowTitle(
        Tekst(Venstertitel(ini_.titel, ini_.versie, DocNaam(), alleenLezen_, slotStatus_)));
}

// Returns early when nothing changes, so no signal, colour or title update happens then;
// ResetAlles therefore clears the sub-forms' own flag itself.
void TVynHoofdForm::ZetAlleenLezen(bool alleenLezen) {
    if (alleenLezen == alleenLezen_) return;
    alleenLezen_ = alleenLezen;
    for (auto& g : gemaakt_) g.form->ZetAlleenLezen(alleenLezen);
    // A read-only document shows the tint of its lock status.
    ZetKleurSchema(alleenLezen ? 'R' : gebruikersSchema_);
    VulCaption();
    ZetActies();
    emit alleenLezenGewijzigd(alleenLezen);
}

// Returns false only for a missing file or an exception; a read-only file still answers true with
// the window set read-only. exists takes an error_code, so an inaccessible path counts as not
// found instead of throwing.
bool TVynHoofdForm::ControleerBestand(const QString& bestand) {
    try {
        const fs::path pad = Pad(bestand);
        std::error_code ec;
        if (!fs::exists(pad, ec)) {
            if (!stil) Meld("Bestand " + pad.string() + " niet gevonden");
            return false;
        }
        // The lock status is set to locked before the writability check, so the caption drawn by
        // ZetAlleenLezen already shows it.
        slotStatus_ = kVergrendeld;
        if (AangifteSchrijfbaar(pad)) {
            ZetAlleenLezen(false);
        } else {
            if (!stil && !batch)
                Meld(pad.string() +
                     "\r\nDit is een alleen-lezen bestand.\r\nVeranderingen die u maakt kunnen "
                     "niet worden opgeslagen. ");
            ZetAlleenLezen(true);
        }
        return true;
    } catch (const std::exception& e) {
        Fout(std::string("Fout bij controle bestand:\r\n") + e.what());
        return false;
    }
}

AangifteDocument::OpenResultaat TVynHoofdForm::BestandsToegang(const fs::path& pad) {
    // A batch run opens the declaration for reading only; every other run asks for writing, which
    // is where the lock is claimed.
    if (batch) return document_->Open(pad, AangifteDocument::Toegang::Lezen);
    return document_->Open(pad, AangifteDocument::Toegang::Schrijven);
}

// Leaves an untitled, unmodified declaration with cleared notes, back list, warnings and levels;
// sub-forms get fresh data through InitGegevens.
void TVynHoofdForm::ResetAlles() {
    document_->Nieuw();
    document_->ZetGewijzigd(false);
    notities_.clear();
    notitieOpslag_.clear();
    geschiedenis_.Wis();
    ZetAlleenLezen(false);
    slotStatus_ = kVergrendeld;
    for (auto& g : gemaakt_) {
        // ZetAlleenLezen(false) above returns early when the window was already writable, so each
        // sub-form is made writable here as well.
        g.form->ZetAlleenLezen(false);
        g.form->InitGegevens();
    }
    if (!batch) {
        try {
            Schrijf(instelling::HuidigeBestand, "");
            Schrijf(instelling::HuidigDocumentID, "0");
        } catch (const std::exception& e) {
            // A failing settings write during a reset is only logged, so a reset never stops
            // halfway on it.
            Fout(std::string("ResetAlles - Fout bij bijwerken inibestand\r\n") + e.what(), 1);
        }
    }
    vast_.clear();
    waarschuwingen_.Wis();
    toc_.WisNiveaus();
    VulCaption();
    ToonNotitieKnop();
    BepaalWaarschuwingen();
}

bool TVynHoofdForm::Leesgegevens(const QString& naam) {
    // The timer stays paused while the declaration is replaced, so an autosave never writes a
    // half-read document.
    AutoPauze pauze(autoTimer_);
    Log("TVynHoofdForm.Leesgegevens");
    // Resetting first means every failure below leaves an empty untitled document, never a mix of
    // the old and the new one.
    ResetAlles();
    // A name with or without the extension gives the same file: "map/aangifte.O21a" and
    // "map/aangifte" both become "map/aangifte" and then "map/aangifte.O21a".
    const std::string zonder = ZonderExtensie(naam.toStdString(), ini_.extensie);
    const QString bestand = Tekst(zonder + "." + ini_.extensie);
    if (!ControleerBestand(bestand)) return false;
    // A file already known to be read-only is opened for reading directly, bypassing the
    // BestandsToegang hook that claims the lock.
    AangifteDocument::OpenResultaat r =
        alleenLezen_ ? document_->Open(Pad(bestand), AangifteDocument::Toegang::Lezen)
                     : BestandsToegang(Pad(bestand));
    if (!r.gelukt) {
        if (r.bezet && r.fout.empty()) { // the user chose not to open it
            ResetAlles();
            return false;
        }
        const std::string melding = "Fout bij openen van " + zonder + "\r\n" + r.fout + "\r\n" +
                                    "Let op: Gegevens kunnen onjuist zijn.";
        Fout(melding, stil ? 1 : 0);
        ResetAlles();
        return false;
    }
    // The document may report itself read-only after the open; the window and sub-forms follow it.
    if (document_->AlleenLezen()) ZetAlleenLezen(true);
    // The next open or save dialog starts in the folder of this file.
    opslagMap_ = QFileInfo(bestand).absolutePath();
    try {
        OpenAllesEnRekenDoor();
    } catch (const std::exception& e) {
        Fout("Fout bij openen van " + zonder + "\r\n" + e.what() + "\r\n" +
                 "Let op: Gegevens kunnen onjuist zijn.",
             stil ? 1 : 0);
        ResetAlles();
        return false;
    }
    VulCaption();
    return true;
}

void TVynHoofdForm::OpenAllesEnRekenDoor() {
    Log("TVynHoofdForm.OpenAllesEnRekenDoor");
    // Notes are read as a Windows-1252 block and attached to pages through three callbacks:
    // whether a sub-form exists, which page index a page name has, and how many pages a sub-form
    // has.
    notitieOpslag_ = LeesNotitieBlok(document_->aangifte().Notities());
    notities_.clear();
    auto bestaat = [this](const std::string& s) {
        return GeefSubform(Tekst(Cp1252NaarUtf8(s))) != nullptr;
    };
    // Page names are compared with ZelfdeNaam, not ==; -1 means the sub-form or the page is
    // unknown.
    auto zoek = [this](const std::string& s, const std::string& p) {
        TVynSubForm* sub = GeefSubform(Tekst(Cp1252NaarUtf8(s)));
        const QString pagina = Tekst(Cp1252NaarUtf8(p));
        for (int i = 0; sub && i < sub->Paginas().size(); ++i)
            if (ZelfdeNaam(sub->Paginas()[i].toStdString(), pagina.toStdString())) return i;
        return -1;
    };
    // An unknown sub-form counts as having no pages.
    auto aantal = [this](const std::string& s) {
        TVynSubForm* sub = GeefSubform(Tekst(Cp1252NaarUtf8(s)));
        return sub ? static_cast<int>(sub->Paginas().size()) : 0;
    };
    for (GehechteNotitie& n : VoorzieVanNotities(notitieOpslag_, "", bestaat, zoek, aantal)) {
        // Through GeefSubform, SubformIndex and SubformNaam the stored name becomes the
        // registration name, which Notitie and ZetNotitie compare with ==.
        n.subform =
            SubformNaam(SubformIndex(GeefSubform(Tekst(Cp1252NaarUtf8(n.subform))))).toStdString();
        notities_.push_back(std::move(n));
    }
    if (huidige_) huidige_->VerversStatus(true);
    BepaalWaarschuwingen();
    ToonNotitieKnop();
    // Puts the opened file into the recent list and the settings as the current file.
    BijwerkenRecent();
}

// The timer pauses during the save; an exception becomes false with its text in fout when fout is
// given.
bool TVynHoofdForm::BewaarGegevens(std::string* fout) {
    AutoPauze pauze(autoTimer_);
    try {
        return document_->Bewaar(fout);
    } catch (const std::exception& e) {
        if (fout) *fout = e.what();
        return false;
    }
}

bool TVynHoofdForm::Opslaan() {
    // documentWerk_ stays raised until return, on every path, and is restored, not zeroed, so a
    // save called from SluitDocumentAf goes from 2 back to 1.
    QScopedValueRollback<int> werk(documentWerk_, documentWerk_ + 1);
    // A page that refuses to be left cancels the save before anything is written.
    if (huidige_ && !huidige_->VerlaatPagOk()) return false;
    if (!HeeftDocument()) {
        Rust();
        return OpslaanAls();
    }
    bool gedaan = false;
    // With no shown sub-form a read-only document is always refused here.
    if (alleenLezen_ && (!huidige_ || huidige_->IsAlleenLezen())) {
        Meld("Dit is een alleen-lezen bestand en kan niet worden opgeslagen");
    } else {
        std::string fout;
        gedaan = BewaarGegevens(&fout);
        if (!gedaan)
            ErrorMessage(Utf8NaarCp1252("Fout bij het opslaan van " + DocNaam() + "\r\n" + fout),
                         MeldingSoort::Fout, kOk, stil ? 1 : 0);
    }
    Rust();
    ZetActies();
    return gedaan;
}

bool TVynHoofdForm::OpslaanAls() {
    QScopedValueRollback<int> werk(documentWerk_, documentWerk_ + 1);
    if (huidige_ && !huidige_->VerlaatPagOk()) return false;
    // The proposal is fixed before the loop, so after a rejected name the dialog shows the first
    // proposal again; the loop ends only on a successful save or a cancel.
    Rust();
    AutoPauze pauze(autoTimer_);
    const std::string oud = DocNaam();
    // A declaration without a file starts in the storage area (the program's own folder only
    // when there is none), with the name the application proposes.
    const QString begin = opslagMap_.isEmpty() ? QDir::currentPath() : opslagMap_;
    // Untitled with no storage area gives "<current folder>/Naamloos.O21a"; a document at
    // "map/aangifte" gives "map/aangifte.O21a".
    const QString voorstel = oud.empty()
                                 ? QDir(begin).filePath(VoorstelNaam() + Tekst("." + ini_.extensie))
                                 : Tekst(oud + "." + ini_.extensie);
    for (;;) {
        const QString keuze = KiesOpslaanBestand(voorstel);
        // A cancel keeps the document as it is, modified or not: nothing is lost.
        if (keuze.isEmpty()) return false;
        const std::string naam = ZonderExtensie(keuze.toStdString(), ini_.extensie);
        const std::string melding = ControleerBestandsnaam(naam);
        if (!melding.empty()) {
            Meld(melding);
            continue;
        }
        std::string fout;
        bool ok = false;
        try {
            // Saving under its own name while the lock is held is a plain save; any other name
            // goes through BewaarAls.
            ok = GelijkTekst(naam, oud) && document_->HeeftSlot()
                     ? document_->Bewaar(&fout)
                     : document_->BewaarAls(naam, &fout);
        } catch (const std::exception& e) {
            fout = e.what();
        }
        if (!ok) {
            ErrorMessage(Utf8NaarCp1252("Fout bij het opslaan van " + naam + "\r\n" + fout),
                         MeldingSoort::Fout, kOk, stil ? 1 : 0);
            continue;
        }
        opslagMap_ = QFileInfo(Tekst(naam)).absolutePath();
        // After a successful save the window takes the new file's folder, lock and read-only
        // state, and the recent list and caption follow.
        slotStatus_ = kVergrendeld;
        ZetAlleenLezen(document_->AlleenLezen());
        BijwerkenRecent();
        VulCaption();
        ZetActies();
        return true;
    }
}

bool TVynHoofdForm::SluitDocumentAf() {
    // Batch runs never ask and may always give the document up.
    if (batch) return true;
    QScopedValueRollback<int> werk(documentWerk_, documentWerk_ + 1);
    // Nothing of a read-only document can be saved, so it is closed without the question.
    if (alleenLezen_ && (!huidige_ || huidige_->IsAlleenLezen())) {
        document_->Sluit();
        return true;
    }
    // While a modal dialog is open the document is not given up; a beep answers instead.
    if (QApplication::activeModalWidget()) {
        QApplication::beep();
        return false;
    }
    if (huidige_ && !huidige_->VerlaatPagOk()) return false;
    Rust();
    // A background save still running decides first whether anything is left unsaved.
    document_->WachtOpAchtergrond();
    bool magWeg = false;
    if (!document_->Gewijzigd()) {
        magWeg = true;
    } else if (automatischOpslaan_ && HeeftDocument()) {
        magWeg = Opslaan() && !document_->Gewijzigd();
    } else {
        switch (
            Meld(SluitVraag(ini_.toepassing), MeldingSoort::Bevestiging, kJa | kNee | kAnnuleren)) {
        case mrYes:
            magWeg = Opslaan() && !document_->Gewijzigd();
            break;
        case mrNo:
            // Clearing the modified flag makes the discard final before the close.
            document_->ZetGewijzigd(false);
            magWeg = true;
            break;
        default:
            magWeg = false;
        }
    }
    if (magWeg) document_->Sluit(); // the lock goes; the name is forgotten by ResetAlles
    return magWeg;
}

bool TVynHoofdForm::Nieuw() {
    // The pause covers the close question, so no autosave fires while it is shown.
    AutoPauze pauze(autoTimer_);
    if (!SluitDocumentAf()) return false;
    ResetAlles();
    if (huidige_) huidige_->VerwerkStatus();
    BijwerkenRecent();
    return true;
}

bool TVynHoofdForm::Openen() {
    // The name is taken before the close question so Openen can come back to this document.
    const std::string vorige = DocNaam();
    if (!SluitDocumentAf()) return false;
    AutoPauze pauze(autoTimer_);
    bool geopend = false;
    for (;;) {
        const QString keuze = KiesOpenBestand();
        if (keuze.isEmpty()) break;
        // A wrong extension shows a message and opens the dialog again; any result of Leesgegevens
        // ends the loop.
        if (!HeeftExtensie(keuze.toStdString(), ini_.extensie)) {
            Meld(ExtensieMelding(ini_.extensie));
            continue;
        }
        geopend = Leesgegevens(keuze);
        break;
    }
    // Cancelled: the document given up is claimed again (read from its file: what was not
    // saved was discarded by the answer to the close question). A failing claim resets.
    if (!geopend && !vorige.empty() && !HeeftDocument()) Leesgegevens(Tekst(vorige));
    if (huidige_) huidige_->VerwerkStatus();
    NaOpenen();
    return geopend;
}

bool TVynHoofdForm::OpenBestand(const QString& naam) {
    // Unlike Openen there is no dialog and no extension check; Leesgegevens adds the extension
    // itself.
    if (!SluitDocumentAf()) return false;
    const bool ok = Leesgegevens(naam);
    if (huidige_) huidige_->VerwerkStatus();
    return ok;
}

bool TVynHoofdForm::HeropenRecent(int n) {
    const std::string pad = recent_.Item(n);
    // An empty entry returns before the close question, so the open document is kept.
    if (pad.empty()) return false;
    return OpenBestand(Tekst(pad));
}

// Skips SluitDocumentAf, so no close question is asked.
bool TVynHoofdForm::HeropenBestand(const QString& naam) {
    // A lock this program left behind is stale and is taken over by the open itself.
    return Leesgegevens(naam);
}

QString TVynHoofdForm::KiesOpenBestand() {
    // With the default constants the filter reads "Aangifte Vaxito2021 (*.O21a)"; a cancel or no
    // selection answers an empty string, which callers treat as a cancel.
    QFileDialog dlg(this, QString(), opslagMap_,
                    Tekst(ini_.beschrijving + " (*." + ini_.extensie + ")"));
    dlg.setObjectName(QStringLiteral("OpenDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(Tekst(ini_.extensie));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().front();
}

QString TVynHoofdForm::KiesOpslaanBestand(const QString& voorstel) {
    // Starts in the proposal's folder with its file name selected; a typed name without extension
    // gets the declaration's.
    QFileDialog dlg(this, QString(), QFileInfo(voorstel).absolutePath(),
                    Tekst(ini_.beschrijving + " (*." + ini_.extensie + ")"));
    dlg.setObjectName(QStringLiteral("OpslaanDialog"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(Tekst(ini_.extensie));
    dlg.selectFile(QFileInfo(voorstel).fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().front();
}

// ---- automatic saving ----------------------------------------------------------------------

void TVynHoofdForm::AutomatischOpslaan() {
    // The state is gathered into one record and MoetAutomatischOpslaan decides from it whether
    // this tick saves.
    AutoOpslaanToestand t;
    t.alleenLezen = alleenLezen_;
    t.bulk = bulk;
    t.batch = batch;
    t.sluitend = sluitend_;
    t.gewijzigd = document_->Gewijzigd();
    t.automatisch = automatischOpslaan_;
    t.heeftDocument = HeeftDocument();
    if (!MoetAutomatischOpslaan(t)) return;
    // One save at a time: what changed meanwhile goes with the next tick.
    if (document_->AchtergrondBezig()) return;
    std::string fout;
    bool gestart = false;
    try {
        gestart = document_->BewaarOpAchtergrond(&fout);
    } catch (const std::exception& e) {
        fout = e.what();
    }
    // Only a save that could not start is reported here; the outcome of one that started comes
    // through AutomatischOpslaanKlaar.
    if (!gestart) Fout("Fout bij het opslaan van " + DocNaam() + "\r\n" + fout, stil ? 1 : 0);
    ZetActies();
}

void TVynHoofdForm::AutomatischOpslaanKlaar() {
    // An empty outcome or a successful one shows nothing.
    const auto uitkomst = document_->NeemAchtergrondUitkomst();
    if (uitkomst && !uitkomst->gelukt) {
        fs::path naam = uitkomst->bestand;
        // The extension is dropped so the message names the file as other save errors do:
        // "map/aangifte.O21a" becomes "map/aangifte".
        naam.replace_extension();
        Fout("Fout bij het opslaan van " + naam.string() + "\r\n" + uitkomst->fout, stil ? 1 : 0);
    }
    ZetActies();
}

// ---- recent files --------------------------------------------------------------------------

void TVynHoofdForm::BijwerkenRecent() {
    // Bulk runs keep no recent list at all; batch runs update the list and menu but write no
    // settings.
    if (bulk) return;
    recent_.Bijwerken(DocNaam());
    WijzigBestandsMenu();
    if (!batch) {
        recent_.Schrijf([this](const std::string& k, const std::string& w) { Schrijf(k, w); });
        Schrijf(instelling::DirDitJaar, opslagMap_.toStdString());
        Schrijf(instelling::HuidigeBestand, DocNaam());
        Schrijf(instelling::HuidigDocumentID, "0");
    }
    VulCaption();
}

void TVynHoofdForm::WijzigBestandsMenu() {
    const std::string ext = ini_.extensie;
    // Entries are cleaned with a test that "<entry>.<extension>" exists and a test for removable
    // drives.
    recent_.Opschonen(
        [&ext](const std::string& p) {
            std::error_code ec;
            return fs::exists(fs::path(p + "." + ext), ec);
        },
        [](const std::string& p) { return OpVerwisselbareSchijf(p); });
    QStringList lijst;
    for (const auto& r : recent_.Items()) lijst << Tekst(r);
    for (int i = 0; i < 9; ++i) {
        QAction* a = acties_.axReopen[i];
        // Menu item i shows list entry i + 1, so the first entry is not in the menu; past the end
        // value gives an empty string and hides the item. A list of three shows two items.
        const QString pad = lijst.value(i + 1);
        a->setVisible(!pad.isEmpty());
        a->setText(QStringLiteral("&%1. %2").arg(i + 1).arg(pad));
    }
    emit recentGewijzigd(lijst);
}

// ---- notes ---------------------------------------------------------------------------------

QStringList TVynHoofdForm::Notitie(int subformIndex, int pagina) const {
    const std::string naam = SubformNaam(subformIndex).toStdString();
    for (const auto& n : notities_)
        if (n.subform == naam && n.pagina == pagina) {
            QStringList uit;
            for (const auto& r : n.regels) uit << Tekst(Cp1252NaarUtf8(r));
            return uit;
        }
    return {};
}

void TVynHoofdForm::ZetNotitie(const QStringList& regels) {
    if (!huidige_) return;
    const std::string naam = SubformNaam(SubformIndex(huidige_)).toStdString();
    const int pagina = huidige_->HuidigePagina();
    std::vector<std::string> nieuw;
    // Lines are kept in Windows-1252, as the declaration stores them.
    for (const QString& r : regels) nieuw.push_back(Utf8NaarCp1252(r.toStdString()));
    auto it = std::find_if(notities_.begin(), notities_.end(), [&](const GehechteNotitie& n) {
        return n.subform == naam && n.pagina == pagina;
    });
    bool gewijzigd = false;
    // An empty note removes the entry, a new one is added, a different one replaces the lines; the
    // declaration is written only on a real change, the button always refreshes.
    if (NotitieLeeg(nieuw)) {
        if (it != notities_.end()) {
            notities_.erase(it);
            gewijzigd = true;
        }
    } else if (it == notities_.end()) {
        notities_.push_back({naam, pagina, nieuw});
        gewijzigd = true;
    } else if (it->regels != nieuw) {
        it->regels = nieuw;
        gewijzigd = true;
    }
    if (gewijzigd) SchrijfNotitiesInAangifte();
    ToonNotitieKnop();
}

void TVynHoofdForm::SchrijfNotitiesInAangifte() {
    // In sub-form and page order, then the notes of sub-forms this window does not have.
    std::vector<TNotitie> blok;
    for (int s = 0; s < AantalSubforms(); ++s) {
        const std::string naam = SubformNaam(s).toStdString();
        TVynSubForm* sub = gemaakt_[static_cast<std::size_t>(s)].form;
        // Notes are written with the page name, not its index, both in Windows-1252; the notes
        // kept as read are appended after them.
        for (int p = 0; p < sub->Paginas().size(); ++p)
            for (const auto& n : notities_)
                if (n.subform == naam && n.pagina == p)
                    blok.push_back({Utf8NaarCp1252(naam),
                                    Utf8NaarCp1252(sub->Paginas()[p].toStdString()), n.regels});
    }
    blok.insert(blok.end(), notitieOpslag_.begin(), notitieOpslag_.end());
    auto bewerking = document_->Bewerk();
    bewerking->ZetNotities(SchrijfNotitieBlok(blok));
}

void TVynHoofdForm::ToonNotitieKnop() {
    // The button shows only when the shown page has a note; its tooltip is the note's lines joined
    // by newlines.
    const bool heeft =
        huidige_ && !Notitie(SubformIndex(huidige_), huidige_->HuidigePagina()).isEmpty();
    sbNotitie_->setVisible(heeft);
    if (heeft)
        sbNotitie_->setToolTip(
            Notitie(SubformIndex(huidige_), huidige_->HuidigePagina()).join(QLatin1Char('\n')));
}

void TVynHoofdForm::BewerkNotitie() {
    // Notes need a document with a file and a page that can be left.
    if (!huidige_ || !HeeftDocument()) return;
    if (!huidige_->VerlaatPagOk()) return;
    Rust();
    TVynSubForm* sub = huidige_;
    const int pagina = sub->HuidigePagina();
    const int index = SubformIndex(sub);
    TNotitieDialoog dlg(SubformNaam(index), sub->Paginas().value(pagina), Notitie(index, pagina),
                        alleenLezen_, this);
    if (dlg.exec() != QDialog::Accepted) return;
    // The dialog runs its own event loop; the note is stored only when the same sub-form and page
    // are still shown after it.
    if (huidige_ != sub || sub->HuidigePagina() != pagina) return;
    ZetNotitie(dlg.Regels());
    sub->VerversStatus(false);
}

} // namespace vaxito
