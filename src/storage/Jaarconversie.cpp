#include "storage/Jaarconversie.h"

#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "model/BtwBerekening.h"
#include "storage/Slotbestand.h"
#include "storage/TBtwStream.h"

#include <algorithm>
#include <exception>

namespace vaxito {
namespace fs = std::filesystem;
namespace {

// The results list has one line per declaration.
std::string EenRegel(std::string tekst) {
    std::string uit;
    for (char c : tekst) {
        if (c == '\r') continue;
        uit += c == '\n' ? ' ' : c;
    }
    return uit;
}

// The declaration in the folder, whatever the case of its name there.
bool BestaatAl(const fs::path& bestand) {
    std::error_code ec;
    if (fs::exists(bestand, ec)) return true;
    const std::string naam = bestand.filename().string();
    for (fs::directory_iterator it(bestand.parent_path(), ec), eind; !ec && it != eind;
         it.increment(ec))
        if (GelijkTekst(it->path().filename().string(), naam)) return true;
    return false;
}

// Switches the silence on for one declaration and back to what it was, also on an exception.
class Stilte {
public:
    explicit Stilte(bool aan) : vorige_(IsStil()) {
        if (aan) ZetStil(true);
    }
    ~Stilte() { ZetStil(vorige_); }
    Stilte(const Stilte&) = delete;
    Stilte& operator=(const Stilte&) = delete;

private:
    bool vorige_;
};

} // namespace

bool LaadVorigJaarIn(const fs::path& bron, Aangifte& a, const Jaarconversie::Opties& opties,
                     std::string& fout) {
    TBtwStream stroom(a);
    if (!stroom.LoadFromFile(bron, fout)) return false;
    if (!stroom.HaalAangifteVorigJaarVolledigOp(opties.icpOvernemen,
                                                opties.alleenLaatsteIcpPeriode)) {
        fout = stroom.Fout();
        return false;
    }
    // The converted declaration is stored with its derived values, as every save stores them.
    BerekenAlles(a);
    return true;
}

void Jaarconversie::ZetDoelMap(const std::string& map, Opslaggebieden* bewaar) {
    doelMap_ = map;
    if (bewaar) bewaar->ZetDitJaar(map);
}

std::string Jaarconversie::ResultaatRegel(const std::string& naam, const std::string& tekst) {
    if (!tekst.empty() && tekst[0] == ' ') return naam + tekst;
    return naam + " " + tekst;
}

Jaarconversie::Resultaat Jaarconversie::ConverteerAangifte(const fs::path& vorigeMap,
                                                           const std::string& naam,
                                                           Overschrijven& antwoord) {
    Stilte stil(opties.onderdrukFoutmeldingen && bulk_);
    Resultaat r;
    const fs::path doel = fs::path(doelMap_) / Trim(naam);
    const fs::path bron = vorigeMap / (naam + "." + kVorigJaarExtensie);
    r.doel = AangifteBestand(doel);

    if (doelMap_.empty()) {
        r.tekst = kFout + "Er is geen opslaggebied voor de geconverteerde aangiften gekozen";
        return r;
    }
    if (antwoord != Overschrijven::Alles && BestaatAl(r.doel)) {
        const Antwoord a =
            vraagOverschrijven
                ? vraagOverschrijven("Het bestand " + doel.string() +
                                     " bestaat al.\r\nWil u dit bestand overschrijven?")
                : Antwoord::Nee;
        if (a == Antwoord::Nee || a == Antwoord::Annuleren) {
            if (a == Antwoord::Annuleren) antwoord = Overschrijven::Stoppen;
            r.tekst = kAlAanwezig;
            return r;
        }
        if (a == Antwoord::Alles) antwoord = Overschrijven::Alles;
    }
    // A declaration open elsewhere is never replaced underneath its user.
    if (AangifteInGebruik(r.doel)) {
        r.tekst = kFout + "De aangifte " + r.doel.string() +
                  " is elders geopend en wordt niet overschreven";
        return r;
    }
    try {
        // The target's lock is held while it is written, so no program opens it half-way.
        std::error_code ec;
        fs::create_directories(r.doel.parent_path(), ec);
        Slotbestand slot(r.doel);
        std::string fout;
        switch (slot.Neem(nullptr, &fout)) {
        case Slotbestand::Uitkomst::Genomen:
            break;
        case Slotbestand::Uitkomst::Bezet:
            r.tekst = kFout + "De aangifte " + r.doel.string() +
                      " is elders geopend en wordt niet overschreven";
            return r;
        case Slotbestand::Uitkomst::Fout:
            r.tekst = kFout + EenRegel(fout);
            return r;
        }
        auto a = MaakAangifte();
        if (!LaadVorigJaarIn(bron, *a, opties, fout) || !BewaarAangifte(r.doel, *a, fout)) {
            r.tekst = kFout + EenRegel(fout);
            return r;
        }
    } catch (const std::exception& e) {
        r.tekst = kFout + EenRegel(e.what());
        return r;
    }
    r.geconverteerd = true;
    r.tekst = kGeconverteerd;
    return r;
}

bool Jaarconversie::Voorbereiden(const TBestandsbeheer& beheer) {
    const auto keuze = beheer.Keuze();
    if (keuze.empty()) {
        ToonMelding("Er zijn geen converteerbare aangiften geselecteerd");
        return false;
    }
    if (std::none_of(keuze.begin(), keuze.end(),
                     [](const Toverzicht* r) { return r->soort == kSoortVorigJaar; })) {
        ToonMelding("Geen converteerbare aangiften geselecteerd ");
        return false;
    }
    const auto& rijen = beheer.Lijst().Rijen();
    bulk_ = std::count_if(rijen.begin(), rijen.end(),
                          [](const Toverzicht& r) { return r.geselecteerd; }) > 1;
    return true;
}

std::vector<std::string> Jaarconversie::Start(TBestandsbeheer& beheer, const Voortgang& voortgang) {
    beheer.ZetTeOpenen({});
    std::vector<std::string> namen;
    for (const auto* r : beheer.Keuze())
        if (r->soort == kSoortVorigJaar) namen.push_back(r->echteNaam);
    std::vector<std::string> resultaten;
    Overschrijven antwoord = Overschrijven::Vragen;
    const std::size_t totaal = beheer.Keuze().size();
    std::size_t gedaan = 0;
    for (const auto& naam : namen) {
        if (voortgang &&
            !voortgang(static_cast<int>(gedaan * 100 / std::max<std::size_t>(1, totaal))))
            break;
        const Resultaat r = ConverteerAangifte(beheer.Map(), naam, antwoord);
        if (!bulk_ && r.geconverteerd) beheer.ZetTeOpenen(r.doel);
        resultaten.push_back(ResultaatRegel(naam, r.tekst));
        ++gedaan;
        if (antwoord == Overschrijven::Stoppen) break;
    }
    bulk_ = false;
    return resultaten;
}

std::vector<std::string> Jaarconversie::Converteer(const fs::path& vorigeMap,
                                                   const std::vector<std::string>& namen,
                                                   const Voortgang& voortgang) {
    std::vector<std::string> resultaten;
    Overschrijven antwoord = Overschrijven::Vragen;
    std::size_t gedaan = 0;
    for (const auto& naam : namen) {
        if (voortgang && !voortgang(static_cast<int>(gedaan * 100 / namen.size()))) break;
        const Resultaat r = ConverteerAangifte(vorigeMap, naam, antwoord);
        resultaten.push_back(ResultaatRegel(naam, r.tekst));
        ++gedaan;
        if (antwoord == Overschrijven::Stoppen) break;
    }
    return resultaten;
}

} // namespace vaxito
