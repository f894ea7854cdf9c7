/*
 * Reads and writes one bound datum of an Aangifte according to the kind of slot a DatumAdres
 * names. LeesDatum first takes the transfer kind from the value type and refuses a slot whose
 * storage cannot carry that kind. SchrijfDatum chooses only by the slot and takes either the
 * integer or the text member of the transfer value.
 */
#include "framework/DatumAdres.h"

#include "model/Aangifte.h"

#include <stdexcept>

namespace vaxito {

TransferWaarde LeesDatum(const Aangifte& a, const DatumAdres& adres, TvalType type) {
    TransferWaarde w;
    w.soort = SoortVanType(type);
    // Text and character kinds both travel in w.tekst, so either kind may read a text, general or
    // flag slot.
    const bool tekstSoort = w.soort == TransferSoort::Tekst || w.soort == TransferSoort::Teken;
    using S = DatumAdres::Soort;
    if (adres.soort == S::Getal) {
        if (w.soort != TransferSoort::Integer)
            throw std::logic_error("Een bedrag is gekoppeld aan een veld dat geen geheel getal is");
        w.integer = a.Getal(adres.periode, adres.nummer);
        return w;
    }
    // Every slot that is not a number slot reaches this check, Geen included. A Geen slot read as
    // a text kind returns w without filling its text; read as any other kind it throws.
    if (!tekstSoort) throw std::logic_error("Een tekst is gekoppeld aan een getalveld");
    switch (adres.soort) {
    case S::Tekst:
        w.tekst = a.Tekst(adres.periode, adres.nummer).str();
        break;
    case S::Algemeen:
        w.tekst = a.AlgemeneTekst(adres.nummer).str();
        break;
    case S::Vlag:
        w.tekst = a.Vlag(adres.nummer).str();
        break;
    default:
        break;
    }
    return w;
}

void SchrijfDatum(Aangifte& a, const DatumAdres& adres, const TransferWaarde& w) {
    using S = DatumAdres::Soort;
    switch (adres.soort) {
    case S::Getal:
        // Only w.integer is used here, and only w.tekst in the cases below; w.soort is not checked
        // when writing.
        a.ZetGetal(adres.periode, adres.nummer, w.integer);
        break;
    case S::Tekst:
        a.ZetTekst(adres.periode, adres.nummer, w.tekst);
        break;
    case S::Algemeen:
        a.ZetAlgemeneTekst(adres.nummer, w.tekst);
        break;
    case S::Vlag:
        a.ZetVlag(adres.nummer, w.tekst);
        break;
    case S::Geen:
        break;
    }
}

} // namespace vaxito
