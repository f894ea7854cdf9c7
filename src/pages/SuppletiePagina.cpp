/*
 * Keeps the supplementary-return page's record number and its two date cells in step with the
 * declaration's supplementary records. StartSubForm loads the current record's dates into the
 * buffers; after each edit BerekenWeergave moves the buffers into the record they belong to,
 * switches records when the number cell changes, and works out the label and whether the date
 * cells are locked. Ontgrendelen lifts that lock for one record, and the rate functions fill a
 * record's VAT from its base amounts.
 */
#include "pages/SuppletiePagina.h"

#include "foundation/Bedrag.h"
#include "foundation/Datum.h"
#include "foundation/Getallen.h"

#include <limits>

namespace vaxito {
namespace {

// Copies the record, sets both period dates and stores it back, so the record's other fields are
// kept.
void ZetDatums(Aangifte& a, int nummer, const std::string& start, const std::string& einde) {
    SuppletieRecord r = a.Suppletie(nummer);
    r.PdfSup_TijdvakVan = start;
    r.PdfSup_TijdvakTem = einde;
    a.ZetSuppletie(nummer, r);
}

} // namespace

void SuppletiePagina::StartSubForm(Aangifte& a) {
    // No record starts unlocked, so a record already sent shows locked dates again each time the
    // page starts.
    ontgrendeld = 0;
    if (a.HuidigeSuppletie() < 1 || a.HuidigeSuppletie() > kAantalSuppleties)
        a.ZetHuidigeSuppletie(1);
    getoondNummer = vorigNummer = a.HuidigeSuppletie();
    const SuppletieRecord& s = a.Suppletie(a.HuidigeSuppletie());
    startBuffer = s.PdfSup_TijdvakVan.str();
    eindeBuffer = s.PdfSup_TijdvakTem.str();
}

void SuppletiePagina::BerekenWeergave(Aangifte& a) {
    // An emptied cell (0) or an out-of-range number falls back to the record shown before.
    if (getoondNummer < 1 || getoondNummer > kAantalSuppleties) getoondNummer = vorigNummer;
    // The buffers are written into the previous record before the new record's dates are loaded;
    // in the other order the typed dates would be lost or would land in the newly chosen record.
    if (getoondNummer != vorigNummer) {
        ZetDatums(a, vorigNummer, startBuffer, eindeBuffer);
        const SuppletieRecord& nieuw = a.Suppletie(getoondNummer);
        startBuffer = nieuw.PdfSup_TijdvakVan.str();
        eindeBuffer = nieuw.PdfSup_TijdvakTem.str();
        vorigNummer = getoondNummer;
        a.ZetHuidigeSuppletie(getoondNummer);
    }
    // The buffers are what the date cells show; they belong to the current record.
    ZetDatums(a, a.HuidigeSuppletie(), startBuffer, eindeBuffer);
    const SuppletieRecord& s = a.Suppletie(a.HuidigeSuppletie());
    const bool beide = !startBuffer.empty() && !eindeBuffer.empty();
    if (!s.Aanmaaktijd.empty()) {
        label = "Verzonden op " + s.Aanmaaktijd.str();
        labelLook = Look::Attentie;
        // A sent record locks its dates only when both are filled and it is not the unlocked one:
        // record 2, sent with both dates and with ontgrendeld 0, is locked; after Ontgrendelen it
        // is not.
        datumsIngeschakeld = !(beide && a.HuidigeSuppletie() != ontgrendeld);
        return;
    }
    datumsIngeschakeld = true;
    label.clear();
    labelLook = Look::Normaal;
    if (beide) {
        const std::string& st = startBuffer;
        const std::string& ei = eindeBuffer;
        const std::string kan = "Kan niet met Vaxito2021 digitaal worden verzonden, wel met ";
        // An end date before the start date is remarked first; otherwise the end date is tested
        // against fixed limits in ascending order, and the first limit it falls before names the
        // edition that can still send it.
        if (DatumVoor(ei, st))
            label = "Einddatum (" + ei + ") na startdatum (" + st + ") ? ? ";
        else if (DatumVoor(ei, "01022017"))
            label = kan + "Vaxito2016";
        else if (DatumVoor(ei, "01022018"))
            label = kan + "Vaxito2017";
        else if (DatumVoor(ei, "01022019"))
            label = kan + "Vaxito2018";
        else if (DatumVoor(ei, "01022020"))
            label = kan + "Vaxito2019";
        else if (DatumVoor(ei, "01012021"))
            label = kan + "Vaxito2020";
        if (!label.empty()) labelLook = Look::Attentie;
    } else if (!startBuffer.empty() || !eindeBuffer.empty()) {
        label = "Vul start- EN einddatum suppletietijdvak in";
        labelLook = Look::Attentie;
    }
}

void SuppletiePagina::Ontgrendelen(const Aangifte& a) {
    ontgrendeld = a.HuidigeSuppletie();
    datumsIngeschakeld = true;
}

std::string SuppletiePagina::Kop(const Aangifte& a, bool nederlands) {
    // Reads the dates stored in the record, not the buffers, so it shows what BerekenWeergave last
    // wrote.
    const SuppletieRecord& s = a.Suppletie(a.HuidigeSuppletie());
    return std::string(nederlands ? "Vul het TOTAAL in van de periode "
                                  : "Fill in the TOTAL in the declaration period ") +
           s.PdfSup_TijdvakVan.str() + "-" + s.PdfSup_TijdvakTem.str();
}

std::string SuppletiePagina::VerzondenOp(const Aangifte& a) const {
    const int n = getoondNummer >= 1 && getoondNummer <= kAantalSuppleties ? getoondNummer
                                                                           : a.HuidigeSuppletie();
    const SuppletieRecord& s = a.Suppletie(n);
    return s.Aanmaaktijd.empty() ? "" : "Verzonden op " + s.Aanmaaktijd.str();
}

void SuppletiePagina::Tarief1a(Aangifte& a, int procent) {
    SuppletieRecord r = a.Suppletie(a.HuidigeSuppletie());
    // The rate is taken in long double, and a small addend is added before AfgekaptBedrag: with 1a
    // at 100 and procent 21 the value passed is 21.0001.
    r.PdfSup_1aBTW = AfgekaptBedrag(r.PdfSup_1a * (procent / 100.0L) + 0.0001L);
    a.ZetSuppletie(a.HuidigeSuppletie(), r);
}

void SuppletiePagina::Tarief1b(Aangifte& a, int procent) {
    SuppletieRecord r = a.Suppletie(a.HuidigeSuppletie());
    r.PdfSup_1bBTW = AfgekaptBedrag(r.PdfSup_1b * (procent / 100.0L) + 0.0001L);
    a.ZetSuppletie(a.HuidigeSuppletie(), r);
}

} // namespace vaxito
