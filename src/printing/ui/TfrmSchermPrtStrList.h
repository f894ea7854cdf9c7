#pragma once
// The screen preview "Afdrukvoorbeeld op het scherm": the composed pages of a print job drawn one
// at a time by the painter renderer (so what it shows is what the printer and the PDF get), with
// paging, zoom, and printing or saving the current document as PDF.

#include "printing/TAfdruk.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QScrollArea;

namespace vaxito::afdruk {

class TfrmSchermPrtStrList : public QDialog {
    Q_OBJECT
public:
    // map: the folder proposed when the document is saved as PDF.
    TfrmSchermPrtStrList(AfdrukDocument document, QWidget* ouder = nullptr, std::string map = {});

    int HuidigePagina() const { return pagina_ + 1; }
    int LaatstePagina() const { return static_cast<int>(document_.paginas.size()); }
    int HuidigDocument() const;
    int Zoom() const { return zoom_; }

    // Zoom steps: larger multiplies by 1.1, smaller by 0.9, the fraction cut off; a step that
    // would not change the percentage is taken once more.
    static int ZoomStap(int procent, bool groter);

    QLabel* huidigePagina = nullptr;
    QLabel* laatstePagina = nullptr;
    QLabel* huidigDocument = nullptr;
    QLabel* laatsteDocument = nullptr;
    QPushButton* vorige = nullptr;
    QPushButton* volgende = nullptr;
    QPushButton* vorigDoc = nullptr;
    QPushButton* volgendDoc = nullptr;
    QPushButton* afdrukken = nullptr;
    QPushButton* pdf = nullptr;
    QScrollArea* scroll = nullptr;
    QLabel* blad = nullptr;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void Toon(int pagina, bool onderaan = false);
    void ZetZoom(int procent);
    void NaarDocument(bool volgend);
    void Afdrukken();
    void NaarPdf();
    bool Schuif(int stappen); // vertical; true when the position changed
    void ZetBezig(bool bezig);

    AfdrukDocument document_;
    std::string map_;
    int pagina_ = 0;
    int zoom_ = 100;
    bool bezig_ = false;
    bool stopGevraagd_ = false;
    bool enkelDocument_ = true;
};

// Shows the preview of a document modally; an empty job shows "Er zijn geen gegevens om te
// tonen" instead and no window.
void ToonAfdrukvoorbeeld(AfdrukDocument document, QWidget* ouder, std::string map = {});

} // namespace vaxito::afdruk
