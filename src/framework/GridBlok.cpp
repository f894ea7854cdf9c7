/*
 * Works out grid edits as plain data before the grid applies them. Every operation ends up as tab-
 * and line-separated text: the row and block operations build a BlokOpdracht, and PlanBlok splits
 * that text, or pasted clipboard text, over the editable columns. PlanBlok filters, converts and
 * checks each piece with the column rules and records the previous edit forms for undo. Cell texts
 * arrive in display form and pass through EditVorm before they are copied or kept for undo. The
 * conversion and date helpers each give one cell's new edit text.
 */
#include "framework/GridBlok.h"

#include "foundation/Datum.h"
#include "foundation/ErrorLog.h"
#include "foundation/Teksten.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vaxito {

namespace {

bool MagSchrijven(const KolomDefinitie& k) {
    return !k.Readonly;
}

int Decimalen(const KolomDefinitie& k) {
    // Only decimal types use the column's Decs; every other type rounds to whole numbers.
    return IsDecimaalType(k.Validatie) ? k.Decs : 0;
}

// A number text with decimal comma (no grouping) to a value; false when it does not convert.
bool LeesWaarde(std::string s, long double& w) {
    // The decimal comma becomes a point for strtold. A grouping point already in the text then
    // makes a second point, so "1.234,5" does not convert.
    for (char& c : s)
        if (c == ',') c = '.';
    if (s.empty()) return false;
    char* eind = nullptr;
    w = std::strtold(s.c_str(), &eind);
    // The whole text must be consumed and the value must be finite. "12,5" gives 12.5, while
    // "12,5x" and an overflowing exponent give false.
    return eind && *eind == '\0' && std::isfinite(w);
}

std::string MetKomma(long double w, int decs) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Lf", decs, w);
    std::string s = buf;
    for (char& c : s)
        if (c == '.') c = ',';
    // No "-0" for a value that rounds to zero.
    if (s.starts_with('-') && s.find_first_not_of("-0,") == std::string::npos) s.erase(0, 1);
    return s;
}

// The columns a block row fills from kolom on: editable ones only.
std::vector<int> DoelKolommen(const std::vector<KolomDefinitie>& kolommen, int kolom) {
    std::vector<int> uit;
    // A negative start column counts from the first column.
    for (int k = std::max(kolom, 0); k < static_cast<int>(kolommen.size()); ++k)
        if (MagSchrijven(kolommen[static_cast<std::size_t>(k)])) uit.push_back(k);
    return uit;
}

std::string EditTekst(const std::vector<KolomDefinitie>& kolommen, const CelTeksten& teksten,
                      int kolom, int rij) {
    const auto& k = kolommen[static_cast<std::size_t>(kolom)];
    // Cells are held in display form, while copies and undo texts use the column's edit form.
    return EditVorm(k, teksten[static_cast<std::size_t>(rij)][static_cast<std::size_t>(kolom)]);
}

} // namespace

std::string FilterPlakTekst(std::string_view tekst) {
    std::string uit;
    for (char c : tekst) {
        const auto u = static_cast<unsigned char>(c);
        // Other control characters and DEL are dropped. Bytes from 0x80 up are kept, so multi-byte
        // UTF-8 letters pass whole.
        if (c == '\t' || c == '\r' || c == '\n' || (u >= 0x20 && u != 0x7F)) uit += c;
    }
    return uit;
}

bool IsBlokTekst(std::string_view tekst) {
    return tekst.find_first_of("\t\r\n") != std::string_view::npos;
}

std::vector<std::vector<std::string>> SplitsBlok(std::string_view tekst) {
    std::vector<std::vector<std::string>> rijen;
    std::vector<std::string> rij(1);
    bool open = false; // a row has started
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const char c = tekst[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one line end, and a lone CR or a lone LF each end a row.
            if (c == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') ++i;
            rijen.push_back(std::move(rij));
            // A new row always starts with one empty piece, so "a\n\nb" gives the rows [a], [""]
            // and [b].
            rij.assign(1, std::string());
            open = false;
        } else if (c == '\t') {
            rij.emplace_back();
            open = true;
        } else {
            rij.back() += c;
            open = true;
        }
    }
    // A row is added only when a character or tab follows the last line end. "a\tb\r\nc" gives [a,
    // b] and [c], while "a\r\n" gives only [a].
    if (open) rijen.push_back(std::move(rij));
    return rijen;
}

std::string FilterVoorKolom(const KolomDefinitie& k, std::string_view stuk) {
    const TvalType t = k.Validatie;
    std::string uit;
    if (IsGetalType(t)) {
        for (char c : stuk)
            if (c == '-' || c == ',' || c == 'E' || c == 'e' || (c >= '0' && c <= '9')) uit += c;
        while (!uit.empty() && (uit[0] == 'E' || uit[0] == 'e')) uit.erase(0, 1);
        long double w = 0;
        // A piece that does not convert, such as "1-2", comes back filtered but unrounded, for the
        // check to refuse.
        if (!LeesWaarde(uit, w)) return uit;
        // A whole-number column takes no cents: a value with a decimal part stays as it came,
        // for the check to refuse, and is never rounded into another figure.
        if (!IsDecimaalType(t) && t != TvalType::valJaarInt && w != std::trunc(w)) return uit;
        const int decs = Decimalen(k);
        const long double schaal = std::pow(10.0L, decs);
        // Halves to even, as the default rounding mode does.
        w = std::nearbyint(w * schaal) / schaal;
        // Zero is returned without decimals, whatever the column's Decs.
        if (w == 0) return "0";
        return MetKomma(w, decs);
    }
    // An empty set lets every character through.
    const std::string set = ToegestaneTekens(k);
    for (char c : stuk) {
        // Accents are folded only in valTekst columns, one byte at a time; a byte for which
        // VouwAccent answers 0 is dropped.
        if (t == TvalType::valTekst && static_cast<unsigned char>(c) > 127) {
            c = VouwAccent(c);
            if (c == 0) continue;
        }
        if (set.empty() || set.find(c) != std::string::npos) uit += c;
    }
    return uit;
}

BlokPlan PlanBlok(const std::vector<KolomDefinitie>& kolommen, const CelTeksten& teksten, int kolom,
                  int rij, std::string_view blok) {
    BlokPlan plan;
    plan.kolom = kolom;
    plan.rij = rij;
    // Example: with column 1 read-only and kolom 0, doel is [0, 2], so "a\tb\tc" puts a in column
    // 0, b in column 2 and drops c.
    const std::vector<int> doel = DoelKolommen(kolommen, kolom);
    const auto rijen = SplitsBlok(FilterPlakTekst(blok));
    const int aantalRijen = static_cast<int>(teksten.size());
    std::size_t breedte = 0;
    // The block width is the widest row, capped at the number of target columns. Every undo row
    // therefore covers the same rectangle, even when some pasted rows are shorter.
    for (const auto& r : rijen) breedte = std::max(breedte, std::min(r.size(), doel.size()));
    bool fout = false;
    // Rows that would fall below the last grid row are dropped.
    for (std::size_t i = 0; i < rijen.size() && rij + static_cast<int>(i) < aantalRijen; ++i) {
        const int r = rij + static_cast<int>(i);
        for (std::size_t j = 0; j < breedte; ++j) {
            const int kk = doel[j];
            if (j > 0) plan.undoTekst += '\t';
            plan.undoTekst += EditTekst(kolommen, teksten, kk, r);
            // A short row still records the old texts of the columns it leaves alone, and the undo
            // block pastes those back unchanged.
            if (j >= rijen[i].size()) continue;
            const KolomDefinitie& def = kolommen[static_cast<std::size_t>(kk)];
            const std::string edit = EditVorm(def, FilterVoorKolom(def, rijen[i][j]));
            const Controle c = Controleer(def, edit);
            if (c.code != 0) {
                fout = true;
                plan.melding = c.melding;
                plan.foutKolom = kk;
                plan.foutRij = r;
                // Checking goes on after a failure, so melding and the fault position end up on
                // the last failing cell in reading order.
                continue;
            }
            plan.cellen.push_back({kk, r, Weergave(def, c.tekst)});
        }
        plan.undoTekst += "\r\n";
    }
    // One failing cell cancels the whole plan, while undoTekst is still filled.
    if (fout) plan.cellen.clear();
    return plan;
}

std::optional<BlokOpdracht> InvoegenBlancoRegel(const std::vector<KolomDefinitie>& kolommen,
                                                const CelTeksten& teksten, int rij) {
    const std::vector<int> doel = DoelKolommen(kolommen, 0);
    const int n = static_cast<int>(teksten.size());
    // At least two rows are needed, because with one row there is no row to move down.
    if (doel.empty() || n < 2 || rij < 0 || rij >= n) return std::nullopt;
    // Starting at the first editable column makes PlanBlok place the pieces in the same editable
    // columns they were read from.
    BlokOpdracht o{{}, doel.front(), rij};
    for (int r = rij; r < n; ++r) {
        for (std::size_t j = 0; j < doel.size(); ++j) {
            if (j > 0) o.tekst += '\t';
            // Row rij gets only tabs, so it is emptied, and each later row gets the texts of the
            // row above it. With 3 rows and rij 1, row 1 is emptied and row 2 takes row 1's texts,
            // while row 2's old texts are lost.
            if (r > rij) o.tekst += EditTekst(kolommen, teksten, doel[j], r - 1);
        }
        o.tekst += "\r\n";
    }
    return o;
}

std::optional<BlokOpdracht> LeegmakenRegel(const std::vector<KolomDefinitie>& kolommen, int rij) {
    const std::vector<int> doel = DoelKolommen(kolommen, 0);
    if (doel.empty() || rij < 0) return std::nullopt;
    // doel.size() - 1 tabs make one empty piece per editable column. A rij below the grid gives a
    // block whose row PlanBlok drops.
    return BlokOpdracht{std::string(doel.size() - 1, '\t') + "\r\n", doel.front(), rij};
}

std::optional<BlokOpdracht> Doorkopieren(const std::vector<KolomDefinitie>& kolommen,
                                         const CelTeksten& teksten, int kolom, int rij) {
    const int n = static_cast<int>(teksten.size());
    // A cell on the last row has no row below it to copy into.
    if (kolom < 0 || kolom >= static_cast<int>(kolommen.size()) || rij < 0 || rij + 1 >= n ||
        !MagSchrijven(kolommen[static_cast<std::size_t>(kolom)]))
        return std::nullopt;
    const std::string cel = EditTekst(kolommen, teksten, kolom, rij);
    BlokOpdracht o{{}, kolom, rij + 1};
    // One piece per row makes PlanBlok fill only column kolom, because kolom is editable and so is
    // its first target column.
    for (int r = rij + 1; r < n; ++r) o.tekst += cel + "\r\n";
    return o;
}

std::optional<BlokOpdracht> WisBlok(const std::vector<KolomDefinitie>& kolommen, int kolom1,
                                    int rij1, int kolom2, int rij2) {
    int aantal = 0, eerste = -1;
    for (int k = std::max(kolom1, 0); k <= kolom2 && k < static_cast<int>(kolommen.size()); ++k) {
        if (!MagSchrijven(kolommen[static_cast<std::size_t>(k)])) continue;
        if (eerste < 0) eerste = k;
        ++aantal;
    }
    // aantal counts the rectangle's editable columns. Starting from eerste, PlanBlok's targets are
    // those same columns in order, so the empty pieces land exactly inside the rectangle.
    if (aantal == 0 || rij2 < rij1) return std::nullopt;
    BlokOpdracht o{{}, eerste, rij1};
    for (int r = rij1; r <= rij2; ++r)
        o.tekst += std::string(static_cast<std::size_t>(aantal - 1), '\t') + "\r\n";
    return o;
}

std::string KopieerBlok(const std::vector<KolomDefinitie>& kolommen, const CelTeksten& teksten,
                        int kolom1, int rij1, int kolom2, int rij2) {
    std::string uit;
    for (int r = rij1; r <= rij2; ++r) {
        // Every column of the range is copied, read-only ones included.
        for (int k = kolom1; k <= kolom2; ++k) {
            if (k > kolom1) uit += '\t';
            uit += EditTekst(kolommen, teksten, k, r);
        }
        uit += "\r\n";
    }
    return uit;
}

std::optional<std::string> ValutaOmrekenen(const KolomDefinitie& k, std::string_view editTekst,
                                           bool naarGulden) {
    using T = TvalType;
    int decs;
    // Text columns take two decimals. Other column types have no currency form and give an empty
    // optional.
    switch (k.Validatie) {
    case T::valTekst:
    case T::valTekstMetAcc:
        decs = 2;
        break;
    case T::valPosInt:
    case T::valInt:
    case T::valPosInt64:
    case T::valInt64:
        decs = 0;
        break;
    case T::valPosExt:
    case T::valExt:
        decs = k.Decs;
        break;
    default:
        return std::nullopt;
    }
    std::string s;
    // Grouping points and spaces are removed, so "1.000,00" reads as 1000.
    for (char c : Trim(editTekst))
        if (c != '.' && c != ' ') s += c;
    long double w = 0;
    if (!LeesWaarde(s, w)) {
        // A text that is no number is logged with level 1 and gives no conversion.
        ErrorMessage("Fout in Valutacoversie: " + std::string(editTekst), 1);
        return std::nullopt;
    }
    // One factor converts toward guilders and the other converts back. For example, "1.000,00" in
    // an amount column with 2 decimals gives "2203,71" toward guilders.
    w *= naarGulden ? 2.20371L : 0.45378021609013890212L;
    return MetKomma(w, decs);
}

std::string DatumVoorKolom(const KolomDefinitie& k, const std::string& ddmmyyyy) {
    switch (k.Validatie) {
    case TvalType::valTekst:
    case TvalType::valTekstMetAcc:
        return DatumVoluit(ddmmyyyy);
    case TvalType::valDatum:
        // Keeps "ddmm" (characters 0 to 3) and the last two year digits (characters 6 and 7).
        return ddmmyyyy.substr(0, 4) + ddmmyyyy.substr(6, 2);
    case TvalType::valDatumEE:
        return ddmmyyyy;
    default:
        return {};
    }
}

} // namespace vaxito
