/*
 * Rules of the company page and its period sub-pages, worked out from an Aangifte: the account
 * warning and IBAN conversion, the identification label, copying the contact person from a
 * Kantoor, and the period captions with their bold test. Functions that change data do so only
 * through ZetAlgemeneTekst; the others only read.
 */
#include "pages/AlgemeenPagina.h"

#include "foundation/Datum.h"
#include "foundation/Identificatie.h"
#include "foundation/Teksten.h"
#include "model/BtwBerekening.h"
#include "model/Perioden.h"
#include "model/Slots.h"
#include "settings/Kantoor.h"

#include <cmath>

namespace vaxito {

std::string RekeningWaarschuwing(const Aangifte& a) {
    const std::string nr = a.Algemeen(Bankrekening);
    // An empty number gets no warning; either check passing is enough.
    if (nr.empty() || RekeningGeldig(nr) || IbanGeldig(nr, "NL")) return {};
    return "Rekeningnummer ?";
}

bool NaarIbanMogelijk(const Aangifte& a) {
    const std::size_t n = a.Algemeen(Bankrekening).size();
    // Counts the characters of the stored text, so empty gives false and 8 or more gives false.
    return n >= 1 && n <= 7;
}

void NaarIban(Aangifte& a) {
    // The bank code follows from the number itself.
    const std::string nr = a.Algemeen(Bankrekening);
    a.ZetAlgemeneTekst(Bankrekening, IbanBijRekening(nr, BankcodeBijRekening(nr)));
}

std::string IdentificatieLabel(const Aangifte& a) {
    return a.berekend().persoonlijkBtwNummer ? "Persoonlijk BTW-identificatienr"
                                             : "BTW-identificatienummer";
}

bool KopieerContactUitKantoor(Aangifte& a, const Kantoor& kantoor) {
    // Works on a copy, so the caller's Kantoor is never changed.
    Kantoor k = kantoor;
    bool gekopieerd = false;
    // The full name of the older layout is rebuilt from the parts.
    std::string naam =
        Trim(k.ContactVoorletters() + " " + k.ContactTussenvoegsel() + " " + k.ContactAchternaam());
    // Trim only removes outer spaces. Example: "J.", "" and "Jansen" give "J.  Jansen" with two
    // inner spaces; with all three parts empty the name is empty and no name part is copied.
    if (naam.size() > 50) naam.resize(50);
    k.regels[13] = naam;
    if (!naam.empty()) {
        // The parts are cut to 15, 15 and 24 characters.
        a.ZetAlgemeneTekst(p_VoorlContact, k.ContactVoorletters().substr(0, 15));
        a.ZetAlgemeneTekst(p_TussenvContact, k.ContactTussenvoegsel().substr(0, 15));
        a.ZetAlgemeneTekst(p_AchternContact, k.ContactAchternaam().substr(0, 24));
        gekopieerd = true;
    }
    // A value in regels[14] takes precedence over the office telephone.
    std::string telefoon = k.regels[14].empty() ? k.Telefoon() : k.regels[14];
    if (!telefoon.empty()) {
        std::string schoon;
        for (char c : telefoon)
            if ((c >= '0' && c <= '9') || c == '-') schoon += c;
        a.ZetAlgemeneTekst(p_TelnrContact, schoon);
        gekopieerd = true;
    }
    const std::string becon = k.ContactBecon().empty() ? k.Becon() : k.ContactBecon();
    if (!becon.empty()) {
        a.ZetAlgemeneTekst(p_IdNumContact, becon);
        gekopieerd = true;
    }
    return gekopieerd;
}

std::vector<PeriodeLabel> BtwPeriodeLabels(const Aangifte& a) {
    std::vector<PeriodeLabel> uit;
    auto voeg = [&](int tag) {
        const int index = BtwTagNaarIndex(tag);
        // Each caption is "tag = " followed by the short name held for that period's index.
        uit.push_back(
            {tag, index, std::to_string(tag) + " = " + a.Tekst(index, T_KorteNaam).str()});
    };
    for (int t = 1; t <= 12; ++t) voeg(t);
    for (int t = 41; t <= 44; ++t) voeg(t);
    for (int t = 59; t <= 66; ++t) voeg(t);
    voeg(99);
    return uit;
}

std::vector<PeriodeLabel> IcpPeriodeLabels(const Aangifte&) {
    std::vector<PeriodeLabel> uit;
    auto voeg = [&](int tag) {
        const int index = IcpTagNaarIndex(tag);
        std::string naam;
        // Index 1 to 12 gives a month, 13 to 16 a quarter (14 gives "2e kwartaal"), 17 to 20 a
        // month pair, and anything higher the whole year.
        if (index <= 12) {
            naam = Kleineletters(MaandNaam(index));
        } else if (index <= 16) {
            naam = std::to_string(index - 12) + "e kwartaal";
        } else if (index <= 20) {
            int van = 0, tot = 0;
            IcpMaanden(index, van, tot);
            // Only the last two digits of van and tot are used as month numbers.
            naam = Kleineletters(MaandNaam(van % 100)) + "/" + Kleineletters(MaandNaam(tot % 100));
        } else {
            naam = "heel jaar";
        }
        uit.push_back({tag, index, std::to_string(tag) + " = " + naam});
    };
    for (int t = 1; t <= 12; ++t) voeg(t);
    for (int t = 41; t <= 44; ++t) voeg(t);
    for (int t = 71; t <= 74; ++t) voeg(t);
    voeg(99);
    return uit;
}

bool BtwPeriodeGevuld(const Aangifte& a, int index) {
    return a.Getal(index, B_omzetbelasting) != 0 || a.Getal(index, B_voorbelasting) != 0 ||
           a.Getal(index, B_Totaalbedrag) != 0;
}

bool IcpPeriodeGevuld(const Aangifte& a, int index) {
    // The total is converted to double; any amount of at least 0.01 either way makes the label
    // bold.
    return std::fabs(static_cast<double>(a.IcpBedrag(index, E_Totaal))) >= 0.01;
}

} // namespace vaxito
