#include "printing/TWinRtf.h"

#include "foundation/Teksten.h"
#include "printing/Afdrukregel.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace vaxito::afdruk {
namespace {

constexpr int kPapierBreedteTw = 11909;
constexpr int kPapierHoogteTw = 16834;
const std::string kPaginaVeld =
    "{\\field{\\*\\fldinst {\\cgrid0  PAGE }}{\\fldrslt {\\lang1024\\cgrid0 1}}}";

int KolomTw(int grootte) {
    return grootte * 12; // 0.6 of the size in points, 20 twips a point
}
int RegelTw(int grootte) {
    return grootte * 24; // 1.2 of the size
}

std::string StijlVoorvoegsel(const Veld& v, const AfdrukInstellingen& inst, int grootte) {
    std::string p;
    auto stijl = [&](const StijlInstelling& s) {
        p += "\\fs" + std::to_string(2 * s.grootte);
        if (s.vet) p += "\\b";
        if (s.cursief) p += "\\i";
        if (s.onderstreept) p += "\\ul";
    };
    switch (v.stijl) {
    case Stijl::GrootVet:
        p += "\\fs" + std::to_string(2 * inst.subKop.grootte + 4) + "\\b";
        break;
    case Stijl::Kop1:
        stijl(inst.kop1);
        break;
    case Stijl::Kop2:
        stijl(inst.kop2);
        break;
    case Stijl::SubKop:
        stijl(inst.subKop);
        break;
    case Stijl::PaginaKop:
        stijl(inst.paginaKop);
        break;
    case Stijl::Standaard:
        if (grootte != inst.standaardGrootte) p += "\\fs" + std::to_string(2 * grootte);
        break;
    }
    if (v.vet) p += "\\b";
    if (v.cursief) p += "\\i";
    return p.empty() ? p : p + " ";
}

std::string Streepjes(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\\endash ";
    return s;
}

// A filler field: hyphens become en dashes, "~" rules follow LijnSoort.
std::string Vuller(const Veld& v, const AfdrukInstellingen& inst, int grootte) {
    const int n = v.Breedte() - 1;
    const std::string fs = "\\fs" + std::to_string(2 * grootte);
    if (v.tekst.find('~') != std::string::npos) {
        if (inst.lijnSoort == 0) return {};
        if (inst.lijnSoort == 1) return "{\\ul\\f3" + fs + " " + Streepjes(n) + "  \\f3\\ulnone}";
        return "{\\f3" + fs + " " + Streepjes(n) + "}";
    }
    if (v.tekst.find('-') != std::string::npos) return "{\\f3" + fs + " " + Streepjes(n) + "}";
    return "{" + TWinRtf::Escape(v.tekst) + "}";
}

// The text of a header field: "###" becomes the page number field.
std::string MetVeld(std::string_view tekst) {
    std::string uit;
    std::size_t van = 0;
    for (std::size_t p = tekst.find("###"); p != std::string_view::npos;
         p = tekst.find("###", van)) {
        uit += TWinRtf::Escape(tekst.substr(van, p - van)) + kPaginaVeld;
        van = p + 3;
    }
    return uit + TWinRtf::Escape(tekst.substr(van));
}

std::string ParagraafIntern(std::string_view regel, const AfdrukInstellingen& inst, int grootte,
                            bool kop) {
    const OntledenRegel r = OntleedRegel(regel);
    const std::string sl = "\\sl-" + std::to_string(RegelTw(grootte)) + "\\slmult0";
    if (r.lageRegel) {
        const int klein = 2 * 2 * grootte / 3;
        return "{\\pard\\sl-" + std::to_string(RegelTw(grootte) * 2 / 3) + "\\slmult0\\fs" +
               std::to_string(klein) + "  \\par}";
    }
    if (r.dunneLijn) return "{\\pard\\brdrb\\brdrs\\brdrw15\\brsp20\\par}";
    for (const auto& v : r.velden)
        if (v.uitlijning == Uitlijning::Vuller &&
            v.tekst.find(std::string(25, '=')) != std::string::npos)
            return "{\\pard\\brdrb\\brdrth\\brdrw30\\brsp20\\par}";

    const int kolom = KolomTw(grootte);
    std::map<int, std::string> tabs; // position -> kind
    std::string tekst;
    bool eerste = true;
    for (const auto& v : r.velden) {
        std::string inhoud;
        int positie = v.kolom * kolom;
        std::string soort = "\\tx";
        if (v.uitlijning == Uitlijning::Vuller) {
            inhoud = Vuller(v, inst, grootte);
        } else {
            std::string t = v.uitlijning == Uitlijning::Links    ? TrimRechts(v.tekst)
                            : v.uitlijning == Uitlijning::Rechts ? TrimLinks(v.tekst)
                                                                 : Trim(v.tekst);
            if (t.empty()) continue;
            if (v.uitlijning == Uitlijning::Links) {
                // Leading blanks move the tab stop instead, so a left field never shares a
                // stop with the right edge of the field before it.
                const std::size_t spaties = t.find_first_not_of(' ');
                positie = (v.kolom + static_cast<int>(spaties)) * kolom;
                t.erase(0, spaties);
            }
            if (v.uitlijning == Uitlijning::Rechts) {
                positie = (v.kolom + v.Breedte()) * kolom;
                soort = "\\tqr\\tx";
            } else if (v.uitlijning == Uitlijning::Midden) {
                positie = v.kolom * kolom + v.Breedte() * kolom / 2;
                soort = "\\tqc\\tx";
            }
            const std::string voor = StijlVoorvoegsel(v, inst, grootte);
            const std::string body = kop ? MetVeld(t) : TWinRtf::Escape(t);
            inhoud = voor.empty() ? body : "{" + voor + body + "}";
        }
        if (inhoud.empty()) continue;
        const bool metTab = !(eerste && positie == 0 && soort == "\\tx");
        if (metTab) {
            tabs[positie] = soort;
            tekst += "\\tab ";
        }
        tekst += inhoud;
        eerste = false;
    }
    std::string definities;
    for (const auto& [positie, soort] : tabs) definities += soort + std::to_string(positie);
    return "{\\pard" + sl + definities + " " + tekst + "\\par}";
}

// Page size and margins of a page's orientation, in document (\paperw, \margl...) or section
// (\pgwsxn, \marglsxn...) form. The header stands at the top margin and pushes the body below
// it, as the print layer counts header lines among the lines of a page; half a line of the bottom
// margin is left free so a full page never runs onto the next.
std::string PaginaOpmaak(const AfdrukPagina& p, const AfdrukInstellingen& inst, bool sectie) {
    const int kolom = KolomTw(p.grootte), regel = RegelTw(p.grootte);
    const int links = p.linkerMarge * kolom;
    const int boven = inst.bovenMarge * regel;
    const int onder = std::max(0, inst.onderMarge * regel - regel / 2);
    const int breed = p.liggend ? kPapierHoogteTw : kPapierBreedteTw;
    const int hoog = p.liggend ? kPapierBreedteTw : kPapierHoogteTw;
    std::string s;
    if (sectie)
        s = std::string(p.liggend ? "\\lndscpsxn" : "") + "\\pgwsxn" + std::to_string(breed) +
            "\\pghsxn" + std::to_string(hoog) + "\\marglsxn" + std::to_string(links) +
            "\\margrsxn" + std::to_string(std::min(links, 1800)) + "\\margtsxn" +
            std::to_string(boven) + "\\margbsxn" + std::to_string(onder);
    else
        s = "\\paperw" + std::to_string(breed) + "\\paperh" + std::to_string(hoog) +
            (p.liggend ? "\\landscape" : "") + "\\margl" + std::to_string(links) + "\\margr" +
            std::to_string(std::min(links, 1800)) + "\\margt" + std::to_string(boven) + "\\margb" +
            std::to_string(onder);
    return s + "\\headery" + std::to_string(boven);
}

std::string KopGroep(const char* soort, const std::vector<std::string>& regels,
                     const AfdrukInstellingen& inst, int grootte) {
    const StijlInstelling& k = inst.paginaKop;
    std::string s = std::string("{\\") + soort + "\\f0\\fs" + std::to_string(2 * k.grootte);
    if (k.vet) s += "\\b";
    if (k.cursief) s += "\\i";
    if (k.onderstreept) s += "\\ul";
    s += " ";
    for (const auto& r : regels) s += ParagraafIntern(r, inst, grootte, true);
    return s + "}";
}

// The end of a report's section: its page header, given after its text. Pages after the first
// carry the header of the report's last page; a first page with another header (none, mostly)
// is set apart with \titlepg. A later section names every header it uses, because a section
// inherits the headers of the one before.
std::string SectieEinde(const std::vector<const AfdrukPagina*>& paginas,
                        const AfdrukInstellingen& inst, bool eersteSectie) {
    const AfdrukPagina& eerste = *paginas.front();
    const AfdrukPagina& laatste = *paginas.back();
    std::string s;
    if (paginas.size() > 1 && eerste.kop != laatste.kop) {
        s += "\\titlepg";
        if (!eerste.kop.empty() || !eersteSectie)
            s += KopGroep("headerf", eerste.kop, inst, eerste.grootte);
    }
    return s + KopGroep("header", laatste.kop, inst, laatste.grootte) + "\n";
}

} // namespace

std::string TWinRtf::Escape(std::string_view tekst) {
    std::string uit;
    for (char c : tekst) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            uit += '\\';
            uit += c;
        } else if (u >= 128) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\'%02x", u);
            uit += buf;
        } else if (u >= 32) {
            uit += c;
        }
    }
    return uit;
}

std::string TWinRtf::Paragraaf(std::string_view regel, const AfdrukInstellingen& inst,
                               int grootte) {
    return ParagraafIntern(regel, inst, grootte, false);
}

std::string TWinRtf::Schrijf(const AfdrukDocument& document) {
    const AfdrukInstellingen& inst = document.instellingen;
    std::string uit = "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\ " +
                      Escape(inst.lettertype) + ";}{\\f1\\fswiss MS Sans Serif;}";
    uit += "{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\froman\\fcharset0\\fprq2 Times New "
           "Roman;}}";
    uit +=
        "{\\colortbl;\\red0\\green0\\blue0;\\red240\\green240\\blue240;\\red224\\green224\\blue224;"
        "\\red192\\green192\\blue192;}\n";
    AfdrukPagina standaard;
    standaard.linkerMarge = inst.linkerMarge;
    standaard.grootte = inst.standaardGrootte;
    const AfdrukPagina& eerste = document.paginas.empty() ? standaard : document.paginas.front();
    // The standard size of the first page's orientation: 8 points on landscape pages.
    uit += PaginaOpmaak(eerste, inst, false) + "\\deflang1033\\pard\\plain\\f0\\fs" +
           std::to_string(2 * eerste.grootte) + "\n";

    // One section per report (print job): its pages follow each other with \page.
    std::vector<const AfdrukPagina*> rapport;
    bool eersteSectie = true;
    auto sluitRapport = [&] {
        if (rapport.empty()) return;
        uit += SectieEinde(rapport, inst, eersteSectie);
        eersteSectie = false;
        rapport.clear();
    };
    for (const auto& p : document.paginas) {
        if (!rapport.empty() && rapport.back()->document != p.document) {
            sluitRapport();
            uit += "\\sect\\sectd" + PaginaOpmaak(p, inst, true) + "\\pgnrestart\\pgnstarts1\n";
        } else if (!rapport.empty()) {
            uit += "\\page\n";
        }
        rapport.push_back(&p);
        for (const auto& r : p.regels) {
            if (OntleedRegel(r).formFeed) continue;
            uit += ParagraafIntern(r, inst, p.grootte, false) + "\n";
        }
    }
    sluitRapport();
    uit += "}";
    return uit;
}

} // namespace vaxito::afdruk
