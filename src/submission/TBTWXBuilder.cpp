/*
 * Builds the text of one XBRL instance from sections of item trees. Start checks the parameters
 * and resets all state, and AddSection hands each section this builder. Build then makes each
 * section's two contexts and links equal contexts as aliases, lets each section add its facts
 * through THolder, prunes empty tuples and writes the instance. Facts are written before the head
 * because writing them counts the use of contexts and units, and the head declares only those that
 * were used. Verify and AddMessage check values as facts are added and collect the messages
 * without repeats.
 */
#include "submission/TBTWXBuilder_p.h"

#include "foundation/Teksten.h"
#include "submission/XbrlBase.h"
#include "submission/XbrlDefs.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace vaxito {

void TBTWXBuilder::Start(const TXParams& p) {
    // Each year must be exactly four characters once trimmed, so " 2021 " passes and "21" throws;
    // the declaration kind must lie between kSoortOB and kSoortICP.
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
    tekst.clear();
    sleutelVanItem.clear();
    // EUR must stay at index 0 and pure at index 1, because MakeAttribute counts their use by
    // position; an added currency goes at index 2.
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
    // Level 0 reads "label: text" and any other level reads "Bij label: text"; with an empty label
    // both give the bare text.
    const std::string volledig = niveau == 0
                                     ? (label.empty() ? tekst : label + ": " + tekst)
                                     : (label.empty() ? tekst : "Bij " + label + ": " + tekst);
    // A text already held at the same or a higher level is skipped, so a level 1 copy swallows a
    // later level 0 one, but a level 0 copy does not stop a level 1 one.
    for (const auto& m : meldingen)
        if (m.tekst == volledig && m.niveau >= niveau) return;
    meldingen.push_back({volledig, niveau});
}

void TBTWXBuilder::Verify(const TTaxData& data, int id, const std::string& ruw) {
    const int kind = data.DataKind(id);
    const std::string_view type = data.TypeNaam(id);
    // The label is only needed for a message.
    const std::string_view labelView = data.Label(id);
    // This lambda hides the member of the same name and always passes the item's own label, so the
    // empty label the checks below hand it is ignored.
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
    // Kinds 2 and 3 are checked only when the type name contains "nonNegative", and then only for
    // sign and digits after trimming; kinds other than 1, 2 and 3 are not checked at all.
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
    // The table is scanned once per item id, and the matching index, or -1 when nothing matches,
    // is cached; the scan does not stop at a match.
    if (regelVanItem[index] == -2) {
        regelVanItem[index] = -1;
        for (std::size_t i = 0; i < std::size(kRegels); ++i)
            if (type == kRegels[i].type) regelVanItem[index] = static_cast<int>(i);
    }
    if (regelVanItem[index] >= 0) {
        const Regel& r = kRegels[regelVanItem[index]];
        // Example: a gYearItemType value "202" gets the level 1 message that its length is not 4,
        // while "20a1" gets the level 0 message that it may hold only digits.
        if (r.soort == 'n') numeriek(w, r.lengte);
        if (r.soort == 'e') exact(w, static_cast<std::size_t>(r.lengte));
        if (r.soort == 'h') hoogstens(w, static_cast<std::size_t>(r.lengte));
        return;
    }
    const TDataTypeRec* t = data.GetDataTypeRec(id);
    // Types outside the table fall back to the lengths in their data type record; with no record,
    // or with all three lengths zero, nothing is checked.
    if (!t || (t->minLengte == 0 && t->maxLengte == 0 && t->vasteLengte == 0)) return;
    std::string v = w;
    // A value shorter than minLengte is padded with dots before the other checks: with minLengte 5
    // and vasteLengte 4, "ab" becomes "ab..." and is reported as not 4 long.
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
        // An unnamed section is called P plus its position among all sections, named or not, so
        // the third section becomes P2.
        if (d.sectieNaam.empty()) d.sectieNaam = "P" + std::to_string(index);
        ++index;
        d.contexten.clear();
        // Each section gets two contexts, first the base one with an empty suffix and then the DJ
        // one, both with the section's identifier and party and the parameters' period.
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
    // Every pair is compared. A context equal to an earlier one takes that one as alias, and when
    // several match, the latest of them; the first context of an equal group gets no alias here.
    for (std::size_t i = 1; i < alle.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (alle[i]->Gelijk(*alle[j])) alle[i]->alias = alle[j];
}

void TBTWXBuilder::RemoveEmptyNodes(TXTree& knoop) {
    std::function<bool(const TXTree&)> leeg = [&](const TXTree& k) {
        if (!k.waarde.empty()) return false;
        for (const TXTree* c : k.kinderen)
            if (!leeg(*c)) return false;
        return true;
    };
    // Children are walked from the back so that an erase does not shift those not yet visited. A
    // tuple opened with a context name is never empty, but a fact with an empty value is removed.
    for (std::size_t i = knoop.kinderen.size(); i > 0; --i) {
        TXTree& kind = *knoop.kinderen[i - 1];
        if (leeg(kind))
            knoop.kinderen.erase(knoop.kinderen.begin() + static_cast<long>(i - 1));
        else
            RemoveEmptyNodes(kind);
    }
}

// The children of every tuple are ordered by element name without its prefix, case-insensitive,
// keeping the order of equal names; the facts at the top stay in the order they were added. A
// name's sort key is made once per item.
void TBTWXBuilder::PrepareKey(TTaxData& data, TXTree& knoop, int diepte) {
    if (knoop.kinderen.empty()) return;
    if (params.Generatie != 0) throw EXbrlFout("TXTree.PrepareKey: Onbekend situatie.");
    for (TXTree* k : knoop.kinderen) PrepareKey(data, *k, diepte + 1);
    // Subtrees are sorted first; the root's children at depth 0 and single children keep their
    // place.
    if (diepte == 0 || knoop.kinderen.size() < 2) return;
    for (const TXTree* k : knoop.kinderen) {
        if (sleutelVanItem.size() <= k->itemId) sleutelVanItem.resize(k->itemId + 1u);
        std::string& s = sleutelVanItem[k->itemId];
        if (!s.empty()) continue;
        const std::string_view naam = data.ElementNaam(k->itemId);
        const auto p = naam.find(':');
        // Example: "bd-i:Foo" gives "foo", padded with (8 - 3 + 1) / 2 * 2 = 6 spaces. A space
        // sorts before any printable character, so names under eight characters come before longer
        // ones.
        s = Kleineletters(std::string(p == std::string_view::npos ? naam : naam.substr(p + 1)));
        // Shorter names are padded in front, two spaces at a time, to at least 8.
        if (s.size() < 8) s.insert(0, (8 - s.size() + 1) / 2 * 2, ' ');
    }
    std::stable_sort(
        knoop.kinderen.begin(), knoop.kinderen.end(), [this](const TXTree* x, const TXTree* y) {
            // Equal item ids never compare as less, so repeats of one element keep the order in
            // which they were added.
            return x->itemId != y->itemId && sleutelVanItem[x->itemId] < sleutelVanItem[y->itemId];
        });
}

void TBTWXBuilder::MakeAttribute(const TTaxData& data, const TXTree& knoop, std::string& uit) {
    if (data.DataTypeNummer(knoop.itemId) == 0) return;
    TXContext* c = nullptr;
    // The enclosing tuple's value, which Push set to a context name, selects a named context.
    // Otherwise the node's own DJ context is used, and the reference names c->Einde(), the context
    // the head declares.
    if (knoop.parent && !knoop.parent->waarde.empty()) c = namedContexts.Zoek(knoop.parent->waarde);
    if (!c) c = knoop.context;
    if (!c) throw EXbrlFout("TXContext.GetNameStr");
    uit += " contextRef=\"";
    c->Einde()->SchrijfNaam(uit);
    uit += '"';
    const int kind = data.DataKind(knoop.itemId);
    // Kind 2 uses EUR and kinds 3, 5 and 7 use pure, each adding one use to the unit so that the
    // head declares it. Kinds 1, 4 and 6 take no unit, and any other kind throws.
    if (kind == 2) {
        ++units[0].gebruik;
        uit += " unitRef=\"EUR\" decimals=\"INF\"";
    } else if (kind == 3 || kind == 5 || kind == 7) {
        ++units[1].gebruik;
        uit += " unitRef=\"pure\" decimals=\"INF\"";
    } else if (kind != 1 && kind != 4 && kind != 6) {
        throw EXbrlFout("TTaxData.MakeAttribute: Onbekend DataKind");
    }
}

void TBTWXBuilder::SchrijfFeit(const TTaxData& data, const TXTree& knoop, int inspringing,
                               std::string& uit) {
    const std::string_view naam = data.ElementNaam(knoop.itemId);
    uit.append(static_cast<std::size_t>(inspringing) * 2, ' ');
    uit += '<';
    uit += naam;
    // Kind 0 is a tuple: its tags stand on their own lines around the children, which are one
    // level deeper. Any other kind is written on one line with its value as stored.
    if (data.DataKind(knoop.itemId) == 0) {
        uit += ">\r\n";
        for (const TXTree* k : knoop.kinderen) SchrijfFeit(data, *k, inspringing + 1, uit);
        uit.append(static_cast<std::size_t>(inspringing) * 2, ' ');
        uit += "</";
        uit += naam;
        uit += ">\r\n";
    } else {
        MakeAttribute(data, knoop, uit);
        uit += '>';
        uit += knoop.waarde;
        uit += "</";
        uit += naam;
        uit += ">\r\n";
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
    // The facts first: writing them counts the use of every context and unit, which decides
    // which of those the head declares.
    // They go straight into the instance's text, sized once from the tree so that it is
    // allocated once; the head is put in front of them afterwards.
    tekst.clear();
    // Each node counts its name twice for its two tags, plus its value and 96 characters for
    // indent, attributes and line end; "bd-i:Foo" with value "123" adds 2 * 8 + 3 + 96 = 115.
    std::size_t lengte = 4096;
    for (auto& s : secties) {
        const TTaxData& d = *s->taxData;
        for (const TXTree& k : d.knopen)
            lengte += 2 * d.ElementNaam(k.itemId).size() + k.waarde.size() + 96;
    }
    tekst.reserve(lengte);
    for (auto& s : secties) {
        TTaxData& d = *s->taxData;
        PrepareKey(d, d.root, 0);
        for (const TXTree* k : d.root.kinderen) SchrijfFeit(d, *k, 0, tekst);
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
    // Only a context that is its own Einde() is declared, once, and only when the use counts of
    // all contexts ending in it add up to more than zero.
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
    std::string kopTekst;
    // Head lines are trimmed, empty ones are dropped, and each ends with CR LF like the facts.
    for (const auto& r : kop) {
        const std::string t = Trim(r);
        if (t.empty()) continue;
        kopTekst += t;
        kopTekst += "\r\n";
    }
    tekst.insert(0, kopTekst);
    tekst += "</xbrli:xbrl>\r\n";
}

bool TBTWXBuilder::Build() {
    // The contexts must exist before the sections add facts, since each new node takes its
    // section's DJ context and Knoop counts a use on it.
    PrepareContexts();
    for (auto& s : secties) {
        // The first section that fails stops the build; the text is not rewritten and bezig stays
        // true.
        if (!s->SchrijfFeiten()) return false;
        RemoveEmptyNodes(s->taxData->root);
    }
    WriteXML();
    bezig = false;
    return true;
}

} // namespace vaxito
