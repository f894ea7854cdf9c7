#pragma once
// The taxonomy schemas compiled into the program (generated from data/taxonomie).

#include <cstddef>

namespace vaxito {

struct TaxonomieBestand {
    const char* url; // "http://www.nltaxonomie.nl/..."
    const unsigned char* bytes;
    std::size_t grootte;
};

extern const TaxonomieBestand kTaxonomieBestanden[];
extern const std::size_t kAantalTaxonomieBestanden;

} // namespace vaxito
