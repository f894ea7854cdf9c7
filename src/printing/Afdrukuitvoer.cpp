/*
 * Turns a finished print document into the bytes of a text, RTF or PDF file, and writes such bytes
 * to disk. PDF goes through a renderer kept in a function-local static that ZetPdfRenderer fills.
 * Until a renderer is installed, KanPdfPrinten answers false and NaarBytes refuses PDF with a
 * reason. MaakVerzendRapport builds a submission's report in a fresh TAfdruk and passes the
 * document it takes to NaarBytes.
 */
#include "printing/Afdrukuitvoer.h"

#include "foundation/AtomischBestand.h"
#include "foundation/Teksten.h"
#include "printing/Rapporten.h"
#include "printing/TWinRtf.h"
#include "printing/TekstUitvoer.h"

#include <fcntl.h>
#include <unistd.h>

namespace vaxito::afdruk {
namespace {

// The static is built on the first call, so installing the renderer and asking for it work in
// either order.
PdfRenderer& Renderer() {
    static PdfRenderer renderer;
    return renderer;
}

} // namespace

void ZetPdfRenderer(PdfRenderer renderer) {
    Renderer() = std::move(renderer);
}

bool KanPdfPrinten() {
    // An empty std::function converts to false, so this is true only once a non-empty renderer is
    // installed.
    return static_cast<bool>(Renderer());
}

bool NaarBytes(const AfdrukDocument& document, int uitvoer, std::string& bytes, std::string& fout) {
    switch (uitvoer) {
    case kUitvoerTekst:
        bytes = NaarTekst(document);
        return true;
    case kUitvoerRtf:
        bytes = TWinRtf::Schrijf(document);
        return true;
    case kUitvoerPdf:
        if (!KanPdfPrinten()) {
            fout = "Er is geen PDF-uitvoer beschikbaar.";
            return false;
        }
        return Renderer()(document, bytes, fout);
    // Screen and printer output have no file bytes, so they end here with an error, like unknown
    // values.
    default:
        fout = "Onbekende uitvoer " + std::to_string(uitvoer);
        return false;
    }
}

bool SchrijfAfdrukBestand(const std::filesystem::path& pad, const std::string& bytes,
                          std::string& fout) {
    // A new print file is private: it is created 0600 first, and the atomic replacement keeps
    // the mode of the file it replaces.
    const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // O_EXCL makes the open fail on an existing file, so nieuw is true only when this call created
    // the file.
    const bool nieuw = fd >= 0;
    if (nieuw) ::close(fd);
    if (SchrijfAtomisch(pad, bytes, fout)) return true;
    // Only a file this call created is removed; an existing file is left as it was.
    if (nieuw) ::unlink(pad.c_str());
    return false;
}

bool MaakVerzendRapport(const Aangifte& a, int soort, const std::string& formaat,
                        const Kantoor& kantoor, const AfdrukInstellingen& instellingen,
                        std::string& bytes, std::string& fout) {
    bytes.clear();
    // Format "g" answers true with empty bytes, meaning no report.
    if (GelijkTekst(formaat, "g")) return true;
    const AfdrukOpties opties = OptiesUitAangifte(a);
    TAfdruk uit(instellingen);
    // Any kind other than the two named, including kVerzendSuppletie, builds the suppletie
    // calculation.
    if (soort == kVerzendAangifte)
        BouwRapport(uit, a, kRapportAangifte, opties, kantoor);
    else if (soort == kVerzendIcpInvoer)
        BouwRapport(uit, a, kRapportIcpInvoer, opties, kantoor);
    else
        BouwSuppletieBerekening(uit, a, opties, kantoor);
    // Every format other than "p", an empty one included, gives RTF.
    return NaarBytes(uit.Neem(), GelijkTekst(formaat, "p") ? kUitvoerPdf : kUitvoerRtf, bytes,
                     fout);
}

} // namespace vaxito::afdruk
