#pragma once
// The ICP line record: 2066 bytes, stored byte for byte in the declaration file. Amounts are signed
// 32-bit whole euros (little-endian), texts a length byte followed by their capacity.

#include "foundation/ShortString.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace vaxito {

static_assert(std::endian::native == std::endian::little,
              "stored records are little-endian and are copied as they are");

#pragma pack(push, 1)

// A correction of an earlier period's amounts (goods, A-B-C supplies or services).
struct IcpCorrectie {
    std::int32_t Bedrag;
    std::uint8_t gereserveerd[4];
    ShortString<4> Jaar;
    ShortString<4> Periode;
    ShortString<30> Melding; // derived
    std::uint8_t Fout;       // derived
};

// A correction of call-off stock transferred in an earlier period.
struct IcpVoorraadCorrectie {
    ShortString<4> Jaar;
    ShortString<4> Periode;
    ShortString<30> Melding;
    std::uint8_t Fout;
};

// A change of the intended customer of call-off stock.
struct IcpWijzigingAfnemer {
    ShortString<4> Jaar;
    ShortString<4> Periode;
    ShortString<30> Melding;
    std::uint8_t Fout;
    ShortString<2> Landcode;   // of the previously intended customer
    ShortString<20> BtwNummer; // of the previously intended customer
    std::uint8_t gereserveerd[72];
};

struct IcpRegel {
    std::int32_t Leveringen;
    std::int32_t AbcLeveringen;
    std::int32_t Diensten;
    std::int32_t SomCorrLeveringen;
    std::int32_t SomCorrAbc;
    std::int32_t SomCorrDiensten;
    std::int32_t SomCorrecties;
    std::uint8_t gereserveerd1[4];
    std::int32_t Twijfelachtig;
    std::int32_t RegelNr;
    IcpCorrectie CorrLeveringen[4];
    IcpCorrectie CorrAbc[4];
    IcpCorrectie CorrDiensten[4];
    ShortString<1> VoorraadDezePeriode;
    std::uint8_t gereserveerd2[2];
    IcpVoorraadCorrectie CorrVoorraad[4];
    std::uint8_t gereserveerd3[168];
    IcpWijzigingAfnemer WijzigingAfnemer[4];
    ShortString<1> AfroepMarker;
    std::uint8_t FoutVoorraad;
    ShortString<35> GecontroleerdNummer;
    ShortString<20> Landcode;
    ShortString<20> BtwNummer;
    std::int32_t AantalCorrVoorraad;
    std::int32_t AantalWijzigingen;
    std::int32_t FoutWijziging;
    std::uint8_t gereserveerd4[9];
    ShortString<40> Naam;
    ShortString<40> Straat;
    ShortString<40> Plaats;
    ShortString<73> LandMelding;
    ShortString<73> NummerMelding;
    ShortString<42> InVerzending;
    ShortString<42> LandInNummer;
    ShortString<1> ViesC;
    ShortString<1> ViesResultaat;
    ShortString<1> Status;
    std::uint8_t FoutCorrLev;
    std::uint8_t FoutCorrAbc;
    std::uint8_t FoutCorrDnst;
    std::uint8_t Verzendbaar;
    std::uint8_t Opgenomen;
    std::uint8_t InGebruik;
    // The last answer of the VIES service for this line.
    ShortString<40> ViesKenmerk; // consultation number of the approximate check
    ShortString<20> ViesDatum;   // date of the request, "dd-mm-yyyy"
    std::uint8_t ViesFout;       // 1 when the answer was a failure
};

#pragma pack(pop)

static_assert(sizeof(IcpCorrectie) == 50);
static_assert(offsetof(IcpCorrectie, Jaar) == 8 && offsetof(IcpCorrectie, Periode) == 13 &&
              offsetof(IcpCorrectie, Melding) == 18 && offsetof(IcpCorrectie, Fout) == 49);
static_assert(sizeof(IcpVoorraadCorrectie) == 42);
static_assert(offsetof(IcpVoorraadCorrectie, Periode) == 5 &&
              offsetof(IcpVoorraadCorrectie, Melding) == 10 &&
              offsetof(IcpVoorraadCorrectie, Fout) == 41);
static_assert(sizeof(IcpWijzigingAfnemer) == 138);
static_assert(offsetof(IcpWijzigingAfnemer, Fout) == 41 &&
              offsetof(IcpWijzigingAfnemer, Landcode) == 42 &&
              offsetof(IcpWijzigingAfnemer, BtwNummer) == 45);

static_assert(sizeof(IcpRegel) == 2066);
static_assert(offsetof(IcpRegel, Leveringen) == 0);
static_assert(offsetof(IcpRegel, AbcLeveringen) == 4);
static_assert(offsetof(IcpRegel, Diensten) == 8);
static_assert(offsetof(IcpRegel, SomCorrLeveringen) == 12);
static_assert(offsetof(IcpRegel, SomCorrAbc) == 16);
static_assert(offsetof(IcpRegel, SomCorrDiensten) == 20);
static_assert(offsetof(IcpRegel, SomCorrecties) == 24);
static_assert(offsetof(IcpRegel, Twijfelachtig) == 32);
static_assert(offsetof(IcpRegel, RegelNr) == 36);
static_assert(offsetof(IcpRegel, CorrLeveringen) == 40);
static_assert(offsetof(IcpRegel, CorrAbc) == 240);
static_assert(offsetof(IcpRegel, CorrDiensten) == 440);
static_assert(offsetof(IcpRegel, VoorraadDezePeriode) == 640);
static_assert(offsetof(IcpRegel, CorrVoorraad) == 644);
static_assert(offsetof(IcpRegel, WijzigingAfnemer) == 980);
static_assert(offsetof(IcpRegel, AfroepMarker) == 1532);
static_assert(offsetof(IcpRegel, FoutVoorraad) == 1534);
static_assert(offsetof(IcpRegel, GecontroleerdNummer) == 1535);
static_assert(offsetof(IcpRegel, Landcode) == 1571);
static_assert(offsetof(IcpRegel, BtwNummer) == 1592);
static_assert(offsetof(IcpRegel, AantalCorrVoorraad) == 1613);
static_assert(offsetof(IcpRegel, AantalWijzigingen) == 1617);
static_assert(offsetof(IcpRegel, FoutWijziging) == 1621);
static_assert(offsetof(IcpRegel, Naam) == 1634);
static_assert(offsetof(IcpRegel, Straat) == 1675);
static_assert(offsetof(IcpRegel, Plaats) == 1716);
static_assert(offsetof(IcpRegel, LandMelding) == 1757);
static_assert(offsetof(IcpRegel, NummerMelding) == 1831);
static_assert(offsetof(IcpRegel, InVerzending) == 1905);
static_assert(offsetof(IcpRegel, LandInNummer) == 1948);
static_assert(offsetof(IcpRegel, ViesC) == 1991);
static_assert(offsetof(IcpRegel, ViesResultaat) == 1993);
static_assert(offsetof(IcpRegel, Status) == 1995);
static_assert(offsetof(IcpRegel, FoutCorrLev) == 1997);
static_assert(offsetof(IcpRegel, FoutCorrAbc) == 1998);
static_assert(offsetof(IcpRegel, FoutCorrDnst) == 1999);
static_assert(offsetof(IcpRegel, Verzendbaar) == 2000);
static_assert(offsetof(IcpRegel, Opgenomen) == 2001);
static_assert(offsetof(IcpRegel, InGebruik) == 2002);
static_assert(offsetof(IcpRegel, ViesKenmerk) == 2003);
static_assert(offsetof(IcpRegel, ViesDatum) == 2044);
static_assert(offsetof(IcpRegel, ViesFout) == 2065);

// The line number that marks the end of a list in the file, and the most lines a period holds.
constexpr std::int32_t kIcpEindeMarkering = 12000;
// Stored line numbers count from 1 and the end-of-list marker is itself a line number, so a period
// holds at most one line fewer than the marker: a 12000th line could be written but never read.
constexpr std::size_t kMaxIcpRegels = kIcpEindeMarkering - 1;

} // namespace vaxito
