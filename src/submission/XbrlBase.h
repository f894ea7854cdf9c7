#pragma once
// The XBRL instance writer: parameters, item metadata, the fact tree, contexts and units, value
// cleaning and checking, ordering and the exact text layout. The instance is built as plain text,
// line by line; its content comes from a section writer per report kind.

#include "foundation/Klok.h"
#include "submission/XbrlDefs.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vaxito {

// A programming error of the writer; MakeXBRL reports it as "Fout bij aanmaken XBRL-bestand:".
class EXbrlFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Report kinds.
constexpr std::uint8_t kSoortOB = 4;
constexpr std::uint8_t kSoortSuppletie = 5;
constexpr std::uint8_t kSoortICP = 6;

std::string CleanText(std::string_view tekst);
std::string MakeXBRLDate(std::string_view tekst);

struct TXParams {
    std::uint8_t aangifteSoort = 0;
    std::string identifier;
    std::string fiscaleEenheidNummer;
    std::string valutaCode;
    std::string periodeBegin, periodeEinde; // "yyyy-mm-dd"
    std::string DitJaar = "2020";
    std::string VolgJaar = "2021";
    std::uint8_t Generatie = 0;
    std::uint8_t legeWaarschuwing = 0;
    DatumTijd aanmaakTijd;

    std::string GiveFinum(char kubus) const;
    int GiveParty(char kubus) const;
};

class TTaxData;

struct TXContext {
    std::string naam, suffix;
    TTaxData* taxData = nullptr;
    bool basis = false, instant = false, vorigJaar = false;
    TXContext* alias = nullptr;
    std::string identifier, begin, eind;
    std::uint8_t partij = 1;
    bool geschreven = false;
    std::int32_t gebruik = 0;
    int serie = -1;
    std::uint8_t dims[3] = {0, 0, 0};

    std::string GetNameStr() const;
    // The context at the end of the alias chain.
    TXContext* Einde();
    bool Gelijk(const TXContext& ander) const;
};

// The named contexts of an instance, searched by name.
class TContextList {
public:
    TXContext* MakeNewContext(TTaxData* taxData, const std::string& naam,
                              const std::string& identifier, const std::string& begin,
                              const std::string& eind);
    TXContext* Zoek(const std::string& id) const;
    const std::vector<std::unique_ptr<TXContext>>& lijst() const { return lijst_; }
    void Clear() { lijst_.clear(); }

private:
    std::vector<std::unique_ptr<TXContext>> lijst_; // in creation order
};

struct TXUnit {
    std::string id, measure;
    std::int32_t soort = 0; // 140 currency, 32 pure, 12 added currency
    std::int32_t gebruik = 0;
};

struct TXTree {
    TXTree* parent = nullptr;
    std::uint16_t itemId = 0;
    std::string waarde; // for a tuple: the name of a named context, or empty
    std::int32_t volgnummer = 0;
    TXContext* context = nullptr;
    std::string sleutel;
    std::vector<std::unique_ptr<TXTree>> kinderen;
};

struct XbrlMelding {
    std::string tekst;
    int niveau;
};

class TBTWXBuilder;

// Item metadata of one section and its fact tree.
class TTaxData {
public:
    virtual ~TTaxData() = default;
    virtual bool ItemBestaat(int id) const = 0;
    virtual std::string_view ElementNaam(int id) const = 0;
    virtual std::string_view Label(int id) const = 0;
    virtual int DataKind(int id) const = 0;
    virtual int DataTypeNummer(int id) const = 0;
    virtual const TDataTypeRec* GetDataTypeRec(int id) const = 0;
    virtual std::string_view TypeNaam(int id) const = 0;
    virtual bool VerplichtInTuple(int id) const = 0;

    TXTree root;
    TXTree* ActiveTreeNode = nullptr;
    char kubus = 0;
    std::string sectieNaam;
    std::vector<std::unique_ptr<TXContext>> contexten; // base first, then "DJ"
    TXContext* DJ() const { return contexten.size() > 1 ? contexten[1].get() : nullptr; }
};

// A fixed item table (VAT return and ICP statement).
class TTabelTaxData : public TTaxData {
public:
    explicit TTabelTaxData(const std::vector<TXbrlRecord>& tabel) : tabel_(tabel) {}
    bool ItemBestaat(int id) const override { return Rij(id) != nullptr; }
    std::string_view ElementNaam(int id) const override { return Moet(id).element; }
    std::string_view Label(int id) const override { return Moet(id).label; }
    int DataKind(int id) const override { return Moet(id).dataKind; }
    int DataTypeNummer(int id) const override;
    const TDataTypeRec* GetDataTypeRec(int id) const override;
    std::string_view TypeNaam(int id) const override;
    bool VerplichtInTuple(int id) const override { return Moet(id).parent != 0; }

private:
    const TXbrlRecord* Rij(int id) const;
    const TXbrlRecord& Moet(int id) const;
    const std::vector<TXbrlRecord>& tabel_;
};

class TOB_Custom final : public TTabelTaxData {
public:
    TOB_Custom() : TTabelTaxData(XbrlDefs_OB()) {}
};
class TICP_Custom final : public TTabelTaxData {
public:
    TICP_Custom() : TTabelTaxData(XbrlDefs_ICP()) {}
};

// The loaded item tree of the supplementary return.
struct TTaxoNode {
    const TTaxoRecordCsv* rij = nullptr;
    std::vector<std::unique_ptr<TTaxoNode>> kinderen;
    const TTaxoNode* Zoek(int id) const;
};

class TTaxdataCsv final : public TTaxData {
public:
    explicit TTaxdataCsv(const TTaxoNode& boom) : boom_(boom) {}
    bool ItemBestaat(int id) const override { return boom_.Zoek(id) != nullptr; }
    std::string_view ElementNaam(int id) const override { return Moet(id).element; }
    std::string_view Label(int id) const override { return Moet(id).label; }
    int DataKind(int id) const override { return Moet(id).dataKind; }
    int DataTypeNummer(int id) const override { return Moet(id).dataKind == 0 ? 0 : 1; }
    const TDataTypeRec* GetDataTypeRec(int) const override {
        throw EXbrlFout("GetDataTypeRec is niet beschikbaar");
    }
    std::string_view TypeNaam(int id) const override { return Moet(id).typeNaam; }
    bool VerplichtInTuple(int) const override { return false; }

private:
    const TTaxoRecordCsv& Moet(int id) const;
    const TTaxoNode& boom_;
};

// A section of the instance: its item data, the facts it adds, and the operations the section
// writers use.
class THolder {
public:
    virtual ~THolder() = default;
    // Adds the section's facts; false ends the build.
    virtual bool SchrijfFeiten() = 0;

    bool Push(int id, const std::string& contextNaam = "");
    bool Pull(int id);
    bool AddString(const std::string& waarde, bool force, int id);
    bool AddAmount(long double bedrag, bool force, int id);

    std::unique_ptr<TTaxData> taxData;
    bool skipVerificatie = false;
    bool alleTopNodes = true;
    TBTWXBuilder* builder = nullptr;

protected:
    // A fact: verified, appended under the open tuple, counted for its context.
    void Knoop(int id, const std::string& waarde);
    // A node under the open tuple (or the root), with the next sequence number.
    TXTree* NieuweKnoop(int id, const std::string& waarde);
};

class TXBRL_Custom : public THolder {
public:
    explicit TXBRL_Custom(char kubus);
    std::unique_ptr<TTaxoNode> itemBoom;

protected:
    void DefineTaxData(char kubus);
};

class TBTWXBuilder {
public:
    void Start(const TXParams& params);
    void AddSection(std::unique_ptr<THolder> sectie, const std::string& naam);
    bool Build();

    void AddMessage(int niveau, const std::string& label, const std::string& tekst);
    void Verify(const TTaxData& data, int id, const std::string& waarde);
    // The check rule of each item, looked up once per item (index into the rule table, -1 for
    // the table's length rule, -2 not yet known).
    std::vector<int> regelVanItem;

    TXParams params;
    TContextList namedContexts;
    std::vector<std::unique_ptr<THolder>> secties;
    std::vector<TXUnit> units;
    std::vector<XbrlMelding> meldingen;
    std::vector<std::string> regels;
    std::int32_t volgnummer = 0;
    bool bezig = false;

private:
    void PrepareContexts();
    void RemoveEmptyNodes(TXTree& knoop);
    void PrepareKey(TTaxData& data, TXTree& knoop, int diepte);
    void WriteXML();
    void SchrijfFeit(const TTaxData& data, const TXTree& knoop, int inspringing,
                     std::vector<std::string>& uit);
    std::string MakeAttribute(const TTaxData& data, const TXTree& knoop);
    std::string EntryPoint() const;
};

} // namespace vaxito
