#pragma once
// What the print windows share: asking for the file to write, the question before an existing
// file is replaced, and drawing a document on a printer or PDF writer page by page, so the
// window stays responsive and the job can be stopped between pages.

#include "printing/TAfdruk.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QWidget;

namespace vaxito::afdruk {

// A save dialog (Qt's own, so tests can drive it by keys) with the proposed file; the chosen
// path (with the extension added when missing), or nothing when cancelled.
std::optional<std::string> VraagBestand(QWidget* ouder, const QString& titel, const QString& filter,
                                        const std::string& voorstel, const QString& extensie);

// Writes a text, RTF or PDF file of the document: asks before an existing file is replaced and
// reports what fails. true when the file was written.
bool SchrijfUitvoer(const AfdrukDocument& document, int uitvoer, const std::string& pad);

// Draws the pages one by one; tussendoor runs after each page with the number of pages done and
// answers false to stop. gestopt tells whether the job was stopped. false with the reason when
// the device fails.
bool TekenInStappen(const AfdrukDocument& document, QPagedPaintDevice& apparaat,
                    const std::function<bool(int klaar, int totaal)>& tussendoor, QString& fout,
                    bool& gestopt);

// "Afdrukken": asks for a printer in the system's print dialog and prints the pages on it one by
// one. bezig(true) and bezig(false) bracket the job; between pages events are handled and stoppen
// is asked, so a stop button is heard. A failing printer is reported.
void DrukAfOpPrinter(const AfdrukDocument& document, const QString& naam, QWidget* ouder,
                     const std::function<void(bool)>& bezig, const std::function<bool()>& stoppen);

// The pages of one print job (document number) of a composed document.
AfdrukDocument Deel(const AfdrukDocument& document, int documentNummer);

// A plain list as a document: a line "~~~" starts a new page and "###" becomes the page number;
// the typeface and size are the list's own. Each line is cut at the start columns `kolommen` into
// fields where the text is padded, so its columns line up also in a proportional typeface. A wide
// list goes on landscape pages.
AfdrukDocument LijstDocument(const std::vector<std::string>& regels, const std::string& lettertype,
                             int grootte, const std::vector<int>& kolommen = {},
                             bool liggend = false);

} // namespace vaxito::afdruk
