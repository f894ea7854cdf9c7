#pragma once
// The value types of bound data and grid columns, and the value that travels between a datum and
// its control.

#include <cstdint>
#include <string>

namespace vaxito {

enum class TvalType : std::uint8_t {
    val1KarStr = 0,
    valJN = 1,
    valTekst = 2,
    valPeriode = 3,
    valDatum = 4,
    valDatumEE = 5,
    valJaarStr = 6,
    valJaarInt = 7,
    valPosInt = 8,
    valInt = 9,
    valPercReal_ = 10,
    valPosReal_ = 11,
    valReal_ = 12,
    valPercExt = 13,
    valPerc_ = 14,
    valPosExt = 15,
    valExt = 16,
    valPosInt64 = 17,
    valInt64 = 18,
    valTekstMetAcc = 19,
};

// The kind byte of a transfer value.
enum class TransferSoort : std::uint8_t {
    Teken = 0,
    Tekst = 2,
    Integer = 9,
    Extended = 16,
    Int64 = 18,
};

// A value on its way between a datum and a control. Texts are Windows-1252 bytes.
struct TransferWaarde {
    TransferSoort soort = TransferSoort::Tekst;
    std::string tekst;
    std::int32_t integer = 0;
    long double extended = 0;
    std::int64_t int64 = 0;

    bool operator==(const TransferWaarde&) const = default;
};

// The kind a datum of this value type is carried in.
TransferSoort SoortVanType(TvalType type);
bool IsGetalType(TvalType type);    // types 7 to 9, 13, 15 to 18
bool IsTekstType(TvalType type);    // valTekst, valTekstMetAcc
bool IsDecimaalType(TvalType type); // valPercExt, valPosExt, valExt

} // namespace vaxito
