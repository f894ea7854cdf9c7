#pragma once
// Small building blocks shared by the declaration pages: column definitions, grids of one row,
// the looks of attention and alarm texts, headings and clickable period labels.

#include "framework/KolomRegels.h"
#include "framework/ui/SchermTekst.h"
#include "pages/AlgemeenPagina.h"

#include <QLabel>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

#include <string>
#include <vector>

class QGridLayout;
class QVBoxLayout;
class QWidget;

namespace vaxito {

class TKolomGrid;
class TCalcLabel;

enum class Look { Normaal, Attentie, Alarm };

KolomDefinitie Kol(TvalType type, const std::string& kop = {}, int maxKars = 0,
                   bool alleenLezen = false);
// A grid with the given columns and rows; named for tests and focus order.
TKolomGrid* MaakGrid(QWidget* ouder, const char* naam, std::vector<KolomDefinitie> kolommen,
                     int rijen = 1, std::vector<std::string> vast = {});
TCalcLabel* MaakRekenLabel(QWidget* ouder, const char* naam, TvalType type = TvalType::valInt);
QLabel* MaakKop(QWidget* ouder, const QString& tekst);
void ZetLook(QLabel* label, Look look, bool vet = false);

// Cells that are not bound to a slot of their own (ICP line fields, supplementary records): the
// page fills them after each refresh and writes them in the grid's exit check.
void ToonTekst(TKolomGrid* grid, int kolom, int rij, const std::string& tekst);
void ToonGetal(TKolomGrid* grid, int kolom, int rij, std::int32_t getal);
// The datum value of an accepted edit-form text of a column.
TransferWaarde CelWaarde(const TKolomGrid* grid, int kolom, const std::string& editVorm);

// Texts of the declaration (Windows-1252) to the screen and back.

// A label that reports clicks: the clickable period captions and overview links.
class KlikLabel : public QLabel {
    Q_OBJECT
public:
    KlikLabel(const QString& tekst, QWidget* ouder = nullptr);
signals:
    void geklikt();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The period choice of the VAT return and ICP pages: "&Periode" with a two-digit grid, the chosen
// period's description and its alarm text, added to v.
struct PeriodeKeuze {
    TKolomGrid* grid;
    QLabel* omschrijving;
    QLabel* melding;
};
PeriodeKeuze MaakPeriodeKeuze(QWidget* ouder, QVBoxLayout* v, const char* gridNaam);
// The clickable period captions, each at the (row, column) plaats gives for its position in the
// list, added to v; a click calls kies with the caption's tag.
std::vector<KlikLabel*> MaakPeriodeLabels(QWidget* ouder, QVBoxLayout* v,
                                          const std::vector<PeriodeLabel>& lijst,
                                          const std::function<std::pair<int, int>(int n)>& plaats,
                                          int rekKolom, const std::function<void(int tag)>& kies);

} // namespace vaxito
