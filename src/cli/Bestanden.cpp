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

void MeldRekenfouten(const AangifteDocument& doc, Omgeving& env) {
    for (const auto& f : doc.aangifte().berekend().fouten) Meld(env, f);
}

std::unique_ptr<AangifteDocument> Open(const std::string& pad, Omgeving& env,
                                       AangifteDocument::Toegang toegang) {
    auto doc = std::make_unique<AangifteDocument>();
    const auto r = doc->Open(pad, toegang);
    if (!r.gelukt) {
        Meld(env, r.fout);
        return nullptr;
    }
    MeldRekenfouten(*doc, env);
    return doc;
}

} // namespace

std::string Zichtbaar(std::string_view tekst) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uit;
    uit.reserve(tekst.size());
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const auto c = static_cast<unsigned char>(tekst[i]);
        if (c == '\\') {
            uit += "\\\\";
        } else if (c == '\n') {
            uit += "\\n";
        } else if (c == '\r') {
            uit += "\\r";
        } else if (c == '\t') {
            uit += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            uit += "\\x";
            uit += kHex[c >> 4];
            uit += kHex[c & 0xF];
        } else if (c == 0xC2 && i + 1 < tekst.size() &&
                   static_cast<unsigned char>(tekst[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(tekst[i + 1]) <= 0x9F) {
            // U+0080..U+009F in UTF-8: control characters that terminals act on.
            const auto d = static_cast<unsigned char>(tekst[++i]);
            uit += "\\u00";
            uit += kHex[d >> 4];
            uit += kHex[d & 0xF];
        } else {
            uit += static_cast<char>(c);
        }
    }
    return uit;
}

std::string AlsUtf8(const std::string& tekst) {
    return PastInCp1252(tekst) ? tekst : Cp1252NaarUtf8(tekst);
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
    MeldRekenfouten(doc, env);
    return true;
}

bool BewaarAls(AangifteDocument& doc, const std::string& pad, Omgeving& env) {
    std::string fout;
    if (!doc.BewaarAls(pad, &fout)) {
        Meld(env, fout);
        return false;
    }
    MeldRekenfouten(doc, env);
    return true;
}

} // namespace vaxito::cli
