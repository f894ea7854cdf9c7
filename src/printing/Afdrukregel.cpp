/*
 * Parses one print line with embedded control codes into positioned text fields, each carrying its
 * start column, alignment, style, bold/italic/underline and frame. It also builds such lines.
 * Bytes 32 and up are text that advances the column, and lower bytes are codes that change the
 * state for the following text. The builder functions wrap text in the alignment and field codes
 * that `OntleedRegel` reads back, so each builder's output parses into one explicit field.
 */
#include "printing/Afdrukregel.h"

#include <algorithm>
#include <optional>

namespace vaxito::afdruk {

int OntledenRegel::Breedte() const {
    int b = 0;
    // The line's width is the furthest end column of any field, not the field count or text
    // length.
    for (const auto& v : velden) b = std::max(b, v.kolom + v.Breedte());
    return b;
}

OntledenRegel OntleedRegel(std::string_view regel) {
    OntledenRegel uit;
    // A lone form-feed byte and the exact low-line marker are whole-line commands and carry no
    // fields.
    if (regel.size() == 1 && regel[0] == kFormFeed) {
        uit.formFeed = true;
        return uit;
    }
    if (regel == kLageRegel) {
        uit.lageRegel = true;
        return uit;
    }
    // A run of 43 dashes anywhere sets `dunneLijn`, but the text is still parsed into fields as
    // usual.
    uit.dunneLijn = regel.find(std::string(43, '-')) != std::string_view::npos;

    int kolom = 0;
    Stijl stijl = Stijl::Standaard;
    bool vet = false, cursief = false, onderstreept = false, kader = false;
    Uitlijning volgende = Uitlijning::Links;
    bool inVeld = false; // between codes 14 and 15
    std::optional<Veld> huidig;

    // Empty fields are dropped, so codes in a row or a field opened and closed at once leave
    // nothing behind.
    auto sluit = [&] {
        if (huidig && !huidig->tekst.empty()) uit.velden.push_back(std::move(*huidig));
        huidig.reset();
    };
    auto open = [&](Uitlijning u) {
        // A field takes the column and style in force when it opens; style changes inside an
        // explicit field do not split it.
        huidig = Veld{kolom, {}, u, stijl, vet, cursief, onderstreept, kader};
    };
    // A style or frame code outside an explicit field ends the running text field, so the text
    // after it gets the new style.
    auto wissel = [&] {
        if (!inVeld) sluit();
    };

    for (char c : regel) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 32) {
            if (!huidig) open(Uitlijning::Links);
            // An underscore counts as one blank column and ends the field. For example, "ab_cd"
            // gives "ab " at column 0 and "cd" at column 3.
            if (c == '_') {
                huidig->tekst += ' ';
                ++kolom;
                sluit();
                continue;
            }
            huidig->tekst += c;
            ++kolom;
            continue;
        }
        switch (c) {
        case kVeldBegin:
            sluit();
            inVeld = true;
            // The alignment set by an alignment code applies only to this explicit field, and the
            // next one defaults to left again.
            open(volgende);
            volgende = Uitlijning::Links;
            break;
        case kVeldEinde:
            sluit();
            inVeld = false;
            break;
        case kLinks:
            wissel();
            volgende = Uitlijning::Links;
            break;
        case kMidden:
            wissel();
            volgende = Uitlijning::Midden;
            break;
        case kRechts:
            wissel();
            volgende = Uitlijning::Rechts;
            break;
        case kVuller:
            wissel();
            volgende = Uitlijning::Vuller;
            break;
        case kKaderAan:
        case kKaderUit:
            wissel();
            kader = c == kKaderAan;
            break;
        case kGrootVet:
        case kKop2:
        case kStandaard:
        case kKop1:
        case kSubKop:
        case kPaginaKop:
            wissel();
            stijl = c == kGrootVet    ? Stijl::GrootVet
                    : c == kKop2      ? Stijl::Kop2
                    : c == kKop1      ? Stijl::Kop1
                    : c == kSubKop    ? Stijl::SubKop
                    : c == kPaginaKop ? Stijl::PaginaKop
                                      : Stijl::Standaard;
            // Only the standard-style code also clears bold, italic and underline; the heading
            // codes keep them.
            if (c == kStandaard) vet = cursief = onderstreept = false;
            break;
        case kCursiefAan:
        case kCursiefUit:
            wissel();
            cursief = c == kCursiefAan;
            break;
        case kVetAan:
        case kVetUit:
            wissel();
            vet = c == kVetAan;
            break;
        case kOnderstreeptAan:
        case kOnderstreeptUit:
            wissel();
            onderstreept = c == kOnderstreeptAan;
            break;
        default:
            break; // other control codes have no meaning in a line
        }
    }
    // Closes the last open field, which a line without a field-end code would otherwise lose.
    sluit();
    return uit;
}

std::string PlatteTekst(std::string_view regel) {
    std::string uit;
    for (char c : regel) {
        if (static_cast<unsigned char>(c) < 32) continue;
        // Codes are dropped and underscores become blanks, matching how `OntleedRegel` counts
        // columns.
        uit += c == '_' ? ' ' : c;
    }
    return uit;
}

std::string LinksVeld(std::string_view tekst, int breedte) {
    // The text is cut and padded to exactly the given width; a negative width gives an empty
    // field.
    std::string t(tekst.substr(0, static_cast<std::size_t>(std::max(0, breedte))));
    t.resize(static_cast<std::size_t>(std::max(0, breedte)), ' ');
    return std::string{kLinks, kVeldBegin} + t + kVeldEinde;
}

std::string RechtsVeld(std::string_view tekst, int breedte) {
    std::string t(tekst);
    // The text is padded on the left to the width but never cut. For example, "12" at width 5
    // becomes "   12", while "123456" stays whole.
    if (static_cast<int>(t.size()) < breedte) t.insert(0, breedte - t.size(), ' ');
    return std::string{kRechts, kVeldBegin} + t + kVeldEinde;
}

std::string MiddenVeld(std::string_view tekst, int breedte) {
    std::string t(tekst.substr(0, static_cast<std::size_t>(std::max(0, breedte))));
    const int rest = breedte - static_cast<int>(t.size());
    // An odd leftover puts the extra blank on the right. For example, "ab" at width 5 leaves 3,
    // giving 1 blank before and 2 after.
    t = std::string(static_cast<std::size_t>(rest / 2), ' ') + t +
        std::string(static_cast<std::size_t>(rest - rest / 2), ' ');
    return std::string{kMidden, kVeldBegin} + t + kVeldEinde;
}

std::string VullerVeld(char teken, int breedte) {
    return std::string{kVuller, kVeldBegin} +
           std::string(static_cast<std::size_t>(std::max(0, breedte)), teken) + kVeldEinde;
}

std::string StijlTekst(char code, std::string_view tekst) {
    // The closing standard-style code also resets bold, italic and underline when parsed.
    return std::string(1, code) + std::string(tekst) + kStandaard;
}

} // namespace vaxito::afdruk
