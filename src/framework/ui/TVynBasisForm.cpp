#include "framework/ui/TVynBasisForm.h"

#include "document/AangifteDocument.h"
#include "foundation/ErrorLog.h"
#include "framework/ui/DocumentSignalen.h"
#include "framework/ui/TCalcLabel.h"
#include "framework/ui/TKolomGrid.h"
#include "framework/ui/TVynCheckBox.h"
#include "framework/ui/TVynRadioGroup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>

#include <exception>

namespace vaxito {

TVynBasisForm::TVynBasisForm(AangifteDocument& document, QWidget* parent, Qt::WindowFlags vlaggen)
    : TVynForm(parent, vlaggen), document_(document), lijst_(document) {
    lijst_.verwerk = [this](int nummer) { Verwerk(nummer); };
    signalen_ = new DocumentSignalen(document_, this);
    // Another declaration opened or created: a new page, focus on its first control.
    connect(signalen_, &DocumentSignalen::vervangen, this, [this] { VerversStatus(true); });
    dummy_ = new QPushButton(this);
    dummy_->setObjectName(QStringLiteral("Dummyknop"));
    dummy_->setFixedSize(0, 0);
    dummy_->setEnabled(false);
    dummy_->setFlat(true);
}

TVynBasisForm::~TVynBasisForm() = default;

// ---- binding -------------------------------------------------------------------------------

void TVynBasisForm::Registreer(int nummer, QWidget* control) {
    if (controls_.size() <= static_cast<std::size_t>(nummer))
        controls_.resize(static_cast<std::size_t>(nummer) + 1);
    controls_[static_cast<std::size_t>(nummer)] = control;
    if (control && verbonden_.insert(control).second) {
        if (auto* grid = qobject_cast<TKolomGrid*>(control))
            connect(grid, &TKolomGrid::betreden, this, [this, grid] { ControlBetreden(grid); });
        else if (auto* groep = qobject_cast<TVynRadioGroup*>(control))
            connect(groep, &TVynRadioGroup::betreden, this,
                    [this, groep] { ControlBetreden(groep); });
        else if (auto* vinkje = qobject_cast<TVynCheckBox*>(control))
            connect(vinkje, &TVynCheckBox::betreden, this,
                    [this, vinkje] { ControlBetreden(vinkje); });
    }
}

int TVynBasisForm::KoppelCel(int kolom, int rij, TKolomGrid* grid, const DatumAdres& adres) {
    const int nummer = lijst_.Koppel(grid->KolomType(kolom), adres, grid, kolom, rij);
    grid->Bind(&lijst_, kolom, rij, nummer);
    grids_.insert(grid);
    Registreer(nummer, grid);
    return nummer;
}

int TVynBasisForm::KoppelRekenLabel(TCalcLabel* label, const DatumAdres& adres) {
    const int nummer = lijst_.Koppel(label->HetType(), adres, label);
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

int TVynBasisForm::KoppelControl(QWidget* control) {
    const int nummer = lijst_.KoppelControl(nullptr);
    Registreer(nummer, control);
    return nummer;
}

void TVynBasisForm::ZetWaardenInControls() {
    lijst_.ZetWaardenInControls();
}

void TVynBasisForm::KoppelVariabelen() {
    lijst_.ResetKoppelingen();
    controls_.clear();
    for (TKolomGrid* grid : grids_) grid->Ontkoppel();
    grids_.clear();
}

bool TVynBasisForm::KanFocussen(QWidget* w) const {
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
    for (std::size_t i = controls_.size(); i-- > 1;)
        if (KanFocussen(controls_[i])) return controls_[i];
    return nullptr;
}

void TVynBasisForm::ZetTabVolgorde() {
    QWidget* vorige = nullptr;
    std::set<QWidget*> gezien;
    for (std::size_t i = 1; i < controls_.size(); ++i) {
        QWidget* w = controls_[i];
        if (!w || qobject_cast<TCalcLabel*>(w) || !gezien.insert(w).second) continue;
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
    VerversEigenlijk();
}

void TVynBasisForm::VerversStatus(bool nieuwePagina) {
    status_ = nieuwePagina ? NieuwePagina : Herberekening;
    Ververs();
}

void TVynBasisForm::InitZelfstandig() {
    VerversStatus(true);
}

void TVynBasisForm::BepaalTeFocussenControl() {
    switch (status_) {
    case BevestigdFout:
    case Herberekening:
        break;
    case HoudControl:
        focusDoel_ = ActieveControl();
        break;
    default:
        focusDoel_ = nullptr;
    }
}

void TVynBasisForm::VerversEigenlijk() {
    if (onderdrukVerversen) {
        status_ = Rust;
        return;
    }
    try {
        BepaalTeFocussenControl();
        BerekenWeergave();
        ZetWaardenInControls();
        NaVerversen();
        ZetControls();
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij het verversen van de pagina: ") + e.what(), true);
    }
    lijst_.gewijzigdSindsVerversen = false;
    if (status_ != Herberekening) {
        focusPending_ = true;
        QMetaObject::invokeMethod(
            this, [this] { VerplaatsFocus(); }, Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(
        this, [this] { NaVerwerken(); }, Qt::QueuedConnection);
    status_ = Rust;
}

void TVynBasisForm::VerplaatsFocus() {
    if (onderdrukVerversen || !focusPending_) return;
    focusPending_ = false;
    QWidget* doel = focusDoel_;
    if (!doel || doel == dummy_ || !KanFocussen(doel)) {
        doel = EersteFocusControl();
        if (auto* grid = qobject_cast<TKolomGrid*>(doel)) grid->GaNaarCel(0, 0);
    }
    // A page without focusable bound controls parks the focus on the dummy button.
    dummy_->setEnabled(doel == nullptr);
    if (!doel) doel = dummy_;
    if (isVisible() && isEnabled() && doel->isEnabled()) doel->setFocus(Qt::OtherFocusReason);
}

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
    if (verwerkend_) {
        QMetaObject::invokeMethod(
            this, [this, nummer] { Verwerk(nummer); }, Qt::QueuedConnection);
        return;
    }
    verwerkend_ = true;
    document_.Herbereken();
    VerwerkStatus();
    verwerkend_ = false;
}

QWidget* TVynBasisForm::ActieveControl() const {
    QWidget* f = QApplication::focusWidget();
    for (QWidget* w = f; w && w != this; w = w->parentWidget()) {
        for (std::size_t i = 1; i < controls_.size(); ++i)
            if (controls_[i] == w) return w;
    }
    return nullptr;
}

void TVynBasisForm::ControlBetreden(QWidget* control) {
    if (laatsteBetreden_ == control) return;
    laatsteBetreden_ = control;
    NaPaginaWissel();
}

bool TVynBasisForm::BevestigInvoer() {
    if (auto* grid = qobject_cast<TKolomGrid*>(ActieveControl())) return grid->VerlaatCel() == 0;
    return true;
}

bool TVynBasisForm::VerlaatPagOk() {
    focusPending_ = false;
    switch (status_) {
    case Rust: {
        QWidget* actief = ActieveControl();
        status_ = Bevestigen;
        const bool ok = BevestigInvoer();
        status_ = ok ? BevestigdOk : Rust;
        if (ok && MagPaginaVerlaten()) {
            status_ = BevestigdOk;
            if (auto* grid = qobject_cast<TKolomGrid*>(actief)) grid->ZetOpEersteCel();
            return true;
        }
        status_ = BevestigdFout;
        focusDoel_ = actief;
        VerversEigenlijk();
        return false;
    }
    case Bevestigen:
    case BevestigdFout:
    case Herberekening:
        status_ = Rust;
        return true;
    default:
        if (status_ >= 9) status_ = Rust;
        return true;
    }
}

void TVynBasisForm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        Escape();
        return;
    }
    TVynForm::keyPressEvent(e);
}

} // namespace vaxito
