/*
 * Writes the XBRL instance for a VAT return ('O'), an ICP statement ('P') or a supplementary
 * return ('S'), and checks it against the declaration before it counts as made. MakeXBRL calls
 * Bouw, which fills the instance parameters and adds one section. That section's SchrijfFeiten
 * writes the facts in item order through AddString, AddAmount, Push and Pull, and the builder then
 * produces the text. ControleerXbrl parses that text again and compares every box amount, or for
 * ICP every line's amounts, with the declaration. The tables kObBoxen and kSupBoxen feed both
 * writing and checking.
 */
#include "submission/TXbrl_Btw.h"

#include "foundation/Identificatie.h"
#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "model/Perioden.h"
#include "model/Rubrieken.h"
#include "model/Slots.h"
#include "model/Suppletie.h"
#include "submission/TBTWXBuilder_p.h"
#include "submission/TXBRL_Custom_p.h"
#include "submission/XbrlBase.h"
#include "submission/XbrlItems.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

namespace vaxito {
namespace {

// Twelve digits from year to minute without separators: 5 March 2024 at 14:07 gives 202403051407.
std::string TijdTekst(const DatumTijd& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d", t.jaar, t.maand, t.dag, t.uur, t.minuut);
    return buf;
}

// On a 20-character text, van 17 and tot 46 give characters 17 to 20; a text shorter than van
// gives empty. van must be at least 1.
std::string Deel(const std::string& s, std::size_t van, std::size_t tot) {
    // characters van..tot (1-based, inclusive), as far as they exist
    if (s.size() < van) return "";
    return s.substr(van - 1, tot - van + 1);
}

// Keeps the declaration and the submission data by reference; both are Bouw's arguments, so they
// outlive the builder that holds the section.
class SectieBasis : public TXBRL_Custom {
public:
    SectieBasis(char kubus, const Aangifte& a, const XbrlGegevens& g)
        : TXBRL_Custom(kubus), a_(a), g_(g) {}

protected:
    std::string Algemeen(int n) const { return a_.Algemeen(n); }
    // The consultant's number is written only when this flag reads "2".
    bool Consulent() const { return a_.VlagTekst(janeeBPL) == "2"; }
    const Aangifte& a_;
    const XbrlGegevens& g_;
};

using RubriekKolom = XbrlRubriek::Kolom;
// Per entry: the item, the box code that ZoekRubriek looks up, the column that gives the amount,
// and whether the fact is written even at 0. Only 3c and 5d are left out at 0. ControleerXbrl uses
// the same flags to decide whether a missing fact is a difference.
constexpr XbrlRubriek kObBoxen[] = {
    {ob::InstallationDistanceSalesWithinTheEC, "3c", RubriekKolom::Omzet, false},
    {ob::SmallEntrepreneurProvisionReduction, "5d", RubriekKolom::Btw, false},
    {ob::SuppliesServicesNotTaxed, "1e", RubriekKolom::Omzet, true},
    {ob::SuppliesToCountriesOutsideTheEC, "3a", RubriekKolom::Omzet, true},
    {ob::SuppliesToCountriesWithinTheEC, "3b", RubriekKolom::Omzet, true},
    {ob::TaxedTurnoverPrivateUse, "1d", RubriekKolom::Omzet, true},
    {ob::TaxedTurnoverSuppliesServicesGeneralTariff, "1a", RubriekKolom::Omzet, true},
    {ob::TaxedTurnoverSuppliesServicesOtherRates, "1c", RubriekKolom::Omzet, true},
    {ob::TaxedTurnoverSuppliesServicesReducedTariff, "1b", RubriekKolom::Omzet, true},
    {ob::TurnoverFromTaxedSuppliesFromCountriesOutsideTheEC, "4a", RubriekKolom::Omzet, true},
    {ob::TurnoverFromTaxedSuppliesFromCountriesWithinTheEC, "4b", RubriekKolom::Omzet, true},
    {ob::TurnoverSuppliesServicesByWhichVATTaxationIsTransferred, "2a", RubriekKolom::Omzet, true},
    {ob::ValueAddedTaxOnInput, "5b", RubriekKolom::Btw, true},
    {ob::ValueAddedTaxOnSuppliesFromCountriesOutsideTheEC, "4a", RubriekKolom::Btw, true},
    {ob::ValueAddedTaxOnSuppliesFromCountriesWithinTheEC, "4b", RubriekKolom::Btw, true},
    {ob::ValueAddedTaxOwed, "5a", RubriekKolom::Btw, true},
    {ob::ValueAddedTaxOwedToBePaidBack, "5e", RubriekKolom::Btw, true},
    {ob::ValueAddedTaxPrivateUse, "1d", RubriekKolom::Btw, true},
    {ob::ValueAddedTaxSuppliesServicesByWhichVATTaxationIsTransferred, "2a", RubriekKolom::Btw,
     true},
    {ob::ValueAddedTaxSuppliesServicesGeneralTariff, "1a", RubriekKolom::Btw, true},
    {ob::ValueAddedTaxSuppliesServicesOtherRates, "1c", RubriekKolom::Btw, true},
    {ob::ValueAddedTaxSuppliesServicesReducedTariff, "1b", RubriekKolom::Btw, true},
};

// The amount of an item: the box's column of the period plus its small correction.
std::int32_t ItemBedrag(const Aangifte& a, int periode, const XbrlRubriek& item) {
    // For box "1a" in the VAT column, the box's btw and geringBtw slots go to BoxMetCorrectie for
    // the period.
    const Rubriek& r = ZoekRubriek(item.code);
    return item.kolom == RubriekKolom::Omzet ? BoxMetCorrectie(a, periode, r.omzet, r.geringOmzet)
                                             : BoxMetCorrectie(a, periode, r.btw, r.geringBtw);
}

// The amounts of the supplementary return in the instance, from the current supplementary
// record. Written when not 0, or always.
struct SupBox {
    sup::Item item;
    // The SuppletieRecord field that holds the amount, read as s.*veld both when writing and when
    // checking.
    std::int32_t SuppletieRecord::*veld;
    bool altijd;
};
// Only the 5a to 5g amounts are written at 0. The order here is the order of the facts in the
// instance.
constexpr SupBox kSupBoxen[] = {
    {sup::TaxedTurnoverSuppliesServicesGeneralTariff, &SuppletieRecord::PdfSup_1a, false},
    {sup::ValueAddedTaxSuppliesServicesGeneralTariff, &SuppletieRecord::PdfSup_1aBTW, false},
    {sup::TaxedTurnoverSuppliesServicesReducedTariff, &SuppletieRecord::PdfSup_1b, false},
    {sup::ValueAddedTaxSuppliesServicesReducedTariff, &SuppletieRecord::PdfSup_1bBTW, false},
    {sup::TaxedTurnoverSuppliesServicesOtherRates, &SuppletieRecord::PdfSup_1c, false},
    {sup::ValueAddedTaxSuppliesServicesOtherRates, &SuppletieRecord::PdfSup_1cBTW, false},
    {sup::TaxedTurnoverPrivateUse, &SuppletieRecord::PdfSup_1d, false},
    {sup::ValueAddedTaxPrivateUse, &SuppletieRecord::PdfSup_1dBTW, false},
    {sup::SuppliesServicesNotTaxed, &SuppletieRecord::PdfSup_1e, false},
    {sup::TurnoverSuppliesServicesByWhichVATTaxationIsTransferred, &SuppletieRecord::PdfSup_2a,
     false},
    {sup::ValueAddedTaxSuppliesServicesByWhichVATTaxationIsTransferred,
     &SuppletieRecord::PdfSup_2aBTW, false},
    {sup::SuppliesToCountriesOutsideTheEC, &SuppletieRecord::PdfSup_3a, false},
    {sup::SuppliesToCountriesWithinTheEC, &SuppletieRecord::PdfSup_3b, false},
    {sup::InstallationDistanceSalesWithinTheEC, &SuppletieRecord::PdfSup_3c, false},
    {sup::TurnoverFromTaxedSuppliesFromCountriesOutsideTheEC, &SuppletieRecord::PdfSup_4a, false},
    {sup::ValueAddedTaxOnSuppliesFromCountriesOutsideTheEC, &SuppletieRecord::PdfSup_4aBTW, false},
    {sup::TurnoverFromTaxedSuppliesFromCountriesWithinTheEC, &SuppletieRecord::PdfSup_4b, false},
    {sup::ValueAddedTaxOnSuppliesFromCountriesWithinTheEC, &SuppletieRecord::PdfSup_4bBTW, false},
    {sup::ValueAddedTaxOwed, &SuppletieRecord::PdfSup_5a, true},
    {sup::ValueAddedTaxOnInput, &SuppletieRecord::PdfSup_5b, true},
    {sup::SmallEntrepreneurProvisionReduction, &SuppletieRecord::PdfSup_5d, true},
    {sup::ValueAddedTaxAmountTotalNew, &SuppletieRecord::PdfSup_5e, true},
    {sup::ValueAddedTaxAmountTotalOld, &SuppletieRecord::PdfSup_5f, true},
    {sup::ValueAddedTaxToBePaidAdditionalToBePaidBack, &SuppletieRecord::PdfSup_5g, true},
};

// The VAT return of the current period.
class TODeclDJ final : public SectieBasis {
public:
    TODeclDJ(const Aangifte& a, const XbrlGegevens& g) : SectieBasis('O', a, g) {}
    // Every step runs only while all steps before it succeeded, so the first failing Add, Push or
    // Pull makes the section answer false.
    bool SchrijfFeiten() override {
        const int v = a_.HuidigeBtwPeriode();
        // Only characters 17 to 46 of the program name, at most 30, are written.
        bool ok = AddString(Deel(g_.programmaNaam, 17, 46), false, ob::SoftwarePackageName) &&
                  AddString(g_.versie, false, ob::SoftwarePackageVersion) &&
                  AddString(g_.relatienummer, false, ob::SoftwareVendorAccountNumber);
        // Without the consultant flag the number is left out and ok stays as it was.
        if (ok && Consulent())
            ok = AddString(Algemeen(p_IdNumContact), false, ob::TaxConsultantNumber);
        // The association name is added between Push and Pull of its specification item, the
        // pattern every tuple here follows.
        ok = ok && Push(ob::ProfessionalAssociationForTaxServiceProvidersSpecification) &&
             AddString(g_.koepelorganisatie, false,
                       ob::ProfessionalAssociationForTaxServiceProvidersName) &&
             Pull(ob::ProfessionalAssociationForTaxServiceProvidersSpecification);
        ok = ok && AddString(Algemeen(p_VoorlContact), false, ob::ContactInitials) &&
             AddString(Algemeen(p_TussenvContact), false, ob::ContactPrefix) &&
             AddString(Algemeen(p_AchternContact), false, ob::ContactSurname) &&
             AddString(Algemeen(p_TelnrContact), false, ob::ContactTelephoneNumber) &&
             AddString(Algemeen(G_RolCode), false, ob::ContactType) &&
             AddString(TijdTekst(builder->params.aanmaakTijd), false, ob::DateTimeCreation);
        // The boxes in item order; the message reference stands between the first two.
        for (const XbrlRubriek& box : kObBoxen) {
            if (ok && box.item == ob::SmallEntrepreneurProvisionReduction)
                ok = AddString(g_.berichtkenmerk, false, ob::MessageReferenceSupplierVAT);
            // Once ok is false, the rest of the loop makes no more calls.
            ok = ok && AddAmount(ItemBedrag(a_, v, box), box.altijd, box.item);
        }
        // A missing message reference fails the section even when every fact was written.
        return ok && !g_.berichtkenmerk.empty();
    }
};

// The ICP statement of the current ICP period.
class TPDeclDJ final : public SectieBasis {
public:
    TPDeclDJ(const Aangifte& a, const XbrlGegevens& g) : SectieBasis('P', a, g) {}

    // The lines that go into the submission: those the calculation included.
    std::vector<const IcpRegel*> Regels() const {
        // Both flags must be set; the lines keep the order of the period's ICP data.
        std::vector<const IcpRegel*> uit;
        for (const IcpRegel& r : a_.Icp(a_.HuidigeIcpPeriode()))
            if (r.InGebruik && r.Opgenomen) uit.push_back(&r);
        return uit;
    }
    // Takes at most 7 characters of the year and 11 of the code: "2023" and "Q1" give "ICP2023Q1".
    // SchrijfFeiten pushes tuples under this same name, so both sides must build it alike.
    static std::string ContextNaam(const std::string& jaar, const std::string& code) {
        return "ICP" + jaar.substr(0, 7) + code.substr(0, 11);
    }
    // The named contexts of the corrections and call-off entries of earlier periods.
    void MaakContexten(TContextList& lijst, const std::string& identifier) {
        // Many corrections name the same period: each (year, code) is made once.
        std::set<std::string> gemaakt;
        auto maak = [&](const std::string& jaar, const std::string& code) {
            // The separator keeps ("20", "231") apart from ("202", "31").
            if (!gemaakt.insert(jaar + '\x01' + code).second) return;
            std::string begin, eind;
            int j = 0;
            // Only digits count, and none are taken once the value reaches 100000: "2023" gives
            // 2023 and "20a3" gives 203.
            for (char c : jaar)
                if (c >= '0' && c <= '9' && j < 100000) j = j * 10 + (c - '0');
            // An unknown code has only its year as period, which the date check refuses.
            if (!PeriodeDatums(j, code, begin, eind)) begin = eind = jaar;
            // The context is tied to this section's item data and the instance identifier.
            lijst.MakeNewContext(taxData.get(), ContextNaam(jaar, code), identifier, begin, eind);
        };
        for (const IcpRegel* r : Regels()) {
            // All three kinds have four entries. Only entries with an amount get a context, the
            // same test SchrijfFeiten uses before it writes a correction.
            const struct {
                const IcpCorrectie* e;
                std::int32_t som;
            } soorten[3] = {{r->CorrLeveringen, r->SomCorrLeveringen},
                            {r->CorrDiensten, r->SomCorrDiensten},
                            {r->CorrAbc, r->SomCorrAbc}};
            for (const auto& s : soorten)
                for (int k = 0; k < 4; ++k)
                    if (s.e[k].Bedrag != 0) maak(s.e[k].Jaar.str(), s.e[k].Periode.str());
            // Call-off entries need a context when their year or period is filled, the same test
            // SchrijfFeiten applies.
            for (const auto& e : r->CorrVoorraad)
                if (!e.Jaar.empty() || !e.Periode.empty()) maak(e.Jaar.str(), e.Periode.str());
            for (const auto& e : r->WijzigingAfnemer)
                if (!e.Jaar.empty() || !e.Periode.empty()) maak(e.Jaar.str(), e.Periode.str());
        }
    }
    bool SchrijfFeiten() override {
        bool ok = AddString(Deel(g_.programmaNaam, 17, 46), false, icp::SoftwarePackageName) &&
                  AddString(g_.versie, false, icp::SoftwarePackageVersion) &&
                  AddString(g_.relatienummer, false, icp::SoftwareVendorAccountNumber);
        if (ok && Consulent())
            ok = AddString(Algemeen(p_IdNumContact), false, icp::TaxConsultantNumber);
        // Bouw fills the fiscal entity number only when P_BTWiclFE is set; otherwise it is empty
        // here.
        ok = ok &&
             AddString(builder->params.fiscaleEenheidNummer, false,
                       icp::VATIdentificationNumberNLFiscalEntityDivision) &&
             AddString(Algemeen(p_VoorlContact), false, icp::ContactInitials) &&
             AddString(Algemeen(p_TussenvContact), false, icp::ContactPrefix) &&
             AddString(Algemeen(p_AchternContact), false, icp::ContactSurname) &&
             AddString(Algemeen(p_TelnrContact), false, icp::ContactTelephoneNumber) &&
             AddString(TijdTekst(builder->params.aanmaakTijd), false, icp::DateTimeCreation) &&
             AddString(g_.berichtkenmerk, false, icp::MessageReferenceSupplierICP) &&
             Push(icp::ProfessionalAssociationForTaxServiceProvidersSpecification) &&
             AddString(g_.koepelorganisatie, false,
                       icp::ProfessionalAssociationForTaxServiceProvidersName) &&
             Pull(icp::ProfessionalAssociationForTaxServiceProvidersSpecification);
        const auto regels = Regels();
        // Country, then VAT number: the order inside correction and call-off tuples.
        auto klant = [&](const IcpRegel& r) {
            return AddString(r.Landcode.str(), false, icp::CountryCodeISO_EC) &&
                   AddString(r.BtwNummer.str(), false, icp::VATIdentificationNumberNational);
        };
        // Corrections: goods, then services, then A-B-C supplies.
        struct Soort {
            int tuple, bedrag;
            const IcpCorrectie* (*entries)(const IcpRegel&);
        };
        // A-B-C corrections reuse the supplies amount item. The array's order makes all goods
        // corrections of every line come first, then services, then A-B-C.
        const Soort soorten[3] = {
            {icp::IntraCommunitySuppliesCorrection, icp::CorrectionsSuppliesAmount,
             [](const IcpRegel& r) -> const IcpCorrectie* { return r.CorrLeveringen; }},
            {icp::IntraCommunityServicesCorrection, icp::CorrectionsServicesAmount,
             [](const IcpRegel& r) -> const IcpCorrectie* { return r.CorrDiensten; }},
            {icp::IntraCommunityABCSuppliesCorrection, icp::CorrectionsSuppliesAmount,
             [](const IcpRegel& r) -> const IcpCorrectie* { return r.CorrAbc; }}};
        for (const auto& s : soorten)
            for (const IcpRegel* r : regels)
                for (int k = 0; k < 4 && ok; ++k) {
                    const IcpCorrectie& e = s.entries(*r)[k];
                    if (e.Bedrag == 0) continue;
                    // Each correction gets its own tuple in the named context of its period, which
                    // MaakContexten made before Build.
                    ok = Push(s.tuple, ContextNaam(e.Jaar.str(), e.Periode.str())) &&
                         AddAmount(e.Bedrag, false, s.bedrag) && klant(*r) && Pull(s.tuple);
                }
        // Unlike klant, these tuples put the amount between country and number.
        for (const IcpRegel* r : regels)
            if (ok && r->Leveringen != 0)
                ok = Push(icp::IntraCommunitySupplies) &&
                     AddString(r->Landcode.str(), false, icp::CountryCodeISO_EC) &&
                     AddAmount(r->Leveringen, false, icp::SuppliesAmount) &&
                     AddString(r->BtwNummer.str(), false, icp::VATIdentificationNumberNational) &&
                     Pull(icp::IntraCommunitySupplies);
        for (const IcpRegel* r : regels)
            if (ok && r->Diensten != 0)
                ok = Push(icp::IntraCommunityServices) &&
                     AddString(r->Landcode.str(), false, icp::CountryCodeISO_EC) &&
                     AddAmount(r->Diensten, false, icp::ServicesAmount) &&
                     AddString(r->BtwNummer.str(), false, icp::VATIdentificationNumberNational) &&
                     Pull(icp::IntraCommunityServices);
        for (const IcpRegel* r : regels)
            if (ok && r->AbcLeveringen != 0)
                ok = Push(icp::IntraCommunityABCSupplies) &&
                     AddString(r->Landcode.str(), false, icp::CountryCodeISO_EC) &&
                     AddAmount(r->AbcLeveringen, false, icp::SuppliesAmount) &&
                     AddString(r->BtwNummer.str(), false, icp::VATIdentificationNumberNational) &&
                     Pull(icp::IntraCommunityABCSupplies);
        // Only the exact text "j" marks a transfer in this period.
        for (const IcpRegel* r : regels)
            if (ok && r->VoorraadDezePeriode == "j")
                ok = Push(icp::CallOffStocksTransfersCurrentPeriod) && klant(*r) &&
                     Pull(icp::CallOffStocksTransfersCurrentPeriod);
        for (const IcpRegel* r : regels)
            for (const auto& e : r->CorrVoorraad)
                if (ok && (!e.Jaar.empty() || !e.Periode.empty()))
                    ok = Push(icp::CallOffStocksTransfersPreviousPeriod,
                              ContextNaam(e.Jaar.str(), e.Periode.str())) &&
                         klant(*r) && Pull(icp::CallOffStocksTransfersPreviousPeriod);
        // The original acquirer comes from the entry, the new one from the line itself.
        for (const IcpRegel* r : regels)
            for (const auto& e : r->WijzigingAfnemer)
                if (ok && (!e.Jaar.empty() || !e.Periode.empty()))
                    ok = Push(icp::CallOffStocksTransfersPreviousChangedAcquirer,
                              ContextNaam(e.Jaar.str(), e.Periode.str())) &&
                         AddString(e.Landcode.str(), false, icp::VATNumberCountryCodeOriginal) &&
                         AddString(e.BtwNummer.str(), false, icp::VATNumberOriginal) &&
                         AddString(r->Landcode.str(), false, icp::VATNumberCountryCodeNew) &&
                         AddString(r->BtwNummer.str(), false, icp::VATNumberNew) &&
                         Pull(icp::CallOffStocksTransfersPreviousChangedAcquirer);
        return ok && !g_.berichtkenmerk.empty();
    }
};

// The current supplementary return.
class TSupWriter2018 final : public SectieBasis {
public:
    TSupWriter2018(const Aangifte& a, const XbrlGegevens& g) : SectieBasis('S', a, g) {}
    // The vendor number comes first, and the message reference comes before the creation time,
    // unlike in the other two sections.
    bool SchrijfFeiten() override {
        const SuppletieRecord& s = a_.Suppletie(a_.HuidigeSuppletie());
        bool ok = AddString(g_.relatienummer, false, sup::SoftwareVendorAccountNumber) &&
                  AddString(Deel(g_.programmaNaam, 17, 46), false, sup::SoftwarePackageName) &&
                  AddString(g_.versie, false, sup::SoftwarePackageVersion) &&
                  AddString(g_.berichtkenmerk, false, sup::MessageReferenceSupplierVAT) &&
                  AddString(TijdTekst(builder->params.aanmaakTijd), false, sup::DateTimeCreation);
        if (ok && Consulent())
            ok = AddString(Algemeen(p_IdNumContact), false, sup::TaxConsultantNumber);
        ok = ok && Push(sup::ProfessionalAssociationForTaxServiceProvidersSpecification) &&
             AddString(g_.koepelorganisatie, false,
                       sup::ProfessionalAssociationForTaxServiceProvidersName) &&
             Pull(sup::ProfessionalAssociationForTaxServiceProvidersSpecification) &&
             AddString(Algemeen(G_RolCode), false, sup::ContactType) &&
             AddString(Algemeen(p_VoorlContact), false, sup::ContactInitials) &&
             AddString(Algemeen(p_TussenvContact), false, sup::ContactPrefix) &&
             AddString(Algemeen(p_AchternContact), false, sup::ContactSurname) &&
             AddString(Algemeen(p_TelnrContact), false, sup::ContactTelephoneNumber);
        // This is the same table ControleerXbrl walks, so a box added here is also checked.
        for (const SupBox& box : kSupBoxen) ok = ok && AddAmount(s.*box.veld, box.altijd, box.item);
        // A missing message reference does not fail this section, unlike the other two.
        return ok;
    }
};

} // namespace

// Callers see the same item-to-box mapping that writing and checking use.
std::span<const XbrlRubriek> XbrlRubrieken() {
    return kObBoxen;
}

// The result of FiscaalNummer9, a "B" and the trimmed subnumber.
std::string VolledigBtwNummer(std::string_view fiscaalNummer, std::string_view subnummer) {
    return FiscaalNummer9(fiscaalNummer) + "B" + Trim(subnummer);
}

// Reads major.minor.release from VAXITO_VERSIE and leaves the release out when it is 0: "3.2.0"
// gives "3.2", "3.2.1" stays "3.2.1". Parts missing from the text stay 0.
std::string ProgrammaVersie() {
    int ma = 0, mi = 0, re = 0;
    std::sscanf(VAXITO_VERSIE, "%d.%d.%d", &ma, &mi, &re);
    return re != 0 ? std::to_string(ma) + "." + std::to_string(mi) + "." + std::to_string(re)
                   : std::to_string(ma) + "." + std::to_string(mi);
}

std::string Berichtkenmerk(const Aangifte& a, int soort, int run) {
    // Trim covers the joined text, so blanks around the fiscal number next to the "B" stay.
    const std::string id = Trim(a.Algemeen(Finummer) + "B" + a.Algemeen(P_Nummereenheid));
    int periode = 0;
    char scheiding = '-';
    // The separator is '-' for the return, 'C' for ICP and 'S' for any other soort, which is taken
    // as the supplementary return.
    if (soort == kXbrlAangifte) {
        periode = InterneCoderingNaarBTWperiode(a.HuidigeBtwPeriode());
    } else if (soort == kXbrlIcp) {
        periode = InterneCoderingNaarICPperiode(a.HuidigeIcpPeriode());
        scheiding = 'C';
    } else {
        const SuppletieRecord& s = a.Suppletie(a.HuidigeSuppletie());
        periode = SuppletiePeriodeCode(s.PdfSup_TijdvakVan.view(), s.PdfSup_TijdvakTem.view());
        scheiding = 'S';
    }
    // Both the period code and the run pass through NulOpvullen at width 2, with the fixed "21-"
    // between them.
    return id + scheiding + NulOpvullen(periode, 2) + "21-" + NulOpvullen(run, 2);
}

// Answers true only when the instance builds without messages and matches the declaration. On a
// difference, tekst still holds the instance.
bool TXbrl_Btw::MakeXBRL(const Aangifte& a, int soort, const std::string& identifier,
                         const XbrlGegevens& gegevens) {
    if (!Bouw(a, soort, identifier, gegevens)) return false;
    try {
        // What leaves the program must say what the declaration says.
        const std::string verschil = ControleerXbrl(a, soort, tekst);
        if (!verschil.empty()) {
            meldingen.push_back(verschil);
            ToonMelding("Het XBRL-bestand wijkt af van de aangifte en wordt niet verzonden:\r\n" +
                            verschil,
                        MeldingSoort::Fout);
            return false;
        }
        // Set only on success, so a failed attempt keeps the previous reference.
        laatsteBerichtkenmerk = gegevens.berichtkenmerk;
        return true;
    } catch (const std::exception& e) {
        meldingen.push_back(e.what());
        ToonMelding(std::string("Fout bij aanmaken XBRL-bestand:\r\n") + e.what(),
                    MeldingSoort::Fout);
        return false;
    }
}

bool TXbrl_Btw::Bouw(const Aangifte& a, int soort, const std::string& identifier,
                     const XbrlGegevens& gegevens) {
    // Both are cleared first, so they reflect only this attempt, whatever the outcome.
    tekst.clear();
    meldingen.clear();
    try {
        TBTWXBuilder builder;
        TXParams p;
        // Any soort other than the return and ICP is written as a supplementary return.
        p.aangifteSoort = soort == kXbrlAangifte ? kSoortOB
                          : soort == kXbrlIcp    ? kSoortICP
                                                 : kSoortSuppletie;
        p.identifier = identifier;
        p.aanmaakTijd = HuidigeKlok().Nu();
        // Only an ICP statement of a fiscal entity carries the full VAT number.
        if (soort == kXbrlIcp && !a.AlgemeneTekst(P_BTWiclFE).empty())
            p.fiscaleEenheidNummer =
                VolledigBtwNummer(a.Algemeen(Finummer), a.Algemeen(P_Nummereenheid));
        std::string begin, eind;
        if (soort == kXbrlAangifte) {
            InterneCoderingNaarBtwPeriodenStr(a.HuidigeBtwPeriode(), begin, eind);
        } else if (soort == kXbrlIcp) {
            InterneCoderingNaarIcpPeriodenStr(a.HuidigeIcpPeriode(), begin, eind);
        } else {
            // A supplement's period comes from its own record, not from a period code.
            begin = a.Suppletie(a.HuidigeSuppletie()).PdfSup_TijdvakVan.str();
            eind = a.Suppletie(a.HuidigeSuppletie()).PdfSup_TijdvakTem.str();
        }
        p.periodeBegin = MakeXBRLDate(begin);
        p.periodeEinde = MakeXBRLDate(eind);
        // The parameters are complete before Start receives them.
        builder.Start(p);
        if (soort == kXbrlAangifte) {
            builder.AddSection(std::make_unique<TODeclDJ>(a, gegevens), "ODecl");
        } else if (soort == kXbrlIcp) {
            auto sectie = std::make_unique<TPDeclDJ>(a, gegevens);
            // The pointer is taken before AddSection receives ownership, so the contexts can be
            // made afterwards on the builder's named list, before Build writes the tuples that
            // name them.
            TPDeclDJ* icp = sectie.get();
            builder.AddSection(std::move(sectie), "PDecl");
            icp->MaakContexten(builder.namedContexts, identifier);
        } else {
            builder.AddSection(std::make_unique<TSupWriter2018>(a, gegevens), "SupOB");
        }
        const bool gebouwd = builder.Build();
        // The text is kept even when Build fails, and the builder's messages are copied before the
        // result is judged.
        tekst = std::move(builder.tekst);
        for (const auto& m : builder.meldingen) meldingen.push_back(m.tekst);
        if (!gebouwd) return false;
        // Any message fails the build even when Build answered true; all messages are shown in one
        // notice.
        if (!meldingen.empty()) {
            std::string lijst = "Fouten bij aanmaken XBRL-bestand";
            for (const auto& m : meldingen) lijst += "\r\n" + m;
            ToonMelding(lijst, MeldingSoort::Fout);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        meldingen.push_back(e.what());
        ToonMelding(std::string("Fout bij aanmaken XBRL-bestand:\r\n") + e.what(),
                    MeldingSoort::Fout);
        return false;
    }
}

// Answers empty when the instance matches. Otherwise it answers one line per differing box, or for
// ICP a single line.
std::string ControleerXbrl(const Aangifte& a, int soort, const std::string& instantie) {
    pugi::xml_document doc;
    const auto resultaat = doc.load_buffer(instantie.data(), instantie.size());
    if (!resultaat)
        return std::string("Het XBRL-bestand is geen geldige XML: ") + resultaat.description();
    // Facts are looked up only as direct children of the xbrli:xbrl root.
    const pugi::xml_node root = doc.child("xbrli:xbrl");
    if (!root) return "Het XBRL-bestand heeft geen xbrli:xbrl";
    std::string fout;
    // A missing fact is a difference only when it is always written or its amount is not 0. A
    // present fact must read exactly as std::to_string of the amount, so "0100" against 100
    // differs.
    auto vergelijk = [&](const std::string& element, long long verwacht, bool verplicht) {
        const pugi::xml_node f = root.child(element.c_str());
        if (!f) {
            if (verplicht || verwacht != 0)
                fout += element + " ontbreekt (verwacht " + std::to_string(verwacht) + ")\r\n";
            return;
        }
        const std::string w = f.child_value();
        if (w != std::to_string(verwacht))
            fout += element + " = " + w + ", aangifte " + std::to_string(verwacht) + "\r\n";
    };
    if (soort == kXbrlAangifte) {
        const int v = a.HuidigeBtwPeriode();
        for (const XbrlRubriek& box : kObBoxen)
            vergelijk(XbrlDefs_OB()[box.item - ob::ContactInitials].element, ItemBedrag(a, v, box),
                      box.altijd);
    } else if (soort == kXbrlSuppletie) {
        const SuppletieRecord& s = a.Suppletie(a.HuidigeSuppletie());
        for (const SupBox& box : kSupBoxen)
            vergelijk(SupCust2018()[box.item - sup::SupplementValueAddedTaxTitle].element,
                      s.*box.veld, box.altijd);
    } else {
        // Every included line's amounts, as (tuple, country, number, amount), must be there
        // exactly. Both sides are small records pointing into the lines' cleaned texts and into
        // the parsed instance, so that neither side builds a text per fact.
        static constexpr std::string_view kTuples[] = {
            "IntraCommunitySupplies",           "IntraCommunityServices",
            "IntraCommunityABCSupplies",        "IntraCommunitySuppliesCorrection",
            "IntraCommunityServicesCorrection", "IntraCommunityABCSuppliesCorrection"};
        struct Feit {
            int tuple;
            std::string_view land, nummer;
            long long bedrag;
            // Any order will do for the comparison: the numbers first, which nearly always
            // decide without comparing texts.
            bool operator<(const Feit& f) const {
                return std::tie(bedrag, tuple, land, nummer) <
                       std::tie(f.bedrag, f.tuple, f.land, f.nummer);
            }
            bool operator==(const Feit&) const = default;
        };
        const TICPData& regels = a.Icp(a.HuidigeIcpPeriode());
        std::vector<std::string> teksten; // the cleaned texts, never moved once made
        // Two texts per line, counting every line, so emplace_back never reallocates and the views
        // in verwacht stay valid.
        teksten.reserve(2 * regels.Count());
        std::vector<Feit> verwacht, gevonden;
        for (const IcpRegel& r : regels) {
            if (!r.InGebruik || !r.Opgenomen) continue;
            const std::string_view land = teksten.emplace_back(CleanText(r.Landcode.view()));
            const std::string_view nr = teksten.emplace_back(CleanText(r.BtwNummer.view()));
            auto voeg = [&](int tuple, long long b) {
                // A zero amount is no fact, as the writer leaves zero amounts out.
                if (b) verwacht.push_back({tuple, land, nr, b});
            };
            voeg(0, r.Leveringen);
            voeg(1, r.Diensten);
            voeg(2, r.AbcLeveringen);
            // All four entries of a correction kind count, with no period test, as in
            // SchrijfFeiten.
            for (const auto& e : r.CorrLeveringen) voeg(3, e.Bedrag);
            for (const auto& e : r.CorrDiensten) voeg(4, e.Bedrag);
            for (const auto& e : r.CorrAbc) voeg(5, e.Bedrag);
        }
        gevonden.reserve(verwacht.size());
        // An amount counts only in the form the instance writes it (as std::to_string does):
        // any other spelling of the same number is a difference.
        auto bedragVan = [](std::string_view tekst, long long& b) {
            // The whole text must parse, and to_chars must give it back unchanged: "12 ", "+12",
            // "007" and "-0" all fail.
            const auto [rest, ec] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), b);
            if (ec != std::errc() || rest != tekst.data() + tekst.size()) return false;
            // 24 characters hold any long long with its sign.
            char terug[24];
            const auto eind = std::to_chars(terug, terug + sizeof terug, b).ptr;
            return std::string_view(terug, static_cast<std::size_t>(eind - terug)) == tekst;
        };
        bool anders = false;
        for (const auto& t : root.children()) {
            const std::string_view naam = t.name();
            // Only tuples whose names start with "bd-t:IntraCommunity" are read; the first five
            // characters are cut off to find the tuple number.
            if (!naam.starts_with("bd-t:IntraCommunity")) continue;
            const auto soort = std::find(std::begin(kTuples), std::end(kTuples), naam.substr(5));
            // The first amount item present is read. With none present, child_value answers an
            // empty text, which bedragVan refuses.
            const char* bedrag =
                t.child("bd-i:SuppliesAmount")   ? t.child_value("bd-i:SuppliesAmount")
                : t.child("bd-i:ServicesAmount") ? t.child_value("bd-i:ServicesAmount")
                : t.child("bd-i:CorrectionsSuppliesAmount")
                    ? t.child_value("bd-i:CorrectionsSuppliesAmount")
                    : t.child_value("bd-i:CorrectionsServicesAmount");
            // The country and number views point into doc, which lives until the function returns.
            Feit f{static_cast<int>(soort - std::begin(kTuples)),
                   t.child_value("bd-i:CountryCodeISO-EC"),
                   t.child_value("bd-i:VATIdentificationNumberNational"), 0};
            // An unknown IntraCommunity tuple or an unreadable amount ends the scan as a
            // difference.
            if (soort == std::end(kTuples) || !bedragVan(bedrag, f.bedrag)) {
                anders = true;
                break;
            }
            gevonden.push_back(f);
        }
        if (!anders) {
            // Sorting both sides makes the comparison a multiset equality: the same facts as
            // often, in any order.
            std::sort(verwacht.begin(), verwacht.end());
            std::sort(gevonden.begin(), gevonden.end());
            anders = verwacht != gevonden;
        }
        if (anders)
            fout = "De ICP-regels in het XBRL-bestand wijken af van de opgenomen regels\r\n";
    }
    return fout;
}

} // namespace vaxito
