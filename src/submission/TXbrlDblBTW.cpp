/*
 * Looks for ICP tuples that occur more than once with the same content under the same parent. The
 * instance is parsed once. Every element that is a tuple per the ICP definitions is grouped by
 * name in document order. Each group of two or more occurrences is then hashed into a set keyed by
 * parent plus a canonical XML text, and the first repeated key is reported. While the groups are
 * checked, progress is reported every ten occurrences, and a false answer or the cancel flag stops
 * the check.
 */
#include "submission/TXbrlDblBTW.h"

#include "submission/XbrlDefs.h"

#include <pugixml.hpp>

#include <sstream>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace vaxito {
namespace {

// The label of an ICP tuple element ("bd-t:IntraCommunitySupplies"); empty for other elements.
std::string_view TupleLabel(std::string_view element) {
    // Data kind 0 marks a tuple; the definitions are searched linearly for every element of the
    // instance.
    for (const auto& r : XbrlDefs_ICP())
        if (r.dataKind == 0 && r.element && element == r.element) return r.label ? r.label : "";
    return {};
}

// The XML text of an element with its attributes and content, in one canonical form.
void XmlTekst(const pugi::xml_node& n, std::string& uit) {
    // Text nodes give only their value; comments and other node types give nothing.
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
        uit += n.value();
        return;
    }
    if (n.type() != pugi::node_element) return;
    uit += '<';
    uit += n.name();
    // Attributes keep document order and are not escaped, so the same attributes in another order
    // give a different text.
    for (const auto& a : n.attributes()) {
        uit += ' ';
        uit += a.name();
        uit += "=\"";
        uit += a.value();
        uit += '"';
    }
    uit += '>';
    for (const auto& k : n.children()) XmlTekst(k, uit);
    uit += "</";
    uit += n.name();
    uit += '>';
}

// The text content of an element: the texts of its descendants, separated by a blank.
void TekstInhoud(const pugi::xml_node& n, std::string& uit) {
    for (const auto& k : n.children()) {
        if (k.type() == pugi::node_pcdata || k.type() == pugi::node_cdata) {
            // A blank stands before every text but the first, including texts of nested elements.
            if (!uit.empty()) uit += ' ';
            uit += k.value();
        } else if (k.type() == pugi::node_element) {
            TekstInhoud(k, uit);
        }
    }
}

} // namespace

bool TXbrlDblBTW::Controleer(const std::string& instantie) {
    meldingen.clear();
    gestopt = false;
    pugi::xml_document doc;
    // An instance that does not parse counts as free of duplicates.
    if (!doc.load_buffer(instantie.data(), instantie.size())) return true;

    // Occurrences of every ICP tuple, in document order, grouped by tuple.
    struct Tuple {
        std::string_view label;
        std::vector<pugi::xml_node> voorkomens;
    };
    std::vector<Tuple> tuples;
    std::unordered_map<std::string_view, std::size_t> index;
    for (const auto& n : doc.select_nodes("//*")) {
        const pugi::xml_node e = n.node();
        const std::string_view naam = e.name();
        const std::string_view label = TupleLabel(naam);
        if (label.empty()) continue;
        // The name view points into doc, which lives until the function returns.
        auto [it, nieuw] = index.try_emplace(naam, tuples.size());
        if (nieuw) tuples.push_back({label, {}});
        tuples[it->second].voorkomens.push_back(e);
    }
    std::size_t totaal = 0;
    // Only tuples with at least two occurrences are checked, so only they count toward the total
    // in the progress text.
    for (const auto& t : tuples)
        if (t.voorkomens.size() > 1) totaal += t.voorkomens.size();

    std::size_t behandeld = 0;
    for (const auto& t : tuples) {
        if (t.voorkomens.size() < 2) continue;
        std::unordered_set<std::string> gezien;
        gezien.reserve(t.voorkomens.size() * 2);
        for (const auto& e : t.voorkomens) {
            // Progress comes before occurrences 0, 10, 20 and so on, and shows the next tenth:
            // with 25 to check, the first text is "10 van 25".
            if (behandeld % 10 == 0) {
                const std::string tekst =
                    "Check dubbele tuples: " + std::to_string(behandeld + 10) + " van " +
                    std::to_string(totaal);
                const bool door = !voortgang || voortgang(tekst);
                // Cancelling leaves meldingen with only the stop message, as earlier findings of
                // this call were not yet added.
                if (!door || (annuleer && annuleer->load())) {
                    meldingen.push_back("Check op dubbele tuples is gestopt.");
                    gestopt = true;
                    return false;
                }
            }
            ++behandeld;
            // Occurrences under different parents are different lines.
            std::string sleutel = std::to_string(e.parent().hash_value());
            // The separator keeps the parent's hash apart from the XML text.
            sleutel += '\x01';
            XmlTekst(e, sleutel);
            if (!gezien.insert(std::move(sleutel)).second) {
                std::string inhoud;
                TekstInhoud(e, inhoud);
                meldingen.push_back("Meerdere regels met dezelfde inhoud (" + inhoud + ") in " +
                                    std::string(t.label));
                // Only the first duplicate of each tuple is reported.
                break;
            }
        }
    }
    return meldingen.empty();
}

} // namespace vaxito
