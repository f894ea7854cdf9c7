/*
 * Turns a composed document into one plain-text string. Each page contributes its header lines,
 * with the page number filled in, and then its body lines, each flattened to plain text and
 * trimmed on the right. The Cp1252 result is converted to UTF-8 once at the end.
 */
#include "printing/TekstUitvoer.h"

#include "foundation/Cp1252.h"
#include "foundation/Teksten.h"
#include "printing/Afdrukregel.h"

namespace vaxito::afdruk {

std::string NaarTekst(const AfdrukDocument& document) {
    std::string uit;
    bool eerste = true;
    for (const auto& p : document.paginas) {
        // The form feed goes only between pages, never before the first page or after the last
        // one.
        if (!eerste) uit += "\f";
        eerste = false;
        auto regel = [&](const std::string& r) {
            // Composed lines that are themselves form feeds are dropped, because the page loop
            // already places the breaks.
            if (OntleedRegel(r).formFeed) return;
            uit += TrimRechts(PlatteTekst(r));
            uit += "\n";
        };
        for (const auto& k : p.kop) regel(MetPaginanummer(k, p.paginanummer));
        for (const auto& r : p.regels) regel(r);
    }
    return Cp1252NaarUtf8(uit);
}

} // namespace vaxito::afdruk
