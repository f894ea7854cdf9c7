/*
 * Writes the shared blocks and layout of the report builders through a TAfdruk. Each block writes
 * composed lines in which "_" separates a padded label field from its value, so every output puts
 * the values in one column. Data comes from the Aangifte a_ and the office lines, and T picks the
 * Dutch or English text on each call. PaginaKop clears and rewrites the page header and, once
 * after KantoorNaamBoven, adds the office name. Blocks wrap their lines in a Blok so they stay on
 * one page, and the free helpers compose names, wrap words and map months to quarters.
 */
#include "printing/RapportBouwer.h"

#include "foundation/Datum.h"
#include "foundation/Teksten.h"
#include "model/BtwBerekening.h"
#include "model/Slots.h"

#include <algorithm>
#include <stdexcept>

namespace vaxito::afdruk {

// The label is padded but never cut, so a longer label pushes its value right. With inspring 1,
// "Adres" and breedte 31, the label takes 31 columns and the "_" one more, so the value starts
// after 32 columns.
void RapportBouwer::Label(std::string_view label, int breedte, std::string_view waarde,
                          int inspring) {
    std::string l = Spaties(inspring) + std::string(label);
    if (static_cast<int>(l.size()) < breedte) l.resize(static_cast<std::size_t>(breedte), ' ');
    Regel(l + "_" + std::string(waarde));
}

std::string RapportBouwer::BtwNummer() const {
    const std::string fi = a_.Algemeen(Finummer);
    // Without a fiscal number there is no VAT number at all, whatever the suffix holds. The trim
    // only tests; the number is returned untrimmed.
    if (Trim(fi).empty()) return {};
    return fi + "B" + a_.Algemeen(P_Nummereenheid);
}

std::string RapportBouwer::Datum(std::string_view d) const {
    // Only an eight-character valid date is reformatted; empty or partial text comes back
    // unchanged.
    if (d.size() == 8 && DatumGeldig(d)) return DatumMetTeken(d, '-');
    return std::string(d);
}

std::string RapportBouwer::VandaagOfDatum(std::string_view datum) const {
    // The word "vandaag" becomes today's date; any other text is trimmed and passed to Datum.
    if (GelijkTekst(Trim(datum), "vandaag")) return DatumMetTeken(DatumVandaag(), '-');
    return Datum(Trim(datum));
}

std::string RapportBouwer::BtwOmschrijving(int index) const {
    return a_.Tekst(index, Engels() ? T_BtwOmschrijvingEngels : T_BtwOmschrijving).str();
}

std::string RapportBouwer::IcpOmschrijving(int index) const {
    return a_.Tekst(index, Engels() ? T_IcpOmschrijvingEngels : T_IcpOmschrijving).str();
}

void RapportBouwer::DrukKantoorNaam() {
    // The flag is cleared before the checks, so the name is tried on one header only, even when
    // the setting is off or the name is blank.
    kantoorNaamOpen_ = false;
    const std::string naam = Trim(kantoor_.regels[0]);
    const AfdrukInstellingen& inst = uit_.Instellingen();
    if (!inst.kantNaamErboven || naam.empty()) return;
    const std::string tekst = inst.subKopKapitaal ? Hoofdletters(naam) : naam;
    // The name fills the whole print width as a sub-heading line, aligned right or left as the
    // settings say.
    uit_.DrukRegel(std::string(1, kSubKop) + (inst.subKopRechts
                                                  ? RechtsVeld(tekst, uit_.Breedte())
                                                  : LinksVeld(tekst, uit_.Breedte())));
}

void RapportBouwer::PaginaKop(int soort) {
    // The header is cleared first, so each call sets the header's lines for this kind alone.
    uit_.WisKop();
    KopRegels(soort);
    // After the header lines, so the page the name starts carries the header too.
    if (kantoorNaamOpen_) DrukKantoorNaam();
}

void RapportBouwer::KopRegels(int soort) {
    if (soort == 0) return;
    // Labels are padded to 33 columns in Dutch and to 26 in English, so the values line up.
    const int w = Engels() ? 26 : 33;
    auto kop = [&](const char* nl, const char* en, const std::string& waarde) {
        std::string l = T(nl, en);
        if (static_cast<int>(l.size()) < w) l.resize(static_cast<std::size_t>(w), ' ');
        uit_.DrukKopRegel(l + "_" + waarde);
    };
    // The suffix of the fiscal entity only means something when there is one.
    const bool fiscaleEenheid = !Trim(a_.Algemeen(P_BTWiclFE)).empty();
    // Samen drops empty parts, so a missing marker or suffix leaves no doubled spaces.
    const std::string nummer =
        Samen({a_.Algemeen(G_MarkeringConsulent), BtwNummer(),
               fiscaleEenheid ? a_.Algemeen(P_NummerICLEenheidFE) : std::string()});
    uit_.DrukKopRegel("");
    kop("Onderneming", "Company", a_.Algemeen(Bedrijfsnaam));
    kop("Omzetbelastingnummer", "VAT-number", nummer);
    // Only kinds 10 and 11 show the fiscal entity's own number.
    if ((soort == 10 || soort == 11) && !Trim(a_.Algemeen(P_BTWiclFE)).empty())
        kop("Omzetbel.nr Fiscale Eenheid", "VAT-number holding",
            Trim(a_.Algemeen(landICLFE) + " " + a_.Algemeen(P_BTWiclFE) + "B" +
                 a_.Algemeen(P_NummerICLEenheidFE)));
    if (soort == 1) {
        kop("Aangiftetijdvak", "Reporting period", BtwOmschrijving(a_.HuidigeBtwPeriode()));
        kop("Betalingskenmerk", "Payment identification", Kenmerk());
    }
    if (soort == 5) {
        const SuppletieRecord& s = a_.Suppletie(a_.HuidigeSuppletie());
        const std::string tijdvak =
            Datum(s.PdfSup_TijdvakVan.view()) + " - " + Datum(s.PdfSup_TijdvakTem.view());
        if (Engels())
            kop("Suppletion period", "Suppletion period", tijdvak);
        else
            uit_.DrukKopRegel("Suppletietijdvak                  _" + tijdvak);
    }
    if (soort == 11) {
        std::string periode = IcpOmschrijving(a_.HuidigeIcpPeriode());
        // The period is padded to 25 columns, so the text after it always starts in the same
        // column.
        if (periode.size() < 25) periode.resize(25, ' ');
        kop("Opgaaftijdvak", "Reporting period", periode + T("blad ###", "page ###"));
        uit_.DrukKopRegel("");
    }
}

std::string RapportBouwer::Kenmerk() const {
    try {
        return Betalingskenmerk(a_, a_.HuidigeBtwPeriode());
    } catch (const std::exception&) {
        return {}; // a period without a payment reference
    }
}

void RapportBouwer::KantoorBlok() {
    const Blok blok(uit_);
    const auto& r = kantoor_.regels;
    // The whole block is left out when both name lines are blank.
    if (Trim(r[0]).empty() && Trim(r[1]).empty()) return;
    SubTitel(T("Kantoor", "Office"));
    const int w = 31;
    // The two name lines are joined and trimmed, so one blank line leaves no stray space.
    Label(T("Naam kantoor", "Office name"), w, Trim(r[0] + " " + r[1]), 1);
    if (!Trim(r[2]).empty()) Label(T("Adres", "Address"), w, r[2], 1);
    // Postcode and city are joined by two spaces; the line is left out when both are blank.
    if (!Trim(r[4] + r[5]).empty())
        Label(T("Postcode en plaats", "Postcode and city"), w, Trim(r[4] + "  " + r[5]), 1);
    if (!Trim(r[11]).empty()) Label(T("Telefoon", "Telephone"), w, r[11], 1);
    Leeg();
}

void RapportBouwer::BedrijfBlok() {
    const Blok blok(uit_);
    const int w = 31;
    SubTitel(T("Bedrijfsgegevens", "Company details"));
    Label(T("Naam bedrijf ", "Company name"), w, a_.Algemeen(Bedrijfsnaam), 1);
    Label(T("Adres ", "Address"), w, a_.Algemeen(G_Bezoekadres), 1);
    Label(T("Postcode en plaats ", "Postcode and city"), w,
          Trim(a_.Algemeen(Postcode) + "  " + a_.Algemeen(Plaats)), 1);
    Label(T("BTW-Identificatienummer  ", "VAT identification number"), w,
          a_.Algemeen(G_BtwIdNummer).empty() ? std::string() : a_.Algemeen(G_BtwIdVolledig), 1);
    Label(T("Telefoon  ", "Telephone"), w, a_.Algemeen(Telefoonnummer), 1);
    Label(T("Rekeningnummer voor teruggaaf ", "Account number for refunds"), w,
          a_.Algemeen(Bankrekening), 1);
    const std::string einde = Trim(a_.Algemeen(dat_eindebedrijfvast));
    if (!einde.empty())
        Label(T("Einde bedrijfsactiviteiten", "Company activities ended per"), w,
              std::string(T("met ingang van ", "")) + Datum(einde), 1);
    Leeg();
}

void RapportBouwer::ConsulentBlok() {
    const Blok blok(uit_);
    const int w = 31;
    // Only flag value "2" gives the adviser version with its Becon number line; any other value
    // gives a contact person.
    const bool consulent = a_.VlagTekst(janeeBPL) == "2";
    SubTitel(consulent ? T("Consulent", "Adviser") : T("Contactpersoon", "Contact person"));
    const std::string naam = Samen({a_.Algemeen(p_VoorlContact), a_.Algemeen(p_TussenvContact),
                                    a_.Algemeen(p_AchternContact)});
    Label(T("Naam", "Name"), w, naam, 1);
    Label(T("Telefoon  ", "Telephone"), w, a_.Algemeen(p_TelnrContact), 1);
    if (consulent) Label(T("Beconnummer", "Becon number"), w, a_.Algemeen(p_IdNumContact), 1);
    Leeg();
}

void RapportBouwer::OndertekeningBlok() {
    const Blok blok(uit_);
    const int w = 31;
    SubTitel(T("Ondertekening", "Signing"));
    Label(T("Plaats", "Place"), w, a_.Algemeen(G_PlaatsOndertekening), 1);
    Label(T("Datum ", "Date"), w, VandaagOfDatum(a_.Algemeen(G_DatumOndertekening)), 1);
    Leeg();
}

void RapportBouwer::Akkoordverklaring(bool icp) {
    // The declaration and the lines it is signed on share a page.
    const Blok blok(uit_);
    SubTitel(T("Akkoordverklaring", "Declaration of agreement"));
    static const char* const btwNl[] = {
        "Ondergetekende heeft kennis genomen van de inhoud van de opgestelde",
        "aangifte omzetbelasting en heeft geconstateerd dat de inhoud in ",
        "overeenstemming is met de gegevens welke, zonder voorbehoud, aan de ",
        "adviseur zijn aangeleverd.",
        "Ondergetekende gaat akkoord met de weergave en met de daarmee ",
        "overeenstemmende aangifte en geeft toestemming aan de adviseur om het ",
        "aangiftebestand elektronisch aan de Belastingdienst toe te sturen."};
    static const char* const icpNl[] = {
        "Ondergetekende heeft kennis genomen van de inhoud van de opgestelde",
        "ICP-opgaaf en heeft geconstateerd dat de inhoud in overeenstemming is",
        "met de gegevens welke, zonder voorbehoud, aan de adviseur zijn",
        "aangeleverd.",
        "Ondergetekende gaat akkoord met de weergave en met de daarmee ",
        "overeenstemmende opgaaf en geeft toestemming aan de adviseur om het ",
        "opgaafbestand elektronisch aan de belastingdienst toe te sturen."};
    static const char* const btwEn[] = {
        "The undersigned has taken note of the content of the prepared",
        "VAT return and has established that the content is in accordance",
        "with the information that was supplied to the adviser without",
        "reservation.",
        "The undersigned agrees with the presentation and with the",
        "corresponding return and authorises the adviser to send the",
        "return file electronically to the Tax and Customs Administration."};
    static const char* const icpEn[] = {
        "The undersigned has taken note of the content of the prepared",
        "ICP statement and has established that the content is in accordance",
        "with the information that was supplied to the adviser without",
        "reservation.",
        "The undersigned agrees with the presentation and with the",
        "corresponding statement and authorises the adviser to send the",
        "statement file electronically to the Tax and Customs Administration."};
    const char* const* regels = Engels() ? (icp ? icpEn : btwEn) : (icp ? icpNl : btwNl);
    // Seven lines in each language. The blank line before the fifth line splits them into two
    // paragraphs, and the leading space indents them.
    for (int i = 0; i < 7; ++i) {
        if (i == 4) Leeg();
        Regel(" " + std::string(regels[i]));
    }
    const std::string stippels(40, '.');
    // Each of the four signing lines follows a blank line, with its label padded to 31 columns and
    // 40 dots to write on.
    for (const char* veld : {T("Functie", "Function"), T("Naam", "Name"), T("Datum", "Date"),
                             T("Handtekening", "Signature")}) {
        Leeg();
        Label(veld, 31, stippels, 1);
    }
    Leeg();
}

// Example: {" Jan ", "", "de Vries"} gives "Jan de Vries".
std::string Samen(std::initializer_list<std::string> delen) {
    std::string uit;
    for (const auto& d : delen) {
        const std::string t = Trim(d);
        if (t.empty()) continue;
        if (!uit.empty()) uit += ' ';
        uit += t;
    }
    return uit;
}

// Words are split on single spaces, and empty words from repeated spaces are skipped. Example,
// with n 5: "ab abcdefgh" gives "ab", then "abcde" cut from the long word, then its rest "fgh".
std::vector<std::string> Afbreken(std::string_view tekst, int n) {
    std::vector<std::string> regels;
    std::vector<std::string> woorden;
    SplitsInLijst(tekst, " ", woorden);
    std::string regel;
    for (auto w : woorden) {
        if (w.empty()) continue;
        while (static_cast<int>(w.size()) > n) { // a word longer than the column is cut
            if (!regel.empty()) regels.push_back(regel);
            regel.clear();
            regels.push_back(w.substr(0, static_cast<std::size_t>(n)));
            w.erase(0, static_cast<std::size_t>(n));
        }
        // The +1 counts the space that would join the word to the line.
        if (!regel.empty() && static_cast<int>(regel.size() + 1 + w.size()) > n) {
            regels.push_back(regel);
            regel.clear();
        }
        regel += (regel.empty() ? "" : " ") + w;
    }
    // An empty or all-space text still gives one empty line, so callers always get at least one
    // row.
    if (!regel.empty() || regels.empty()) regels.push_back(regel);
    return regels;
}

void RapportBouwer::BoxRij(std::string_view code, std::string_view tekst, int labelBreedte,
                           const std::vector<std::optional<long double>>& bedragen,
                           int bedragBreedte) {
    std::vector<std::string> getallen;
    // Amounts are formatted at their column width and then trimmed, so their lengths show how many
    // blank columns each one leaves.
    for (const auto& b : bedragen)
        getallen.push_back(b ? Trim(uit_.Bedrag(*b, bedragBreedte)) : std::string());
    // The blank columns before the first amount, less two that keep the label apart from it.
    int ruimte = 0;
    // The loop stops at the first amount. Example: width 12 and amounts {none, "1.234"} give 12 +
    // 7 − 2 = 17 free columns. With no amounts at all, the full width of every column counts and
    // nothing is kept back.
    for (const auto& g : getallen) {
        ruimte += bedragBreedte - static_cast<int>(g.size());
        if (!g.empty()) {
            ruimte -= 2;
            break;
        }
    }
    // Three columns of labelBreedte go to the two-character code and its "_".
    const int kolom = labelBreedte - 3;
    std::string heel(tekst);
    // The "|" marks show as spaces when the label fits on one line.
    std::replace(heel.begin(), heel.end(), '|', ' ');
    std::vector<std::string> delen;
    if (static_cast<int>(heel.size()) <= kolom + std::max(0, ruimte)) {
        delen.push_back(heel);
    } else {
        // The amounts stand on the last line only, so the lines above it have the whole row.
        SplitsInLijst(tekst, "|", delen);
        const int rij = kolom + static_cast<int>(getallen.size()) * bedragBreedte;
        bool allePassen = true;
        for (std::size_t i = 0; i < delen.size(); ++i) {
            const int n = static_cast<int>(delen[i].size());
            allePassen =
                allePassen && n <= (i + 1 < delen.size() ? rij : kolom + std::max(0, ruimte));
        }
        // Wrapping falls back to the whole text within the label column alone, and the marks no
        // longer count.
        if (!allePassen) delen = Afbreken(heel, kolom);
    }
    for (std::size_t i = 0; i < delen.size(); ++i) {
        // Only the first line carries the code; the lines after it start with two spaces, so the
        // labels line up.
        std::string r = (i == 0 ? LinksVeld(code, 2) : std::string("  ")) + "_";
        if (i + 1 < delen.size()) {
            // Lines above the last are padded to the column but not cut, because no amounts stand
            // on them.
            Regel(r + LinksVeld(delen[i], std::max(kolom, static_cast<int>(delen[i].size()))));
            continue;
        }
        // The last line: a longer label takes its columns from the left of the amounts, whose
        // right edges stay where they are.
        int geleend = std::max(0, static_cast<int>(delen[i].size()) - kolom);
        r += LinksVeld(delen[i], kolom + geleend);
        for (const auto& g : getallen) {
            const int neem =
                std::min(geleend, bedragBreedte - (g.empty() ? 0 : static_cast<int>(g.size())));
            geleend -= neem;
            r += g.empty() ? Spaties(bedragBreedte - neem) : RechtsVeld(g, bedragBreedte - neem);
        }
        Regel(r);
    }
}

void RapportBouwer::Koppen(const std::vector<KopKolom>& kolommen) {
    // Which head each column belongs to: its own, or the one beside it that takes it.
    const std::size_t n = kolommen.size();
    std::vector<std::size_t> eigenaar(n);
    for (std::size_t k = 0; k < n; ++k) eigenaar[k] = k;
    // The forward pass lets an empty head join the owner of the column before it when that owner
    // has text and is left-aligned, so "A", "", "" all belong to the first column.
    for (std::size_t k = 1; k < n; ++k) {
        const std::size_t vorige = eigenaar[k - 1];
        if (kolommen[k].tekst.empty() && !kolommen[vorige].tekst.empty() &&
            !kolommen[vorige].rechts)
            eigenaar[k] = vorige;
    }
    // The backward pass changes only empty columns that are still their own. For "", "", "B"
    // right-aligned, column 1 and then column 0 pass to column 2.
    for (std::size_t k = n; k-- > 1;) {
        const std::size_t volgende = eigenaar[k];
        if (eigenaar[k - 1] == k - 1 && kolommen[k - 1].tekst.empty() &&
            !kolommen[volgende].tekst.empty() && kolommen[volgende].rechts)
            eigenaar[k - 1] = volgende;
    }
    struct Vak {
        std::size_t kolom;
        int breedte;
    };
    std::vector<Vak> vakken;
    for (std::size_t k = 0; k < n; ++k) {
        // Only neighbouring columns with the same owner merge, into one box as wide as their sum.
        if (!vakken.empty() && eigenaar[k] == vakken.back().kolom)
            vakken.back().breedte += kolommen[k].breedte;
        else
            vakken.push_back({eigenaar[k], kolommen[k].breedte});
    }
    std::vector<std::vector<std::string>> delen;
    std::size_t rijen = 0;
    for (const auto& v : vakken) {
        const std::string& t = kolommen[v.kolom].tekst;
        // One column stays blank, so neighbouring heads never run together.
        delen.push_back(t.empty() ? std::vector<std::string>{}
                                  : Afbreken(t, std::max(1, v.breedte - 1)));
        rijen = std::max(rijen, delen.back().size());
    }
    for (std::size_t r = 0; r < rijen; ++r) {
        std::string regel;
        for (std::size_t k = 0; k < vakken.size(); ++k) {
            const auto& d = delen[k];
            // Rows line up at the bottom: with heads of one and three lines, the one-line head
            // prints in the third row.
            const std::size_t leeg = rijen - d.size();
            const std::string t = r >= leeg ? d[r - leeg] : std::string();
            regel += kolommen[vakken[k].kolom].rechts ? RechtsVeld(t, vakken[k].breedte)
                                                      : LinksVeld(t, vakken[k].breedte);
        }
        // Every head row is printed in italics.
        Regel(StijlTekst(kCursiefAan, regel));
    }
}

int CorrespondeertmetKwartaalindex(int maand, int soort) {
    if (maand < 1 || maand > 12)
        throw std::runtime_error("Foutieve maand in CorrespondeertmetKwartaalindex: " +
                                 std::to_string(maand));
    // Example: soort 1 puts July at (7 − 2) / 3 + 2 = 3, and November and December at 0; soort 2
    // puts May at 2.
    if (soort == 1) { // November to January, February to April, ...
        if (maand == 1) return 1;
        return maand >= 11 ? 0 : (maand - 2) / 3 + 2;
    }
    if (soort == 2) { // December to February, March to May, ...
        if (maand <= 2) return 1;
        return maand == 12 ? 0 : (maand - 3) / 3 + 2;
    }
    // Any other soort uses calendar quarters, so December gives 4.
    return (maand - 1) / 3 + 1;
}

} // namespace vaxito::afdruk
