#include "cli/Bestanden.h"

#include "model/BtwBerekening.h"
#include "storage/TBtwStream.h"

#include <filesystem>
#include <ostream>

namespace vaxito::cli {

std::unique_ptr<Aangifte> Open(const std::string& pad, Omgeving& env) {
    const auto bestand = AangifteBestand(pad);
    if (!std::filesystem::exists(bestand)) {
        env.err << "Bestand niet gevonden: " << bestand.string() << "\n";
        return nullptr;
    }
    auto a = MaakAangifte();
    if (!LeesAangifte(bestand, *a)) return nullptr;
    return a;
}

bool Bewaar(const std::string& pad, Aangifte& a, Omgeving&) {
    BerekenAlles(a);
    return BewaarAangifte(AangifteBestand(pad), a);
}

} // namespace vaxito::cli
