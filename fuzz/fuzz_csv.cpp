// Any bytes as an ICP import file: reading, splitting, validating and importing must never crash,
// never read outside a buffer, and a refused import must leave the period's lines as they were.
// No line gives more fields than a line may have, and every step keeps its messages few and short
// (a message shows at most two cells besides its own words).

#include "foundation/ErrorLog.h"
#include "foundation/Melding.h"
#include "import/CsvLezer.h"
#include "import/TCsvImport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

void ToetsMeldingen(const vaxito::TCsvImport& imp) {
    const auto& m = imp.Meldingen();
    // The heading of a failed validation, the messages kept, and the count of the others.
    if (m.size() > vaxito::kMaxMeldingen + 6) __builtin_trap();
    if (std::any_of(m.begin(), m.end(), [](const std::string& t) {
            return t.size() > 2 * vaxito::kMaxCelLengte + 200;
        }))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool klaar = [] {
        vaxito::ZetStil(true);
        vaxito::ZetInstellingenMap(
            "/dev/null/geen-log"); // no log file: every attempt fails at once
        return true;
    }();
    (void)klaar;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> velden;
    for (const auto& regel : vaxito::DecodeerCsv(bytes).regels)
        for (char teken : {';', ',', '\t'}) {
            vaxito::SplitsRegel(regel, teken, velden);
            if (velden.size() > vaxito::kMaxCsvVelden) __builtin_trap();
        }

    static const auto aangifte = [] {
        auto a = vaxito::MaakAangifte();
        vaxito::IcpRegel r = *vaxito::LegeIcpRegel();
        r.Landcode = "DE";
        r.BtwNummer = "123456789";
        r.Leveringen = 2147483000;
        r.CorrLeveringen[0].Jaar = "2021";
        r.CorrLeveringen[0].Periode = "k1";
        r.CorrLeveringen[0].Bedrag = -2147483000;
        r.InGebruik = 1;
        a->VoegIcpRegelToe(a->HuidigeIcpPeriode(), r);
        return a;
    }();
    auto kopie = std::make_unique<vaxito::Aangifte>(*aangifte);
    vaxito::Aangifte& a = *kopie;
    vaxito::TCsvImport imp;
    imp.LaadBytes(bytes);
    const bool gelezen = imp.LeesKolommen();
    ToetsMeldingen(imp);
    if (!gelezen) return 0;
    imp.ValideerRegels();
    ToetsMeldingen(imp);
    const auto modus = static_cast<vaxito::ImportModus>(size % 3);
    const bool gelukt = imp.ImporteerRegels(a, modus, [](const std::string&) { return true; });
    ToetsMeldingen(imp);
    const vaxito::TICPData& lijst = a.Icp(a.HuidigeIcpPeriode());
    if (lijst.AantalInGebruik() > vaxito::kMaxIcpRegels) __builtin_trap();
    if (!gelukt && (lijst.Count() != 1 || lijst.Regel(1).Leveringen != 2147483000))
        __builtin_trap();
    return 0;
}
