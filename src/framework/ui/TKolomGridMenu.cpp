// The column grid's clipboard, block operations, right-click menu and the choosers it opens.

#include "document/AangifteDocument.h"
#include "foundation/Cp1252.h"
#include "foundation/Datum.h"
#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "framework/ui/SchermTekst.h"
#include "framework/ui/TCalcLabel.h"
#include "framework/ui/TGridCopyDlg.h"
#include "framework/ui/TKiesDatumDlg.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TLandcodeDlg.h"
#include "framework/ui/TVynLijn.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <optional>

namespace vaxito {

namespace {

// A function-local static, so the hook is built on first use whatever the order of static
// initialisation. It is shared by every grid and stays empty until ZetRekenmachineOpener is
// called.
std::function<void(const TKolomGrid::RekenmachineVerzoek&)>& RekenmachineOpener() {
    static std::function<void(const TKolomGrid::RekenmachineVerzoek&)> opener;
    return opener;
}

// Likewise one country-list source for all grids. It is empty until ZetLandenLijst; while empty,
// HeeftLanden is false and the Landcode action returns at once.
std::function<std::vector<TKolomGrid::Land>(int)>& LandenLijst() {
    static std::function<std::vector<TKolomGrid::Land>(int)> lijst;
    return lijst;
}

} // namespace

// Replaces the hook for every grid at once. An empty function turns the calculator off:
// HeeftRekenmachine answers false, and OperatorOpentRekenmachine leaves operator keys to be typed.
void TKolomGrid::ZetRekenmachineOpener(std::function<void(const RekenmachineVerzoek&)> opener) {
    RekenmachineOpener() = std::move(opener);
}

bool TKolomGrid::HeeftRekenmachine() {
    return static_cast<bool>(RekenmachineOpener());
}

// Without an opener the request is dropped without a message.
void TKolomGrid::OpenRekenmachine(const RekenmachineVerzoek& verzoek) {
    if (RekenmachineOpener()) RekenmachineOpener()(verzoek);
}

void TKolomGrid::ZetLandenLijst(std::function<std::vector<Land>(int soort)> lijst) {
    LandenLijst() = std::move(lijst);
}

bool TKolomGrid::HeeftLanden() {
    return static_cast<bool>(LandenLijst());
}

// The header text is stored in the column definition and the view is told that this one section
// changed, then the grid is sized again.
void TKolomGrid::ZetKopRegel(int kolom, std::string tekst) {
    kolommen_.at(static_cast<std::size_t>(kolom)).KopRegel = std::move(tekst);
    model_->headerDataChanged(Qt::Horizontal, kolom, kolom);
    SetSizeGridGoed();
}

// Writing to the current cell needs all three: the grid active, the widget enabled and the current
// column not read-only. Every write path below checks this first.
bool TKolomGrid::Schrijfbaar() const {
    return actief_ && isEnabled() && !KolomAlleenLezen(kol_);
}

// ---- pasting -------------------------------------------------------------------------------

void TKolomGrid::Plak(const QString& tekst) {
    if (!Schrijfbaar()) return;
    // A character the stored texts cannot hold is refused, never stored as "?".
    if (!PastInCp1252(tekst.toStdString())) {
        ToonMelding(kMeldingTekenNietOpslaan, MeldingSoort::Waarschuwing, kOk);
        return;
    }
    // The text is turned into stored form and filtered before the block test. A block starts at
    // the current cell only after that cell has been committed; a refused commit leaves the focus
    // on the cell and pastes nothing.
    const std::string plak = FilterPlakTekst(Opslag(tekst));
    if (IsBlokTekst(plak)) {
        if (VerlaatCel() != 0) return;
        PlakBlok(plak, kol_, rij_, true);
        return;
    }
    PlakInEditor(plak);
}

// One piece into the editor: filtered to the column, cut to the room left, committed at once;
// when the cell refuses it the old text and selection come back.
void TKolomGrid::PlakInEditor(const std::string& tekst) {
    const KolomDefinitie& k = Kolom(kol_);
    const QString oud = editor_->text();
    // The piece goes over the selection when there is one, else in at the cursor with nothing
    // replaced.
    int van = editor_->hasSelectedText() ? editor_->selectionStart() : editor_->cursorPosition();
    int lengte = editor_->hasSelectedText() ? static_cast<int>(editor_->selectedText().size()) : 0;
    // In one-character and yes/no columns the piece always replaces the whole text.
    if (k.Validatie == TvalType::val1KarStr || k.Validatie == TvalType::valJN)
        van = 0, lengte = static_cast<int>(oud.size());
    // Room is the column's maximum less the text that stays. For example, maximum 10, old text 8
    // with 3 selected: 10 - (8 - 3) = 5 characters fit.
    const int ruimte = MaxEditLengte(k) - (static_cast<int>(oud.size()) - lengte);
    std::string stuk = FilterVoorKolom(k, tekst);
    if (ruimte <= 0) {
        QApplication::beep();
        return;
    }
    // A number is never cut into another figure: one too long is left for the check to refuse.
    if (!IsGetalType(k.Validatie) && static_cast<int>(stuk.size()) > ruimte)
        stuk.resize(static_cast<std::size_t>(ruimte));
    // Kept so that a refused paste also restores whether the cell counted as changed before it.
    const bool wasGewijzigd = celGewijzigd_;
    LegUndoVast();
    QString nieuw = oud;
    nieuw.replace(van, lengte, Scherm(stuk));
    editor_->setText(nieuw);
    celGewijzigd_ = true;
    // The paste is committed at once through VerlaatCel, which shows the message itself. On
    // refusal the old text, the selection and the flag come back, so the cell looks untouched.
    if (VerlaatCel() != 0) {
        editor_->setText(oud);
        editor_->setSelection(van, lengte);
        celGewijzigd_ = wasGewijzigd;
    }
}

bool TKolomGrid::PlakBlok(const std::string& blok, int kolom, int rij, bool metUndo) {
    // PlanBlok works out every cell before anything is written. A non-empty message means the
    // block is refused as a whole and no cell changes.
    const BlokPlan plan = PlanBlok(kolommen_, model_->Teksten(), kolom, rij, blok);
    if (!plan.melding.empty()) {
        ToonMelding(plan.melding, MeldingSoort::Waarschuwing, kOk);
        return false;
    }
    // One undo entry, holding the plan's undo text from the plan's origin, covers the whole block.
    // It is recorded only when a list is bound and at least one cell will change.
    if (metUndo && lijst_ && !plan.cellen.empty())
        lijst_->Undo().VoegToe(TUndoInfo{this, plan.kolom, plan.rij, plan.undoTekst});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One change batch, so one recalculation, for the whole block.
    std::optional<AangifteDocument::Bewerking> bewerking;
    if (lijst_) bewerking.emplace(lijst_->Document());
    // Immediate processing is switched off while the cells are read and then set back to its
    // earlier value, so it survives a nested call.
    const bool onmiddellijk = lijst_ ? lijst_->onmiddellijkVerwerken : false;
    if (lijst_) lijst_->onmiddellijkVerwerken = false;
    for (const CelWijziging& c : plan.cellen) {
        model_->ZetTekst(c.kolom, c.rij, c.weergave);
        if (lijst_)
            if (const int nummer = CelNummer(c.kolom, c.rij)) lijst_->LeesControl(nummer, this);
    }
    if (lijst_) lijst_->onmiddellijkVerwerken = onmiddellijk;
    QApplication::restoreOverrideCursor();
    // Back on the start cell, in edit form.
    if (!plan.cellen.empty()) kol_ = plan.cellen.front().kolom, rij_ = plan.cellen.front().rij;
    if (editor_->hasFocus())
        LaadEditor();
    else
        ToonWeergaveInEditor();
    if (bewerking) MeldRekenfouten(bewerking->Sluit());
    return true;
}

// ---- the actions of the menu and their shortcuts -------------------------------------------

void TKolomGrid::ZetCelEnBevestig(const std::string& editTekst) {
    if (!Schrijfbaar()) return;
    // A chooser may have taken the focus away: the cell is entered again first.
    if (!geladen_) LaadEditor();
    LegUndoVast();
    // The text is put in as if typed and marked changed, so VerlaatCel really commits it. A
    // refusal is reported there and the focus stays on the cell.
    editor_->setText(Scherm(editTekst));
    celGewijzigd_ = true;
    VerlaatCel();
}

void TKolomGrid::RekenmachineResultaat(const std::string& tekst) {
    // An empty result or "0" leaves the cell as it is.
    if (tekst.empty() || tekst == "0" || !Schrijfbaar()) return;
    if (!geladen_) LaadEditor();
    const KolomDefinitie& k = Kolom(kol_);
    // A number column gets the result in edit form, replacing its text; any other column gets the
    // result appended to its current text.
    if (IsGetalType(k.Validatie))
        ZetCelEnBevestig(EditVorm(k, tekst));
    else
        ZetCelEnBevestig(Opslag(editor_->text()) + tekst);
}

bool TKolomGrid::OperatorOpentRekenmachine(const QString& tekst) {
    // Only a single character in a number column, and only when a calculator hook exists;
    // otherwise false lets the key be typed.
    if (!HeeftRekenmachine() || tekst.size() != 1 || !IsGetalType(KolomType(kol_))) return false;
    char op = tekst.at(0).toLatin1();
    switch (op) {
    case 'X':
    case 'x':
        op = '*';
        break;
    case ':':
    case '\\':
        op = '/';
        break;
    case '*':
    case '/':
    case '+':
        break;
    case '-':
        // A minus at the start of a number without one is typed.
        if (editor_->cursorPosition() == 0 && !editor_->text().contains(u'-')) return false;
        break;
    default:
        return false;
    }
    RekenmachineVerzoek v;
    v.ouder = this;
    v.start = EditVorm(Kolom(kol_), Opslag(editor_->text()));
    v.operatie = op;
    // The guarded pointer turns null if the grid is destroyed while the calculator is open. The
    // deferred call uses the grid as context, so it is dropped together with the grid.
    QPointer<TKolomGrid> ik(this);
    v.plak = [ik](const std::string& t) {
        // Taken after the calculator has gone, as a deferred request of the grid.
        if (ik) QTimer::singleShot(0, ik, [ik, t] { ik->RekenmachineResultaat(t); });
    };
    OpenRekenmachine(v);
    // True consumes the key: the operator opens the calculator instead of being typed.
    return true;
}

void TKolomGrid::VoerUit(MenuActie actie) {
    const KolomDefinitie& k = Kolom(kol_);
    // The first switch holds the actions allowed on a read-only cell. Cut checks writability
    // itself, and paste checks it inside Plak; all other actions need Schrijfbaar below.
    switch (actie) {
    case MenuActie::Scheiding:
        return;
    case MenuActie::OngedaanMaken:
        Undo();
        return;
    case MenuActie::Kopieer:
        editor_->copy();
        return;
    case MenuActie::Plak:
        Plak(QApplication::clipboard()->text());
        return;
    case MenuActie::Knip:
        if (!Schrijfbaar() || !editor_->hasSelectedText()) return;
        LegUndoVast();
        celGewijzigd_ = true;
        editor_->cut();
        return;
    default:
        break;
    }
    if (!Schrijfbaar()) return;
    switch (actie) {
    case MenuActie::InvoegenRegel:
    case MenuActie::LeegmakenRegel:
    case MenuActie::Doorkopieren: {
        // The current cell is committed first. The row operation is expressed as a text block and
        // written through PlakBlok, so it is one undo step and one recalculation. The cursor is
        // set back because PlakBlok moves it to the first written cell.
        if (VerlaatCel() != 0) return;
        std::optional<BlokOpdracht> o;
        if (actie == MenuActie::InvoegenRegel)
            o = InvoegenBlancoRegel(kolommen_, model_->Teksten(), rij_);
        else if (actie == MenuActie::LeegmakenRegel)
            o = vaxito::LeegmakenRegel(kolommen_, rij_);
        else
            o = vaxito::Doorkopieren(kolommen_, model_->Teksten(), kol_, rij_);
        if (o) {
            const int k0 = kol_, r0 = rij_;
            PlakBlok(o->tekst, o->kolom, o->rij, true);
            kol_ = k0, rij_ = r0;
            if (editor_->hasFocus()) LaadEditor();
        }
        return;
    }
    case MenuActie::EuroNaarGulden:
    case MenuActie::GuldenNaarEuro: {
        // The conversion works on the edit form of the cell's text; an empty result leaves the
        // cell alone.
        const auto r = ValutaOmrekenen(k, EditVorm(k, Opslag(editor_->text())),
                                       actie == MenuActie::EuroNaarGulden);
        if (r) ZetCelEnBevestig(*r);
        return;
    }
    case MenuActie::Rekenmachine: {
        if (!HeeftRekenmachine()) return;
        RekenmachineVerzoek v;
        v.ouder = this;
        v.start = EditVorm(k, Opslag(editor_->text()));
        QPointer<TKolomGrid> ik(this);
        v.plak = [ik](const std::string& t) {
            if (ik) QTimer::singleShot(0, ik, [ik, t] { ik->RekenmachineResultaat(t); });
        };
        OpenRekenmachine(v);
        return;
    }
    case MenuActie::DatumVandaag: {
        // An empty date text leaves the cell alone.
        const std::string d = DatumVoorKolom(k, DatumVandaag());
        if (!d.empty()) ZetCelEnBevestig(d);
        return;
    }
    case MenuActie::Landcode: {
        // The chooser is offered only with country lists, a text column and a value length of 3.
        // It starts from the cell's trimmed text.
        if (!HeeftLanden() || !IsTekstType(k.Validatie) || WaardeLengte(k) != 3) return;
        TLandcodeDlg dlg(LandenLijst(), landenSoort, Trim(Opslag(editor_->text())), this);
        const bool ok = dlg.exec() == QDialog::Accepted;
        // The focus returns to the cell before writing; ZetCelEnBevestig reloads the editor if the
        // dialog unloaded it.
        TerugNaDialoog();
        if (ok) ZetCelEnBevestig(dlg.Code());
        return;
    }
    case MenuActie::Kalender: {
        const TvalType t = k.Validatie;
        // The calendar accepts only these three column types.
        if (t != TvalType::valTekst && t != TvalType::valDatumEE && t != TvalType::valTekstMetAcc)
            return;
        TKiesDatumDlg dlg(DatumVandaag(), this);
        // Cancelled: today.
        const std::string datum = dlg.exec() == QDialog::Accepted ? dlg.Datum() : DatumVandaag();
        TerugNaDialoog();
        ZetCelEnBevestig(DatumVoorKolom(k, datum));
        return;
    }
    case MenuActie::MeerdereCellen:
        // A grid of a single cell has no block to work on, so its text is just selected.
        if (KolomCount() == 1 && rijen_ == 1)
            editor_->selectAll();
        else
            BlokDialoog();
        return;
    default:
        return;
    }
}

bool TKolomGrid::VerwerkSneltoets(QKeyEvent* e) {
    // The keypad modifier is masked out so that keypad keys match the same shortcuts.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    const int toets = e->key();
    // Shift+F10 or the menu key shows the menu at the bottom-left of the text cursor.
    if ((mods == Qt::ShiftModifier && toets == Qt::Key_F10) || toets == Qt::Key_Menu) {
        ToonMenu(editor_->mapToGlobal(
            editor_->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft()));
        return true;
    }
    if (mods == Qt::ShiftModifier && (toets == Qt::Key_Up || toets == Qt::Key_Down)) {
        VoerUit(MenuActie::MeerdereCellen);
        return true;
    }
    if (mods == Qt::NoModifier && toets == Qt::Key_F5) {
        if (!HeeftRekenmachine()) return false; // the form's F5
        VoerUit(MenuActie::Rekenmachine);
        return true;
    }
    // The remaining shortcuts need Ctrl alone; Ctrl+F and Ctrl+G both convert euro to gulden.
    // Returning false passes the key on.
    if (mods != Qt::ControlModifier) return false;
    switch (toets) {
    case Qt::Key_Insert:
        VoerUit(MenuActie::InvoegenRegel);
        return true;
    case Qt::Key_Delete:
        VoerUit(MenuActie::LeegmakenRegel);
        return true;
    case Qt::Key_F:
    case Qt::Key_G:
        VoerUit(MenuActie::EuroNaarGulden);
        return true;
    case Qt::Key_E:
        VoerUit(MenuActie::GuldenNaarEuro);
        return true;
    case Qt::Key_D:
        VoerUit(MenuActie::DatumVandaag);
        return true;
    case Qt::Key_L:
        VoerUit(MenuActie::Landcode);
        return true;
    case Qt::Key_K:
        VoerUit(MenuActie::Kalender);
        return true;
    case Qt::Key_A:
        editor_->selectAll();
        return true;
    default:
        return false;
    }
}

QMenu* TKolomGrid::MaakMenu() {
    // A snapshot of the cell decides which items KolomMenu offers and enables.
    MenuSituatie s;
    s.kolom = Kolom(kol_);
    s.alleenLezen = !Schrijfbaar();
    s.kolommen = KolomCount();
    s.rijen = rijen_;
    s.rij = rij_;
    // Undo is offered when the list's undo stack is not empty, or when the editor has its own
    // undo.
    s.kanOngedaan = (lijst_ && !lijst_->Undo().Leeg()) || editor_->isUndoAvailable();
    s.heeftSelectie = editor_->hasSelectedText();
    s.klembordTekst = !QApplication::clipboard()->text().isEmpty();
    s.rekenmachine = HeeftRekenmachine();
    s.landen = HeeftLanden();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("kolomMenu"));
    for (const MenuItem& item : KolomMenu(s)) {
        if (item.actie == MenuActie::Scheiding) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(Scherm(item.titel));
        if (!item.sneltoets.empty())
            a->setShortcut(QKeySequence(QString::fromStdString(item.sneltoets)));
        a->setShortcutContext(Qt::WidgetShortcut); // the grid's keys do the work
        a->setEnabled(item.actief);
        const MenuActie actie = item.actie;
        // The action is captured by value, so each item runs its own action.
        connect(a, &QAction::triggered, this, [this, actie] { VoerUit(actie); });
    }
    return menu;
}

void TKolomGrid::ToonMenu(const QPoint& globaal) {
    QMenu* menu = MaakMenu();
    // An empty menu is deleted at once; a shown one deletes itself when closed.
    if (menu->isEmpty()) {
        delete menu;
        return;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globaal);
}

// Back on the cell once a chooser has closed.
void TKolomGrid::TerugNaDialoog() {
    // The window is activated again first, because the editor can only take the focus inside the
    // active window.
    window()->activateWindow();
    if (editor_->isVisible()) editor_->setFocus(Qt::OtherFocusReason);
}

// ---- the block dialog ----------------------------------------------------------------------

void TKolomGrid::BlokDialoog() {
    // The current cell is committed so that the dialog sees the stored texts. Headers are trimmed
    // for display.
    if (VerlaatCel() != 0) return;
    std::vector<QString> koppen;
    for (int i = 0; i < KolomCount(); ++i) koppen.push_back(Scherm(Trim(Kolom(i).KopRegel)));
    TGridCopyDlg dlg(kolommen_, model_->Teksten(), koppen, kol_, rij_, this);
    dlg.move(mapToGlobal(QPoint(0, 0)));
    const bool ok = dlg.exec() == QDialog::Accepted;
    TerugNaDialoog();
    if (!ok) return;
    const QRect blok = dlg.Blok();
    // Copy and cut put the block on the clipboard. Wiping then needs a writable cell; on a
    // read-only grid, cut only copies.
    if (dlg.Actie() == TGridCopyDlg::Kopieren || dlg.Actie() == TGridCopyDlg::Knippen)
        QApplication::clipboard()->setText(Scherm(KopieerBlok(
            kolommen_, model_->Teksten(), blok.left(), blok.top(), blok.right(), blok.bottom())));
    if (dlg.Actie() == TGridCopyDlg::Wissen || dlg.Actie() == TGridCopyDlg::Knippen) {
        if (!Schrijfbaar()) return;
        const int k0 = kol_, r0 = rij_;
        // The wiped block is written through PlakBlok for one undo step, and the cursor is set
        // back to where it was.
        if (auto o = WisBlok(kolommen_, blok.left(), blok.top(), blok.right(), blok.bottom()))
            PlakBlok(o->tekst, o->kolom, o->rij, true);
        kol_ = k0, rij_ = r0;
        if (editor_->hasFocus()) LaadEditor();
    }
}

// ---- labels and lines under the columns ----------------------------------------------------

void TKolomGrid::KoppelLabel(TCalcLabel* label, int kolom) {
    // The column is capped at the last one. With no columns this gives -1, which AlignCalcLabels
    // skips.
    labels_.emplace_back(label, std::min(kolom, KolomCount() - 1));
    AlignCalcLabels();
}

void TKolomGrid::KoppelLijn(TVynLijn* lijn, int kolom) {
    lijnen_.emplace_back(lijn, std::min(kolom, KolomCount() - 1));
    AlignCalcLabels();
}

void TKolomGrid::AlignCalcLabels() {
    // X offsets start after the frame and, when shown, the row header.
    const int vast = verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
    auto kolomRect = [this, vast](int kolom) {
        int x = frameWidth() + vast;
        // Adds up the widths of the earlier columns. For example, frame 1, no header and widths 80
        // and 60 put column 2 at x = 141 in grid coordinates, which is then mapped into the
        // parent's coordinates.
        for (int i = 0; i < kolom; ++i) x += columnWidth(i);
        return QRect(mapTo(parentWidget() ? parentWidget() : this, QPoint(x, 0)).x(), 0,
                     columnWidth(kolom), 0);
    };
    for (auto& [label, kolom] : labels_) {
        // A label that has been deleted leaves a null pointer and is skipped, as is a column out
        // of range.
        if (!label || kolom < 0 || kolom >= KolomCount()) continue;
        const QRect r = kolomRect(kolom);
        label->NeemKolomOver(Kolom(kolom), font());
        // A number label is aligned on the column's right edge; any other label is moved to the
        // left edge and given the column's width.
        if (IsGetalType(label->HetType())) {
            if (!label->ZelfGrootte()) label->setFixedWidth(r.width());
            label->ZetEind(r.x() + r.width());
        } else {
            label->move(r.x(), label->y());
            label->setFixedWidth(r.width());
        }
    }
    for (auto& [lijn, kolom] : lijnen_) {
        if (!lijn || kolom < 0 || kolom >= KolomCount()) continue;
        const QRect r = kolomRect(kolom);
        // Lines are indented by kTextMarge on both sides of the column.
        lijn->setGeometry(r.x() + kTextMarge, lijn->y(), r.width() - 2 * kTextMarge,
                          lijn->height());
    }
}

} // namespace vaxito
