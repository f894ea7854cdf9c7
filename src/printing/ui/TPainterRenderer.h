#pragma once
// The painter renderer: one drawing of the composed pages for the screen preview, the printer
// and PDF, so the preview shows what is printed. Pages are laid out in points from the print
// layer's character columns and lines; Liberation Sans, Mono and Serif stand in for Arial,
// Courier New and Times New Roman, with the same metrics.

#include "printing/TAfdruk.h"

#include <QImage>
#include <QString>

#include <string>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace vaxito::afdruk {

class TPainterRenderer {
public:
    explicit TPainterRenderer(const AfdrukDocument& document) : document_(document) {}

    int AantalPaginas() const { return static_cast<int>(document_.paginas.size()); }
    // Draws page index (from 0) with the painter's device at `punt` device units per point.
    void TekenPagina(QPainter& p, int index, double punt) const;
    // The page as an image at `zoom` (1.0 = actual size on a 96 dpi screen), for the preview.
    QImage Afbeelding(int index, double zoom) const;
    // Every page on a PDF writer or printer, each page in its own orientation.
    bool Teken(QPagedPaintDevice& apparaat, QPainter& p, QString& fout) const;
    bool NaarPrinter(QPrinter& printer, QString& fout) const;
    bool NaarPdf(std::string& pdf, QString& fout) const;

    // The installed family that stands in for a typeface name of the settings.
    static QString Familie(const std::string& lettertype);

private:
    const AfdrukDocument& document_;
};

// PDF bytes of a document in memory (what the submission flow stores beside the instance).
bool PdfBytes(const AfdrukDocument& document, std::string& pdf, std::string& fout);
// Makes PDF output available to the core (KanPdfPrinten, MaakVerzendRapport).
void InstalleerPdfRenderer();
// A QGuiApplication for drawing text when the process has none yet: on Qt's offscreen platform,
// so it works without a display.
void ZorgVoorGuiApplicatie();

} // namespace vaxito::afdruk
