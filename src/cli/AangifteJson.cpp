/*
 * Converts a declaration to JSON and back, and reports its computed values and warnings as JSON.
 * NaarJson writes the stored data with keys in a fixed order, leaving out empty texts and zero
 * numbers. UitJson reads such a document into an Aangifte, checking every key, type, range and
 * text, and throws JsonFout with a dotted path such as "icp.1[0].Naam" that names the bad value.
 * LeesJson parses the text with SleutelPad as its callback, which rejects repeated keys and builds
 * the same kind of path. ICP lines and supplementary records are packed, so their fields are
 * reached through offset tables that both directions share, which keeps the names the same both
 * ways.
 */
#include "cli/AangifteJson.h"

#include "foundation/Bedrag.h"
#include "foundation/Cp1252.h"
#include "foundation/TWarningList.h"
#include "model/BtwBerekening.h"
#include "model/Icp.h"
#include "model/Perioden.h"
#include "model/Rubrieken.h"
#include "model/Slots.h"
#include "model/Suppletie.h"
#include "model/Waarschuwingen.h"

#include <cstddef>
#include <cstring>
#include <limits>
#include <set>
#include <type_traits>
#include <vector>

namespace vaxito {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

namespace {

// Stored texts are CP1252; everything written to JSON goes through this to become UTF-8.
std::string U(std::string_view cp1252) {
    return Cp1252NaarUtf8(cp1252);
}

// Every error names the key path before the message, for example "vlaggen.F3: geen tekst". It
// always throws JsonFout and never returns.
[[noreturn]] void Fout(const std::string& sleutel, const std::string& wat) {
    throw JsonFout(sleutel + ": " + wat);
}

// Only JSON integers pass, so 1.0 is refused as "geen geheel getal". A non-negative number may be
// held as unsigned, so it is checked against INT32_MAX only; a signed one is checked against both
// bounds. For example, 3000000000 fails with "past niet in 32 bits", while -5 passes.
std::int32_t Int32(const json& w, const std::string& sleutel) {
    if (!w.is_number_integer()) Fout(sleutel, "geen geheel getal");
    if (w.is_number_unsigned()) {
        if (w.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            Fout(sleutel, "past niet in 32 bits");
        return static_cast<std::int32_t>(w.get<std::uint64_t>());
    }
    const auto v = w.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        Fout(sleutel, "past niet in 32 bits");
    return static_cast<std::int32_t>(v);
}

// N is the slot's capacity in CP1252 characters. TekstVoorSlot enforces it before the slot is
// assigned.
template <std::size_t N>
void Tekst(const json& w, ShortString<N>& doel, const std::string& sleutel) {
    if (!w.is_string()) Fout(sleutel, "geen tekst");
    doel = TekstVoorSlot(w.get<std::string>(), N, sleutel);
}

int Nummer(const std::string& s, int van, int tot, const std::string& sleutel) {
    std::size_t pos = 0;
    int n = 0;
    try {
        n = std::stoi(s, &pos);
    } catch (...) {
        Fout(sleutel, "onbekende sleutel");
    }
    if (pos != s.size() || n < van || n > tot || std::to_string(n) != s)
        Fout(sleutel, "onbekende sleutel");
    return n;
}

// Returns the value itself so that a call can chain straight into .items().
const json& Object(const json& w, const std::string& sleutel) {
    if (!w.is_object()) Fout(sleutel, "geen object");
    return w;
}

// Empty texts and zero numbers are left out, so the output holds only the fields that are set.
template <std::size_t N> void Zet(ojson& o, const char* naam, const ShortString<N>& t) {
    if (!t.empty()) o[naam] = U(t.view());
}
void ZetGetal(ojson& o, const char* naam, std::int64_t v) {
    if (v != 0) o[naam] = v;
}

// The entries of a line (corrections, call-off corrections, changes of customer) share their year,
// period, message and error; corrections add an amount, changes of customer a customer.
template <typename E> ojson EntryJson(const E& e) {
    // The keys come out in a fixed order. An entry with nothing set gives an empty object, which
    // Entries uses to find the last entry in use.
    ojson c = ojson::object();
    if constexpr (std::is_same_v<E, IcpCorrectie>) ZetGetal(c, "Bedrag", e.Bedrag);
    Zet(c, "Jaar", e.Jaar);
    Zet(c, "Periode", e.Periode);
    Zet(c, "Melding", e.Melding);
    ZetGetal(c, "Fout", e.Fout);
    if constexpr (std::is_same_v<E, IcpWijzigingAfnemer>) {
        Zet(c, "Landcode", e.Landcode);
        Zet(c, "BtwNummer", e.BtwNummer);
    }
    return c;
}

// Up to the last entry that holds anything; nothing when none does.
template <typename E> void Entries(ojson& o, const char* naam, const E (&e)[4]) {
    // laatste stays -1 when all four entries are empty, and the key is then left out. Entries
    // before the last used one are written even when empty, so positions survive. For example, if
    // only e[2] is used, the list is [{}, {}, {...}], and EntriesUitJson fills e[0..2] in that
    // order again.
    int laatste = -1;
    for (int k = 0; k < 4; ++k)
        if (!EntryJson(e[k]).empty()) laatste = k;
    if (laatste < 0) return;
    ojson lijst = ojson::array();
    for (int k = 0; k <= laatste; ++k) lijst.push_back(EntryJson(e[k]));
    o[naam] = lijst;
}

// The fields of an ICP line in JSON, in the order the export writes them: one table for both
// directions. The record is packed, so fields are reached by offset and copied as bytes.
enum class VeldSoort { Tekst, Getal, Byte, Lijst };
// For list fields this value is stored in RegelVeld.capaciteit, and the switches cast it back to
// choose the array.
enum class Lijst { CorrLeveringen, CorrAbc, CorrDiensten, CorrVoorraad, WijzigingAfnemer };
struct RegelVeld {
    const char* naam;
    std::size_t offset;
    VeldSoort soort;
    std::size_t capaciteit; // texts: characters; lists: which Lijst
};
// A text field holds its length in its first byte and its characters after it, so the capacity is
// the field size minus that byte.
#define VAXITO_TEKST(v)                                                                            \
    { #v, offsetof(IcpRegel, v), VeldSoort::Tekst, sizeof(IcpRegel::v) - 1 }
#define VAXITO_GETAL(v)                                                                            \
    { #v, offsetof(IcpRegel, v), VeldSoort::Getal, 0 }
#define VAXITO_BYTE(v)                                                                             \
    { #v, offsetof(IcpRegel, v), VeldSoort::Byte, 0 }
#define VAXITO_LIJST(v)                                                                            \
    { #v, offsetof(IcpRegel, v), VeldSoort::Lijst, static_cast < std::size_t>(Lijst::v) }
// The order of this table is the order of the keys in the JSON output. Reading looks keys up in
// the same table by name.
constexpr RegelVeld kRegelVelden[] = {
    VAXITO_TEKST(Naam),
    VAXITO_TEKST(Straat),
    VAXITO_TEKST(Plaats),
    VAXITO_TEKST(Landcode),
    VAXITO_TEKST(BtwNummer),
    VAXITO_GETAL(Leveringen),
    VAXITO_GETAL(AbcLeveringen),
    VAXITO_GETAL(Diensten),
    VAXITO_TEKST(VoorraadDezePeriode),
    VAXITO_LIJST(CorrLeveringen),
    VAXITO_LIJST(CorrAbc),
    VAXITO_LIJST(CorrDiensten),
    VAXITO_LIJST(CorrVoorraad),
    VAXITO_LIJST(WijzigingAfnemer),
    VAXITO_GETAL(SomCorrLeveringen),
    VAXITO_GETAL(SomCorrAbc),
    VAXITO_GETAL(SomCorrDiensten),
    VAXITO_GETAL(SomCorrecties),
    VAXITO_GETAL(Twijfelachtig),
    VAXITO_GETAL(RegelNr),
    VAXITO_TEKST(AfroepMarker),
    VAXITO_BYTE(FoutVoorraad),
    VAXITO_TEKST(GecontroleerdNummer),
    VAXITO_GETAL(AantalCorrVoorraad),
    VAXITO_GETAL(AantalWijzigingen),
    VAXITO_GETAL(FoutWijziging),
    VAXITO_TEKST(LandMelding),
    VAXITO_TEKST(NummerMelding),
    VAXITO_TEKST(InVerzending),
    VAXITO_TEKST(LandInNummer),
    VAXITO_TEKST(ViesC),
    VAXITO_TEKST(ViesResultaat),
    VAXITO_TEKST(Status),
    VAXITO_BYTE(FoutCorrLev),
    VAXITO_BYTE(FoutCorrAbc),
    VAXITO_BYTE(FoutCorrDnst),
    VAXITO_BYTE(Verzendbaar),
    VAXITO_BYTE(Opgenomen),
    VAXITO_BYTE(InGebruik),
    VAXITO_TEKST(ViesKenmerk),
    VAXITO_TEKST(ViesDatum),
    VAXITO_BYTE(ViesFout),
};
#undef VAXITO_TEKST
#undef VAXITO_GETAL
#undef VAXITO_BYTE
#undef VAXITO_LIJST

// The length byte is clamped to the capacity, so the view stays within the field's characters even
// when that byte is larger.
std::string_view VeldTekst(const IcpRegel& r, const RegelVeld& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&r) + v.offset;
    return {reinterpret_cast<const char*>(p + 1), std::min<std::size_t>(p[0], v.capaciteit)};
}
// A Byte field is read as one unsigned byte, giving 0..255. A Getal field is four bytes copied
// with memcpy, because in the packed record it may not be aligned for int32.
std::int32_t VeldGetal(const IcpRegel& r, const RegelVeld& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&r) + v.offset;
    if (v.soort == VeldSoort::Byte) return p[0];
    std::int32_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// ICP line fields, by their record names.
ojson RegelJson(const IcpRegel& r) {
    ojson o;
    for (const RegelVeld& v : kRegelVelden) {
        switch (v.soort) {
        case VeldSoort::Tekst:
            if (const auto t = VeldTekst(r, v); !t.empty()) o[v.naam] = U(t);
            break;
        case VeldSoort::Getal:
        case VeldSoort::Byte:
            ZetGetal(o, v.naam, VeldGetal(r, v));
            break;
        case VeldSoort::Lijst:
            // capaciteit holds the Lijst value for these fields; see the VAXITO_LIJST table.
            switch (static_cast<Lijst>(v.capaciteit)) {
            case Lijst::CorrLeveringen:
                Entries(o, v.naam, r.CorrLeveringen);
                break;
            case Lijst::CorrAbc:
                Entries(o, v.naam, r.CorrAbc);
                break;
            case Lijst::CorrDiensten:
                Entries(o, v.naam, r.CorrDiensten);
                break;
            case Lijst::CorrVoorraad:
                Entries(o, v.naam, r.CorrVoorraad);
                break;
            case Lijst::WijzigingAfnemer:
                Entries(o, v.naam, r.WijzigingAfnemer);
                break;
            }
            break;
        }
    }
    return o;
}

// Goes through Int32 first, so a non-integer gets that message before the 0..255 check.
std::uint8_t Byte(const json& w, const std::string& sleutel) {
    const std::int32_t v = Int32(w, sleutel);
    if (v < 0 || v > 255) Fout(sleutel, "past niet in een byte");
    return static_cast<std::uint8_t>(v);
}

// if constexpr lets these helpers compile for every entry type. The is_same tests in
// EntriesUitJson are ordinary runtime conditions, so each call there must compile even for a type
// without that member.
template <typename E> void SchrijfBedrag(E& e, std::int32_t w) {
    if constexpr (std::is_same_v<E, IcpCorrectie>) e.Bedrag = w;
}
template <typename E> void TekstLandcode(E& e, const json& w, const std::string& s) {
    if constexpr (std::is_same_v<E, IcpWijzigingAfnemer>) Tekst(w, e.Landcode, s);
}
template <typename E> void TekstNummer(E& e, const json& w, const std::string& s) {
    if constexpr (std::is_same_v<E, IcpWijzigingAfnemer>) Tekst(w, e.BtwNummer, s);
}

// The caller has already checked for an array of at most 4, so i stays within e. Entries are
// filled from index 0, and a key the entry type lacks is unknown. For example, "Bedrag" on a
// change of customer falls through to "onbekende sleutel".
template <typename E> void EntriesUitJson(const json& lijst, E (&e)[4], const std::string& s) {
    int i = 0;
    for (const auto& c : lijst) {
        // Gives paths such as "icp.1[0].CorrLeveringen[2].Jaar" once the key is added.
        const std::string cs = s + "[" + std::to_string(i) + "]";
        E& d = e[i++];
        for (const auto& [ck, cw] : Object(c, cs).items()) {
            const std::string cks = cs + "." + ck;
            if (ck == "Jaar")
                Tekst(cw, d.Jaar, cks);
            else if (ck == "Periode")
                Tekst(cw, d.Periode, cks);
            else if (ck == "Melding")
                Tekst(cw, d.Melding, cks);
            else if (ck == "Fout")
                d.Fout = Byte(cw, cks);
            else if (std::is_same_v<E, IcpCorrectie> && ck == "Bedrag")
                SchrijfBedrag(d, Int32(cw, cks));
            else if (std::is_same_v<E, IcpWijzigingAfnemer> && ck == "Landcode")
                TekstLandcode(d, cw, cks);
            else if (std::is_same_v<E, IcpWijzigingAfnemer> && ck == "BtwNummer")
                TekstNummer(d, cw, cks);
            else
                Fout(cks, "onbekende sleutel");
        }
    }
}

// Each key is looked up by a linear search in kRegelVelden, and its value is written directly into
// the record's bytes at the field's offset. Keys the JSON does not name are not touched here.
void RegelUitJson(const json& o, IcpRegel& r, const std::string& pad) {
    Object(o, pad);
    for (const auto& [k, w] : o.items()) {
        const std::string s = pad + "." + k;
        const RegelVeld* veld = nullptr;
        for (const RegelVeld& v : kRegelVelden)
            if (k == v.naam) veld = &v;
        if (!veld) Fout(s, "onbekende sleutel");
        auto* p = reinterpret_cast<unsigned char*>(&r) + veld->offset;
        switch (veld->soort) {
        case VeldSoort::Tekst: {
            if (!w.is_string()) Fout(s, "geen tekst");
            // TekstVoorSlot has limited t to the field's capacity, so the copy stays within the
            // field. The length byte comes first, then the characters, as VeldTekst reads them.
            const std::string t = TekstVoorSlot(w.get<std::string>(), veld->capaciteit, s);
            p[0] = static_cast<unsigned char>(t.size());
            std::memcpy(p + 1, t.data(), t.size());
            break;
        }
        case VeldSoort::Getal: {
            const std::int32_t g = Int32(w, s);
            // memcpy again, because the int32 in the packed record may not be aligned.
            std::memcpy(p, &g, sizeof g);
            break;
        }
        case VeldSoort::Byte:
            p[0] = Byte(w, s);
            break;
        case VeldSoort::Lijst: {
            if (!w.is_array()) Fout(s, "geen lijst");
            // Each of the line's entry arrays holds four entries, so more than four cannot be
            // stored.
            if (w.size() > 4) Fout(s, "meer dan 4 regels");
            switch (static_cast<Lijst>(veld->capaciteit)) {
            case Lijst::CorrLeveringen:
                EntriesUitJson(w, r.CorrLeveringen, s);
                break;
            case Lijst::CorrAbc:
                EntriesUitJson(w, r.CorrAbc, s);
                break;
            case Lijst::CorrDiensten:
                EntriesUitJson(w, r.CorrDiensten, s);
                break;
            case Lijst::CorrVoorraad:
                EntriesUitJson(w, r.CorrVoorraad, s);
                break;
            case Lijst::WijzigingAfnemer:
                EntriesUitJson(w, r.WijzigingAfnemer, s);
                break;
            }
            break;
        }
        }
    }
}

// Amount fields of the record by offset: the records are packed, so their fields are read and
// written as bytes.
struct SupVeld {
    const char* naam;
    std::size_t offset;
};
// Four bytes by memcpy, because the packed record gives no aligned access to its int32 fields.
std::int32_t LeesVeld(const SuppletieRecord& r, const SupVeld& v) {
    std::int32_t w = 0;
    std::memcpy(&w, reinterpret_cast<const char*>(&r) + v.offset, 4);
    return w;
}
void SchrijfVeld(SuppletieRecord& r, const SupVeld& v, std::int32_t w) {
    std::memcpy(reinterpret_cast<char*>(&r) + v.offset, &w, 4);
}
// Shared by NaarJson and UitJson, so an amount field is written and read under the same name.
// Volgnummer is handled as an amount.
const SupVeld kSupBedragen[] = {
    {"PdfSup_1a", offsetof(SuppletieRecord, PdfSup_1a)},
    {"PdfSup_1aBTW", offsetof(SuppletieRecord, PdfSup_1aBTW)},
    {"PdfSup_1b", offsetof(SuppletieRecord, PdfSup_1b)},
    {"PdfSup_1bBTW", offsetof(SuppletieRecord, PdfSup_1bBTW)},
    {"PdfSup_1c", offsetof(SuppletieRecord, PdfSup_1c)},
    {"PdfSup_1cBTW", offsetof(SuppletieRecord, PdfSup_1cBTW)},
    {"PdfSup_1d", offsetof(SuppletieRecord, PdfSup_1d)},
    {"PdfSup_1dBTW", offsetof(SuppletieRecord, PdfSup_1dBTW)},
    {"PdfSup_1e", offsetof(SuppletieRecord, PdfSup_1e)},
    {"PdfSup_2a", offsetof(SuppletieRecord, PdfSup_2a)},
    {"PdfSup_2aBTW", offsetof(SuppletieRecord, PdfSup_2aBTW)},
    {"PdfSup_2b", offsetof(SuppletieRecord, PdfSup_2b)},
    {"PdfSup_2bBTW", offsetof(SuppletieRecord, PdfSup_2bBTW)},
    {"PdfSup_3a", offsetof(SuppletieRecord, PdfSup_3a)},
    {"PdfSup_3b", offsetof(SuppletieRecord, PdfSup_3b)},
    {"PdfSup_3c", offsetof(SuppletieRecord, PdfSup_3c)},
    {"PdfSup_4a", offsetof(SuppletieRecord, PdfSup_4a)},
    {"PdfSup_4aBTW", offsetof(SuppletieRecord, PdfSup_4aBTW)},
    {"PdfSup_4b", offsetof(SuppletieRecord, PdfSup_4b)},
    {"PdfSup_4bBTW", offsetof(SuppletieRecord, PdfSup_4bBTW)},
    {"PdfSup_5a", offsetof(SuppletieRecord, PdfSup_5a)},
    {"PdfSup_5b", offsetof(SuppletieRecord, PdfSup_5b)},
    {"PdfSup_5c", offsetof(SuppletieRecord, PdfSup_5c)},
    {"PdfSup_5d", offsetof(SuppletieRecord, PdfSup_5d)},
    {"PdfSup_5e", offsetof(SuppletieRecord, PdfSup_5e)},
    {"PdfSup_5f", offsetof(SuppletieRecord, PdfSup_5f)},
    {"PdfSup_5g", offsetof(SuppletieRecord, PdfSup_5g)},
    {"Volgnummer", offsetof(SuppletieRecord, Volgnummer)},
};

// Where the parser stands: the keys of each open object and the position in each open array.
class SleutelPad {
public:
    // The parser calls this for every event. It always returns true, so nothing is dropped from
    // the result; its work is to keep the path and reject an object that repeats a key.
    bool Verwerk(int diepte, json::parse_event_t gebeurtenis, const json& gelezen) {
        using E = json::parse_event_t;
        (void)diepte;
        switch (gebeurtenis) {
        case E::object_start:
        case E::array_start:
            // Each object or array opens a layer. Only object layers collect keys, and only array
            // layers count positions.
            lagen_.push_back({gebeurtenis == E::object_start, {}, {}, 0});
            break;
        case E::key: {
            Laag& laag = lagen_.back();
            // The key is stored before the duplicate check, so the message names the repeated key
            // itself. For example, {"a":1,"a":2} gives "a: sleutel komt meer dan eens voor".
            laag.sleutel = gelezen.get<std::string>();
            if (!laag.sleutels.insert(laag.sleutel).second)
                throw JsonFout(Pad() + ": sleutel komt meer dan eens voor");
            break;
        }
        case E::object_end:
        case E::array_end:
            // Once a nested object or array closes, it counts as one element of the array that
            // holds it, so that array's index moves on.
            lagen_.pop_back();
            Volgende();
            break;
        case E::value:
            // A scalar moves the index on only inside an array; inside an object, the next key
            // event replaces the key.
            Volgende();
            break;
        }
        return true;
    }

private:
    struct Laag {
        bool object;
        std::set<std::string> sleutels;
        std::string sleutel;
        std::size_t index;
    };
    void Volgende() {
        if (!lagen_.empty() && !lagen_.back().object) ++lagen_.back().index;
    }
    // As the other messages name keys: "icp.1[0].Naam".
    std::string Pad() const {
        std::string p;
        for (const auto& l : lagen_) {
            if (l.object)
                p += (p.empty() ? "" : ".") + l.sleutel;
            else
                p += "[" + std::to_string(l.index) + "]";
        }
        return p;
    }
    std::vector<Laag> lagen_;
};

} // namespace

// Syntax errors come from the parser's own exceptions, and a repeated key comes as JsonFout from
// SleutelPad.
json LeesJson(const std::string& tekst) {
    SleutelPad pad;
    return json::parse(
        tekst, [&pad](int d, json::parse_event_t e, json& w) { return pad.Verwerk(d, e, w); });
}

// The capacity counts CP1252 bytes after conversion, so a UTF-8 "é" counts once. For example, with
// capacity 3, "café" becomes 4 bytes and is refused, while "caf" passes.
std::string TekstVoorSlot(const std::string& utf8, std::size_t capaciteit,
                          const std::string& sleutel) {
    // A stored text ends at its first NUL, so one inside would silently cut it.
    if (utf8.find('\0') != std::string::npos) Fout(sleutel, "bevat een NUL-teken (\\u0000)");
    // Checked before converting, so that no character is lost in the conversion.
    if (!PastInCp1252(utf8)) Fout(sleutel, "bevat tekens die niet in een aangifte passen");
    const std::string t = Utf8NaarCp1252(utf8);
    if (t.size() > capaciteit)
        Fout(sleutel, "tekst langer dan " + std::to_string(capaciteit) + " tekens");
    return t;
}

// Every top-level key is always present, even as an empty object or array. Inside them, empty or
// zero values and empty periods, ICP lists and supplements are left out.
ojson NaarJson(const Aangifte& a) {
    ojson d;
    d["btwPeriodeKeuze"] = a.BtwPeriodeKeuze();
    d["icpPeriodeKeuze"] = a.IcpPeriodeKeuze();
    ojson alg = ojson::object();
    for (int n = 101; n <= 175; ++n)
        if (!a.AlgemeneTekst(n).empty()) alg[std::to_string(n)] = U(a.AlgemeneTekst(n).view());
    d["algemeen"] = alg;
    ojson vl = ojson::object();
    for (int n = 1; n <= kAantalVlaggen; ++n)
        if (!a.Vlag(n).empty()) vl["F" + std::to_string(n)] = U(a.Vlag(n).view());
    d["vlaggen"] = vl;
    ojson per = ojson::object();
    for (int p = 1; p <= kAantalPeriodeRecords; ++p) {
        ojson bedragen = ojson::object(), teksten = ojson::object();
        for (int s = 6001; s <= 6120; ++s)
            if (a.Getal(p, s) != 0) bedragen[std::to_string(s)] = a.Getal(p, s);
        for (int s = 1001; s <= 1020; ++s)
            if (!a.Tekst(p, s).empty()) teksten[std::to_string(s)] = U(a.Tekst(p, s).view());
        // A period with neither amounts nor texts gets no entry at all.
        if (bedragen.empty() && teksten.empty()) continue;
        ojson r;
        r["bedragen"] = bedragen;
        r["teksten"] = teksten;
        per[std::to_string(p)] = r;
    }
    d["perioden"] = per;
    ojson icp = ojson::object();
    for (int l = 1; l <= kAantalIcpPerioden; ++l) {
        // ICP periods without lines are left out.
        if (a.Icp(l).Count() == 0) continue;
        ojson lijst = ojson::array();
        for (const IcpRegel& r : a.Icp(l)) lijst.push_back(RegelJson(r));
        icp[std::to_string(l)] = lijst;
    }
    d["icp"] = icp;
    ojson sup = ojson::object();
    for (int n = 1301; n <= 1360; ++n) {
        // Keys 1301..1360 map to indexes 0..59 of the amounts array.
        const std::int32_t w = a.SupplementOverzicht().bedragen[n - 1301];
        if (w != 0) sup[std::to_string(n)] = w;
    }
    d["supplementOverzicht"] = sup;
    ojson sups = ojson::object();
    for (int n = 1; n <= kAantalSuppleties; ++n) {
        const SuppletieRecord& s = a.Suppletie(n);
        ojson o = ojson::object();
        Zet(o, "PdfSup_TijdvakVan", s.PdfSup_TijdvakVan);
        Zet(o, "PdfSup_TijdvakTem", s.PdfSup_TijdvakTem);
        for (const auto& v : kSupBedragen) ZetGetal(o, v.naam, LeesVeld(s, v));
        Zet(o, "Aanmaaktijd", s.Aanmaaktijd);
        Zet(o, "Verzendmarkering", s.Verzendmarkering);
        Zet(o, "Berichtkenmerk", s.Berichtkenmerk);
        // A supplement whose fields are all empty or zero is left out.
        if (!o.empty()) sups[std::to_string(n)] = o;
    }
    d["suppleties"] = sups;
    ojson notities = ojson::array();
    for (const auto& n : a.Notities()) notities.push_back(U(n));
    d["notities"] = notities;
    return d;
}

// Keys are applied one by one in document order, so a JsonFout thrown halfway leaves the earlier
// keys already applied to a. Absent keys leave the declaration as it was, except that a named ICP
// period or the notes are replaced whole.
void UitJson(const json& doc, Aangifte& a) {
    if (!doc.is_object()) throw JsonFout("het document is geen JSON-object");
    for (const auto& [k, w] : doc.items()) {
        if (k == "btwPeriodeKeuze" || k == "icpPeriodeKeuze") {
            const bool btw = k == "btwPeriodeKeuze";
            // Int32 runs first, so a non-integer tag fails there.
            const std::int32_t tag = Int32(w, k);
            // A tag that names no period would make every later command fall back to January.
            if ((btw ? BtwTagNaarIndex(tag) : IcpTagNaarIndex(tag)) == 0)
                Fout(k, "geen bestaande periode: " + std::to_string(tag));
            if (btw)
                a.ZetBtwPeriodeKeuze(tag);
            else
                a.ZetIcpPeriodeKeuze(tag);
        } else if (k == "algemeen") {
            for (const auto& [n, t] : Object(w, k).items()) {
                const std::string s = k + "." + n;
                // The text must fit in 40 CP1252 characters, because Tekst checks against the
                // ShortString's N.
                ShortString<40> tekst{};
                Tekst(t, tekst, s);
                a.ZetAlgemeneTekst(Nummer(n, 101, 175, s), tekst.view());
            }
        } else if (k == "vlaggen") {
            for (const auto& [n, t] : Object(w, k).items()) {
                const std::string s = k + "." + n;
                // Keys take the form "F" plus a number. "F" alone or "G3" is unknown, and "F3"
                // passes "3" to Nummer.
                if (n.size() < 2 || n[0] != 'F') Fout(s, "onbekende sleutel");
                // A flag holds at most one character.
                ShortString<1> vlag{};
                Tekst(t, vlag, s);
                a.ZetVlag(Nummer(n.substr(1), 1, kAantalVlaggen, s), vlag.view());
            }
        } else if (k == "perioden") {
            for (const auto& [n, r] : Object(w, k).items()) {
                const std::string s = k + "." + n;
                const int p = Nummer(n, 1, kAantalPeriodeRecords, s);
                for (const auto& [deel, inhoud] : Object(r, s).items()) {
                    const std::string ds = s + "." + deel;
                    if (deel == "bedragen") {
                        for (const auto& [slot, v] : Object(inhoud, ds).items())
                            a.ZetGetal(p, Nummer(slot, 6001, 6120, ds + "." + slot),
                                       Int32(v, ds + "." + slot));
                    } else if (deel == "teksten") {
                        for (const auto& [slot, v] : Object(inhoud, ds).items()) {
                            ShortString<40> tekst{};
                            Tekst(v, tekst, ds + "." + slot);
                            a.ZetTekst(p, Nummer(slot, 1001, 1020, ds + "." + slot), tekst.view());
                        }
                    } else {
                        Fout(ds, "onbekende sleutel");
                    }
                }
            }
        } else if (k == "icp") {
            for (const auto& [n, lijst] : Object(w, k).items()) {
                const std::string s = k + "." + n;
                const int icpIndex = Nummer(n, 1, kAantalIcpPerioden, s);
                // A fresh list is built from the JSON lines and then replaces the stored lines of
                // that period entirely.
                TICPData data;
                if (!lijst.is_array()) Fout(s, "geen lijst");
                // The count is checked before any line is appended.
                if (lijst.size() > kMaxIcpRegels)
                    Fout(s, "meer dan " + std::to_string(kMaxIcpRegels) + " regels");
                data.Leeg();
                std::size_t i = 0;
                for (const auto& r : lijst) {
                    IcpRegel& regel = data.NieuweRegel();
                    RegelUitJson(r, regel, s + "[" + std::to_string(i++) + "]");
                }
                a.VervangIcpRegels(icpIndex, std::move(data));
            }
        } else if (k == "supplementOverzicht") {
            for (const auto& [n, v] : Object(w, k).items())
                a.ZetSupplementBedrag(Nummer(n, 1301, 1360, k + "." + n), Int32(v, k + "." + n));
        } else if (k == "suppleties") {
            for (const auto& [n, o] : Object(w, k).items()) {
                const std::string s = k + "." + n;
                const int nummer = Nummer(n, 1, kAantalSuppleties, s);
                // Starts from the stored record, so fields that the JSON does not name keep their
                // values.
                SuppletieRecord r = a.Suppletie(nummer);
                for (const auto& [veld, v] : Object(o, s).items()) {
                    const std::string vs = s + "." + veld;
                    bool gevonden = false;
                    // The names in kSupBedragen are distinct, so at most one entry matches.
                    for (const auto& b : kSupBedragen)
                        if (veld == b.naam) {
                            SchrijfVeld(r, b, Int32(v, vs));
                            gevonden = true;
                        }
                    // A matched amount skips the text fields and the unknown-key check.
                    if (gevonden) continue;
                    if (veld == "PdfSup_TijdvakVan")
                        Tekst(v, r.PdfSup_TijdvakVan, vs);
                    else if (veld == "PdfSup_TijdvakTem")
                        Tekst(v, r.PdfSup_TijdvakTem, vs);
                    else if (veld == "Aanmaaktijd")
                        Tekst(v, r.Aanmaaktijd, vs);
                    else if (veld == "Verzendmarkering")
                        Tekst(v, r.Verzendmarkering, vs);
                    else if (veld == "Berichtkenmerk")
                        Tekst(v, r.Berichtkenmerk, vs);
                    else
                        Fout(vs, "onbekende sleutel");
                }
                a.ZetSuppletie(nummer, r);
            }
        } else if (k == "notities") {
            if (!w.is_array()) Fout(k, "geen lijst");
            std::vector<std::string> notities;
            std::size_t i = 0;
            for (const auto& n : w) {
                const std::string s = k + "[" + std::to_string(i++) + "]";
                if (!n.is_string()) Fout(s, "geen tekst");
                // Each note may hold up to 1 << 20 CP1252 characters.
                notities.push_back(TekstVoorSlot(n.get<std::string>(), 1 << 20, s));
            }
            a.ZetNotities(std::move(notities));
        } else {
            Fout(k, "onbekende sleutel");
        }
    }
}

// Only computed values are reported here, all read from the declaration and from a.berekend();
// none are written back.
ojson BerekendJson(const Aangifte& a) {
    const Berekend& b = a.berekend();
    ojson o;
    o["huidigeBtwPeriode"] = a.HuidigeBtwPeriode();
    o["huidigeIcpPeriode"] = a.HuidigeIcpPeriode();
    o["betalingskenmerk"] = Betalingskenmerk(a, a.HuidigeBtwPeriode());
    o["aangifteVerzendbaar"] = Verzendbaar(a, 2);
    o["opgaafVerzendbaar"] = Verzendbaar(a, 3);
    o["contactCompleet"] = b.ContactCompleet;
    o["btwNummerGeldig"] = b.BtwNummerGeldig;
    o["beconGeldig"] = b.BeconGeldig;
    o["suppletieVerzendbaar"] = SuppletieVerzendbaar(a);
    o["btwNummerWaarschuwing"] = U(b.BtwNummerWaarschuwing);
    o["btwIdWaarschuwing"] = U(b.BtwIdWaarschuwing);
    o["btwStatus"] = U(b.btwStatus);
    o["icpStatus"] = U(b.icpStatus);
    o["btwDagen"] = b.btwDagen;
    o["btwDagenOver"] = b.btwDagenOver;
    o["icpDagen"] = b.icpDagen;
    o["icpDagenOver"] = b.icpDagenOver;
    o["overlap"] = U(b.overlapTekst);
    o["icpRegelsTekst"] = U(b.icpRegelsTekst);
    // The boxes of the current VAT period as they are submitted: each with its small correction;
    // null for a sum too large for a box.
    ojson rubrieken = ojson::object();
    // The boxes are those of the current VAT period.
    const int v = a.HuidigeBtwPeriode();
    for (const Rubriek& r : Rubrieken()) {
        ojson box = ojson::object();
        // A box whose sum overflows gives JSON null instead of ending the whole report.
        auto bedrag = [&](int slot, int correctie) -> ojson {
            try {
                return BoxMetCorrectie(a, v, slot, correctie);
            } catch (const IntOverflow&) {
                return nullptr;
            }
        };
        // A box gets "omzet" or "btw" only when its Rubriek names a nonzero slot for it, so a box
        // may be an empty object.
        if (r.omzet) box["omzet"] = bedrag(r.omzet, r.geringOmzet);
        if (r.btw) box["btw"] = bedrag(r.btw, r.geringBtw);
        rubrieken[r.code] = box;
    }
    o["rubrieken"] = rubrieken;
    ojson icp = ojson::object();
    for (int i = 1; i <= kAantalIcpPerioden; ++i) {
        ojson e = ojson::object();
        for (int n = 1012; n <= 1035; ++n) {
            // Long doubles are narrowed to double for JSON, and zero amounts are left out.
            const long double v = a.IcpBedrag(i, n);
            if (v != 0) e["E" + std::to_string(n)] = static_cast<double>(v);
        }
        if (!e.empty()) icp[std::to_string(i)] = e;
    }
    o["icpBedragen"] = icp;
    ojson sup;
    sup["ClTotBtwAdm"] = static_cast<double>(b.ClTotBtwAdm);
    sup["ClSubtotaalAdm"] = static_cast<double>(b.ClSubtotaalAdm);
    sup["ClKorAdm"] = static_cast<double>(b.ClKorAdm);
    sup["ClTotaalAdm"] = static_cast<double>(b.ClTotaalAdm);
    sup["ClTotBtwAangiften"] = static_cast<double>(b.ClTotBtwAangiften);
    sup["ClVoorbelastingAangiften"] = static_cast<double>(b.ClVoorbelastingAangiften);
    sup["ClSubtotaalAangiften"] = static_cast<double>(b.ClSubtotaalAangiften);
    sup["ClKorAangiften"] = static_cast<double>(b.ClKorAangiften);
    sup["ClOverigAangiften"] = static_cast<double>(b.ClOverigAangiften);
    sup["CltotaalAangiften"] = static_cast<double>(b.CltotaalAangiften);
    sup["ClSuppletie"] = static_cast<double>(b.ClSuppletie);
    o["supplementOverzicht"] = sup;
    return o;
}

// verzendbaar is an output parameter taken from the warning list. Each warning becomes an object
// with its level, its text and its page, the texts converted to UTF-8.
ojson WaarschuwingenJson(const Aangifte& a, int soort, bool& verzendbaar) {
    TWarningList lijst;
    BepaalAangifteWaarschuwingen(a, lijst, soort);
    verzendbaar = lijst.verzendbaar;
    ojson uit = ojson::array();
    for (const auto& w : lijst) {
        ojson o;
        o["niveau"] = w.niveau;
        o["tekst"] = U(w.tekst);
        o["pagina"] = U(w.pagina);
        uit.push_back(o);
    }
    return uit;
}

} // namespace vaxito
