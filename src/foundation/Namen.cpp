/*
 * Splits a personal name into initials, prefix and surname, and an address into street, house
 * number and addition, and joins each back. Where the surname starts depends on the words in
 * kTussenvoegsels, compared one by one with GelijkTekst. SplitsNaam reports an exception through
 * ToonMelding and then returns the whole name as surname.
 */
#include "foundation/Namen.h"

#include "foundation/Melding.h"
#include "foundation/Teksten.h"

#include <array>
#include <exception>
#include <vector>

namespace vaxito {
namespace {

const std::array<const char*, 71> kTussenvoegsels = {
    "af",  "aan",    "bij",   "de",   "den",  "der", "d'",   "het",   "'t",      "in",      "onder",
    "op",  "over",   "'s",    "te",   "ten",  "ter", "tot",  "uit",   "uijtten", "uijtden", "uijt",
    "van", "vanden", "ver",   "voor", "al",   "am",  "auf",  "aus",   "ben",     "bin",     "da",
    "dal", "dalla",  "della", "das",  "die",  "des", "deca", "degli", "dei",     "del",     "di",
    "do",  "don",    "dos",   "du",   "el",   "im",  "l'",   "la",    "las",     "le",      "les",
    "lo",  "los",    "tho",   "thoe", "thor", "to",  "toe",  "und",   "unter",   "vd",      "vom",
    "von", "vor",    "zu",    "zum",  "zur"};

std::string Samen(const std::vector<std::string>& woorden, std::size_t van, std::size_t tot) {
    std::string s;
    for (std::size_t i = van; i < tot; ++i) {
        if (!s.empty()) s += ' ';
        s += woorden[i];
    }
    return s;
}

// A negative max means no limit.
std::string Kort(const std::string& s, int max) {
    const std::string t = Trim(s);
    return max >= 0 && static_cast<int>(t.size()) > max ? t.substr(0, static_cast<std::size_t>(max))
                                                        : t;
}

} // namespace

bool IsTussenvoegsel(std::string_view woord) {
    for (const char* t : kTussenvoegsels)
        if (GelijkTekst(woord, t)) return true;
    return false;
}

void SplitsNaam(std::string_view naam, std::string& voorletters, std::string& tussenvoegsel,
                std::string& achternaam, int maxLengte) {
    voorletters.clear();
    tussenvoegsel.clear();
    achternaam.clear();
    try {
        std::string n = Trim(naam);
        const auto komma = n.find(',');
        // Text after the first comma moves to the front: "Jansen, P." becomes "P. Jansen".
        if (komma != std::string::npos)
            n = Trim(n.substr(komma + 1)) + " " + Trim(n.substr(0, komma));
        std::vector<std::string> w;
        SplitsInLijst(n, " ", w);
        if (w.size() == 1) {
            achternaam = w[0];
        } else if (w.size() == 2) {
            (IsTussenvoegsel(w[0]) ? tussenvoegsel : voorletters) = w[0];
            achternaam = w[1];
        } else if (w.size() >= 3) {
            std::size_t eerste = 0;
            // Only the second to the second-last word can start the prefix, so the first and last
            // words never count as one.
            for (std::size_t i = 1; i + 1 < w.size() && eerste == 0; ++i)
                if (IsTussenvoegsel(w[i])) eerste = i;
            if (eerste > 0) {
                std::size_t einde = eerste;
                while (einde + 1 < w.size() && IsTussenvoegsel(w[einde])) ++einde;
                voorletters = Samen(w, 0, eerste);
                tussenvoegsel = Samen(w, eerste, einde);
                achternaam = Samen(w, einde, w.size());
            } else {
                std::size_t i = 1;
                // Without a prefix, following words that hold a dot or a single character join the
                // initials: "Jan P. Smit" gives "Jan P." and "Smit".
                while (i + 1 < w.size() &&
                       (w[i].find('.') != std::string::npos || w[i].size() == 1))
                    ++i;
                voorletters = Samen(w, 0, i);
                achternaam = Samen(w, i, w.size());
            }
        }
        // maxLengte cuts initials and prefix only; the surname is never shortened.
        voorletters = Kort(voorletters, maxLengte);
        tussenvoegsel = Kort(tussenvoegsel, maxLengte);
        achternaam = Trim(achternaam);
    } catch (const std::exception& e) {
        ToonMelding("SplitsNaam (" + std::string(naam) + "): " + e.what(), MeldingSoort::Fout);
        voorletters.clear();
        tussenvoegsel.clear();
        achternaam = std::string(naam);
    }
}

std::string NaamSamenvoegen(std::string_view voorletters, std::string_view tussenvoegsel,
                            std::string_view achternaam) {
    std::string s;
    // Blank parts are skipped, so no double spaces appear.
    for (auto deel : {voorletters, tussenvoegsel, achternaam}) {
        const std::string d = Trim(deel);
        if (d.empty()) continue;
        if (!s.empty()) s += ' ';
        s += d;
    }
    return Trim(s);
}

void SplitsAdres(std::string_view adres, std::string& straat, std::string& huisnummer,
                 std::string& toevoeging) {
    const std::string a = Trim(adres);
    straat.clear();
    huisnummer.clear();
    toevoeging.clear();
    std::size_t p = std::string::npos;
    // The first character is never taken as the house number: "1e Straat 12b" gives "1e Straat",
    // "12" and "b".
    for (std::size_t i = 1; i < a.size(); ++i)
        if (a[i] >= '0' && a[i] <= '9') {
            p = i;
            break;
        }
    if (p == std::string::npos) {
        straat = a;
        return;
    }
    straat = Trim(a.substr(0, p));
    std::size_t e = p;
    // The number runs until a space or letter, so a dash stays in it: "12-3" is one number.
    while (e < a.size() && a[e] != ' ' &&
           !((a[e] >= 'A' && a[e] <= 'Z') || (a[e] >= 'a' && a[e] <= 'z')))
        ++e;
    huisnummer = a.substr(p, e - p);
    toevoeging = Trim(a.substr(e));
}

std::string AdresSamenvoegen(std::string_view straat, std::string_view huisnummer,
                             std::string_view toevoeging) {
    std::string s = std::string(straat) + " " + std::string(huisnummer);
    // An empty addition adds nothing, and Trim removes the space left by an empty number.
    if (!toevoeging.empty()) s += " " + std::string(toevoeging);
    return Trim(s);
}

} // namespace vaxito
