/*
 * A form that binds controls to document data through its own TVarList and keeps controls_ as a
 * widget per entry number, which drives the tab order, the first and last focus targets and the
 * active-control lookup. Ververs rebinds, and VerversEigenlijk runs the hooks in a fixed order,
 * then posts focus and after-refresh requests that run later through VerwerkVerzoek. status_
 * records where the cycle is; VerlaatPagOk commits the active grid cell before the page may be
 * left. Verwerk and BewerkUitCel post work instead of running it again while a refresh or
 * processing is already under way.
 */
#include "framework/ui/TVynBasisForm.h"

#include "document/AangifteDocument.h"
#include "foundation/ErrorLog.h"
#include "framework/Macros.h"
#include "framework/ui/DocumentSignalen.h"
#include "framework/ui/TCalcLabel.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynCheckBox.h"
#include "framework/ui/TVynComboBox.h"
#include "framework/ui/TVynRadioGroup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include <exception>

namespace vaxito {

TVynBasisForm::TVynBasisForm(AangifteDocument& document, QWidget* parent, Qt::WindowFlags vlaggen)
    : TVynForm(parent, vlaggen), document_(document), lijst_(document) {
    signalen_ = new DocumentSignalen(document_, this);
    // A change batch closed and the declaration was recalculated: a form on the screen
    // processes it (a refresh, or during a commit only its display values); a hidden one
    // refreshes when it is shown.
    connect(signalen_, &DocumentSignalen::herberekend, this, [this] {
        // The lambda is connected with this as context, so it is disconnected when the form is
        // destroyed.
        if (isVisible()) Verwerk(0);
    });
    // Another declaration opened or created: a new page, focus on its first control.
    connect(signalen_, &DocumentSignalen::vervangen, this, [this] { VerversStatus(true); });
    // A zero-size, flat, disabled button that serves as a focus parking spot; VerplaatsFocus
    // enables it only when no bound control can take the focus.
    dummy_ = new QPushButton(this);
    dummy_->setObjectName(QStringLiteral("Dummyknop"));
    dummy_->setFixedSize(0, 0);
    dummy_->setEnabled(false);
    dummy_->setFlat(true);
}

TVynBasisForm::~TVynBasisForm() {
    // The controls outlive the binding list by a moment (they go with the widget): let go of it
    // so that a hide or focus change on the way never reaches it.
    for (TKolomGrid* g : findChildren<TKolomGrid*>()) g->LaatLijstLos();
    // Number 0 means unbound; TVynCheckBox::Gewijzigd, for one, ignores changes while unbound.
    for (TVynComboBox* c : findChildren<TVynComboBox*>()) c->Bind(nullptr, 0);
    for (TVynCheckBox* v : findChildren<TVynCheckBox*>()) v->Bind(nullptr, 0);
    for (TVynRadioGroup* r : findChildren<TVynRadioGroup*>()) r->Bind(nullptr, 0);
}

// ---- binding -------------------------------------------------------------------------------

void TVynBasisForm::Registreer(int nummer, QWidget* control) {
    // Grows the vector so the index fits: registering number 5 when the size is 3 gives size 6,
    // with slots 3 and 4 null. Slot 0 is never scanned by the focus and tab-order loops.
    if (controls_.size() <= static_cast<std::size_t>(nummer))
        controls_.resize(static_cast<std::size_t>(nummer) + 1);
    controls_[static_cast<std::size_t>(nummer)] = control;
    // verbonden_ connects betreden only once per widget, although a grid is registered under one
    // number per cell. It is not cleared by KoppelVariabelen, so these connections last across
    // rebindings.
    if (control && verbonden_.insert(control).second) {
        if (auto* grid = qobject_cast<TKolomGrid*>(control))
            connect(grid, &TKolomGrid::betreden, this, [this, grid] { ControlBetreden(grid); });
        else if (auto* groep = qobject_cast<TVynRadioGroup*>(control))
            connect(groep, &TVynRadioGroup::betreden, this,
                    [this, groep] { ControlBetreden(groep); });
        else if (auto* combo = qobject_cast<TVynComboBox*>(control))
            connect(combo, &TVynComboBox::betreden, this,
                    [this, combo] { ControlBetreden(combo); });
        else if (auto* vinkje = qobject_cast<TVynCheckBox*>(control))
            connect(vinkje, &TVynCheckBox::betreden, this,
                    [this, vinkje] { ControlBetreden(vinkje); });
    }
}

int TVynBasisForm::KoppelCel(int kolom, int rij, TKolomGrid* grid, const DatumAdres& adres) {
    const int nummer = lijst_.Koppel(grid->KolomType(kolom), adres, grid, kolom, rij);
    grid->Bind(&lijst_, kolom, rij, nummer);
    // Remembered so that KoppelVariabelen can unbind every grid before the next binding pass.
    grids_.insert(grid);
    Registreer(nummer, grid);
    return nummer;
}

int TVynBasisForm::KoppelRekenLabel(TCalcLabel* label, const DatumAdres& adres) {
    const int nummer = lijst_.Koppel(label->HetType(), adres, label);
    // The label keeps its own entry number.
    label->nummer = nummer;
    Registreer(nummer, label);
    return nummer;
}

int TVynBasisForm::KoppelVinkje(TVynCheckBox* vinkje, const DatumAdres& adres) {
    // A number slot holds 1 or 0; a text slot (a flag) "j" or nothing.
    const TvalType type =
        adres.soort == DatumAdres::Soort::Getal ? TvalType::valInt : TvalType::valJN;
    const int nummer = lijst_.Koppel(type, adres, vinkje);
    vinkje->Bind(&lijst_, nummer);
    Registreer(nummer, vinkje);
    return nummer;
}

int TVynBasisForm::KoppelKeuze(TVynRadioGroup* groep, const DatumAdres& adres) {
    const int nummer = lijst_.Koppel(TvalType::val1KarStr, adres, groep);
    groep->Bind(&lijst_, nummer);
    Registreer(nummer, groep);
    return nummer;
}

int TVynBasisForm::KoppelKeuzeGetal(TVynRadioGroup* groep, const DatumAdres& adres) {
    const int nummer = lijst_.Koppel(TvalType::valInt, adres, groep);
    groep->Bind(&lijst_, nummer);
    Registreer(nummer, groep);
    return nummer;
}

int TVynBasisForm::KoppelCombo(TVynComboBox* combo, const DatumAdres& adres) {
    const int nummer = lijst_.Koppel(combo->HetType(), adres, combo);
    combo->Bind(&lijst_, nummer);
    Registreer(nummer, combo);
    return nummer;
}

int TVynBasisForm::KoppelControl(QWidget* control) {
    // The list gets an entry with no control, but the form still records the widget for focus and
    // tab order.
    const int nummer = lijst_.KoppelControl(nullptr);
    Registreer(nummer, control);
    return nummer;
}

void TVynBasisForm::ZetWaardenInControls() {
    lijst_.ZetWaardenInControls();
}

void TVynBasisForm::KoppelVariabelen() {
    // Clears all bindings; an overriding page calls this first and then binds its controls again.
    lijst_.ResetKoppelingen();
    controls_.clear();
    for (TKolomGrid* grid : grids_) grid->Ontkoppel();
    grids_.clear();
}

bool TVynBasisForm::KanFocussen(QWidget* w) const {
    // isVisibleTo(this) judges visibility relative to the form, so the check works while the form
    // itself is hidden. A grid also needs to be Actief; any other widget needs tab focus in its
    // policy.
    if (!w || !w->isEnabled() || !w->isVisibleTo(this)) return false;
    if (auto* grid = qobject_cast<TKolomGrid*>(w)) return grid->Actief();
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

QWidget* TVynBasisForm::EersteFocusControl() const {
    for (std::size_t i = 1; i < controls_.size(); ++i)
        if (KanFocussen(controls_[i])) return controls_[i];
    return nullptr;
}

QWidget* TVynBasisForm::LaatsteFocusControl() const {
    // Counts down from the last entry to 1: with size 4 it visits 3, 2 and 1. With size 0 or 1 the
    // body never runs.
    for (std::size_t i = controls_.size(); i-- > 1;)
        if (KanFocussen(controls_[i])) return controls_[i];
    return nullptr;
}

void TVynBasisForm::ZetTabVolgorde() {
    QWidget* vorige = nullptr;
    std::set<QWidget*> gezien;
    for (std::size_t i = 1; i < controls_.size(); ++i) {
        QWidget* w = controls_[i];
        // Calc labels, empty slots and repeats are skipped, so a grid bound per cell appears once,
        // at the position of its first cell.
        if (!w || qobject_cast<TCalcLabel*>(w) || !gezien.insert(w).second) continue;
        // The tab order is set on the widget that really takes the focus.
        QWidget* doel = w->focusProxy() ? w->focusProxy() : w;
        if (vorige) QWidget::setTabOrder(vorige, doel);
        vorige = doel;
    }
}

// ---- refresh cycle -------------------------------------------------------------------------

void TVynBasisForm::Ververs() {
    try {
        KoppelVariabelen();
        ZetTabVolgorde();
        NaKoppelen();
    } catch (const std::exception& e) {
        // The refresh still runs with the bindings registered so far.
        ErrorMessage(std::string("Fout bij het koppelen van de velden: ") + e.what(), true);
    }
    // Runs even after a binding error, with whatever bindings were made.
    VerversEigenlijk();
}

void TVynBasisForm::VerversStatus(bool nieuwePagina) {
    status_ = nieuwePagina ? NieuwePagina : Herberekening;
    Ververs();
}

void TVynBasisForm::InitZelfstandig() {
    VerversStatus(true);
}

// BevestigdFout and Herberekening keep focusDoel_; VerlaatPagOk sets it to the failing control
// before its refresh. HoudControl takes the bound control that now has the focus, and a new page
// or a suppressed refresh clears it, so the first control gets the focus.
void TVynBasisForm::BepaalTeFocussenControl() {
    switch (status_) {
    case BevestigdFout:
    case Herberekening:
        break;
    case HoudControl:
        focusDoel_ = ActieveControl();
        break;
    case NieuwePagina:
    case Onderdrukt:
        focusDoel_ = nullptr;
        break;
    default:
        focusDoel_ = nullptr;
        Diagnose("Foute wisselstatus in BepaalTeFocussenControl: " + std::to_string(status_));
    }
}

void TVynBasisForm::VerversEigenlijk() {
    // The page key is cleared first; with refreshing suppressed, the status returns to Rust and no
    // focus or after-refresh request is posted.
    paginaSleutel_.clear();
    if (onderdrukVerversen) {
        status_ = Rust;
        return;
    }
    // A change made while the form refreshes (a page's display values) is processed after it.
    struct Bezig {
        bool& vlag;
        explicit Bezig(bool& v) : vlag(v) { vlag = true; }
        ~Bezig() { vlag = false; }
    } bezig(verversend_);
    try {
        BepaalTeFocussenControl();
        BerekenWeergave();
        ZetHelpTrefwoord();
        ZetPaginaSleutel();
        // Only statuses 3 to 6 are expected here; any other value is logged and the refresh goes
        // on.
        if (status_ < BevestigdFout || status_ > Herberekening)
            Diagnose("Verkeerde UpdateStatus in UpdateControls:" + std::to_string(status_));
        ZetWaardenInControls();
        NaVerversen();
        ZetControls();
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij het verversen van de pagina: ") + e.what(), true);
    }
    // Reset after the controls hold the data, whether or not the refresh threw.
    lijst_.gewijzigdSindsVerversen = false;
    // A recalculation leaves the focus where it is. Every other status posts vzFocus, which runs
    // VerplaatsFocus after the events already queued.
    if (status_ != Herberekening) {
        focusPending_ = true;
        PostVerzoek(vzFocus);
    }
    PostVerzoek(vzNaVerversen);
    status_ = Rust;
}

void TVynBasisForm::VerplaatsFocus() {
    // VerlaatPagOk clears focusPending_, so a focus request still queued after leaving the page
    // does nothing.
    if (onderdrukVerversen || !focusPending_) return;
    focusPending_ = false;
    QWidget* doel = focusDoel_;
    // focusDoel_ is a QPointer and becomes null when its widget is deleted. A missing, dummy or
    // unfocusable target is replaced by the first focusable control, and a grid there starts at
    // cell 0,0.
    if (!doel || doel == dummy_ || !KanFocussen(doel)) {
        doel = EersteFocusControl();
        if (auto* grid = qobject_cast<TKolomGrid*>(doel)) grid->GaNaarCel(0, 0);
    }
    // A page without focusable bound controls parks the focus on the dummy button.
    dummy_->setEnabled(doel == nullptr);
    if (!doel) doel = dummy_;
    if (isVisible() && isEnabled() && doel->isEnabled()) doel->setFocus(Qt::OtherFocusReason);
}

// Rust and BevestigdOk refresh as a recalculation, keeping the focus. During a commit (Bevestigen)
// only the display values are recomputed. Onderdrukt does nothing, and every other status resets
// to Rust without a refresh.
void TVynBasisForm::VerwerkStatus() {
    switch (status_) {
    case Rust:
    case BevestigdOk:
        status_ = Herberekening;
        VerversEigenlijk();
        break;
    case Bevestigen:
        BerekenWeergave();
        break;
    case Onderdrukt:
        break;
    default:
        status_ = Rust;
    }
}

void TVynBasisForm::Verwerk(int nummer) {
    // The entry number travels with the posted request.
    if (verwerkend_ || verversend_) {
        // Already processing: the request comes again after the current work.
        PostVerzoek(vzVerwerk, 0, nummer);
        return;
    }
    verwerkend_ = true;
    VerwerkStatus();
    verwerkend_ = false;
}

void TVynBasisForm::Bewerk(const std::function<void(Aangifte&)>& wijzig) {
    // The change batch is opened on the document before wijzig runs; what Sluit returns is passed
    // to MeldRekenfouten.
    AangifteDocument::Bewerking bewerking(document_);
    wijzig(bewerking.aangifte());
    MeldRekenfouten(bewerking.Sluit());
}

void TVynBasisForm::BewerkUitCel(const std::function<void(Aangifte&)>& wijzig) {
    // While the form counts as processing, the announcement's refresh is posted.
    const bool was = verwerkend_;
    verwerkend_ = true;
    struct Terug {
        bool& vlag;
        bool was;
        ~Terug() { vlag = was; }
    } terug{verwerkend_, was};
    Bewerk(wijzig);
}

QWidget* TVynBasisForm::ActieveControl() const {
    QWidget* f = QApplication::focusWidget();
    // Walks up from the focus widget to the form, so focus on a child of a bound control counts as
    // that control. Focus outside the form, or on no bound control, gives nullptr.
    for (QWidget* w = f; w && w != this; w = w->parentWidget()) {
        for (std::size_t i = 1; i < controls_.size(); ++i)
            if (controls_[i] == w) return w;
    }
    return nullptr;
}

void TVynBasisForm::ControlBetreden(QWidget* control) {
    // Repeated betreden signals from the same control are ignored; NaPaginaWissel runs only when
    // another control is entered.
    if (laatsteBetreden_ == control) return;
    laatsteBetreden_ = control;
    NaPaginaWissel();
}

bool TVynBasisForm::BevestigInvoer() {
    // Only a grid has a pending edit to commit; VerlaatCel returning 0 means the cell was
    // accepted.
    if (auto* grid = qobject_cast<TKolomGrid*>(ActieveControl())) return grid->VerlaatCel() == 0;
    return true;
}

bool TVynBasisForm::VerlaatPagOk() {
    focusPending_ = false;
    switch (status_) {
    case Rust: {
        QWidget* actief = ActieveControl();
        // Bevestigen while committing makes any Verwerk triggered by the commit recompute only the
        // display values.
        status_ = Bevestigen;
        const bool ok = BevestigInvoer();
        status_ = ok ? BevestigdOk : Rust;
        if (ok && MagPaginaVerlaten()) {
            status_ = BevestigdOk;
            // On leaving, the grid is reset to its first cell.
            if (auto* grid = qobject_cast<TKolomGrid*>(actief)) grid->ZetOpEersteCel();
            return true;
        }
        // On failure, the focus target is the control that was active, and the immediate refresh
        // as BevestigdFout keeps that target, so the focus returns to it.
        status_ = BevestigdFout;
        focusDoel_ = actief;
        VerversEigenlijk();
        return false;
    }
    // Called while a commit or refresh is under way: reset to Rust and allow leaving.
    case Bevestigen:
    case BevestigdFout:
    case Herberekening:
        status_ = Rust;
        return true;
    default:
        // Statuses 4, 5, 7 and 8 are kept and leaving is allowed; unknown values from 9 up are
        // reset to Rust.
        if (status_ >= 9) status_ = Rust;
        return true;
    }
}

bool TVynBasisForm::VerwerkVerzoek(TVerzoekEvent& v) {
    switch (v.bericht) {
    case vzFocus:
        VerplaatsFocus();
        return true;
    case vzNaVerversen:
        NaVerwerken();
        return true;
    default:
        return TVynForm::VerwerkVerzoek(v);
    }
}

namespace {
// One hook shared by every form in the process.
std::function<void(const std::string&, const std::string&)>& HelpOpener() {
    static std::function<void(const std::string&, const std::string&)> opener;
    return opener;
}
} // namespace

void TVynBasisForm::ZetHelpOpener(
    std::function<void(const std::string&, const std::string&)> opener) {
    HelpOpener() = std::move(opener);
}

void TVynBasisForm::ToonHelp() {
    // Without a hook, F1 does nothing.
    if (HelpOpener()) HelpOpener()(helpTrefwoord_, paginaSleutel_);
}

void TVynBasisForm::ShiftF5() {
    Diagnose("U heeft Shift+F5 ingedrukt !!!");
}

void TVynBasisForm::Rekenmachine() {
    // A commit that fails keeps the calculator closed.
    if (!BevestigInvoer() || !TKolomGrid::HeeftRekenmachine()) return;
    TKolomGrid::RekenmachineVerzoek v;
    v.ouder = this;
    v.helpContext = 0;
    TKolomGrid::OpenRekenmachine(v);
}

std::string TVynBasisForm::GeefMacroTekst(char letter) {
    // The default returns what OnbekendeMacro gives for the letter.
    return OnbekendeMacro(letter);
}

void TVynBasisForm::VervangMacros(QWidget* container) {
    // Each macro letter goes through the virtual GeefMacroTekst, so a page's override supplies the
    // text.
    auto vervang = [this](const QString& tekst) {
        return QString::fromStdString(VervangMacroTekst(
            tekst.toStdString(), [this](char letter) { return GeefMacroTekst(letter); }));
    };
    for (QLabel* l : container->findChildren<QLabel*>()) {
        // Calc labels show computed text and are skipped, like labels without "###".
        if (qobject_cast<TCalcLabel*>(l) || !l->text().contains(QStringLiteral("###"))) continue;
        l->setText(vervang(l->text()));
    }
    for (TKolomGrid* g : container->findChildren<TKolomGrid*>())
        for (int k = 0; k < g->KolomCount(); ++k)
            if (g->Kolom(k).KopRegel.find("###") != std::string::npos)
                g->ZetKopRegel(k, VervangMacroTekst(g->Kolom(k).KopRegel, [this](char letter) {
                                   return GeefMacroTekst(letter);
                               }));
    for (TVynRadioGroup* r : container->findChildren<TVynRadioGroup*>()) {
        QStringList items = r->Items();
        bool anders = false;
        for (QString& item : items) {
            if (!item.contains(QStringLiteral("###"))) continue;
            item = vervang(item);
            anders = true;
        }
        // Items are replaced only when at least one of them changed.
        if (anders) r->ZetItems(items);
    }
}

void TVynBasisForm::keyPressEvent(QKeyEvent* e) {
    // The keypad flag is masked off so that it cannot break the exact Shift comparison below.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Escape:
        Escape();
        return;
    case Qt::Key_F1:
        ToonHelp();
        return;
    case Qt::Key_F5:
        if (mods == Qt::ShiftModifier)
            ShiftF5();
        else
            Rekenmachine();
        return;
    default:
        break;
    }
    // Every other key goes to TVynForm.
    TVynForm::keyPressEvent(e);
}

} // namespace vaxito
