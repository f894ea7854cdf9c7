#include "cli/Bestanden.h"

#include "foundation/Cp1252.h"

#include <ostream>

namespace vaxito::cli {
namespace {

// Messages are Windows-1252 in the core; the terminal gets UTF-8, one line per message.
void Meld(Omgeving& env, const std::string& tekst) {
    std::string t = Cp1252NaarUtf8(tekst);
    for (std::size_t i = 0; (i = t.find("\r\n", i)) != std::string::npos;) t.replace(i, 2, "\n");
    env.err << t << "\n";
}

std::unique_ptr<AangifteDocument> Open(const std::string& pad, Omgeving& env,
                                       AangifteDocument::Toegang toegang) {
    auto doc = std::make_unique<AangifteDocument>();
    const auto r = doc->Open(pad, toegang);
    if (!r.gelukt) {
        Meld(env, r.fout);
        return nullptr;
    }
    Rekenfouten(env, doc->aangifte().berekend().fouten);
    return doc;
}

} // namespace

bool Rekenfouten(Omgeving& env, const std::vector<std::string>& fouten) {
    for (const auto& f : fouten) Meld(env, f);
    return !fouten.empty();
}

std::unique_ptr<AangifteDocument> OpenLezen(const std::string& pad, Omgeving& env) {
    return Open(pad, env, AangifteDocument::Toegang::Lezen);
}

std::unique_ptr<AangifteDocument> OpenSchrijven(const std::string& pad, Omgeving& env) {
    auto doc = Open(pad, env, AangifteDocument::Toegang::Schrijven);
    if (doc && doc->AlleenLezen()) {
        Meld(env, "De aangifte " + doc->Bestand().string() +
                      " is alleen te lezen en wordt niet gewijzigd");
        return nullptr;
    }
    return doc;
}

bool Bewaar(AangifteDocument& doc, Omgeving& env) {
    std::string fout;
    if (!doc.Bewaar(&fout)) {
        Meld(env, fout);
        return false;
    }
    return true;
}

bool BewaarAls(AangifteDocument& doc, const std::string& pad, Omgeving& env) {
    std::string fout;
    if (!doc.BewaarAls(pad, &fout)) {
        Meld(env, fout);
        return false;
    }
    return true;
}

} // namespace vaxito::cli
