/*
 * Runs a declaration's submission in two phases. Start saves the declaration, settles the route
 * flag, gathers and orders the warnings and, for an ICP statement, builds a trial instance to look
 * for duplicates; Voer chains Start and Verzend and turns blocking warnings into errors. Verzend
 * checks the route and module version, fills a Verzendrecord, builds and validates the instance
 * and prints the report from a stamped copy. It then either writes both files to the web-service
 * folder or passes them to HandOff. The period is stamped and saved only after HandOff succeeds; a
 * failed save restores the old stamp, deletes the files and drops the waiting-list entry.
 */
#include "submission/TMaakVerzending.h"

#include "foundation/AtomischBestand.h"
#include "foundation/Datum.h"
#include "foundation/ErrorLog.h"
#include "foundation/Klok.h"
#include "foundation/Melding.h"
#include "foundation/Teksten.h"
#include "model/Perioden.h"
#include "model/Slots.h"
#include "model/Suppletie.h"
#include "model/Waarschuwingen.h"
#include "printing/AfdrukInstellingen.h"
#include "printing/Afdrukuitvoer.h"
#include "settings/Kantoor.h"
#include "storage/Opslaggebieden.h"
#include "storage/TBtwStream.h"
#include "submission/SchemaValidatie.h"
#include "submission/TXbrlDblBTW.h"
#include "submission/TXbrl_Btw.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace vaxito {
namespace fs = std::filesystem;

namespace {

// Flag numbers of the client-approval flags that ZetVerzendKeuzes clears when Start passes true.
constexpr int kVlagGoedkeuringWacht = 15;
constexpr int kVlagGoedkeuringWijze = 16;

// The fixed "now" of one submission, as the instance and the period record write it.
std::string MomentTekst(const DatumTijd& n) {
    // For date fields in their normal ranges, 32 characters hold the 19 of e.g.
    // 2021-03-05T09:07:02 plus the terminator.
    char t[32];
    std::snprintf(t, sizeof t, "%04d-%02d-%02dT%02d:%02d:%02d", n.jaar, n.maand, n.dag, n.uur,
                  n.minuut, n.seconde);
    return t;
}

// Accepts only a whole number after trimming. " 7 " gives 7, while "", "7a" and a value beyond the
// 32-bit range give false.
bool IsGeheelGetal(const std::string& tekst, std::int32_t& getal) {
    const std::string t = Trim(tekst);
    const auto r = std::from_chars(t.data(), t.data() + t.size(), getal);
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// Maps the submission kind to the warning kind used by BepaalAangifteWaarschuwingen and
// Verzendbaar. Kind 0 gives 2 and kind 1 gives 3; the supplementary return, like any other value,
// gives 4.
int WaarschuwingSoort(int soort) {
    return soort == kVerzendAangifte ? 2 : soort == kVerzendIcp ? 3 : 4;
}

// Categories in the order of the check list: 9, 8, 6, 7, then 0 to 5 and 10.
int Rang(int niveau) {
    // A level missing from the list gets 11, so unknown categories sort after all listed ones.
    static const int volgorde[] = {9, 8, 6, 7, 0, 1, 2, 3, 4, 5, 10};
    for (int i = 0; i < 11; ++i)
        if (volgorde[i] == niveau) return i;
    return 11;
}

// The stored route "x" is read as the web service "w". Every other value passes through, empty
// included, so callers still have to check for "d" or "w".
std::string VlagRoute(const Aangifte& a) {
    const std::string r = a.VlagTekst(F_Transport);
    return r == "x" ? "w" : r;
}

// The stamp slots of a kind, read and written together.
struct Stempel {
    std::string tijd, markering, kenmerk;
    std::int32_t run = 0;
};

// Reads the stamp of the current VAT or ICP period, or of the current supplementary return, so
// that Verzend can put it back with ZetStempel when the save fails.
Stempel LeesStempel(const Aangifte& a, int soort) {
    Stempel s;
    if (soort == kVerzendAangifte) {
        const int v = a.HuidigeBtwPeriode();
        s = {a.Tekst(v, T_AanmaakBtw).str(), a.Algemeen(G_LaatsteBtwVerzending),
             a.Tekst(v, T_BerichtkenmerkBtw).str(), a.Getal(v, B_VolgnummerBtw)};
    } else if (soort == kVerzendIcp) {
        const int i = a.HuidigeIcpPeriode();
        s = {a.Tekst(i, T_AanmaakIcp).str(), a.Algemeen(G_LaatsteIcpVerzending),
             a.Tekst(i, T_BerichtkenmerkIcp).str(), a.Getal(i, B_VolgnummerIcp)};
    } else {
        const SuppletieRecord& r = a.Suppletie(a.HuidigeSuppletie());
        s = {r.Aanmaaktijd.str(), r.Verzendmarkering.str(), r.Berichtkenmerk.str(), r.Volgnummer};
    }
    return s;
}

void ZetStempel(Aangifte& a, int soort, const Stempel& s) {
    if (soort == kVerzendAangifte) {
        const int v = a.HuidigeBtwPeriode();
        a.ZetTekst(v, T_AanmaakBtw, s.tijd);
        a.ZetAlgemeneTekst(G_LaatsteBtwVerzending, s.markering);
        a.ZetGetal(v, B_VolgnummerBtw, s.run);
        a.ZetTekst(v, T_BerichtkenmerkBtw, s.kenmerk);
    } else if (soort == kVerzendIcp) {
        const int i = a.HuidigeIcpPeriode();
        a.ZetTekst(i, T_AanmaakIcp, s.tijd);
        a.ZetAlgemeneTekst(G_LaatsteIcpVerzending, s.markering);
        a.ZetGetal(i, B_VolgnummerIcp, s.run);
        a.ZetTekst(i, T_BerichtkenmerkIcp, s.kenmerk);
    } else {
        // A supplementary record is copied, changed in its four stamp fields and stored whole
        // through ZetSuppletie.
        SuppletieRecord r = a.Suppletie(a.HuidigeSuppletie());
        r.Aanmaaktijd = s.tijd;
        r.Verzendmarkering = s.markering;
        r.Volgnummer = s.run;
        r.Berichtkenmerk = s.kenmerk;
        a.ZetSuppletie(a.HuidigeSuppletie(), r);
    }
}

// Builds a stamp dated now. The marker is the period label, a space and the first four characters
// of today's date; the run and reference are the ones passed in.
Stempel NieuweStempel(const Aangifte& a, int soort, std::int32_t run, const std::string& kenmerk) {
    const DatumTijd nu = KlokNu();
    const std::string ddmm = DatumVandaag().substr(0, 4);
    // The label is the period's code in two digits, as the declaration file rebuilds it.
    const std::string label =
        soort == kVerzendIcp ? NulOpvullen(InterneCoderingNaarICPperiode(a.HuidigeIcpPeriode()), 2)
                             : KortPeriodeLabel(a.HuidigeBtwPeriode());
    return {MomentTekst(nu), label + " " + ddmm, kenmerk, run};
}

// The dialog title names the period description of the VAT return or ICP statement, or the from–to
// period of the current supplementary return.
std::string Titel(const Aangifte& a, int soort) {
    if (soort == kVerzendAangifte) return "Verzenden BTW aangifte " + a.berekend().btwOmschrijving;
    if (soort == kVerzendIcp) return "Verzenden ICP opgaaf " + a.berekend().icpOmschrijving;
    const SuppletieRecord& s = a.Suppletie(a.HuidigeSuppletie());
    return "Verzenden BTW suppletie " + s.PdfSup_TijdvakVan.str() + " - " +
           s.PdfSup_TijdvakTem.str();
}

// Error text for a module older than the Digipoort minimum, worded per kind; the supplementary
// wording also covers any unknown kind.
std::string VersieTekort(int soort) {
    std::string t;
    if (soort == kVerzendAangifte)
        t = "Voor het verzenden van BTW-aangiften 2021 heeft u minimaal \r\nElektronische "
            "Communicatie Module versie  ";
    else if (soort == kVerzendIcp)
        t = "Voor het verzenden van ICP-opgaven 2021 heeft u minimaal \r\nElektronische "
            "Communicatie Module versie ";
    else
        t = "Voor het verzenden van OB Suppletie-aangiften heeft u minimaal \r\nElektronische "
            "Communicatie Module versie  ";
    return t + "13.1" + " nodig. " + "\r\n" +
           "Download en installeer de nieuwste versie van Elektronische Communicatie Module.";
}

// Removes each written file, ignoring errors, and empties the list so a second call removes
// nothing.
void VerwijderBestanden(std::vector<fs::path>& bestanden) {
    std::error_code ec;
    for (const auto& b : bestanden) fs::remove(b, ec);
    bestanden.clear();
}

} // namespace

Verzendrecord VulVerzendrecord(const Aangifte& a, int soort, const std::string& bestandsnaam,
                               std::vector<std::string>& meldingen) {
    Verzendrecord r;
    // An ICP statement with its own fiscal number (P_BTWiclFE not blank) uses that number and its
    // own sub-number field; everything else uses the general ones.
    const bool eenheid = soort == kVerzendIcp && !Trim(a.Algemeen(P_BTWiclFE)).empty();
    // Digits only, left-filled with '0' to 9 places: "12.34.56" becomes "000123456".
    r.fiscaalNummer = VulLinks(AlleenCijfers(a.Algemeen(eenheid ? P_BTWiclFE : Finummer)), '0', 9);
    const std::string sub = a.Algemeen(eenheid ? P_NummerICLEenheidFE : P_Nummereenheid);
    // A sub-number that is not a whole number is sent as 0, with a note in meldingen.
    if (!IsGeheelGetal(sub, r.subNummer)) {
        r.subNummer = 0;
        meldingen.push_back("Foutief Subnummer: " + sub);
    }
    r.jaar = kBelastingjaar;
    if (soort == kVerzendAangifte) {
        r.subSoort = 3;
        r.soortCode = kSoortCodeAangifte;
        r.periode = InterneCoderingNaarBTWperiode(a.HuidigeBtwPeriode());
        // The run is the stored run plus one, so this record describes the next submission of the
        // period.
        r.run = a.Getal(a.HuidigeBtwPeriode(), B_VolgnummerBtw) + 1;
    } else if (soort == kVerzendIcp) {
        r.subSoort = 5;
        r.soortCode = kSoortCodeIcp;
        r.periode = InterneCoderingNaarICPperiode(a.HuidigeIcpPeriode());
        r.run = a.Getal(a.HuidigeIcpPeriode(), B_VolgnummerIcp) + 1;
    } else {
        const SuppletieRecord& s = a.Suppletie(a.HuidigeSuppletie());
        r.subSoort = 9;
        r.soortCode = kSoortCodeSuppletie;
        r.periode = SuppletiePeriodeCode(s.PdfSup_TijdvakVan.view(), s.PdfSup_TijdvakTem.view());
        r.run = s.Volgnummer + 1;
    }
    r.route = VlagRoute(a);
    r.naam = a.Algemeen(Bedrijfsnaam);
    r.bestandsnaam = bestandsnaam;
    // Built from the new run, so the reference and the run always match.
    r.berichtkenmerk = Berichtkenmerk(a, soort, r.run);
    return r;
}

std::string VerzendIdentifier(const Verzendrecord& r) {
    // E.g. fiscal number "000123456" with sub-number 1 gives "000123456B01".
    return r.fiscaalNummer + "B" + NulOpvullen(r.subNummer, 2);
}

TStatusRec MaakStatusRec(const Verzendrecord& r) {
    // Starts from LeegStatusRec, so fields not set here keep its defaults.
    TStatusRec s = LeegStatusRec();
    s.naam = r.naam;
    s.naam2 = r.naam;
    s.fiscaalNummer = r.fiscaalNummer;
    s.bestandsnaam = r.bestandsnaam;
    s.datum = DatumVandaag();
    s.tijd = TijdNu();
    s.inGebruik = 1;
    s.run = r.run;
    s.soortCode = r.soortCode;
    s.tijd2 = TijdNu();
    s.jaar = r.jaar;
    s.periode = r.periode;
    // A record without a sub-kind takes the one SubSoortVanCode derives from its kind code.
    s.subSoort = r.subSoort ? r.subSoort : SubSoortVanCode(r.soortCode);
    s.volgnummer = r.subNummer;
    s.goedkeuring = r.goedkeuring;
    s.datum2 = DatumVandaag();
    s.berichtId = r.berichtkenmerk;
    s.route = r.route;
    // Must stay last, because the reference is derived from the record's filled fields.
    s.referentie = StatusReferentie(s);
    return s;
}

// An empty route or report format leaves that flag as it is. Start clears the approval flags,
// while Verzend's rewrite of "x" keeps them.
void ZetVerzendKeuzes(Aangifte& a, const std::string& route, const std::string& verslag,
                      bool wisGoedkeuring) {
    if (wisGoedkeuring) {
        a.ZetVlag(kVlagGoedkeuringWacht, "");
        a.ZetVlag(kVlagGoedkeuringWijze, "");
    }
    if (!route.empty()) a.ZetVlag(F_Transport, route);
    if (!verslag.empty()) a.ZetVlag(F_VerslagFormaat, verslag);
}

void StempelVerzending(Aangifte& a, int soort, std::int32_t run, const std::string& kenmerk) {
    ZetStempel(a, soort, NieuweStempel(a, soort, run, kenmerk));
}

Kantoor KantoorUit(Instellingen& instellingen) {
    const std::string map = Opslaggebieden(instellingen).Kantoor();
    Kantoor kantoor;
    // Without an office folder the office data stay default. A failed read also resets them, so
    // partly read data are never used.
    if (!map.empty() && !LeesKantoor(map, kantoor)) kantoor = Kantoor{};
    return kantoor;
}

XbrlGegevens XbrlGegevensUit(Instellingen& instellingen, const Kantoor& kantoor,
                             const std::string& berichtkenmerk) {
    XbrlGegevens g;
    g.versie = ProgrammaVersie();
    g.relatienummer = instellingen.Relatienummer();
    g.koepelorganisatie = kantoor.Koepelorganisatie();
    // The instance carries at most the first 20 characters of the reference.
    g.berichtkenmerk = berichtkenmerk.substr(0, 20);
    return g;
}

// Only references are kept, so the document and settings must outlive this object.
TMaakVerzending::TMaakVerzending(AangifteDocument& document, Instellingen& instellingen)
    : doc_(document), instellingen_(instellingen) {}

bool TMaakVerzending::Start(const VerzendOpties& opties, VerzendControle& controle,
                            std::vector<std::string>& fouten) {
    // Reset so that a reused VerzendControle carries nothing over from an earlier call.
    controle = {};
    if (doc_.AlleenLezen()) {
        fouten.push_back("Dit is een alleen-lezen bestand en kan niet worden opgeslagen");
        return false;
    }
    std::string fout;
    // The declaration is saved before any check; a failed save stops with its reason.
    if (!doc_.Bewaar(&fout)) {
        fouten.push_back(fout);
        return false;
    }

    // The route: the one asked for, else the declaration's, else the last one used.
    std::string route = opties.route;
    const std::string vlag = doc_.aangifte().VlagTekst(F_Transport);
    // The settings decide only when no route is asked for and the flag holds no known route. If
    // neither setting is 1, the route stays empty and the flag is left alone.
    if (route.empty() && vlag != "d" && vlag != "w" && vlag != "x") {
        if (instellingen_.LeesGetal(instelling::UseHSP) == 1)
            route = "w";
        else if (instellingen_.LeesGetal(instelling::UseXBRL) == 1)
            route = "d";
    }
    ZetVerzendKeuzes(doc_.Bewerk().aangifte(), route, opties.verslag, true);

    const Aangifte& a = doc_.aangifte();
    controle.titel = Titel(a, opties.soort);
    TWarningList lijst;
    BepaalAangifteWaarschuwingen(a, lijst, WaarschuwingSoort(opties.soort));
    controle.waarschuwingen.assign(lijst.begin(), lijst.end());
    // A stable sort keeps the model's order within one category.
    std::stable_sort(controle.waarschuwingen.begin(), controle.waarschuwingen.end(),
                     [](const TWaarschuwing& x, const TWaarschuwing& y) {
                         return Rang(x.niveau) < Rang(y.niveau);
                     });

    if (opties.soort == kVerzendIcp) {
        std::vector<std::string> meldingen;
        // The empty file name is enough here: this record only feeds the reference and identifier
        // of a trial instance, and its sub-number notes are dropped.
        const Verzendrecord r = VulVerzendrecord(a, kVerzendIcp, "", meldingen);
        const XbrlGegevens g =
            XbrlGegevensUit(instellingen_, KantoorUit(instellingen_), r.berichtkenmerk);
        TXbrl_Btw x;
        // An instance that cannot be built is reported when the submission goes on.
        if (x.MakeXBRL(a, kXbrlIcp, VerzendIdentifier(r), g)) {
            TXbrlDblBTW dubbel;
            dubbel.voortgang = opties.voortgang;
            dubbel.annuleer = opties.annuleer;
            // The progress callback and cancel flag are passed on; dubbeleGestopt tells the dialog
            // that the check did not finish.
            dubbel.Controleer(x.tekst);
            controle.dubbele = dubbel.meldingen;
            controle.dubbeleGestopt = dubbel.gestopt;
        }
    }
    // Whether it may go is the model's one decision, shared with the overview, show and JSON;
    // the duplicates in the instance come on top of it.
    controle.verderMogelijk =
        Verzendbaar(a, WaarschuwingSoort(opties.soort)) && controle.dubbele.empty();
    return true;
}

VerzendUitkomst TMaakVerzending::Voer(const VerzendOpties& opties) {
    VerzendUitkomst uit;
    VerzendControle controle;
    if (!Start(opties, controle, uit.fouten)) return uit;
    // Only level-9 warnings and the duplicates become errors; other warnings are not reported on
    // this path.
    if (!controle.verderMogelijk) {
        for (const auto& w : controle.waarschuwingen)
            if (w.niveau == 9) uit.fouten.push_back(w.tekst);
        for (const auto& d : controle.dubbele) uit.fouten.push_back(d);
        return uit;
    }
    return Verzend(opties);
}

VerzendUitkomst TMaakVerzending::Verzend(const VerzendOpties& opties) {
    VerzendUitkomst uit;
    const int soort = opties.soort;
    // The route is read again from the flag, so a change made in the dialog after Start counts.
    const std::string route = VlagRoute(doc_.aangifte());
    if (route != "d" && route != "w") {
        uit.fouten.push_back("Kies een verzendwijze: Digipoort of Webservice");
        return uit;
    }
    if (doc_.aangifte().VlagTekst(F_Transport) == "x")
        ZetVerzendKeuzes(doc_.Bewerk().aangifte(), "w", "", false);
    // The settings are written before the version checks, so the chosen route becomes Start's
    // default even if this submission stops.
    instellingen_.Schrijf(instelling::UseHSP, route == "w" ? "1" : "0");
    instellingen_.Schrijf(instelling::UseXBRL, "1");

    ZozMappen m;
    std::string mapFout;
    const bool mappen = LeesZozMappen(instellingen_, m, mapFout);
    // The version is 0 when the module folders cannot be read. Digipoort stops on that below; the
    // web service treats it as any version under its minimum.
    const double versie = mappen ? ZozVersie(m.programma) : 0;
    if (route == "d") {
        if (versie <= 0) {
            uit.fouten.push_back(
                "Elektronische Communicatie Module is niet aanwezig of is niet correct "
                "ge\xEFnstalleerd.\r\nDownload en installeer Elektronische Communicatie Module.");
            return uit;
        }
        if (versie < kZozVersieDigipoort) {
            uit.fouten.push_back(VersieTekort(soort));
            return uit;
        }
    }

    const Aangifte& a = doc_.aangifte();
    const Verzendrecord r =
        VulVerzendrecord(a, soort, doc_.Bestand().filename().string(), uit.notities);
    uit.berichtkenmerk = r.berichtkenmerk;

    // The instance: built, read back against the declaration, and validated.
    const Kantoor kantoor = KantoorUit(instellingen_);
    const XbrlGegevens g = XbrlGegevensUit(instellingen_, kantoor, r.berichtkenmerk);
    TXbrl_Btw x;
    if (!x.MakeXBRL(a, soort, VerzendIdentifier(r), g)) {
        uit.fouten.push_back("Fout bij aanmaken XBRL-bestand");
        for (const auto& mld : x.meldingen) uit.fouten.push_back(mld);
        return uit;
    }
    // A non-empty list from ValideerXbrl holds the taxonomy errors, and all of them are copied
    // into fouten.
    if (const auto schema = ValideerXbrl(x.tekst); !schema.empty()) {
        uit.fouten.push_back("Het XBRL-bestand voldoet niet aan de taxonomie:");
        uit.fouten.insert(uit.fouten.end(), schema.begin(), schema.end());
        return uit;
    }

    // The send report shows the submission as it will be recorded: it is printed from a stamped
    // copy, so the declaration itself is never left stamped.
    std::string verslag, verslagExt;
    {
        Aangifte kopie(a);
        // The copy gets the new run and the instance's last reference, so the report shows the
        // stamp the declaration will get on success.
        StempelVerzending(kopie, soort, r.run, x.laatsteBerichtkenmerk);
        std::string formaat = a.VlagTekst(F_VerslagFormaat);
        // Unknown formats fall back to "r", and "p" without PDF printing becomes "g". Only "p" is
        // written as .pdf; "r" and "g" both use .rtf.
        if (formaat != "p" && formaat != "g") formaat = "r";
        if (formaat == "p" && !afdruk::KanPdfPrinten()) formaat = "g";
        const std::string afdrukMap = Opslaggebieden(instellingen_).Afdrukinstellingen();
        std::string fout;
        if (!afdruk::MaakVerzendRapport(kopie, soort, formaat, kantoor,
                                        afdruk::WinPrinterLees(afdrukMap), verslag, fout)) {
            uit.fouten.push_back("Fout bij aanmaken verzendverslag:\r\n" + fout);
            return uit;
        }
        verslagExt = formaat == "p" ? ".pdf" : ".rtf";
    }

    // The reference names the files: it must not name anything outside the folders.
    if (!BerichtIdGeldig(r.berichtkenmerk)) {
        uit.fouten.push_back("Bericht identificatie niet Ok (" + r.berichtkenmerk + ")");
        return uit;
    }

    if (route == "w") {
        std::string reden;
        if (!MapInOrde(m.web, reden)) {
            uit.fouten.push_back(
                "Opslaggebied te verzenden bestanden tbv Webservice niet in orde:\r\n" + reden +
                "\r\n" + m.web.string());
            return uit;
        }
        // Written as a negation, so any version below the web-service minimum, 0 included, takes
        // this branch.
        if (!(versie >= kZozVersieWebservice)) {
            // No module to take it: the web-service client collects the files.
            std::string fout;
            const fs::path inst = m.web / (r.berichtkenmerk + ".xbrl");
            if (!SchrijfAtomisch(inst, x.tekst, fout)) {
                uit.fouten.push_back("Kon verzendbestand " + r.berichtkenmerk +
                                     " niet opslaan in: " + m.web.string() + "\r\n" + fout);
                return uit;
            }
            uit.bestanden.push_back(inst);
            if (!verslag.empty()) {
                // The report goes to the web folder when no report folder is set.
                const fs::path map = m.verslag.empty() ? m.web : m.verslag;
                const fs::path rap = map / (r.berichtkenmerk + verslagExt);
                std::error_code ec;
                fs::create_directories(map, ec);
                if (!SchrijfAtomisch(rap, verslag, fout)) {
                    // The instance already written is removed, so a failed report leaves no half
                    // submission behind.
                    VerwijderBestanden(uit.bestanden);
                    uit.fouten.push_back("Kon verzendverslag " + r.berichtkenmerk +
                                         " niet opslaan in: " + map.string() + "\r\n" + fout);
                    return uit;
                }
                uit.bestanden.push_back(rap);
            }
            // The web-service client is the user's own: say where it finds both files.
            std::string melding = "Verzendbestand aangemaakt\r\nVerzendbestand: " + inst.string();
            if (uit.bestanden.size() > 1)
                melding += "\r\nVerzendverslag: " + uit.bestanden[1].string();
            ToonMelding(melding);
            // This path neither stamps nor saves, so gestempeld and viaModule stay false.
            uit.gelukt = true;
            return uit;
        }
    }

    // Reached for Digipoort, or for the web service with a module new enough; without the module
    // folders there is nowhere to hand off.
    if (!mappen) {
        uit.fouten.push_back("Fout in ZetInZOZ\r\n" + mapFout);
        return uit;
    }
    if (!HandOff(r, m, x.tekst, verslag, verslagExt, opties, uit)) return uit;

    // Recorded only now, and saved; a save that fails takes the hand-off back.
    const Stempel oud = LeesStempel(a, soort);
    StempelVerzending(doc_.Bewerk().aangifte(), soort, r.run, x.laatsteBerichtkenmerk);
    std::string fout;
    if (!doc_.Bewaar(&fout)) {
        ZetStempel(doc_.Bewerk().aangifte(), soort, oud);
        VerwijderBestanden(uit.bestanden);
        TStatuslijst lijst(opties.wachten);
        lijst.SetFileNaam(m.wachtlijst);
        // Takes the waiting-list entry back by the reference's first 22 characters and the run. A
        // failed write is added to the errors, and the save's own reason comes last.
        if (lijst.ReadLijst(1, true)) {
            lijst.Verwijder(r.berichtkenmerk.substr(0, 22), r.run);
            try {
                lijst.WriteLijst();
            } catch (const std::exception& e) {
                uit.fouten.push_back(e.what());
            }
        }
        uit.fouten.push_back(fout);
        return uit;
    }
    uit.gestempeld = true;
    uit.viaModule = true;
    uit.gelukt = true;
    return uit;
}

bool TMaakVerzending::HandOff(const Verzendrecord& r, const ZozMappen& m,
                              const std::string& instantie, const std::string& verslag,
                              const std::string& verslagExt, const VerzendOpties& opties,
                              VerzendUitkomst& uit) {
    // Every failure removes the files written so far, prefixes the message, shows it and returns
    // false, so callers only have to return.
    auto mislukt = [&](const std::string& melding) {
        VerwijderBestanden(uit.bestanden);
        uit.fouten.push_back("Fout in ZetInZOZ\r\n" + melding);
        ErrorMessage(uit.fouten.back(), 1);
        return false;
    };
    if (instantie.empty()) return mislukt("Verzendbestand niet gevuld");
    if (m.verzend.empty()) return mislukt("Opslaggebied te verzenden bestanden niet opgegeven");
    std::error_code ec;
    // The module's own subfolders are made when they are missing from its data folder.
    for (const fs::path& map : {m.verzend, m.verslag, m.wachtlijst.parent_path()})
        fs::create_directories(map, ec);
    std::string reden;
    if (!MapInOrde(m.verzend, reden)) return mislukt(reden.empty() ? "Check ZOZ faalt" : reden);
    // The module looks for what it is handed in the data folder its ZOZ.INI names; that folder
    // may have been set elsewhere (another user, the central settings file) since it was told.
    if (!SchrijfZozDataMap(m.programma, m.data, reden)) return mislukt(reden);

    std::vector<std::string> notities;
    // A status other than 10 or 100 only adds a note; the hand-off goes on.
    if (r.verzendStatus != 10 && r.verzendStatus != 100)
        notities.push_back("foutieve verzendStatus " + std::to_string(r.verzendStatus));
    const TStatusRec rec = MaakStatusRec(r);

    std::string fout;
    const fs::path inst = m.verzend / (r.berichtkenmerk + ".xbrl");
    // The instance is written first, then the report, then the status record, so a list entry is
    // only added once both files exist. A failure at any step removes what was written.
    if (!SchrijfAtomisch(inst, instantie, fout))
        return mislukt("Kon verzendbestand " + r.berichtkenmerk +
                       " niet opslaan in: " + m.verzend.string());
    uit.bestanden.push_back(inst);
    if (!verslag.empty()) {
        const fs::path rap = m.verslag / (r.berichtkenmerk + verslagExt);
        if (!SchrijfAtomisch(rap, verslag, fout))
            return mislukt("Kon verzendverslag " + r.berichtkenmerk +
                           " niet opslaan in: " + m.verslag.string());
        uit.bestanden.push_back(rap);
    }
    if (!StatusRecInStatusLijstZetten(m.wachtlijst, rec, m.verzend, m.verslag, opties.wachten,
                                      &reden))
        return mislukt("Kon Statusrec niet in Statuslijst zetten" +
                       (reden.empty() ? std::string() : "\r\n" + reden));
    // Notes are shown and returned, but the hand-off still counts as a success.
    if (!notities.empty()) {
        std::string t = "Verzending in ZOZ geplaatst.";
        for (const auto& n : notities) t += "\r\n" + n;
        ErrorMessage(t, 1);
        uit.notities.insert(uit.notities.end(), notities.begin(), notities.end());
    }
    return true;
}

} // namespace vaxito
