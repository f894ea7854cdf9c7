#pragma once
// The supplementary-return record (390 bytes) and the stored half of the supplement overview
// (240 bytes), both stored raw in the declaration file.

#include "foundation/ShortString.h"

#include <cstddef>
#include <cstdint>

namespace vaxito {

#pragma pack(push, 1)
struct SuppletieRecord {
    std::uint8_t gereserveerd1[31];
    ShortString<8> PdfSup_TijdvakVan; // "ddmmyyyy"
    ShortString<8> PdfSup_TijdvakTem;
    std::int32_t Volgnummer;         // run number: submission files made for this record
    ShortString<40> Aanmaaktijd;     // "yyyy-mm-dd'T'hh:nn:ss" of the last submission file
    ShortString<8> Verzendmarkering; // send marker
    ShortString<20> Berichtkenmerk;  // message reference of the last submission
    std::int32_t PdfSup_1a;
    std::int32_t PdfSup_1aBTW;
    std::int32_t PdfSup_1b;
    std::int32_t PdfSup_1bBTW;
    std::int32_t PdfSup_1c;
    std::int32_t PdfSup_1cBTW;
    std::int32_t PdfSup_1d;
    std::int32_t PdfSup_1dBTW;
    std::int32_t PdfSup_1e;
    std::int32_t PdfSup_2a;
    std::int32_t PdfSup_2aBTW;
    std::int32_t PdfSup_2b;    // reserved box: never shown, summed or submitted
    std::int32_t PdfSup_2bBTW; // reserved box
    std::int32_t PdfSup_3a;
    std::int32_t PdfSup_3b;
    std::int32_t PdfSup_3c;
    std::int32_t PdfSup_4a;
    std::int32_t PdfSup_4aBTW;
    std::int32_t PdfSup_4b;
    std::int32_t PdfSup_4bBTW;
    std::int32_t PdfSup_5a; // derived
    std::int32_t PdfSup_5b;
    std::int32_t PdfSup_5c; // derived
    std::int32_t PdfSup_5d;
    std::int32_t PdfSup_5e; // derived
    std::int32_t PdfSup_5f;
    std::int32_t PdfSup_5g; // derived
    std::uint8_t gereserveerd2[158];
};
#pragma pack(pop)

static_assert(sizeof(SuppletieRecord) == 390);
static_assert(offsetof(SuppletieRecord, PdfSup_TijdvakVan) == 31);
static_assert(offsetof(SuppletieRecord, PdfSup_TijdvakTem) == 40);
static_assert(offsetof(SuppletieRecord, Volgnummer) == 49);
static_assert(offsetof(SuppletieRecord, Aanmaaktijd) == 53);
static_assert(offsetof(SuppletieRecord, Verzendmarkering) == 94);
static_assert(offsetof(SuppletieRecord, Berichtkenmerk) == 103);
static_assert(offsetof(SuppletieRecord, PdfSup_1a) == 124);
static_assert(offsetof(SuppletieRecord, PdfSup_1e) == 156);
static_assert(offsetof(SuppletieRecord, PdfSup_2a) == 160);
static_assert(offsetof(SuppletieRecord, PdfSup_2b) == 168);
static_assert(offsetof(SuppletieRecord, PdfSup_3a) == 176);
static_assert(offsetof(SuppletieRecord, PdfSup_4a) == 188);
static_assert(offsetof(SuppletieRecord, PdfSup_4bBTW) == 200);
static_assert(offsetof(SuppletieRecord, PdfSup_5a) == 204);
static_assert(offsetof(SuppletieRecord, PdfSup_5c) == 212);
static_assert(offsetof(SuppletieRecord, PdfSup_5d) == 216);
static_assert(offsetof(SuppletieRecord, PdfSup_5f) == 224);
static_assert(offsetof(SuppletieRecord, PdfSup_5g) == 228);

constexpr int kAantalSuppleties = 20;

// The supplement overview's stored amounts, slots #1301..#1360.
struct SupplementOverzichtRecord {
    std::int32_t bedragen[60];
};
static_assert(sizeof(SupplementOverzichtRecord) == 240);

} // namespace vaxito
