#pragma once
// The outputs of a print job and the report that accompanies a submission file. Text and RTF are
// written by the core; PDF is drawn by the painter renderer, which installs itself here, so the
// core (and the submission flow) can ask for PDF bytes without knowing Qt.

#include "model/Aangifte.h"
#include "printing/TAfdruk.h"
#include "settings/Kantoor.h"

#include <filesystem>
#include <functional>
#include <string>

namespace vaxito::afdruk {

// Output kinds (Uitvoer).
enum Uitvoer : int {
    kUitvoerScherm = 0,
    kUitvoerPrinter = 2,
    kUitvoerTekst = 3,
    kUitvoerRtf = 4,
    kUitvoerPdf = 5,
};

// Draws a document as PDF bytes; false with a reason.
using PdfRenderer = std::function<bool(const AfdrukDocument&, std::string& pdf, std::string& fout)>;
void ZetPdfRenderer(PdfRenderer renderer);
// Whether PDF output is possible: a renderer is installed.
bool KanPdfPrinten();

// The document in the bytes of a text, RTF or PDF file.
bool NaarBytes(const AfdrukDocument& document, int uitvoer, std::string& bytes, std::string& fout);
// Writes the bytes privately (0600) and atomically.
bool SchrijfAfdrukBestand(const std::filesystem::path& pad, const std::string& bytes,
                          std::string& fout);

// Report kinds of a submission and the report format of flag 25.
enum VerzendRapport : int {
    kVerzendAangifte = 0,
    kVerzendIcpInvoer = 1,
    kVerzendSuppletie = 2,
};
// The report for a submission: none for format "g", PDF for "p", RTF otherwise. An empty result
// with true means no report is wanted.
bool MaakVerzendRapport(const Aangifte& a, int soort, const std::string& formaat,
                        const Kantoor& kantoor, const AfdrukInstellingen& instellingen,
                        std::string& bytes, std::string& fout);

} // namespace vaxito::afdruk
