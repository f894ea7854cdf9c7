#include "submission/XbrlBase.h"

#include "foundation/Teksten.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace vaxito {

std::string CleanText(std::string_view tekst) {
    const std::string t = Trim(tekst);
    std::string uit;
    char vorige = 0;
    for (char ch : t) {
        const auto c = static_cast<std::uint8_t>(ch);
        const bool spatie = ch == ' ';
        const bool naSpatie = vorige == ' ';
        vorige = ch;
        if (spatie && naSpatie) continue;
        if (c == 13) {
            uit += '|';
        } else if (ch == '<' || ch == '>' || ch == '&' || c < 32) {
            continue;
        } else if (c == 128) {
            uit += 'E';
        } else if (c == 163) {
            uit += 'P';
        } else if (c >= 224 && c <= 230) {
            uit += 'a';
        } else if (c >= 232 && c <= 235) {
            uit += 'e';
        } else if (c >= 242 && c <= 246) {
            uit += 'o';
        } else if (c >= 249 && c <= 252) {
            uit += 'u';
        } else if (c > 126) {
            continue;
        } else {
            uit += ch;
        }
    }
    return uit;
}

std::string MakeXBRLDate(std::string_view tekst) {
    const std::string t = Trim(tekst);
    if (t.empty() || t == "1700-01-01") return t;
    if (t.size() != 8)
        throw EXbrlFout("MakeXBRLDate: Fout VynDatum format niet ddmmyyyy maar " + t);
    return t.substr(4, 4) + "-" + t.substr(2, 2) + "-" + t.substr(0, 2);
}

std::string TXParams::GiveFinum(char kubus) const {
    if (kubus == 'O' || kubus == 'P' || kubus == 'S') return identifier;
    throw EXbrlFout(std::string("TXParams.GiveFinum: Soort onbekend = ") + kubus);
}

int TXParams::GiveParty(char kubus) const {
    if (kubus == 'O' || kubus == 'P' || kubus == 'S') return 1;
    throw EXbrlFout(std::string("TXParams.GiveParty: Soort onbekend = ") + kubus);
}

std::string TXContext::GetNameStr() const {
    if (naam.empty()) throw EXbrlFout("TXContext.GetNameStr");
    std::string id = naam;
    if (serie > 0) id += NulOpvullen(serie, 2);
    return id + suffix;
}

TXContext* TXContext::Einde() {
    TXContext* c = this;
    for (int stap = 0; c->alias && stap < 1000; ++stap) c = c->alias;
    return c;
}

bool TXContext::Gelijk(const TXContext& o) const {
    return instant == o.instant && identifier == o.identifier && begin == o.begin &&
           eind == o.eind && partij == o.partij && vorigJaar == o.vorigJaar && serie == o.serie &&
           dims[0] == o.dims[0] && dims[1] == o.dims[1] && dims[2] == o.dims[2];
}

TXContext* TContextList::MakeNewContext(TTaxData* taxData, const std::string& naam,
                                        const std::string& identifier, const std::string& begin,
                                        const std::string& eind) {
    const std::string b = MakeXBRLDate(begin), e = MakeXBRLDate(eind);
    if (TXContext* bestaand = Zoek(naam)) {
        if (bestaand->identifier != identifier || bestaand->begin != b || bestaand->eind != e)
            throw EXbrlFout("TContextList.MakeNewContext: De naam " + naam +
                            " is al gebruikt voor andere soort context");
        return bestaand;
    }
    auto c = std::make_unique<TXContext>();
    c->naam = naam;
    c->taxData = taxData;
    c->identifier = identifier;
    c->begin = b;
    c->eind = e;
    c->partij = 1;
    c->gebruik = 1;
    for (const auto& ander : lijst_)
        if (ander->identifier == identifier && ander->begin == b && ander->eind == e) {
            c->alias = ander.get();
            break;
        }
    lijst_.push_back(std::move(c));
    return lijst_.back().get();
}

TXContext* TContextList::Zoek(const std::string& id) const {
    for (const auto& c : lijst_)
        if (c->naam == id) return c.get();
    return nullptr;
}

const TXbrlRecord* TTabelTaxData::Rij(int id) const {
    if (tabel_.empty()) return nullptr;
    const int index = id - tabel_.front().id;
    if (index < 0 || index >= static_cast<int>(tabel_.size())) return nullptr;
    return &tabel_[static_cast<std::size_t>(index)];
}

const TXbrlRecord& TTabelTaxData::Moet(int id) const {
    const TXbrlRecord* r = Rij(id);
    if (!r) throw EXbrlFout("Item " + std::to_string(id) + " buiten de itemtabel");
    return *r;
}

int TTabelTaxData::DataTypeNummer(int id) const {
    const TDataTypeRec* t = GetDataTypeRec(id);
    return t ? t->nummer : 0;
}

const TDataTypeRec* TTabelTaxData::GetDataTypeRec(int id) const {
    const TXbrlRecord& r = Moet(id);
    return r.typeNaam ? ZoekDataType(r.typeNaam) : nullptr;
}

std::string_view TTabelTaxData::TypeNaam(int id) const {
    const TXbrlRecord& r = Moet(id);
    return r.typeNaam ? r.typeNaam : "";
}

const TTaxoNode* TTaxoNode::Zoek(int id) const {
    if (rij && rij->id == id) return this;
    for (const auto& k : kinderen)
        if (const TTaxoNode* n = k->Zoek(id)) return n;
    return nullptr;
}

const TTaxoRecordCsv& TTaxdataCsv::Moet(int id) const {
    const TTaxoNode* n = boom_.Zoek(id);
    if (!n || !n->rij) throw EXbrlFout("Item " + std::to_string(id) + " niet in de itemboom");
    return *n->rij;
}

TXBRL_Custom::TXBRL_Custom(char kubus) {
    if (kubus == 'S') {
        // The rows stand depth-first; a deeper level becomes a child of the row before it.
        itemBoom = std::make_unique<TTaxoNode>();
        std::vector<TTaxoNode*> pad = {itemBoom.get()};
        for (const auto& rij : SupCust2018()) {
            while (pad.size() > rij.niveau) pad.pop_back();
            auto knoop = std::make_unique<TTaxoNode>();
            knoop->rij = &rij;
            TTaxoNode* p = knoop.get();
            pad.back()->kinderen.push_back(std::move(knoop));
            pad.push_back(p);
        }
    }
    DefineTaxData(kubus);
    skipVerificatie = kubus == 'S';
}

void TXBRL_Custom::DefineTaxData(char kubus) {
    if (kubus == 'O')
        taxData = std::make_unique<TOB_Custom>();
    else if (kubus == 'P')
        taxData = std::make_unique<TICP_Custom>();
    else if (kubus == 'S')
        taxData = std::make_unique<TTaxdataCsv>(*itemBoom);
    else
        throw EXbrlFout(std::string("TXBRL_Custom.Create: Zie DefineTaxData. Cube is onbekend =[") +
                        kubus + "].");
    taxData->kubus = kubus;
}

TXTree* THolder::NieuweKnoop(int id, const std::string& waarde) {
    TTaxData& d = *taxData;
    TXTree* ouder = d.ActiveTreeNode ? d.ActiveTreeNode : &d.root;
    auto knoop = std::make_unique<TXTree>();
    knoop->parent = ouder;
    knoop->itemId = static_cast<std::uint16_t>(id);
    knoop->waarde = waarde;
    knoop->volgnummer = ++builder->volgnummer;
    knoop->context = d.DJ();
    ouder->kinderen.push_back(std::move(knoop));
    return ouder->kinderen.back().get();
}

bool THolder::Push(int id, const std::string& contextNaam) {
    if (id == 0) return true;
    taxData->ActiveTreeNode = NieuweKnoop(id, contextNaam);
    return true;
}

bool THolder::Pull(int id) {
    if (id == 0) return true;
    TTaxData& d = *taxData;
    if (!d.ActiveTreeNode || d.ActiveTreeNode == &d.root) {
        builder->AddMessage(1, "", "Pull met lege ActiveTreeNode.");
        return false;
    }
    if (d.ActiveTreeNode->itemId != id) {
        builder->AddMessage(
            1, "",
            "Pull van Name=" + std::string(d.ElementNaam(d.ActiveTreeNode->itemId)) +
                " door Name=" + std::string(d.ElementNaam(id)));
        return false;
    }
    d.ActiveTreeNode = d.ActiveTreeNode->parent == &d.root ? nullptr : d.ActiveTreeNode->parent;
    return true;
}

void THolder::Knoop(int id, const std::string& waarde) {
    if (!skipVerificatie) builder->Verify(*taxData, id, waarde);
    TXTree* knoop = NieuweKnoop(id, waarde);
    if (knoop->context) ++knoop->context->gebruik;
}

bool THolder::AddString(const std::string& waarde, bool force, int id) {
    const std::string schoon = CleanText(waarde);
    if (taxData->VerplichtInTuple(id) || !schoon.empty() || force) Knoop(id, schoon);
    return true;
}

bool THolder::AddAmount(long double bedrag, bool force, int id) {
    // Whole euros, rounded to the nearest with ties to even.
    const long long heel = std::llrint(bedrag);
    if (taxData->VerplichtInTuple(id) || bedrag != 0 || force) Knoop(id, std::to_string(heel));
    return true;
}

void TBTWXBuilder::Start(const TXParams& p) {
    if (Trim(p.DitJaar).size() != 4)
        throw EXbrlFout("TXBuilderCust.Start: Foutieve DitJaar " + p.DitJaar);
    if (Trim(p.VolgJaar).size() != 4)
        throw EXbrlFout("TXBuilderCust.Start: Foutieve VolgJaar " + p.VolgJaar);
    if (p.aangifteSoort < kSoortOB || p.aangifteSoort > kSoortICP)
        throw EXbrlFout("TXBuilderCust.Start(): Aangiftesoort onbekend");
    params = p;
    regelVanItem.clear();
    secties.clear();
    namedContexts.Clear();
    meldingen.clear();
    regels.clear();
    units = {{"EUR", "iso4217:EUR", 140, 0}, {"pure", "xbrli:pure", 32, 0}};
    if (!p.valutaCode.empty()) units.push_back({p.valutaCode, "iso4217:" + p.valutaCode, 140, 0});
    bezig = true;
}

void TBTWXBuilder::AddSection(std::unique_ptr<THolder> sectie, const std::string& naam) {
    sectie->builder = this;
    sectie->taxData->sectieNaam = naam;
    secties.push_back(std::move(sectie));
}

void TBTWXBuilder::AddMessage(int niveau, const std::string& label, const std::string& tekst) {
    const std::string volledig = niveau == 0
                                     ? (label.empty() ? tekst : label + ": " + tekst)
                                     : (label.empty() ? tekst : "Bij " + label + ": " + tekst);
    for (const auto& m : meldingen)
        if (m.tekst == volledig && m.niveau >= niveau) return;
    meldingen.push_back({volledig, niveau});
}

void TBTWXBuilder::Verify(const TTaxData& data, int id, const std::string& ruw) {
    const int kind = data.DataKind(id);
    const std::string_view type = data.TypeNaam(id);
    // The label is only needed for a message.
    const std::string_view labelView = data.Label(id);
    auto AddMessage = [&](int niveau, const std::string&, const std::string& tekst) {
        this->AddMessage(niveau, std::string(labelView), tekst);
    };
    const std::string label;
    auto numeriek = [&](const std::string& w, int lengte) {
        if (w.empty()) return;
        if (w[0] == '-') {
            AddMessage(0, label, "Bedrag [" + w + "] mag niet negatief zijn.");
            return;
        }
        if (lengte > 0 && static_cast<int>(w.size()) != lengte)
            AddMessage(1, label, "Tekst lengte van [" + w + "] is niet " + std::to_string(lengte));
        if (!IsCijfers(w)) AddMessage(0, label, "Bedrag [" + w + "] mag alleen cijfer bevatten.");
    };
    auto exact = [&](const std::string& w, std::size_t n) {
        if (!w.empty() && w.size() != n)
            AddMessage(0, label, "De tekst lengte van [" + w + "] is niet " + std::to_string(n));
    };
    auto hoogstens = [&](const std::string& w, std::size_t n) {
        if (!w.empty() && w.size() > n)
            AddMessage(0, label,
                       "De tekst lengte van [" + w + "] is langer dan " + std::to_string(n));
    };
    if (kind == 2 || kind == 3) {
        if (type.find("nonNegative") != std::string_view::npos) numeriek(Trim(ruw), 0);
        return;
    }
    if (kind != 1) return;
    const std::string& w = ruw;
    struct Regel {
        const char* type;
        char soort; // n numeric, e exact, h at most, - none
        int lengte;
    };
    static const Regel kRegels[] = {
        {"gYearItemType", 'n', 4},
        {"test11ItemType", 'n', 9},
        {"nonNegativeInteger3FItemType", 'n', 3},
        {"nonNegativeInteger6FItemType", 'n', 6},
        {"taxReturnItemType", 'e', 2},
        {"OwnHousePrincipalResidenceUsageSpecialSituationItemType", 'e', 1},
        {"ISOcountrycodeForSavingsTaxItemType", 'e', 3},
        {"ISOcountrycodeECMemberStatesItemType", '-', 0},
        {"isoCountrycodeECMemberStatesItemType", '-', 0},
        {"nlzipItemType", 'e', 6},
        {"ISO_CountryCode_3166_3ItemType", 'e', 3},
        {"astring3FItemType", 'e', 3},
        {"astring1ItemType", 'e', 1},
        {"TaxReturnTaxNameItemType", 'n', 1},
        {"MediaCodeItemType", 'e', 1},
        {"IsoCountryCodes3CharactersItemType", 'e', 3},
        {"NotificationNumberItemType", 'e', 8},
        {"trainingItemType", '-', 0},
        {"aCAPITALstring4FItemType", 'e', 4},
        {"MessageReferenceSupplierVATItemType", 'e', 11},
        {"messageReferenceSupplierVATItemType", 'e', 11},
        {"anstring14VItemType", 'h', 14},
        {"contactItemType", 'h', 3},
        {"donorRelationCodeItemType", 'n', 3},
        {"vatIdentificationNumberItemType", '-', 0},
        {"stringItemType", '-', 0},
    };
    const auto index = static_cast<std::size_t>(id);
    if (regelVanItem.size() <= index) regelVanItem.resize(index + 1, -2);
    if (regelVanItem[index] == -2) {
        regelVanItem[index] = -1;
        for (std::size_t i = 0; i < std::size(kRegels); ++i)
            if (type == kRegels[i].type) regelVanItem[index] = static_cast<int>(i);
    }
    if (regelVanItem[index] >= 0) {
        const Regel& r = kRegels[regelVanItem[index]];
        if (r.soort == 'n') numeriek(w, r.lengte);
        if (r.soort == 'e') exact(w, static_cast<std::size_t>(r.lengte));
        if (r.soort == 'h') hoogstens(w, static_cast<std::size_t>(r.lengte));
        return;
    }
    const TDataTypeRec* t = data.GetDataTypeRec(id);
    if (!t || (t->minLengte == 0 && t->maxLengte == 0 && t->vasteLengte == 0)) return;
    std::string v = w;
    if (v.size() < t->minLengte) v.append(t->minLengte - v.size(), '.');
    if (t->maxLengte > 0 && v.size() > t->maxLengte)
        AddMessage(1, label,
                   "Tekst " + v + " moet worden afgekort tot bijv. " + v.substr(0, t->maxLengte));
    if (t->vasteLengte > 0 && v.size() != t->vasteLengte)
        AddMessage(1, label,
                   "Tekst lengte van " + v + " is niet " + std::to_string(t->vasteLengte));
}

void TBTWXBuilder::PrepareContexts() {
    std::vector<TXContext*> alle;
    int index = 0;
    for (auto& s : secties) {
        TTaxData& d = *s->taxData;
        if (d.sectieNaam.empty()) d.sectieNaam = "P" + std::to_string(index);
        ++index;
        d.contexten.clear();
        for (const char* suffix : {"", "DJ"}) {
            auto c = std::make_unique<TXContext>();
            c->naam = d.sectieNaam;
            c->suffix = suffix;
            c->taxData = &d;
            c->basis = suffix[0] == 0;
            c->identifier = params.GiveFinum(d.kubus);
            c->partij = static_cast<std::uint8_t>(params.GiveParty(d.kubus));
            c->begin = params.periodeBegin;
            c->eind = params.periodeEinde;
            d.contexten.push_back(std::move(c));
        }
        for (auto& c : d.contexten) alle.push_back(c.get());
    }
    for (const auto& c : namedContexts.lijst()) alle.push_back(c.get());
    for (std::size_t i = 1; i < alle.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (alle[i]->Gelijk(*alle[j])) alle[i]->alias = alle[j];
}

void TBTWXBuilder::RemoveEmptyNodes(TXTree& knoop) {
    std::function<bool(const TXTree&)> leeg = [&](const TXTree& k) {
        if (!k.waarde.empty()) return false;
        for (const auto& c : k.kinderen)
            if (!leeg(*c)) return false;
        return true;
    };
    for (std::size_t i = knoop.kinderen.size(); i > 0; --i) {
        TXTree& kind = *knoop.kinderen[i - 1];
        if (leeg(kind))
            knoop.kinderen.erase(knoop.kinderen.begin() + static_cast<long>(i - 1));
        else
            RemoveEmptyNodes(kind);
    }
}

void TBTWXBuilder::PrepareKey(TTaxData& data, TXTree& knoop, int diepte) {
    for (auto& k : knoop.kinderen) {
        std::string s;
        if (params.Generatie != 0) throw EXbrlFout("TXTree.PrepareKey: Onbekend situatie.");
        if (diepte == 0) {
            s = std::to_string(k->volgnummer);
        } else {
            const std::string_view naam = data.ElementNaam(k->itemId);
            const auto p = naam.find(':');
            s = std::string(p == std::string_view::npos ? naam : naam.substr(p + 1));
        }
        while (s.size() < 8) s = "  " + s;
        k->sleutel = s;
        PrepareKey(data, *k, diepte + 1);
    }
    if (diepte > 0 && !knoop.kinderen.empty())
        std::stable_sort(knoop.kinderen.begin(), knoop.kinderen.end(),
                         [](const auto& x, const auto& y) {
                             return Kleineletters(x->sleutel) < Kleineletters(y->sleutel);
                         });
}

std::string TBTWXBuilder::MakeAttribute(const TTaxData& data, const TXTree& knoop) {
    if (data.DataTypeNummer(knoop.itemId) == 0) return "";
    TXContext* c = nullptr;
    if (knoop.parent && !knoop.parent->waarde.empty()) c = namedContexts.Zoek(knoop.parent->waarde);
    if (!c) c = knoop.context;
    if (!c) throw EXbrlFout("TXContext.GetNameStr");
    std::string a = " contextRef=\"" + c->Einde()->GetNameStr() + "\"";
    const int kind = data.DataKind(knoop.itemId);
    if (kind == 2) {
        ++units[0].gebruik;
        a += " unitRef=\"EUR\" decimals=\"INF\"";
    } else if (kind == 3 || kind == 5 || kind == 7) {
        ++units[1].gebruik;
        a += " unitRef=\"pure\" decimals=\"INF\"";
    } else if (kind != 1 && kind != 4 && kind != 6) {
        throw EXbrlFout("TTaxData.MakeAttribute: Onbekend DataKind");
    }
    return a;
}

void TBTWXBuilder::SchrijfFeit(const TTaxData& data, const TXTree& knoop, int inspringing,
                               std::vector<std::string>& uit) {
    const std::string naam(data.ElementNaam(knoop.itemId));
    const std::string ruimte(static_cast<std::size_t>(inspringing) * 2, ' ');
    if (data.DataKind(knoop.itemId) == 0) {
        uit.push_back(ruimte + "<" + naam + ">");
        for (const auto& k : knoop.kinderen) SchrijfFeit(data, *k, inspringing + 1, uit);
        uit.push_back(ruimte + "</" + naam + ">");
    } else {
        uit.push_back(ruimte + "<" + naam + MakeAttribute(data, knoop) + ">" + knoop.waarde + "</" +
                      naam + ">");
    }
}

std::string TBTWXBuilder::EntryPoint() const {
    switch (params.aangifteSoort) {
    case kSoortOB:
        return "bd-rpt-ob-aangifte-2021";
    case kSoortSuppletie:
        return "bd-rpt-ob-suppletie-2021";
    case kSoortICP:
        return "bd-rpt-icp-opgaaf-2021";
    default:
        throw EXbrlFout("TXBuilderCust.WriteXML(): Onbekend fAangifteSoort");
    }
}

void TBTWXBuilder::WriteXML() {
    const std::string bd = kTaxonomieHost + kTaxonomiePad;
    std::vector<std::string> feiten;
    for (auto& s : secties) {
        TTaxData& d = *s->taxData;
        PrepareKey(d, d.root, 0);
        for (const auto& k : d.root.kinderen) SchrijfFeit(d, *k, 0, feiten);
    }
    std::vector<std::string> kop;
    kop.push_back("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    kop.push_back("<xbrli:xbrl xml:lang=\"nl\""
                  " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                  " xsi:schemaLocation=\"http://xbrl.org/2006/xbrldi "
                  "http://www.xbrl.org/2006/xbrldi-2006.xsd\""
                  " xmlns:link=\"http://www.xbrl.org/2003/linkbase\""
                  " xmlns:bd-i=\"" +
                  bd +
                  "/dictionary/bd-data\""
                  " xmlns:bd-t=\"" +
                  bd +
                  "/dictionary/bd-tuples\""
                  " xmlns:xbrli=\"http://www.xbrl.org/2003/instance\""
                  " xmlns:iso4217=\"http://www.xbrl.org/2003/iso4217\""
                  " xmlns:xlink=\"http://www.w3.org/1999/xlink\">");
    kop.push_back("<link:schemaRef xlink:type=\"simple\" xlink:href=\"" + bd + "/entrypoints/" +
                  EntryPoint() + ".xsd\"/>");
    std::vector<TXContext*> alle;
    for (auto& s : secties)
        for (auto& c : s->taxData->contexten) alle.push_back(c.get());
    for (const auto& c : namedContexts.lijst()) alle.push_back(c.get());
    for (TXContext* c : alle) {
        if (c->Einde() != c || c->geschreven) continue;
        std::int32_t gebruik = 0;
        for (TXContext* ander : alle)
            if (ander->Einde() == c) gebruik += ander->gebruik;
        if (gebruik <= 0) continue;
        c->geschreven = true;
        kop.push_back("<xbrli:context id=\"" + c->GetNameStr() + "\">");
        kop.push_back("<xbrli:entity>");
        kop.push_back("<xbrli:identifier scheme=\"" + kBelastingdienstHost +
                      "/omzetbelastingnummer\">" + CleanText(c->identifier) +
                      "</xbrli:identifier>");
        kop.push_back("</xbrli:entity>");
        kop.push_back("<xbrli:period>");
        kop.push_back("<xbrli:startDate>" + c->begin + "</xbrli:startDate>");
        kop.push_back("<xbrli:endDate>" + c->eind + "</xbrli:endDate>");
        kop.push_back("</xbrli:period>");
        kop.push_back("</xbrli:context>");
    }
    for (const auto& u : units) {
        if (u.gebruik <= 0) continue;
        kop.push_back("<xbrli:unit id=\"" + u.id + "\">");
        kop.push_back("<xbrli:measure>" + u.measure + "</xbrli:measure>");
        kop.push_back("</xbrli:unit>");
    }
    regels.clear();
    for (const auto& r : kop) {
        const std::string t = Trim(r);
        if (!t.empty()) regels.push_back(t);
    }
    for (auto& f : feiten) regels.push_back(std::move(f));
    regels.push_back("</xbrli:xbrl>");
}

bool TBTWXBuilder::Build() {
    PrepareContexts();
    for (auto& s : secties) {
        if (!s->SchrijfFeiten()) return false;
        RemoveEmptyNodes(s->taxData->root);
    }
    WriteXML();
    bezig = false;
    return true;
}

} // namespace vaxito
