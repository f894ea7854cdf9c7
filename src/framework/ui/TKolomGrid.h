#pragma once
// The typed column grid: a small grid of typed cells behind almost every input field. Each column
// has a value type that decides what may be typed, how the text is checked when the cell is left
// and how it is shown (framework/KolomRegels.h). An in-place editor always sits on the current
// cell while the grid has the focus; Tab and Enter move forwards, Shift+Tab backwards, and past
// the last (first) cell the focus goes to the next (previous) control of the form.
//
// Cells are bound to declaration slots through the form's binding list; a cell left with a valid
// text moves its value into its datum (TVarList::LeesControl), which recalculates the page.

#include "framework/Fouten.h"
#include "framework/GridBlok.h"
#include "framework/KolomMenu.h"
#include "framework/KolomRegels.h"
#include "framework/TVarList.h"

#include <QAbstractTableModel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QMenu;

namespace vaxito {

class TKolomGrid;
class TCalcLabel;
class TVynLijn;

// Grid errors (a value of the wrong kind for a column).
class EGridFout : public EVynFouten {
public:
    using EVynFouten::EVynFouten;
};

// The cell texts of a grid, in display form (Windows-1252).
class TKolomGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TKolomGridModel(TKolomGrid& grid);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::string& Tekst(int kolom, int rij) const;
    const CelTeksten& Teksten() const { return teksten_; }
    void ZetTekst(int kolom, int rij, std::string tekst);
    void Herschik(int kolommen, int rijen);
    void ZetVasteTekst(int rij, std::string tekst);

private:
    TKolomGrid& grid_;
    CelTeksten teksten_;            // [rij][kolom]
    std::vector<std::string> vast_; // the fixed column, per row
};

// The in-place editor: every key goes through the grid first.
class TVynInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TVynInplaceEdit(TKolomGrid& grid);

protected:
    bool event(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TKolomGrid& grid_;
};

class TKolomGrid : public QTableView, public KoppelDoel {
    Q_OBJECT
public:
    explicit TKolomGrid(QWidget* parent = nullptr);
    // The editor goes first, while the grid is still whole: a focused editor reports leaving
    // its cell to the grid as it loses the focus.
    ~TKolomGrid() override;

    // Columns and rows.
    void ZetKolommen(std::vector<KolomDefinitie> kolommen);
    void ZetRijen(int rijen, int rijenZichtbaar = 0);
    int KolomCount() const { return static_cast<int>(kolommen_.size()); }
    int RijCount() const { return rijen_; }
    const KolomDefinitie& Kolom(int kolom) const {
        return kolommen_.at(static_cast<std::size_t>(kolom));
    }
    TvalType KolomType(int kolom) const { return Kolom(kolom).Validatie; }
    // A fixed column in front of the data columns (row captions); empty texts hide it.
    void ZetVasteKolom(std::vector<std::string> teksten);

    void ZetKolomAlleenLezen(int kolom, bool alleenLezen);
    void ZetToonNul(int kolom, bool toonNul);
    // Every column read-only, or back to each column's own setting; ignored with
    // negeerAlleenLezen.
    void ZetGridAlleenLezen(bool alleenLezen);
    bool GridAlleenLezen() const { return gridAlleenLezen_; }
    bool negeerAlleenLezen = false;
    bool KolomAlleenLezen(int kolom) const;

    // Whether the grid takes input; switched off, the editor goes and the focus moves on.
    void ZetActief(bool actief);
    bool Actief() const { return actief_; }

    // Binding (the form registers cells through its KoppelCel).
    void Bind(TVarList* lijst, int kolom, int rij, int nummer);
    void Ontkoppel();
    // The binding list is going away: no more reads or undo through it.
    void LaatLijstLos();
    int CelNummer(int kolom, int rij) const;

    // The current cell and its editor.
    int Kol() const { return kol_; }
    int Rij() const { return rij_; }
    QLineEdit* Editor() const { return editor_; }
    const std::string& CelTekst(int kolom, int rij) const { return model_->Tekst(kolom, rij); }
    // Focuses a cell (after committing the current one).
    bool GaNaarCel(int kolom, int rij);
    // Back to the first editable cell, without taking the focus.
    void ZetOpEersteCel();
    // Commits the current cell; 0 when accepted, else the failure code (the message is shown
    // and the focus stays on the cell).
    int VerlaatCel();
    // Sizes columns and the grid from the column types and the font.
    void SetSizeGridGoed();
    // Undo of the last recorded change (of any grid of the form).
    void Undo();

    // Typing replaces the whole text of a cell just entered.
    void ZetOverwriteMode(bool aan) { overwrite_ = aan; }
    // The preference "Selecteer inhoud veld bij binnenkomst": grids made from now on start in
    // that mode (the main window sets it on the grids it has).
    static void ZetStandaardOverwrite(bool aan);
    bool OverwriteMode() const { return overwrite_; }
    // Left and Right move across the edges of a row.
    bool DoorgaandeCursor = false;
    void ZetKopRegel(int kolom, std::string tekst);
    const CelTeksten& Teksten() const { return model_->Teksten(); }

    // Pastes a text as Ctrl+V does: a text with tabs or line ends as a block of cells (one undo
    // step, one recomputation, nothing written when a cell fails), else into the editor.
    void Plak(const QString& tekst);
    // Pastes a block at kolom, rij; false when a cell failed (its message is shown).
    bool PlakBlok(const std::string& blok, int kolom, int rij, bool metUndo = true);
    // The right-click menu of the current cell (the caller owns it), and the menu's actions.
    QMenu* MaakMenu();
    void VoerUit(MenuActie actie);

    // The calculator is built elsewhere and opened through this hook. Without it the menu has no
    // calculator and the operator keys are typed as usual.
    struct RekenmachineVerzoek {
        QWidget* ouder = nullptr;
        std::string start; // the cell's text in edit form
        char operatie = 0; // '+', '-', '*', '/' or 0
        int helpContext = 102;
        std::function<void(const std::string&)> plak; // its "Plak" result; empty when unbound
    };
    static void ZetRekenmachineOpener(std::function<void(const RekenmachineVerzoek&)> opener);
    static bool HeeftRekenmachine();
    static void OpenRekenmachine(const RekenmachineVerzoek& verzoek);
    // The country lists of the country chooser (code, name), by kind (1: the short list, 0: all
    // countries). Without them the country chooser is not offered.
    using Land = std::pair<std::string, std::string>;
    static void ZetLandenLijst(std::function<std::vector<Land>(int soort)> lijst);
    static bool HeeftLanden();
    int landenSoort = 1;

    // Labels and lines under the columns: they take the column's type, font and place.
    void KoppelLabel(TCalcLabel* label, int kolom);
    void KoppelLijn(TVynLijn* lijn, int kolom);
    void AlignCalcLabels();

    // Called with the edit-form text of a valid cell; answer false to refuse it.
    std::function<bool(int kolom, int rij, const std::string& tekst)> OnExitField;

    // KoppelDoel
    void ZetWaarde(int kolom, int rij, const TransferWaarde& w) override;
    bool LeesWaarde(int kolom, int rij, TransferWaarde& w) const override;
    bool KanFocus() const override;
    bool MeldtRekenfoutZelf() const override { return true; }

    static QColor ReadOnlyColor() { return QColor(0xF6, 0xF6, 0xF6); }
    static QColor FixedColor() { return QColor(0xE0, 0xE0, 0xE0); }
    static constexpr int kTextMarge = 2;

signals:
    // The focus leaves the grid past its last (vooruit) or first cell.
    void grensBereikt(bool vooruit);
    // The grid received the focus (request of a bound control to the form).
    void betreden();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class TVynInplaceEdit;
    friend class TKolomGridModel;

    bool VerwerkToets(QKeyEvent* k); // true when consumed
    void Betreed(Qt::FocusReason reden);
    void Verlaten(QWidget* naar);
    bool Beweeg(bool vooruit);
    bool ZoekCel(int& kolom, int& rij, bool vooruit) const;
    bool EersteEditbareCel(int& kolom, int& rij, bool laatste) const;
    void LaadEditor();
    void ToonWeergaveInEditor();
    void PlaatsEditor();
    void OnthoudUndo();
    void LegUndoVast();
    void PlakTekstInCel(const std::string& tekst);
    void VerlaatNaarControl(bool vooruit);
    void ToonMenu(const QPoint& globaal);
    bool VerwerkSneltoets(QKeyEvent* e);
    bool OperatorOpentRekenmachine(const QString& tekst);
    bool MagCelWijzigen() const;
    void ZetCelEnBevestig(const std::string& editTekst);
    void BlokDialoog();
    void TerugNaDialoog();
    void RekenmachineResultaat(const std::string& tekst);
    void PlakInEditor(const std::string& tekst);
    bool Schrijfbaar() const;

    bool overwrite_ = false;
    std::vector<std::pair<QPointer<TCalcLabel>, int>> labels_;
    std::vector<std::pair<QPointer<TVynLijn>, int>> lijnen_;

    TKolomGridModel* model_;
    TVynInplaceEdit* editor_;
    std::vector<KolomDefinitie> kolommen_;
    std::vector<bool> eigenAlleenLezen_;
    int rijen_ = 1;
    int rijenZichtbaar_ = 1;
    int kol_ = 0;
    int rij_ = 0;
    bool actief_ = true;
    bool gridAlleenLezen_ = false;
    bool bezigMetVerlaten_ = false;
    bool bezigMetControle_ = false;
    bool celGewijzigd_ = false; // the user changed the cell since it was entered
    bool geladen_ = false;      // the editor holds the current cell in edit form
    bool volGemeld_ = false;    // a key was refused by a full cell since it was entered
    TVarList* lijst_ = nullptr;
    std::map<std::pair<int, int>, int> nummers_;
    bool heeftUndo_ = false;
    TUndoInfo pendingUndo_;
};

// Moves the focus from a control to the next (previous) focusable control of its window.
void FocusVolgendeControl(QWidget* van, bool vooruit);

} // namespace vaxito
