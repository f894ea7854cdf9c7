#pragma once
// Every XBRL instance is validated against the tax authority's taxonomy schemas before it leaves
// the program. The schemas are compiled into the program: nothing is read from disk or network.
//
// The 2021 schemas are not available as files; the 2020 schemas have the same concepts for the
// VAT return, the supplementary return and the ICP statement. A 2021 instance is therefore
// validated after its namespaces and entry-point names are rewritten to their 2020 twins, in
// memory only.

#include <string>
#include <vector>

namespace vaxito {

struct SchemaFout {
    int regel = 0;
    int kolom = 0;
    // The element being read when the validator found the fault, as written ("bd-i:Name");
    // empty for a fault outside any element.
    std::string element;
    std::string melding; // the validator's own words
};

// The faults the validator finds, in document order; empty when the instance is valid.
// Safe to call from several threads (calls take turns); the schemas are compiled once.
std::vector<SchemaFout> ValideerInstantie(const std::string& instantie);

// "regel 12, bd-i:ValueAddedTaxOnInput: <message>".
std::string Beschrijf(const SchemaFout& fout);
// Every fault described, one text per fault.
std::vector<std::string> ValideerXbrl(const std::string& instantie);

} // namespace vaxito
