#pragma once
// Where a bound datum lives in the declaration, and the reading and writing of it. Controls never
// hold a pointer into the declaration: they name the slot, and every write goes through
// SchrijfDatum, the one place where the form framework changes the declaration.

#include "framework/TvalType.h"

namespace vaxito {

class Aangifte;

struct DatumAdres {
    enum class Soort { Geen, Getal, Tekst, Algemeen, Vlag };
    Soort soort = Soort::Geen;
    int periode = 0;
    int nummer = 0;

    static DatumAdres Getal(int periode, int nummer) { return {Soort::Getal, periode, nummer}; }
    static DatumAdres Tekst(int periode, int nummer) { return {Soort::Tekst, periode, nummer}; }
    static DatumAdres Algemeen(int nummer) { return {Soort::Algemeen, 0, nummer}; }
    static DatumAdres Vlag(int nummer) { return {Soort::Vlag, 0, nummer}; }
    bool operator==(const DatumAdres&) const = default;
};

// The datum as a transfer value of the kind the value type carries. A slot whose storage does not
// fit the kind (a text slot bound as a number) is a programming error: std::logic_error.
TransferWaarde LeesDatum(const Aangifte& a, const DatumAdres& adres, TvalType type);

// Writes a transfer value into its slot through the declaration's setters, which tell the
// observers (and so mark the document changed).
void SchrijfDatum(Aangifte& a, const DatumAdres& adres, const TransferWaarde& w);

} // namespace vaxito
