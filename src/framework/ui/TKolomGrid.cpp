/*
 * Implements a grid whose cells are held as display texts in a flat table model, with one line
 * edit laid over the current cell for typing. Keys, clicks and focus changes reach the grid
 * through that editor and the view, and end in VerwerkToets, Betreed and Verlaten. Every move away
 * from a changed cell goes through VerlaatCel. VerlaatCel validates the typed text, stores its
 * display form in the model and lets the bound list read the value by cell number. geladen_ marks
 * that the editor holds the cell's edit form, and celGewijzigd_ marks a change the user made. An
 * undo step is prepared when a cell is loaded and is handed to the list's undo list on the first
 * change.
 */
#include "framework/ui/TKolomGrid.h"

#include "foundation/Cp1252.h"
#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "framework/ui/SchermTekst.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

namespace vaxito {

namespace {

// Number types are drawn right-aligned, except the year-as-integer type.
bool RechtsUitlijnen(TvalType t) {
    return IsGetalType(t) && t != TvalType::valJaarInt;
}

// Whether a cell holds something worth an undo step.
bool HeeftInhoud(TvalType t, const std::string& tekst) {
    // For text types, any non-empty text is content. For numbers, dates and periods, a character
    // outside " 0,.-/%" is needed. So "0,00" or "  -  -  " gives no undo step, while "1,00" does.
    if (!IsGetalType(t) && t != TvalType::valDatum && t != TvalType::valDatumEE &&
        t != TvalType::valPeriode)
        return !tekst.empty();
    return tekst.find_first_not_of(" 0,.-/%") != std::string::npos;
}

// A function-local static shared by all grids. The constructor copies it into overwrite_, so
// changing it only affects grids made afterwards.
bool& StandaardOverwrite() {
    static bool aan = false;
    return aan;
}

const char* const kCelVol = "Dit veld is vol: er kan niets meer bij.\r\n"
                            "Selecteer of wis eerst de inhoud om een andere waarde in te typen.";

const char* const kRekenfout = "Er is een rekenfout opgetreden doordat een eind- \n\r"
                               "of tussenresultaat groter is dan toegestaan.\n\r"
                               "Voer een kleiner getal in.";

const char* const kVraagEenDag = "U heeft een periode van maar 1 dag ingevuld. Is dat uw bedoeling?"
                                 "\r\n\r\nHet hele jaar vult u in als 01/01-31/12 (Ctrl+J)";

} // namespace

// ---- model ---------------------------------------------------------------------------------

TKolomGridModel::TKolomGridModel(TKolomGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

int TKolomGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, and their number follows the stored text
    // rows.
    return parent.isValid() ? 0 : static_cast<int>(teksten_.size());
}
int TKolomGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.KolomCount();
}

QVariant TKolomGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int kol = index.column(), rij = index.row();
    switch (role) {
    case Qt::DisplayRole:
        // The model stores the texts in their storage form, and Scherm turns them into the
        // displayed string.
        return Scherm(Tekst(kol, rij));
    case Qt::TextAlignmentRole:
        return static_cast<int>(
            (RechtsUitlijnen(grid_.KolomType(kol)) ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return grid_.KolomAlleenLezen(kol) ? QVariant(TKolomGrid::ReadOnlyColor())
                                           : QVariant(QColor(Qt::white));
    default:
        return {};
    }
}

QVariant TKolomGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= grid_.KolomCount()) return {};
        if (role == Qt::DisplayRole) return Scherm(Trim(grid_.Kolom(section).KopRegel));
        if (role == Qt::TextAlignmentRole)
            return static_cast<int>(
                (RechtsUitlijnen(grid_.KolomType(section)) ? Qt::AlignRight : Qt::AlignLeft) |
                Qt::AlignVCenter);
        return {};
    }
    // Vertical header sections show the fixed-column texts, one per row. They stay empty outside
    // the vast_ range.
    if (role == Qt::DisplayRole && section >= 0 && section < static_cast<int>(vast_.size()))
        return Scherm(vast_[static_cast<std::size_t>(section)]);
    return {};
}

const std::string& TKolomGridModel::Tekst(int kolom, int rij) const {
    // at() throws std::out_of_range for a cell outside the current size.
    return teksten_.at(static_cast<std::size_t>(rij)).at(static_cast<std::size_t>(kolom));
}

void TKolomGridModel::ZetTekst(int kolom, int rij, std::string tekst) {
    auto& cel = teksten_.at(static_cast<std::size_t>(rij)).at(static_cast<std::size_t>(kolom));
    // Setting an equal text emits nothing, so a refresh with the same value causes no repaint.
    if (cel == tekst) return;
    cel = std::move(tekst);
    emit dataChanged(index(rij, kolom), index(rij, kolom));
}

void TKolomGridModel::Herschik(int kolommen, int rijen) {
    // A full reset. Texts inside the new size are kept, new cells start empty, and vast_ is sized
    // to the same row count.
    beginResetModel();
    teksten_.resize(static_cast<std::size_t>(rijen));
    for (auto& rij : teksten_) rij.resize(static_cast<std::size_t>(kolommen));
    vast_.resize(static_cast<std::size_t>(rijen));
    endResetModel();
}

void TKolomGridModel::ZetVasteTekst(int rij, std::string tekst) {
    vast_.at(static_cast<std::size_t>(rij)) = std::move(tekst);
    emit headerDataChanged(Qt::Vertical, rij, rij);
}

// ---- in-place editor -----------------------------------------------------------------------

TVynInplaceEdit::TVynInplaceEdit(TKolomGrid& grid) : QLineEdit(grid.viewport()), grid_(grid) {
    // Parented to the viewport, so the geometry set by PlaatsEditor is in the viewport's scrolled
    // coordinates.
    setFrame(false);
    setObjectName(QStringLiteral("inplaceEdit"));
}

bool TVynInplaceEdit::event(QEvent* e) {
    // Tab and Backtab are taken here, before the widget's own focus chain sees them.
    if (e->type() == QEvent::KeyPress && grid_.VerwerkToets(static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    // Keys that VerwerkToets does not take get the line edit's normal handling, such as moving the
    // cursor inside the text or deleting a character.
    return QLineEdit::event(e);
}

void TVynInplaceEdit::contextMenuEvent(QContextMenuEvent* e) {
    // Right-clicking in the editor shows the same menu as right-clicking the grid.
    grid_.ToonMenu(e->globalPos());
    e->accept();
}

void TVynInplaceEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // The base handler runs first. Betreed then decides whether the cell is loaded for editing.
    grid_.Betreed(e->reason());
}

void TVynInplaceEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A message box or menu over the grid does not leave the cell.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    // The widget that now has focus decides whether the cell is really left.
    grid_.Verlaten(QApplication::focusWidget());
}

// ---- grid ----------------------------------------------------------------------------------

void TKolomGrid::ZetStandaardOverwrite(bool aan) {
    StandaardOverwrite() = aan;
}

TKolomGrid::TKolomGrid(QWidget* parent) : QTableView(parent), overwrite_(StandaardOverwrite()) {
    model_ = new TKolomGridModel(*this);
    editor_ = new TVynInplaceEdit(*this);
    setModel(model_);
    QFont vast(QStringLiteral("Liberation Mono"));
    vast.setStyleHint(QFont::Monospace);
    vast.setPointSize(9);
    setFont(vast);
    editor_->setFont(vast);
    QFont kop(QStringLiteral("Liberation Sans"));
    kop.setPointSize(9);
    kop.setBold(true);
    horizontalHeader()->setFont(kop);
    verticalHeader()->setFont(kop);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    // Editing and selection never go through the view's own mechanisms; the line edit is the only
    // way to type.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #E0E0E0; }"));
    setFocusPolicy(Qt::StrongFocus);
    // Focus asked of the grid, including through the tab order, lands on the editor.
    setFocusProxy(editor_);
    verticalHeader()->hide(); // until a fixed column gets texts
    // Starts with one default column, so the model never has zero columns.
    ZetKolommen({KolomDefinitie{}});
}

TKolomGrid::~TKolomGrid() {
    // Without the editor's own leave handling: the values were committed or are given up.
    bezigMetVerlaten_ = true;
    // The flag set above makes Verlaten return early when the editor's focus-out fires during the
    // deletion.
    delete editor_;
}

void TKolomGrid::ZetKolommen(std::vector<KolomDefinitie> kolommen) {
    // An empty list becomes one default column.
    if (kolommen.empty()) kolommen.emplace_back();
    kolommen_ = std::move(kolommen);
    eigenAlleenLezen_.clear();
    // Each column's own read-only flag is kept apart, so the grid-wide flag can be switched off
    // later without losing it.
    for (const auto& k : kolommen_) eigenAlleenLezen_.push_back(k.Readonly);
    if (gridAlleenLezen_)
        for (auto& k : kolommen_) k.Readonly = true;
    model_->Herschik(KolomCount(), rijen_);
    // Keeps the current column inside a shorter column list.
    kol_ = std::min(kol_, KolomCount() - 1);
    bool kop = false;
    // The column header is shown only if at least one column has a non-blank header line.
    for (const auto& k : kolommen_) kop = kop || !Trim(k.KopRegel).empty();
    horizontalHeader()->setVisible(kop);
    SetSizeGridGoed();
}

void TKolomGrid::ZetRijen(int rijen, int rijenZichtbaar) {
    rijen_ = std::max(rijen, 1);
    // A visible count below 1 means all rows. The count is clamped to 1..rijen_. For example,
    // ZetRijen(10, 0) shows 10 rows, and ZetRijen(3, 8) shows 3.
    rijenZichtbaar_ = std::clamp(rijenZichtbaar < 1 ? rijen_ : rijenZichtbaar, 1, rijen_);
    model_->Herschik(KolomCount(), rijen_);
    rij_ = std::min(rij_, rijen_ - 1);
    SetSizeGridGoed();
}

void TKolomGrid::ZetVasteKolom(std::vector<std::string> teksten) {
    bool zichtbaar = false;
    for (int r = 0; r < rijen_; ++r) {
        std::string t =
            r < static_cast<int>(teksten.size()) ? teksten[static_cast<std::size_t>(r)] : "";
        zichtbaar = zichtbaar || !t.empty();
        model_->ZetVasteTekst(r, std::move(t));
    }
    verticalHeader()->setVisible(zichtbaar);
    SetSizeGridGoed();
}

bool TKolomGrid::KolomAlleenLezen(int kolom) const {
    return Kolom(kolom).Readonly;
}

void TKolomGrid::ZetKolomAlleenLezen(int kolom, bool alleenLezen) {
    eigenAlleenLezen_.at(static_cast<std::size_t>(kolom)) = alleenLezen;
    // The effective flag is the column's own flag OR the grid-wide flag. at() throws for a bad
    // column.
    kolommen_.at(static_cast<std::size_t>(kolom)).Readonly = alleenLezen || gridAlleenLezen_;
    viewport()->update();
    if (kolom == kol_) editor_->setReadOnly(KolomAlleenLezen(kol_));
}

void TKolomGrid::ZetToonNul(int kolom, bool toonNul) {
    kolommen_.at(static_cast<std::size_t>(kolom)).DisplayNul = toonNul;
}

void TKolomGrid::ZetGridAlleenLezen(bool alleenLezen) {
    // While negeerAlleenLezen is set, calls to change the grid-wide flag are ignored.
    if (negeerAlleenLezen) return;
    gridAlleenLezen_ = alleenLezen;
    for (std::size_t i = 0; i < kolommen_.size(); ++i)
        kolommen_[i].Readonly = alleenLezen || eigenAlleenLezen_[i];
    editor_->setReadOnly(KolomAlleenLezen(kol_));
    viewport()->update();
}

void TKolomGrid::ZetActief(bool actief) {
    if (actief_ == actief) return;
    actief_ = actief;
    // The focus is moved on before the editor is hidden, so a hidden editor never keeps it.
    if (!actief && editor_->hasFocus()) FocusVolgendeControl(this, true);
    editor_->setVisible(actief);
    // With NoFocus on both the grid and the editor, tabbing passes over an inactive grid.
    setFocusPolicy(actief ? Qt::StrongFocus : Qt::NoFocus);
    editor_->setFocusPolicy(actief ? Qt::StrongFocus : Qt::NoFocus);
}

void TKolomGrid::Bind(TVarList* lijst, int kolom, int rij, int nummer) {
    lijst_ = lijst;
    // One list serves the whole grid. Binding the same cell again replaces its number.
    nummers_[{kolom, rij}] = nummer;
}

void TKolomGrid::Ontkoppel() {
    nummers_.clear();
    // Unlike LaatLijstLos, this keeps lijst_, so undo steps still reach the list's undo list.
    heeftUndo_ = false;
}

void TKolomGrid::LaatLijstLos() {
    lijst_ = nullptr;
    nummers_.clear();
    heeftUndo_ = false;
}

int TKolomGrid::CelNummer(int kolom, int rij) const {
    auto it = nummers_.find({kolom, rij});
    // 0 means the cell is not bound, and VerlaatCel then skips LeesControl.
    return it == nummers_.end() ? 0 : it->second;
}

void TKolomGrid::ZetWaarde(int kolom, int rij, const TransferWaarde& w) {
    const KolomDefinitie& k = Kolom(kolom);
    if (!SoortPastBijType(w.soort, k.Validatie))
        throw EGridFout("Type fout bij het brengen van waarden naar scherm.");
    const std::string weergave = Weergave(k, MaakTypeToStr(k, w));
    model_->ZetTekst(kolom, rij, weergave);
    // Only the current cell also needs its editor refreshed. Which form the editor shows depends
    // on whether it is loaded for editing.
    if (kolom == kol_ && rij == rij_) {
        // A refresh while the user's edit waits (a rejected cell) keeps what was typed.
        if (geladen_ && celGewijzigd_) return;
        if (geladen_)
            editor_->setText(Scherm(EditVorm(k, weergave)));
        else
            ToonWeergaveInEditor();
    }
}

bool TKolomGrid::LeesWaarde(int kolom, int rij, TransferWaarde& w) const {
    // A disabled grid reports nothing and leaves w untouched.
    if (!isEnabled()) return false;
    const KolomDefinitie& k = Kolom(kolom);
    w = StringToType(k, EditVorm(k, model_->Tekst(kolom, rij)));
    return true;
}

bool TKolomGrid::KanFocus() const {
    return isEnabled() && isVisible() && actief_;
}

bool TKolomGrid::EersteEditbareCel(int& kolom, int& rij, bool laatste) const {
    if (!laatste) {
        kolom = 0, rij = 0;
        if (!KolomAlleenLezen(0)) return true;
        // If no cell is editable, false is returned with kolom and rij left at the corner cell.
        // Callers then keep their current cell.
        return ZoekCel(kolom, rij, true);
    }
    kolom = KolomCount() - 1, rij = rijen_ - 1;
    if (!KolomAlleenLezen(kolom)) return true;
    return ZoekCel(kolom, rij, false);
}

// The next (previous) editable cell after kolom, rij, wrapping over rows.
bool TKolomGrid::ZoekCel(int& kolom, int& rij, bool vooruit) const {
    // The starting cell itself is never tested. The loop ends because a row step eventually leaves
    // 0..rijen_-1. Example: 3 columns with column 1 read-only and 2 rows. Forward from (0,0) gives
    // (2,0). From (2,0) it gives (0,1). From (2,1) it reaches row 2 and returns false.
    int k = kolom, r = rij;
    for (;;) {
        k += vooruit ? 1 : -1;
        if (k >= KolomCount()) k = 0, ++r;
        if (k < 0) k = KolomCount() - 1, --r;
        if (r < 0 || r >= rijen_) return false;
        if (!KolomAlleenLezen(k)) {
            kolom = k, rij = r;
            return true;
        }
    }
}

void TKolomGrid::PlaatsEditor() {
    const QRect r = visualRect(model_->index(rij_, kol_));
    // Inset by one pixel on each side, so the cell's grid lines stay visible around the editor.
    editor_->setGeometry(r.adjusted(1, 1, -1, -1));
    editor_->setAlignment((RechtsUitlijnen(KolomType(kol_)) ? Qt::AlignRight : Qt::AlignLeft) |
                          Qt::AlignVCenter);
}

void TKolomGrid::LaadEditor() {
    PlaatsEditor();
    const KolomDefinitie& k = Kolom(kol_);
    const std::string edit = EditVorm(k, model_->Tekst(kol_, rij_));
    editor_->setText(Scherm(edit));
    editor_->setReadOnly(KolomAlleenLezen(kol_));
    // In overwrite mode the whole text is selected, so the first typed key replaces it.
    if (overwrite_) editor_->selectAll();
    geladen_ = true;
    celGewijzigd_ = false;
    volGemeld_ = false;
    // Captures the text as it was on entering the cell, before any change.
    OnthoudUndo();
}

// Outside editing the editor over the current cell shows the cell as drawn.
void TKolomGrid::ToonWeergaveInEditor() {
    PlaatsEditor();
    // With geladen_ false, the next entry by mouse or program loads the editor; see Betreed.
    geladen_ = false;
    editor_->setText(Scherm(model_->Tekst(kol_, rij_)));
}

void TKolomGrid::OnthoudUndo() {
    const std::string edit = Opslag(editor_->text());
    heeftUndo_ = HeeftInhoud(KolomType(kol_), edit);
    // The step is only prepared here. The trailing "\r\n" is what Undo strips off, and it lets
    // Undo tell a single-cell step from a block. LegUndoVast commits the step.
    if (heeftUndo_) pendingUndo_ = TUndoInfo{this, kol_, rij_, edit + "\r\n"};
}

void TKolomGrid::LegUndoVast() {
    if (!heeftUndo_) return;
    heeftUndo_ = false;
    // heeftUndo_ is cleared first, so only the first change in a cell visit records a step.
    if (lijst_) lijst_->Undo().VoegToe(pendingUndo_);
}

void TKolomGrid::Betreed(Qt::FocusReason reden) {
    if (!actief_) return;
    // Entering by Tab starts at the first editable cell and by Backtab at the last. Any other
    // entry keeps the current cell and loads it only if it is not loaded yet.
    if (reden == Qt::TabFocusReason || reden == Qt::BacktabFocusReason) {
        int k, r;
        if (EersteEditbareCel(k, r, reden == Qt::BacktabFocusReason)) kol_ = k, rij_ = r;
        LaadEditor();
    } else if (!geladen_) {
        LaadEditor();
    }
    emit betreden();
}

void TKolomGrid::Verlaten(QWidget* naar) {
    // Focus moving between the grid and its own children is no leave.
    if (naar && (naar == this || isAncestorOf(naar))) return;
    // Focus that goes to another window (a message box) does not leave the cell.
    if (!naar || naar->window() != window()) return;
    // VerlaatCel can show a message box, which moves focus again. These flags stop that from
    // starting a second check.
    if (bezigMetVerlaten_ || bezigMetControle_) return;
    if (VerlaatCel() != 0) {
        // Rejected: the focus comes back to the cell once the other control has taken it.
        QTimer::singleShot(0, editor_, [this] { editor_->setFocus(Qt::OtherFocusReason); });
        return;
    }
    ToonWeergaveInEditor();
}

int TKolomGrid::VerlaatCel() {
    // Returns 0 when the cell is accepted or there is nothing to check, and a non-zero code when
    // it is rejected. The caller must then stay on the cell.
    if (!actief_ || !geladen_ || KolomAlleenLezen(kol_)) return 0;
    if (bezigMetControle_) return 0;
    // A cell the user did not change is left as it is: a stored value that does not fit the
    // column's form (a date slot holding a word) is neither reported nor lost.
    if (!celGewijzigd_) return 0;
    struct Bezig {
        bool& vlag;
        explicit Bezig(bool& v) : vlag(v) { vlag = true; }
        ~Bezig() { vlag = false; }
    } bezig(bezigMetControle_);
    const KolomDefinitie& k = Kolom(kol_);
    const std::string edit = EditVorm(k, Opslag(editor_->text()));
    Controle c = Controleer(k, edit);
    if (c.code == 0 && k.Validatie == TvalType::valPeriode && c.tekst == "01/01-01/01" &&
        (!lijst_ || lijst_->onmiddellijkVerwerken)) {
        // Answering No gives code 3 with no further message, so the user stays on the cell to
        // correct the period.
        if (ToonMelding(kVraagEenDag, MeldingSoort::Bevestiging, kJa | kNee) == mrNo) {
            c.code = 3;
            c.melding.clear();
        }
    }
    // An optional extra check for the cell. When it refuses the value, the rejection gets code 10.
    if (c.code == 0 && OnExitField && !OnExitField(kol_, rij_, c.tekst)) {
        c.code = 10;
        c.melding = "Voldoet niet aan extra validatie";
    }
    if (c.code != 0) {
        if (lijst_) lijst_->laatsteExitGeaccepteerd = false;
        if (!c.melding.empty()) ToonMelding(c.melding, MeldingSoort::Waarschuwing, kOk);
        // Focus is only pulled back when this window is active.
        if (!editor_->hasFocus() && window()->isActiveWindow())
            editor_->setFocus(Qt::OtherFocusReason);
        return c.code;
    }
    const std::string weergave = Weergave(k, c.tekst);
    const std::string vorige = model_->Tekst(kol_, rij_);
    const QString getypt = editor_->text();
    // Cleared before the model and the list are touched. A ZetWaarde on this cell during the
    // list's reaction then updates the editor instead of being held back as a pending edit.
    celGewijzigd_ = false;
    model_->ZetTekst(kol_, rij_, weergave);
    editor_->setText(Scherm(EditVorm(k, weergave)));
    if (lijst_) {
        lijst_->laatsteExitGeaccepteerd = true;
        // Reset before reading, so a flag left from an earlier cell is not taken for this one.
        lijst_->laatsteRekenfout = false;
        if (const int nummer = CelNummer(kol_, rij_)) lijst_->LeesControl(nummer, this);
        if (lijst_->laatsteRekenfout) {
            // The calculation could not take the value (an overflow): it was taken back, the
            // cell shows what it held and the typed text waits in the editor.
            model_->ZetTekst(kol_, rij_, vorige);
            editor_->setText(getypt);
            celGewijzigd_ = true;
            ToonMelding(kRekenfout, MeldingSoort::Waarschuwing, kOk);
            if (!editor_->hasFocus() && window()->isActiveWindow())
                editor_->setFocus(Qt::OtherFocusReason);
            return 10;
        }
    }
    return 0;
}

bool TKolomGrid::GaNaarCel(int kolom, int rij) {
    if (kolom < 0 || kolom >= KolomCount() || rij < 0 || rij >= rijen_) return false;
    // The current cell is only checked when the editor has focus, that is, when it is being
    // edited.
    if (editor_->hasFocus() && VerlaatCel() != 0) return false;
    kol_ = kolom, rij_ = rij;
    LaadEditor();
    if (!editor_->hasFocus()) editor_->setFocus(Qt::OtherFocusReason);
    return true;
}

void TKolomGrid::ZetOpEersteCel() {
    int k, r;
    if (EersteEditbareCel(k, r, false)) kol_ = k, rij_ = r;
    if (geladen_)
        LaadEditor();
    else
        ToonWeergaveInEditor();
}

// Returns false only when the current cell is rejected. Running off the end of the grid leaves to
// the next control and still returns true.
bool TKolomGrid::Beweeg(bool vooruit) {
    if (VerlaatCel() != 0) return false;
    int k = kol_, r = rij_;
    if (ZoekCel(k, r, vooruit)) {
        kol_ = k, rij_ = r;
        LaadEditor();
        return true;
    }
    VerlaatNaarControl(vooruit);
    return true;
}

void TKolomGrid::VerlaatNaarControl(bool vooruit) {
    // The commit ran already; leaving must not run it (and its message) a second time.
    bezigMetVerlaten_ = true;
    int k, r;
    // The current cell goes back to the first editable one for the next entry that keeps the
    // current cell, such as a mouse click.
    if (EersteEditbareCel(k, r, false)) kol_ = k, rij_ = r;
    ToonWeergaveInEditor();
    emit grensBereikt(vooruit);
    FocusVolgendeControl(this, vooruit);
    bezigMetVerlaten_ = false;
}

void TKolomGrid::PlakTekstInCel(const std::string& tekst) {
    const KolomDefinitie& k = Kolom(kol_);
    for (char c : tekst) {
        // Control characters and 0x7F are skipped. Every other character goes through Typ as if it
        // were typed, and refused characters are dropped without a message.
        if (static_cast<unsigned char>(c) < 0x20 || c == '~' + 1) continue;
        std::string huidig = Opslag(editor_->text());
        if (editor_->hasSelectedText()) {
            // The selection is removed only from the copy used for Typ's check. insert then
            // replaces the selection in the editor itself.
            huidig.erase(static_cast<std::size_t>(editor_->selectionStart()),
                         static_cast<std::size_t>(editor_->selectedText().size()));
        }
        const TypResultaat r = Typ(k, huidig, c);
        if (r.geweigerd) continue;
        if (r.vervangAlles) editor_->clear();
        editor_->insert(Scherm(std::string(1, r.teken)));
    }
}

void TKolomGrid::Undo() {
    TUndoList* undo = lijst_ ? &lijst_->Undo() : nullptr;
    // The latest step can belong to another grid that shares the same list.
    auto* doel = undo && !undo->Leeg()
                     ? const_cast<TKolomGrid*>(static_cast<const TKolomGrid*>(undo->Laatste().grid))
                     : nullptr;
    // With no usable step, the undo falls back to the line edit's own undo after a beep.
    if (!doel || !doel->isVisible() || !doel->isEnabled()) {
        QApplication::beep();
        editor_->undo();
        return;
    }
    // The current cell is committed first. If it is rejected, no step is taken from the list.
    if (VerlaatCel() != 0) return;
    const TUndoInfo info = undo->NeemLaatste();
    std::string tekst = info.tekst;
    const std::size_t eind = tekst.find("\r\n");
    // A step is a block when it holds a tab, or a line break before its end. "12\r\n" is one cell,
    // while "12\t3\r\n" and "1\r\n2\r\n" are blocks.
    if (tekst.find('\t') != std::string::npos ||
        (eind != std::string::npos && eind + 2 < tekst.size())) {
        // A block step (a paste, a row operation) goes back as a block, without a new step.
        if (doel != this) doel->editor_->setFocus(Qt::OtherFocusReason);
        doel->PlakBlok(tekst, info.kolom, info.rij, false);
        return;
    }
    if (tekst.size() >= 2 && tekst.compare(tekst.size() - 2, 2, "\r\n") == 0)
        tekst.resize(tekst.size() - 2);
    if (doel != this) {
        doel->kol_ = info.kolom, doel->rij_ = info.rij;
        doel->editor_->setFocus(Qt::OtherFocusReason);
    } else {
        kol_ = info.kolom, rij_ = info.rij;
    }
    doel->kol_ = info.kolom, doel->rij_ = info.rij;
    doel->LaadEditor();
    doel->heeftUndo_ = false; // the undo itself is not recorded
    doel->editor_->setText(Scherm(tekst));
    // Marked as changed, so the VerlaatCel below runs the full commit and the list receives the
    // restored value. OnthoudUndo then prepares the next step from it.
    doel->celGewijzigd_ = true;
    doel->VerlaatCel();
    doel->OnthoudUndo();
}

// Returns true when the key is used up here, and false to let the line edit handle it. While the
// grid is inactive, every key is swallowed.
bool TKolomGrid::VerwerkToets(QKeyEvent* e) {
    const int toets = e->key();
    // The keypad modifier is masked off, so keypad Enter and arrows act like the main keys.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    if (!actief_) return true;
    if (toets == Qt::Key_Backtab || (toets == Qt::Key_Tab && shift && !ctrl)) {
        Beweeg(false);
        return true;
    }
    if (toets == Qt::Key_Tab && !ctrl) {
        Beweeg(true);
        return true;
    }
    if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
        // Enter moves forward and Shift+Enter moves back, like Tab.
        Beweeg(!shift);
        return true;
    }
    if ((toets == Qt::Key_Up || toets == Qt::Key_Down) && !shift && !alt) {
        // The commit runs even at the top or bottom row, where the cursor then does not move.
        if (VerlaatCel() != 0) return true;
        const int r = rij_ + (toets == Qt::Key_Up ? -1 : 1);
        if (r >= 0 && r < rijen_) {
            rij_ = r;
            LaadEditor();
        }
        return true;
    }
    if ((toets == Qt::Key_Left || toets == Qt::Key_Right) && !shift && !ctrl) {
        const bool links = toets == Qt::Key_Left;
        const bool aanRand = links ? editor_->cursorPosition() == 0
                                   : editor_->cursorPosition() == editor_->text().size();
        // Inside the text, the arrow keys only move the text cursor.
        if (!aanRand) return false;
        int k = kol_, r = rij_;
        bool gevonden;
        // With DoorgaandeCursor, the move wraps over rows like Tab. Otherwise it stays in the row,
        // skipping read-only columns, and does nothing at the row's end.
        if (DoorgaandeCursor) {
            gevonden = ZoekCel(k, r, !links);
        } else {
            do {
                k += links ? -1 : 1;
            } while (k >= 0 && k < KolomCount() && KolomAlleenLezen(k));
            gevonden = k >= 0 && k < KolomCount();
        }
        if (gevonden && VerlaatCel() == 0) {
            kol_ = k, rij_ = r;
            LaadEditor();
        }
        return true;
    }
    // The comma operator makes the key count as handled even when the move is refused.
    if (ctrl && toets == Qt::Key_Home) return GaNaarCel(0, 0), true;
    if (ctrl && toets == Qt::Key_End) return GaNaarCel(KolomCount() - 1, rijen_ - 1), true;
    if (ctrl && toets == Qt::Key_Z) {
        Undo();
        return true;
    }
    if (toets == Qt::Key_Escape) return false; // the form's Esc
    if (VerwerkSneltoets(e)) return true;
    const bool wijzigt = toets == Qt::Key_Backspace || toets == Qt::Key_Delete ||
                         (ctrl && (toets == Qt::Key_X || toets == Qt::Key_V));
    // Keys that change the text are swallowed on a read-only column.
    if (wijzigt && KolomAlleenLezen(kol_)) return true;
    // Ctrl+J fills in the whole year on a period column.
    if (ctrl && toets == Qt::Key_J && KolomType(kol_) == TvalType::valPeriode) {
        LegUndoVast();
        celGewijzigd_ = true;
        editor_->setText(QStringLiteral("01/01-31/12"));
        return true;
    }
    if (ctrl && toets == Qt::Key_V) {
        Plak(QApplication::clipboard()->text());
        return true;
    }
    if (wijzigt) {
        LegUndoVast();
        celGewijzigd_ = true;
        // The undo step is recorded and the cell marked changed. The line edit then performs the
        // deletion, cut or paste itself.
        return false;
    }
    const QString tekst = e->text();
    // Ctrl and Alt combinations, keys without text and control characters go to the line edit.
    if (ctrl || alt || tekst.isEmpty() || tekst.at(0).unicode() < 0x20 ||
        tekst.at(0) == QChar(0x7F))
        return false;
    // A character the stored texts cannot hold is refused here, never stored as "?".
    if (!PastInCp1252(tekst.toStdString())) {
        ToonMelding(kMeldingTekenNietOpslaan, MeldingSoort::Waarschuwing, kOk);
        return true;
    }
    if (KolomAlleenLezen(kol_)) return true;
    if (OperatorOpentRekenmachine(tekst)) return true;
    // Each character is checked against the text with the selection removed, just as insert will
    // replace it.
    for (char c : Opslag(tekst)) {
        std::string huidig = Opslag(editor_->text());
        if (editor_->hasSelectedText()) {
            huidig = Opslag(
                editor_->text().remove(editor_->selectionStart(), editor_->selectedText().size()));
        }
        const TypResultaat r = Typ(Kolom(kol_), huidig, c);
        if (r.geweigerd) {
            // A full cell says so once; a key it drops is never lost without a word.
            if (!volGemeld_ && !Typ(Kolom(kol_), std::string(), c).geweigerd) {
                volGemeld_ = true;
                ToonMelding(kCelVol, MeldingSoort::Waarschuwing, kOk);
            } else {
                QApplication::beep();
            }
            return true;
        }
        LegUndoVast();
        celGewijzigd_ = true;
        if (r.vervangAlles) editor_->clear();
        editor_->insert(Scherm(std::string(1, r.teken)));
    }
    return true;
}

void TKolomGrid::mousePressEvent(QMouseEvent* e) {
    const QModelIndex idx = indexAt(e->position().toPoint());
    if (!actief_) {
        QApplication::beep();
        return;
    }
    if (!idx.isValid()) return;
    // While a cell is being edited, a click elsewhere commits it first and does nothing if the
    // commit is refused.
    if (editor_->hasFocus()) {
        if ((idx.column() != kol_ || idx.row() != rij_) && VerlaatCel() == 0) {
            kol_ = idx.column(), rij_ = idx.row();
            LaadEditor();
        }
        return;
    }
    kol_ = idx.column(), rij_ = idx.row();
    ToonWeergaveInEditor();
    // Focus by mouse makes Betreed load the clicked cell, because geladen_ is false after
    // ToonWeergaveInEditor.
    editor_->setFocus(Qt::MouseFocusReason);
}

void TKolomGrid::contextMenuEvent(QContextMenuEvent* e) {
    const QModelIndex idx = indexAt(viewport()->mapFromGlobal(e->globalPos()));
    if (!actief_) return;
    if (idx.isValid() && (idx.column() != kol_ || idx.row() != rij_)) {
        // The clicked cell becomes current before the menu opens, so the menu acts on it.
        if (editor_->hasFocus() && VerlaatCel() != 0) return;
        kol_ = idx.column(), rij_ = idx.row();
        LaadEditor();
        if (!editor_->hasFocus()) editor_->setFocus(Qt::MouseFocusReason);
    }
    ToonMenu(e->globalPos());
    e->accept();
}

void TKolomGrid::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    // The editor follows its cell when the view is resized or scrolled.
    if (editor_->isVisible()) PlaatsEditor();
}

void TKolomGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (editor_->isVisible()) PlaatsEditor();
}

void TKolomGrid::SetSizeGridGoed() {
    const QFontMetrics fm(font());
    const QFontMetrics fk(horizontalHeader()->font());
    const int lijn = showGrid() ? 1 : 0;
    int breedte = 0;
    for (int i = 0; i < KolomCount(); ++i) {
        const KolomDefinitie& k = Kolom(i);
        QString voorbeeld;
        switch (k.Validatie) {
        case TvalType::val1KarStr:
            voorbeeld = QStringLiteral("W");
            break;
        case TvalType::valJN:
            voorbeeld = QStringLiteral("Nee");
            break;
        case TvalType::valPeriode:
            voorbeeld = QStringLiteral("00/00-00/00");
            break;
        case TvalType::valDatum:
            voorbeeld = QStringLiteral("00-00-00");
            break;
        case TvalType::valDatumEE:
            voorbeeld = QStringLiteral("00/00/0000");
            break;
        case TvalType::valJaarStr:
            voorbeeld = QStringLiteral("-0000");
            break;
        case TvalType::valJaarInt:
            voorbeeld = QStringLiteral("-9999");
            break;
        default:
            // A number column is sized for a minus sign and its digits. For example, 5 characters
            // give "-99999".
            voorbeeld = IsGetalType(k.Validatie) ? QStringLiteral("-") + QString(TekenKars(k), u'9')
                                                 : QString(TekenKars(k), u'x');
        }
        // Each width is the wider of the sample text and the header text plus 8, plus the grid
        // lines, text margins and 4 pixels.
        const int w = std::max(fm.horizontalAdvance(voorbeeld),
                               fk.horizontalAdvance(Scherm(Trim(k.KopRegel))) + 8) +
                      2 * lijn + 2 * kTextMarge + 4;
        setColumnWidth(i, w);
        breedte += w;
    }
    const int hoogte = fm.height() + 6;
    verticalHeader()->setDefaultSectionSize(hoogte);
    verticalHeader()->setMinimumSectionSize(hoogte);
    // Sized from the fonts, not from the headers' size hints: those are not known before the
    // grid is first shown.
    const int rand = 2 * frameWidth();
    int totaalB = breedte + rand;
    int totaalH = hoogte * rijenZichtbaar_ + rand;
    if (!horizontalHeader()->isHidden()) {
        const int kopHoogte = fk.height() + 8;
        horizontalHeader()->setFixedHeight(kopHoogte);
        totaalH += kopHoogte;
    }
    if (!verticalHeader()->isHidden()) {
        int vastB = 0;
        for (int r = 0; r < rijen_; ++r)
            vastB = std::max(vastB,
                             fk.horizontalAdvance(
                                 model_->headerData(r, Qt::Vertical, Qt::DisplayRole).toString()));
        vastB += 2 * kTextMarge + 8;
        verticalHeader()->setFixedWidth(vastB);
        totaalB += vastB;
    }
    // A scroll bar is reserved when not all rows are visible. The grid then takes a fixed size
    // that fits exactly.
    if (rijenZichtbaar_ < rijen_) totaalB += verticalScrollBar()->sizeHint().width();
    setFixedSize(totaalB, totaalH);
    PlaatsEditor();
    AlignCalcLabels();
}

void FocusVolgendeControl(QWidget* van, bool vooruit) {
    // The tab order is set on focus proxies (a grid's editor), so the walk starts there.
    QWidget* start = van->focusProxy() ? van->focusProxy() : van;
    QWidget* w = start;
    for (int i = 0; i < 10000; ++i) {
        w = vooruit ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start) return;
        if (van->isAncestorOf(w) || w->window() != van->window()) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(van->window()))
            continue;
        w->setFocus(vooruit ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

} // namespace vaxito
