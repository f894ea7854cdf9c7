/*
 * Builds a context's id from its name, the series (through NulOpvullen, only when above 0) and the
 * suffix. It also follows alias chains to their last context and compares contexts by period,
 * identifier, party, year flag, series and dimensions, not by name.
 */
#include "submission/TXContext_p.h"

#include "foundation/Teksten.h"
#include "submission/XbrlBase.h"

namespace vaxito {

std::string TXContext::GetNameStr() const {
    if (naam.empty()) throw EXbrlFout("TXContext.GetNameStr");
    std::string id = naam;
    if (serie > 0) id += NulOpvullen(serie, 2);
    return id + suffix;
}

void TXContext::SchrijfNaam(std::string& uit) const {
    if (naam.empty()) throw EXbrlFout("TXContext.GetNameStr");
    uit += naam;
    if (serie > 0) uit += NulOpvullen(serie, 2);
    uit += suffix;
}

TXContext* TXContext::Einde() {
    TXContext* c = this;
    // The limit of 1000 steps ends the walk on a cyclic chain.
    for (int stap = 0; c->alias && stap < 1000; ++stap) c = c->alias;
    return c;
}

bool TXContext::Gelijk(const TXContext& o) const {
    return instant == o.instant && identifier == o.identifier && begin == o.begin &&
           eind == o.eind && partij == o.partij && vorigJaar == o.vorigJaar && serie == o.serie &&
           dims[0] == o.dims[0] && dims[1] == o.dims[1] && dims[2] == o.dims[2];
}

} // namespace vaxito
